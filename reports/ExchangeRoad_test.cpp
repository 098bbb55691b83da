/*
 * End-to-end tests that export a category branch and import it under another category, through the
 * shipped scripts and the file dialogs. SetUp loads the English resources and generates a plan,
 * then opens it with prompts that collect errors and notices. It picks the top category whose
 * branch has the most tasks as exportedId and another top category as otherId. Export and Import
 * open the modal file dialog and drive it with ChooseFile steps; the tests use filter 1 with .xml
 * files and filter 2 with .csv files. Rows flattens a branch's tasks into TaskRow values, so
 * written or imported tasks can be compared with the plan's own.
 */
#include <windows.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include "benchmark/PlanGenerator.h"
#include "document/PelquornDoc.h"
#include "document/SilentPrompts.h"
#include "document/xml/XmlDoc.h"
#include "foundation/CTFile.h"
#include "foundation/FileSystem.h"
#include "foundation/Language.h"
#include "foundation/Options.h"
#include "reports/ReportServices.h"
#include "testing/DialogDriver.h"
#include "testing/TestSupport.h"

namespace {

// What a row of the export script shows of a task.
struct TaskRow {
    EString category, name, status, deadline;
    // The defaulted comparison compares all four fields.
    bool operator==(const TaskRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TaskRow& row)
{
    // A row prints as one joined string, so a failing comparison shows readable rows.
    return out << testing::PrintToString(row.category + L" | " + row.name + L" | " + row.status + L" | " + row.deadline);
}

// Rows of fields; quoted fields hold commas, doubled quotes and line breaks.
std::vector<std::vector<EString>> ParseCsv(const EString& text)
{
    std::vector<std::vector<EString>> rows;
    std::vector<EString> row;
    EString field;
    // True between an opening quote and its closing quote.
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // Inside quotes, a doubled quote adds one quote and a single quote ends the quoting;
        // commas and line breaks stay in the field. For example, a,"b,""c""" followed by CR LF
        // gives the row {a, b,"c"}.
        if (quoted) {
            if (c != L'"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == L'"')
                field += text[++i];
            else
                quoted = false;
        } else if (c == L'"') {
            quoted = true;
        } else if (c == L',') {
            row.push_back(field);
            field.clear();
        } else if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
            row.push_back(field);
            rows.push_back(row);
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // A last row with no CR LF after it is not added.
    return rows;
}

EString StatusName(const EString& code)
{
    static const wchar_t* const names[] = {L"New", L"In progress", L"Completed"};
    // An empty code counts as 0 ("New"), and so does a non-numeric one, because _wtoi gives 0.
    // Codes 1 and 2 map to their names, and any other code is shown as written: "7" stays "7".
    const int status = code.empty() ? 0 : _wtoi(code.c_str());
    return status >= 0 && status <= 2 ? names[status] : code;
}

// Picks a file type and a file name in the export or import dialog and confirms.
std::vector<DialogStep> ChooseFile(int filterIndex, const EString& path)
{
    return {
        [filterIndex](HWND d) {
            // cmb1 and cmb13 are the common file dialog's file-type combo and file-name box. The
            // filter index is one-based, so it is lowered by one for the combo. The change
            // notifications are sent by hand because CB_SETCURSEL sends none.
            const HWND types = ::GetDlgItem(d, cmb1);
            ::SendMessageW(types, CB_SETCURSEL, static_cast<WPARAM>(filterIndex - 1), 0);
            ::SendMessageW(d, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(types));
            ::SendMessageW(d, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK), reinterpret_cast<LPARAM>(types));
            return true;
        },
        [path](HWND d) {
            SetItemText(d, cmb13, path.c_str());
            ClickButton(d, IDOK);
            return true;
        },
    };
}

class ExchangeRoadTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The registry is cleared in both SetUp and TearDown, so settings such as
        // SetImportSchedules do not carry over from one test to the next.
        ClearProgramRegistry();
        Resource::Load(FileSystem::GetProgramFolderPath(L"Language\\English.txt"));
        folder = MakeScratchFolder(L"exchange-road");
        const EString plan = FileSystem::JoinPath(folder, L"plan.qvr");
        WriteFileBytes(plan, GeneratePlan(PlanSize::Tenth(), 23));
        document.SetPrompts(&prompts);
        document.SetReportServices(&services);
        // The prompts and report services must be set before the plan opens, so that everything
        // the document reports reaches the collecting prompts.
        ASSERT_TRUE(document.OpenPath(plan));
        document.SetStatusFilter(0);
        // The top category with the most tasks in its branch, and another.
        size_t most = 0;
        // When a category beats the best so far, the previous best, if any, becomes otherId and
        // this one becomes exportedId. Otherwise the category fills otherId if it is still unset.
        // For example, counts 10, 40, 5 give exportedId as the second category and otherId as the
        // first.
        for (const XmlNode& category : Root().SelectNodes(L"CATEGORY").GetNodes()) {
            const int id = _wtoi(XmlDoc::GetTextAttribute(category, L"ID").c_str());
            const size_t count = Tasks(id).size();
            if (count > most) {
                most = count;
                otherId = exportedId ? exportedId : otherId;
                exportedId = id;
            } else if (!otherId) {
                otherId = id;
            }
        }
        // The branch must hold more than 50 tasks, and a second category must exist for imports to
        // go under.
        ASSERT_GT(most, 50u);
        ASSERT_NE(otherId, 0);
    }
    void TearDown() override { ClearProgramRegistry(); }

