/*
 * A scrolling child window of the day planner control that paints the 24-hour time column, the
 * hour grid of each shown day, the laid-out item boxes and the marks for entries that have no box,
 * and turns mouse input into selection, edge drags and notifications to the control. Everything is
 * drawn in content coordinates spanning 24 hours, shifted by the scroll offset. Paint runs the
 * layout when it is dirty, rebuilds the hour cells, stores each record's rectangle and the marks'
 * rectangles, and rebuilds the tooltips when a layout is new or the marks moved. Hit testing,
 * handles and tooltips all read the rectangles left by the last paint, so a paint must come first.
 */
#include "views/calendar/PlannerPaneCtrl.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "dialogs/TranslatedOrKey.h"
#include "foundation/Locale.h"
#include "foundation/TimeParser.h"
#include "views/calendar/DayPlannerCtrl.h"
#include "views/calendar/PlannerGeometry.h"
#include "views/calendar/PlannerItemText.h"
#include "views/calendar/PlannerLayout.h"
#include "winlib/DeviceContext.h"
#include "winlib/MemoryDC.h"

namespace {

constexpr COLORREF kNowMarker = RGB(76, 28, 156);
constexpr COLORREF kCheckDark = RGB(0, 153, 0);
constexpr COLORREF kCheckLight = RGB(102, 204, 51);
// Half the side of a selection handle: Square makes a 6-pixel square centred on its point.
constexpr int kHandleHalf = 3;
// The tips of the marks of entries not shown; below it, the tips of placed records by their index.
constexpr UINT_PTR kMarkToolBase = 0x40000000;
// A mark's tip lists this many of its entries, then counts the others.
constexpr size_t kMarkTipEntries = 15;
// ListedName cuts subjects longer than this many characters.
constexpr size_t kMarkTipNameLength = 60;

// Fills with ExtTextOut's opaque background and no text; the DC's background colour is left set to
// color.
void Fill(HDC dc, const RECT& rect, COLORREF color)
{
    ::SetBkColor(dc, color);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

// LineTo leaves out the end point, so each line stops one pixel short of (x1, y1).
void Line(HDC dc, int x0, int y0, int x1, int y1)
{
    ::MoveToEx(dc, x0, y0, nullptr);
    ::LineTo(dc, x1, y1);
}

RECT Square(int x, int y)
{
    return {x - kHandleHalf, y - kHandleHalf, x + kHandleHalf, y + kHandleHalf};
}

// A 10-pixel check box inset 2 from the item's top-right corner, its bottom clipped to the item;
// item {54,540,146,599} gives {134,542,144,552}. Drawing and the click test both use it, so they
// agree.
RECT MarkBoxOf(const RECT& item)
{
    return {item.right - 12, item.top + 2, item.right - 2, std::min(item.top + 12, item.bottom)};
}

// Writes at most 15 characters; the zeroed buffer keeps the text terminated when _snwprintf
// truncates.
EString Formatted(const wchar_t* format, long value)
{
    wchar_t text[16] = {};
    ::_snwprintf(text, 15, format, value);
    return text;
}

// Converts an automation date (days as a double); on failure the zeroed SYSTEMTIME is returned.
SYSTEMTIME ToSystemTime(double date)
{
    SYSTEMTIME time = {};
    ::VariantTimeToSystemTime(date, &time);
    return time;
}

EString TimeWithoutSeconds(double date)
{
    const SYSTEMTIME time = ToSystemTime(date);
    wchar_t text[40] = {};
    ::GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &time, nullptr, text, 40);
    return text;
}

// A name on one line of a list: its line breaks are blanks, a long one is cut.
EString ListedName(const EString& name)
{
    // Where the cut would fall between a high and a low surrogate, one more character is dropped
    // so no half pair remains.
    size_t length = std::min(name.size(), kMarkTipNameLength);
    if (length < name.size() && name[length] >= 0xDC00 && name[length] <= 0xDFFF)
        --length;
    EString listed(name.substr(0, length));
    for (wchar_t& c : listed)
        if (c == L'\r' || c == L'\n')
            c = L' ';
    // The ellipsis marks only a name that was actually shortened.
    if (length < name.size())
        listed += L"...";
    return listed;
}

// The translation of the key with its "%d" replaced by the count.
EString CountedText(const wchar_t* key, size_t count)
{
    // The translated text for key, its "%d" replaced by the decimal count.
    EString text = TranslatedOrKey(key);
    text.Replace(L"%d", std::to_wstring(count).c_str());
    return text;
}

// "+3", or "3" where a narrow box holds no more.
std::wstring MarkLabel(size_t count, bool countAlone)
{
    // MarkLabel(3, false) is "+3", MarkLabel(3, true) is "3".
    return (countAlone ? L"" : L"+") + std::to_wstring(count);
}

// Exact comparison of day values, so a day must be computed the same way on both sides.
bool IsNarrowDay(const std::vector<double>& narrowDays, double day)
{
    return std::find(narrowDays.begin(), narrowDays.end(), day) != narrowDays.end();
}

} // namespace

CPlannerPaneCtrl::CPlannerPaneCtrl(CDayPlannerCtrl& control) : m_control(control), m_settings(control.GetSettings()) {}

