/*
 * Turns tree-view control messages into compound operations keyed by each item's lParam: walking
 * items in display order, finding and selecting by data, showing drop targets, and saving and
 * restoring which branches are open. NextItem drives FindByData, CollectExpanded and ExpandPath,
 * so these only visit items whose ancestors are all expanded. ListBranch walks every child,
 * whether collapsed or not, so the whole tree can be compared with a list of records. Each call
 * reads the control directly and keeps nothing but the window handle.
 */
#include "views/common/TreeViewHandler.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "foundation/ResourceModule.h"
#include "views/common/LabelEditorKeys.h"

HTREEITEM CTreeViewHandler::NextItem(HTREEITEM item) const
{
    if (!item)
        return nullptr;
    // Only an expanded item's first child comes next in display order. The children of a collapsed
    // item are passed over.
    if (IsExpanded(item)) {
        if (const HTREEITEM child = TreeView_GetChild(m_tree, item))
            return child;
    }
    // The climb starts with the item itself. From Alpha two one (data 121, the last child of Alpha
    // two, which is the last child of Alpha), it finds no sibling for itself or for Alpha two,
    // then finds Beta as Alpha's next sibling.
    for (HTREEITEM climb = item; climb; climb = TreeView_GetParent(m_tree, climb)) {
        if (const HTREEITEM sibling = TreeView_GetNextSibling(m_tree, climb))
            return sibling;
    }
    return nullptr;
}

