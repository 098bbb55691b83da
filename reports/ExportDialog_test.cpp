/*
 * Tests for the export and import file dialog, each driving a real modal dialog through
 * RunModalSteps with a list of steps that act on the dialog's window, in order. A step returns
 * false when what it needs is not there yet: the history box or the remembered type. The fixture
 * clears the program's registry before and after each test, so a type remembered in one test never
 * reaches the next. It also loads the English texts, which the expected labels and messages are
 * written in.
 */
#include <windows.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include "foundation/FileSystem.h"
#include "foundation/Language.h"
#include "foundation/Options.h"
#include "reports/ExportDialog.h"
#include "resources/ExportDialogIds.h"
#include "testing/DialogDriver.h"
#include "testing/TestSupport.h"
#include "testing/WindowShot.h"

namespace {

// The control of that id anywhere in the dialog: the extra controls sit in
// a child dialog of the system's.
HWND FindControl(HWND dialog, int id)
{
    // Search carries the id in and the found window out through the callback's LPARAM; found stays
    // null when no window has that id.
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    ::EnumChildWindows(
        dialog,
        [](HWND child, LPARAM parameter) -> BOOL {
            auto* s = reinterpret_cast<Search*>(parameter);
            // TRUE goes on to the next window; FALSE ends the enumeration at the first match.
            // EnumChildWindows also visits children's children, which reaches the controls of the
            // child dialog.
            if (::GetDlgCtrlID(child) != s->id)
                return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Picks a file type as the user does in the type list.
void ChooseType(HWND dialog, int filterIndex)
{
    // cmb1 is the system dialog's type list. CB_SETCURSEL counts from zero while filter indexes
    // count from one, so type 2 selects item 1.
    const HWND types = ::GetDlgItem(dialog, cmb1);
    ::SendMessageW(types, CB_SETCURSEL, static_cast<WPARAM>(filterIndex - 1), 0);
    // Windows acts on the change, Wine on the end of the choice: a user's pick sends both.
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(types));
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK), reinterpret_cast<LPARAM>(types));
}

// The label of the type the list shows now, such as "XML Files (*.xml)".
EString SelectedType(HWND dialog)
{
    return ItemText(dialog, cmb1);
}

// Every test starts from an empty registry and a fresh scratch folder to save into.
class ExportDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Without this, a type kept by an earlier run would make the dialog open on something
        // other than XML.
        ClearProgramRegistry();
        Resource::Load(FileSystem::GetProgramFolderPath(L"Language\\English.txt"));
        folder = MakeScratchFolder(L"export-dialog");
    }
    void TearDown() override { ClearProgramRegistry(); }

    EString folder;
};

} // namespace

TEST_F(ExportDialogTest, ChangingTheTypeIsRememberedAtOnceEvenWhenCancelled)
{
    // A save dialog with no default extension and an empty name.
    CExportDialog dialog(false, nullptr, L"", OFN_PATHMUSTEXIST);
    const INT_PTR result = RunModalSteps([&] { return dialog.DoModal(nullptr); },
                                         {
                                             [&](HWND d) {
                                                 EXPECT_EQ(SelectedType(d), L"XML Files (*.xml)");
                                                 SaveWindowScreenshot(d, L"export-dialog");
                                                 // Picks CSV, the second type, without pressing OK.
                                                 ChooseType(d, 2);
                                                 return true;
                                             },
                                             [&](HWND d) {
                                                 // Cancel is clicked only once the option holds 2, so
                                                 // the type is shown to be written on the pick
                                                 // itself.
                                                 if (Options::ReadDword(L"RecentExportType", 0) != 2)
                                                     return false;
                                                 ClickButton(d, IDCANCEL);
                                                 return true;
                                             },
                                         });
    EXPECT_EQ(result, IDCANCEL);

    // A new dialog on the same registry must open on the type kept by the cancelled one.
    CExportDialog again(false, nullptr, L"", OFN_PATHMUSTEXIST);
    RunModalSteps([&] { return again.DoModal(nullptr); },
                  {
                      [&](HWND d) {
                          EXPECT_EQ(SelectedType(d), L"Comma separated values (*.csv)") << "opens on the kept type";
                          ClickButton(d, IDCANCEL);
                          return true;
                      },
                  });
}

