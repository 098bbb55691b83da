/*
 * Keeps plan records as elements of the loaded XML document, alongside an ElementIndex and a
 * PlanEntryTable that find elements by kind and id. Index() rebuilds both whenever either is not
 * built for the current document, so callers always reach it through Index() or Plan(). Load and
 * LoadXml let XmlDoc replace the document, and Adopt then checks the root name and the ids,
 * putting the previous document back on any refusal. Each record kind has
 * Find/Require/Add/Write/Read/Update/Delete methods: records go through ElementRecords, and each
 * write that gives an element a new id adds it to the index. AfterLoad seeds each record type's id
 * counter from the largest id the index found.
 */
#include "document/xml/XmlDataElements.h"

#include <memory>

#include "document/model/TaskPlanEntry.h"
#include "document/xml/ElementRecords.h"
#include "document/xml/IdText.h"
#include "document/xml/XmlVocabulary.h"

using namespace Xml;

namespace {

[[noreturn]] void ThrowMissing(const wchar_t* what, int id)
{
    // The message reads, for example, "There is no task with the id 7."
    ThrowComError(E_POINTER, EString::Formatted(L"There is no %s with the id %d.", what, id));
}

// Compared exactly, as an XPath step compares names.
bool HasName(const XmlNode& node, const wchar_t* name)
{
    return node && node.IsElement() && node.GetName() == name;
}

// The ID written in place of the one the element had, for the index to follow.
bool IdChanges(const XmlNode& element, int newId)
{
    // Compared as text: any attribute text other than IdText::Format(newId) counts as a change.
    return XmlDoc::GetTextAttribute(element, kId) != IdText::Format(newId);
}

} // namespace

// Document life.

void XmlDataElements::New()
{
    XmlDoc::New();
    // The empty document gets its index at once.
    m_index.Build(m_document, &m_plan);
}

void XmlDataElements::Load(const EString& path)
{
    // XmlDoc::Load replaces m_document, so the old one is kept here for Adopt to restore.
    const XmlDocument previous = m_document;
    XmlDoc::Load(path);
    Adopt(previous);
}

void XmlDataElements::LoadXml(const EString& text)
{
    const XmlDocument previous = m_document;
    XmlDoc::LoadXml(text);
    Adopt(previous);
}

void XmlDataElements::Adopt(const XmlDocument& previous)
{
    // Taken once and cleared first, so a refused load leaves no scan behind for the next one.
    const std::optional<DailySectionScan> daily = std::move(m_loadedDaily);
    m_loadedDaily.reset();
    // A web page or another program's XML would pass for an empty plan, and
    // the next save would write that plan over the file.
    const XmlNode root = m_document.GetDocumentElement();
    // An empty document (null root) is refused as well, and is reported with an empty name.
    if (!HasName(root, kRoot)) {
        const EString found = root ? root.GetName() : EString();
        m_document = previous;
        ThrowComError(DISP_E_TYPEMISMATCH, EString::Formatted(L"The file is not a plan: its outermost element is "
                                                              L"<%s>, where a plan has <%s>.",
                                                              found.c_str(), kRoot));
    }
    // Built into locals, so m_index and m_plan keep describing the previous document until every
    // check has passed.
    ElementIndex index;
    PlanEntryTable plan;
    try {
        // The scan made while parsing, when there is one, is handed to Build.
        index.Build(m_document, &plan, daily ? &*daily : nullptr);
    } catch (...) {
        m_document = previous;
        throw;
    }
    // Its counter could not be seeded past such an id, and no record of it could be read.
    if (!index.GetFirstBadId().empty()) {
        m_document = previous;
        ThrowComError(DISP_E_TYPEMISMATCH, EString::Formatted(L"The element %s has an ID that is not a whole "
                                                              L"number; nothing was loaded.",
                                                              index.GetFirstBadId().c_str()));
    }
    // Only a document that passed every check gets the new index and plan.
    m_index = std::move(index);
    m_plan = std::move(plan);
}

