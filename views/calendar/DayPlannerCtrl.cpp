/*
 * Runs a calendar day planner control: it keeps the settings, items and selected time in
 * m_settings, paints the day header itself and leaves the hour grid to a child pane laid out below
 * the header. Setters change m_settings, mark the layout dirty where item placement may change,
 * and then invalidate both windows. Metrics come from fonts measured in UpdateMetrics, which must
 * run before the pane is laid out, because the header height and hour height come from it. Changes
 * are reported to the parent as WM_COMMAND notifications carrying the control id and a code.
 */
#include "views/calendar/DayPlannerCtrl.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "views/calendar/PlannerGeometry.h"
#include "foundation/Clock.h"
#include "foundation/TimeParser.h"
#include "winlib/DeviceContext.h"

namespace {

// Header text colour for holidays, used only when the red-holidays style is on and the day is not
// selected.
constexpr COLORREF kHolidayText = RGB(200, 40, 40);
constexpr COLORREF kTodayUnderline = RGB(204, 28, 0);

// Converts an automation date (whole days plus a fraction of a day) into calendar fields.
SYSTEMTIME ToSystemTime(double date)
{
    SYSTEMTIME time = {};
    ::VariantTimeToSystemTime(date, &time);
    return time;
}

// Rounds a date to whole seconds so that times less than half a second apart compare equal; for
// example 0.5 gives 43200.
long long WholeSeconds(double date)
{
    return std::llround(date * 86400.0);
}

// Starts from the base font's LOGFONT, so weight and charset are inherited and only the face and
// height change; a negative height asks for that character height in pixels.
CFont MakeFont(HFONT base, const wchar_t* face, int height)
{
    LOGFONTW font = {};
    ::GetObjectW(base, sizeof(font), &font);
    font.lfHeight = height;
    ::lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return CFont(::CreateFontIndirectW(&font));
}

TEXTMETRICW MetricsOf(HDC dc, HFONT font)
{
    const CSelectObject selected(dc, font);
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(dc, &metrics);
    return metrics;
}

int TextWidth(HDC dc, HFONT font, const wchar_t* text)
{
    const CSelectObject selected(dc, font);
    SIZE size = {};
    ::GetTextExtentPoint32W(dc, text, lstrlenW(text), &size);
    return size.cx;
}

// Draws a one-pixel raised frame: highlight on the top and left, shadow on the bottom and right.
// Each line is an opaque ExtTextOut with no text, which fills the rectangle with the background
// colour. The DC is left with the shadow colour as its background.
void Frame3D(HDC dc, const RECT& rect)
{
    ::SetBkColor(dc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    RECT line = {rect.left, rect.top, rect.right, rect.top + 1};
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &line, nullptr, 0, nullptr);
    line = {rect.left, rect.top, rect.left + 1, rect.bottom};
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &line, nullptr, 0, nullptr);
    ::SetBkColor(dc, ::GetSysColor(COLOR_BTNSHADOW));
    line = {rect.left, rect.bottom - 1, rect.right, rect.bottom};
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &line, nullptr, 0, nullptr);
    line = {rect.right - 1, rect.top, rect.right, rect.bottom};
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &line, nullptr, 0, nullptr);
}

// "Mar 5, 2026", first letter upper-cased whatever the locale writes.
EString HeaderText(double day)
{
    const SYSTEMTIME time = ToSystemTime(day);
    wchar_t text[64] = {};
    ::GetDateFormatW(LOCALE_USER_DEFAULT, 0, &time, L"MMM d, yyyy", text, 64);
    ::CharUpperBuffW(text, 1);
    return text;
}

} // namespace

// The pane gets a reference to this control. The drop marker is built with autoHide off, so it
// stays up until HideDropMarker is called.
CDayPlannerCtrl::CDayPlannerCtrl() : m_pane(*this), m_dropMarker(YellowTipOptions{.autoHide = false}) {}