// A visible child of the control with its own vertical scroll bar and a placeholder 10-pixel size.
HWND CPlannerPaneCtrl::Create(HWND control)
{
    return CWindowImpl<CPlannerPaneCtrl>::Create(
        CreateArgs{.parent = control, .style = WS_CHILD | WS_VISIBLE | WS_VSCROLL, .rect = {0, 0, 10, 10}, .id = 1});
}

// 0 before the window exists, so scrolling limits computed early clamp to 0.
int CPlannerPaneCtrl::GetClientHeight() const
{
    return m_hWnd ? GetClientRect().bottom : 0;
}

// The range covers the 24 hours, 0 to 24 * hourHeight - 1, and the page is the client height; with
// hourHeight 40 and a client of 500 the thumb may go up to 460.
void CPlannerPaneCtrl::SetUpScrolling()
{
    if (!m_hWnd)
        return;
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = 24 * m_settings.hourHeight - 1;
    info.nPage = static_cast<UINT>(std::max(0, GetClientHeight()));
    // Re-clamps the offset first, since a resize may leave the old offset past the new limit, so
    // nPos gets the clamped value.
    SetScrollOffset(m_scrollY);
    info.nPos = m_scrollY;
    ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
}

// Clamps to [0, 24 * hourHeight - client height]; an unchanged offset returns early, skipping the
// tooltip rebuild and repaint. Tools are kept in client coordinates, so each scroll must rebuild
// them.
void CPlannerPaneCtrl::SetScrollOffset(int offset)
{
    const int limit = std::max(0, 24 * m_settings.hourHeight - GetClientHeight());
    const int clamped = std::clamp(offset, 0, limit);
    if (clamped == m_scrollY)
        return;
    m_scrollY = clamped;
    // Before the window exists only the offset is kept.
    if (!m_hWnd)
        return;
    ::SetScrollPos(m_hWnd, SB_VERT, m_scrollY, TRUE);
    RebuildToolTips();
    Invalidate(false);
}

void CPlannerPaneCtrl::ScrollToHour(int hour)
{
    SetScrollOffset(ScrollPositionOfHour(hour, m_settings.hourHeight, GetClientHeight()));
}

void CPlannerPaneCtrl::ScrollLines(int lines)
{
    // One line is one hour of content.
    SetScrollOffset(m_scrollY + lines * m_settings.hourHeight);
}

// Lays out only when layoutDirty; the flag is left set here and cleared by Paint after painting,
// which reads it to decide on rebuilding tooltips.
void CPlannerPaneCtrl::EnsureLayout()
{
    if (!m_settings.layoutDirty)
        return;
    LaidOutItems laidOut = LayOutPlannerItems(
        m_settings.items, PlannerLayoutOptions{.firstDay = m_settings.firstDay,
                                               .dayCount = m_settings.dayCount,
                                               .minimumLength = m_settings.minimumLength,
                                               .rowMinutes = m_settings.rowMinutes,
                                               .snapToRows = m_settings.Has(kPlannerSnapToRows)});
    m_settings.placed = std::move(laidOut.placed);
    m_settings.leftOut = std::move(laidOut.leftOut);
    // Once a layout: a day of thousands of entries leaves thousands out.
    m_leftOutGroups = GroupHiddenRecords(m_settings.leftOut);
}