void XmlDataElements::InvalidateIndex()
{
    m_index.Clear();
    m_plan.Clear();
}

ElementIndex& XmlDataElements::Index()
{
    const XmlDocument document = GetDocument(false);
    // A document replaced since the last build, or an index cleared by InvalidateIndex, triggers a
    // full rebuild here.
    if (!m_index.IsBuiltFor(document) || !m_plan.IsBuiltFor(document))
        m_index.Build(document, &m_plan);
    return m_index;
}

PlanEntryTable& XmlDataElements::Plan()
{
    // Called for its rebuild, so the plan table matches the current document.
    Index();
    return m_plan;
}

void XmlDataElements::AfterLoad()
{
    XmlDoc::AfterLoad();
    const ElementIndex& index = Index();
    // Each counter starts at the largest id found, so records made after the open get ids that are
    // not in use yet.
    TaskPlanEntry::SetIdCounter(index.GetMaxId(ElementIndex::kPlanEntryIds));
    TaskCard::SetIdCounter(index.GetMaxId(ElementIndex::kTaskIds));
    Category::SetIdCounter(index.GetMaxId(ElementIndex::kCategoryIds));
    MoodItem::SetIdCounter(index.GetMaxId(ElementIndex::kMoodIds));
    MoodState::SetIdCounter(index.GetMaxId(ElementIndex::kMoodStateIds));
    Goal::SetIdCounter(index.GetMaxId(ElementIndex::kGoalIds));
    Person::SetIdCounter(index.GetMaxId(ElementIndex::kPersonIds));
}

void XmlDataElements::LeaveToProcessEnd()
{
    (void)std::make_unique<ElementIndex>(std::move(m_index)).release();
    XmlDoc::LeaveToProcessEnd();
}

long XmlDataElements::GetMaxId(const EString& elementName)
{
    // Element names the index counts; any other name falls back to an XPath walk over the whole
    // document.
    static const std::pair<const wchar_t*, ElementIndex::Counter> counters[] = {
        {kPlanEntry, ElementIndex::kPlanEntryIds}, {kTask, ElementIndex::kTaskIds},
        {kCategory, ElementIndex::kCategoryIds},   {kMood, ElementIndex::kMoodIds},
        {kMoodState, ElementIndex::kMoodStateIds}, {kGoal, ElementIndex::kGoalIds},
        {kPerson, ElementIndex::kPersonIds},
    };
    for (const auto& [name, counter] : counters)
        if (elementName == name)
            return Index().GetMaxId(counter);
    long largest = 0;
    for (const XmlNode& id : GetDocument(true).SelectNodes(L"//" + elementName + L"/@" + kId).GetNodes()) {
        long value = 0;
        // Only text that is not a number raises an error. For example, IDs "3" and "12" give 12,
        // and a name with no elements gives 0.
        if (IdText::Parse(id.GetValue().ToString(), value) == IdText::kNotANumber)
            ThrowComError(DISP_E_TYPEMISMATCH, L"An ID of " + elementName + L" is not a whole number.");
        largest = std::max(largest, value);
    }
    return largest;
}

void XmlDataElements::IndexElement(const XmlNode& element)
{
    const EString name = element.GetName();
    if (name == kDay) {
        // Days are indexed by the text of their DATE attribute.
        Index().AddPlanDay(GetTextAttribute(element, kDate), element);
        return;
    }
    static const std::pair<const wchar_t*, ElementIndex::Kind> kinds[] = {
        {kTask, ElementIndex::kTasks},
        {kCategory, ElementIndex::kCategories},
        {kPerson, ElementIndex::kPeople},
        {kPlanEntry, ElementIndex::kPlanEntries},
        {kRecurrence, ElementIndex::kRecurrences},
        {kReminder, ElementIndex::kReminders},
    };
    for (const auto& [kindName, kind] : kinds) {
        if (name != kindName)
            continue;
        long id = 0;
        // Only ids in canonical form are indexed; elements of other names are not indexed at all.
        if (IdText::Parse(GetTextAttribute(element, kId), id) == IdText::kCanonical)
            Index().Add(kind, id, element);
        return;
    }
}

