/*
 * A dockable pane that hosts one client window and can float, dock into a docking box, or be
 * pinned to a bar of the frame. It remembers a docking place in m_position and m_hasPosition, so
 * Show can dock it back where Hide undocked it; GetDockingPosition and SetDockingPosition save and
 * restore that state. Visibility combines the parent chain's styles with what the frame, reached
 * through m_sender, reports about pinned panes. The client is kept the size of the client area,
 * and it gets the focus and keyboard messages. CreateInstance makes a pane that deletes itself in
 * OnFinalMessage.
 */
#include "docking/dockwins/TabbedAutoHideDockingWindow.h"

#include <memory>

#include "docking/dockwins/KeepFocus.h"
#include "docking/dockwins/WindowSmallIcon.h"
#include "winlib/ForwardMessage.h"

using dockwins::CDockingSide;

namespace {

// What a pinned pane's single label reports as its length along the bar.
constexpr int kLabelLength = 1;
// Stands in for a pinned pane's one-unit label length, so a pane saved while pinned comes back 180
// pixels long instead of 1.
constexpr int kDefaultPaneSize = 180;

// Shown as far as the frame goes: a frame not shown yet, or hidden to the
// tray, hides none of its panes.
bool ShownInFrame(HWND window, HWND frame)
{
    const HWND desktop = ::GetDesktopWindow();
    // Any hidden ancestor below the frame makes the pane hidden; reaching the frame, or the
    // desktop when no frame is known, makes it shown.
    for (; window && window != frame && window != desktop; window = ::GetAncestor(window, GA_PARENT)) {
        if (!(::GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE))
            return false;
    }
    // Only a null window, or a chain that ends before the frame or desktop, gives false here.
    return window != nullptr;
}

} // namespace

CTabbedAutoHideDockingWindow* CTabbedAutoHideDockingWindow::CreateInstance()
{
    auto pane = std::make_unique<CTabbedAutoHideDockingWindow>();
    // Only panes made here delete themselves when their window is destroyed.
    pane->m_ownsItself = true;
    return pane.release();
}

void CTabbedAutoHideDockingWindow::OnFinalMessage(HWND)
{
    if (m_ownsItself)
        delete this;
}

HWND CTabbedAutoHideDockingWindow::Create(HWND parent, const RECT& rect, const wchar_t* title, DWORD style,
                                          DWORD exStyle)
{
    return Base::Create(parent, rect, title, style, exStyle);
}

void CTabbedAutoHideDockingWindow::SetClient(HWND client)
{
    m_client = client;
    // Without a window or a client, only the handle is stored.
    if (!m_hWnd || !m_client)
        return;
    if (const HICON icon = dockwins::SmallIconOf(m_client))
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    FitClient();
}

// Places the client at 0, 0 and sizes it to fill the pane's client area.
void CTabbedAutoHideDockingWindow::FitClient()
{
    ::SetWindowPos(m_client, nullptr, 0, 0, GetClientRect().right, GetClientRect().bottom,
                   SWP_NOACTIVATE | SWP_NOZORDER);
}

bool CTabbedAutoHideDockingWindow::PreTranslateMessage(MSG* message)
{
    const HWND focus = ::GetFocus();
    // Only messages that arrive while the focus is in the client or one of its descendants go to
    // the client.
    if (!m_client || !focus || (focus != m_client && !::IsChild(m_client, focus)))
        return false;
    return ForwardMessage(m_client, message);
}

bool CTabbedAutoHideDockingWindow::IsVisible() const
{
    // Visible in three ways: shown up to the frame, pinned to a bar as the frame reports, or
    // docked in a container that is shown.
    if (ShownInFrame(m_hWnd, m_sender.Frame()))
        return true;
    // The frame knows a pinned window by its container, the auto-hide manager.
    DockingPosition query;
    query.window = m_hWnd;
    query.container = m_container;
    if (m_sender.Frame() && m_sender.IsPinned(query))
        return true;
    return IsDocked() && ShownInFrame(m_container, m_sender.Frame());
}

void CTabbedAutoHideDockingWindow::Toggle()
{
    if (!IsVisible()) {
        Show();
        return;
    }
    // As the close box does: undocked, the pane no longer leads up to the
    // frame, and a hidden pane keeps the focus it held.
    const HWND before = ::GetFocus();
    // Read before Hide, since undocking changes the pane's ancestors.
    const HWND top = dockwins::TopMostAncestor(m_hWnd);
    Hide();
    dockwins::RestoreFocus(before, top != m_hWnd ? top : nullptr);
}

