/*
 * Builds and keeps an in-memory index that maps element ids (tasks, categories, people, plan
 * entries, recurrences, reminders) and plan-day dates to DOM elements, and tracks the highest id
 * seen per counter and the first id that is not a number. Build clears the index, then a Walker
 * traverses the document once with its own stack. The walk gives each element a scope, so plan
 * entries, recurrences and reminders are indexed only inside the first section of their name. It
 * can also fill a PlanEntryTable, reusing a DailySectionScan for the days it matches. A cached
 * element is returned only while it is unique, still attached and still carries its key; otherwise
 * lookups go to XPath, which decides which duplicate comes first. Plan-entry ids are gathered
 * lazily after a scanned build, and Add and Remove keep the maps in step with later edits.
 */
#include "document/xml/ElementIndex.h"

#include <optional>
#include <string_view>

#include "document/xml/DailySectionScan.h"
#include "document/xml/IdText.h"
#include "document/xml/PlanEntryTable.h"
#include "document/xml/RawNodeWalk.h"
#include "document/xml/XmlElement.h"
#include "document/xml/XmlNodeList.h"
#include "document/xml/XmlVocabulary.h"
#include "foundation/Bstr.h"
#include "foundation/StepTimer.h"
#include "foundation/Variant.h"

namespace {

using RawNodeWalk::FirstChild;
using RawNodeWalk::NextSibling;
using RawNodeWalk::IsElement;

using namespace Xml;

// The element names that the walk and Remove react to; every other name maps to kOther.
enum class Name {
    kOther,
    kTask,
    kCategory,
    kPerson,
    kPlanEntry,
    kCompletedPlan,
    kRecurrence,
    kReminder,
    kMood,
    kMoodState,
    kMoodsDaily,
    kGoal,
    kStateSection,
    kPeopleSection,
    kPeopleState,
    kDaily,
    kDay,
    kRecurrenceSection,
    kReminderSection,
};

Name NameOf(std::wstring_view name)
{
    // Built once on first use; lookups take a view of the node's name without copying it.
    static const std::unordered_map<std::wstring_view, Name> names = {
        {kTask, Name::kTask},
        {kCategory, Name::kCategory},
        {kPerson, Name::kPerson},
        {kPlanEntry, Name::kPlanEntry},
        {kCompletedPlan, Name::kCompletedPlan},
        {kRecurrence, Name::kRecurrence},
        {kReminder, Name::kReminder},
        {kMood, Name::kMood},
        {kMoodState, Name::kMoodState},
        {kMoodsDaily, Name::kMoodsDaily},
        {kGoal, Name::kGoal},
        {kStateSection, Name::kStateSection},
        {kPeopleSection, Name::kPeopleSection},
        {kPeopleState, Name::kPeopleState},
        {kDaily, Name::kDaily},
        {kDay, Name::kDay},
        {kRecurrenceSection, Name::kRecurrenceSection},
        {kReminderSection, Name::kReminderSection},
    };
    const auto found = names.find(name);
    return found == names.end() ? Name::kOther : found->second;
}

// Where an element stands, as far as the scopes of the lookups care.
enum class Scope {
    kDocument,
    kRootChild,
    kDailyChild, // a child of the first DAILY section
    kInDaily,    // further down in it
    kRecurrences,
    kReminders,
    kStateSection,
    kPeopleState,
    kOther,
};

Name NameOf(IXMLDOMNode* node)
{
    Bstr name;
    ThrowIfFailed(node->get_nodeName(&name));
    // A null BSTR stands for an empty name and so maps to kOther.
    return NameOf(std::wstring_view(name.Get() ? name.Get() : L"", name.Length()));
}

EString NodeName(IXMLDOMNode* node)
{
    Bstr name;
    ThrowIfFailed(node->get_nodeName(&name));
    return name.ToString();
}

ComPtr<IXMLDOMElement> AsElement(IXMLDOMNode* node)
{
    ComPtr<IXMLDOMElement> element;
    // Throws when the node lacks the element interface, so callers must pass only elements.
    ThrowIfFailed(node->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&element)));
    return element;
}

EString TextOf(const Variant& value)
{
    // Any value that is not a string attribute reads as empty text.
    return value.vt == VT_BSTR ? value.ToString() : EString();
}