std::vector<long> XmlDataElements::RemoveElement(const XmlNode& element)
{
    std::vector<long> removedTasks;
    // Remove reports the ids of the tasks that went with the element, including those under a
    // removed category.
    Index().Remove(element, &removedTasks);
    return removedTasks;
}

XmlNode XmlDataElements::NewElement(const wchar_t* name)
{
    return XmlNode(GetDocument(false).CreateElement(name));
}

// Sections.

XmlNode XmlDataElements::GetSection(const EString& name)
{
    const XmlNode root = GetRoot();
    // The step selects a direct child of ROOT; a missing section is created, so each section
    // getter returns an element.
    if (XmlNode section = root.SelectSingleNode(name))
        return section;
    return AddChildElement(root, name);
}

XmlNode XmlDataElements::GetDailySection()
{
    return GetSection(kDaily);
}

XmlNode XmlDataElements::GetMoodsDailySection()
{
    return GetSection(kMoodsDaily);
}

XmlNode XmlDataElements::GetAvailableMoodsSection()
{
    return GetSection(kAvailableMoods);
}

XmlNode XmlDataElements::GetAvailableGoalsSection()
{
    return GetSection(kAvailableGoals);
}

XmlNode XmlDataElements::GetPeopleSection()
{
    return GetSection(kPeopleSection);
}

XmlNode XmlDataElements::GetPeopleStateSection()
{
    return GetSection(kPeopleState);
}

XmlNode XmlDataElements::GetStateSection()
{
    return GetSection(kStateSection);
}

XmlNode XmlDataElements::GetRecurrenceSection()
{
    return GetSection(kRecurrenceSection);
}

XmlNode XmlDataElements::GetReminderSection()
{
    return GetSection(kReminderSection);
}

XmlNode XmlDataElements::GetHolidaysSection()
{
    return GetSection(kHolidays);
}

// Tasks.

XmlNode XmlDataElements::FindTask(int id)
{
    return Index().Find(ElementIndex::kTasks, id);
}

XmlNode XmlDataElements::RequireTask(int id)
{
    const XmlNode task = FindTask(id);
    if (!task)
        ThrowMissing(L"task", id);
    return task;
}

void XmlDataElements::AddTask(int categoryId, const TaskCard& task)
{
    const XmlNode category = FindCategory(categoryId);
    if (!category)
        ThrowMissing(L"category", categoryId);
    const XmlNode element = NewElement(kTask);
    ElementRecords::Write(element, task);
    category.AppendChild(element);
    Index().Add(ElementIndex::kTasks, task.GetId(), element);
    // An open task makes its category and each one above it open again.
    if (task.GetStatus() != TaskCard::kCompleted)
        ReopenFrom(category);
}

void XmlDataElements::WriteTask(const XmlNode& element, const TaskCard& task)
{
    // Checked before the write, which replaces the ID attribute.
    const bool newId = IdChanges(element.Checked(), task.GetId());
    ElementRecords::Write(element, task);
    if (newId)
        Index().Add(ElementIndex::kTasks, task.GetId(), element);
    // The categories of this element, whichever task comes first under its id.
    if (task.GetStatus() != TaskCard::kCompleted)
        ReopenFrom(element.GetParent());
}

void XmlDataElements::ReadTask(const XmlNode& element, TaskCard& task)
{
    ElementRecords::Read(element.Checked(), task);
    try {
        // A failure to build the path leaves the task without it, and the rest of the record stays
        // read.
        task.SetCategoryPath(BuildCategoryPath(element));
    } catch (const ComError&) {
        // The task reads without its path.
    }
}

void XmlDataElements::UpdateTask(const TaskCard& task)
{
    WriteTask(RequireTask(task.GetId()), task);
    // Completing a task also drops its recurrence.
    if (task.GetStatus() == TaskCard::kCompleted)
        DeleteRecurrence(task.GetId());
}

