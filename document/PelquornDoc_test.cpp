/*
 * Exercises the plan document's life cycle: a new plan with or without a template, opening,
 * saving, the auto copy and its restore, quick save, report copies and one command's state. Each
 * test drives the PlanDocTest fixture's document. It sets answers and chosen paths on the
 * fixture's prompts and reads back the errors they recorded. It also checks the title and posted
 * messages kept by the fixture's main window, and the notification codes that TakeCodes drains.
 * PlanFile puts a plan's bytes in the fixture's folder and returns its path. Files made in the
 * documents folder are removed by DocumentsFolderFiles when its scope ends.
 */
#include <gtest/gtest.h>

#include <functional>

#include "document/PelquornDocTestSupport.h"
#include "foundation/CTFile.h"
#include "foundation/FileSystem.h"
#include "foundation/Options.h"
#include "foundation/UniqueHandle.h"
#include "testing/TestSupport.h"

namespace {

using Codes = std::vector<DocNotifyCode>;

// Short names for the codes most tests compare; a successful load is expected to send kStore,
// kLoaded and kAll in that order.
constexpr DocNotifyCode kStore = NotifyCode::kStoreViewState;
constexpr DocNotifyCode kLoaded = NotifyCode::kDocumentLoaded;
constexpr DocNotifyCode kAll = NotifyCode::kAll;

// The //TASK query matches TASK elements at any depth, so tasks nested under categories are
// counted too.
int CountTasks(CPelquornDoc& document)
{
    return static_cast<int>(document.GetDataManager().GetDocument(true).SelectNodes(L"//TASK").GetNodes().size());
}

// Builds a query of the form //TASK[@NAME="..."] and reports whether any node matched.
bool HasTask(CPelquornDoc& document, const wchar_t* name)
{
    return static_cast<bool>(
        document.GetDataManager().GetDocument(true).SelectSingleNode(EString(L"//TASK[@NAME=\"") + name + L"\"]"));
}

// Removes the files a test left in the user's documents folder.
class DocumentsFolderFiles {
public:
    // Runs when the test body returns, even after a failed ASSERT, so files a test made are
    // removed; a path that was never created just fails to delete, and that result is ignored.
    ~DocumentsFolderFiles()
    {
        for (const EString& path : paths)
            ::DeleteFileW(path.c_str());
    }
    // Tests push a path before the call that creates the file, so cleanup still covers it if an
    // assertion returns in between.
    std::vector<EString> paths;
};

using PlanDocLifeTest = PlanDocTest;

} // namespace

// The plan is marked modified, so NewDocument asks whether to save first; the queued No discards
// the changes without writing.
TEST_F(PlanDocLifeTest, NewDocumentWithoutTemplateStartsEmptyWithGoalsToOffer)
{
    document.SetModified(1);
    prompts.answers = {IDNO};
    document.NewDocument();
    // Unlike an open, a new plan first sends kEndEditsInPlace and then the same three load codes.
    EXPECT_EQ(TakeCodes(), (Codes{NotifyCode::kEndEditsInPlace, kStore, kLoaded, kAll}));
    EXPECT_EQ(newPlans.told, 1) << "the goals wizard's turn";
    std::vector<Goal> goals;
    document.DownloadGoals(goals);
    EXPECT_FALSE(goals.empty()) << "the suggested goals";
    EXPECT_EQ(document.IsModified(), 0);
    // With no path the title reads Untitled, with no '*' because the fresh plan is unmodified.
    EXPECT_EQ(mainWindow.Title(), L"Untitled - Quorvane");
    EXPECT_EQ(CountTasks(document), 0);
    EXPECT_EQ(document.GetPathName(), L"");
}

// The template's tasks are loaded. The id counters continue past the ids the template uses, so a
// new task gets id 10 with kTwoTaskPlan and cannot clash with them.
TEST_F(PlanDocLifeTest, NewDocumentStartsFromTheTemplateWithItsIdsInUse)
{
    reports.templatePath = PlanFile(L"template.qvr", kTwoTaskPlan);
    StartNew();
    EXPECT_EQ(CountTasks(document), 2);
    TaskCard task(L"Next", L"", 1, 0, 0, 0, 0, 0, -1);
    EXPECT_EQ(task.GetId(), 10) << "counters seeded from the template";
    // Loading from the template only reads it; its bytes are compared to what was written.
    EXPECT_EQ(ReadFileBytes(reports.templatePath), kTwoTaskPlan) << "the template is not changed";
}

