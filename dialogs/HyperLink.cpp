/*
 * Turns a static control into a clickable link by subclassing it. Attach keeps the URL and makes
 * an underlined copy of the control's font. The handlers claim the mouse, show a hand cursor, and
 * on a left button release pass the URL to the page opener. Painting draws the text in link blue
 * over the background the parent gives its statics. The opener is one function pointer shared by
 * every link; SetPageOpener replaces it for all of them, and a null restores the shell opener.
 */
#include "dialogs/HyperLink.h"

#include "foundation/FileSystem.h"
#include "winlib/DeviceContext.h"

namespace {

constexpr COLORREF kLinkColour = RGB(0, 0, 238);

bool OpenInBrowser(const EString& url)
{
    return FileSystem::OpenWithShell(url, EString(), false);
}

CHyperLink::PageOpener s_opener = &OpenInBrowser;

} // namespace

void CHyperLink::SetPageOpener(PageOpener opener)
{
    s_opener = opener ? opener : &OpenInBrowser;
}

bool CHyperLink::Attach(HWND control, const EString& url)
{
    m_url = url;
    if (!control || !SubclassWindow(control))
        return false;
    LOGFONTW font = {};
    const HFONT shown = GetFont();
    // When the control has no font, the default GUI font's description is copied instead; if that
    // also fails, m_underlined stays empty and painting uses the control's own font.
    if (::GetObjectW(shown ? shown : ::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font)) {
        font.lfUnderline = TRUE;
        m_underlined.Attach(::CreateFontIndirectW(&font));
    }
    return true;
}

LRESULT CHyperLink::OnSetCursor(UINT, WPARAM, LPARAM, bool&)
{
    ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
    return TRUE;
}

LRESULT CHyperLink::OnClick(UINT, WPARAM, LPARAM, bool& handled)
{
    s_opener(m_url);
    handled = false;
    return 0;
}

LRESULT CHyperLink::OnPaint(UINT, WPARAM, LPARAM, bool&)
{
    const CPaintDC dc(m_hWnd);
    RECT client = GetClientRect();
    const HWND parent = ::GetParent(m_hWnd);
    // The dialog's own background, as the static would have it.
    const HDC painted = dc;
    // WM_CTLCOLORSTATIC asks the parent for the brush it gives its statics; a null answer falls
    // back to the button face colour.
    const HBRUSH background = reinterpret_cast<HBRUSH>(::SendMessageW(
        parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(painted), reinterpret_cast<LPARAM>(m_hWnd)));
    ::FillRect(dc, &client, background ? background : ::GetSysColorBrush(COLOR_BTNFACE));
    const CSelectObject font(dc, m_underlined.IsNull() ? GetFont() : m_underlined.Get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, kLinkColour);
    const EString text = GetWindowText();
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    return 0;
}