void XmlDataElements::DeleteTask(int id)
{
    // Deleting a task also drops the recurrence and reminder of each task removed with it.
    RemoveTaskCompanions(RemoveElement(RequireTask(id)));
}

void XmlDataElements::RemoveTaskCompanions(const std::vector<long>& taskIds)
{
    // A recurrence or reminder left behind would fire for a task that is gone.
    for (const long id : taskIds) {
        if (FindTask(id))
            continue; // a namesake keeps them
        DeleteRecurrence(id);
        DeleteReminder(id);
    }
}

void XmlDataElements::GetTask(int id, TaskCard& task)
{
    ReadTask(RequireTask(id), task);
}

int XmlDataElements::GetTaskCategory(int taskId)
{
    const XmlNode task = RequireTask(taskId);
    try {
        const XmlNode parent = task.GetParent();
        // A task directly under ROOT belongs to category 0, and so does one whose parent's ID
        // cannot be read.
        return HasName(parent, kCategory) ? ElementRecords::ReadInt(parent, kId) : 0;
    } catch (const ComError&) {
        return 0;
    }
}

// Categories.

XmlNode XmlDataElements::FindCategory(int id)
{
    // Id 0 stands for ROOT, the top of the category tree.
    return id == 0 ? GetRoot() : Index().Find(ElementIndex::kCategories, id);
}

XmlNode XmlDataElements::RequireCategory(int id)
{
    const XmlNode category = FindCategory(id);
    if (!category)
        ThrowMissing(L"category", id);
    return category;
}

void XmlDataElements::AddCategory(int parentId, const Category& category)
{
    const XmlNode parent = FindCategory(parentId);
    if (!parent)
        ThrowMissing(L"category", parentId);
    const XmlNode element = NewElement(kCategory);
    ElementRecords::Write(element, category);
    parent.AppendChild(element);
    Index().Add(ElementIndex::kCategories, category.GetId(), element);
}

void XmlDataElements::WriteCategory(const XmlNode& element, const Category& category)
{
    const bool newId = IdChanges(element.Checked(), category.GetId());
    ElementRecords::Write(element, category);
    if (newId)
        Index().Add(ElementIndex::kCategories, category.GetId(), element);
}

void XmlDataElements::ReadCategory(const XmlNode& element, Category& category)
{
    ElementRecords::Read(element.Checked(), category);
}

void XmlDataElements::UpdateCategory(const Category& category)
{
    // The top is ROOT, which keeps no fields.
    if (category.GetId() == 0)
        return;
    WriteCategory(RequireCategory(category.GetId()), category);
}

void XmlDataElements::GetCategory(int id, Category& category)
{
    if (id == 0) {
        // Category 0 reads as a default record, since ROOT keeps no fields.
        category = Category();
        return;
    }
    ReadCategory(RequireCategory(id), category);
}

void XmlDataElements::DeleteCategory(int id)
{
    if (id == 0)
        ThrowComError(E_INVALIDARG, L"The top of the category tree cannot be deleted.");
    // Every task inside the category goes with it, along with their recurrences and reminders.
    RemoveTaskCompanions(RemoveElement(RequireCategory(id)));
}

void XmlDataElements::GetSubCategories(int id, std::vector<Category>& categories)
{
    // The parser picks the subcategories out of the tasks around them: asking
    // each of a large category's thousands of tasks its name took far longer.
    for (const XmlNode& child : RequireCategory(id).SelectNodes(kCategory).GetElements()) {
        Category category;
        ReadCategory(child, category);
        categories.push_back(category);
    }
}

int XmlDataElements::GetParentCategoryId(int id)
{
    if (id == 0)
        return 0;
    const XmlNode category = RequireCategory(id);
    try {
        const XmlNode parent = category.GetParent();
        // A category directly under ROOT has parent 0.
        return HasName(parent, kCategory) ? ElementRecords::ReadInt(parent, kId) : 0;
    } catch (const ComError&) {
        return 0;
    }
}