// Uses the standard notification shape: the control id in the low word, the code in the high word
// and this window in lParam.
void CDayPlannerCtrl::Notify(WORD code)
{
    ::SendMessageW(GetParent(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
}

// Does nothing before the window exists, so setters can be called before creation.
// Invalidate(false) skips erasing.
void CDayPlannerCtrl::InvalidateAll()
{
    if (!m_hWnd)
        return;
    Invalidate(false);
    if (m_pane.m_hWnd)
        m_pane.Invalidate(false);
}

// Returns the previous flags.
int CDayPlannerCtrl::SetStyleFlags(int flags)
{
    const int previous = m_settings.styleFlags;
    m_settings.styleFlags = flags;
    m_settings.layoutDirty = true;
    if (m_hWnd) {
        // Runs the settings-change handling again so the metrics are rebuilt.
        SendMessage(WM_WININICHANGE);
        const RECT client = GetClientRect();
        // A WM_SIZE built from the current client size lays the pane out again, because a flag
        // such as kPlannerNoHeader moves the pane's top.
        SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        InvalidateAll();
    }
    return previous;
}

// Accepts 1 to 14 days. The selected day becomes the first column, so 0 and 15 are refused and
// leave the view as it was.
bool CDayPlannerCtrl::SetDayCount(int days)
{
    if (days < 1 || days > 14)
        return false;
    m_settings.dayCount = days;
    m_settings.firstDay = std::floor(m_settings.selectedTime);
    m_settings.layoutDirty = true;
    InvalidateAll();
    return true;
}

void CDayPlannerCtrl::SetRowScaleIndex(int index)
{
    m_settings.rowScaleIndex = std::clamp(index, 0, 3);
    // Clamping to 0..3 means stepping past either end re-applies the end scale rather than
    // failing.
    SetRowMinutes(RowMinutesOfScale(m_settings.rowScaleIndex));
}

// Refuses values IsValidRowMinutes rejects, such as 25, and leaves everything unchanged.
bool CDayPlannerCtrl::SetRowMinutes(int minutes)
{
    if (!IsValidRowMinutes(minutes))
        return false;
    m_settings.rowMinutes = minutes;
    m_settings.layoutDirty = true;
    if (m_hWnd) {
        SendMessage(WM_WININICHANGE);
        // The hour height depends on the row minutes, so the scroll range is rebuilt and the
        // selected hour is brought back to the top.
        m_pane.SetUpScrolling();
        ScrollSelectedHourToTop();
        InvalidateAll();
    }
    return true;
}

// Returns the index after the step, which is unchanged at the lower limit.
int CDayPlannerCtrl::DecreaseRowScale()
{
    SetRowScaleIndex(m_settings.rowScaleIndex - 1);
    return m_settings.rowScaleIndex;
}

// Returns the index after the step, which is unchanged at the upper limit.
int CDayPlannerCtrl::IncreaseRowScale()
{
    SetRowScaleIndex(m_settings.rowScaleIndex + 1);
    return m_settings.rowScaleIndex;
}

// Negative lengths are stored as 0.
void CDayPlannerCtrl::SetMinimumLength(int minutes)
{
    m_settings.minimumLength = std::max(0, minutes);
    m_settings.layoutDirty = true;
    InvalidateAll();
}

// Needs 0 <= first < last <= 24, so (9, 9) and (9, 25) are refused. Only a repaint follows; the
// layout is not marked dirty.
bool CDayPlannerCtrl::SetWorkHours(int first, int last)
{
    if (first < 0 || first >= last || last > 24)
        return false;
    m_settings.firstWorkHour = first;
    m_settings.lastWorkHour = last;
    InvalidateAll();
    return true;
}

void CDayPlannerCtrl::SetClock24(bool on)
{
    // An unchanged value returns at once, so no re-measure or scroll happens.
    if (m_settings.clock24 == on)
        return;
    m_settings.clock24 = on;
    // The hour height makes room for AM and PM.
    if (m_hWnd)
        SetRowMinutes(m_settings.rowMinutes);
}

// Stores a copy of the holidays. Only the header colour depends on it here.
void CDayPlannerCtrl::SetHolidays(const Holidays& holidays)
{
    m_settings.holidays = holidays;
    InvalidateAll();
}

// Clears the derived tables along with the items, so nothing placed earlier can be painted or
// hit-tested afterwards.
void CDayPlannerCtrl::ClearItems()
{
    m_settings.items.clear();
    m_settings.hourCells.clear();
    m_settings.placed.clear();
    m_settings.leftOut.clear();
    m_settings.layoutDirty = true;
    InvalidateAll();
}

bool CDayPlannerCtrl::AddItem(const PlannerItem& item)
{
    try {
        // If push_back throws, the vector keeps its old contents and the caller gets false.
        m_settings.items.push_back(item);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_settings.layoutDirty = true;
    InvalidateAll();
    return true;
}

bool CDayPlannerCtrl::AddItems(std::vector<PlannerItem>&& items)
{
    try {
        // A day's load comes to an empty planner: the items are taken whole, not moved one by one.
        if (m_settings.items.empty())
            m_settings.items = std::move(items);
        else
            m_settings.items.insert(m_settings.items.end(), std::make_move_iterator(items.begin()),
                                    std::make_move_iterator(items.end()));
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_settings.layoutDirty = true;
    InvalidateAll();
    return true;
}

// On failure the output item is left untouched.
bool CDayPlannerCtrl::GetItem(int index, PlannerItem& item) const
{
    if (index < 0 || index >= GetItemCount())
        return false;
    item = m_settings.items[static_cast<size_t>(index)];
    return true;
}

// An index out of range gives 0, which cannot be told apart from an item whose data is 0.
int CDayPlannerCtrl::GetItemData(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_settings.items[static_cast<size_t>(index)].data : 0;
}

// Sends no notification and redraws only the pane, synchronously; the header does not show item
// selection.
void CDayPlannerCtrl::SetSelectedIndex(int index)
{
    m_settings.selectedIndex = index;
    if (m_pane.m_hWnd)
        ::RedrawWindow(m_pane, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// The last second of the last shown day. For example, firstDay 100 with 3 days gives 102 +
// 86399/86400.
double CDayPlannerCtrl::GetLastShownMoment() const
{
    return m_settings.firstDay + m_settings.dayCount - 1.0 / 86400.0;
}

// Returns false when the time is the same to the second, so repeated calls send no notifications.
bool CDayPlannerCtrl::SetSelectedTime(double dateTime, bool notify)
{
    if (WholeSeconds(dateTime) == WholeSeconds(m_settings.selectedTime))
        return false;
    m_settings.selectedTime = dateTime;
    // Compared in whole seconds, so a time within half a second of either bound counts as shown.
    if (WholeSeconds(dateTime) < WholeSeconds(m_settings.firstDay) ||
        WholeSeconds(dateTime) > WholeSeconds(GetLastShownMoment())) {
        // The view jumps so the new day becomes the first column, instead of scrolling by days.
        // The first-day notification is sent before the selected-time one.
        m_settings.firstDay = std::floor(dateTime);
        m_settings.layoutDirty = true;
        if (m_hWnd)
            Notify(kPlannerFirstDayChanged);
    }
    // Notifications need a window, so calls made before creation are silent.
    if (notify && m_hWnd)
        Notify(kPlannerSelectedTimeChanged);
    InvalidateAll();
    return true;
}

void CDayPlannerCtrl::ShowDropMarker(int x, int y)
{
    // y is in pane client coordinates. Adding the scroll offset gives the content position, which
    // then becomes a time of day.
    const double time = TimeOfDayAtContentY(y + m_pane.GetScrollOffset(), m_settings.hourHeight);
    // Rounds to the nearest snap step. With 15-minute steps, 10:08 becomes 10:15. The result is a
    // time of day without a date.
    m_settings.dropTime = CTimeGridCalc::RoundToGrid(time, m_settings.snapMinutes);
    m_dropMarkerText = TimeParser::FormatTimeLocale(m_settings.dropTime);
    m_dropMarker.OnMouseMove({x, y});
}

void CDayPlannerCtrl::HideDropMarker()
{
    if (m_dropMarker.m_hWnd)
        m_dropMarker.Hide();
}

// Sets the defaults and measures the fonts before the pane exists, because LayOutPane needs
// headerHeight and hourHeight. Returning -1 makes window creation fail when the pane cannot be
// created.
LRESULT CDayPlannerCtrl::OnCreate(UINT, WPARAM, LPARAM, bool&)
{
    ModifyStyle(WS_CLIPCHILDREN, 0);
    m_settings.windowFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    SetFont(m_settings.windowFont, false);
    m_settings.styleFlags = 0;
    m_settings.dayCount = 1;
    m_settings.rowMinutes = 30;
    m_settings.firstWorkHour = 8;
    m_settings.lastWorkHour = 16;
    m_settings.minimumLength = 0;
    const double today = Clock::Now();
    m_settings.selectedTime = today;
    m_settings.firstDay = std::floor(today);
    UpdateMetrics();
    if (!m_pane.Create(m_hWnd))
        return -1;
    LayOutPane();
    // The drop marker is created as a child of the pane, so the pane must already exist.
    m_dropMarker.Create(m_pane);
    return 0;
}

LRESULT CDayPlannerCtrl::OnDestroy(UINT, WPARAM, LPARAM, bool& handled)
{
    if (m_dropMarker.m_hWnd)
        m_dropMarker.DestroyWindow();
    // Leaving handled false lets default destruction continue after the marker is gone.
    handled = false;
    return 0;
}

LRESULT CDayPlannerCtrl::OnSetFocus(UINT, WPARAM, LPARAM, bool&)
{
    Notify(kPlannerFocus);
    return 0;
}

// Reports the background as erased, so nothing is filled before PaintHeader fills the header
// opaquely.
LRESULT CDayPlannerCtrl::OnEraseBackground(UINT, WPARAM, LPARAM, bool&)
{
    return 1;
}

LRESULT CDayPlannerCtrl::OnPaint(UINT message, WPARAM wParam, LPARAM, bool&)
{
    // WM_PRINTCLIENT supplies its DC in wParam and must not use BeginPaint.
    if (message == WM_PRINTCLIENT) {
        PaintHeader(reinterpret_cast<HDC>(wParam));
        return 0;
    }
    const CPaintDC dc(m_hWnd);
    PaintHeader(dc);
    return 0;
}

// Skips layout when minimised, where the client area is empty, and before the pane is created.
LRESULT CDayPlannerCtrl::OnSize(UINT, WPARAM wParam, LPARAM, bool&)
{
    if (wParam != SIZE_MINIMIZED && m_pane.m_hWnd)
        LayOutPane();
    return 0;
}

void CDayPlannerCtrl::LayOutPane()
{
    RECT client = GetClientRect();
    // Clamping keeps the pane's top from passing its bottom when the control is shorter than the
    // header.
    if (!m_settings.Has(kPlannerNoHeader))
        client.top = std::min(client.bottom, client.top + m_settings.headerHeight);
    m_pane.SetWindowPos(nullptr, client, SWP_NOACTIVATE | SWP_NOZORDER);
    m_pane.SetUpScrolling();
    ScrollSelectedHourToTop();
}

LRESULT CDayPlannerCtrl::OnSettingChange(UINT, WPARAM, LPARAM, bool&)
{
    UpdateMetrics();
    InvalidateAll();
    return 0;
}

// Rebuilds the fonts, metrics, sizes and colours. It runs at creation and after setting changes,
// and marks the layout dirty because item boxes depend on these sizes.
void CDayPlannerCtrl::UpdateMetrics()
{
    CDaySettings& s = m_settings;
    if (!s.windowFont)
        s.windowFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    s.hourFont = MakeFont(s.windowFont, L"Tahoma", -23);
    s.minuteFont = MakeFont(s.windowFont, L"Arial", -11);
    const CClientDC dc(m_hWnd);
    s.windowMetrics = MetricsOf(dc, s.windowFont);
    s.hourMetrics = MetricsOf(dc, s.hourFont);
    s.minuteMetrics = MetricsOf(dc, s.minuteFont);
    // Leaves 8 pixels around one line of the window font.
    s.headerHeight = s.windowMetrics.tmHeight + 8;
    // Sized for two hour digits in the hour font next to two minute digits in the minute font,
    // plus 12 pixels of padding.
    s.timeColumnWidth = TextWidth(dc, s.hourFont, L"99") + TextWidth(dc, s.minuteFont, L"99") + 12;
    // The last argument is true for a 12-hour clock, which makes the hour taller to fit the AM/PM
    // marker.
    s.hourHeight = HourHeightOf(s.hourMetrics.tmHeight, s.minuteMetrics.tmHeight, s.rowMinutes, !s.clock24);

    s.offHoursFill = BlendTowards(::GetSysColor(COLOR_BTNFACE), 204, 15);
    s.hourLabelFill = ::GetSysColor(COLOR_INFOBK);
    s.workHoursFill = BlendTowards(::GetSysColor(COLOR_INFOBK), 255, 25);
    s.gridLine = BlendTowards(::GetSysColor(COLOR_BTNSHADOW), 255, 15);
    s.layoutDirty = true;
}

// Draws nothing when the header is turned off; the pane then starts at the top.
void CDayPlannerCtrl::PaintHeader(HDC dc)
{
    if (m_settings.Has(kPlannerNoHeader))
        return;
    const CDaySettings& s = m_settings;
    const CSavedDC saved(dc);
    RECT client = GetClientRect();
    const int scrollWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    RECT header = {client.left, client.top, client.right - scrollWidth, client.top + s.headerHeight};
    // The strip above the pane's vertical scroll bar is filled plainly, so the day columns end
    // where the pane's columns end.
    RECT strip = {header.right, header.top, client.right, header.bottom};
    ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &strip, nullptr, 0, nullptr);
    const CPen pen(::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW)));
    const CSelectObject selectedPen(dc, pen);
    const CSelectObject selectedFont(dc, s.windowFont);
    ::SetBkMode(dc, TRANSPARENT);

    int left = header.left;
    if (!s.Has(kPlannerNoTimeColumn)) {
        // The corner above the time column is filled and framed only when that column is shown.
        RECT corner = {left, header.top, left + s.timeColumnWidth, header.bottom};
        ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
        ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &corner, nullptr, 0, nullptr);
        Frame3D(dc, corner);
        left = corner.right;
    }
    const double today = Clock::Today();
    const double selectedDay = std::floor(s.selectedTime);
    // The remaining width is split into one cell per shown day. A negative width is clamped to 0.
    const std::vector<RECT> cells =
        SplitIntoColumns(left, std::max(0L, header.right - left), header.top, header.bottom, s.dayCount);
    for (size_t i = 0; i < cells.size(); ++i) {
        const double day = s.firstDay + static_cast<double>(i);
        RECT cell = cells[i];
        // Compares whole days, because firstDay and selectedDay are both floored.
        const bool selected = day == selectedDay && !s.Has(kPlannerNoSelectedDayHighlight);
        ::SetBkColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
        ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &cell, nullptr, 0, nullptr);
        Frame3D(dc, cell);
        COLORREF textColor = ::GetSysColor(COLOR_BTNTEXT);
        if (s.Has(kPlannerRedHolidays) && s.holidays.IsHoliday(day))
            textColor = kHolidayText;
        // The highlight text colour wins over the holiday red.
        if (selected)
            textColor = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        ::SetTextColor(dc, textColor);
        RECT textRect = {cell.left, cell.top + 2, cell.right, cell.bottom - 2};
        const EString text = HeaderText(day);
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        ::MoveToEx(dc, cell.right - 1, client.top, nullptr);
        ::LineTo(dc, cell.right - 1, client.bottom);
        // The underline is the text rectangle inset by 4 pixels on each side and 1 pixel top and
        // bottom, cut to its last 2 pixels.
        if (day == today) {
            RECT underline = textRect;
            ::InflateRect(&underline, -4, -1);
            underline.top = underline.bottom - 2;
            ::SetBkColor(dc, kTodayUnderline);
            ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &underline, nullptr, 0, nullptr);
        }
    }
    ::MoveToEx(dc, header.left, header.bottom - 1, nullptr);
    ::LineTo(dc, header.right, header.bottom - 1);
}