    XmlNode Root() { return document.GetDataManager().GetDocument(true).GetDocumentElement(); }
    std::vector<XmlNode> Tasks(int categoryId)
    {
        // The XPath takes every TASK at any depth below the category with that ID.
        return Root().SelectNodes(EString::Formatted(L"//CATEGORY[@ID=\"%d\"]//TASK", categoryId)).GetNodes();
    }
    // The branch's tasks as rows, their category paths starting at the branch.
    std::vector<TaskRow> Rows(const XmlNode& branch)
    {
        std::vector<TaskRow> rows;
        for (const XmlNode& task : branch.SelectNodes(L".//TASK").GetNodes()) {
            EString path;
            // Walks up from the task's parent, putting each name in front with a backslash, until
            // it reaches the branch. A task under Trip\Day1 in the branch Trip gets "Trip\Day1".
            // The loop relies on the task lying inside the branch.
            for (XmlNode category = task.GetParent();; category = category.GetParent()) {
                const EString name = XmlDoc::GetTextAttribute(category, L"NAME");
                path = path.empty() ? name : EString(name + L"\\" + path);
                if (category.IsSameNode(branch))
                    break;
            }
            rows.push_back({path, XmlDoc::GetTextAttribute(task, L"NAME"),
                            StatusName(XmlDoc::GetTextAttribute(task, L"STATUS")),
                            XmlDoc::GetTextAttribute(task, L"DEADLINE")});
        }
        return rows;
    }
    XmlNode Category(int id) { return Root().SelectSingleNode(EString::Formatted(L"//CATEGORY[@ID=\"%d\"]", id)); }
    void Export(int filterIndex, const EString& path)
    {
        // The action opens the dialog through the document, and the ChooseFile steps fill in that
        // dialog and confirm it.
        RunModalSteps(
            [&] {
                document.ExportCategory(exportedId);
                return IDOK;
            },
            ChooseFile(filterIndex, path));
    }
    void Import(int filterIndex, const EString& path)
    {
        RunModalSteps(
            [&] {
                document.ImportCategory(otherId);
                return IDOK;
            },
            ChooseFile(filterIndex, path));
    }
    // The branch the last import added under the other category.
    XmlNode Imported() { return Root().SelectSingleNode(EString::Formatted(L"//CATEGORY[@ID=\"%d\"]/CATEGORY[last()]", otherId)); }

    EString folder;
    CPelquornDoc document;
    SilentPrompts prompts;
    ReportServices services;
    int exportedId = 0;
    int otherId = 0;
};

} // namespace

