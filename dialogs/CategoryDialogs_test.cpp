/*
 * Tests the category dialog, the complete-category question and the helpers that fill list views
 * and combo boxes. Modal dialogs run through RunModalSteps, which starts the dialog and hands each
 * step its window handle. The steps type, tick and click as a user would and then return. Tables
 * of cases cover enabling rules, name checks and saved values. After the dialog closes, the fields
 * it saved are compared with the expected results.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/CategoryDialog.h"
#include "dialogs/CompleteCategoryDialog.h"
#include "dialogs/ListFilling.h"
#include "dialogs/testdata/TaskDialogTestSupport.h"
#include "testing/DialogDriver.h"
#include "testing/WindowShot.h"

namespace {

using CategoryDialogsTest = TaskDialogsTest;

// Only BST_CHECKED counts; an indeterminate box reads as not checked.
bool IsChecked(HWND dialog, int id)
{
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

TEST_F(CategoryDialogsTest, OnlyACategoryWithoutOpenTasksCanBeCompleted)
{
    // An open task disables the Completed box. When tick is set, the box is flipped only if it is
    // enabled, and saved is the completed value expected afterwards. For example, "open tasks,
    // once completed" keeps true because the box is disabled and is not ticked.
    const struct {
        const char* name;
        bool hasOpenTasks;
        bool completed;
        bool tick;
        bool saved;
    } cases[] = {
        {"open tasks", true, false, true, false},
        {"open tasks, once completed", true, true, false, true},
        {"no open tasks", false, false, true, true},
        {"no open tasks, untick", false, true, true, false},
    };
    for (const auto& test : cases) {
        CCategoryDialog dialog;
        dialog.fields.name = L"Garden";
        dialog.fields.description = L"Beds and fences";
        // The 30th, so the picker's wDay can be checked.
        dialog.fields.deadline = DateTime(2024, 9, 30, 0, 0);
        dialog.fields.hasUncompletedTasks = test.hasOpenTasks;
        dialog.fields.completed = test.completed;
        RunModalSteps([&] { return dialog.DoModal(nullptr); },
                      {[&](HWND hwnd) {
                          EXPECT_EQ(IsItemEnabled(hwnd, IDC_CATEGORY_COMPLETED), !test.hasOpenTasks) << test.name;
                          EXPECT_EQ(ItemText(hwnd, IDC_CATEGORY_DESCRIPTION), L"Beds and fences") << test.name;
                          EXPECT_EQ(PickedDate(hwnd, IDC_CATEGORY_DEADLINE).wDay, 30) << test.name;
                          if (!test.hasOpenTasks && !test.completed) {
                              EXPECT_FALSE(SaveWindowScreenshot(hwnd, L"CategoryDialog").empty());
                          }
                          // A disabled box is left alone, as a user could not tick it, so the
                          // first case saves false.
                          if (test.tick && IsItemEnabled(hwnd, IDC_CATEGORY_COMPLETED))
                              ::CheckDlgButton(hwnd, IDC_CATEGORY_COMPLETED, test.completed ? BST_UNCHECKED : BST_CHECKED);
                          ClickButton(hwnd, IDOK);
                          return true;
                      }});
        EXPECT_EQ(dialog.fields.completed, test.saved) << test.name;
        // The name typed nowhere must come back unchanged through the dialog.
        EXPECT_EQ(dialog.fields.name, L"Garden") << test.name;
    }
}

TEST_F(CategoryDialogsTest, OkNeedsANameAndATooLongOneKeepsTheDialogOpenOnItSayingWhy)
{
    CCategoryDialog dialog;
    dialog.fields.name = L"Errands";
    // One character over the limit, so OK refuses it with a message.
    const EString tooLong(CCategoryDialog::kMaxName + 1, L'x');
    EString told;
    const INT_PTR result = RunModalSteps([&] { return dialog.DoModal(nullptr); },
                                         {[&](HWND hwnd) {
                                              // A name of blanks only leaves OK disabled through
                                              // the name-change handler.
                                              SetItemText(hwnd, IDC_CATEGORY_NAME, L"   ");
                                              EXPECT_FALSE(IsItemEnabled(hwnd, IDOK)) << "blanks only";
                                              SetItemText(hwnd, IDC_CATEGORY_NAME, L" Chores ");
                                              EXPECT_TRUE(IsItemEnabled(hwnd, IDOK));
                                              SetItemText(hwnd, IDC_CATEGORY_NAME, tooLong.c_str());
                                              // Accepting the overlong name raises a message box;
                                              // AnswerMessageBox captures its text into told.
                                              ClickButton(hwnd, IDOK);
                                              return true;
                                          },
                                          AnswerMessageBox(told, nullptr),
                                          [&](HWND hwnd) {
                                              // After the message, the dialog stays open with the
                                              // focus on the name box, and nothing has been saved
                                              // yet.
                                              if (FocusedItemId(hwnd) != IDC_CATEGORY_NAME)
                                                  return false;
                                              EXPECT_TRUE(::IsWindowVisible(hwnd));
                                              EXPECT_EQ(dialog.fields.name, L"Errands");
                                              SetItemText(hwnd, IDC_CATEGORY_NAME, L"Chores");
                                              ClickButton(hwnd, IDOK);
                                              return true;
                                          }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.fields.name, L"Chores");
    // The message must name the limit, in the form "at most N.", with N as kMaxName.
    const EString limit = L"at most " + std::to_wstring(CCategoryDialog::kMaxName) + L".";
    EXPECT_NE(told.find(limit), EString::npos) << told.c_str();
}

// A name the tree would show without a label is none; the blanks around a
// name go, as the task dialog takes them off.
TEST_F(CategoryDialogsTest, ANameOfCharactersThatShowNothingIsNoneAndTheBlanksAroundANameGo)
{
    // Per typed name: whether OK is enabled and closes the dialog, and the name saved. Characters
    // that draw nothing count as no name. Blanks and tabs around a name are trimmed, but an
    // invisible character before visible text is kept as typed.
    const struct {
        const wchar_t* typed;
        bool accepted;
        const wchar_t* saved;
    } cases[] = {
        {L"\u200C\u200D", false, L"Errands"},
        {L" \u2060\u00AD\u180E ", false, L"Errands"},
        {L"  Chores\t", true, L"Chores"},
        {L"\u00ADChores", true, L"\u00ADChores"},
    };
    for (const auto& c : cases) {
        CCategoryDialog dialog;
        dialog.fields.name = L"Errands";
        std::vector<DialogStep> steps = {[&](HWND hwnd) {
            SetItemText(hwnd, IDC_CATEGORY_NAME, c.typed);
            EXPECT_EQ(IsItemEnabled(hwnd, IDOK), c.accepted) << c.typed;
            ::PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return true;
        }};
        // A refused name leaves the dialog open on the name box; this step cancels it, so the old
        // name stays.
        if (!c.accepted)
            steps.push_back([](HWND hwnd) {
                if (FocusedItemId(hwnd) != IDC_CATEGORY_NAME)
                    return false;
                ClickButton(hwnd, IDCANCEL);
                return true;
            });
        const INT_PTR result = RunModalSteps([&] { return dialog.DoModal(nullptr); }, steps);
        EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL) << c.typed;
        EXPECT_EQ(dialog.fields.name, c.saved) << c.typed;
    }
}

TEST_F(CategoryDialogsTest, TheDoNotAskAgainBoxCountsWhateverTheAnswer)
{
    const struct {
        int button;
        bool tick;
    } cases[] = {{IDOK, false}, {IDOK, true}, {IDCANCEL, false}, {IDCANCEL, true}};
    for (const auto& test : cases) {
        // Starts opposite to the expected result, so the test proves the dialog writes the flag
        // back.
        bool doNotAskAgain = !test.tick;
        bool yes = false;
        // yes records the answer, converted to INT_PTR for the runner.
        RunModalSteps([&] { return INT_PTR(yes = AskCompleteCategory(L"Complete \"Garden\"?", doNotAskAgain)); },
                      {[&](HWND hwnd) {
                          EXPECT_EQ(ItemText(hwnd, IDC_COMPLETE_CATEGORY_MESSAGE), L"Complete \"Garden\"?");
                          // The box starts unticked even when the flag passed in is true.
                          EXPECT_FALSE(IsChecked(hwnd, IDC_COMPLETE_CATEGORY_DO_NOT_ASK));
                          if (test.button == IDOK && test.tick) {
                              EXPECT_FALSE(SaveWindowScreenshot(hwnd, L"CompleteCategoryDialog").empty());
                          }
                          if (test.tick)
                              ::CheckDlgButton(hwnd, IDC_COMPLETE_CATEGORY_DO_NOT_ASK, BST_CHECKED);
                          ClickButton(hwnd, test.button);
                          return true;
                      }});
        EXPECT_EQ(yes, test.button == IDOK) << test.button << test.tick;
        // The box's state is saved whether the answer is OK or Cancel.
        EXPECT_EQ(doNotAskAgain, test.tick) << test.button << test.tick;
    }
}

TEST(ListFillingTest, ItemsCarryTheirPositionsAndTheFirstIsChosen)
{
    // The host window is never shown; the controls only need a parent.
    const HWND host = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    const HWND list = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT, 0, 0, 200, 100, host, nullptr,
                                        nullptr, nullptr);
    const HWND combo = ::CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | CBS_DROPDOWNLIST, 0, 100, 200, 100, host,
                                         nullptr, nullptr, nullptr);
    // A report-mode list gets one column for its items' text.
    LVCOLUMNW column = {};
    column.mask = LVCF_WIDTH;
    column.cx = 150;
    ::SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));

    FillListFromStringList(list, {L"Daily", L"Weekly", L"Monthly"});
    // Position -1 appends, and the index returned is 3, after the three filled items.
    EXPECT_EQ(InsertListItemText(list, -1, L"Yearly"), 3);
    ASSERT_EQ(ListView_GetItemCount(list), 4);
    for (int index = 0; index < 4; ++index) {
        LVITEMW item = {};
        item.mask = LVIF_PARAM;
        item.iItem = index;
        ListView_GetItem(list, &item);
        // Each item's lParam equals its position.
        EXPECT_EQ(item.lParam, index);
    }
    EXPECT_EQ(ListView_GetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED), UINT(LVIS_SELECTED | LVIS_FOCUSED));

    FillComboFromStringList(combo, {L"Low", L"High"});
    EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
    const int added = InsertComboItem(combo, L"Middle", -1);
    // An appended item's data is the count before it: 2 after Low and High.
    EXPECT_EQ(::SendMessageW(combo, CB_GETITEMDATA, added, 0), 2) << "the count before it";
    // An explicit 7 is stored as the data as given.
    EXPECT_EQ(::SendMessageW(combo, CB_GETITEMDATA, InsertComboItem(combo, L"Top", 7), 0), 7);
    ::DestroyWindow(host);
}

} // namespace