// Asking for all keys keeps the dialog manager from taking Tab, so OnKeyDown moves the focus
// itself.
LRESULT CDayPlannerCtrl::OnGetDlgCode(UINT, WPARAM, LPARAM, bool&)
{
    return DLGC_WANTARROWS | DLGC_WANTALLKEYS;
}

// The epsilon stops a fraction such as 8/24, whose product can come out just under 8, from
// flooring to 7. For example, 0.375 * 24 + 1e-7 floors to 9.
int CDayPlannerCtrl::SelectedHour() const
{
    return static_cast<int>(std::floor((m_settings.selectedTime - std::floor(m_settings.selectedTime)) * 24 + 1e-7));
}

void CDayPlannerCtrl::ScrollSelectedHourToTop()
{
    m_pane.ScrollToHour(SelectedHour());
}

// True when the selected hour's whole row lies within the scrolled view. For example, hour 9 at 40
// pixels spans 360..400, which is visible at scroll 300 with a 200-pixel pane.
bool CDayPlannerCtrl::IsSelectedHourVisible() const
{
    if (m_settings.Has(kPlannerSelectedHourAlwaysVisible))
        return true;
    const int hour = SelectedHour();
    const int scroll = m_pane.GetScrollOffset();
    const int height = m_settings.hourHeight;
    return hour * height >= scroll && m_pane.GetClientHeight() + scroll >= (hour + 1) * height;
}