// A template is a file from outside, as a paste's text is: what no parser
// reads is left out, and what is refused still is told with the file.
TEST_F(PlanDocLifeTest, ANewPlanStartsFromATemplateWithCharactersXmlCannotHoldLeftOut)
{
    // Each character XML cannot hold is removed rather than replaced. The name therefore keeps
    // only its own space and becomes "Pay bills", and the description and category name are
    // cleaned the same way, with no error reported.
    reports.templatePath = PlanFile(L"odd.qvr", "<ROOT><CATEGORY ID=\"1\" NAME=\"Work\x01\"><TASK ID=\"2\" "
                                                 "NAME=\"Pay\x0B bills\"><DESCRIPTION>Due\x1B soon</DESCRIPTION>"
                                                 "</TASK></CATEGORY></ROOT>");
    StartNew();
    EXPECT_TRUE(prompts.errors.empty());
    EXPECT_TRUE(HasTask(document, L"Pay bills"));
    TaskCard task;
    ASSERT_TRUE(document.GetTask(2, task, false));
    EXPECT_EQ(task.GetDescription(), L"Due soon");
    Category category;
    ASSERT_TRUE(document.GetCategory(1, category));
    EXPECT_EQ(category.GetName(), L"Work");

    // Unclosed elements make the template unreadable.
    const EString broken = PlanFile(L"broken.qvr", "<ROOT><CATEGORY ID=\"1\">");
    reports.templatePath = broken;
    // OnNewDocument is called directly so its false result can be checked. The single error begins
    // with the template's path and carries the parser's reason, and the plan loaded before stays
    // in place.
    EXPECT_FALSE(document.OnNewDocument());
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(prompts.errors[0].find(L"The template " + broken + L" could not be read: "), 0u)
        << WideToAnsi(prompts.errors[0]);
    EXPECT_NE(prompts.errors[0].find(L"not well-formed"), EString::npos) << WideToAnsi(prompts.errors[0]);
    EXPECT_TRUE(HasTask(document, L"Pay bills")) << "the plan stays";
}

// OpenPath loads even though the current plan is marked modified, and the mark is cleared once the
// file is in.
TEST_F(PlanDocLifeTest, OpenLoadsTheFileAndTellsEveryone)
{
    const EString path = PlanFile(L"week.qvr", kTwoTaskPlan);
    document.SetModified(1);
    ASSERT_TRUE(document.OpenPath(path));
    // No kEndEditsInPlace here, unlike a new plan.
    EXPECT_EQ(TakeCodes(), (Codes{kStore, kLoaded, kAll}));
    EXPECT_EQ(document.IsModified(), 0);
    EXPECT_EQ(mainWindow.Title(), path + L" - Quorvane");
    EXPECT_TRUE(HasTask(document, L"Call Ann"));
    ASSERT_FALSE(mainWindow.messages.empty());
    // The first message posted to the main window announces that the moods changed, since the
    // opened plan brings its own.
    EXPECT_EQ(mainWindow.messages.front().message, WM_MAINFRAME_MOODS_CHANGED);
    EXPECT_TRUE(prompts.errors.empty());
}

