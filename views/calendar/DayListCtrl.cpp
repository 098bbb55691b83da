/*
 * Handles messages for a list control in a calendar view. It forwards context menus to the parent
 * and view messages to the owner, and reports checkbox clicks and toggles through callbacks.
 * Handlers that set handled to false leave the message marked unhandled, so it goes on to further
 * processing.
 */
#include "views/calendar/DayListCtrl.h"

#include "views/common/ListHandler.h"
#include "views/common/ViewMessages.h"

CDayListCtrl::~CDayListCtrl()
{
    // The window is destroyed only while it still exists.
    if (m_hWnd)
        DestroyWindow();
}

LRESULT CDayListCtrl::OnCreate(UINT, WPARAM, LPARAM, bool& handled)
{
    // The tip is created only once the list window exists, because it needs that window's handle.
    m_tip.Create(m_hWnd);
    handled = false;
    return 0;
}

LRESULT CDayListCtrl::OnContextMenu(UINT message, WPARAM wParam, LPARAM lParam, bool&)
{
    // The row under the click is selected first, so the parent's menu acts on that row.
    ListHandler(m_hWnd).SelectRowForMenu(lParam);
    return ::SendMessageW(GetParent(), message, wParam, lParam);
}

LRESULT CDayListCtrl::OnSetFocus(UINT, WPARAM, LPARAM, bool& handled)
{
    if (m_owner)
        m_owner->SendViewMessage(WM_VIEW_ACTIVATE, 0, 0);
    handled = false;
    return 0;
}

LRESULT CDayListCtrl::OnMouseMove(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    // The casts to short sign-extend the coordinates, so points left of or above the client area
    // stay negative.
    m_tip.OnMouseMove({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
    handled = false;
    return 0;
}

LRESULT CDayListCtrl::OnLeftButtonDown(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    handled = false;
    const POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const int row = ListHandler(m_hWnd).CheckBoxRowAt(point);
    // A negative row means the click missed every checkbox. The click still goes on to the list,
    // so its usual handling happens too.
    if (row >= 0 && onCheckBoxClicked)
        onCheckBoxClicked(row);
    return 0;
}

LRESULT CDayListCtrl::OnToOwner(UINT message, WPARAM wParam, LPARAM lParam, bool&)
{
    // Without an owner the message is answered with 0.
    return m_owner ? m_owner->SendViewMessage(message, wParam, lParam) : 0;
}

LRESULT CDayListCtrl::OnToggle(UINT, WPARAM wParam, LPARAM, bool&)
{
    if (onToggleCompleted)
        onToggleCompleted(static_cast<int>(wParam));
    return 0;
}