bool CTreeViewHandler::IsExpanded(HTREEITEM item) const
{
    return item && (TreeView_GetItemState(m_tree, item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

bool CTreeViewHandler::HasChildren(HTREEITEM item) const
{
    return TreeView_GetChild(m_tree, item) != nullptr;
}

void CTreeViewHandler::SetChildrenFlag(NMTVDISPINFOW* info) const
{
    // cChildren is filled only when the request's mask asks for it. The actual children in the
    // control decide the flag, so an item's button follows the children inserted after it.
    if (info->item.mask & TVIF_CHILDREN)
        info->item.cChildren = HasChildren(info->item.hItem) ? 1 : 0;
}

bool CTreeViewHandler::LoadImages(CImageList& images, std::span<const unsigned> iconIds) const
{
    // If creation fails, the tree's image list is left as it was.
    if (!images.Create(16, 16, 0, 4))
        return false;
    ::ImageList_SetBkColor(images, CLR_NONE);
    images.AddIconResources(GetResourceModule(), iconIds);
    TreeView_SetImageList(m_tree, static_cast<HIMAGELIST>(images), TVSIL_NORMAL);
    return true;
}

HTREEITEM CTreeViewHandler::InsertItem(HTREEITEM parent, const wchar_t* text, LPARAM data) const
{
    TVINSERTSTRUCTW insert = {};
    insert.hParent = parent;
    // TVI_SORT places the item among its siblings by text, so the order of insertion does not
    // matter: the test inserts Beta before Alpha, yet Alpha is shown first.
    insert.hInsertAfter = TVI_SORT;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(text);
    insert.item.iImage = 0;
    insert.item.iSelectedImage = 1;
    // The control asks for this flag through TVN_GETDISPINFO, and SetChildrenFlag answers it. That
    // is why the tree's parent must route that notification.
    insert.item.cChildren = I_CHILDRENCALLBACK;
    insert.item.lParam = data;
    return TreeView_InsertItem(m_tree, &insert);
}

HTREEITEM CTreeViewHandler::FindChildByData(HTREEITEM item, LPARAM data) const
{
    for (HTREEITEM child = TreeView_GetChild(m_tree, item); child; child = TreeView_GetNextSibling(m_tree, child)) {
        if (GetItemData(child) == data)
            return child;
        // A child's subtree is searched before the child's next sibling. On the way back from a
        // hit, each child that holds it is expanded, so the branch down to the hit opens, but
        // `item` itself is not expanded.
        if (const HTREEITEM hit = FindChildByData(child, data)) {
            TreeView_Expand(m_tree, child, TVE_EXPAND);
            return hit;
        }
    }
    return nullptr;
}

bool CTreeViewHandler::SelectByData(LPARAM data) const
{
    const HTREEITEM root = Root();
    if (!root)
        return false;
    // The item chosen already and in sight, as for a find's next hit in the same
    // category: opening the way to it again and selecting it would redraw the tree.
    const HTREEITEM selected = TreeView_GetSelection(m_tree);
    // With nonzero data, the selection counts as chosen when it is not the root and holds that
    // data. With zero data, it counts as chosen only when the root is selected.
    const bool chosen = data ? selected && selected != root && GetItemData(selected) == data : selected == root;
    // The result equals what the full path below would return: a hit for nonzero data, and false
    // for the root's fallback.
    if (chosen && IsInSight(selected))
        return data != 0;
    // Zero data is never searched for, so it always lands on the root. FindChildByData looks only
    // below the root, so the root's own data is never matched.
    const HTREEITEM hit = data ? FindChildByData(root, data) : nullptr;
    const HTREEITEM target = hit ? hit : root;
    // Wine's EnsureVisible may leave a collapsed parent closed: open the way down first.
    for (HTREEITEM parent = TreeView_GetParent(m_tree, target); parent; parent = TreeView_GetParent(m_tree, parent))
        TreeView_Expand(m_tree, parent, TVE_EXPAND);
    TreeView_SelectItem(m_tree, target);
    TreeView_EnsureVisible(m_tree, target);
    // When the search falls back to the root, the call returns false even though the root is now
    // selected.
    return hit != nullptr;
}

bool CTreeViewHandler::IsInSight(HTREEITEM item) const
{
    RECT text = {};
    RECT client = {};
    // Fails for an item under a closed branch.
    if (!TreeView_GetItemRect(m_tree, item, &text, TRUE) || !::GetClientRect(m_tree, &client))
        return false;
    // The right edge is not checked, so a label cut off on the right still counts as in sight. The
    // left check catches a tree scrolled sideways past the label.
    return text.top >= client.top && text.bottom <= client.bottom && text.left >= client.left;
}

HTREEITEM CTreeViewHandler::DropItemAt(POINT point) const
{
    TVHITTESTINFO hit = {};
    hit.pt = point;
    const HTREEITEM item = TreeView_HitTest(m_tree, &hit);
    // A hit on the indent, the button or the empty row to the right of a label counts as no item.
    if (!item || !(hit.flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)))
        return nullptr;
    return item;
}

HTREEITEM CTreeViewHandler::DropHighlightAt(POINT point) const
{
    const HTREEITEM item = DropItemAt(point);
    // A miss leaves whatever drop target was set before.
    if (item)
        TreeView_SelectDropTarget(m_tree, item);
    return item;
}

void CTreeViewHandler::ShowDropTarget(HTREEITEM item, HTREEITEM shown) const
{
    // Clears a state-only highlight left on the previous item. When `shown` is the same as `item`,
    // the highlight is kept.
    if (shown && shown != item)
        TreeView_SetItemState(m_tree, shown, 0, TVIS_DROPHILITED);
    TreeView_SelectDropTarget(m_tree, item);
    // A refusal is detected by reading the drop target back after setting it.
    if (item && TreeView_GetDropHilight(m_tree) != item) {
        TreeView_SelectDropTarget(m_tree, nullptr);
        TreeView_SetItemState(m_tree, item, TVIS_DROPHILITED, TVIS_DROPHILITED);
    }
}

LPARAM CTreeViewHandler::GetItemData(HTREEITEM item) const
{
    if (!item)
        return 0;
    TVITEMW tvItem = {};
    tvItem.mask = TVIF_PARAM | TVIF_HANDLE;
    tvItem.hItem = item;
    // A null item and a failed read both give 0, so a result of 0 cannot tell a missing item from
    // an item whose data is 0.
    return TreeView_GetItem(m_tree, &tvItem) ? tvItem.lParam : 0;
}

void CTreeViewHandler::SetItemText(HTREEITEM item, const EString& text) const
{
    TVITEMW tvItem = {};
    tvItem.mask = TVIF_HANDLE | TVIF_TEXT;
    tvItem.hItem = item;
    tvItem.pszText = const_cast<wchar_t*>(text.c_str());
    TreeView_SetItem(m_tree, &tvItem);
}

LPARAM CTreeViewHandler::GetSelectedData() const
{
    return GetItemData(TreeView_GetSelection(m_tree));
}

LPARAM CTreeViewHandler::GetSelectedParentData() const
{
    const HTREEITEM selected = TreeView_GetSelection(m_tree);
    // A top-level item has no parent, so its parent data reads as 0.
    return selected ? GetItemData(TreeView_GetParent(m_tree, selected)) : 0;
}

HTREEITEM CTreeViewHandler::FindByData(HTREEITEM start, LPARAM data) const
{
    // A null `start` tests the root itself. A non-null `start` is skipped, so searching on from a
    // hit never finds that same hit again.
    for (HTREEITEM item = start ? NextItem(start) : Root(); item; item = NextItem(item)) {
        if (GetItemData(item) == data)
            return item;
    }
    return nullptr;
}

void CTreeViewHandler::CollectExpanded(std::vector<LPARAM>& expanded) const
{
    // The data is appended to whatever `expanded` already holds.
    for (HTREEITEM item = Root(); item; item = NextItem(item)) {
        if (IsExpanded(item))
            expanded.push_back(GetItemData(item));
    }
}

void CTreeViewHandler::ExpandPath(const std::vector<LPARAM>& expanded) const
{
    HTREEITEM searchFrom = nullptr;
    for (const LPARAM data : expanded) {
        // A miss leaves `searchFrom` where it was. Because each search runs in display order after
        // the last hit, an ancestor must come before its descendants, which is the order
        // CollectExpanded produces.
        if (const HTREEITEM hit = FindByData(searchFrom, data)) {
            TreeView_Expand(m_tree, hit, TVE_EXPAND);
            searchFrom = hit;
        }
    }
}

void SortTreeItemRecords(std::vector<TreeItemRecord>& records)
{
    std::sort(records.begin(), records.end(), [](const TreeItemRecord& a, const TreeItemRecord& b) {
        // The order compares every field, so two lists holding the same records sort identically
        // and compare equal with ==.
        return std::tie(a.data, a.parent, a.text, a.image) < std::tie(b.data, b.parent, b.text, b.image);
    });
}

std::vector<TreeItemRecord> CTreeViewHandler::ListItems() const
{
    std::vector<TreeItemRecord> records;
    // The items at the top level, starting from the root, are recorded with parent 0.
    ListBranch(Root(), 0, records);
    SortTreeItemRecords(records);
    return records;
}

void CTreeViewHandler::ListBranch(HTREEITEM first, LPARAM parent, std::vector<TreeItemRecord>& records) const
{
    // Longer labels read cut off and so differ from their entries: a refill, never a stale tree.
    wchar_t text[1024];
    for (HTREEITEM item = first; item; item = TreeView_GetNextSibling(m_tree, item)) {
        TVITEMW tvItem = {};
        tvItem.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_TEXT | TVIF_IMAGE;
        tvItem.hItem = item;
        tvItem.pszText = text;
        tvItem.cchTextMax = static_cast<int>(std::size(text));
        text[0] = L'\0';
        // An item that cannot be read is left out, together with its whole branch.
        if (!TreeView_GetItem(m_tree, &tvItem))
            continue;
        records.push_back({tvItem.lParam, parent, EString(text), tvItem.iImage});
        ListBranch(TreeView_GetChild(m_tree, item), tvItem.lParam, records);
    }
}

bool CTreeViewHandler::DispatchLabelEditorKey(MSG* message) const
{
    // IsWindow is checked first, so a tree that has already been destroyed is never asked for its
    // edit control.
    return ::IsWindow(m_tree) && ::DispatchLabelEditorKey(TreeView_GetEditControl(m_tree), message);
}