// Four ways an open can fail: a parse error, a non-numeric id, a missing file and an empty file.
// The missing case expects the system's text for file-not-found as its reason.
TEST_F(PlanDocLifeTest, AFileThatCannotBeOpenedLeavesTheLoadedPlan)
{
    const EString good = PlanFile(L"good.qvr", kTwoTaskPlan);
    const struct {
        const char* name;
        EString path;
        EString reason;
    } cases[] = {
        {"not well-formed", PlanFile(L"bad.qvr", "<ROOT><CATEGORY ID=\"1\"></ROOT>"), L"not well-formed"},
        {"an id that is no number", PlanFile(L"id.qvr", "<ROOT><TASK ID=\"x\" NAME=\"a\"/></ROOT>"),
         L"not a whole number"},
        {"missing", FileSystem::JoinPath(folder, L"gone.qvr"),
         SystemErrorText(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND))},
        {"empty", PlanFile(L"empty.qvr", ""), L"not well-formed"},
    };
    // Each case first reopens the good plan and sets category 4, then clears codes and errors, so
    // only the failed open's effects are measured.
    for (const auto& c : cases) {
        ASSERT_TRUE(document.OpenPath(good));
        document.SetCurrentCategoryId(4);
        TakeCodes();
        prompts.errors.clear();
        EXPECT_FALSE(document.OpenPath(c.path)) << c.name;
        // The view state is stored before the read starts, so kStore is still sent; the failed
        // read sends nothing after it.
        EXPECT_EQ(TakeCodes(), Codes{kStore}) << c.name << ": no load follows";
        ASSERT_EQ(prompts.errors.size(), 1u) << c.name;
        // The error starts with the failing path and then carries the specific reason. The path,
        // title, tasks and current category all remain those of the good plan.
        EXPECT_EQ(prompts.errors[0].find(L"The plan " + c.path + L" could not be opened: "), 0u)
            << c.name << ": " << testing::PrintToString(prompts.errors[0]);
        EXPECT_NE(prompts.errors[0].find(c.reason), EString::npos)
            << c.name << ": " << testing::PrintToString(prompts.errors[0]);
        EXPECT_EQ(document.GetPathName(), good) << c.name;
        EXPECT_EQ(mainWindow.Title(), good + L" - Quorvane") << c.name;
        EXPECT_EQ(CountTasks(document), 2) << c.name;
        EXPECT_TRUE(HasTask(document, L"Write offer")) << c.name;
        EXPECT_EQ(document.GetCurrentCategoryId(), 4) << c.name;
    }
    // The failures are also written to the log as caught errors with their hex code.
    EXPECT_NE(NewLogText().find(L"CATCH 0x"), EString::npos);
}

// Opening a plan resets what belonged to the old one: tracking, the tracked and previous plan
// entry ids, the selection, the current category and the cached mood all return to 0.
TEST_F(PlanDocLifeTest, ALoadForgetsTrackingAndTheCachedMood)
{
    const EString path = PlanFile(L"week.qvr", kTwoTaskPlan);
    StartNew();
    std::vector<MoodItem> moods;
    document.GetMoods(moods);
    // moods.at(1) needs the new plan to offer at least two moods.
    document.SetCurrentMood(moods.at(1).GetId());
    document.StartTracking();
    ASSERT_TRUE(document.IsTracking());
    document.SetTrackedPlanEntryId(5);
    document.SetPreviousPlanEntryId(3);
    document.SetSelectedTaskIds({7});
    document.SetCurrentCategoryId(4);
    ASSERT_TRUE(document.OpenPath(path));
    EXPECT_EQ(document.GetTrackedPlanEntryId(), 0);
    EXPECT_EQ(document.GetPreviousPlanEntryId(), 0);
    EXPECT_FALSE(document.IsTracking());
    EXPECT_EQ(document.GetFirstSelectedTaskId(), 0);
    EXPECT_EQ(document.GetCurrentCategoryId(), 0);
    EXPECT_EQ(document.GetCurrentMoodId(), 0) << "the opened plan records no mood";
}