// Hour cells are made only by PaintHourGrid, so an empty list forces a synchronous paint before
// hit testing.
void CPlannerPaneCtrl::EnsureHourCells()
{
    if (m_settings.hourCells.empty() && m_hWnd)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Hour cells: the minute inside the hour comes from y, with 1e-7 guarding against a value just
// under a whole minute; a y at 09:45 gives 585 % 60 = 45, so dateTime is the cell's 09:00 plus 45
// minutes. Items: the first stored record rectangle wins; index is the item index, and dateTime is
// the item's start even on a later day's record.
bool CPlannerPaneCtrl::HitTest(PlannerHit& hit)
{
    const POINT content = ToContent(hit.point);
    if (hit.kind == kHitHourCell) {
        for (size_t i = 0; i < m_settings.hourCells.size(); ++i) {
            const HourCell& cell = m_settings.hourCells[i];
            if (!::PtInRect(&cell.rect, content))
                continue;
            const double time = TimeOfDayAtContentY(content.y, m_settings.hourHeight);
            const int minute = static_cast<int>(std::floor(time * 1440 + 1e-7)) % 60;
            hit.index = static_cast<int>(i);
            hit.dateTime = cell.start + minute / 1440.0;
            hit.rect = cell.rect;
            return true;
        }
        return false;
    }
    const int found = FindPlacedItemAt(m_settings.placed, content);
    if (found < 0)
        return false;
    const PlacedItem& placed = m_settings.placed[static_cast<size_t>(found)];
    hit.index = placed.itemIndex;
    hit.dateTime = m_settings.items[static_cast<size_t>(placed.itemIndex)].start;
    hit.rect = placed.rect;
    return true;
}

// Forwards the pane's mouse messages to the tooltip, which needs them to show; handled stays false
// so the pane's other handlers still get the message.
LRESULT CPlannerPaneCtrl::OnRelayMouse(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    if (m_toolTip) {
        MSG relayed = {m_hWnd, message, wParam, lParam, 0, {}};
        ::SendMessageW(m_toolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
    handled = false;
    return 0;
}

LRESULT CPlannerPaneCtrl::OnCreate(UINT, WPARAM, LPARAM, bool&)
{
    // TTS_NOPREFIX shows "&" in subjects as it is; the maximum width of 300 makes the "\r\n" in
    // tip texts break lines; tips stay up 10 seconds.
    m_toolTip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    if (m_toolTip) {
        ::SendMessageW(m_toolTip, TTM_SETMAXTIPWIDTH, 0, 300);
        RECT margins = {3, 3, 3, 3};
        ::SendMessageW(m_toolTip, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margins));
        ::SendMessageW(m_toolTip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 10000);
    }
    return 0;
}

LRESULT CPlannerPaneCtrl::OnEraseBackground(UINT, WPARAM, LPARAM, bool&)
{
    // Nothing is erased: OnPaint covers the whole client through a memory DC.
    return 1;
}

// handled stays false so WM_SIZE still reaches default processing.
LRESULT CPlannerPaneCtrl::OnSize(UINT, WPARAM, LPARAM, bool& handled)
{
    SetUpScrolling();
    handled = false;
    return 0;
}

LRESULT CPlannerPaneCtrl::OnPaint(UINT, WPARAM, LPARAM, bool&)
{
    const CPaintDC paint(m_hWnd);
    const RECT client = GetClientRect();
    // All drawing goes to a memory DC the size of the client.
    const CMemoryDC dc(paint, client);
    {
        // The viewport shifted up by the scroll offset lets Paint draw in content coordinates; the
        // inner scope restores the DC state before the memory DC is released.
        const CSavedDC saved(dc);
        ::OffsetViewportOrgEx(dc, 0, -m_scrollY, nullptr);
        Paint(dc);
    }
    return 0;
}

void CPlannerPaneCtrl::Paint(HDC dc)
{
    // Read before EnsureLayout so a fresh layout can still be seen after painting.
    const bool laidOut = m_settings.layoutDirty;
    EnsureLayout();
    const CPen pen(::CreatePen(PS_SOLID, 1, m_settings.gridLine));
    const CSelectObject selectedPen(dc, pen);
    const CSelectObject selectedFont(dc, m_settings.windowFont);
    ::SetBkMode(dc, TRANSPARENT);
    if (!m_settings.Has(kPlannerNoTimeColumn))
        PaintTimeColumn(dc);
    PaintHourGrid(dc);
    const bool marksMoved = PaintItems(dc);
    // Cleared only after PaintItems has stored the new records' rectangles.
    if (laidOut)
        m_settings.layoutDirty = false;
    // Tools are built from the rectangles just stored, so they are rebuilt after a new layout or
    // when the marks changed place.
    if (laidOut || marksMoved)
        RebuildToolTips();
}

// Each hour cell shows the hour right-aligned in the left half ("09", or " 9" with the AM/PM
// designator beneath it) and minute labels stacked down the right, one per row: rowMinutes 30
// gives "00" and "30".
void CPlannerPaneCtrl::PaintTimeColumn(HDC dc)
{
    const CDaySettings& s = m_settings;
    const int width = s.timeColumnWidth;
    const int height = s.hourHeight;
    for (int hour = 0; hour < 24; ++hour) {
        const RECT cell = {0, hour * height, width, (hour + 1) * height};
        Fill(dc, cell, s.hourLabelFill);
        ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
        EString hourText;
        EString designator;
        if (s.clock24) {
            hourText = Formatted(L"%02ld", hour);
        } else {
            hourText = Formatted(L"%2ld", hour % 12 == 0 ? 12 : hour % 12);
            designator = TimeParser::GetAmPmDesignator(hour < 12);
        }
        RECT hourRect = cell;
        ::InflateRect(&hourRect, -3, -3);
        hourRect.right = cell.left + width / 2 + 2;
        {
            const CSelectObject hourFont(dc, s.hourFont);
            ::DrawTextW(dc, hourText.c_str(), -1, &hourRect, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
        }
        const CSelectObject minuteFont(dc, s.minuteFont);
        if (!designator.empty()) {
            RECT below = hourRect;
            below.top += s.hourMetrics.tmHeight;
            ::DrawTextW(dc, designator.c_str(), -1, &below, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
        }
        RECT minuteRect = cell;
        ::InflateRect(&minuteRect, -3, 0);
        minuteRect.top += 3;
        for (int minute = 0; minute < 60; minute += s.rowMinutes) {
            const EString text = Formatted(L"%02ld", minute);
            ::DrawTextW(dc, text.c_str(), -1, &minuteRect, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
            minuteRect.top += s.minuteMetrics.tmHeight + 2;
        }
    }
    Line(dc, width - 1, 0, width - 1, 24 * height);

    const CPen nowPen(::CreatePen(PS_SOLID, 1, kNowMarker));
    const CSelectObject selected(dc, nowPen);
    const int y = ContentYOfTime(TimeParser::GetCurrentTimeOfDay(), height);
    const int x = width - 2;
    Line(dc, x - 20, y, x, y);
    Line(dc, x - 20, y + 1, x, y + 1);
    Line(dc, x - 7, y - 2, x - 1, y);
    Line(dc, x - 7, y + 3, x - 1, y + 1);
}

void CPlannerPaneCtrl::PaintHourGrid(HDC dc)
{
    CDaySettings& s = m_settings;
    // Cells are rebuilt on every paint, 24 per column in order, so the cell count over 24 gives
    // the column's day.
    s.hourCells.clear();
    const int left = s.Has(kPlannerNoTimeColumn) ? 0 : s.timeColumnWidth;
    const int contentWidth = GetClientRect().right;
    const int contentHeight = 24 * s.hourHeight;
    const bool enabled = m_control.IsWindowEnabled();
    const double selectedDay = std::floor(s.selectedTime);
    // The hour of the selected time; 0.40625 of a day is 9.75 hours, hour 9.
    const int selectedHour = static_cast<int>(std::floor((s.selectedTime - selectedDay) * 24 + 1e-7));
    const CPen dotted(::CreatePen(PS_DOT, 1, BlendTowards(::GetSysColor(COLOR_BTNTEXT), 255, 50)));
    for (const RECT& column : SplitIntoColumns(left, std::max(0, contentWidth - left), 0, contentHeight, s.dayCount)) {
        const double day = s.firstDay + static_cast<double>(s.hourCells.size() / 24);
        const bool holiday = s.holidays.IsHoliday(day);
        for (int hour = 0; hour < 24; ++hour) {
            const RECT cell = {column.left, hour * s.hourHeight, column.right, (hour + 1) * s.hourHeight};
            // Holidays are off all day; other days are off outside firstWorkHour to lastWorkHour
            // inclusive.
            const bool off = holiday || hour < s.firstWorkHour || hour > s.lastWorkHour;
            Fill(dc, cell, off ? s.offHoursFill : s.workHoursFill);
            // The stored cell stops above the grid line at cell.bottom - 1, so a point on the line
            // belongs to no cell.
            s.hourCells.push_back(HourCell{{cell.left, cell.top, cell.right, cell.bottom - 1}, day + hour / 24.0, 60});
            // The dotted frame is shown only while the control is enabled.
            if (enabled && day == selectedDay && hour == selectedHour) {
                RECT frame = cell;
                ::InflateRect(&frame, -2, -2);
                ::OffsetRect(&frame, -1, -1);
                const CSelectObject pen(dc, dotted);
                const CSelectObject brush(dc, ::GetStockObject(NULL_BRUSH));
                ::Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
            }
            Line(dc, left, cell.bottom - 1, contentWidth, cell.bottom - 1);
        }
        Line(dc, column.right - 1, 0, column.right - 1, contentHeight);
    }
}

// Per day column: finds the highest lane, decides whether the day is narrow, paints the boxes in
// view and stores every record's rectangle for hit testing and tooltips. Then places the marks and
// returns whether any mark rectangle differs from the last paint.
bool CPlannerPaneCtrl::PaintItems(HDC dc)
{
    CDaySettings& s = m_settings;
    const int left = s.Has(kPlannerNoTimeColumn) ? 0 : s.timeColumnWidth;
    const int contentWidth = GetClientRect().right;
    const std::vector<RECT> columns =
        SplitIntoColumns(left, std::max(0, contentWidth - left), 0, 24 * s.hourHeight, s.dayCount);
    // Only the hours in view are drawn: a crowded day holds thousands of items.
    const int visibleTop = m_scrollY;
    const int visibleBottom = m_scrollY + GetClientHeight();
    std::vector<double> narrowDays;
    std::vector<int> maxLanes;
    for (size_t d = 0; d < columns.size(); ++d) {
        const double day = s.firstDay + static_cast<double>(d);
        // MaxLaneOfDay scans every record for each column.
        const int maxLane = MaxLaneOfDay(s.placed, day);
        maxLanes.push_back(maxLane);
        // Boxes that leave the count of the entries they leave out no room
        // show as a day too narrow for its lanes.
        const size_t leftOut = LargestLeftOutGroupOfDay(day);
        // A day is narrow when its lanes are under 8 pixels, or when its largest left-out group's
        // count alone would not fit the right-most lane.
        const bool narrow = LanesTooNarrow(maxLane, columns[d].left, columns[d].right) ||
                            (leftOut > 0 && !LanesHoldHiddenCount(maxLane, columns[d].left, columns[d].right,
                                                                  MarkTextOf(dc, leftOut).countWidth));
        bool anyRecord = false;
        for (PlacedItem& placed : s.placed) {
            if (placed.day != day)
                continue;
            anyRecord = true;
            // Records of a narrow day get an empty rectangle, so they are neither drawn, hit nor
            // given a tool.
            RECT rect = narrow ? RECT{}
                               : PlacedItemRect(placed, maxLane, columns[d].left, columns[d].right, s.hourHeight);
            // The selected item is gone through wherever it is: it places the edge handles.
            const bool inView = rect.bottom >= visibleTop && rect.top <= visibleBottom;
            if (!::IsRectEmpty(&rect) && (inView || placed.itemIndex == s.selectedIndex))
                PaintItem(dc, placed, rect);
            // Stored even when not painted; the bottom is pulled in by one like the hour cells,
            // and an empty rectangle stays empty.
            placed.rect = rect;
            placed.rect.bottom -= 1;
        }
        // Only days that have records are listed as narrow.
        if (narrow && anyRecord)
            narrowDays.push_back(day);
    }
    std::vector<RECT> before;
    for (const HiddenMark& mark : m_hiddenMarks)
        before.push_back(mark.rect);
    // Without narrow days the groups from the layout serve; otherwise they are regrouped so narrow
    // days cover every entry.
    if (narrowDays.empty())
        PaintHiddenMarks(dc, m_leftOutGroups, columns, maxLanes, narrowDays);
    else
        PaintHiddenMarks(dc, HiddenGroupsWithNarrowDays(narrowDays), columns, maxLanes, narrowDays);
    // A changed count or any changed rectangle counts as moved.
    if (before.size() != m_hiddenMarks.size())
        return true;
    for (size_t i = 0; i < before.size(); ++i)
        if (!::EqualRect(&before[i], &m_hiddenMarks[i].rect))
            return true;
    return false;
}

// The item count of the day's largest left-out group; 0 when the day has none.
size_t CPlannerPaneCtrl::LargestLeftOutGroupOfDay(double day) const
{
    size_t largest = 0;
    for (const HiddenGroup& group : m_leftOutGroups)
        if (group.day == day)
            largest = std::max(largest, group.itemIndices.size());
    return largest;
}

// Keeps the layout's groups of other days and regroups all placed and left-out records of the
// narrow days, so each chain of overlapping entries there gets one mark.
std::vector<HiddenGroup> CPlannerPaneCtrl::HiddenGroupsWithNarrowDays(const std::vector<double>& narrowDays) const
{
    std::vector<HiddenGroup> groups;
    for (const HiddenGroup& group : m_leftOutGroups)
        if (!IsNarrowDay(narrowDays, group.day))
            groups.push_back(group);
    // A day too narrow for its lanes shows none of its entries.
    std::vector<PlacedItem> hidden;
    for (const std::vector<PlacedItem>* records : {&m_settings.placed, &m_settings.leftOut})
        for (const PlacedItem& record : *records)
            if (IsNarrowDay(narrowDays, record.day))
                hidden.push_back(record);
    for (HiddenGroup& group : GroupHiddenRecords(std::move(hidden)))
        groups.push_back(std::move(group));
    return groups;
}

void CPlannerPaneCtrl::PaintHiddenMarks(HDC dc, const std::vector<HiddenGroup>& groups,
                                        const std::vector<RECT>& columns, const std::vector<int>& maxLanes,
                                        const std::vector<double>& narrowDays)
{
    // Cleared first so marks from the last paint vanish even when there are no groups.
    m_hiddenMarks.clear();
    if (groups.empty())
        return;
    const COLORREF text = ::GetSysColor(COLOR_INFOTEXT);
    const CPen outline(::CreatePen(PS_SOLID, 1, BlendTowards(text, 255, 40)));
    const CBrush fill(::CreateSolidBrush(::GetSysColor(COLOR_INFOBK)));
    const CSelectObject pen(dc, outline);
    const CSelectObject brush(dc, fill);
    ::SetTextColor(dc, text);
    const int visibleTop = m_scrollY;
    const int visibleBottom = m_scrollY + GetClientHeight();
    for (const HiddenGroup& group : groups) {
        // Rounded so floating error in the day difference still lands on the right column; groups
        // outside the shown columns are skipped.
        const long long column = std::llround(group.day - m_settings.firstDay);
        if (column < 0 || static_cast<size_t>(column) >= columns.size())
            continue;
        const RECT& bounds = columns[static_cast<size_t>(column)];
        const MarkColumn lanes = {.left = bounds.left,
                                  .right = bounds.right,
                                  .maxLane = maxLanes[static_cast<size_t>(column)],
                                  .boxesShown = !IsNarrowDay(narrowDays, group.day)};
        const HiddenMarkPlace place = PlaceHiddenMark(group, lanes, m_settings.hourHeight,
                                                      MarkTextOf(dc, group.itemIndices.size()), visibleTop,
                                                      visibleBottom);
        const RECT& rect = place.rect;
        // An empty place means none of the group's hours are in view: no mark and no tool.
        if (::IsRectEmpty(&rect))
            continue;
        const std::wstring label = MarkLabel(group.itemIndices.size(), place.countAlone);
        ::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
        RECT textRect = rect;
        ::DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &textRect,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // The group is kept with the mark so its tooltip can list the entries.
        m_hiddenMarks.push_back(HiddenMark{rect, label, group});
    }
}

// Both label forms are measured with the DC's selected font; the height is the window font's line
// plus 2.
MarkTextSizes CPlannerPaneCtrl::MarkTextOf(HDC dc, size_t count) const
{
    MarkTextSizes text;
    text.height = m_settings.windowMetrics.tmHeight + 2;
    for (const bool countAlone : {false, true}) {
        const std::wstring label = MarkLabel(count, countAlone);
        SIZE size = {};
        ::GetTextExtentPoint32W(dc, label.c_str(), static_cast<int>(label.size()), &size);
        (countAlone ? text.countWidth : text.plusWidth) = size.cx;
    }
    return text;
}

// A singular or plural header, up to kMarkTipEntries lines of start time and name, then a count of
// the rest; 20 entries give 15 lines and a line counting 5.
EString CPlannerPaneCtrl::HiddenMarkText(const HiddenMark& mark) const
{
    const std::vector<int>& indices = mark.group.itemIndices;
    EString text = CountedText(indices.size() == 1 ? L"PlannerHiddenEntry" : L"PlannerHiddenEntries", indices.size());
    for (size_t i = 0; i < std::min(indices.size(), kMarkTipEntries); ++i) {
        const PlannerItem& item = m_settings.items[static_cast<size_t>(indices[i])];
        text += L"\r\n" + TimeWithoutSeconds(item.start) + L"  " + ListedName(item.subject);
    }
    if (indices.size() > kMarkTipEntries)
        text += L"\r\n" + CountedText(L"PlannerHiddenMore", indices.size() - kMarkTipEntries);
    return text;
}

// A one-pixel shadow outline offset down and right, then the filled box, its text and its check
// box. For the selected item four handle squares sit at the edge midpoints, and each edge gets a
// zone the full length of that edge and as thick as its square, which EdgeUnder tests.
void CPlannerPaneCtrl::PaintItem(HDC dc, PlacedItem& placed, const RECT& rect)
{
    const PlannerItem& item = m_settings.items[static_cast<size_t>(placed.itemIndex)];
    const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    {
        const CPen shadow(::CreatePen(PS_SOLID, 1, BlendTowards(text, 255, 80)));
        const CSelectObject pen(dc, shadow);
        const CSelectObject brush(dc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(dc, rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1);
    }
    const CPen outline(::CreatePen(PS_SOLID, 1, BlendTowards(text, 255, 40)));
    const CBrush fill(::CreateSolidBrush(item.fillColor));
    const CSelectObject pen(dc, outline);
    const CSelectObject brush(dc, fill);
    ::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    PaintItemText(dc, item, rect);
    PaintMarkBox(dc, MarkBoxOf(rect), item.completed);

    if (placed.itemIndex != m_settings.selectedIndex)
        return;
    const int midX = (rect.left + rect.right) / 2;
    const int midY = (rect.top + rect.bottom) / 2;
    const RECT squares[4] = {Square(midX, rect.top), Square(midX, rect.bottom), Square(rect.left, midY),
                             Square(rect.right, midY)};
    for (const RECT& square : squares)
        ::Rectangle(dc, square.left, square.top, square.right, square.bottom);
    m_handleZones[kEdgeTop] = {rect.left, squares[0].top, rect.right, squares[0].bottom};
    m_handleZones[kEdgeBottom] = {rect.left, squares[1].top, rect.right, squares[1].bottom};
    m_handleZones[kEdgeLeft] = {squares[2].left, rect.top, squares[2].right, rect.bottom};
    m_handleZones[kEdgeRight] = {squares[3].left, rect.top, squares[3].right, rect.bottom};
}

void CPlannerPaneCtrl::PaintItemText(HDC dc, const PlannerItem& item, const RECT& box)
{
    // At least 1 so the line count never divides by zero.
    const int lineHeight = std::max(1, static_cast<int>(m_settings.windowMetrics.tmHeight));
    const RECT area = ItemTextRect(box, lineHeight);
    // Only whole lines, but always the first: a short box shows what it can of it.
    const int maxLines = std::max(1, static_cast<int>((area.bottom - area.top) / lineHeight));
    const CDeviceTextMeasure measure(dc);
    ::SetTextColor(dc, item.textColor);
    int top = area.top;
    for (const std::wstring& line : ItemTextLines(item.subject, area.right - area.left, maxLines, measure)) {
        // Each line is clipped at the text area's bottom, so a first line in a short box shows
        // only its top part.
        RECT lineRect = {area.left, top, area.right, std::min(area.bottom, static_cast<LONG>(top + lineHeight))};
        ::DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &lineRect, DT_SINGLELINE | DT_NOPREFIX);
        top += lineHeight;
    }
}

// The check is three polylines, a dark one with light ones a pixel above and below. In the box
// {134,542,144,552} it runs from (134,545) down to (138,549) and up to (144,540), two pixels above
// the box.
void CPlannerPaneCtrl::PaintMarkBox(HDC dc, const RECT& box, bool completed)
{
    ::Rectangle(dc, box.left, box.top, box.right, box.bottom);
    if (!completed)
        return;
    const int h = box.bottom - box.top;
    const int w = box.right - box.left;
    const int c = box.top + h / 3;
    const int m = box.left + w / 3 + 1;
    auto stroke = [&](COLORREF color, int shift) {
        const CPen checkPen(::CreatePen(PS_SOLID, 1, color));
        const CSelectObject selected(dc, checkPen);
        const POINT points[3] = {{box.left, c + shift}, {m, box.bottom - 3 + shift}, {box.right, box.top - 2 + shift}};
        ::Polyline(dc, points, 3);
    };
    stroke(kCheckDark, 0);
    stroke(kCheckLight, 1);
    stroke(kCheckLight, -1);
}

// -1 with no selection; edges are tried top, bottom, left, right, so where zones overlap at a
// corner the top or bottom wins.
int CPlannerPaneCtrl::EdgeUnder(POINT contentPoint) const
{
    if (m_settings.selectedIndex < 0)
        return -1;
    for (int edge = kEdgeTop; edge <= kEdgeRight; ++edge)
        if (::PtInRect(&m_handleZones[edge], contentPoint))
            return edge;
    return -1;
}

LRESULT CPlannerPaneCtrl::OnLButtonDown(UINT, WPARAM, LPARAM lParam, bool&)
{
    // A disabled control ignores clicks entirely.
    if (!m_control.IsWindowEnabled())
        return 0;
    const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    m_pressed = true;
    // The press point is kept to measure drag distance and edge-drag movement.
    m_press = point;
    const int edge = EdgeUnder(ToContent(point));
    // A press on a handle starts an edge drag with capture and changes neither selection nor
    // notification.
    if (edge >= 0) {
        m_settings.edgeDragKind = edge;
        m_edgeDrag = true;
        ::SetCapture(m_hWnd);
        return 0;
    }
    m_control.Notify(kPlannerButtonDown);
    // Read-only planners notify the press but keep their selection.
    if (!m_settings.Has(kPlannerReadOnly))
        SelectionClick(point, true);
    return 0;
}

LRESULT CPlannerPaneCtrl::OnRButtonDown(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    if (m_control.IsWindowEnabled() && !m_settings.Has(kPlannerReadOnly))
        SelectionClick({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, false);
    handled = false; // the default turns the release into WM_CONTEXTMENU
    return 0;
}

// Sets the selected time from the hour cell under the point, then reselects: the selection is
// cleared and set again only if an item is hit. The check box test restores the bottom pixel the
// stored rectangle lost, so it matches the painted box. A change of item is notified, focus goes
// to the control, and both windows repaint at once.
void CPlannerPaneCtrl::SelectionClick(POINT point, bool markTest)
{
    EnsureHourCells();
    PlannerHit cellHit{.kind = kHitHourCell, .point = point};
    if (HitTest(cellHit)) {
        m_settings.selectedTime = cellHit.dateTime;
        // The drop time is only the time-of-day part.
        m_settings.dropTime = cellHit.dateTime - std::floor(cellHit.dateTime);
        m_control.Notify(kPlannerSelectedTimeChanged);
    }
    const int before = m_settings.selectedIndex;
    m_settings.selectedIndex = -1;
    PlannerHit itemHit{.kind = kHitItem, .point = point};
    if (HitTest(itemHit)) {
        m_settings.selectedIndex = itemHit.index;
        RECT box = MarkBoxOf({itemHit.rect.left, itemHit.rect.top, itemHit.rect.right, itemHit.rect.bottom + 1});
        if (markTest && ::PtInRect(&box, ToContent(point)))
            m_control.Notify(kPlannerMarkBoxClicked);
    }
    if (m_settings.selectedIndex != before)
        m_control.Notify(kPlannerSelectedItemChanged);
    m_control.SetFocus();
    ::RedrawWindow(m_control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

LRESULT CPlannerPaneCtrl::OnMouseMove(UINT, WPARAM wParam, LPARAM lParam, bool&)
{
    // Without the left button any pending press or edge drag is forgotten, such as one whose
    // release was missed.
    if (!(wParam & MK_LBUTTON)) {
        m_edgeDrag = false;
        m_pressed = false;
        return 0;
    }
    // An edge drag does nothing during moves; m_pressed therefore stays set until the release.
    if (m_edgeDrag || !m_pressed)
        return 0;
    // Once per press: every begin-drag would post another drag of the entries.
    if (IsDragDistance(m_press, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) {
        m_pressed = false;
        m_control.Notify(kPlannerBeginDrag);
    }
    return 0;
}

LRESULT CPlannerPaneCtrl::OnLButtonUp(UINT, WPARAM, LPARAM lParam, bool&)
{
    const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // Flags are cleared before notifying so a handler sees no drag in progress.
    const bool edgeDrag = m_edgeDrag;
    m_edgeDrag = false;
    const bool pressed = m_pressed;
    m_pressed = false;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // The delta comes from vertical movement only; the target date is set only when the release
    // lands on an hour cell, otherwise the earlier value stays.
    if (edgeDrag && pressed) {
        m_settings.edgeDragDelta = EdgeDragDelta(m_press.y, point.y, m_settings.hourHeight);
        PlannerHit hit{.kind = kHitHourCell, .point = point};
        if (HitTest(hit))
            m_settings.edgeDragTargetDate = std::floor(hit.dateTime);
        m_control.Notify(kPlannerEdgeDragEnded);
    }
    return 0;
}

LRESULT CPlannerPaneCtrl::OnDoubleClick(UINT, WPARAM, LPARAM, bool&)
{
    m_control.Notify(kPlannerDoubleClick);
    return 0;
}

LRESULT CPlannerPaneCtrl::OnSetCursor(UINT, WPARAM, LPARAM, bool& handled)
{
    int edge = -1;
    if (m_settings.selectedIndex >= 0) {
        // During an edge drag the dragged edge's cursor stays even after the pointer leaves the
        // handle.
        if (m_edgeDrag) {
            edge = m_settings.edgeDragKind;
        } else {
            POINT pointer = {};
            ::GetCursorPos(&pointer);
            ::ScreenToClient(m_hWnd, &pointer);
            edge = EdgeUnder(ToContent(pointer));
        }
    }
    if (edge < 0) {
        handled = false;
        return 0;
    }
    ::SetCursor(::LoadCursorW(nullptr, edge <= kEdgeBottom ? IDC_SIZENS : IDC_SIZEWE));
    return TRUE;
}

LRESULT CPlannerPaneCtrl::OnContextMenu(UINT message, WPARAM, LPARAM lParam, bool&)
{
    // Passed on to the control with the control's own window as the source.
    return m_control.SendMessage(message, reinterpret_cast<WPARAM>(m_control.m_hWnd), lParam);
}

LRESULT CPlannerPaneCtrl::OnVScroll(UINT, WPARAM wParam, LPARAM, bool&)
{
    // A line is one hour and a page one client height; every case goes through SetScrollOffset, so
    // SB_BOTTOM's 24 hours is clamped to the last page.
    const int page = GetClientHeight();
    const int line = m_settings.hourHeight;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: SetScrollOffset(m_scrollY - line); break;
    case SB_LINEDOWN: SetScrollOffset(m_scrollY + line); break;
    case SB_PAGEUP: SetScrollOffset(m_scrollY - page); break;
    case SB_PAGEDOWN: SetScrollOffset(m_scrollY + page); break;
    case SB_TOP: SetScrollOffset(0); break;
    case SB_BOTTOM: SetScrollOffset(24 * line); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = SIF_TRACKPOS;
        ::GetScrollInfo(m_hWnd, SB_VERT, &info);
        // nTrackPos carries the full 32-bit thumb position, unlike the 16-bit one in wParam.
        SetScrollOffset(info.nTrackPos);
        break;
    }
    default: break;
    }
    return 0;
}

LRESULT CPlannerPaneCtrl::OnMouseWheel(UINT, WPARAM wParam, LPARAM, bool&)
{
    // One hour per wheel message whatever the delta's size; a positive delta scrolls up.
    ScrollLines(GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -1 : 1);
    return 0;
}

LRESULT CPlannerPaneCtrl::OnNeedMarkerText(UINT, WPARAM, LPARAM, bool&)
{
    m_control.SupplyDropMarkerText();
    return 0;
}

void CPlannerPaneCtrl::RebuildToolTips()
{
    if (!m_toolTip)
        return;
    const int count = static_cast<int>(::SendMessageW(m_toolTip, TTM_GETTOOLCOUNT, 0, 0));
    // Deletes from the last index down because each deletion shifts the later indices.
    for (int i = count - 1; i >= 0; --i) {
        TTTOOLINFOW tool = {};
        tool.cbSize = sizeof(tool);
        if (::SendMessageW(m_toolTip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tool)))
            ::SendMessageW(m_toolTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    const int height = GetClientHeight();
    // The pane relays its own mouse messages to the tip (OnRelayMouse): a
    // tool that subclassed the pane would change its window procedure twice
    // per tool, each a round trip to the system, tens of milliseconds on a
    // day of a thousand entries every time it is read.
    auto add = [&](UINT_PTR id, RECT rect) {
        ::OffsetRect(&rect, 0, -m_scrollY);
        // Rectangles come in content coordinates and are moved to client ones; empty ones and
        // those wholly outside the client height get no tool.
        if (::IsRectEmpty(&rect) || rect.bottom < 0 || rect.top > height)
            return;
        TTTOOLINFOW tool = {};
        tool.cbSize = sizeof(tool);
        tool.hwnd = m_hWnd;
        tool.uId = id;
        tool.rect = rect;
        tool.hinst = ::GetModuleHandleW(nullptr);
        // The text is asked for when shown (OnToolTipText), so no text is stored per tool.
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        ::SendMessageW(m_toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    };
    // The marks first: the tip answers for the first tool under the pointer, and a mark lies over a box.
    for (size_t i = 0; i < m_hiddenMarks.size(); ++i)
        add(kMarkToolBase + i, m_hiddenMarks[i].rect);
    // Record tools use the record index as id, below kMarkToolBase.
    for (size_t i = 0; i < m_settings.placed.size(); ++i)
        add(i, m_settings.placed[i].rect);
    ::SendMessageW(m_toolTip, TTM_ACTIVATE, TRUE, 0);
}

LRESULT CPlannerPaneCtrl::OnToolTipText(int, NMHDR* header, bool&)
{
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    const UINT_PTR id = info->hdr.idFrom;
    if (id >= kMarkToolBase) {
        // Ids left from an earlier rebuild may outnumber the current marks or records; those get
        // no text.
        if (id - kMarkToolBase >= m_hiddenMarks.size())
            return 0;
        m_toolTipText = HiddenMarkText(m_hiddenMarks[id - kMarkToolBase]);
        // The text lives in a member so the pointer stays valid after the handler returns.
        info->lpszText = m_toolTipText.data();
        return 0;
    }
    if (id >= m_settings.placed.size())
        return 0;
    const PlannerItem& item = m_settings.items[static_cast<size_t>(m_settings.placed[id].itemIndex)];
    const SYSTEMTIME start = ToSystemTime(item.start);
    wchar_t date[80] = {};
    ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &start, nullptr, date, 80);
    // A record's tip: long date and time of the item's start, then the subject and the
    // description, separated by blank lines.
    m_toolTipText = EString(date) + L" " + TimeWithoutSeconds(item.start) + L"\r\n\r\n" + item.subject + L"\r\n\r\n" +
                    item.description;
    info->lpszText = m_toolTipText.data();
    return 0;
}
