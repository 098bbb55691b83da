/*
 * Remembers the tree item being renamed and its data, and hands the typed name to m_apply once,
 * whether the tree ends the edit or End does.
 */
#include "views/common/TreeRenameInPlace.h"

#include <utility>

#include "winlib/Window.h"

void TreeRenameInPlace::Began(HTREEITEM item, LPARAM data)
{
    m_item = item;
    m_data = data;
}

void TreeRenameInPlace::EndedByControl(const NMTVDISPINFOW& info)
{
    const HTREEITEM item = std::exchange(m_item, nullptr);
    // No text: the editor was cancelled.
    if (item && info.item.pszText)
        m_apply({item, m_data, info.item.pszText});
}

bool TreeRenameInPlace::End(HWND tree, bool keep)
{
    const HTREEITEM item = std::exchange(m_item, nullptr);
    const HWND editor = TreeView_GetEditControl(tree);
    if (!editor)
        return false;
    const EString typed = CWindow(editor).GetWindowText();
    // The text is read before the cancel ends the editor; m_item is cleared first, so
    // EndedByControl applies nothing for it.
    TreeView_EndEditLabelNow(tree, TRUE);
    if (!keep || !item)
        return false;
    m_apply({item, m_data, typed});
    return true;
}

void TreeRenameInPlace::ItemDeleting(HWND tree, HTREEITEM item)
{
    if (item && item == m_item)
        End(tree, false);
}