// The attribute's text; false when the element has none.
bool ReadAttribute(IXMLDOMElement* element, BSTR name, Variant& value)
{
    // getAttribute gives a null variant for a missing attribute, which the type check turns into
    // false.
    ThrowIfFailed(element->getAttribute(name, value.Out()));
    return value.vt == VT_BSTR;
}

bool ReadAttribute(IXMLDOMNode* node, BSTR name, Variant& value)
{
    return ReadAttribute(AsElement(node), name, value);
}

IdText::Form ParseAttribute(const Variant& value, long& number)
{
    // A null BSTR is parsed as empty text of length 0; the form returned decides whether an id is
    // only counted or also indexed.
    return IdText::Parse(value.bstrVal ? value.bstrVal : L"", ::SysStringLen(value.bstrVal), number);
}

// Still in a document: detached subtrees end in an element without a parent.
bool IsAttached(const XmlNode& node)
{
    // Climbs parent links up to the document node; a removed subtree runs out of parents first and
    // gives false.
    ComPtr<IXMLDOMNode> current = node.Get();
    while (current) {
        DOMNodeType type = NODE_INVALID;
        ThrowIfFailed(current->get_nodeType(&type));
        if (type == NODE_DOCUMENT)
            return true;
        IXMLDOMNode* parent = nullptr;
        ThrowIfFailed(current->get_parentNode(&parent));
        // get_parentNode hands over a reference, so Attach takes it without adding another one.
        current.Attach(parent);
    }
    return false;
}

bool IsCurrent(const XmlNode& element, const wchar_t* attribute, const EString& key)
{
    if (!element)
        return false;
    const Variant value = XmlElement(element).GetAttribute(attribute);
    // An element cached before later edits counts only if its key attribute is unchanged and it
    // has not been removed.
    return value.vt == VT_BSTR && value.ToString() == key && IsAttached(element);
}

// Recurrences, reminders and tasks all feed the task-id counter, because their ID attributes hold
// task ids.
ElementIndex::Counter CounterOf(ElementIndex::Kind kind)
{
    switch (kind) {
    case ElementIndex::kCategories:
        return ElementIndex::kCategoryIds;
    case ElementIndex::kPeople:
        return ElementIndex::kPersonIds;
    case ElementIndex::kPlanEntries:
        return ElementIndex::kPlanEntryIds;
    default:
        return ElementIndex::kTaskIds;
    }
}

EString Quoted(const EString& key)
{
    return L"\"" + key + L"\"";
}

} // namespace

// Visits every element of the document once, in document order.
class ElementIndex::Walker {
public:
    Walker(ElementIndex& index, PlanEntryTable* plan, const DailySectionScan* scan)
        : m_index(index), m_plan(plan), m_scan(scan)
    {
    }

    void Walk(IXMLDOMNode* document)
    {
        // A stack of its own: a hand-made file may nest deeper than the thread's stack.
        std::vector<Level> levels;
        // Each level holds the next sibling to visit at one depth, which makes the loop a preorder
        // walk in document order.
        levels.push_back({FirstChild(document), Scope::kDocument});
        while (!levels.empty()) {
            ComPtr<IXMLDOMNode> node = std::move(levels.back().next);
            if (!node) {
                levels.pop_back();
                continue;
            }
            // The pointer stays valid through Visit because the vector grows only after it.
            m_level = &levels.back();
            const Scope scope = m_level->scope;
            // The level moves past this node before its children are pushed, so it resumes at the
            // right sibling when they are done.
            m_level->next.Attach(NextSibling(node).Detach());
            if (!IsElement(node))
                continue;
            const Name name = NameOf(node);
            const Scope childScope = Visit(node, name, scope);
            // A day the scan matched already had its entries counted and tabled, so its children
            // are not walked.
            if (name == Name::kDay && scope == Scope::kDailyChild && TakeScannedDay(node))
                continue;
            // The child level remembers its parent for the DATE lookup, and whether that parent is
            // a DAY directly under the first DAILY section.
            if (ComPtr<IXMLDOMNode> child = FirstChild(node))
                levels.push_back({std::move(child), childScope, node, name == Name::kDay && scope == Scope::kDailyChild});
        }
    }

private:
    // The children being visited, and what the plan entries among them take from their parent.
    struct Level {
        ComPtr<IXMLDOMNode> next;
        Scope scope;
        ComPtr<IXMLDOMNode> parent = {};
        bool parentIsPlanDay = false;
        // The day number of the parent's DATE, read at the level's first plan entry and shared by
        // the rest; it is 0 when the parent has no DATE.
        std::optional<double> day = {};
    };

