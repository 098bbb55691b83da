/*
 * Shows a small notice near the taskbar's right end, naming a time entry and its length in hours.
 * ShowTrayPopup builds the text with TrayNoticeText and hands it to TrayPopupWindow::Show. Show
 * creates the shared window s_current on first use, placed by NoticeRect and PlaceTrayNotice; each
 * call then replaces its text, repaints it and starts the show timer. The show timer raises the
 * window topmost without activating it and starts the hide timer, which hides it. Closing also
 * only hides, and the destructor clears s_current.
 */
#include "dialogs/TrayPopupWindow.h"

#include <algorithm>

#include "document/model/TimeRange.h"
#include "foundation/Language.h"
#include "foundation/Locale.h"
#include "foundation/TimeParser.h"
#include "winlib/DeviceContext.h"
#include "winlib/GdiObject.h"

namespace {

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}
int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

// A taskbar that is hidden, or reported with no size (as where there is no
// shell), says nothing about where the screen ends.
bool TaskbarRect(RECT& rect)
{
    const HWND taskbar = ::FindWindowW(L"Shell_TrayWnd", nullptr);
    return taskbar && ::IsWindowVisible(taskbar) && ::GetWindowRect(taskbar, &rect);
}

RECT NoticeRect()
{
    RECT workArea = {};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0))
        ::GetClientRect(::GetDesktopWindow(), &workArea);
    RECT taskbar = {};
    const bool shown = TaskbarRect(taskbar);
    return PlaceTrayNotice(shown, taskbar, workArea);
}

} // namespace

RECT PlaceTrayNotice(bool taskbarShown, const RECT& taskbar, const RECT& workArea)
{
    const int width = TrayPopupWindow::kWidth;
    const int height = TrayPopupWindow::kHeight;
    // Without a usable taskbar, the notice sits in the work area's bottom-right corner.
    RECT notice = {workArea.right - width, workArea.bottom - height, workArea.right, workArea.bottom};
    if (taskbarShown && Width(taskbar) > 0 && Height(taskbar) > 0)
        notice = {taskbar.right - width, taskbar.top - height, taskbar.right, taskbar.top};
    // Into the work area: a taskbar at the top or off the screen would
    // otherwise put the notice where nobody sees it.
    const int left = std::max<int>(workArea.left, std::min<int>(notice.left, workArea.right - width));
    const int top = std::max<int>(workArea.top, std::min<int>(notice.top, workArea.bottom - height));
    return {left, top, left + width, top + height};
}

EString TrayNoticeText(const EString& name, double hours)
{
    // The singular is used only when RoundTo(hours, 1) gives exactly 1.0; any other value reads
    // "hours".
    const wchar_t* plural = AdvMath::RoundTo(hours, 1) == 1.0 ? L"" : L"s";
    EString text = name;
    text += L"\n ";
    text += Locale::FormatDecimal(hours);
    text += L" hour";
    text += plural;
    return text;
}

TrayPopupWindow::~TrayPopupWindow()
{
    // s_current must not point at a window object that no longer exists; the next Show then
    // creates a new window.
    if (s_current == this)
        s_current = nullptr;
}

void TrayPopupWindow::Show(const EString& text)
{
    if (!s_current) {
        // An empty translation falls back to the English caption.
        const EString caption = Resource::Translate(L"ItsTimeFor");
        s_current = New({.title = caption.empty() ? L"It's time for" : caption.c_str(),
                         .style = WS_CAPTION | WS_SYSMENU,
                         .exStyle = WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE,
                         .rect = NoticeRect()});
        // If creation fails, the text is dropped and s_current stays null, so a later call tries
        // again.
        if (!s_current)
            return;
    }
    s_current->m_text = text;
    s_current->Invalidate(true);
    // The window is not shown here: it appears only when kShowTimer fires after kShowDelayMs.
    s_current->SetTimer(kShowTimer, kShowDelayMs);
}

void TrayPopupWindow::Destroy()
{
    if (s_current)
        s_current->DestroyWindow();
}

LRESULT TrayPopupWindow::OnTimer(UINT, WPARAM timer, LPARAM, bool& handled)
{
    // Both timers are one-shot: each is killed as soon as it fires.
    KillTimer(timer);
    if (timer == kShowTimer) {
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        SetTimer(kHideTimer, kShownMs);
    } else if (timer == kHideTimer) {
        ShowWindow(SW_HIDE);
    } else {
        // Other timer ids are left unhandled for default processing.
        handled = false;
    }
    return 0;
}

LRESULT TrayPopupWindow::OnPaint(UINT, WPARAM, LPARAM, bool&)
{
    const CPaintDC dc(m_hWnd);
    RECT client = GetClientRect();
    ::SetBkMode(dc, TRANSPARENT);
    const CSelectObject font(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetTextColor(dc, ::GetSysColor(COLOR_INFOTEXT));
    ::DrawTextW(dc, m_text.c_str(), static_cast<int>(m_text.size()), &client, DT_WORDBREAK);
    return 0;
}

// The close box only hides: the next notice reuses the window.
LRESULT TrayPopupWindow::OnClose(UINT, WPARAM, LPARAM, bool&)
{
    ShowWindow(SW_HIDE);
    return 0;
}

void ShowTrayPopup(const TimeRange& entry)
{
    TrayPopupWindow::Show(TrayNoticeText(entry.GetName(), entry.GetDurationHours()));
}
