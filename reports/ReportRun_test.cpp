/*
 * Runs RunReport end to end in a scratch folder. The cases cover the output's encoding, its filled
 * texts and its parameters; the settings-based parameters; refused outputs; failed runs that must
 * create nothing; disk failures that must keep the earlier report; the reasons given for empty
 * output; and the folders from which included and imported stylesheets may be read. The fixture
 * writes an echoing stylesheet and a two-task plan for each test, and resets the report-text
 * dictionary to a single key.
 */
#include "reports/ReportRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "document/FaultyStreams.h"
#include "foundation/ComError.h"
#include "foundation/CTFile.h"
#include "foundation/FileSystem.h"
#include "foundation/Language.h"
#include "testing/TestSupport.h"

namespace {

// Echoes every parameter and two placeholders, one the report texts know.
constexpr const char* kEchoReport =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:output method=\"html\"/>"
    "<xsl:param name=\"AffectedCategory\"/><xsl:param name=\"StartOfWeek\"/><xsl:param name=\"Is24HoursFormat\"/>"
    "<xsl:param name=\"ReportingPeriodStart\"/><xsl:param name=\"ReportingPeriodEnd\"/>"
    "<xsl:param name=\"RegularHours\"/>"
    "<xsl:template match=\"/\"><HTML><BODY><P>{Known} {NotAKey} \xC3\xA9t\xC3\xA9 <xsl:value-of select=\"count(//TASK)\"/>|"
    "<xsl:value-of select=\"$AffectedCategory\"/>|<xsl:value-of select=\"$StartOfWeek\"/>|"
    "<xsl:value-of select=\"$Is24HoursFormat\"/>|<xsl:value-of select=\"$ReportingPeriodStart\"/>|"
    "<xsl:value-of select=\"$ReportingPeriodEnd - $ReportingPeriodStart\"/>|<xsl:value-of select=\"$RegularHours * 2\"/>"
    "</P></BODY></HTML></xsl:template></xsl:stylesheet>";

// Opening tag shared by the stylesheets built below; each appends its own content and closing tag.
constexpr const char* kOpen = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">";

// Two TASK elements, so the echo's count(//TASK) gives 2.
constexpr const char* kPlan = "<ROOT><CATEGORY ID=\"4\" NAME=\"Home\"><TASK ID=\"1\"/><TASK ID=\"2\"/></CATEGORY></ROOT>";

class ReportRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fresh scratch folder per test, so files left by one case cannot satisfy another.
        folder = MakeScratchFolder(L"ReportRun");
        stylesheet = folder + L"\\echo.xsl";
        plan = folder + L"\\plan.qvr";
        output = folder + L"\\Report.htm";
        WriteFileBytes(stylesheet, kEchoReport);
        WriteFileBytes(plan, kPlan);
        // Only "Known" is defined, so "{Known}" is replaced and "{NotAKey}" must come through
        // unchanged.
        Text::Dictionary().Clear();
        Text::Dictionary().Parse(L"Known = Filled in");
    }
    // Cleared again so the single key does not reach other tests.
    void TearDown() override { Text::Dictionary().Clear(); }

    // Every value differs from the struct's defaults, so each echoed field shows it was really
    // passed.
    static ReportParameters Parameters()
    {
        ReportParameters parameters;
        parameters.affectedCategory = 4;
        parameters.startOfWeek = 1;
        parameters.is24HoursFormat = false;
        parameters.periodStart = 45355;
        parameters.periodEnd = 45361;
        parameters.regularHours = 7.5;
        return parameters;
    }

    // Returns the code of a thrown ComError, or S_OK when none is thrown; any other exception
    // passes through.
    static HRESULT CodeOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const ComError& error) {
            return error.Error();
        }
        return S_OK;
    }

    EString folder;
    EString stylesheet;
    EString plan;
    EString output;
};

