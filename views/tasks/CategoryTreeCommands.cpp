/*
 * Carries out the category tree's commands and works out their enabled and checked states.
 * UpdateCommandUI walks a fixed command order, asks IsCommandEnabled and IsCommandChecked for each
 * command and pushes the result through SendCommandState. Every handler first reruns the same test
 * through RETURN_UNLESS_ENABLED, so a command the UI shows as disabled does nothing. Handlers act
 * on GetCurrentItem, which can be the item under an open context menu rather than the selection.
 * They change the plan through ICategoryTreeDocument, then patch the tree in place or post
 * WM_SELECT_ITEM, and tell the other views through NotifyDocument. Commands that can remove the
 * item end an in-place rename first.
 */
#include "views/tasks/CategoryTree.h"

#include "document/Clipboard.h"
#include "foundation/Language.h"
#include "views/common/CategoriesTreeMan.h"
#include "views/common/TreeViewHandler.h"

namespace {

// The status a category is given when it is completed. Zero is open, and the checks in this file
// treat any nonzero status as completed.
constexpr int kCategoryCompleted = 1;

// The commands in the order their states are pushed.
constexpr int kCommandOrder[] = {
    ID_TASK_DELETE, ID_TASK_EDIT, ID_TASK_ADD, ID_TASK_COMPLETE, ID_EDIT_COPY,
    ID_EDIT_CUT,    ID_EDIT_PASTE, ID_EXPORT,  ID_IMPORT,        ID_TASK_REBASE_ESTIMATE,
};

// Falls back to the given English text when the loaded language has no entry, which shows up as an
// empty translation. For example, Add prefills "New category" this way.
EString TranslatedOr(const wchar_t* key, const wchar_t* fallback)
{
    const EString text = Resource::Translate(key);
    return text.empty() ? EString(fallback) : text;
}

} // namespace

// Works on the current item, so the answer can differ between the selection and a context-menu
// target. With the root current, only Add and Import are enabled: the root is not a category, and
// its id is what Export tests against zero. Any unknown command id is disabled.
bool CCategoryTree::IsCommandEnabled(int commandId)
{
    const HTREEITEM current = GetCurrentItem();
    // False both for a null item and for the root.
    const bool category = current && !IsRoot(current);
    switch (commandId) {
    case ID_TASK_ADD:
    case ID_IMPORT:
        return true;
    case ID_TASK_COMPLETE:
        // A category that still has open tasks cannot be toggled completed, so Complete stays
        // disabled for it.
        return category && GetDocument() && !GetDocument()->HasUncompletedTasks(ItemCategoryId(current));
    case ID_EDIT_PASTE:
        // Paste does not depend on the item, so it is also enabled with the root current. Pasting
        // there puts the branch at the top level.
        return Clipboard::IsPrivateFormatOnClipboard();
    case ID_EXPORT:
        return ItemCategoryId(current) != 0;
    case ID_TASK_DELETE:
    case ID_TASK_EDIT:
    case ID_EDIT_COPY:
    case ID_EDIT_CUT:
    case ID_TASK_REBASE_ESTIMATE:
        return category;
    default:
        return false;
    }
}

// Only Complete can be checked. A failed lookup, as for the root's id, reads as unchecked rather
// than failing.
bool CCategoryTree::IsCommandChecked(int commandId)
{
    if (commandId != ID_TASK_COMPLETE || !GetDocument())
        return false;
    Category category;
    return GetDocument()->GetCategory(GetCurrentCategoryId(), category) && category.GetStatus() != 0;
}

// Pushes exactly one state per entry of kCommandOrder even when the view is inactive, in which
// case every command goes out disabled. The frame reads the states by this fixed count and order.
void CCategoryTree::UpdateCommandUI(bool active)
{
    for (const int command : kCommandOrder) {
        const bool enabled = active && IsCommandEnabled(command);
        // The status is read only for an enabled command.
        SendCommandState(active, command, enabled, enabled && IsCommandChecked(command));
    }
}

// A command the frame sends while its state says disabled (an accelerator)
// does nothing, but is still taken: no other handler acts on it for the tree.
#define RETURN_UNLESS_ENABLED(command)                                                                                 \
    if (!GetDocument() || !IsWindow() || !IsCommandEnabled(command))                                                   \
        return 1;

// The new category goes under the current item, which is the root when no category is current.
// Cancel or a refused add leaves the tree untouched. Otherwise the item is inserted directly
// instead of refilling the tree. The selection is posted, so it runs after this handler returns.
LRESULT CCategoryTree::OnAdd(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_TASK_ADD)
    ICategoryTreeDocument& document = *GetDocument();
    const HTREEITEM parent = GetCurrentItem();
    const int parentId = ItemCategoryId(parent);
    // hasUncompletedTasks is not set here, so the dialog sees the field's default value.
    CategoryDialogFields fields;
    fields.name = TranslatedOr(L"NEW_CATEGORY", L"New category");
    fields.deadline = document.GetDefaultDeadline();
    if (!m_dialogs->EditCategory(::GetActiveWindow(), fields))
        return 1;
    Category category(fields.name, fields.description, fields.deadline, 0);
    if (!document.AddCategory(parentId, category))
        return 1;
    PrepareTreeMan();
    // When the insertion yields no item, nothing is selected and no message is posted.
    if (const HTREEITEM item = m_treeMan.InsertCategory(parent, category))
        PostMessage(WM_SELECT_ITEM, reinterpret_cast<WPARAM>(item), 0);
    return 1;
}