    Scope Visit(IXMLDOMNode* node, Name name, Scope scope)
    {
        // Descriptions, most sections and unknown elements carry nothing the walk needs.
        const bool counted = name != Name::kOther && name != Name::kDaily && name != Name::kRecurrenceSection &&
                             name != Name::kReminderSection && name != Name::kPeopleState;
        if (counted || scope == Scope::kStateSection || scope == Scope::kPeopleState) {
            // Stored so that Own, Reference and PlanEntry read attributes without asking for the
            // interface again.
            m_element.Attach(AsElement(node).Detach());
            VisitAttributes(node, name, scope);
        }
        return ChildScope(name, scope);
    }

    void VisitAttributes(IXMLDOMNode* node, Name name, Scope scope)
    {
        switch (name) {
        case Name::kTask:
            Own(node, kTaskIds, kTasks);
            break;
        case Name::kCategory:
            Own(node, kCategoryIds, kCategories);
            break;
        case Name::kPerson:
            Own(node, kPersonIds, kPeople);
            break;
        case Name::kPlanEntry:
            // Entries outside the first DAILY section still raise the id maximum but are neither
            // indexed nor tabled.
            PlanEntry(node, scope == Scope::kDailyChild || scope == Scope::kInDaily);
            break;
        case Name::kCompletedPlan:
            Reference(node, m_id, kPlanEntryIds);
            break;
        case Name::kRecurrence:
            // Only recurrences directly in the first recurrence section are indexed; the others
            // only raise the task-id maximum.
            Reference(node, m_id, kTaskIds, scope == Scope::kRecurrences ? kRecurrences : kKindCount);
            break;
        case Name::kReminder:
            Reference(node, m_id, kTaskIds, scope == Scope::kReminders ? kReminders : kKindCount);
            break;
        case Name::kMood:
            Own(node, kMoodIds, kKindCount);
            break;
        case Name::kMoodState:
            Own(node, kMoodStateIds, kKindCount);
            // A mood state both owns an id of its own and points at a mood.
            Reference(node, m_moodId, kMoodIds);
            break;
        case Name::kMoodsDaily:
            Reference(node, m_moodId, kMoodIds);
            break;
        case Name::kGoal:
            Own(node, kGoalIds, kKindCount);
            break;
        case Name::kStateSection:
            Reference(node, m_selectedCategory, kCategoryIds);
            break;
        case Name::kPeopleSection:
            Reference(node, m_id, kPersonIds);
            break;
        case Name::kDay:
            // Only days directly under the first DAILY section are plan days.
            if (scope == Scope::kDailyChild)
                Day(node);
            break;
        default:
            break;
        }
        // The expanded-node lists hold their ids whatever their children are called.
        if (scope == Scope::kStateSection)
            Reference(node, m_id, kCategoryIds);
        else if (scope == Scope::kPeopleState)
            Reference(node, m_id, kPersonIds);
    }

    Scope ChildScope(Name name, Scope scope)
    {
        switch (scope) {
        case Scope::kDocument:
            return Scope::kRootChild;
        case Scope::kRootChild:
            // The sections the program uses are the first of their name.
            if (name == Name::kDaily && !m_seenDaily) {
                m_seenDaily = true;
                return Scope::kDailyChild;
            }
            if (name == Name::kRecurrenceSection && !m_seenRecurrences) {
                m_seenRecurrences = true;
                return Scope::kRecurrences;
            }
            if (name == Name::kReminderSection && !m_seenReminders) {
                m_seenReminders = true;
                return Scope::kReminders;
            }
            // Every state or people-state section is scoped, not just the first.
            if (name == Name::kStateSection)
                return Scope::kStateSection;
            if (name == Name::kPeopleState)
                return Scope::kPeopleState;
            return Scope::kOther;
        case Scope::kDailyChild:
        case Scope::kInDaily:
            // Plan entries count anywhere below the section, days only as its children.
            return Scope::kInDaily;
        default:
            return Scope::kOther;
        }
    }

    void Own(IXMLDOMNode* node, Counter counter, Kind kind)
    {
        Variant value;
        if (ReadAttribute(m_element, m_id, value))
            Own(node, value, counter, kind);
    }

