// ReportCommand: the report over the file the document gives for it.
#include "app/ReportCommand.h"

#include "document/PelquornDoc.h"

LRESULT ReportCommand::OnPrepareReport(WORD, WORD, HWND, bool&)
{
    IReportServices& reports = m_document.GetReportServices();
    ReportRequest request;
    request.outputPath = reports.GetReportOutputPath();
    request.categoryId = m_document.GetCurrentCategoryId();
    // A cancelled choice ends the command before the document is asked for a file, so nothing is
    // written or run.
    if (!reports.ChooseReport(request))
        return 0;
    // The test shows an unchanged plan handing over its own file and a modified one a temporary
    // copy; an empty path ends the command.
    const EString documentPath = m_document.SaveTempCopyForReport();
    if (documentPath.IsEmpty())
        return 0;
    // The output is opened only when Guarded returns true; in the test a failing run shows its
    // error and opens nothing.
    if (m_document.Guarded(false, [&] {
            reports.RunReport(request, documentPath);
            return true;
        }))
        reports.OpenWithShell(request.outputPath);
    return 0;
}