// Loads the category, fills the dialog, and writes back what the dialog returns. Only the changed
// item's text is updated, and the other views are told with this tree as the sender.
LRESULT CCategoryTree::OnEdit(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_TASK_EDIT)
    ICategoryTreeDocument& document = *GetDocument();
    const HTREEITEM item = GetCurrentItem();
    const int id = ItemCategoryId(item);
    Category category;
    if (!document.GetCategory(id, category))
        return 1;
    CategoryDialogFields fields;
    fields.name = category.GetName();
    fields.description = category.GetDescription();
    const double shownDeadline = category.GetDeadline();
    fields.deadline = shownDeadline;
    fields.hasUncompletedTasks = document.HasUncompletedTasks(id);
    // The completed flag is prefilled only when no open tasks block completion, which matches the
    // rule for enabling Complete.
    if (!fields.hasUncompletedTasks)
        fields.completed = category.GetStatus() != 0;
    if (!m_dialogs->EditCategory(::GetActiveWindow(), fields))
        return 1;
    category.SetName(fields.name);
    category.SetDescription(fields.description);
    category.SetStatus(fields.completed ? kCategoryCompleted : 0);
    // Receives both the deadline the dialog showed and the one it returned, rather than only the
    // new value.
    category.TakeEditedDeadline(shownDeadline, fields.deadline);
    if (!document.UpdateCategory(category))
        return 1;
    CTreeViewHandler(m_hWnd).SetItemText(item, fields.name);
    NotifyDocument(this, NotifyCode::kAll);
    return 1;
}

// Deletes from the plan first and then from the tree. RemoveCurrentItem reads the same current
// item again, so the two calls must not be separated by a change of selection or context menu.
void CCategoryTree::DeleteCurrentItem()
{
    GetDocument()->DeleteCategory(ItemCategoryId(GetCurrentItem()));
    RemoveCurrentItem();
}

// m_currentItem is cleared before the item is destroyed, so it never holds a deleted handle. The
// item is read before the delete because GetCurrentItem may return m_currentItem.
void CCategoryTree::RemoveCurrentItem()
{
    const HTREEITEM item = GetCurrentItem();
    if (m_currentItem == item)
        m_currentItem = nullptr;
    TreeView_DeleteItem(m_hWnd, item);
    // The category's tasks went with it: the task list and the summary follow.
    NotifyDocument(this, NotifyCode::kAll);
}

// Answering No in the confirmation leaves both the plan and the tree unchanged.
LRESULT CCategoryTree::OnDelete(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_TASK_DELETE)
    // The item may go: a rename open on it ends first.
    m_rename.End(m_hWnd, true);
    if (m_dialogs->ConfirmDelete(TranslatedOr(L"ConfirmDeleteCategory",
                                              L"Delete the category with its subcategories and tasks?")))
        DeleteCurrentItem();
    return 1;
}

// Toggles between open and completed. When the update succeeds and the plan's filter no longer
// shows the category, its item is removed in place, as under a filter of open items. The other
// views are told even when the update fails.
LRESULT CCategoryTree::OnComplete(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_TASK_COMPLETE)
    // The item may go: a rename open on it ends first.
    m_rename.End(m_hWnd, true);
    ICategoryTreeDocument& document = *GetDocument();
    Category category;
    if (!document.GetCategory(GetCurrentCategoryId(), category))
        return 1;
    category.SetStatus(category.GetStatus() != 0 ? 0 : kCategoryCompleted);
    if (document.UpdateCategory(category) && !document.IsCategoryShown(category)) {
        const HTREEITEM item = GetCurrentItem();
        if (m_currentItem == item)
            m_currentItem = nullptr;
        TreeView_DeleteItem(m_hWnd, item);
    }
    NotifyDocument(this, NotifyCode::kAll);
    return 1;
}

// The document's result is returned, but OnCopy does not use it.
bool CCategoryTree::CopyCurrentItem()
{
    return GetDocument()->CopyCategoryToClipboard(GetCurrentCategoryId(), m_hWnd);
}

LRESULT CCategoryTree::OnCopy(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_EDIT_COPY)
    CopyCurrentItem();
    return 1;
}

LRESULT CCategoryTree::OnCut(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_EDIT_CUT)
    // The item may go: a rename open on it ends first.
    m_rename.End(m_hWnd, true);
    // The item leaves the tree only when the document reports the cut succeeded.
    if (GetDocument()->CutCategoryToClipboard(ItemCategoryId(GetCurrentItem()), m_hWnd))
        RemoveCurrentItem();
    return 1;
}

// The pasted branch lands under the current category. The notification has no sender, so this tree
// refills as well and shows the new branch. It goes out even when the clipboard held no text.
LRESULT CCategoryTree::OnPaste(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_EDIT_PASTE)
    const EString text = Clipboard::GetPrivateClipboardText(m_hWnd);
    if (!text.IsEmpty())
        GetDocument()->InsertXml(GetCurrentCategoryId(), text, false);
    NotifyDocument(nullptr, NotifyCode::kAll);
    return 1;
}

LRESULT CCategoryTree::OnExport(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_EXPORT)
    GetDocument()->ExportCategory(GetCurrentCategoryId());
    return 1;
}

LRESULT CCategoryTree::OnImport(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_IMPORT)
    // The category the menu was opened on shows what came in; a refused
    // import leaves the selection, a change of the plan, where it was.
    const int id = GetCurrentCategoryId();
    // Selecting the category also makes it current.
    if (GetDocument()->ImportCategory(id))
        SelectCategory(id);
    return 1;
}

// Resets the current category's original estimates. It announces kCategorySelected instead of
// kAll, so the tree is not refilled.
LRESULT CCategoryTree::OnRebaseEstimate(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_TASK_REBASE_ESTIMATE)
    GetDocument()->ResetOriginalEstimations(GetCurrentCategoryId());
    NotifyDocument(this, NotifyCode::kCategorySelected);
    return 1;
}
