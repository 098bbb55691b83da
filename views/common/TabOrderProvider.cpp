/*
 * Keeps the panes' focusable controls in the order they were entered, one target per window, each
 * held until the provider is destroyed. The focused target is found by asking each in turn whether
 * the focus lies in its window or below it, and edit commands and Next Pane both start from that
 * search. The focused edit control's commands are answered from its own state, apart from the
 * entered targets.
 */
#include "views/common/TabOrderProvider.h"

#include "foundation/AppWindow.h"
#include "resources/EditCommandIds.h"

namespace {

// The focus is in the window itself or, below the main window, in one of its
// descendants (a pane's inner control). Without a main window there is no
// bound for the climb, so only the window itself counts.
bool HoldsFocus(HWND window)
{
    const HWND focus = ::GetFocus();
    if (!focus)
        return false;
    if (focus == window)
        return true;
    const HWND main = GetMainWindow();
    if (!main)
        return false;
    // The climb stops below the main window, so the main window as a target counts only when it
    // has the focus itself.
    for (HWND ancestor = ::GetParent(focus); ancestor && ancestor != main; ancestor = ::GetParent(ancestor)) {
        if (ancestor == window)
            return true;
    }
    return false;
}

HWND FocusedEdit()
{
    const HWND focus = ::GetFocus();
    // Eight characters hold "Edit" and its terminator; a longer class name comes back cut and
    // never equals it, the compare ignoring case.
    wchar_t className[8] = {};
    if (!focus || !::GetClassNameW(focus, className, 8) || lstrcmpiW(className, L"Edit") != 0)
        return nullptr;
    return focus;
}

// What the edit control's own command would do; false for a command it has not.
bool EditCommandState(HWND edit, UINT commandId, bool& enabled)
{
    const bool writable = !(::GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY);
    DWORD start = 0;
    DWORD end = 0;
    switch (commandId) {
    case ID_EDIT_UNDO:
        enabled = writable && ::SendMessageW(edit, EM_CANUNDO, 0, 0);
        return true;
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
        ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        // Copy needs only a selection; Cut also needs a writable control. A selection from 3 to 3
        // is empty and enables neither.
        enabled = start != end && (writable || commandId == ID_EDIT_COPY);
        return true;
    case ID_EDIT_PASTE:
        enabled = writable && ::IsClipboardFormatAvailable(CF_UNICODETEXT);
        return true;
    case ID_EDIT_SELECT_ALL:
        enabled = ::GetWindowTextLengthW(edit) > 0;
        return true;
    default:
        return false;
    }
}

} // namespace

TabOrderProvider::~TabOrderProvider()
{
    for (ITabOrderTarget* target : m_targets)
        target->Release();
}

bool TabOrderProvider::AddTextEdit(HWND edit)
{
    return AddTarget(new TextEditTarget(edit));
}

bool TabOrderProvider::AddActiveX(HWND host)
{
    return AddTarget(new ActiveXTarget(host));
}

bool TabOrderProvider::AddWindow(HWND window)
{
    return AddTarget(new WindowTarget(window));
}

bool TabOrderProvider::AddTarget(ITabOrderTarget* target)
{
    if (!target)
        return false;
    // A duplicate is matched by window, and the first target entered for it stays.
    for (const ITabOrderTarget* entered : m_targets) {
        if (entered->GetWindow() == target->GetWindow()) {
            target->Release();
            return false;
        }
    }
    m_targets.push_back(target);
    return true;
}

size_t TabOrderProvider::FocusedIndex() const
{
    for (size_t i = 0; i < m_targets.size(); ++i) {
        if (HoldsFocus(m_targets[i]->GetWindow()))
            return i;
    }
    return m_targets.size();
}

bool TabOrderProvider::OnEditCommand(UINT commandId)
{
    const size_t focused = FocusedIndex();
    return focused < m_targets.size() && m_targets[focused]->DoEditCommand(commandId);
}

bool TabOrderProvider::OnFocusedEditCommand(UINT commandId)
{
    const HWND edit = FocusedEdit();
    bool enabled = false;
    if (!edit || !EditCommandState(edit, commandId, enabled))
        return false;
    // A disabled command is still answered true but does nothing, so it never reaches the view.
    if (enabled)
        TextEditTarget(edit).DoEditCommand(commandId);
    return true;
}

bool TabOrderProvider::GetFocusedEditState(UINT commandId, bool& enabled) const
{
    const HWND edit = FocusedEdit();
    return edit && EditCommandState(edit, commandId, enabled);
}

bool TabOrderProvider::NextTarget()
{
    const size_t count = m_targets.size();
    const size_t start = FocusedIndex();
    // Each target once, the starting one last; from outside the list the walk
    // begins at the first.
    for (size_t step = 1; step <= count; ++step) {
        // With three targets and the focus in target 1 the walk is 2, 0, 1; with the focus in none
        // (start 3) it is 0, 1, 2.
        const size_t position = start < count ? (start + step) % count : step - 1;
        const HWND window = m_targets[position]->GetWindow();
        if (::IsWindowVisible(window)) {
            ::SetFocus(window);
            return true;
        }
    }
    return false;
}
