#include "views/common/DropDownWindow.h"

HWND CDropDownWindow::Create(HWND owner)
{
    return CWindowImpl<CDropDownWindow>::Create(
        CreateArgs{.parent = owner, .style = WS_POPUP | WS_BORDER, .rect = {0, 0, 299, 301}});
}

LRESULT CDropDownWindow::OnWindowPosChanged(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    handled = false;
    // Shown at the size it already has, the window hears of no WM_SIZE: the
    // child is fitted whenever the window is shown as well as sized.
    const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
    if ((position->flags & SWP_NOSIZE) && !(position->flags & SWP_SHOWWINDOW))
        return 0;
    if (const HWND child = ::GetWindow(m_hWnd, GW_CHILD)) {
        const RECT client = GetClientRect();
        ::SetWindowPos(child, nullptr, 1, 1, client.right - 1, client.bottom - 1,
                       SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    return 0;
}