TEST_F(ExchangeRoadTest, TheShippedScriptWritesOneRowPerTaskOfTheBranch)
{
    const EString csv = FileSystem::JoinPath(folder, L"tasks.csv");
    Export(2, csv);
    // The streamed message is evaluated only when the expectation fails, which means front() is
    // called only on a list that is not empty.
    EXPECT_TRUE(prompts.errors.empty()) << prompts.errors.front().c_str();

    CTFile file;
    ASSERT_TRUE(file.Open(csv.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING));
    const std::vector<std::vector<EString>> rows = ParseCsv(file.ReadAll());
    ASSERT_FALSE(rows.empty());
    // The header must match all seven columns, and every data row must have seven fields, but only
    // the first four fields are compared with the plan.
    EXPECT_EQ(rows[0], (std::vector<EString>{L"Category", L"Task", L"Status", L"Deadline", L"Importance",
                                             L"Estimation", L"Description"}));
    std::vector<TaskRow> written;
    for (size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 7u) << "row " << i;
        written.push_back({rows[i][0], rows[i][1], rows[i][2], rows[i][3]});
    }
    const std::vector<TaskRow> expected = Rows(Category(exportedId));
    // The sizes are compared first, so a wrong count is reported plainly before the full
    // comparison.
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_EQ(written, expected);
}

TEST_F(ExchangeRoadTest, APlanXmlExportImportedGivesTheSameTasks)
{
    const EString xml = FileSystem::JoinPath(folder, L"branch.xml");
    Export(1, xml);
    // Importing schedules is switched on so that the plan entries come along, which is why the
    // statuses are cleared before comparing.
    Options::SetImportSchedules(1);
    Import(1, xml);
    EXPECT_TRUE(prompts.errors.empty()) << prompts.errors.front().c_str();
    const XmlNode imported = Imported();
    ASSERT_TRUE(imported);
    EXPECT_EQ(XmlDoc::GetTextAttribute(imported, L"NAME"), XmlDoc::GetTextAttribute(Category(exportedId), L"NAME"));
    // Their plan entries come along and put the planned tasks in progress:
    // the status is left out here.
    auto withoutStatus = [](std::vector<TaskRow> rows) {
        for (TaskRow& row : rows)
            row.status.clear();
        return rows;
    };
    EXPECT_EQ(withoutStatus(Rows(imported)), withoutStatus(Rows(Category(exportedId))));
}

TEST_F(ExchangeRoadTest, TheShippedScriptsCarryTasksThroughCsv)
{
    const EString csv = FileSystem::JoinPath(folder, L"round.csv");
    Export(2, csv);
    Options::SetImportSchedules(1);
    Import(2, csv);
    EXPECT_TRUE(prompts.errors.empty()) << prompts.errors.front().c_str();
    const XmlNode imported = Imported();
    ASSERT_TRUE(imported);
    // Unlike the XML round trip, the CSV round trip must keep the statuses too.
    EXPECT_EQ(Rows(imported), Rows(Category(exportedId)));
}

TEST_F(ExchangeRoadTest, AFailedImportLeavesThePlanUnchanged)
{
    const EString bad = FileSystem::JoinPath(folder, L"bad.csv");
    // The file has no Task column, so the import script fails. Its reason appears inside the
    // message that names the file, and the task count and the modified flag stay as they were.
    WriteFileBytes(bad, "Name,Status\r\nno task column,New\r\n");
    const size_t tasks = Root().SelectNodes(L"//TASK").GetNodes().size();
    Import(2, bad);
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_NE(prompts.errors[0].find(L"The file \"" + bad + L"\" could not be imported: "), EString::npos)
        << prompts.errors[0].c_str();
    EXPECT_NE(prompts.errors[0].find(L"failed: Its first row names no column \"Task\"."), EString::npos)
        << prompts.errors[0].c_str();
    EXPECT_EQ(Root().SelectNodes(L"//TASK").GetNodes().size(), tasks);
    EXPECT_EQ(document.IsModified(), 0);
}

