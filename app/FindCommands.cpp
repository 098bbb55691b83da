// FindCommands: the find window shown for the document, or the document's search run again.
#include "app/FindCommands.h"

#include "document/PelquornDoc.h"

LRESULT FindCommands::OnFind(WORD, WORD, HWND, bool&)
{
    m_window.ShowFor(m_document);
    return 0;
}

LRESULT FindCommands::OnFindNext(WORD code, WORD id, HWND control, bool& handled)
{
    if (m_document.GetSearchResults().GetCriteria().IsEmpty())
        return OnFind(code, id, control, handled);
    m_document.FindNext();
    return 0;
}
