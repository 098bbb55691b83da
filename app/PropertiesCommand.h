// PropertiesCommand: the Properties command: the plan's author, company, manager, title and address in their dialog.
#pragma once

#include <windows.h>

#include "document/IDocumentDialogs.h"
#include "foundation/MessageMap.h"
#include "resources/DocumentCommandIds.h"

class CPelquornDoc;

class PropertiesCommand {
public:
    PropertiesCommand(CPelquornDoc& document, IDocumentDialogs& dialogs) : m_document(document), m_dialogs(dialogs) {}

    BEGIN_MIXIN_MESSAGE_MAP(PropertiesCommand)
        ON_COMMAND(ID_PROPERTIES, OnProperties)
    END_MESSAGE_MAP()

    // Shows what is stored; OK stores the edited texts, Cancel changes nothing.
    LRESULT OnProperties(WORD code, WORD id, HWND control, bool& handled);

private:
    CPelquornDoc& m_document;
    IDocumentDialogs& m_dialogs;
};
