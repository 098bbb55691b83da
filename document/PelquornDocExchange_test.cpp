/*
 * Runs the document's clipboard copy, cut and paste, export and import of a category branch, and
 * template loading against a two-task plan opened fresh for each test. Fakes stand in for the file
 * choice, the conversion scripts and the user prompts. Results are read back through XPath counts
 * on the live plan, the bytes of saved files, the notifications and the modified mark. A second
 * program started beside the test checks that the private clipboard format carries tasks between
 * processes.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "document/Clipboard.h"
#include "document/PelquornDocTestSupport.h"
#include "foundation/CTFile.h"
#include "foundation/ComError.h"
#include "foundation/FileSystem.h"
#include "foundation/Options.h"
#include "document/xml/XmlDoc.h"
#include "testing/TestSupport.h"

namespace {

using Codes = std::vector<DocNotifyCode>;

class PlanExchangeTest : public PlanDocTest {
protected:
    void SetUp() override
    {
        PlanDocTest::SetUp();
        // Every test starts from the same saved plan, which holds category 4 with the tasks "Call
        // Ann" and "Write offer".
        ASSERT_TRUE(document.OpenPath(PlanFile(L"week.qvr", kTwoTaskPlan)));
        // Drops the notifications raised by opening, so each test sees only its own.
        TakeCodes();
    }
    size_t Count(CPelquornDoc& doc, const wchar_t* xpath)
    {
        // Counts the matches in the plan as it is in memory, not in its file.
        return doc.GetDataManager().GetDocument(true).SelectNodes(xpath).GetNodes().size();
    }
};

// Runs the plan peer and waits for its end; its exit code, or -1.
int RunPlanPeer(const EString& arguments)
{
    return RunProgramBeside(L"document_plan_peer.exe", arguments);
}

} // namespace

TEST_F(PlanExchangeTest, ExportWritesTheBranchOrHandsItToTheScript)
{
    // With no transformer chosen, the branch's XML is written straight to the chosen file.
    const EString target = FileSystem::JoinPath(folder, L"export.xml");
    reports.exchangeChoice = ExchangeChoice{target, L"", false};
    document.ExportCategory(4);
    const EString written = Saved(target);
    EXPECT_EQ(written.find(L"<ROOT><CATEGORY ID=\"4\""), 0u) << testing::PrintToString(written);
    EXPECT_NE(written.find(L"Call Ann"), EString::npos);

    document.SetStatusFilter(3);
    reports.exchangeChoice = ExchangeChoice{target, L"C:\\scripts\\csv.js", false};
    EString scriptInput;
    // The script's input is read inside the script run because ExportCategory deletes that
    // temporary file right after the run.
    reports.scriptEffect = [&](const ScriptedReports::Script& run) { scriptInput = Saved(run.input); };
    document.ExportCategory(4);
    ASSERT_EQ(reports.scripts.size(), 1u);
    const auto& script = reports.scripts[0];
    EXPECT_EQ(script.script, L"C:\\scripts\\csv.js");
    EXPECT_EQ(script.output, target);
    EXPECT_NE(scriptInput.find(L"Write offer"), EString::npos);
    EXPECT_FALSE(FileSystem::FileExists(script.input)) << "the plan's text never stays in the temporary folder";
    // Filter is 3 from SetStatusFilter(3), TransparentCategories follows the document's setting,
    // and ProjectPath is expected to be empty for category 4 of this plan.
    EXPECT_EQ(script.parameters, (ScriptParameters{{L"Filter", L"3"},
                                                   {L"TransparentCategories", document.GetTransparentCategories()
                                                                                  ? L"1"
                                                                                  : L"0"},
                                                   {L"ProjectPath", L""}}));
}

TEST_F(PlanExchangeTest, AFailedExportScriptIsShownAndLeavesNoTemporaryFile)
{
    reports.exchangeChoice = ExchangeChoice{FileSystem::JoinPath(folder, L"out.csv"), L"C:\\scripts\\csv.js", false};
    // A ComError from the script is caught, and its description is what the user sees.
    reports.scriptEffect = [](const ScriptedReports::Script&) { ThrowComError(E_FAIL, L"The script failed."); };
    document.ExportCategory(4);
    ASSERT_EQ(reports.scripts.size(), 1u);
    EXPECT_EQ(prompts.errors, std::vector<EString>{L"The script failed."});
    // The temporary input is deleted after the guarded run even though the run failed.
    EXPECT_FALSE(FileSystem::FileExists(reports.scripts[0].input));
}

TEST_F(PlanExchangeTest, AnExportThatCannotWriteLeavesTheTargetAsItWas)
{
    const EString target = PlanFile(L"kept.xml", "<ROOT>mine</ROOT>");
    ::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY);
    reports.exchangeChoice = ExchangeChoice{target, L"", false};
    document.ExportCategory(4);
    ::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadFileBytes(target), "<ROOT>mine</ROOT>");
    // The failed write shows exactly one error, and the file keeps its old bytes.
    EXPECT_EQ(prompts.errors.size(), 1u);

    // With no choice set, the fake file dialog reports a cancel, and ExportCategory returns before
    // writing.
    reports.exchangeChoice.reset();
    document.ExportCategory(4);
    EXPECT_EQ(ReadFileBytes(target), "<ROOT>mine</ROOT>") << "cancelled";
}

TEST_F(PlanExchangeTest, ImportAddsTheBranchUnderTheCategory)
{
    const EString source = PlanFile(L"import.xml", "<ROOT><CATEGORY ID=\"1\" NAME=\"Imported\"><TASK ID=\"7\" "
                                                   "NAME=\"From elsewhere\" STATUS=\"2\"/></CATEGORY></ROOT>");
    // Import setting 1 presets the dialog's box to true. The fake then returns false as the user's
    // choice, and that choice is stored back, so the setting reads 0 afterwards.
    Options::SetImportSchedules(1);
    reports.exchangeChoice = ExchangeChoice{source, L"", false};
    document.ImportCategory(4);
    EXPECT_TRUE(reports.shownChoice.includeActivitiesHistory) << "preset from the setting";
    EXPECT_EQ(Options::GetImportSchedules(), 0u) << "the box's state is kept";
    // The imported root's category lands as a child of category 4, with its one task.
    EXPECT_EQ(Count(document, L"//CATEGORY[@ID=\"4\"]/CATEGORY[@NAME=\"Imported\"]/TASK"), 1u);
    EXPECT_EQ(TakeCodes(), Codes{NotifyCode::kAll});
    EXPECT_EQ(document.IsModified(), 1);

    const struct {
        const char* name;
        EString path;
    } failures[] = {
        {"not well-formed", PlanFile(L"bad.xml", "<ROOT><CATEGORY>")},
        {"missing", FileSystem::JoinPath(folder, L"gone.xml")},
    };
    for (const auto& c : failures) {
        prompts.errors.clear();
        reports.exchangeChoice = ExchangeChoice{c.path, L"", false};
        document.ImportCategory(4);
        EXPECT_TRUE(TakeCodes().empty()) << c.name;
        EXPECT_EQ(prompts.errors.size(), 1u) << c.name;
    }
    // Only the first, successful import left an "Imported" category.
    EXPECT_EQ(Count(document, L"//CATEGORY[@NAME=\"Imported\"]"), 1u);
}

TEST_F(PlanExchangeTest, AnImportScriptConvertsIntoATemporaryFileThatIsRemoved)
{
    reports.exchangeChoice = ExchangeChoice{L"C:\\data\\tasks.csv", L"C:\\scripts\\csv.js", true};
    reports.scriptEffect = [](const ScriptedReports::Script& script) {
        // The fake script writes the converted XML to the temporary output that ImportCategory
        // then reads.
        WriteFileBytes(script.output, "<ROOT><TASK ID=\"1\" NAME=\"Converted\"/></ROOT>");
    };
    document.ImportCategory(4);
    ASSERT_EQ(reports.scripts.size(), 1u);
    // The script reads the user's file, not a copy of it.
    EXPECT_EQ(reports.scripts[0].input, L"C:\\data\\tasks.csv");
    // The temporary output is deleted once it has been read.
    EXPECT_FALSE(FileSystem::FileExists(reports.scripts[0].output));
    // The converted root's task goes directly under category 4.
    EXPECT_EQ(Count(document, L"//CATEGORY[@ID=\"4\"]/TASK[@NAME=\"Converted\"]"), 1u);
}

TEST_F(PlanExchangeTest, AnImportScriptThatFailsOutsideComIsLoggedShownAndImportsNothing)
{
    reports.exchangeChoice = ExchangeChoice{L"C:\\data\\tasks.csv", L"C:\\scripts\\csv.js", true};
    // An exception that is not a ComError still reaches Guarded, which logs it and shows the
    // generic command-failed text.
    reports.scriptEffect = [](const ScriptedReports::Script&) { throw std::runtime_error("script host crashed"); };
    document.ImportCategory(4);
    EXPECT_TRUE(TakeCodes().empty());
    EXPECT_EQ(document.IsModified(), 0);
    EXPECT_NE(NewLogText().find(L"EXCEPTION in a document operation: script host crashed"), EString::npos);
    EXPECT_EQ(prompts.errors, std::vector<EString>{L"The command could not be completed: script host crashed"});
}

TEST_F(PlanExchangeTest, TasksCopiedInOneProgramArriveInAnother)
{
    const HWND owner = mainWindow.Handle();
    // Only task 9 is selected, so only its XML goes to the clipboard.
    document.SetSelectedTaskIds({9});
    ASSERT_TRUE(document.CopyTasksToClipboard(owner));
    EXPECT_TRUE(Clipboard::IsPrivateFormatOnClipboard());

    const EString target = PlanFile(L"other.qvr", "<ROOT><CATEGORY ID=\"1\" NAME=\"Inbox\"/></ROOT>");
    // The peer program, run as its own process, pastes the clipboard into category 1 of the other
    // plan. Reopening that plan shows "Call Ann" there and no "Write offer".
    ASSERT_EQ(RunPlanPeer(L"paste \"" + target + L"\" 1"), 0);
    CPelquornDoc other;
    ASSERT_TRUE(other.OpenPath(target));
    EXPECT_EQ(Count(other, L"//CATEGORY[@NAME=\"Inbox\"]/TASK[@NAME=\"Call Ann\"]"), 1u);
    EXPECT_EQ(Count(other, L"//TASK[@NAME=\"Write offer\"]"), 0u);

    // The peer then copies the other plan's category 1, and this document pastes it into its
    // current category, 4.
    ASSERT_EQ(RunPlanPeer(L"copy \"" + target + L"\" 1"), 0);
    document.SetCurrentCategoryId(4);
    ASSERT_TRUE(document.PasteFromClipboard(owner));
    EXPECT_EQ(Count(document, L"//CATEGORY[@ID=\"4\"]/CATEGORY[@NAME=\"Inbox\"]/TASK[@NAME=\"Call Ann\"]"), 1u);
}

TEST_F(PlanExchangeTest, PastingNothingChangesNothing)
{
    // An emptied clipboard holds no private text, so PasteFromClipboard returns false before any
    // insert.
    ASSERT_TRUE(::OpenClipboard(mainWindow.Handle()));
    ::EmptyClipboard();
    ::CloseClipboard();
    EXPECT_FALSE(document.PasteFromClipboard(mainWindow.Handle()));
    EXPECT_EQ(document.IsModified(), 0);
    document.SetSelectedTaskIds({});
    // With no tasks selected, the copied XML is an empty ROOT element, not an empty string.
    EXPECT_EQ(document.GetTasksXml(), L"<ROOT></ROOT>");
}

// A change that is refused leaves the plan and its mark as they were, so
// its file holds what it held and Exit asks nothing.
TEST_F(PlanExchangeTest, ARefusedPasteOrMoveChangesNothing)
{
    const HWND owner = mainWindow.Handle();
    const EString plan = document.GetPathName();
    // Saves first, so that the plan file's bytes can be compared after each refused change.
    ASSERT_TRUE(document.OnSaveDocument(plan));
    const std::string saved = ReadFileBytes(plan);
    const EString fragment = L"<ROOT><TASK ID=\"1\" NAME=\"Pasted\"/></ROOT>";
    const EString badId = L"<ROOT><TASK ID=\"one\" NAME=\"Pasted\"/></ROOT>";
    // PasteXml inserts into the current category, so the helper sets that category before pasting.
    auto pasteFromClipboard = [&](int categoryId, const EString& text) {
        document.SetCurrentCategoryId(categoryId);
        ASSERT_TRUE(Clipboard::SetPrivateClipboardText(text, owner));
        document.PasteFromClipboard(owner);
    };
    auto import = [&](int categoryId, const EString& text) {
        const EString file = FileSystem::JoinPath(folder, L"import.xml");
        WriteFileBytes(file, WideToAnsi(text));
        reports.exchangeChoice = ExchangeChoice{file, L"", true};
        document.ImportCategory(categoryId);
    };
    const struct {
        const char* name;
        std::function<void()> change;
        bool shown;
    } cases[] = {
        {"a clipboard text that is no plan's fragment",
         [&] { pasteFromClipboard(4, L"<TASK ID=\"1\" NAME=\"Pasted\"/>"); }, true},
        {"a clipboard fragment with an id that is no number", [&] { pasteFromClipboard(4, badId); }, true},
        {"a clipboard fragment with a number that is none",
         [&] {
             // A valid category comes first and a task with a STATUS that is not a number comes
             // last. The checks below require that the valid part is not kept either.
             pasteFromClipboard(4, L"<ROOT><CATEGORY ID=\"1\" NAME=\"New\"><TASK ID=\"2\" NAME=\"Fine\"/></CATEGORY>"
                                   L"<TASK ID=\"3\" NAME=\"Bad\" STATUS=\"done\"/></ROOT>");
         },
         true},
        {"a clipboard paste into a category that is not there", [&] { pasteFromClipboard(99, fragment); }, true},
        {"a clipboard text that is no XML", [&] { pasteFromClipboard(4, L"<ROOT><TASK ID=\"1\""); }, false},
        {"the tree's paste of a fragment with an id that is no number", [&] { document.InsertXml(4, badId, false); },
         true},
        {"the tree's paste into a category that is not there", [&] { document.InsertXml(99, fragment, false); }, true},
        {"an import with an id that is no number", [&] { import(4, badId); }, true},
        {"an import into a category that is not there", [&] { import(99, fragment); }, true},
        {"a move of a task that is not there", [&] { EXPECT_FALSE(document.MoveTasks(4, {9, 99})); }, false},
        {"a move into a category that is not there", [&] { EXPECT_FALSE(document.MoveTasks(99, {9})); }, false},
        {"a cut of the top", [&] { EXPECT_FALSE(document.CutCategoryToClipboard(0, owner)); }, false},
        {"a cut of a category that is not there", [&] { EXPECT_FALSE(document.CutCategoryToClipboard(99, owner)); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.errors.clear();
        // The clipboard is reset before each case, so the check after the loop can see whether the
        // last case, a cut of a missing category, touched it.
        ASSERT_TRUE(Clipboard::SetPrivateClipboardText(L"<ROOT>kept</ROOT>", owner));
        c.change();
        // Neither the modified flag nor the '*' in the title may show a change.
        EXPECT_EQ(document.IsModified(), 0);
        EXPECT_EQ(mainWindow.Title().find(L'*'), EString::npos);
        // Only the cases marked as shown may raise exactly one error; moves and cuts fail without
        // one.
        EXPECT_EQ(prompts.errors.size(), c.shown ? 1u : 0u);
        EXPECT_EQ(ReadFileBytes(plan), saved);
        const EString copy = FileSystem::JoinPath(folder, L"copy.qvr");
        ASSERT_TRUE(document.OnSaveDocument(copy));
        // Saving a copy to a new file gives the same bytes, which shows the plan in memory is
        // unchanged, not just its file on disk.
        EXPECT_EQ(ReadFileBytes(copy), saved);
    }
    EXPECT_EQ(Clipboard::GetPrivateClipboardText(owner), L"<ROOT>kept</ROOT>") << "the last cut left it";
}

// A name or description from outside longer than the plan keeps is cut where
// it comes in, at a whole character, and the user is told, as of work done,
// not of an error; the plan then saves and opens again.
TEST_F(PlanExchangeTest, TextsLongerThanThePlanKeepsAreCutAtAPasteImportOrTemplateAndTold)
{
    const EString smile = L"\xD83D\xDE00";
    // The task's name reaches its limit in the middle of a surrogate pair.
    const EString longName = EString(199, L'n') + smile + EString(10000001 - 201, L'n');
    // The category name and the description are each 10000001 units long, one over the 1000000
    // description limit that the notice names.
    const EString fragment = L"<ROOT><CATEGORY ID=\"1\" NAME=\"" + EString(10000001, L'c') +
                             L"\"><TASK ID=\"2\" NAME=\"" + longName + L"\" STATUS=\"0\"><DESCRIPTION>" +
                             EString(10000001, L'd') + L"</DESCRIPTION></TASK></CATEGORY></ROOT>";
    const EString file = FileSystem::JoinPath(folder, L"long.xml");
    // The import reads the same fragment from a UTF-8 file.
    WriteFileBytes(file, WideToUtf8(fragment));
    const wchar_t* const pasted = L"//CATEGORY[@ID=\"4\"]/CATEGORY/TASK";
    const struct {
        const char* name;
        std::function<void()> bringIn;
        // Where the task lands.
        const wchar_t* task;
    } roads[] = {
        {"a paste", [&] { document.PasteXml(fragment); }, pasted},
        {"the tree's paste", [&] { document.InsertXml(4, fragment, false); }, pasted},
        {"an import",
         [&] {
             reports.exchangeChoice = ExchangeChoice{file, L"", false};
             EXPECT_TRUE(document.ImportCategory(4));
         },
         pasted},
        {"a new plan from the template",
         [&] {
             reports.templatePath = file;
             // For the template road, the cut task lands at the top level of the new plan instead
             // of under category 4.
             document.NewDocument();
         },
         L"/ROOT/CATEGORY/TASK"},
    };
    const EString saved = FileSystem::JoinPath(folder, L"saved.qvr");
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        ASSERT_TRUE(document.OpenPath(PlanFile(L"week.qvr", kTwoTaskPlan)));
        document.SetCurrentCategoryId(4);
        prompts.errors.clear();
        prompts.notices.clear();
        road.bringIn();
        // A notice of work done, not an error.
        EXPECT_TRUE(prompts.errors.empty());
        // The name, category and description cuts all arrive in a single notice.
        ASSERT_EQ(prompts.notices.size(), 1u);
        const EString& told = prompts.notices[0];
        // The notice names the task by its first 40 characters followed by an ellipsis.
        EXPECT_NE(told.find(L"The name of the task \"nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn...\" was longer than "
                            L"200 characters and was cut there."),
                  EString::npos)
            << WideToAnsi(told);
        EXPECT_NE(told.find(L"The name of the category"), EString::npos) << WideToAnsi(told);
        EXPECT_NE(told.find(L"The description of \"nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn...\" was longer than "
                            L"1000000 characters"),
                  EString::npos)
            << WideToAnsi(told);

        ASSERT_TRUE(document.OnSaveDocument(saved));
        // Saving and reopening proves that the cut text makes a plan that reads back.
        ASSERT_TRUE(document.OpenPath(saved)) << (prompts.errors.empty() ? "" : WideToAnsi(prompts.errors.back()));
        const XmlNode task = document.GetDataManager().GetDocument(true).SelectSingleNode(road.task);
        ASSERT_TRUE(task);
        EXPECT_EQ(XmlDoc::GetTextAttribute(task, L"NAME"), EString(199, L'n')) << "the pair is not split";
        EXPECT_EQ(XmlDoc::GetText(XmlDoc::GetDescriptionElement(task)), EString(1000000, L'd'));
        // The category name is cut to 100 characters.
        EXPECT_EQ(XmlDoc::GetTextAttribute(task.GetParent(), L"NAME"), EString(100, L'c'));
    }
}

// A template is a file from outside: a UTF-16 one may hold control
// characters and halves of pairs, which the new plan leaves out, so that it
// saves and reads back.
TEST_F(PlanExchangeTest, ATemplatesControlCharactersAndHalfPairsAreLeftOutOfTheNewPlan)
{
    // A control character and a lone low surrogate sit between 50000 d's and 50000 e's. The check
    // below expects only those two units to be gone, 100000 characters in all.
    const EString description = EString(50000, L'd') + L"\x1B\xDC00" + EString(50000, L'e');
    // The name "A", 0x01, "B", a lone high surrogate, "C" should read back as "ABC".
    const EString text = L"\xFEFF<ROOT><CATEGORY ID=\"1\" NAME=\"Home\"><TASK ID=\"2\" NAME=\"A\x01" L"B\xD800" L"C\" "
                         L"STATUS=\"0\"><DESCRIPTION>" + description + L"</DESCRIPTION></TASK></CATEGORY></ROOT>";
    const EString file = FileSystem::JoinPath(folder, L"hostile-template.xml");
    // The raw wide characters after a byte-order mark make a UTF-16 file that can carry characters
    // a UTF-8 write would not.
    WriteFileBytes(file, std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)));
    reports.templatePath = file;
    document.NewDocument();
    // Leaving the characters out is silent: no error is shown.
    EXPECT_TRUE(prompts.errors.empty()) << (prompts.errors.empty() ? "" : WideToAnsi(prompts.errors.back()));

    const EString saved = FileSystem::JoinPath(folder, L"from-template.qvr");
    ASSERT_TRUE(document.OnSaveDocument(saved));
    ASSERT_TRUE(document.OpenPath(saved)) << (prompts.errors.empty() ? "" : WideToAnsi(prompts.errors.back()));
    const XmlNode task = document.GetDataManager().GetDocument(true).SelectSingleNode(L"/ROOT/CATEGORY/TASK");
    ASSERT_TRUE(task);
    EXPECT_EQ(XmlDoc::GetTextAttribute(task, L"NAME"), L"ABC");
    EXPECT_EQ(XmlDoc::GetText(XmlDoc::GetDescriptionElement(task)), EString(50000, L'd') + EString(50000, L'e'));
}

// A paste names a record by its name: a value it cannot read comes in as
// none, never as the number its text starts with.
TEST_F(PlanExchangeTest, APastedValueThatCannotBeReadIsLeftOutNamingItsRecord)
{
    // Reopens the plan so that this test starts with no clipboard, prompt or modified state from
    // the setup.
    ASSERT_TRUE(document.OpenPath(PlanFile(L"week.qvr", kTwoTaskPlan)));
    document.SetCurrentCategoryId(4);
    document.PasteXml(L"<ROOT><TASK ID=\"9\" NAME=\"Pay the rent\" STATUS=\"0\" DEADLINE=\"someday\" "
                      L"ESTIMATION=\"1,5\"/></ROOT>");
    EXPECT_TRUE(prompts.errors.empty());
    ASSERT_EQ(prompts.notices.size(), 1u);
    // Both values that cannot be read are told in one notice, one line each, naming the task by
    // its name; this is a notice, not an error.
    EXPECT_EQ(prompts.notices[0], L"The deadline \"someday\" of \"Pay the rent\" is no date and was left out.\n"
                                  L"The estimation \"1,5\" of \"Pay the rent\" is no number of hours and was left out.");
    const XmlNode task = document.GetDataManager().GetDocument(true).SelectSingleNode(
        L"//CATEGORY[@ID=\"4\"]/TASK[@NAME=\"Pay the rent\"]");
    ASSERT_TRUE(task);
    // The deadline is left out entirely instead of being kept as text.
    EXPECT_TRUE(XmlDoc::GetAttribute(task, L"DEADLINE").IsEmpty());
    // The left-out estimation reads back as 0.0.
    EXPECT_EQ(XmlDoc::GetDoubleAttribute(task, L"ESTIMATION"), 0.0);
}