// Adding a task marks the plan modified, which shows as '*' after the path in the title. DoSave
// writes the file and clears the mark.
TEST_F(PlanDocLifeTest, SaveWritesTheWholePlanAndClearsTheMark)
{
    const EString path = PlanFile(L"week.qvr", kTwoTaskPlan);
    ASSERT_TRUE(document.OpenPath(path));
    document.SetCurrentCategoryId(4);
    TaskCard task(L"Book the train", L"", 1, 0, 0, 0, 0, 0, -1);
    ASSERT_TRUE(document.AddTask(task));
    EXPECT_EQ(mainWindow.Title(), path + L"* - Quorvane");
    ASSERT_TRUE(document.DoSave());
    EXPECT_EQ(document.IsModified(), 0);
    EXPECT_EQ(mainWindow.Title(), path + L" - Quorvane");

    // A separate document reads the file, so the check proves the third task reached disk and is
    // not just in memory.
    CPelquornDoc reopened;
    reopened.SetPrompts(&prompts);
    ASSERT_TRUE(reopened.OpenPath(path));
    EXPECT_TRUE(HasTask(reopened, L"Book the train"));
    EXPECT_EQ(CountTasks(reopened), 3);
    // GetFolder returns the folder with a trailing backslash.
    EXPECT_EQ(FileSystem::GetFolder(path), folder + L"\\");
    WIN32_FIND_DATAW found;
    // After the save, nothing matching *.tmp remains in the plan's folder.
    EXPECT_FALSE(UniqueFindHandle(::FindFirstFileW(FileSystem::JoinPath(folder, L"*.tmp").c_str(), &found)))
        << "no temporary file is left behind";
}

