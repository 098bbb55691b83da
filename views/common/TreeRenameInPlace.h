// TreeRenameInPlace: the rename open in a tree's label editor, held by its item's data so that it ends once, on its own item.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>

#include "foundation/EString.h"

// A rename that ended keeping its text: the item, still in the tree when
// handed over, its data (the id of what it shows) and the text typed.
struct TypedRename {
    HTREEITEM item = nullptr;
    LPARAM data = 0;
    EString text;
};

// The tree's own end of an edit (Enter, Escape, the focus gone) and the
// view's end of it (a save prompt, a refill, a cut) each take the rename
// once: whichever comes second finds none. Under Wine the control's cancel
// sends its end notification with the typed text, so the view's end would
// otherwise be applied twice.
class TreeRenameInPlace {
public:
    // `apply` gives what the item shows the typed name, when it is still there.
    explicit TreeRenameInPlace(std::function<void(const TypedRename&)> apply) : m_apply(std::move(apply)) {}

    // TVN_BEGINLABELEDIT let through: this item, holding this data, is being renamed.
    void Began(HTREEITEM item, LPARAM data);
    // TVN_ENDLABELEDIT: the rename is kept, unless the view has ended it
    // already or the editor was cancelled. The label is the rename's to set:
    // the control is answered false.
    void EndedByControl(const NMTVDISPINFOW& info);
    // The view ends the rename still open: the control's editor is cancelled
    // while its item exists, then the text typed is kept or dropped. True
    // when a rename was kept.
    bool End(HWND tree, bool keep);
    // TVN_DELETEITEM: an item that goes takes its rename with it, before the
    // control frees it (ending an edit reads the edited item).
    void ItemDeleting(HWND tree, HTREEITEM item);

private:
    std::function<void(const TypedRename&)> m_apply;
    HTREEITEM m_item = nullptr;
    LPARAM m_data = 0;
};
