#include "views/calendar/PlannerLayout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMinutesPerDay = 24 * 60;
// PlacedItemRect's margin at each side of a box.
constexpr int kBoxMargin = 4;
// A mark's text has its outline and a pixel at each side, and up to four
// pixels where there is room.
constexpr int kMarkTightPadding = 2;
constexpr int kMarkPadding = 4;

// Where a mark may stand, [left, right); centred on its box or at its right.
struct MarkRoom {
    int left;
    int right;
    bool centred;
};

RECT RightMostBox(int maxLane, int left, int right)
{
    PlacedItem rightMost;
    rightMost.lane = maxLane;
    return PlacedItemRect(rightMost, maxLane, left, right, 0);
}

// Inside the box's outline.
MarkRoom RightMostBoxRoom(int maxLane, int left, int right)
{
    const RECT box = RightMostBox(maxLane, left, right);
    return {box.left + 1, box.right - 1, false};
}

// The box and its margins, but for a pixel next to the box beside it and
// two next to the column's right edge, whose line takes the last.
MarkRoom RightMostLaneRoom(int maxLane, int left, int right)
{
    const RECT box = RightMostBox(maxLane, left, right);
    return {box.left - (kBoxMargin - 1), box.right + kBoxMargin - 2, true};
}

bool MarkFits(int textWidth, const MarkRoom& room)
{
    return textWidth + 2 * kMarkTightPadding <= room.right - room.left;
}

// Whole minutes from the day's midnight, counting seconds down: 09:30:59 is minute 570.
long long MinutesFromDay(double date, double day)
{
    const long long seconds = std::llround((date - day) * 86400.0);
    return seconds >= 0 ? seconds / 60 : -((-seconds + 59) / 60);
}

} // namespace

LaidOutItems LayOutPlannerItems(const std::vector<PlannerItem>& items, const PlannerLayoutOptions& options)
{
    LaidOutItems result;
    std::vector<PlacedItem>& placed = result.placed;
    const double firstDay = std::floor(options.firstDay);
    const int rowMinutes = options.rowMinutes > 0 ? options.rowMinutes : 30;
    // Each lane's minutes, naming the record that covers them: a lane's records
    // never overlap, so the records beside a new one are read off its minutes,
    // and a day of thousands of items is not compared pair by pair.
    std::vector<int> lanes[kPlannerLaneCount];
    // Rows that do not divide the day may snap the last record's end past midnight.
    const auto laneMinutes = static_cast<size_t>(kMinutesPerDay + rowMinutes);
    for (int d = 0; d < options.dayCount; ++d) {
        const double day = firstDay + d;
        for (std::vector<int>& lane : lanes)
            lane.assign(laneMinutes, -1);
        for (size_t i = 0; i < items.size(); ++i) {
            int length = std::max(items[i].lengthMinutes, std::max(options.minimumLength, 1));
            const long long start = MinutesFromDay(items[i].start, day);
            const long long end = start + length - 1;
            if (end < 0 || start > kMinutesPerDay - 1)
                continue;
            PlacedItem record;
            record.itemIndex = static_cast<int>(i);
            record.day = day;
            record.startMinute = static_cast<int>(std::max<long long>(start, 0));
            record.endMinute = static_cast<int>(std::min<long long>(end, kMinutesPerDay - 1));
            if (options.snapToRows) {
                record.startMinute -= record.startMinute % rowMinutes;
                if (record.endMinute % rowMinutes != 0)
                    record.endMinute = record.endMinute - record.endMinute % rowMinutes + rowMinutes - 1;
            }
            record.lengthMinutes = record.endMinute - record.startMinute;

            // The first lane free over the record's minutes; those before it hold
            // records that get this one beside them, but only once it is placed:
            // an item left out must not narrow the ones it would have stood beside.
            int lane = -1;
            std::vector<int> besideThis;
            for (int l = 0; l < kPlannerLaneCount && !record.overlappedRight; ++l) {
                const std::vector<int>& minutes = lanes[l];
                bool conflict = false;
                for (int minute = record.startMinute; minute <= record.endMinute;) {
                    const int other = minutes[static_cast<size_t>(minute)];
                    if (other < 0) {
                        ++minute;
                        continue;
                    }
                    conflict = true;
                    if (lane >= 0)
                        break;
                    besideThis.push_back(other);
                    minute = placed[static_cast<size_t>(other)].endMinute + 1;
                }
                if (conflict && lane >= 0)
                    record.overlappedRight = true;
                if (!conflict && lane < 0)
                    lane = l;
            }
            if (lane < 0) {
                record.lane = -1;
                record.overlappedRight = false;
                result.leftOut.push_back(record);
                continue;
            }
            for (int other : besideThis)
                placed[static_cast<size_t>(other)].overlappedRight = true;
            record.lane = lane;
            std::fill(lanes[lane].begin() + record.startMinute, lanes[lane].begin() + record.endMinute + 1,
                      static_cast<int>(placed.size()));
            placed.push_back(record);
        }
    }
    return result;
}