LRESULT CDayPlannerCtrl::OnKeyDown(UINT, WPARAM wParam, LPARAM, bool&)
{
    const UINT key = static_cast<UINT>(wParam);
    // When the style is set, a nonzero reply from the parent means it consumed the key.
    if (m_settings.Has(kPlannerKeysToParent) &&
        ::SendMessageW(GetParent(), WM_VKEYTOITEM, MAKEWPARAM(key, 0), reinterpret_cast<LPARAM>(m_hWnd)) != 0)
        return 0;
    // Tab is handled before the read-only check, so focus still moves in a read-only planner.
    // Holding Shift posts 1, which moves to the previous control.
    if (key == VK_TAB) {
        ::PostMessageW(GetParent(), WM_NEXTDLGCTL, (::GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, 0);
        return 0;
    }
    if (m_settings.Has(kPlannerReadOnly))
        return 0;
    // The days one screen of the pane holds. For example, 480 pixels at 40 per hour is 12 hours,
    // or 0.5 day.
    const double pageDays = m_settings.hourHeight > 0
                                ? static_cast<double>(m_pane.GetClientHeight()) / m_settings.hourHeight / 24.0
                                : 0;
    const double moved = TimeAfterKey(m_settings.selectedTime, key, pageDays);
    // A key that changes nothing sends no notification and causes no scroll.
    if (moved == m_settings.selectedTime)
        return 0;
    SetSelectedTime(moved, true);
    if (IsSelectedHourVisible())
        return 0;
    // Up and down scroll one line to follow the selection; other jumps bring the selected hour to
    // the top.
    if (key == VK_DOWN)
        m_pane.ScrollLines(1);
    else if (key == VK_UP)
        m_pane.ScrollLines(-1);
    else
        ScrollSelectedHourToTop();
    return 0;
}

// Passes this control as the window and keeps the original screen point in lParam.
LRESULT CDayPlannerCtrl::OnContextMenu(UINT, WPARAM, LPARAM lParam, bool&)
{
    SetFocus();
    ::SendMessageW(GetParent(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), lParam);
    return 0;
}

LRESULT CDayPlannerCtrl::OnLButtonDown(UINT, WPARAM, LPARAM lParam, bool&)
{
    if (!IsWindowEnabled())
        return 0;
    SetFocus();
    Notify(kPlannerButtonDown);
    m_pane.EnsureHourCells();
    // A read-only planner still takes focus and reports the press, but does not change the
    // selection.
    if (m_settings.Has(kPlannerReadOnly))
        return 0;
    // A click on a day's header selects that day at the selected hour.
    const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const RECT paneRect = m_pane.GetClientRect();
    // The hit test uses the click's x with the pane's top row, so only the column (the day)
    // matters.
    PlannerHit hit{.kind = kHitHourCell, .point = {point.x, paneRect.top}};
    if (m_pane.HitTest(hit)) {
        // Keeps the time of day and moves the date. For example, 100.375 with a click on day 102
        // gives 102.375.
        const double time = m_settings.selectedTime - std::floor(m_settings.selectedTime);
        SetSelectedTime(std::floor(hit.dateTime) + time, true);
    }
    return 0;
}

// Scroll-bar messages are handed to the pane, which owns the scrolling.
LRESULT CDayPlannerCtrl::OnVScroll(UINT message, WPARAM wParam, LPARAM lParam, bool&)
{
    return m_pane.SendMessage(message, wParam, lParam);
}

// Any positive wheel delta scrolls up one line and any other scrolls down one, whatever its size.
LRESULT CDayPlannerCtrl::OnMouseWheel(UINT, WPARAM wParam, LPARAM, bool&)
{
    m_pane.ScrollLines(GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -1 : 1);
    return 0;
}