TEST_F(ExchangeRoadTest, TasksWithoutADeadlineComeInThroughCsvWithoutOne)
{
    const EString csv = FileSystem::JoinPath(folder, L"deadlines.csv");
    // The last row's empty Deadline field must give the task no deadline.
    WriteFileBytes(csv, "Category,Task,Deadline\r\nTrip,Pack,2026-05-01\r\nTrip,Someday,\r\n");
    Import(2, csv);
    EXPECT_TRUE(prompts.errors.empty()) << prompts.errors.front().c_str();
    const XmlNode trip = Imported();
    ASSERT_TRUE(trip);
    EXPECT_TRUE(XmlDoc::GetAttribute(trip, L"DEADLINE").IsEmpty()) << "the category came without one too";
    const struct {
        const wchar_t* task;
        const wchar_t* deadline; // empty: none
    } cases[] = {
        {L"Pack", L"2026-05-01"},
        {L"Someday", L""},
    };
    for (const auto& c : cases) {
        const XmlNode task = trip.SelectSingleNode(EString::Formatted(L"TASK[@NAME=\"%s\"]", c.task));
        ASSERT_TRUE(task) << WideToAnsi(c.task);
        // The attribute is read as a Variant, so a missing deadline and an empty one both compare
        // as "".
        const Variant deadline = XmlDoc::GetAttribute(task, L"DEADLINE");
        EXPECT_EQ(WideToAnsi(deadline.IsEmpty() ? EString() : deadline.ToString()), WideToAnsi(c.deadline))
            << WideToAnsi(c.task);
    }
}