bool LanesTooNarrow(int maxLane, int left, int right)
{
    return (right - left) / (maxLane + 1) < 8;
}

RECT PlacedItemRect(const PlacedItem& placed, int maxLane, int left, int right, int hourHeight)
{
    if (LanesTooNarrow(maxLane, left, right))
        return {};
    const int laneWidth = (right - left) / (maxLane + 1);
    const int width = placed.overlappedRight ? laneWidth : (maxLane - placed.lane + 1) * laneWidth;
    RECT rect;
    rect.left = left + placed.lane * laneWidth + kBoxMargin;
    rect.right = rect.left + width - 2 * kBoxMargin;
    rect.top = placed.startMinute * hourHeight / 60;
    rect.bottom = placed.endMinute * hourHeight / 60;
    return rect;
}

int MaxLaneOfDay(const std::vector<PlacedItem>& placed, double day)
{
    int maxLane = 0;
    for (const PlacedItem& record : placed)
        if (record.day == day)
            maxLane = std::max(maxLane, record.lane);
    return maxLane;
}

int FindPlacedItemAt(const std::vector<PlacedItem>& placed, POINT contentPoint)
{
    for (size_t i = 0; i < placed.size(); ++i)
        if (::PtInRect(&placed[i].rect, contentPoint))
            return static_cast<int>(i);
    return -1;
}

std::vector<HiddenGroup> GroupHiddenRecords(std::vector<PlacedItem> hidden)
{
    std::sort(hidden.begin(), hidden.end(), [](const PlacedItem& a, const PlacedItem& b) {
        if (a.day != b.day)
            return a.day < b.day;
        if (a.startMinute != b.startMinute)
            return a.startMinute < b.startMinute;
        return a.itemIndex < b.itemIndex;
    });
    std::vector<HiddenGroup> groups;
    for (const PlacedItem& record : hidden) {
        if (groups.empty() || groups.back().day != record.day || record.startMinute > groups.back().endMinute)
            groups.push_back(HiddenGroup{record.day, record.startMinute, record.endMinute, {}});
        HiddenGroup& group = groups.back();
        group.endMinute = std::max(group.endMinute, record.endMinute);
        group.itemIndices.push_back(record.itemIndex);
    }
    return groups;
}

bool LanesHoldHiddenCount(int maxLane, int left, int right, int countWidth)
{
    if (LanesTooNarrow(maxLane, left, right))
        return false;
    const MarkRoom lane = RightMostLaneRoom(maxLane, left, right);
    return MarkFits(countWidth, lane);
}

HiddenMarkPlace PlaceHiddenMark(const HiddenGroup& group, const MarkColumn& column, int hourHeight,
                                const MarkTextSizes& text, int viewTop, int viewBottom)
{
    const int top = std::max(group.startMinute * hourHeight / 60, viewTop);
    const int bottom = std::min((group.endMinute + 1) * hourHeight / 60, viewBottom);
    if (top >= bottom)
        return {};
    std::vector<MarkRoom> rooms;
    if (column.boxesShown && !LanesTooNarrow(column.maxLane, column.left, column.right)) {
        rooms.push_back(RightMostBoxRoom(column.maxLane, column.left, column.right));
        rooms.push_back(RightMostLaneRoom(column.maxLane, column.left, column.right));
    } else {
        rooms.push_back({column.left + 1, column.right - 1, false});
    }
    const auto placeIn = [&](const MarkRoom& room, bool countAlone) {
        HiddenMarkPlace place;
        place.countAlone = countAlone;
        const int textWidth = countAlone ? text.countWidth : text.plusWidth;
        const int width = std::min(textWidth + 2 * kMarkPadding, room.right - room.left);
        if (width <= 0)
            return place;
        RECT& rect = place.rect;
        rect.left = room.centred ? room.left + (room.right - room.left - width) / 2 : room.right - width;
        rect.right = rect.left + width;
        rect.bottom = bottom - 2;
        rect.top = rect.bottom - text.height;
        if (rect.top < top) {
            rect.top = top;
            rect.bottom = top + text.height;
        }
        return place;
    };
    // The longest form the first room holds; where none holds one, the count alone as the last allows.
    for (const MarkRoom& room : rooms)
        for (const bool countAlone : {false, true})
            if (MarkFits(countAlone ? text.countWidth : text.plusWidth, room))
                return placeIn(room, countAlone);
    return placeIn(rooms.back(), true);
}