    void Own(IXMLDOMNode* node, const Variant& value, Counter counter, Kind kind)
    {
        long id = 0;
        const IdText::Form form = ParseAttribute(value, id);
        // Only the first bad id is kept, as the element name plus up to 40 characters of the
        // value; such an id neither raises the maximum nor is indexed.
        if (form == IdText::kNotANumber) {
            if (m_index.m_firstBadId.empty())
                m_index.m_firstBadId = NodeName(node) + L" " + Quoted(value.ToString().substr(0, 40));
            return;
        }
        // Any numeric form raises the counter's maximum, but only canonical text is indexed,
        // matching the formatted ID text that Resolve searches for.
        m_index.NoteId(counter, id);
        if (form == IdText::kCanonical && kind != kKindCount)
            m_index.Add(kind, id, XmlNode(node));
    }

    // A reference that is no number points at nothing and is passed over.
    void Reference(IXMLDOMNode* node, BSTR attribute, Counter counter, Kind kind = kKindCount)
    {
        Variant value;
        if (ReadAttribute(m_element, attribute, value))
            Reference(node, value, counter, kind);
    }

    void Reference(IXMLDOMNode* node, const Variant& value, Counter counter, Kind kind = kKindCount)
    {
        long id = 0;
        const IdText::Form form = ParseAttribute(value, id);
        if (form == IdText::kNotANumber)
            return;
        m_index.NoteId(counter, id);
        if (form == IdText::kCanonical && kind != kKindCount)
            m_index.Add(kind, id, XmlNode(node));
    }

    // Its id and task's id are read once, for the index and the table.
    void PlanEntry(IXMLDOMNode* node, bool inDaily)
    {
        Variant id, taskId;
        if (ReadAttribute(m_element, m_id, id))
            Own(node, id, kPlanEntryIds, inDaily ? kPlanEntries : kKindCount);
        if (ReadAttribute(m_element, m_taskId, taskId))
            Reference(node, taskId, kTaskIds);
        // The table is filled only for entries under the first DAILY section, and only when a
        // table was given.
        if (!inDaily || !m_plan)
            return;
        Level& level = *m_level;
        // With three entries under one DAY, the parent's DATE is read and converted only once.
        if (!level.day) {
            Variant date;
            level.day = ReadAttribute(level.parent, m_date, date) ? PlanEntryTable::DayOfDate(date.ToString()) : 0;
        }
        Variant start, end;
        ReadAttribute(m_element, m_startTime, start);
        ReadAttribute(m_element, m_endTime, end);
        PlanEntryTable::Entry entry;
        // An entry that Read rejects is still indexed above but left out of the table.
        if (PlanEntryTable::Read(TextOf(id), TextOf(taskId), TextOf(start), TextOf(end), *level.day, entry))
            m_plan->Add(entry);
        // An entry whose parent is not a DAY directly under the section is flagged irregular, even
        // when it was added.
        if (!level.parentIsPlanDay)
            m_plan->NoteIrregular();
    }

    void Day(IXMLDOMNode* node)
    {
        Variant value;
        // Reset first, so a DAY without a DATE does not inherit the previous day's date in
        // IsScannedDay.
        m_dayDate.reset();
        if (ReadAttribute(m_element, m_date, value)) {
            m_dayDate = value.ToString();
            m_index.AddPlanDay(*m_dayDate, XmlNode(node));
        }
    }

    // The day's plan entries as the scan read them, when the day is the one
    // the scan saw: its DATE, as many children as the scan found entries, and
    // a last child with the last entry's ID. The first day that is not gives
    // up the scan for the rest of the walk.
    bool TakeScannedDay(IXMLDOMNode* node)
    {
        if (!m_scan)
            return false;
        // Scanned days are matched strictly in order; after one mismatch the walk reads every
        // later day's children itself.
        if (m_nextDay >= m_scan->days.size() || !IsScannedDay(node, m_scan->days[m_nextDay])) {
            m_scan = nullptr;
            return false;
        }
        const DailySectionScan::Day& day = m_scan->days[m_nextDay++];
        for (size_t i = day.firstEntry; i < day.firstEntry + day.entryCount; ++i) {
            const DailySectionScan::Entry& entry = m_scan->entries[i];
            // Each scanned entry carries flags saying which counters and whether the table it
            // feeds.
            if (entry.countsId)
                m_index.NoteId(kPlanEntryIds, entry.id);
            if (entry.countsTask)
                m_index.NoteId(kTaskIds, entry.taskId);
            if (entry.inTable && m_plan)
                m_plan->Add(entry.row);
        }
        // The scan's bad id is reported the way Own reports one, unless the walk already recorded
        // one.
        if (day.firstBadId && m_index.m_firstBadId.empty())
            m_index.m_firstBadId = EString(kPlanEntry) + L" " + Quoted(*day.firstBadId);
        return true;
    }