// Two ways the target can refuse writing. In both, DoSave returns false, the file's bytes are
// unchanged, the mark and '*' stay, the added task is still in memory, and one error says the file
// was "left as it was".
TEST_F(PlanDocLifeTest, AFailedSaveLeavesTheFileAndTheMark)
{
    const struct {
        const char* name;
        bool readOnly;
        bool locked;
    } cases[] = {
        {"read-only file", true, false},
        {"file held open by another program", false, true},
    };
    for (const auto& c : cases) {
        // Every case rewrites held.qvr, so the earlier case's content is not carried over.
        const EString path = PlanFile(L"held.qvr", kTwoTaskPlan);
        const std::string before = ReadFileBytes(path);
        ASSERT_TRUE(document.OpenPath(path)) << c.name;
        TaskCard task(L"Unsaved", L"", 1, 0, 0, 0, 0, 0, -1);
        document.AddTask(task);
        if (c.readOnly)
            ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
        UniqueHandle held;
        if (c.locked)
            held.Reset(::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        prompts.errors.clear();
        EXPECT_FALSE(document.DoSave()) << c.name;
        // The handle is released and read-only cleared before the bytes are read. This also lets
        // the next case and the fixture rewrite or delete the file.
        held.Reset();
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(ReadFileBytes(path), before) << c.name;
        EXPECT_EQ(document.IsModified(), 1) << c.name;
        EXPECT_EQ(mainWindow.Title(), path + L"* - Quorvane") << c.name;
        ASSERT_EQ(prompts.errors.size(), 1u) << c.name;
        EXPECT_NE(prompts.errors[0].find(L"left as it was"), EString::npos) << c.name;
        EXPECT_TRUE(HasTask(document, L"Unsaved")) << c.name;
    }
}

// A file named at start-up that fails to load is dropped as the document's path. The plan comes up
// untitled and unmodified, so no later save can write over the broken file.
TEST_F(PlanDocLifeTest, AStartUpFileThatCannotBeReadIsNeverSavedOver)
{
    const EString path = PlanFile(L"broken.qvr", "<ROOT><TASK");
    document.SetPathName(path);
    bool handled = false;
    LRESULT result = 0;
    handled = document.ProcessWindowMessage(mainWindow.Handle(), WM_PELQUORN_START_OPEN, 0, 0, result);
    EXPECT_TRUE(handled);
    EXPECT_EQ(document.GetPathName(), L"");
    EXPECT_EQ(document.IsModified(), 0);
    EXPECT_EQ(mainWindow.Title(), L"Untitled - Quorvane");
    // One empty path is queued for the name prompt, so the save that asks for a name gets none and
    // fails.
    prompts.paths = {EString()};
    document.SetModified(1);
    EXPECT_FALSE(document.DoSave()) << "a save asks for a name";
    EXPECT_EQ(ReadFileBytes(path), "<ROOT><TASK");
}

// SaveAutoCopy writes the in-memory plan beside the file as path + ".auto" and records that copy
// as the restore path. The document keeps its own name and its modified mark, and the real file's
// bytes stay as they were.
TEST_F(PlanDocLifeTest, AutoCopyLeavesTheDocumentAsItWasAndRestoresToTheRealFile)
{
    const EString path = PlanFile(L"week.qvr", kTwoTaskPlan);
    const std::string before = ReadFileBytes(path);
    ASSERT_TRUE(document.OpenPath(path));
    document.SetCurrentCategoryId(4);
    TaskCard task(L"Since the last save", L"", 1, 0, 0, 0, 0, 0, -1);
    document.AddTask(task);

    document.SaveAutoCopy();
    const EString copy = path + L".auto";
    EXPECT_EQ(document.GetAutoCopyPath(), copy);
    EXPECT_EQ(Options::GetRestorePath(), copy);
    EXPECT_EQ(document.GetPathName(), path);
    EXPECT_EQ(document.IsModified(), 1);
    EXPECT_EQ(mainWindow.Title(), path + L"* - Quorvane");
    EXPECT_EQ(ReadFileBytes(path), before);

    // The next start opens the copy, as the start-up chose it.
    CPelquornDoc restored;
    restored.SetPrompts(&prompts);
    restored.SetPathName(copy);
    LRESULT result = 0;
    restored.ProcessWindowMessage(mainWindow.Handle(), WM_PELQUORN_START_OPEN, 0, 0, result);
    EXPECT_TRUE(HasTask(restored, L"Since the last save"));
    EXPECT_EQ(restored.GetPathName(), path);
    EXPECT_EQ(restored.IsModified(), 1);
    EXPECT_EQ(mainWindow.Title(), path + L"* - Quorvane");
    // The save goes to the real file, which a fresh document then reads back, and the recent list
    // gains the real path rather than the copy.
    ASSERT_TRUE(restored.DoSave());
    CPelquornDoc reopened;
    ASSERT_TRUE(reopened.OpenPath(path));
    EXPECT_TRUE(HasTask(reopened, L"Since the last save"));
    EXPECT_EQ(restored.GetRecentList().GetEntries().back(), path);

    bool handled = true;
    // A modified plan plus a Cancel answer means WM_CLOSE is handled, so the close is stopped. The
    // restore path is cleared anyway.
    prompts.answers = {IDCANCEL};
    restored.SetModified(1);
    handled = restored.ProcessWindowMessage(mainWindow.Handle(), WM_CLOSE, 0, 0, result);
    EXPECT_TRUE(handled) << "cancel stops the close";
    EXPECT_EQ(Options::GetRestorePath(), L"") << "cleared whatever the answer";
}

TEST_F(PlanDocLifeTest, APlanThatReplacesAnotherLeavesNoCopyOfTheOneThatWentToRestore)
{
    const EString first = PlanFile(L"week.qvr", kTwoTaskPlan);
    const EString second = PlanFile(L"month.qvr", kTwoTaskPlan);
    const struct {
        const char* name;
        // A std::function lets both ways of replacing the plan sit in one table.
        std::function<void()> replace;
    } roads[] = {
        {"an open", [&] { document.OpenPath(second); }},
        {"a new plan", [&] { document.NewDocument(); }},
    };
    // Each way starts from a fresh open, a modified mark and a recorded auto copy. A No to the
    // save question then lets the replacement proceed and must clear the restore path.
    for (const auto& road : roads) {
        ASSERT_TRUE(document.OpenPath(first)) << road.name;
        document.SetModified(1);
        document.SaveAutoCopy();
        ASSERT_EQ(Options::GetRestorePath(), first + L".auto") << road.name;
        // The user gives up the changes: a kill now must not bring them back at the next start.
        prompts.answers = {IDNO};
        road.replace();
        EXPECT_EQ(Options::GetRestorePath(), L"") << road.name;
    }
}

// With no path, the auto copy is named after the default file name plus ".auto" in the documents
// folder. The document itself stays unnamed and modified.
TEST_F(PlanDocLifeTest, AutoCopyOfAnUnnamedDocumentUsesTheDefaultName)
{
    DocumentsFolderFiles files;
    StartNew();
    TaskCard task(L"Unnamed work", L"", 1, 0, 0, 0, 0, 0, -1);
    document.AddTask(task);
    const EString copy = document.GetDefaultFileName() + L".auto";
    files.paths.push_back(copy);
    document.SaveAutoCopy();
    EXPECT_TRUE(FileSystem::FileExists(copy));
    // Joining a dummy name and taking its folder gives the documents folder in the same
    // trailing-backslash form that GetFolder returns for the copy.
    EXPECT_EQ(FileSystem::GetFolder(copy), FileSystem::GetFolder(FileSystem::JoinPath(FileSystem::GetDocumentsFolder(), L"x")));
    EXPECT_EQ(document.GetPathName(), L"");
    EXPECT_EQ(document.IsModified(), 1);
    EXPECT_EQ(mainWindow.Title(), L"Untitled* - Quorvane");

    CPelquornDoc restored;
    // Restoring a copy of an unnamed plan leaves it unnamed, because no real file stands behind
    // the default name, and leaves it modified.
    ASSERT_TRUE(restored.OpenPath(copy));
    EXPECT_EQ(restored.GetPathName(), L"") << "restored unnamed: its default name was never saved";
    EXPECT_EQ(restored.IsModified(), 1);
    EXPECT_TRUE(HasTask(restored, L"Unnamed work"));
}

// A directory sitting at the copy's path makes the write fail.
TEST_F(PlanDocLifeTest, AFailedAutoCopyRecordsNoRestorePath)
{
    const EString path = PlanFile(L"week.qvr", kTwoTaskPlan);
    ASSERT_TRUE(document.OpenPath(path));
    const EString copy = path + L".auto";
    ASSERT_TRUE(::CreateDirectoryW(copy.c_str(), nullptr));
    document.SetModified(1);
    // The failed auto copy records no restore path, keeps the mark and shows one error; the
    // directory is removed afterwards so the fixture can clean the folder.
    document.SaveAutoCopy();
    EXPECT_EQ(Options::GetRestorePath(), L"");
    EXPECT_EQ(document.IsModified(), 1);
    EXPECT_EQ(prompts.errors.size(), 1u);
    ::RemoveDirectoryW(copy.c_str());
}

TEST_F(PlanDocLifeTest, DefaultFileNameCountsPastExistingPlans)
{
    // The documents folder is redirected under the temp folder, so these tests never write into
    // the user's real documents.
    EXPECT_EQ(FileSystem::GetDocumentsFolder(), FileSystem::JoinPath(FileSystem::GetTempFolder(), L"qv-documents"))
        << "a folder of the tests' own";
    DocumentsFolderFiles files;
    const EString first = document.GetDefaultFileName();
    // Right(9) takes the backslash plus "plan.qvr", which is 9 characters.
    EXPECT_EQ(first.Right(9), L"\\plan.qvr");
    WriteFileBytes(first, "<ROOT/>");
    files.paths.push_back(first);
    const EString second = document.GetDefaultFileName();
    EXPECT_EQ(second.Right(10), L"\\plan1.qvr");
    WriteFileBytes(second, "<ROOT/>");
    files.paths.push_back(second);
    EXPECT_EQ(document.GetDefaultFileName().Right(10), L"\\plan2.qvr");
}

// QuickSave gives an unnamed plan the default name, saves it there, clears the mark and adds the
// name to the recent list.
TEST_F(PlanDocLifeTest, QuickSaveNamesAnUnnamedDocument)
{
    DocumentsFolderFiles files;
    StartNew();
    // The name is taken before saving, because once that file exists the default name moves on to
    // the next number.
    const EString expected = document.GetDefaultFileName();
    files.paths.push_back(expected);
    TaskCard task(L"Before logoff", L"", 1, 0, 0, 0, 0, 0, -1);
    document.AddTask(task);
    document.QuickSave();
    EXPECT_EQ(document.GetPathName(), expected);
    EXPECT_EQ(document.IsModified(), 0);
    EXPECT_EQ(document.GetRecentList().GetEntries().back(), expected);
    CPelquornDoc reopened;
    ASSERT_TRUE(reopened.OpenPath(expected));
    EXPECT_TRUE(HasTask(reopened, L"Before logoff"));
}

// A named plan whose file is read-only is not written over, and neither is the existing file at
// the first default name. The changes go instead to the next free default name, which becomes the
// restore path. The document keeps its own name and its modified mark.
TEST_F(PlanDocLifeTest, QuickSaveOfANamedPlanThatCannotBeWrittenOverwritesNothing)
{
    DocumentsFolderFiles files;
    // Occupying the first default name forces the rescue onto the next one, which is computed here
    // before anything else creates it.
    const EString someoneElses = document.GetDefaultFileName();
    WriteFileBytes(someoneElses, "<ROOT>another plan</ROOT>");
    files.paths.push_back(someoneElses);
    const EString rescue = document.GetDefaultFileName();
    files.paths.push_back(rescue);
    const EString path = PlanFile(L"week.qvr", kTwoTaskPlan);
    ASSERT_TRUE(document.OpenPath(path));
    TaskCard task(L"Before logoff", L"", 1, 0, 0, 0, 0, 0, -1);
    document.AddTask(task);
    // The restore path is emptied so the check afterwards sees only what QuickSave recorded.
    Options::SetRestorePath(EString());
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    document.QuickSave();
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);

    EXPECT_EQ(ReadFileBytes(path), kTwoTaskPlan);
    EXPECT_EQ(ReadFileBytes(someoneElses), "<ROOT>another plan</ROOT>");
    EXPECT_EQ(Options::GetRestorePath(), rescue);
    EXPECT_EQ(document.GetPathName(), path) << "the document keeps its own name";
    EXPECT_EQ(document.IsModified(), 1);
    CPelquornDoc restored;
    ASSERT_TRUE(restored.OpenPath(rescue));
    EXPECT_TRUE(HasTask(restored, L"Before logoff"));
}

