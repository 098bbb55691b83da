// ArrangeDeadlinesCommand: Arrange Deadlines: the schedule's start and hours a day asked for, then the current category's deadlines arranged.
#pragma once

#include <windows.h>

#include "document/IDocumentDialogs.h"
#include "foundation/MessageMap.h"
#include "resources/DocumentCommandIds.h"

class CPelquornDoc;

class ArrangeDeadlinesCommand {
public:
    ArrangeDeadlinesCommand(CPelquornDoc& document, IDocumentDialogs& dialogs)
        : m_document(document), m_dialogs(dialogs)
    {
    }

    BEGIN_MIXIN_MESSAGE_MAP(ArrangeDeadlinesCommand)
        ON_COMMAND(ID_ARRANGE_DEADLINES, OnArrangeDeadlines)
    END_MESSAGE_MAP()

    // Offers tomorrow and the hours last chosen; OK arranges and keeps the hours, Cancel changes nothing.
    LRESULT OnArrangeDeadlines(WORD code, WORD id, HWND control, bool& handled);

private:
    CPelquornDoc& m_document;
    IDocumentDialogs& m_dialogs;
};