    bool IsScannedDay(IXMLDOMNode* node, const DailySectionScan::Day& day)
    {
        if (day.date != m_dayDate)
            return false;
        ComPtr<IXMLDOMNodeList> children;
        // childNodes lists every child node, not only elements, and that count must equal the
        // scan's entry count exactly.
        ThrowIfFailed(node->get_childNodes(&children));
        long count = 0;
        ThrowIfFailed(children->get_length(&count));
        if (count != static_cast<long>(day.entryCount))
            return false;
        if (count == 0)
            return true;
        ComPtr<IXMLDOMNode> last;
        ThrowIfFailed(node->get_lastChild(&last));
        if (!IsElement(last) || NameOf(last) != Name::kPlanEntry)
            return false;
        Variant id;
        const bool hasId = ReadAttribute(last, m_id, id);
        // The last child must agree with the scan on whether it has an ID and, if it has one, on
        // its text.
        return hasId == day.lastId.has_value() && (!hasId || id.ToString() == *day.lastId);
    }

    ElementIndex& m_index;
    PlanEntryTable* m_plan;
    const DailySectionScan* m_scan;
    size_t m_nextDay = 0;
    std::optional<EString> m_dayDate;
    Level* m_level = nullptr;
    // The element being visited, asked once for its attribute interface.
    ComPtr<IXMLDOMElement> m_element;
    // Attribute names are allocated once per walk rather than once per element.
    const Bstr m_id{kId};
    const Bstr m_taskId{kTaskId};
    const Bstr m_moodId{kMoodId};
    const Bstr m_selectedCategory{kSelectedCategory};
    const Bstr m_date{kDate};
    const Bstr m_startTime{kStartTime};
    const Bstr m_endTime{kEndTime};
    bool m_seenDaily = false;
    bool m_seenRecurrences = false;
    bool m_seenReminders = false;
};

void ElementIndex::Build(const XmlDocument& document, PlanEntryTable* plan, const DailySectionScan* scan)
{
    // A rebuild starts from an empty index; m_built is set before the walk because Add ignores
    // calls on an unbuilt index.
    Clear();
    m_document = document;
    m_built = true;
    // With a scan, the walk never sees the plan entries of matched days, so the plan-entry map is
    // left to GatherPlanEntries.
    m_planEntriesLeft = scan != nullptr;
    if (plan)
        plan->Start(document);
    try {
        Walker(*this, plan, scan).Walk(document.Checked());
    } catch (...) {
        Clear();
        if (plan)
            plan->Clear();
        throw;
    }
}

void ElementIndex::Clear()
{
    m_document = XmlDocument();
    m_built = false;
    m_planEntriesLeft = false;
    for (IdMap& ids : m_ids)
        ids.clear();
    m_planDays.clear();
    m_maxIds.fill(0);
    m_firstBadId.clear();
}

bool ElementIndex::IsBuiltFor(const XmlDocument& document) const
{
    // The same object the index was built over, not a node compared by address.
    return m_built && m_document.Get() == document.Get();
}

XmlNode ElementIndex::Find(Kind kind, long id)
{
    // Plan-entry ids may still be pending from a scanned build.
    if (kind == kPlanEntries)
        GatherPlanEntries();
    const auto found = m_ids[kind].find(id);
    // An id missing from the map is reported as absent without searching the document.
    if (found == m_ids[kind].end())
        return XmlNode();
    const Entry& entry = found->second;
    // For example, an id seen twice has count 2 and no element, so each call goes to Resolve,
    // which returns the first match in document order.
    if (entry.count == 1 && IsCurrent(entry.element, kId, IdText::Format(id)))
        return entry.element;
    return Resolve(kind, id);
}

bool ElementIndex::IsUnique(Kind kind, long id)
{
    if (kind == kPlanEntries)
        GatherPlanEntries();
    const auto found = m_ids[kind].find(id);
    // An entry that Remove marked kUnknown is not unique until a Find resolves it again.
    return found != m_ids[kind].end() && found->second.count == 1;
}