TEST_F(ExportDialogTest, ABareNameGetsTheChosenTypesExtension)
{
    // Each case holds the type picked, the name expected after the bare "tasks", and the script
    // expected for that type.
    const struct {
        int type;
        const wchar_t* file;
        const wchar_t* script;
    } cases[] = {
        {2, L"tasks.csv", L"Comma separated values_csv.js"},
        {1, L"tasks.xml", L""},
    };
    for (const auto& c : cases) {
        // The registry is not cleared between cases, so the second case starts from the CSV kept
        // by the first, and picking XML switches back.
        CExportDialog dialog(false, nullptr, L"", OFN_PATHMUSTEXIST);
        const INT_PTR result =
            RunModalSteps([&] { return dialog.DoModal(nullptr); },
                          {
                              [&](HWND d) {
                                  ChooseType(d, c.type);
                                  return true;
                              },
                              [&](HWND d) {
                                  // cmb13 is the name field; "tasks" has no extension, so the
                                  // dialog must add the chosen type's.
                                  SetItemText(d, cmb13, FileSystem::JoinPath(folder, L"tasks").c_str());
                                  ClickButton(d, IDOK);
                                  return true;
                              },
                          });
        ASSERT_EQ(result, IDOK) << c.file;
        EXPECT_EQ(dialog.GetPathName().CompareNoCase(FileSystem::JoinPath(folder, c.file).c_str()), 0)
            << dialog.GetPathName().c_str();
        // Only the script's file name is compared, with ".js" put back. An empty transformer stays
        // empty, which is the XML case.
        EXPECT_EQ(FileSystem::GetFileTitle(dialog.GetSelectedTransformer()) +
                      (dialog.GetSelectedTransformer().IsEmpty() ? L"" : L".js"),
                  c.script);
    }
}

TEST_F(ExportDialogTest, TheImportDialogShowsAndReturnsTheHistoryBox)
{
    // The plan must exist on disk, since OFN_FILEMUSTEXIST refuses a missing file.
    const EString file = FileSystem::JoinPath(folder, L"plan.xml");
    WriteFileBytes(file, "<ROOT/>");
    // Both presets show that the box opens with the value given and returns the value the user
    // leaves.
    for (const bool preset : {true, false}) {
        CExportDialog dialog(true, nullptr, L"", OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
        dialog.SetIncludeActivitiesHistory(preset);
        const INT_PTR result =
            RunModalSteps([&] { return dialog.DoModal(nullptr); },
                          {
                              [&](HWND d) {
                                  const HWND box = FindControl(d, IDC_INCLUDE_ACTIVITIES_HISTORY);
                                  // The box lives in a child dialog that may not exist yet on the
                                  // first try.
                                  if (!box)
                                      return false;
                                  wchar_t text[100] = {};
                                  ::GetWindowTextW(box, text, 100);
                                  EXPECT_EQ(EString(text), L"Include the plan entries and the tasks' progress");
                                  EXPECT_EQ(::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED, preset);
                                  if (preset)
                                      SaveWindowScreenshot(d, L"import-dialog");
                                  // The user turns it over.
                                  ::SendMessageW(box, BM_SETCHECK, preset ? BST_UNCHECKED : BST_CHECKED, 0);
                                  SetItemText(d, cmb13, file.c_str());
                                  ClickButton(d, IDOK);
                                  return true;
                              },
                          });
        ASSERT_EQ(result, IDOK);
        // The check the user flipped, not the preset, comes back after OK.
        EXPECT_EQ(dialog.GetIncludeActivitiesHistory(), !preset);
        EXPECT_EQ(dialog.GetPathName().CompareNoCase(file.c_str()), 0);
    }
}

TEST_F(ExportDialogTest, ANameWhosePathWouldBeTooLongIsRefusedInWordsOnExportAndImport)
{
    // The system's dialog under Wine ran past its own buffers and ended the program.
    const EString name(400, L'x');
    // Export and import both take the same too-long name.
    for (const bool import : {false, true}) {
        CExportDialog dialog(import, nullptr, L"", OFN_PATHMUSTEXIST);
        EString told;
        const INT_PTR result = RunModalSteps([&] { return dialog.DoModal(nullptr); },
                                             {[&](HWND d) {
                                                  // A 400-character name, joined to the folder path.
                                                  SetItemText(d, cmb13, FileSystem::JoinPath(folder, name).c_str());
                                                  ClickButton(d, IDOK);
                                                  return true;
                                              },
                                              AnswerMessageBox(told, nullptr),
                                              [&](HWND d) {
                                                  ClickButton(d, IDCANCEL);
                                                  return true;
                                              }});
        EXPECT_EQ(result, IDCANCEL) << import;
        // The message must start with these words, not merely contain them.
        EXPECT_EQ(told.find(L"The name is too long"), 0u) << import << ": " << told.c_str();
    }
}
