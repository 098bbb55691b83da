/*
 * Drives DocumentPrompts through real modal windows. Each test starts a prompt inside
 * RunModalSteps, whose steps receive the box or dialog as it appears, inspect its controls and
 * close it by clicking a button. SetUp registers a STATIC window as the main window so a message
 * box's owner can be checked, and TearDown unregisters it before destroying it. The file dialog
 * tests read the standard dialog's controls through the dlgs.h ids, and its current folder through
 * CDM_GETFOLDERPATH.
 */
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include "dialogs/DocumentPrompts.h"
#include "foundation/AppWindow.h"
#include "foundation/FileSystem.h"
#include "testing/DialogDriver.h"
#include "testing/TestSupport.h"

namespace {

// Nulls separate each name from its pattern and each pair from the next, so the EString is built
// with an explicit length (the array size minus the final terminator). Built from the bare
// pointer, it would stop at the first null. The plan files are the second pair: index 1 in the
// dialog's type combo box.
const wchar_t kFilterText[] = L"All Files (*.*)\0*.*\0Quorvane Files (*.qvr)\0*.qvr\0";
const EString kFilter(kFilterText, std::size(kFilterText) - 1);

// EnumChildWindows callback. It sets the bool behind `found` when a child's text equals the
// question, and returns FALSE to stop the enumeration. The buffer holds at most 199 characters of
// a child's text.
BOOL CALLBACK FindText(HWND child, LPARAM found)
{
    wchar_t text[200] = {};
    ::GetWindowTextW(child, text, 200);
    if (EString(text) == L"Save changes to Untitled ?") {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

class DocumentPromptsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Created without WS_VISIBLE, so it is never shown; it only has to exist as the window the
        // message box is expected to be owned by.
        mainWindow = ::CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                       nullptr);
        SetMainWindow(mainWindow);
    }
    void TearDown() override
    {
        // Unregistered before the window is destroyed, so the registered main window is never a
        // destroyed handle.
        SetMainWindow(nullptr);
        ::DestroyWindow(mainWindow);
    }

    HWND mainWindow = nullptr;
    DocumentPrompts prompts;
};

} // namespace

TEST_F(DocumentPromptsTest, SaveQuestionOffersYesNoAndCancel)
{
    // The prompt blocks inside the message box while the step gets the box's window; the INT_PTR
    // RunModalSteps returns is the prompt's own result, the button that closed the box.
    const INT_PTR answer = RunModalSteps([&] { return prompts.AskSaveChanges(L"Save changes to Untitled ?"); },
                                         {
                                             [&](HWND box) {
                                                 bool found = false;
                                                 ::EnumChildWindows(box, FindText, reinterpret_cast<LPARAM>(&found));
                                                 EXPECT_TRUE(found);
                                                 // An owned box stays above its owner, the registered
                                                 // main window.
                                                 EXPECT_EQ(::GetWindow(box, GW_OWNER), mainWindow);
                                                 for (const int id : {IDYES, IDNO, IDCANCEL})
                                                     EXPECT_NE(::GetDlgItem(box, id), nullptr) << id;
                                                 // Pressing No rather than the first button shows
                                                 // that the answer returned is the button clicked.
                                                 ClickButton(box, IDNO);
                                                 return true;
                                             },
                                         });
    EXPECT_EQ(answer, IDNO);
}

