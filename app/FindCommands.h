// FindCommands: Find and Find Next: the find window over the document, and the last search again.
#pragma once

#include <windows.h>

#include "document/IFindServices.h"
#include "foundation/MessageMap.h"
#include "resources/DocumentCommandIds.h"

class CPelquornDoc;

class FindCommands {
public:
    FindCommands(CPelquornDoc& document, IFindWindow& window) : m_document(document), m_window(window) {}

    BEGIN_MIXIN_MESSAGE_MAP(FindCommands)
        ON_COMMAND(ID_FIND, OnFind)
        ON_COMMAND(ID_FIND_NEXT, OnFindNext)
    END_MESSAGE_MAP()

    // The window searches the document; it is made on the first Find.
    LRESULT OnFind(WORD code, WORD id, HWND control, bool& handled);
    // Before any search there is nothing to search for again: Find instead.
    LRESULT OnFindNext(WORD code, WORD id, HWND control, bool& handled);

private:
    CPelquornDoc& m_document;
    IFindWindow& m_window;
};
