// Each shipped report over the large plan, from its file to the written HTML, against the bare parse; and one as the program runs it, with how long its window took at most to answer meanwhile.
#include <gtest/gtest.h>

#include <cstdio>

#include "benchmark/AnswerProbe.h"
#include "benchmark/BareParse.h"
#include "benchmark/BenchmarkTimer.h"
#include "benchmark/HostWindow.h"
#include "benchmark/LargePlan.h"
#include "foundation/AppWindow.h"
#include "foundation/CTFile.h"
#include "foundation/FileSystem.h"
#include "foundation/Language.h"
#include "reports/ReportRun.h"
#include "reports/ReportServices.h"
#include "testing/TestSupport.h"

namespace {

// Each timing is the median of three runs, so a single slow run does not set the figure.
constexpr int kRuns = 3;

// One report run: label is printed, stylesheet names an .xsl under the program's Reports folder,
// and days is the length of the period from the fixed start.
struct ReportCase {
    const char* label;
    const wchar_t* stylesheet;
    int category;
    int days;
};

} // namespace

TEST(ReportSpeed, EachShippedReportOverTheLargePlanAgainstTheBareParse)
{
    ASSERT_TRUE(Text::LoadReportLanguageFile());
    const std::string bytes = LargePlanXml();
    const EString folder = MakeScratchFolder(L"ReportSpeed");
    const EString plan = folder + L"\\plan.qvr";
    // The plan is written to a file once, so every run starts from that file.
    WriteFileBytes(plan, bytes);
    const EString output = folder + L"\\Report.htm";

    const ReportCase cases[] = {
        {"tasks by category, the whole plan", L"TasksByCategory", 0, 7},
        {"tasks by category, category 3", L"TasksByCategory", 3, 7},
        {"daily plan, four weeks", L"DailyPlan", 0, 28},
        {"plan against reality, four weeks", L"PlanAgainstReality", 0, 28},
        {"plan against reality, a year", L"PlanAgainstReality", 0, 366},
    };
    for (const ReportCase& test : cases) {
        ReportParameters parameters;
        parameters.affectedCategory = test.category;
        parameters.periodStart = 45355; // Monday 4 March 2024
        // The end is inclusive: 28 days run from 45355 to 45382.
        parameters.periodEnd = parameters.periodStart + test.days - 1;
        const EString stylesheet =
            FileSystem::GetProgramFolderPath(EString(L"Reports\\") + test.stylesheet + L".xsl");
        const double run = MedianMilliseconds(kRuns, [&] { RunReport(stylesheet, plan, output, parameters); });
        // Read after the timing, so the check's file read is not measured; more than 1000 bytes
        // shows the report wrote real content.
        const size_t written = ReadFileBytes(output).size();
        std::printf("report %-36s %9.1f ms (median of %d, %zu KB written)\n", test.label, run, kRuns, written / 1024);
        EXPECT_GT(written, 1000u);
    }

    // As the user gives it: the window answers while the report is made.
    CHostWindow mainWindow;
    // A visible main window is registered, and the probe watches it across all three runs; Stop
    // returns the slowest answer seen.
    ASSERT_TRUE(mainWindow.Create({.title = L"Plan", .style = WS_OVERLAPPEDWINDOW | WS_VISIBLE}));
    SetMainWindow(mainWindow.m_hWnd);
    ReportRequest request;
    request.stylesheet = FileSystem::GetProgramFolderPath(L"Reports\\TasksByCategory.xsl");
    request.outputPath = output;
    ReportServices services;
    AnswerProbe probe(mainWindow.m_hWnd);
    const double whole = MedianMilliseconds(kRuns, [&] { services.RunReport(request, plan); });
    const double slowestAnswer = probe.Stop();
    SetMainWindow(nullptr);
    ::DestroyWindow(mainWindow.m_hWnd);
    std::printf("report tasks by category, the whole plan, in the program %9.1f ms (median of %d)\n", whole, kRuns);
    std::printf("  the window's slowest answer meanwhile          %9.1f ms\n", slowestAnswer);
    EXPECT_GT(ReadFileBytes(output).size(), 1000u);

    // The conversion to wide text happens outside the timed lambda, so the bare parse figure
    // counts parsing alone.
    const Bstr text(Utf8ToWide(bytes.data(), bytes.size()));
    const double parse = MedianMilliseconds(kRuns, [&] { BareParse(text); });
    std::printf("  bare parse of the plan:                     %9.1f ms (median of %d, %zu KB of plan)\n", parse,
                kRuns, bytes.size() / 1024);
}