EString XmlDataElements::GetCategoryPathText(int id)
{
    EString path;
    // Only the enclosing categories are listed, outermost first: for C inside B inside A, the
    // result for C is "A\B", and it is empty for a top-level category.
    for (XmlNode node = RequireCategory(id).GetParent(); HasName(node, kCategory); node = node.GetParent()) {
        const EString name = GetTextAttribute(node, kName);
        path = path.empty() ? name : EString(name + L"\\" + path);
    }
    return path;
}

EString XmlDataElements::BuildCategoryPath(const XmlNode& element)
{
    EString path;
    for (XmlNode node = element.GetParent(); HasName(node, kCategory); node = node.GetParent()) {
        const EString name = GetTextAttribute(node, kName);
        // The same walk as GetCategoryPathText but joined by "/": a task in B inside A gets "A/B".
        path = path.empty() ? name : EString(name + L"/" + path);
    }
    return path;
}

bool XmlDataElements::ReopenTaskCategories(int taskId)
{
    return ReopenFrom(RequireTask(taskId).GetParent());
}

bool XmlDataElements::ReopenCategories(int categoryId)
{
    // Category 0 is ROOT, which has no status, so nothing is reopened.
    return categoryId != 0 && ReopenFrom(RequireCategory(categoryId));
}

bool XmlDataElements::ReopenFrom(XmlNode node)
{
    bool reopened = false;
    // Only the status changes; the rest of each category stays as it stands.
    for (; HasName(node, kCategory); node = node.GetParent()) {
        // For example, with C (status 1) inside B (status 0), both get status 0 and the result is
        // true; the walk stops at ROOT.
        if (ElementRecords::ReadInt(node, kStatus) != 0) {
            ElementRecords::WriteInt(node, kStatus, 0);
            reopened = true;
        }
    }
    return reopened;
}

// People.

XmlNode XmlDataElements::FindPerson(int id)
{
    // Id 0 stands for the people section, the top of the people tree.
    return id == 0 ? GetPeopleSection() : Index().Find(ElementIndex::kPeople, id);
}

XmlNode XmlDataElements::RequirePerson(int id)
{
    const XmlNode person = FindPerson(id);
    if (!person)
        ThrowMissing(L"person or group", id);
    return person;
}

void XmlDataElements::AddPerson(int parentId, const Person& person)
{
    const XmlNode parent = FindPerson(parentId);
    if (!parent)
        ThrowMissing(L"group", parentId);
    const XmlNode element = NewElement(kPerson);
    ElementRecords::Write(element, person);
    parent.AppendChild(element);
    Index().Add(ElementIndex::kPeople, person.GetId(), element);
}

void XmlDataElements::WritePerson(const XmlNode& element, const Person& person)
{
    const bool newId = IdChanges(element.Checked(), person.GetId());
    ElementRecords::Write(element, person);
    if (newId)
        Index().Add(ElementIndex::kPeople, person.GetId(), element);
}

void XmlDataElements::ReadPerson(const XmlNode& element, Person& person)
{
    ElementRecords::Read(element.Checked(), person);
}

void XmlDataElements::UpdatePerson(const Person& person)
{
    // The top is PEOPLESECTION, whose ID is the selected person.
    if (person.GetId() == 0)
        return;
    WritePerson(RequirePerson(person.GetId()), person);
}

void XmlDataElements::DeletePerson(int id)
{
    if (id == 0)
        ThrowComError(E_INVALIDARG, L"The top of the people tree cannot be deleted.");
    // People have no recurrences or reminders to remove, so no companion pass is needed.
    RemoveElement(RequirePerson(id));
}

void XmlDataElements::GetPersonById(int id, Person& person)
{
    if (id == 0) {
        person = Person();
        return;
    }
    ReadPerson(RequirePerson(id), person);
}

void XmlDataElements::GetPeople(int parentId, std::vector<Person>& people)
{
    // Only PERSON children are read; other child elements are skipped.
    for (const XmlNode& child : RequirePerson(parentId).GetChildElements()) {
        if (child.GetName() != kPerson)
            continue;
        Person person;
        ReadPerson(child, person);
        people.push_back(person);
    }
}