// An unmodified plan hands reports its own file and writes no temporary copy. A modified one is
// written to reports.tempDocPath and that path is returned. The name, the mark and the real file
// are left untouched.
TEST_F(PlanDocLifeTest, ReportsReadTheFileOrACopyOfUnsavedChanges)
{
    const EString path = PlanFile(L"week.qvr", kTwoTaskPlan);
    ASSERT_TRUE(document.OpenPath(path));
    EXPECT_EQ(document.SaveTempCopyForReport(), path);
    EXPECT_FALSE(FileSystem::FileExists(reports.tempDocPath));

    TaskCard task(L"Unsaved", L"", 1, 0, 0, 0, 0, 0, -1);
    document.AddTask(task);
    EXPECT_EQ(document.SaveTempCopyForReport(), reports.tempDocPath);
    EXPECT_NE(Saved(reports.tempDocPath).find(L"Unsaved"), EString::npos);
    EXPECT_EQ(document.IsModified(), 1);
    EXPECT_EQ(document.GetPathName(), path);
    EXPECT_EQ(Saved(path).find(L"Unsaved"), EString::npos);
}

// IsCopyOf accepts a path ending in ".qvr.auto" in any letter case. It sets the original to the
// path without ".auto" only when that file exists, and leaves it empty otherwise.
TEST_F(PlanDocLifeTest, CopiesAreKnownByTheirExtension)
{
    const EString existing = PlanFile(L"real.qvr", kTwoTaskPlan);
    const struct {
        EString path;
        bool copy;
        EString original;
    } cases[] = {
        {existing + L".auto", true, existing},
        {existing + L".AUTO", true, existing},
        {FileSystem::JoinPath(folder, L"never.qvr.auto"), true, L""},
        {FileSystem::JoinPath(folder, L"NEVER.QVR.Auto"), true, L""},
        {existing, false, L""},
        {L".auto", false, L""},
        {PlanFile(L"notes.txt", "mine") + L".auto", false, L""},
        {FileSystem::JoinPath(folder, L"real.auto"), false, L""},
        {FileSystem::JoinPath(folder, L"realqvr.auto"), false, L""},
        {existing + L".auto.auto", false, L""},
    };
    for (const auto& c : cases) {
        EString original;
        EXPECT_EQ(document.IsCopyOf(c.path, original), c.copy) << testing::PrintToString(c.path);
        EXPECT_EQ(original, c.original) << testing::PrintToString(c.path);
    }
}

