// CPelquornDoc: find and the document properties.
#include "document/PelquornDoc.h"

#include "document/DocumentText.h"
#include "foundation/BoolSwitch.h"
#include "foundation/Options.h"

namespace {

// The slot in the settings' sort fields that the task list writes; GetTaskSort reads both the
// field and the direction from it.
constexpr int kTaskListSortIndex = 0;
constexpr DWORD kDefaultSortField = 0;

} // namespace

CPelquornDoc::TaskSort CPelquornDoc::GetTaskSort() const
{
    // The task list writes its order into the settings as the user changes it.
    return {static_cast<int>(Options::GetSortField(kTaskListSortIndex, kDefaultSortField)),
            Options::GetSortDirection(kTaskListSortIndex) != 0};
}

void CPelquornDoc::SetListedTasks(const std::vector<TaskCard>& tasks)
{
    // Keeps a copy of the list together with the change-notice count, the category and the sort it
    // was built under; GetListedTasks returns it only while all three still match.
    m_listedTasks = {std::make_shared<const std::vector<TaskCard>>(tasks), GetChangeNoticeCount(),
                     m_currentCategoryId, GetTaskSort()};
}

std::shared_ptr<const std::vector<TaskCard>> CPelquornDoc::GetListedTasks() const
{
    // A change notice since the list was stored, or a switch of category, makes the list stale,
    // and nullptr tells the caller to build it again.
    if (!m_listedTasks || m_listedTasks->changeNotices != GetChangeNoticeCount() ||
        m_listedTasks->categoryId != m_currentCategoryId)
        return nullptr;
    const TaskSort sort = GetTaskSort();
    // A re-sort in the task list, for example from ascending to descending on the same field, also
    // makes the stored order stale.
    if (sort.field != m_listedTasks->sort.field || sort.ascending != m_listedTasks->sort.ascending)
        return nullptr;
    return m_listedTasks->tasks;
}

void CPelquornDoc::Find(const EString& criteria, const FindOptions& options)
{
    RunFind({std::make_pair(criteria, options)});
}

void CPelquornDoc::FindNext()
{
    // An empty request leaves the engine's criteria and options as the last Find set them.
    RunFind({});
}

void CPelquornDoc::RunFind(FindRequest request)
{
    // Requests queue here. A call made while a find is running only adds its request, and the
    // running loop takes it after the current one, in order.
    m_heldFinds.push_back(std::move(request));
    if (m_finding)
        return;
    const BoolSwitch finding(m_finding);
    while (!m_heldFinds.empty()) {
        const FindRequest find = std::move(m_heldFinds.front());
        m_heldFinds.pop_front();
        // Each request is guarded on its own, so a failing search is shown and the requests queued
        // after it still run.
        Guarded([&] {
            if (find.criteria) {
                m_search->SetCriteria(find.criteria->first);
                m_search->SetOptions(find.criteria->second);
            }
            RunSearch();
        });
    }
}

void CPelquornDoc::RunSearch()
{
    m_search->SetDocument(GetDataManager().GetDocument(true));
    m_search->SetStatusFilter(m_statusFilter);
    m_search->SetSelection(m_currentCategoryId, GetFirstSelectedTaskId());
    const TaskSort sort = GetTaskSort();
    m_search->SetSort(sort.field, sort.ascending ? 1 : 0);
    if (m_search->Run())
        Notify(nullptr, NotifyCode::kFindHit);
    // Said after the hit is shown: the find went on past the texts it left out.
    if (const EString passedOver = m_search->GetPassedOver(); !passedOver.IsEmpty())
        Prompts().ShowError(passedOver);
}

void CPelquornDoc::FindPlanEntries(int taskId, int secondId)
{
    const bool found = Silently(false, [&] {
        m_planEntryFinder->SetDocument(GetDataManager().GetDocument(true));
        m_planEntryFinder->SetTaskId(taskId);
        m_planEntryFinder->SetSecondId(secondId);
        return m_planEntryFinder->Run();
    });
    if (found)
        Notify(nullptr, NotifyCode::kPlanEntriesFound);
}

bool CPelquornDoc::GetProperties(DocProperties& properties)
{
    return Guarded(false, [&] {
        GetDataManager().GetProperties(properties);
        return true;
    });
}

bool CPelquornDoc::SetProperties(const DocProperties& properties)
{
    if (!Guarded(false, [&] {
            GetDataManager().SetProperties(properties);
            return true;
        }))
        return false;
    SetModified(1);
    return true;
}