int XmlDataElements::GetSelectedPerson()
{
    // The people section's own ID attribute holds the selected person.
    return ElementRecords::ReadInt(GetPeopleSection(), kId);
}

void XmlDataElements::SetSelectedPerson(int id)
{
    ElementRecords::WriteInt(GetPeopleSection(), kId, id);
}

// Moods.

XmlNode XmlDataElements::FindMood(int id)
{
    // Moods are not indexed: each find runs an XPath step on the moods section, matching the ID
    // text to IdText::Format(id) exactly.
    return GetAvailableMoodsSection().SelectSingleNode(EString(kMood) + L"[@ID=\"" + IdText::Format(id) + L"\"]");
}

XmlNode XmlDataElements::RequireMood(int id)
{
    const XmlNode mood = FindMood(id);
    if (!mood)
        ThrowMissing(L"mood", id);
    return mood;
}

void XmlDataElements::AddMood(const MoodItem& mood)
{
    const XmlNode element = NewElement(kMood);
    ElementRecords::Write(element, mood);
    GetAvailableMoodsSection().AppendChild(element);
    // A later seeding of the counter (the open's second after-load step) starts past it.
    Index().NoteId(ElementIndex::kMoodIds, mood.GetId());
}

void XmlDataElements::WriteMood(const XmlNode& element, const MoodItem& mood)
{
    ElementRecords::Write(element.Checked(), mood);
    Index().NoteId(ElementIndex::kMoodIds, mood.GetId());
}

void XmlDataElements::ReadMood(const XmlNode& element, MoodItem& mood)
{
    ElementRecords::Read(element.Checked(), mood);
}

void XmlDataElements::UpdateMood(const MoodItem& mood)
{
    WriteMood(RequireMood(mood.GetId()), mood);
}

void XmlDataElements::DeleteMood(int id)
{
    RequireMood(id).RemoveFromParent();
}

void XmlDataElements::GetMood(int id, MoodItem& mood)
{
    ReadMood(RequireMood(id), mood);
}

void XmlDataElements::GetMoods(std::vector<MoodItem>& moods)
{
    for (const XmlNode& child : GetAvailableMoodsSection().GetChildElements()) {
        MoodItem mood;
        ReadMood(child, mood);
        moods.push_back(mood);
    }
}

int XmlDataElements::HasMoods()
{
    // Counts every child element of the section.
    return static_cast<int>(GetAvailableMoodsSection().GetChildElements().size());
}

void XmlDataElements::SetMoodState(double date, int moodId)
{
    // The current mood is kept on the moods-daily section, and each call appends one more state to
    // that date's element.
    ElementRecords::WriteInt(GetMoodsDailySection(), kMoodId, moodId);
    const XmlNode day = GetMoodDay(date);
    const MoodState state(moodId);
    const XmlNode element = NewElement(kMoodState);
    ElementRecords::Write(element, state);
    day.AppendChild(element);
    NoteMoodState(state);
}

int XmlDataElements::GetCurrentMoodId()
{
    return ElementRecords::ReadInt(GetMoodsDailySection(), kMoodId);
}

void XmlDataElements::WriteMoodState(const XmlNode& element, const MoodState& state)
{
    ElementRecords::Write(element.Checked(), state);
    NoteMoodState(state);
}

void XmlDataElements::NoteMoodState(const MoodState& state)
{
    // The mood it names counts too, as the walk counts it: a deleted mood's id
    // must not come back for another mood the history would then name.
    ElementIndex& index = Index();
    index.NoteId(ElementIndex::kMoodStateIds, state.GetId());
    // Both counters take the ids in the state, as a full index walk would.
    index.NoteId(ElementIndex::kMoodIds, state.GetMoodId());
}

void XmlDataElements::ReadMoodState(const XmlNode& element, MoodState& state)
{
    // Reading changes nothing in the index.
    ElementRecords::Read(element.Checked(), state);
}
