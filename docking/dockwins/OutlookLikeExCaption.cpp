/*
 * Lays out and paints a caption band that carries a close button and a pin button. CalculateRect
 * takes the band from the window rectangle, then cuts the close button and after it the pin button
 * off the band's far end. Draw fills the band, writes the shortened title in the space before the
 * pin, paints both buttons and etches a border. Button maps a hit code to a button, whose pressed,
 * released and hot states repaint it through a window DC with a matching edge. The band's
 * thickness follows the height of the GUI font for the current orientation.
 */
#include "docking/dockwins/OutlookLikeExCaption.h"

#include "docking/dockwins/CaptionColors.h"
#include "docking/dockwins/DockingSettings.h"
#include "docking/dockwins/DrawEllipsisText.h"
#include "docking/dockwins/IconPair.h"
#include "winlib/DeviceContext.h"
#include "winlib/GdiObject.h"
#include "winlib/Window.h"

namespace dockwins {

namespace {

void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
}

} // namespace

// Makes a square inset 3 pixels at the right end (horizontal) or top end (vertical) and shrinks
// the caption so the next button lands beside it. Example: caption 0..100 by 0..20 gives 3..97 by
// 3..17, a height of 14, so b.left = 83 and caption.right becomes 83.
RECT COutlookLikeExCaption::CButton::Place(RECT& caption, bool horizontal)
{
    RECT b = caption;
    ::InflateRect(&b, -3, -3);
    if (horizontal) {
        b.left = b.right - (b.bottom - b.top);
        caption.right = b.left;
    } else {
        b.bottom = b.top + (b.right - b.left);
        caption.top = b.bottom;
    }
    return b;
}

void COutlookLikeExCaption::CButton::DrawWithEdge(HWND window, UINT edge)
{
    const CWindowDC dc(window);
    Draw(dc);
    if (edge) {
        // DrawEdge takes a non-const rectangle, so it gets a copy of the button rectangle.
        RECT rect = m_rect;
        ::DrawEdge(dc, &rect, edge, BF_RECT);
    }
}

void COutlookLikeExCaption::CButton::DrawPressed(HWND window)
{
    DrawWithEdge(window, BDR_SUNKENOUTER);
}

void COutlookLikeExCaption::CButton::DrawReleased(HWND window)
{
    // Draw refills the whole button, so repainting it with no edge removes the edge left by a hot
    // or pressed state.
    DrawWithEdge(window, 0);
}

void COutlookLikeExCaption::CButton::DrawHot(HWND window)
{
    DrawWithEdge(window, BDR_RAISEDINNER);
}

void COutlookLikeExCaption::CPinButton::Draw(HDC dc)
{
    const CCaptionColors colors(dc);
    ::FillRect(dc, &m_rect, colors.BackgroundBrush());
    // The spare width and height are split evenly to centre the 11-pixel icon: a 14-pixel button
    // has 3 spare pixels, so the icon starts 1 pixel in. A button smaller than the icon puts the
    // icon at its top-left corner.
    const int spareX = m_rect.right - m_rect.left - CIconPair::size;
    const int spareY = m_rect.bottom - m_rect.top - CIconPair::size;
    ::DrawIconEx(dc, m_rect.left + (spareX > 0 ? spareX / 2 : 0), m_rect.top + (spareY > 0 ? spareY / 2 : 0),
                 CIconPair::PinIcons().Icon(pinned), CIconPair::size, CIconPair::size, 0, nullptr, DI_NORMAL);
}

void COutlookLikeExCaption::CCloseButton::Draw(HDC dc)
{
    const CCaptionColors colors(dc);
    ::FillRect(dc, &m_rect, colors.BackgroundBrush());
    // The selector is declared after the pen, so it is destroyed first and the pen is no longer
    // selected when it is deleted.
    const CPen pen(::CreatePen(PS_SOLID, 1, colors.TextColor()));
    const CSelectObject selected(dc, pen);
    const RECT& r = m_rect;
    // Each diagonal is drawn twice, one pixel apart, to make it 2 pixels thick. LineTo leaves out
    // its end point, so each end reaches one pixel past the last pixel that is drawn.
    Line(dc, r.left + 5, r.top + 5, r.right - 5, r.bottom - 5);
    Line(dc, r.left + 6, r.top + 5, r.right - 4, r.bottom - 5);
    Line(dc, r.left + 5, r.bottom - 6, r.right - 5, r.top + 4);
    Line(dc, r.left + 6, r.bottom - 6, r.right - 4, r.top + 4);
}

int COutlookLikeExCaption::ThicknessFor(bool horizontal)
{
    const CDockingSettings& settings = CDockingSettings::Instance();
    const CClientDC screen(nullptr);
    const CSelectObject selected(screen, horizontal ? settings.HorizontalGuiFont() : settings.VerticalGuiFont());
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(screen, &metrics);
    // The font height plus 10 pixels of padding; a vertical band measures the vertical font.
    return metrics.tmHeight + 10;
}

COutlookLikeExCaption::COutlookLikeExCaption()
{
    m_horizontal = true;
    // Starts horizontal, so SetOrientation only measures again when the orientation really
    // changes.
    m_thickness = ThicknessFor(true);
}

void COutlookLikeExCaption::SetOrientation(bool horizontal)
{
    if (horizontal == m_horizontal)
        return;
    m_horizontal = horizontal;
    m_thickness = ThicknessFor(horizontal);
}

void COutlookLikeExCaption::CalculateRect(RECT& windowRect, bool atStart)
{
    TakeBand(windowRect, atStart);
    // Buttons shrink only this copy, so m_rect keeps the whole band for Draw; the close button is
    // placed first and takes the outermost end.
    RECT rest = m_rect;
    m_close.CalculateRect(rest, m_horizontal);
    m_pin.CalculateRect(rest, m_horizontal);
}

CCaptionBase::CButton* COutlookLikeExCaption::Button(int hitCode)
{
    if (hitCode == HitPin)
        return &m_pin;
    if (hitCode == HitClose)
        return &m_close;
    return nullptr;
}

void COutlookLikeExCaption::Draw(HWND window, HDC dc)
{
    const CCaptionColors colors(window);
    ::FillRect(dc, &m_rect, colors.BackgroundBrush());
    const EString text = CWindow(window).GetWindowText();
    RECT textRect = m_rect;
    const CDockingSettings& settings = CDockingSettings::Instance();
    HFONT font = nullptr;
    if (m_horizontal) {
        textRect.left += 12;
        // The text stops 3 pixels before the pin button, so CalculateRect must have run before
        // Draw.
        textRect.right = m_pin.Rect().left - 3;
        font = settings.HorizontalGuiFont();
    } else {
        textRect.bottom -= 8;
        textRect.top = m_pin.Rect().bottom + 3;
        font = settings.VerticalGuiFont();
    }
    // No text is drawn when the title is empty or the buttons have left no room.
    if (!text.empty() && !::IsRectEmpty(&textRect)) {
        // Restores the previous font, text colour and background mode when the block ends.
        const CSavedDC saved(dc);
        const CSelectObject selected(dc, font);
        ::SetTextColor(dc, colors.TextColor());
        ::SetBkMode(dc, TRANSPARENT);
        DrawEllipsisText(dc, text.c_str(), static_cast<int>(text.size()), textRect, m_horizontal);
    }
    m_close.Draw(dc);
    m_pin.Draw(dc);
    // The etched border is drawn last, so it lies over the fill and the buttons.
    RECT edge = m_rect;
    ::DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
}

} // namespace dockwins
