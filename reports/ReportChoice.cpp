/*
 * Runs the reports dialog over the files a CustomFiles lists, starting from the request's output
 * path and category. Only OK with an index inside that list copies the chosen file, output path,
 * category and period back; Cancel or an out-of-range index returns false and leaves the request
 * as it was.
 */
#include "reports/ReportChoice.h"

#include "reports/ReportFiles.h"
#include "reports/ReportsDialog.h"

bool ChooseReport(CustomFiles& reports, ICategoryReader* document, ReportRequest& request)
{
    std::vector<EString> files;
    reports.EnumerateFiles(files);
    CReportsDialog dialog(reports.GetDisplayNames(files), reports.GetFeatures(files), document);
    dialog.outputPath = request.outputPath;
    dialog.categoryId = request.categoryId;
    if (dialog.DoModal() != IDOK)
        return false;
    const int chosen = dialog.GetChosenIndex();
    // The index is checked against the same list the dialog was built from, so a negative or too
    // large answer counts as no choice.
    if (chosen < 0 || static_cast<size_t>(chosen) >= files.size())
        return false;
    request.stylesheet = files[static_cast<size_t>(chosen)];
    request.outputPath = dialog.outputPath;
    request.categoryId = dialog.categoryId;
    request.periodStart = dialog.period.start;
    request.periodEnd = dialog.period.end;
    return true;
}

bool RunReportsDialog(ReportRequest& request, ICategoryReader* document)
{
    Report reports;
    return ChooseReport(reports, document, request);
}
