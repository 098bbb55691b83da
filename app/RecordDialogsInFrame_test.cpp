// The task, category and many-tasks dialogs of the real main window: a record without a deadline is saved with one
// only when the user changed the date there.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "app/FrameTestSupport.h"
#include "dialogs/BatchDialogIds.h"
#include "dialogs/CategoryDialogIds.h"
#include "dialogs/TaskDialogIds.h"
#include "document/SilentPrompts.h"
#include "foundation/Clock.h"
#include "foundation/FileSystem.h"
#include "foundation/OleDate.h"
#include "testing/DialogDriver.h"
#include "testing/TestSupport.h"
#include "testing/WindowShot.h"

namespace {

// SetUp puts the clock at 10:00 on this day, so every run starts from the same today.
const double kToday = MakeOleDate(2026, 12, 13);
// The order must match kShotNames, which is indexed by this value.
enum class Record { kTask, kCategory, kManyTasks };
// The picture of each dialog, named by its record.
const wchar_t* const kShotNames[] = {L"task_dialog_dated", L"category_dialog_dated", L"many_tasks_dialog_dated"};

class RecordDialogsInFrameTest : public FrameTest {
protected:
    RecordDialogsInFrameTest() : FrameTest(L"record_dialogs_in_frame") {}

    void SetUp() override
    {
        FrameTest::SetUp();
        Clock::SetNowForTesting(kToday + 10.0 / 24);
        OpenFrame(m_prompts);
        Doc().SetStatusFilter(0);
    }

    SilentPrompts m_prompts;
};

TEST_F(RecordDialogsInFrameTest, ARecordWithoutADeadlineGetsOneOnlyWhenItsDateIsChanged)
{
    using Change = std::function<void(HWND dialog)>;
    // Builds a change that types text into the control with this id.
    const auto typed = [](int id, const wchar_t* text) -> Change { return [=](HWND d) { SetItemText(d, id, text); }; };
    const auto dated = [](int id) -> Change {
        return [=](HWND d) {
            // The fields run year, month, day of week, day, so this is 20 December 2026, which the
            // check reads back as 2026-12-20.
            SYSTEMTIME day = {2026, 12, 0, 20, 0, 0, 0, 0};
            ::SendDlgItemMessageW(d, id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&day));
        };
    };
    const Change nothing = [](HWND) {};
    // Picks entry 3 of the importance list, which the saved plan holds as IMPORTANCE="3".
    const Change lowPriority = [](HWND d) { ::SendDlgItemMessageW(d, IDC_MANY_IMPORTANCE, CB_SETCURSEL, 3, 0); };
    // Each case names a record kind, one edit made in its dialog, text the saved file must
    // contain, and whether a deadline is expected.
    const struct {
        const char* what;
        Record record;
        Change change;
        // What the saved plan holds once the change is taken.
        std::string saved;
        // True only where the edit sets the date; then the saved deadline must be 2026-12-20,
        // otherwise the record must still have none.
        bool dated;
    } cases[] = {
        {"task, name", Record::kTask, typed(IDC_TASK_NAME, L"Renamed task"), "Renamed task", false},
        {"task, estimate", Record::kTask, typed(IDC_TASK_ESTIMATION, L"3"), "ESTIMATION=\"3.0\"", false},
        {"task, description", Record::kTask, typed(IDC_TASK_DESCRIPTION, L"Task told"), "Task told", false},
        {"task, nothing", Record::kTask, nothing, "", false},
        {"task, date", Record::kTask, dated(IDC_TASK_DEADLINE), "", true},
        {"category, name", Record::kCategory, typed(IDC_CATEGORY_NAME, L"Renamed category"), "Renamed category", false},
        {"category, description", Record::kCategory, typed(IDC_CATEGORY_DESCRIPTION, L"Category told"), "Category told",
         false},
        {"category, nothing", Record::kCategory, nothing, "", false},
        {"category, date", Record::kCategory, dated(IDC_CATEGORY_DEADLINE), "", true},
        {"many tasks, priority", Record::kManyTasks, lowPriority, "IMPORTANCE=\"3\"", false},
        {"many tasks, date", Record::kManyTasks, dated(IDC_MANY_DEADLINE), "", true},
    };
    // SaveAndReopen below saves under this name, so this is the file whose bytes are searched.
    const EString path = FileSystem::JoinPath(m_folder, L"undated.qvr");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> ids;
        // A category is selected in the category view and that view is focused, so ID_TASK_EDIT
        // opens the category dialog rather than a task dialog.
        if (c.record == Record::kCategory) {
            ids = {NewCategory(L"Undated")};
            // Refreshes every view so the new records can be found and selected.
            Doc().Notify(nullptr, NotifyCode::kAll);
            ASSERT_TRUE(Categories().SelectCategory(ids[0]));
            Focus(Categories().m_hWnd);
        } else {
            ids = {NewTask(L"Undated", 2, 0)};
            if (c.record == Record::kManyTasks)
                ids.push_back(NewTask(L"Undated too", 2, 0));
            Doc().Notify(nullptr, NotifyCode::kAll);
            // Clears every row's selection (-1) first, so only this case's tasks are selected; two
            // selected tasks lead to the many-tasks dialog.
            ListView_SetItemState(TaskList().m_hWnd, -1, 0, LVIS_SELECTED);
            for (const int id : ids)
                TaskList().SelectRow(TaskList().FindRow(id));
            Focus(TaskList());
        }
        // The first function opens the modal dialog through the command; the step then runs inside
        // the open dialog and closes it with OK.
        RunModalSteps(
            [&] {
                SendCommand(ID_TASK_EDIT);
                return INT_PTR(0);
            },
            {[&](HWND dialog) {
                c.change(dialog);
                if (c.dated) {
                    // A picture is saved only for the date cases, one per record kind.
                    EXPECT_FALSE(SaveWindowScreenshot(dialog, kShotNames[static_cast<int>(c.record)]).empty());
                }
                ClickButton(dialog, IDOK);
                return true;
            }});
        // The plan is saved and read back into this fresh document, so the checks see only what
        // reached the file.
        CPelquornDoc saved;
        SaveAndReopen(L"undated.qvr", saved, m_prompts);
        EXPECT_NE(ReadFileBytes(path).find(c.saved), std::string::npos) << "the change is taken";
        for (const int id : ids) {
            TaskCard task;
            Category category;
            // Points at the category or the task by case, so one deadline check serves both kinds.
            const EstimatedCard& record = c.record == Record::kCategory ? static_cast<EstimatedCard&>(category) : task;
            ASSERT_TRUE(c.record == Record::kCategory ? saved.GetCategory(id, category) : saved.GetTask(id, task));
            EXPECT_EQ(record.HasDeadline() ? record.GetDeadlineXmlText() : L"none", c.dated ? L"2026-12-20" : L"none");
        }
    }
}

} // namespace