TEST_F(DocumentPromptsTest, SaveDialogOffersUntitledAmongThePlanFiles)
{
    // A folder of the test's own, so the full path typed below exists and the result doesn't
    // depend on the folder the dialog opened in.
    const EString folder = MakeScratchFolder(L"prompts");
    EString path;
    bool chosen = false;
    RunModalSteps(
        [&] {
            chosen = prompts.ChooseSavePath(L"qvr", kFilter, path);
            return INT_PTR(0);
        },
        {
            [&](HWND dialog) {
                // cmb13 is the standard dialog's file name box; it starts with the default name
                // that ChooseSavePath passes.
                EXPECT_EQ(ItemText(dialog, cmb13), L"untitled");
                const HWND types = ::GetDlgItem(dialog, cmb1);
                // RunFileDialog's 1-based filter index 2 selects combo index 1, the second pair of
                // kFilter.
                EXPECT_EQ(::SendMessageW(types, CB_GETCURSEL, 0, 0), 1) << "the plan files are preselected";
                // Typed without an extension, so the dialog has to add the default one.
                SetItemText(dialog, cmb13, FileSystem::JoinPath(folder, L"untitled").c_str());
                ClickButton(dialog, IDOK);
                return true;
            },
        });
    EXPECT_TRUE(chosen);
    // The default extension is appended: untitled becomes untitled.qvr. The comparison ignores
    // case.
    EXPECT_EQ(path.CompareNoCase(FileSystem::JoinPath(folder, L"untitled.qvr").c_str()), 0);
}

TEST_F(DocumentPromptsTest, SaveDialogStartsInTheDocumentsFolderOrThePlansOwn)
{
    const EString folder = MakeScratchFolder(L"prompts_start");
    // With no path the dialog starts in the documents folder; with a path it starts in that path's
    // folder. week.qvr is never created, because only its folder is used.
    const struct {
        const char* name;
        EString path;
        EString start;
    } cases[] = {
        {"an unnamed plan", EString(), FileSystem::GetDocumentsFolder()},
        {"a named plan", FileSystem::JoinPath(folder, L"week.qvr"), folder},
    };
    for (const auto& test : cases) {
        // A fresh copy for each case, since ChooseSavePath takes the path by reference.
        EString path = test.path;
        RunModalSteps(
            [&] {
                prompts.ChooseSavePath(L"qvr", kFilter, path);
                return INT_PTR(0);
            },
            {
                [&](HWND dialog) {
                    wchar_t shown[MAX_PATH] = {};
                    ::SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(shown));
                    EXPECT_EQ(EString(shown).CompareNoCase(test.start.c_str()), 0)
                        << test.name << ": " << shown;
                    // Cancel makes ChooseSavePath return false without the path being read back.
                    ClickButton(dialog, IDCANCEL);
                    return true;
                },
            });
    }
}

// An error stops the user; a notice of work done (texts cut on a paste) only
// tells of it.
TEST_F(DocumentPromptsTest, ErrorsAndNoticesCarryTheirOwnIcons)
{
    // A pointer to member, so both prompts run on the same fixture object with the same text.
    const struct {
        const char* name;
        void (DocumentPrompts::*show)(const EString&);
        const wchar_t* icon;
    } cases[] = {
        {"an error", &DocumentPrompts::ShowError, IDI_ERROR},
        {"a notice", &DocumentPrompts::ShowNotice, IDI_INFORMATION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HICON shown = nullptr;
        RunModalSteps(
            [&] {
                (prompts.*c.show)(L"The name of the task \"Pay\" was longer than 200 characters and was cut there.");
                return INT_PTR(0);
            },
            {[&](HWND box) {
                ::EnumChildWindows(
                    box,
                    [](HWND child, LPARAM found) {
                        // Any child answering STM_GETICON with a handle is taken as the box's
                        // icon. The callback always returns TRUE, so when several children answer,
                        // the last one wins.
                        if (const auto icon = reinterpret_cast<HICON>(::SendMessageW(child, STM_GETICON, 0, 0)))
                            *reinterpret_cast<HICON*>(found) = icon;
                        return TRUE;
                    },
                    reinterpret_cast<LPARAM>(&shown));
                ClickButton(box, IDOK);
                return true;
            }});
        // The test relies on system icons being shared, so that the box's icon has the same handle
        // as one loaded with a null instance.
        EXPECT_EQ(shown, ::LoadIconW(nullptr, c.icon));
    }
}