// Toggling through WM_COMMAND flips the setting, stores it in Options as 1 or 0 and sends only
// kTasksChanged.
TEST_F(PlanDocLifeTest, CommandStateShowsTransparentCategories)
{
    StartNew();
    const bool transparent = document.GetTransparentCategories();
    document.UpdateCommandStates(true);
    document.UpdateCommandStates(false);
    LRESULT result = 0;
    document.ProcessWindowMessage(mainWindow.Handle(), WM_COMMAND, ID_TRANSPARENT_CATEGORIES, 0, result);
    EXPECT_EQ(document.GetTransparentCategories(), !transparent);
    EXPECT_EQ(Options::GetTransparentCategories(), transparent ? 0u : 1u);
    EXPECT_EQ(TakeCodes(), Codes{NotifyCode::kTasksChanged});
    document.UpdateCommandStates(true);

    // The three UpdateCommandStates calls are expected to yield three state messages in order. The
    // first shows the command enabled with the starting setting, the second shows it disabled and
    // unchecked, and the third shows the flipped setting.
    std::vector<CommandUiState> states;
    for (const auto& message : mainWindow.messages)
        if (message.message == WM_PELQUORN_COMMAND_STATE)
            states.push_back(message.state);
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0].commandId, ID_TRANSPARENT_CATEGORIES);
    EXPECT_EQ(states[0].enabled, 1);
    EXPECT_EQ(states[0].checked, transparent ? 1 : 0);
    EXPECT_EQ(states[1].enabled, 0);
    EXPECT_EQ(states[1].checked, 0);
    EXPECT_EQ(states[2].checked, transparent ? 0 : 1);
}

