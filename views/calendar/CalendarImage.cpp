/*
 * Lays out and paints a calendar strip: a label column, then one column per day from the first
 * date to the last, with a month row, a day strip and lanes of item cells. The layout math turns
 * dates into x positions and turns points back into lanes, dates and items, and both painting and
 * hit testing rely on it. Paint draws only the columns that the clip box meets. Each lane's cells
 * are stored by day, so a visible range is a single map lookup.
 */
#include "views/calendar/CalendarImage.h"

#include <algorithm>
#include <cmath>

#include "dialogs/TranslatedOrKey.h"
#include "foundation/Clock.h"
#include "foundation/Color.h"
#include "foundation/Language.h"
#include "foundation/Locale.h"
#include "foundation/OleDate.h"
#include "foundation/Options.h"
#include "winlib/DeviceContext.h"

namespace {

void FillFramed(HDC dc, const RECT& rect, COLORREF fill)
{
    const CBrush brush(::CreateSolidBrush(fill));
    // The rectangle gets the selected brush as its fill and the pen already in the DC as its
    // border.
    const CSelectObject selected(dc, brush);
    ::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void DrawCentred(HDC dc, const EString& text, RECT rect, COLORREF background)
{
    ::SetBkColor(dc, background);
    ::DrawTextW(dc, text.c_str(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

} // namespace

RECT CalendarImage::GetLaneRect(int lane, double date) const
{
    const int x = GetDateX(date);
    const int top = GetLaneTop(lane);
    // Neighbouring rectangles share their border pixels.
    return {x, top, x + kDayWidth + 1, top + kLaneHeight + 1};
}

SIZE CalendarImage::GetImageSize() const
{
    // The count is inclusive: first date 45000 and last date 45006 give 7 days. When the last date
    // comes before the first, the count is at most 0 and only the label column and margins remain.
    const long long days = static_cast<long long>(GetLastDate() - GetFirstDate()) + 1;
    return {static_cast<LONG>(kLabelWidth + 2 * kSideMargin + kDayWidth * std::max(days, 0LL)), kImageHeight};
}

int CalendarImage::GetDateX(double date) const
{
    // WholeDay drops the time of day: with first date 45000, date 45002.75 lands two columns right
    // of kFirstDayX.
    return kFirstDayX + kDayWidth * static_cast<int>(WholeDay(date) - GetFirstDate());
}

std::optional<POINT> CalendarImage::GetItemPoint(int key) const
{
    const Items& plan = GetItems(kPlanLane);
    const auto item = plan.find(key);
    if (item == plan.end())
        return std::nullopt;
    // Only plan items are found. The point is the left edge of the item's day column, with y fixed
    // at 0.
    return POINT{GetDateX(item->second.day), 0};
}

int CalendarImage::LaneAt(int y)
{
    for (int lane = 0; lane < kLaneCount; ++lane) {
        const int top = GetLaneTop(lane);
        // The strict bounds exclude a lane's shared border lines. Those lines, and any y outside
        // the lanes, fall back to the plan lane.
        if (top < y && y < top + kLaneHeight)
            return lane;
    }
    return kPlanLane;
}

double CalendarImage::DateAt(int x) const
{
    // Integer division truncates toward zero: a point just left of the first column still gives the first date.
    return GetFirstDate() + (x - kFirstDayX) / kDayWidth;
}

double CalendarImage::DayStripDateAt(int x, int y) const
{
    // The strict bounds leave out the strip's border lines and the label corner, where truncation
    // would otherwise give the first date. A return of 0 means no date.
    if (kDayStripTop < y && y < kDayStripBottom && x > kFirstDayX)
        return DateAt(x);
    return 0;
}

int CalendarImage::ItemAt(int x, int y) const
{
    // The cells report hits through their own HitTest, and the first non-zero key wins; 0 means no
    // item there.
    for (const auto& [day, cell] : GetCells(LaneAt(y)))
        if (const int key = cell.HitTest({x, y}))
            return key;
    return 0;
}

HFONT CalendarImage::GetFont() const
{
    // The font is created on the first call and kept in m_font for later calls, even from const
    // methods.
    if (m_font.IsNull()) {
        const bool russian = PRIMARYLANGID(static_cast<LANGID>(Locale::GetUiLanguageId())) == LANG_RUSSIAN;
        m_font.Attach(::CreateFontW(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                    russian ? RUSSIAN_CHARSET : DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif"));
    }
    return m_font;
}

void CalendarImage::Paint(HDC dc) const
{
    // Every framed rectangle and line takes its border from this grid pen.
    const CPen grid(::CreatePen(PS_SOLID, 1, Color::GridGray()));
    // The saved DC puts back the caller's DC state after the selections and modes set here.
    const CSavedDC saved(dc);
    ::SetBkMode(dc, TRANSPARENT);
    const CSelectObject selectedFont(dc, GetFont());
    const CSelectObject selectedPen(dc, grid);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));

    // The marker and labels are drawn whatever the clip box is.
    PaintMarker(dc);
    PaintLabels(dc);

    // Only the columns the clip box meets; a year of days is thousands of columns.
    RECT clip = {};
    if (::GetClipBox(dc, &clip) == NULLREGION)
        return;
    // Widening the range by one column on each side includes columns that are only partly inside
    // the clip box.
    const double firstShown = std::max(GetFirstDate(), DateAt(clip.left - kDayWidth));
    const double lastShown = std::min(GetLastDate(), DateAt(clip.right + kDayWidth));
    if (firstShown > lastShown)
        return;
    const bool weekendsOff = Options::GetIsAutoSatSun() != 0;
    const double today = Clock::Today();
    // The loop counts in whole days; firstShown comes from DateAt and is therefore whole.
    for (double day = firstShown; day <= lastShown; ++day)
        PaintDay(dc, day, m_holidays.IsHoliday(day, weekendsOff));
    // After the days: the next day's strip would cover the frame's right side.
    if (firstShown <= today && today <= lastShown)
        PaintTodayFrame(dc, today);

    for (int lane = 0; lane < kLaneCount; ++lane) {
        const Cells& cells = GetCells(lane);
        // Cells are keyed by whole day, so the lower and upper bounds select exactly the shown
        // days, both ends included.
        const auto end = cells.upper_bound(static_cast<long long>(lastShown));
        for (auto cell = cells.lower_bound(static_cast<long long>(firstShown)); cell != end; ++cell)
            cell->second.Paint(dc);
    }
}

void CalendarImage::PaintMarker(HDC dc) const
{
    // A marked date of zero or less means that no date is marked.
    if (m_markedDate <= 0)
        return;
    const int m = GetDateX(m_markedDate) + kDayWidth / 2;
    const CPen pen(::CreatePen(PS_SOLID, 1, Color::LightRed()));
    const CBrush brush(::CreateSolidBrush(Color::LightRed()));
    const CSelectObject selectedPen(dc, pen);
    const CSelectObject selectedBrush(dc, brush);
    // The triangle spans from the bottom of the month row to the top of the day strip, drawn from
    // points computed from the column's centre.
    const POINT corners[] = {{m + 5, kMonthStripHeight}, {m + 15, kMonthStripHeight}, {m + 10, kDayStripTop}};
    ::Polygon(dc, corners, 3);
}

void CalendarImage::PaintLabels(HDC dc) const
{
    const RECT corner = {kSideMargin, kDayStripTop, kFirstDayX + 1, kDayStripBottom + 1};
    // The corner box over the label column is split by a diagonal from its top-left to its
    // bottom-right.
    FillFramed(dc, corner, Color::DayBackground());
    ::MoveToEx(dc, kSideMargin, kDayStripTop + 1, nullptr);
    ::LineTo(dc, kFirstDayX + 2, kDayStripBottom);
    const wchar_t* keys[kLaneCount] = {L"PLAN", L"REALITY"};
    for (int lane = 0; lane < kLaneCount; ++lane) {
        const int top = GetLaneTop(lane);
        const RECT label = {kSideMargin, top, kFirstDayX + 1, top + kLaneHeight + 1};
        FillFramed(dc, label, Color::DayBackground());
        // A key with no translation is shown as the key itself.
        DrawCentred(dc, TranslatedOrKey(keys[lane]), label, Color::DayBackground());
    }
}

void CalendarImage::PaintTodayFrame(HDC dc, double today) const
{
    const int x = GetDateX(today);
    const RECT strip = {x, kDayStripTop, x + kDayWidth + 1, kDayStripBottom + 1};
    const CPen pen(::CreatePen(PS_SOLID, 1, Color::TodayFrame()));
    const CSelectObject selectedPen(dc, pen);
    const CSelectObject hollow(dc, ::GetStockObject(HOLLOW_BRUSH));
    // Inflating the rectangle by 1 and then by 2 pixels gives a two-pixel frame around the strip;
    // the hollow brush leaves the day's painting inside it visible.
    for (int grow = 1; grow <= 2; ++grow) {
        RECT frame = strip;
        ::InflateRect(&frame, grow, grow);
        ::Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
    }
}

void CalendarImage::PaintDay(HDC dc, double day, bool holiday) const
{
    const int x = GetDateX(day);
    OleDateParts parts;
    SplitOleDate(day, parts);
    // The first shown date also gets a month name, so a month that begins before the image is
    // still labelled.
    if (parts.day == 1 || day == GetFirstDate()) {
        RECT month = {x + 3, kTopMargin, x + kDayWidth + 4, kDayStripTop + 1};
        const EString name = Locale::GetMonthName(day);
        ::DrawTextW(dc, name.c_str(), -1, &month, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    const COLORREF background = holiday ? Color::HolidayBackground() : Color::DayBackground();
    const RECT strip = {x, kDayStripTop, x + kDayWidth + 1, kDayStripBottom + 1};
    FillFramed(dc, strip, background);
    // "Mon, 5": the weekday's abbreviation and the day of the month.
    DrawCentred(dc, Locale::GetWeekdayName(day), strip, background);
    for (int lane = 0; lane < kLaneCount; ++lane)
        FillFramed(dc, GetLaneRect(lane, day), holiday ? Color::HolidayBackground() : Color::White());
}
