/*
 * Drives the PrepareReport command against a document fixture whose report services record the
 * request the dialog was shown, each run with the file it read, and each output opened. One test
 * makes four calls in order, each building on the last: a cancelled choice, a run on the unchanged
 * file, a run after a change, and a failing run.
 */
#include <gtest/gtest.h>

#include "app/ReportCommand.h"
#include "document/PelquornDocTestSupport.h"
#include "foundation/FileSystem.h"

namespace {

class ReportCommandTest : public PlanDocTest {
protected:
    void SetUp() override
    {
        PlanDocTest::SetUp();
        StartNew();
    }
    void Command()
    {
        SendCommandTo(command, ID_PREPARE_REPORT);
    }

    ReportCommand command{document};
};

} // namespace

TEST_F(ReportCommandTest, AReportRunsOverTheDocumentFileAndOpensItsOutput)
{
    const EString path = PlanFile(L"week.qvr", kTwoTaskPlan);
    ASSERT_TRUE(document.OpenPath(path));
    document.SetCurrentCategoryId(4);

    // With no choice given to the report services yet, the dialog is cancelled: only the request
    // it was shown is recorded.
    Command();
    EXPECT_EQ(reports.shownRequest.outputPath, reports.outputPath);
    EXPECT_EQ(reports.shownRequest.categoryId, 4);
    EXPECT_TRUE(reports.reports.empty()) << "cancelled";

    ReportRequest chosen;
    chosen.stylesheet = L"C:\\reports\\week.xsl";
    chosen.outputPath = FileSystem::JoinPath(folder, L"week.htm");
    chosen.categoryId = 4;
    reports.reportChoice = chosen;
    Command();
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].second, path) << "an unchanged document is read from its file";
    EXPECT_EQ(reports.opened, std::vector<EString>{chosen.outputPath});

    // Once marked modified, the document hands the report its temporary copy instead of its file.
    document.SetModified(1);
    Command();
    ASSERT_EQ(reports.reports.size(), 2u);
    EXPECT_EQ(reports.reports[1].second, reports.tempDocPath);

    // The failing run is the fourth call, so opened stays at the two outputs already recorded.
    reports.reportError = E_FAIL;
    Command();
    EXPECT_EQ(reports.opened.size(), 2u) << "a failed report is not opened";
    EXPECT_EQ(prompts.errors, std::vector<EString>{L"The stylesheet does not compile."});
}
