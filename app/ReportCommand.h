// ReportCommand: the PrepareReport command: the report chosen in its dialog, written over the plan's file and opened.
#pragma once

#include <windows.h>

#include "foundation/MessageMap.h"
#include "resources/DocumentCommandIds.h"

class CPelquornDoc;

// The document's report services choose, run and open the report.
class ReportCommand {
public:
    explicit ReportCommand(CPelquornDoc& document) : m_document(document) {}

    BEGIN_MIXIN_MESSAGE_MAP(ReportCommand)
        ON_COMMAND(ID_PREPARE_REPORT, OnPrepareReport)
    END_MESSAGE_MAP()

    // The dialog starts on the current category. A report that failed is
    // shown and not opened.
    LRESULT OnPrepareReport(WORD code, WORD id, HWND control, bool& handled);

private:
    CPelquornDoc& m_document;
};