bool CTabbedAutoHideDockingWindow::Hide()
{
    bool ok = true;
    if (IsDocked()) {
        // Undocking remembers the place to come back to.
        ok = Undock();
        // Moved, still hidden, to its floating rectangle, so a later plain show puts it there.
        if (ok && !::IsRectEmpty(&m_floatingRect))
            SetWindowPos(nullptr, m_floatingRect, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
    } else {
        // A floating pane that is hidden forgets its remembered place, so Show then just shows it
        // floating.
        m_position = {};
        m_hasPosition = false;
    }
    ShowWindow(SW_HIDE);
    return ok;
}

bool CTabbedAutoHideDockingWindow::Show()
{
    if (IsDocked()) {
        // Docked in something other than a docking box, such as a bar's container, counts as shown
        // without activation.
        if (!DockingNotifySender::IsDockingBox(m_container))
            return true;
        DockingPosition activate;
        activate.window = m_hWnd;
        activate.container = m_container;
        return m_sender.Activate(activate);
    }
    if (HasRememberedPlace()) {
        DockingPosition position = m_position;
        // Shown on request, it is the box's front tab whatever it was before.
        position.side.Set(CDockingSide::Active, true);
        return DockAtPosition(position);
    }
    ShowWindow(SW_SHOW);
    return true;
}

void CTabbedAutoHideDockingWindow::GetMinMaxInfo(MINMAXINFO* info) const
{
    // Keeps a floating pane at least 100 by 100 pixels while it is resized.
    info->ptMinTrackSize = {100, 100};
}

bool CTabbedAutoHideDockingWindow::DockInto(HWND target, int index)
{
    if (!DockingNotifySender::IsDockingBox(target))
        return false;
    // Leaves its current container first; if that fails, nothing is docked.
    if (IsDocked() && !Undock())
        return false;
    DockingPosition position;
    position.window = m_hWnd;
    position.container = target;
    position.labelIndex = index;
    position.windowRect = GetWindowRect();
    position.code = DockingAtPosition;
    // A nonzero reply from the box means it took the pane.
    return ::SendMessageW(target, DockingNotify, 0, reinterpret_cast<LPARAM>(&position)) != 0;
}

bool CTabbedAutoHideDockingWindow::PinUp(CDockingSide side, int size, bool showAtOnce)
{
    if (IsDocked() && !Undock())
        return false;
    DockingPinRequest request;
    request.window = m_hWnd;
    request.container = m_container;
    request.side = side;
    request.size = size;
    request.flags = showAtOnce ? DockingPinRequest::ShowAtOnce : 0;
    request.windowCount = 0;
    return m_sender.PinUp(request);
}

bool CTabbedAutoHideDockingWindow::GetDockingPosition(DockingPosition& position) const
{
    // The base fills in the position; shown is worked out again here because a pinned or docked
    // pane can be visible even when its own parent chain is not.
    bool found = Base::GetDockingPosition(position);
    position.shown = IsVisible();
    // A hidden floating pane with a remembered place reports that place instead, keeping its own
    // handle and floating rectangle, so a saved layout brings it back docked.
    if (!position.docked && !position.shown && HasRememberedPlace()) {
        const HWND window = position.window;
        const RECT floating = position.floatingRect;
        position = m_position;
        position.window = window;
        position.floatingRect = floating;
        position.docked = false;
        position.shown = false;
        found = true;
    }
    // Example: a pinned pane reporting rowSize 1 is saved with rowSize 180.
    if (position.docked && position.shown) {
        if (position.place.rowSize == kLabelLength)
            position.place.rowSize = kDefaultPaneSize;
        if (position.place.length == kLabelLength)
            position.place.length = kDefaultPaneSize;
    }
    return found;
}

bool CTabbedAutoHideDockingWindow::SetDockingPosition(const DockingPosition& stored)
{
    DockingPosition position = stored;
    position.window = m_hWnd;
    // Remembered before any placement, so Show can use it even when placement below fails.
    m_position = position;
    m_hasPosition = true;
    // A record of an earlier run names no container that still exists: the
    // frame takes the pane back at its side when it is shown.
    if (!m_position.container && position.side.IsDocked())
        m_position.container = m_sender.Frame();
    bool placed = false;
    // A pinned, shown pane goes straight to its bar, with the saved row size as the pin size.
    if (position.side.IsPinned() && position.shown) {
        // Straight onto its bar: docked first, it would squeeze the row it
        // passed through and leave it so.
        if (IsDocked() && !Undock())
            return false;
        if (!::IsRectEmpty(&position.floatingRect))
            m_floatingRect = position.floatingRect;
        return PinUp(position.side, position.place.rowSize, false);
    }
    if (position.shown && position.docked) {
        m_floatingRect = position.floatingRect;
        placed = DockAtPosition(position);
    } else {
        if (IsDocked() && !Undock())
            return false;
        m_floatingRect = position.floatingRect;
        // Shown, the pane moves to the top of the z-order because the insert-after handle is null;
        // hidden, its z-order is left alone.
        const UINT show = position.shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW | SWP_NOZORDER;
        placed = SetWindowPos(nullptr, position.floatingRect, show | SWP_NOACTIVATE);
    }
    return placed;
}

LRESULT CTabbedAutoHideDockingWindow::OnSize(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    // A minimised pane has an empty client area, so the client keeps its size.
    if (wParam != SIZE_MINIMIZED && m_client)
        FitClient();
    handled = false;
    return 0;
}

LRESULT CTabbedAutoHideDockingWindow::OnEraseBackground(UINT, WPARAM, LPARAM, bool& handled)
{
    // With a client covering the pane, returning 1 as handled skips the erase; without one, the
    // default handler paints the background.
    handled = m_client != nullptr;
    return 1;
}

LRESULT CTabbedAutoHideDockingWindow::OnSetFocus(UINT, WPARAM, LPARAM, bool& handled)
{
    // A hidden client does not get the focus; handled stays false so the message also reaches
    // other handlers.
    if (m_client && ::IsWindowVisible(m_client))
        ::SetFocus(m_client);
    handled = false;
    return 0;
}
