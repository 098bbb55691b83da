/*
 * Builds the busy notice and keeps the rest of the thread's windows shut while it stands. The
 * constructor measures the text with the stock GUI font, sizes a captioned popup to hold a label,
 * a marquee bar and, when work can be stopped, a Cancel button, and centres it over the owner.
 * After showing it, the constructor disables every other visible, enabled window of the thread. A
 * thread-local pointer chains nested instances so CancelShown reaches the innermost one. The
 * cancel callback runs at most once, whether from the button, Esc or CancelShown. The destructor
 * undoes all of this in order.
 */
#include "dialogs/BusyWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "dialogs/TranslatedOrKey.h"
#include "foundation/AppWindow.h"
#include "winlib/DeviceContext.h"
#include "winlib/GdiObject.h"

namespace {

// The stock font belongs to the system and is never deleted; the measuring and every child use the
// same one, so the label fits its text.
HFONT MessageFont()
{
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// Measures on the screen DC with that font selected; DT_CALCRECT only fills bounds and draws
// nothing, and DT_NOPREFIX measures an ampersand as the SS_NOPREFIX label shows it.
SIZE TextSize(const EString& text)
{
    const CClientDC screen(nullptr);
    const CSelectObject font(screen, MessageFont());
    RECT bounds = {0, 0, 0, 0};
    ::DrawTextW(screen, text.c_str(), -1, &bounds, DT_CALCRECT | DT_NOPREFIX);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

// The id travels in the HMENU parameter as the child's control id, which is how
// GetDlgItem(IDCANCEL) finds the button later; WM_SETFONT asks for no redraw since nothing is
// shown yet.
HWND CreateChild(HWND parent, const wchar_t* className, DWORD style, const RECT& place, int id = 0)
{
    const HWND child = ::CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                                         place.right - place.left, place.bottom - place.top, parent,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                         ::GetModuleHandleW(nullptr), nullptr);
    if (child)
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont()), FALSE);
    return child;
}

} // namespace

thread_local CBusyWindow* CBusyWindow::s_shown = nullptr;

CBusyWindow::CBusyWindow(HWND owner, const EString& text, std::function<void()> cancel)
    : m_cancel(std::move(cancel))
{
    // Pushed before the owner check, so an instance that shows nothing still becomes the innermost
    // and is popped by its destructor.
    m_outer = std::exchange(s_shown, this);
    if (!owner)
        return;
    const SIZE textSize = TextSize(text);
    // A text 200 px wide needs 200 + 24 = 224, below the minimum, so the client is 300 wide.
    const int clientWidth = std::max(kMinimumWidth, static_cast<int>(textSize.cx) + 2 * kMargin);
    // With a text 16 px high: 12 + 16 + 12 + 16 + 12 = 68; a Cancel button adds 24 + 12, giving
    // 104.
    const int barBottom = kMargin + textSize.cy + kMargin + kBarHeight + kMargin;
    const int clientHeight = barBottom + (m_cancel ? kButtonHeight + kMargin : 0);
    constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_BORDER;
    RECT frame = {0, 0, clientWidth, clientHeight};
    ::AdjustWindowRectEx(&frame, kStyle, FALSE, WS_EX_DLGMODALFRAME);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    RECT ownerRect = {};
    ::GetWindowRect(owner, &ownerRect);
    // When the notice is larger than the owner, the offset goes negative and it overhangs both
    // sides equally.
    const int left = ownerRect.left + (ownerRect.right - ownerRect.left - width) / 2;
    const int top = ownerRect.top + (ownerRect.bottom - ownerRect.top - height) / 2;
    const EString title = AppProductName();
    // If the window cannot be made, no child is made and nothing is disabled; the destructor still
    // restores the chain.
    if (!Create({.parent = owner,
                 .title = title.c_str(),
                 .style = kStyle,
                 .exStyle = WS_EX_DLGMODALFRAME,
                 .rect = {left, top, left + width, top + height}}))
        return;
    const HWND label = CreateChild(m_hWnd, L"STATIC", SS_LEFT | SS_NOPREFIX,
                                   {kMargin, kMargin, clientWidth - kMargin, kMargin + textSize.cy});
    ::SetWindowTextW(label, text.c_str());
    const int barTop = kMargin + textSize.cy + kMargin;
    const HWND bar = CreateChild(m_hWnd, PROGRESS_CLASSW, PBS_MARQUEE,
                                 {kMargin, barTop, clientWidth - kMargin, barTop + kBarHeight});
    ::SendMessageW(bar, PBM_SETMARQUEE, TRUE, 0);
    if (m_cancel) {
        const HWND button = CreateChild(m_hWnd, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP,
                                        {clientWidth - kMargin - kButtonWidth, barBottom, clientWidth - kMargin,
                                         barBottom + kButtonHeight},
                                        IDCANCEL);
        ::SetWindowTextW(button, TranslatedOrKey(L"Cancel").c_str());
    }
    // Read before ShowWindow takes the focus, so the destructor can hand it back.
    m_focus = ::GetFocus();
    // Shown active, it takes the keyboard: no key reaches the plan meanwhile.
    ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
    ::UpdateWindow(m_hWnd);
    ::EnumThreadWindows(::GetCurrentThreadId(), DisableShownWindow, reinterpret_cast<LPARAM>(this));
}