XmlNode ElementIndex::FindPlanDay(const EString& date)
{
    const auto found = m_planDays.find(date);
    if (found == m_planDays.end())
        return XmlNode();
    const Entry& entry = found->second;
    if (entry.count == 1 && IsCurrent(entry.element, kDate, date))
        return entry.element;
    return ResolvePlanDay(date);
}

XmlNode ElementIndex::Section(const wchar_t* name) const
{
    const XmlNode root = m_document.GetDocumentElement();
    // Returns the first child of the root element with that name, the same section the walk's
    // scopes pick.
    return root ? root.SelectSingleNode(name) : XmlNode();
}

XmlNode ElementIndex::FirstOf(const XmlNodeList& nodes, Entry& entry, bool& none)
{
    // A null list, which a missing section leaves, counts as no match.
    const long count = nodes ? nodes.GetLength() : 0;
    none = count == 0;
    if (none)
        return XmlNode();
    const XmlNode first = nodes.GetItem(0);
    entry.count = count;
    // The element is cached only when unique, so duplicates always go back to XPath.
    entry.element = count == 1 ? first : XmlNode();
    return first;
}

XmlNode ElementIndex::Resolve(Kind kind, long id)
{
    // The ID text is formatted canonically, the only form the index holds.
    const EString predicate = L"[@ID=" + Quoted(IdText::Format(id)) + L"]";
    XmlNodeList nodes;
    switch (kind) {
    case kTasks:
        // Tasks, categories and people are searched anywhere, plan entries anywhere under the
        // first DAILY section, and recurrences and reminders only as direct children of their
        // section.
        nodes = m_document.SelectNodes(EString(L"//") + kTask + predicate);
        break;
    case kCategories:
        nodes = m_document.SelectNodes(EString(L"//") + kCategory + predicate);
        break;
    case kPeople:
        nodes = m_document.SelectNodes(EString(L"//") + kPerson + predicate);
        break;
    case kPlanEntries:
        if (const XmlNode daily = Section(kDaily))
            nodes = daily.SelectNodes(EString(L".//") + kPlanEntry + predicate);
        break;
    case kRecurrences:
        if (const XmlNode section = Section(kRecurrenceSection))
            nodes = section.SelectNodes(kRecurrence + predicate);
        break;
    case kReminders:
        if (const XmlNode section = Section(kReminderSection))
            nodes = section.SelectNodes(kReminder + predicate);
        break;
    default:
        return XmlNode();
    }
    // The lookup refreshes the map entry with the current count; when nothing matches, the entry
    // created here is dropped again.
    Entry& entry = m_ids[kind][id];
    bool none = false;
    const XmlNode first = FirstOf(nodes, entry, none);
    if (none)
        m_ids[kind].erase(id);
    return first;
}

XmlNode ElementIndex::ResolvePlanDay(const EString& date)
{
    XmlNodeList nodes;
    if (const XmlNode daily = Section(kDaily))
        nodes = daily.SelectNodes(EString(kDay) + L"[@" + kDate + L"=" + Quoted(date) + L"]");
    Entry& entry = m_planDays[date];
    bool none = false;
    const XmlNode first = FirstOf(nodes, entry, none);
    if (none)
        m_planDays.erase(date);
    return first;
}

void ElementIndex::GatherPlanEntries()
{
    if (!m_planEntriesLeft)
        return;
    const StepTimer timing(L"plan-entries-gather", StepTimer::kWhenSlow);
    // Every PLANENTRY below the section, as its XPath finds them.
    IdMap ids;
    const Bstr idName(kId);
    // Uses the same one-sibling-per-level stack as the walk, rooted at the section's first child.
    std::vector<ComPtr<IXMLDOMNode>> pending;
    if (const XmlNode daily = Section(kDaily))
        pending.push_back(FirstChild(daily.Checked()));
    while (!pending.empty()) {
        ComPtr<IXMLDOMNode> node = std::move(pending.back());
        if (!node) {
            pending.pop_back();
            continue;
        }
        pending.back().Attach(NextSibling(node).Detach());
        if (!IsElement(node))
            continue;
        Variant value;
        long id = 0;
        // Only canonical ids are counted, as in Own.
        if (NameOf(node) == Name::kPlanEntry && ReadAttribute(node, idName, value) &&
            ParseAttribute(value, id) == IdText::kCanonical)
            Count(ids, id, XmlNode(node));
        // A null first child becomes an empty level that the next iteration pops.
        pending.push_back(FirstChild(node));
    }
    // The gathered map replaces the old one whole; Add skipped plan entries while this was
    // pending, so none are lost.
    m_ids[kPlanEntries] = std::move(ids);
    m_planEntriesLeft = false;
}