TEST_F(ReportRunTest, TheReportIsWrittenAsUtf16WithItsTextsAndParameters)
{
    // Traced through the echo: {Known} gives "Filled in", two tasks, category 4, week start 1,
    // 24-hour false as 0, start 45355, 45361 - 45355 = 6 days, and 7.5 * 2 = 15 hours. The UTF-8
    // "été" in the stylesheet must arrive as U+00E9 characters.
    RunReport(stylesheet, plan, output, Parameters());
    const std::string bytes = ReadFileBytes(output);
    ASSERT_GE(bytes.size(), 2u);
    // FF FE is the little-endian UTF-16 byte order mark.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2)) << "the byte order mark";
    ASSERT_EQ(bytes.size() % 2, 0u);
    // Skips the two mark bytes and reads the rest as wide characters.
    const EString text(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
    EXPECT_NE(text.find(L"<P>Filled in {NotAKey} \u00E9t\u00E9 2|4|1|0|45355|6|15</P>"), EString::npos) << text.c_str();
}

TEST_F(ReportRunTest, ParametersComeFromTheSettingsWithTheChosenCategoryAndWholeDays)
{
    // The fractions are cut off: 45355.75 gives 45355 and 45361.25 gives 45361.
    const ReportParameters parameters = ReportParameters::FromSettings(7, 45355.75, 45361.25);
    EXPECT_EQ(parameters.affectedCategory, 7);
    EXPECT_EQ(parameters.periodStart, 45355);
    EXPECT_EQ(parameters.periodEnd, 45361);
    EXPECT_TRUE(parameters.startOfWeek == 1 || parameters.startOfWeek == 2) << "the locale's week, never 0";
}

TEST_F(ReportRunTest, AnOutputThatIsThePlanOrTheStylesheetIsRefusedAndBothStayAsTheyWere)
{
    const struct {
        const char* name;
        EString target;
    } cases[] = {
        {"the plan", plan},
        {"the plan in other letters", folder + L"\\PLAN.QVR"},
        {"the plan by a longer way", folder + L"\\..\\" + FileSystem::GetFileTitle(folder) + L"\\plan.qvr"},
        {"the stylesheet", stylesheet},
        {"the stylesheet with forward slashes", folder + L"/echo.xsl"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(CodeOf([&] { RunReport(stylesheet, plan, test.target, Parameters()); }), E_INVALIDARG) << test.name;
        // Both files are compared byte for byte, so a refusal that had already started writing
        // would show here.
        EXPECT_EQ(ReadFileBytes(plan), kPlan) << test.name;
        EXPECT_EQ(ReadFileBytes(stylesheet), kEchoReport) << test.name;
    }
}

TEST_F(ReportRunTest, AFailedRunWritesNoOutput)
{
    // Truncated files that load as neither XML nor a stylesheet.
    WriteFileBytes(folder + L"\\broken.xsl", "<xsl:stylesheet");
    WriteFileBytes(folder + L"\\broken.qvr", "<ROOT>");
    const struct {
        const char* name;
        EString stylesheet;
        EString plan;
        EString output;
    } cases[] = {
        {"stylesheet does not parse", folder + L"\\broken.xsl", plan, output},
        {"stylesheet missing", folder + L"\\missing.xsl", plan, output},
        {"plan does not parse", stylesheet, folder + L"\\broken.qvr", output},
        {"output folder missing", stylesheet, plan, folder + L"\\no\\such\\folder\\Report.htm"},
        // The file would be written, but no program opens it.
        {"output path longer than 259 characters", stylesheet, plan, folder + L"\\" + EString(250, L'a') + L".htm"},
    };
    for (const auto& test : cases) {
        EXPECT_TRUE(FAILED(CodeOf([&] { RunReport(test.stylesheet, test.plan, test.output, Parameters()); })))
            << test.name;
        // None of these runs may create the output, not even an empty file.
        EXPECT_FALSE(FileSystem::FileExists(test.output)) << test.name;
    }
}

TEST_F(ReportRunTest, AReportWhoseWritingFailsLeavesTheOldOneAndNoStrayFile)
{
    const struct {
        const char* name;
        XmlFileWriter::StreamFilter disk;
    } disks[] = {
        {"full from the start", FailAfterBytes(0)},
        {"fills half way", FailAfterBytes(100)},
        {"takes less than offered and says it took all", AcceptLessThanOffered()},
    };
    // Each filter makes the writer's stream fail in a different way: at once, after 100 bytes, or
    // by taking fewer bytes than it reports.
    for (const auto& disk : disks) {
        WriteFileBytes(output, "<HTML>the last report</HTML>");
        HRESULT code = S_OK;
        {
            // The filter's scope ends before the checks, so reading the files back goes through
            // normal streams.
            const ScopedStreamFilter failing(disk.disk);
            code = CodeOf([&] { RunReport(stylesheet, plan, output, Parameters()); });
        }
        EXPECT_TRUE(FAILED(code)) << disk.name;
        EXPECT_EQ(ReadFileBytes(output), "<HTML>the last report</HTML>") << disk.name;
        // Only the three original names remain, so no temporary file from the failed write was
        // left beside the report.
        EXPECT_EQ(FileNamesIn(folder), (std::vector<EString>{L"Report.htm", L"echo.xsl", L"plan.qvr"})) << disk.name;
    }
}

// Wine's processor gives no output for a stylesheet it cannot compile as
// for one that runs and writes nothing; the user is told which it was.
TEST_F(ReportRunTest, AStylesheetWithNoOutputIsAFailureThatSaysWhyAndLeavesTheOutputAsItWas)
{
    // Substrings of the two messages NoOutputText chooses between; "a missing include" expects the
    // processor's own wording instead.
    const wchar_t* const compiles = L"ran but produced no output";
    const wchar_t* const doesNotCompile = L"could not be compiled";
    const struct {
        const char* name;
        std::string text;
        const wchar_t* told;
    } cases[] = {
        {"an include missing",
         std::string(kOpen) + "<xsl:include href=\"missing.xsl\"/><xsl:template match=\"/\"><HTML/></xsl:template>"
                              "</xsl:stylesheet>",
         L"which does not exist"},
        {"not a stylesheet", "<ROOT><TASK ID=\"1\"/></ROOT>", doesNotCompile},
        {"an expression that does not compile",
         std::string(kOpen) + "<xsl:template match=\"/\"><HTML><xsl:value-of select=\"((\"/></HTML></xsl:template>"
                              "</xsl:stylesheet>",
         doesNotCompile},
        {"a template that writes nothing",
         std::string(kOpen) + "<xsl:output method=\"html\"/><xsl:template match=\"/\"/></xsl:stylesheet>", compiles},
        {"endless recursion",
         std::string(kOpen) + "<xsl:template match=\"/\"><HTML><xsl:call-template name=\"again\"/></HTML>"
                              "</xsl:template><xsl:template name=\"again\"><xsl:call-template name=\"again\"/>"
                              "</xsl:template></xsl:stylesheet>",
         compiles},
        {"terminated by a message",
         std::string(kOpen) + "<xsl:template match=\"/\"><HTML><xsl:message terminate=\"yes\">stop</xsl:message>"
                              "</HTML></xsl:template></xsl:stylesheet>",
         compiles},
    };
    const EString broken = folder + L"\\broken.xsl";
    const std::string earlier = "an earlier report";
    for (const auto& test : cases) {
        WriteFileBytes(broken, test.text);
        ::DeleteFileW(output.c_str());
        EString told;
        try {
            RunReport(broken, plan, output, Parameters());
            ADD_FAILURE() << test.name << " wrote a report";
        } catch (const ComError& error) {
            EXPECT_TRUE(FAILED(error.Error())) << test.name;
            told = error.Description();
        }
        EXPECT_NE(told.find(test.told), EString::npos)
            << test.name << ": " << told.c_str();
        // The message must name the stylesheet it is about.
        EXPECT_NE(told.find(broken), EString::npos) << test.name << ": " << told.c_str();
        EXPECT_FALSE(FileSystem::FileExists(output)) << test.name;

        WriteFileBytes(output, earlier);
        EXPECT_TRUE(FAILED(CodeOf([&] { RunReport(broken, plan, output, Parameters()); }))) << test.name;
        EXPECT_EQ(ReadFileBytes(output), earlier) << test.name;
    }
}

TEST_F(ReportRunTest, IncludedAndImportedStylesheetsAreReadFromBesideTheFileThatNamesThemAndNoOtherWay)
{
    // The optional prolog goes before the opening tag, so a DOCTYPE can be placed where the parser
    // expects one.
    const auto write = [](const EString& path, const std::string& content, const std::string& prolog = "") {
        WriteFileBytes(path, prolog + kOpen + content + "</xsl:stylesheet>");
    };
    // Each file defines the same named template with its own text, so the report's paragraph shows
    // which file was actually read.
    const auto part = [](const char* text) {
        return "<xsl:template name=\"part\">" + std::string(text) + "</xsl:template>";
    };
    // The user's documents may lie in a folder named with blanks, accents and
    // signs that mean something in an address.
    const EString accented = folder + L"\\Mes rapports \u00E9t\u00E9 #1 %41";
    ::CreateDirectoryW(accented.c_str(), nullptr);
    ::CreateDirectoryW((folder + L"\\parts").c_str(), nullptr);
    write(folder + L"\\common.xsl", part("common"));
    write(accented + L"\\common.xsl", part("common"));
    write(folder + L"\\imported.xsl", part("imported"));
    write(folder + L"\\parts\\sub.xsl", "<xsl:include href=\"nested.xsl\"/>");
    write(folder + L"\\parts\\nested.xsl", part("nested"));
    write(folder + L"\\parts\\broken.xsl", "<xsl:include href=\"gone.xsl\"/>");
    // Including the report back creates a loop, so this case must fail rather than run.
    write(folder + L"\\parts\\back.xsl", "<xsl:include href=\"../report.xsl\"/>");
    // Through a document type an included file would pull any file into the report.
    WriteFileBytes(folder + L"\\secret.txt", "SECRET");
    // Backslashes become slashes, but nothing is percent-escaped; the address is only used by the
    // cases expected to fail.
    std::string folderUrl = "file:///" + WideToUtf8(folder);
    std::replace(folderUrl.begin(), folderUrl.end(), '\\', '/');
    // This included file declares an external entity that pulls in secret.txt; running it must
    // fail instead of copying that text into the report.
    write(folder + L"\\entity.xsl", part("&e;"),
          "<!DOCTYPE xsl:stylesheet [<!ENTITY e SYSTEM \"" + folderUrl + "/secret.txt\">]>");
    // A harmless file of the same name beside the accented report, so the last two cases pass only
    // if their address or base is not quietly resolved to this folder.
    write(accented + L"\\entity.xsl", part("harmless"));
    const struct {
        const char* name;
        EString place;
        std::string references;
        const wchar_t* paragraph; // none: the run fails and writes nothing
    } cases[] = {
        {"an include beside it", folder, "<xsl:include href=\"common.xsl\"/>", L"<P>common</P>"},
        {"an import beside it", folder, "<xsl:import href=\"imported.xsl\"/>", L"<P>imported</P>"},
        {"an include in a sub folder that includes one beside itself", folder, "<xsl:include href=\"parts/sub.xsl\"/>",
         L"<P>nested</P>"},
        {"an include in a folder with blanks, accents and signs", accented, "<xsl:include href=\"common.xsl\"/>",
         L"<P>common</P>"},
        {"an include whose own include is missing", folder, "<xsl:include href=\"parts/broken.xsl\"/>", nullptr},
        {"an include that includes the report back", folder, "<xsl:include href=\"parts/back.xsl\"/>", nullptr},
        {"an include that declares a document type", folder, "<xsl:include href=\"entity.xsl\"/>", nullptr},
        {"an include by its address", accented, "<xsl:include href=\"" + folderUrl + "/entity.xsl\"/>", nullptr},
        {"an include under a base of its own", accented, "<xsl:include xml:base=\"../\" href=\"entity.xsl\"/>",
         nullptr},
    };
    for (const auto& test : cases) {
        const EString report = test.place + L"\\report.xsl";
        write(report, test.references + "<xsl:output method=\"html\"/><xsl:template match=\"/\"><HTML><BODY><P>"
                                        "<xsl:call-template name=\"part\"/></P></BODY></HTML></xsl:template>");
        ::DeleteFileW(output.c_str());
        const HRESULT code = CodeOf([&] { RunReport(report, plan, output, Parameters()); });
        // A null paragraph marks a case that must fail and leave no output behind.
        if (!test.paragraph) {
            EXPECT_TRUE(FAILED(code)) << test.name;
            EXPECT_FALSE(FileSystem::FileExists(output)) << test.name;
            continue;
        }
        EXPECT_EQ(code, S_OK) << test.name;
        const std::string bytes = ReadFileBytes(output);
        // The byte order mark stays at the front as one extra character, which does not disturb
        // the substring search.
        const EString text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
        EXPECT_NE(text.find(test.paragraph), EString::npos) << test.name << ": " << WideToUtf8(text);
    }
}

} // namespace