LRESULT CBusyWindow::OnKeyDown(UINT, WPARAM key, LPARAM, bool& handled)
{
    // Other keys, or Esc with nothing to cancel, go on to default handling.
    if (key != VK_ESCAPE || !m_cancel) {
        handled = false;
        return 0;
    }
    bool stopping = true;
    return OnCancel(0, IDCANCEL, nullptr, stopping);
}

LRESULT CBusyWindow::OnCancel(WORD, WORD, HWND, bool&)
{
    if (!m_cancel)
        return 0;
    // The callback is moved out and the member cleared before it runs. A second click, Esc or
    // CancelShown, even one raised while cancel() runs, then finds nothing and returns.
    const std::function<void()> cancel = std::move(m_cancel);
    m_cancel = nullptr;
    // Asked once: the button goes grey, and the keyboard stays with this window.
    const HWND button = GetDlgItem(IDCANCEL);
    // Focus leaves the button before it is disabled, so Esc still reaches this window.
    if (::GetFocus() == button)
        ::SetFocus(m_hWnd);
    ::EnableWindow(button, FALSE);
    cancel();
    return 0;
}

BOOL CALLBACK CBusyWindow::DisableShownWindow(HWND window, LPARAM self)
{
    auto& busy = *reinterpret_cast<CBusyWindow*>(self);
    if (window != busy.m_hWnd && ::IsWindowVisible(window) && ::IsWindowEnabled(window)) {
        ::EnableWindow(window, FALSE);
        busy.m_disabled.push_back(window);
    }
    // TRUE keeps the enumeration going over all the thread's top-level windows.
    return TRUE;
}

bool CBusyWindow::CancelShown()
{
    // Only the innermost instance is asked, even when an outer one could be cancelled.
    if (!s_shown || !s_shown->m_cancel)
        return false;
    bool stopping = true;
    s_shown->OnCancel(0, IDCANCEL, nullptr, stopping);
    return true;
}

CBusyWindow::~CBusyWindow()
{
    // Nested instances must be destroyed in reverse order of construction for the chain to stay
    // right.
    s_shown = m_outer;
    // Those first, so that the activation goes back to the owner.
    for (const HWND window : m_disabled)
        if (::IsWindow(window))
            ::EnableWindow(window, TRUE);
    // Null when there was no owner or Create failed.
    if (m_hWnd)
        ::DestroyWindow(m_hWnd);
    // The keyboard goes back where it was.
    if (m_focus && ::IsWindow(m_focus) && ::IsWindowEnabled(m_focus) && ::GetFocus() != m_focus)
        ::SetFocus(m_focus);
}