void ElementIndex::Add(Kind kind, long id, const XmlNode& element)
{
    if (!m_built)
        return;
    // Ids added after building still raise the counter's maximum.
    NoteId(CounterOf(kind), id);
    // Still in the document when the plan entries are gathered.
    if (kind == kPlanEntries && m_planEntriesLeft)
        return;
    Count(m_ids[kind], id, element);
}

template <class Map, class Key>
void ElementIndex::Count(Map& entries, const Key& key, const XmlNode& element)
{
    // The first sighting stores the element with count 1; later ones raise the count and drop the
    // element, while kUnknown stays unknown.
    const auto [found, added] = entries.try_emplace(key);
    Entry& entry = found->second;
    if (added) {
        entry.element = element;
        entry.count = 1;
    } else if (entry.count != kUnknown) {
        // Which of them comes first is the XPath's to say.
        entry.count += 1;
        entry.element = XmlNode();
    }
}

void ElementIndex::AddPlanDay(const EString& date, const XmlNode& element)
{
    if (m_built)
        Count(m_planDays, static_cast<const std::wstring&>(date), element);
}

void ElementIndex::Remove(const XmlNode& element, std::vector<long>* removedTasks)
{
    struct Key {
        Kind kind;
        long id;
    };
    std::vector<Key> keys;
    std::vector<EString> days;
    const Bstr idName(kId), dateName(kDate);
    // The subtree is read before it is removed; stack order does not matter, since each element is
    // only collected.
    std::vector<ComPtr<IXMLDOMNode>> pending{element.Checked()};
    while (!pending.empty()) {
        const ComPtr<IXMLDOMNode> node = std::move(pending.back());
        pending.pop_back();
        if (!IsElement(node))
            continue;
        for (ComPtr<IXMLDOMNode> child = FirstChild(node); child; child.Attach(NextSibling(child).Detach()))
            pending.push_back(child);
        Kind kind = kKindCount;
        switch (NameOf(node)) {
        case Name::kTask:
            kind = kTasks;
            break;
        case Name::kCategory:
            kind = kCategories;
            break;
        case Name::kPerson:
            kind = kPeople;
            break;
        case Name::kPlanEntry:
            kind = kPlanEntries;
            break;
        case Name::kRecurrence:
            kind = kRecurrences;
            break;
        case Name::kReminder:
            kind = kReminders;
            break;
        case Name::kDay: {
            Variant date;
            // Every DAY with a DATE in the subtree is collected, wherever it sits.
            if (ReadAttribute(node, dateName, date))
                days.push_back(date.ToString());
            continue;
        }
        default:
            continue;
        }
        Variant value;
        long id = 0;
        if (!ReadAttribute(node, idName, value))
            continue;
        const IdText::Form form = ParseAttribute(value, id);
        if (form == IdText::kNotANumber)
            continue;
        // Removed task ids are reported for every numeric form, but only canonical ids have map
        // keys to reconcile.
        if (kind == kTasks && removedTasks)
            removedTasks->push_back(id);
        if (form == IdText::kCanonical)
            keys.push_back({kind, id});
    }

    // Removed even when the index is not built, in which case only removedTasks is filled.
    element.RemoveFromParent();
    if (!m_built)
        return;
    // An entry whose element is still in the document was not among those
    // removed (it had a namesake outside the kind's scope).
    auto reconcile = [](auto& map, const auto& key) {
        const auto found = map.find(key);
        if (found == map.end())
            return;
        Entry& entry = found->second;
        // For example, a task with id 4 removed from category 10 had count 1 and now a detached
        // element, so its key is erased.
        if (entry.count == 1 && entry.element) {
            if (!IsAttached(entry.element))
                map.erase(found);
            return;
        }
        // Counts that were not unique can no longer be trusted, so they are marked unknown and
        // left to XPath on the next Find.
        entry.count = kUnknown;
        entry.element = XmlNode();
    };
    for (const Key& key : keys)
        reconcile(m_ids[key.kind], key.id);
    for (const EString& day : days)
        reconcile(m_planDays, static_cast<const std::wstring&>(day));
}

void ElementIndex::NoteId(Counter counter, long id)
{
    // The maxima start at 0 after Clear, so zero or negative ids never change them.
    if (id > m_maxIds[counter])
        m_maxIds[counter] = id;
}