// A value the plan cannot read comes in as none, as before, and the notice
// names its row and the value: five of them, and how many more.
TEST_F(ExchangeRoadTest, ValuesACsvImportCannotReadAreLeftOutNamingTheirRows)
{
    const EString csv = FileSystem::JoinPath(folder, L"unreadable.csv");
    // The header is row 1. Row 3 has a bad deadline, row 4 a bad estimation, row 5 both, and row 6
    // an impossible date; that makes the five shown. Row 7 brings the two more values. The quoted
    // "1,5" is a single field.
    WriteFileBytes(csv, "Category,Task,Deadline,Estimation\r\n"
                        "Trip,Pack,2026-05-01,2\r\n"
                        "Trip,Book,2026-13-45,1\r\n"
                        "Trip,Call,,abc\r\n"
                        "Trip,Pay,soon,\"1,5\"\r\n"
                        "Trip,Ask,2026-02-30,\r\n"
                        "Trip,Go,x,y\r\n");
    Import(2, csv);
    EXPECT_TRUE(prompts.errors.empty()) << prompts.errors.front().c_str();
    ASSERT_EQ(prompts.notices.size(), 1u);
    EXPECT_EQ(prompts.notices[0], L"Row 3: the deadline \"2026-13-45\" is no date and was left out.\n"
                                  L"Row 4: the estimation \"abc\" is no number of hours and was left out.\n"
                                  L"Row 5: the deadline \"soon\" is no date and was left out.\n"
                                  L"Row 5: the estimation \"1,5\" is no number of hours and was left out.\n"
                                  L"Row 6: the deadline \"2026-02-30\" is no date and was left out.\n"
                                  L"2 more values that could not be read were left out as well.");
    const XmlNode trip = Imported();
    ASSERT_TRUE(trip);
    const struct {
        const wchar_t* task;
        const wchar_t* deadline; // empty: none
        // A value that was left out reads as an empty deadline and 0 hours.
        double hours;
    } cases[] = {
        {L"Pack", L"2026-05-01", 2}, {L"Book", L"", 1}, {L"Call", L"", 0},
        {L"Pay", L"", 0},            {L"Ask", L"", 0},  {L"Go", L"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToAnsi(c.task));
        const XmlNode task = trip.SelectSingleNode(EString::Formatted(L"TASK[@NAME=\"%s\"]", c.task));
        ASSERT_TRUE(task);
        EXPECT_EQ(XmlDoc::GetTextAttribute(task, L"DEADLINE"), c.deadline);
        EXPECT_EQ(XmlDoc::GetDoubleAttribute(task, L"ESTIMATION"), c.hours);
    }
}

// A spreadsheet's cells may hold anything: the characters XML cannot hold
// are left out, as from a paste, and the good rows come in with the others.
TEST_F(ExchangeRoadTest, CsvCellsWithCharactersXmlCannotHoldComeInWithoutThem)
{
    const EString ansi = FileSystem::JoinPath(folder, L"controls.csv");
    WriteFileBytes(ansi, "Category,Task,Description\r\nTrip,Pack,fine\r\nTrip,Book\x01 hotel,call\x0B first\r\n");
    const EString unicode = FileSystem::JoinPath(folder, L"unicode.csv");
    // The mark FEFF is a separate literal because the hex escape would otherwise take in the "C"
    // and "a" after it. \x0001, \xFFFF and \xFFFE are characters XML cannot hold, and they are
    // expected to be left out.
    const std::wstring text = L"\xFEFF" L"Category,Task,Description\r\nTrip,Pack,fine\r\nTrip,Book\x0001 hotel,"
                              L"call\xFFFF first\xFFFE\r\n";
    // The UTF-16 bytes are written as they lie in memory, which means little-endian on Windows.
    WriteFileBytes(unicode, std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)));
    for (const EString& csv : {ansi, unicode}) {
        SCOPED_TRACE(WideToAnsi(csv));
        // The errors are cleared for each file, so the check after the second import sees only its
        // own errors.
        prompts.errors.clear();
        Import(2, csv);
        EXPECT_TRUE(prompts.errors.empty()) << prompts.errors.front().c_str();
        const XmlNode trip = Imported();
        ASSERT_TRUE(trip);
        ASSERT_TRUE(trip.SelectSingleNode(L"TASK[@NAME=\"Pack\"]"));
        const XmlNode book = trip.SelectSingleNode(L"TASK[@NAME=\"Book hotel\"]");
        ASSERT_TRUE(book);
        // The control characters are left out without a space taking their place, so "call\x0B
        // first" becomes "call first".
        EXPECT_EQ(XmlDoc::GetText(XmlDoc::GetDescriptionElement(book)), L"call first");
        EXPECT_TRUE(XmlDoc::GetAttribute(book, L"ROW").IsEmpty()) << "the row stays in the file";
    }
}

// What is refused still names the file the user chose and, where it lies
// in a row, the row; the plan is left as it was.
TEST_F(ExchangeRoadTest, ARefusedCsvNamesTheFileAndTheRowAndLeavesThePlan)
{
    const struct {
        const char* name;
        const char* bytes;
        const wchar_t* reason;
    } cases[] = {
        {"an importance the plan has not",
         "Task,Importance\r\nPack,1\r\nBook,high\r\n", L"failed: Row 3: the Importance \"high\" is none of 0, 1, 2 and 3."},
        {"an empty file", "\r\n\r\n", L"failed: Its first row names no column \"Task\"."},
    };
    const EString csv = FileSystem::JoinPath(folder, L"refused.csv");
    const size_t tasks = Root().SelectNodes(L"//TASK").GetNodes().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(csv, c.bytes);
        prompts.errors.clear();
        Import(2, csv);
        ASSERT_EQ(prompts.errors.size(), 1u);
        // The message must begin with the file text (position 0), which is stricter than the
        // earlier check anywhere in the message.
        EXPECT_EQ(prompts.errors[0].find(L"The file \"" + csv + L"\" could not be imported: "), 0u)
            << prompts.errors[0].c_str();
        EXPECT_NE(prompts.errors[0].find(c.reason), EString::npos) << prompts.errors[0].c_str();
        // The task count and the modified flag are checked again after each refused file.
        EXPECT_EQ(Root().SelectNodes(L"//TASK").GetNodes().size(), tasks);
        EXPECT_EQ(document.IsModified(), 0);
    }
}
