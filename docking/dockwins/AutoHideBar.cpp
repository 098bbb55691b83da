/*
 * Keeps the pinned labels along one edge of the frame, and lays them out, hit-tests them and
 * paints them in a single order. SetRect stores the bar's rectangle. When there are labels, it
 * measures each label's desired width in the bar's font and lets AutoHideLabelWidths share the
 * bar's length among them; each label keeps its width. FromPoint and Draw then walk the labels
 * from the start of DrawingRect, each label taking its width plus AutoHideLabelGap, so a click
 * lands on the label drawn there. Widths are recomputed only through SetRect, so it has to run
 * again after the labels change.
 */
#include "docking/dockwins/AutoHideBar.h"

#include "docking/dockwins/AutoHideGeometry.h"
#include "docking/dockwins/DockingSettings.h"
#include "winlib/DeviceContext.h"
#include "winlib/GdiObject.h"

namespace dockwins {

namespace {

// Room left free on the bar's inner side, the side away from the frame edge it lies on.
constexpr int innerMargin = 2;
// Room left free at both ends of the bar, along its length.
constexpr int endMargin = 3;

} // namespace

void CAutoHideBar::SetRect(HDC dc, const RECT& rect)
{
    // The rectangle is kept even with no labels; widths are computed only when there are labels to
    // share it.
    m_rect = rect;
    if (!IsEmpty())
        CalculateLabelWidths(dc);
}

// A linear search by owner. The index is written only on a hit, so a caller must not read it after
// a null result.
IPinnedLabel* CAutoHideBar::Find(HWND window, size_t* index) const
{
    for (size_t i = 0; i < m_labels.size(); ++i) {
        if (m_labels[i]->IsOwner(window)) {
            if (index)
                *index = i;
            return m_labels[i].get();
        }
    }
    return nullptr;
}

bool CAutoHideBar::Remove(HWND window, HWND frame, HWND manager, DockingPosition* position)
{
    size_t index = 0;
    IPinnedLabel* label = Find(window, &index);
    if (!label)
        return false;
    IPinnedLabel* replacement = nullptr;
    // With a position, the window is unpinned back into the frame at this bar's edge. The
    // replacement stays null, so the label is then dropped from the bar.
    if (position) {
        position->side = CDockingSide(m_side.GetEdge() | CDockingSide::Single | CDockingSide::Pinned);
        label->Unpin(frame, manager, position);
    } else {
        // Without a position, the label decides. It returns itself when it still holds other
        // windows and stays as it is, another label to take its slot, or null when it holds
        // nothing more.
        replacement = label->Remove(window, manager);
    }
    if (replacement == label)
        return true;
    if (replacement)
        m_labels[index].reset(replacement);
    else
        m_labels.erase(m_labels.begin() + static_cast<std::ptrdiff_t>(index));
    // Once the last label is gone, the bar's rectangle is cleared as well.
    if (IsEmpty())
        m_rect = {};
    return true;
}

HFONT CAutoHideBar::Font() const
{
    const CDockingSettings& settings = CDockingSettings::Instance();
    return IsHorizontal() ? settings.HorizontalGuiFont() : settings.VerticalGuiFont();
}

// The bar's font is selected while measuring, so the desired widths match the text Draw writes.
// The length shared out is the whole rectangle's along the bar, and the widths returned are
// matched to the labels by index.
void CAutoHideBar::CalculateLabelWidths(HDC dc)
{
    const CSelectObject font(dc, Font());
    std::vector<int> desired;
    for (const auto& label : m_labels)
        desired.push_back(label->DesiredWidth(dc));
    const int length = IsHorizontal() ? m_rect.right - m_rect.left : m_rect.bottom - m_rect.top;
    const std::vector<int> widths = AutoHideLabelWidths(length, desired);
    for (size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i]->SetWidth(widths[i]);
}

// The part of the bar that labels go in. For a top bar {0,0,900,24}, the bottom drops by
// innerMargin to 22, then both ends shrink by endMargin, giving {3,0,897,22}. The default case is
// the right edge.
RECT CAutoHideBar::DrawingRect() const
{
    RECT rect = m_rect;
    switch (m_side.GetEdge()) {
    case CDockingSide::Top:
        rect.bottom -= innerMargin;
        break;
    case CDockingSide::Bottom:
        rect.top += innerMargin;
        break;
    case CDockingSide::Left:
        rect.right -= innerMargin;
        break;
    default:
        rect.left += innerMargin;
        break;
    }
    if (IsHorizontal())
        ::InflateRect(&rect, -endMargin, 0);
    else
        ::InflateRect(&rect, 0, -endMargin);
    return rect;
}

// Example: span.left 3 with widths 60 and 80 gives the first label [3,63) and the second [63+gap,
// 143+gap). A point in a gap or past the last label finds nothing. The label is given the offset
// from its own start.
const CPinnedWindow* CAutoHideBar::FromPoint(POINT point, bool activate) const
{
    if (IsEmpty() || !::PtInRect(&m_rect, point))
        return nullptr;
    const RECT span = DrawingRect();
    const int along = IsHorizontal() ? point.x : point.y;
    int start = IsHorizontal() ? span.left : span.top;
    for (const auto& label : m_labels) {
        const int end = start + label->GetWidth();
        if (along >= start && along < end)
            return label->FromPoint(along - start, activate);
        start = end + AutoHideLabelGap;
    }
    return nullptr;
}

void CAutoHideBar::Draw(HDC dc, bool erase) const
{
    if (IsEmpty())
        return;
    const CDockingSettings& settings = CDockingSettings::Instance();
    // Only on request is the whole bar, margins included, filled with the background colour.
    if (erase) {
        const CBrush background(::CreateSolidBrush(settings.BarBackgroundColor()));
        const CSelectObject selected(dc, background);
        ::PatBlt(dc, m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top, PATCOPY);
    }
    const CPen shadow(::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW)));
    const CPen face(::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNFACE)));
    // The saved state is restored only after the selections below are undone, because locals are
    // destroyed in reverse order.
    const CSavedDC saved(dc);
    const CSelectObject selectedPen(dc, shadow);
    const CSelectObject selectedBrush(dc, ::GetSysColorBrush(COLOR_BTNFACE));
    const CSelectObject selectedFont(dc, Font());
    ::SetTextColor(dc, settings.DimmedTextColor());
    ::SetBkMode(dc, TRANSPARENT);

    const RECT span = DrawingRect();
    const bool horizontal = IsHorizontal();
    const int length = horizontal ? span.right - span.left : span.bottom - span.top;
    const int count = static_cast<int>(m_labels.size());
    // Count labels leave count - 1 gaps between them. When the gaps alone fill the length, no
    // label has room and nothing is drawn; for example, 3 labels need 2 gaps.
    if (count * AutoHideLabelGap - AutoHideLabelGap >= length)
        return;
    int start = horizontal ? span.left : span.top;
    for (const auto& label : m_labels) {
        const int end = start + label->GetWidth();
        RECT rect = span;
        if (horizontal) {
            rect.left = start;
            rect.right = end;
        } else {
            rect.top = start;
            rect.bottom = end;
        }
        label->Draw(dc, rect, horizontal);
        // The label's outer edge is left open so it looks attached to the frame's border.
        const CSelectObject edge(dc, face);
        switch (m_side.GetEdge()) {
        case CDockingSide::Top:
            ::MoveToEx(dc, start + 1, rect.top, nullptr);
            ::LineTo(dc, end - 1, rect.top);
            break;
        case CDockingSide::Bottom:
            ::MoveToEx(dc, start + 1, rect.bottom - 1, nullptr);
            ::LineTo(dc, end - 1, rect.bottom - 1);
            break;
        case CDockingSide::Left:
            ::MoveToEx(dc, rect.left, start + 1, nullptr);
            ::LineTo(dc, rect.left, end - 1);
            break;
        default:
            ::MoveToEx(dc, rect.right - 1, start + 1, nullptr);
            ::LineTo(dc, rect.right - 1, end - 1);
            break;
        }
        // The same stepping as FromPoint, so the painted positions and the hit-tested positions
        // agree.
        start = end + AutoHideLabelGap;
    }
}

} // namespace dockwins