// Written by hand or by another program: dates at the ends of what the date
// fields take, and no moods or people, which the views read at once.
TEST_F(PlanDocLifeTest, APlanWithoutMoodsOrPeopleOpensUnmodified)
{
    // Dates lie at the earliest and latest values the date fields take, and the plan has no mood
    // or people sections.
    const EString path = PlanFile(
        L"edges.qvr",
        "<ROOT><CATEGORY ID=\"1\" NAME=\"Edges\" STATUS=\"0\" DEADLINE=\"9999-12-31\"><DESCRIPTION/>"
        "<TASK ID=\"1\" NAME=\"Early\" STATUS=\"1\" IMPORTANCE=\"1\" DEADLINE=\"1601-01-01\" ESTIMATION=\"1.0\"/>"
        "<TASK ID=\"2\" NAME=\"Late\" STATUS=\"1\" IMPORTANCE=\"1\" DEADLINE=\"9999-12-31\" ESTIMATION=\"1.0\"/>"
        "</CATEGORY><DAILY><DAY DATE=\"1601-01-01\"><PLANENTRY ID=\"1\" TASKID=\"1\" STARTTIME=\"09:00\" "
        "ENDTIME=\"10:00\" FIXEDTIME=\"0\"/></DAY><DAY DATE=\"9999-12-31\"><PLANENTRY ID=\"2\" TASKID=\"2\" "
        "STARTTIME=\"22:00\" ENDTIME=\"23:30\" FIXEDTIME=\"0\"/></DAY></DAILY><REMINDERSECTION><REMINDER ID=\"2\" "
        "ALARMDATE=\"9999-12-31\" ALARMTIME=\"08:00\"/></REMINDERSECTION></ROOT>");
    // Opening still yields moods and people for the views. Supplying them does not mark the plan
    // modified and reports no error.
    ASSERT_TRUE(document.OpenPath(path));
    std::vector<MoodItem> moods;
    document.GetMoods(moods);
    std::vector<Person> people;
    ASSERT_TRUE(document.GetPeople(0, people));
    EXPECT_FALSE(moods.empty());
    EXPECT_FALSE(people.empty());
    EXPECT_EQ(document.IsModified(), 0);
    EXPECT_EQ(mainWindow.Title(), path + L" - Quorvane");
    EXPECT_TRUE(prompts.errors.empty());
}
