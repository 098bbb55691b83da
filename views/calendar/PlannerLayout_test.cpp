/*
 * Checks the planner layout functions against hand-worked numbers: lane choice and the
 * overlappedRight flag, minutes clipped to each shown day with a minimum length and row snapping,
 * box rectangles within a day column, hit testing of stored rectangles, the records left out when
 * all lanes are taken, grouping of hidden records, and where a group's mark stands. Items are
 * built on one base day as fractions of a day, so a minute is 1/1440. Several tests feed
 * LayOutPlannerItems output straight into the other functions, the same order of calls the pane
 * uses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/calendar/PlannerLayout.h"

namespace {

// A whole day number that every item is built on; the tests depend only on whole-day offsets from
// it.
constexpr double kDay = 46000; // December 9, 2025
// One minute as a fraction of a day, the scale the items' start values use.
constexpr double kMinute = 1.0 / 1440;

// An item starting hour:minute into kDay and lasting length minutes; At(9, 30, 30) starts at kDay
// + 570 minutes.
PlannerItem At(int hour, int minute, int length)
{
    PlannerItem item;
    item.start = kDay + (hour * 60 + minute) * kMinute;
    item.lengthMinutes = length;
    return item;
}

// One expected record: the item it comes from, its lane, and whether a record in a later lane
// overlaps it.
struct Expected {
    int itemIndex;
    int lane;
    bool overlappedRight;
};

struct LayoutCase {
    const char* name;
    std::vector<PlannerItem> items;
    std::vector<Expected> expected;
};

} // namespace

// Third case: item 0 holds lane 0 from 09:00 to 10:59, item 1 takes lane 1 for 09:30-09:59, and
// item 2 at 10:00 finds lane 1 free because item 1's last minute was 09:59. Last case: item 6
// (09:50-10:09) meets item 5 in lane 2 and items 3 and 4 in lanes 3 and 4, so it is left out, and
// item 5 still keeps overlappedRight false.
TEST(PlannerLayoutTest, ItemsTakeTheFirstLaneWithoutAnOverlap)
{
    const LayoutCase cases[] = {
        {"back to back hours share lane 0", {At(9, 0, 60), At(10, 0, 60)}, {{0, 0, false}, {1, 0, false}}},
        {"three at 09:30 stand side by side",
         {At(9, 0, 60), At(9, 15, 60), At(9, 30, 30), At(14, 0, 60)},
         {{0, 0, true}, {1, 1, true}, {2, 2, false}, {3, 0, false}}},
        {"a later item takes the lane freed before it", {At(9, 0, 120), At(9, 30, 30), At(10, 0, 30)},
         {{0, 0, true}, {1, 1, false}, {2, 1, false}}},
        {"a sixth overlapping item is left out",
         {At(9, 0, 60), At(9, 0, 60), At(9, 0, 60), At(9, 0, 60), At(9, 0, 60), At(9, 30, 10)},
         {{0, 0, true}, {1, 1, true}, {2, 2, true}, {3, 3, true}, {4, 4, false}}},
        {"an item left out narrows nothing",
         {At(9, 0, 120), At(9, 0, 120), At(9, 0, 30), At(9, 0, 60), At(9, 0, 60), At(10, 0, 60), At(9, 50, 20)},
         {{0, 0, true}, {1, 1, true}, {2, 2, true}, {3, 3, true}, {4, 4, false}, {5, 2, false}}},
    };
    for (const LayoutCase& c : cases) {
        // Only the placed records are compared, in item order, for a single shown day.
        const std::vector<PlacedItem> placed = LayOutPlannerItems(c.items, {.firstDay = kDay, .dayCount = 1}).placed;
        ASSERT_EQ(placed.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].itemIndex, c.expected[i].itemIndex) << c.name << " #" << i;
            EXPECT_EQ(placed[i].lane, c.expected[i].lane) << c.name << " #" << i;
            EXPECT_EQ(placed[i].overlappedRight, c.expected[i].overlappedRight) << c.name << " #" << i;
        }
    }
}

TEST(PlannerLayoutTest, MinutesAreClippedToEachShownDayAndRaisedToTheMinimum)
{
    struct Case {
        const char* name;
        PlannerItem item;
        PlannerLayoutOptions options;
        std::vector<std::pair<int, int>> minutes; // start and last minute on each day it shows
    };
    // Snapping: 09:10 for 25 minutes covers 550-574; the start drops to the row at 540 and the
    // last minute rises to 599, the end of its row. With 21 minutes the last minute is 570, a row
    // start, and it is kept.
    const Case cases[] = {
        {"an hour ends in its 59th minute", At(9, 0, 60), {.firstDay = kDay}, {{540, 599}}},
        {"a zero-length item takes the minimum", At(9, 0, 0), {.firstDay = kDay, .minimumLength = 5}, {{540, 544}}},
        {"without a minimum an empty item is one minute", At(9, 0, 0), {.firstDay = kDay}, {{540, 540}}},
        {"23:30 for two hours runs into the next day", At(23, 30, 120), {.firstDay = kDay, .dayCount = 2},
         {{1410, 1439}, {0, 89}}},
        {"an item of a day not shown is left out", At(9, 0, 60), {.firstDay = kDay + 1, .dayCount = 3}, {}},
        {"rows snap the start down and the end to the row's end", At(9, 10, 25),
         {.firstDay = kDay, .rowMinutes = 30, .snapToRows = true}, {{540, 599}}},
        {"an end on a row boundary stays", At(9, 10, 21), {.firstDay = kDay, .rowMinutes = 30, .snapToRows = true},
         {{540, 570}}},
    };
    for (const Case& c : cases) {
        const std::vector<PlacedItem> placed = LayOutPlannerItems({c.item}, c.options).placed;
        ASSERT_EQ(placed.size(), c.minutes.size()) << c.name;
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].startMinute, c.minutes[i].first) << c.name;
            EXPECT_EQ(placed[i].endMinute, c.minutes[i].second) << c.name;
            // lengthMinutes is the last minute less the start, so an hour records 59, not 60.
            EXPECT_EQ(placed[i].lengthMinutes, c.minutes[i].second - c.minutes[i].first) << c.name;
        }
    }
}

// Three lanes of 100 pixels, each box 4 pixels clear of its lane's sides: lane 1 spans 150-250,
// giving 154-246. Rows are one pixel per minute at 60 an hour, so 09:15 is 555 and its last minute
// 10:14 is 614.
TEST(PlannerLayoutTest, LanesShareTheColumnAndTheLastLaneReachesItsEdge)
{
    // Three overlapping items and one alone, in a column 300 pixels wide from x = 50, 60 pixels an hour.
    const std::vector<PlacedItem> placed =
        LayOutPlannerItems({At(9, 0, 60), At(9, 15, 60), At(9, 30, 30), At(14, 0, 60)}, {.firstDay = kDay}).placed;
    // The day's highest lane sets how many lanes share the column: 2 means three lanes.
    const int maxLane = MaxLaneOfDay(placed, kDay);
    ASSERT_EQ(maxLane, 2);
    struct Case {
        int record;
        RECT rect;
    };
    const Case cases[] = {
        {0, {54, 540, 146, 599}},   // lane 0, one lane wide
        {1, {154, 555, 246, 614}},  // lane 1, one lane wide
        {2, {254, 570, 346, 599}},  // lane 2 reaches the right edge
        {3, {54, 840, 346, 899}},   // alone: the whole column
    };
    for (const Case& c : cases) {
        const RECT rect = PlacedItemRect(placed[static_cast<size_t>(c.record)], maxLane, 50, 350, 60);
        EXPECT_EQ(rect.left, c.rect.left) << c.record;
        EXPECT_EQ(rect.right, c.rect.right) << c.record;
        EXPECT_EQ(rect.top, c.rect.top) << c.record;
        EXPECT_EQ(rect.bottom, c.rect.bottom) << c.record;
    }
    // Lanes narrower than 8 pixels show nothing.
    const RECT narrow = PlacedItemRect(placed[0], maxLane, 0, 23, 60);
    EXPECT_TRUE(::IsRectEmpty(&narrow));
}

// Point (45,45) lies in both rectangles and the earlier one wins; (90,90) is on record 1's right
// and bottom edges, which PtInRect excludes; an empty rectangle never matches.
TEST(PlannerLayoutTest, HitTestingFindsTheFirstPlacedRectangleOnly)
{
    std::vector<PlacedItem> placed(3);
    placed[0].rect = {10, 10, 50, 50};
    placed[1].rect = {40, 40, 90, 90};
    placed[2].rect = {}; // a hidden record
    const struct {
        POINT point;
        int found;
    } cases[] = {{{20, 20}, 0}, {{45, 45}, 0}, {{60, 60}, 1}, {{90, 90}, -1}, {{0, 0}, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(FindPlacedItemAt(placed, c.point), c.found) << c.point.x << "," << c.point.y;
}

// Five items fill every lane until 09:59, so item 5 (09:30-09:39) and item 6 (09:45-10:44) are
// both left out; they keep their clipped minutes and day but take lane -1. The second shown day
// adds nothing because no item reaches it.
TEST(PlannerLayoutTest, TheRecordsLeftOutAreKeptWithTheirMinutes)
{
    const LaidOutItems laidOut = LayOutPlannerItems(
        {At(9, 0, 60), At(9, 0, 60), At(9, 0, 60), At(9, 0, 60), At(9, 0, 60), At(9, 30, 10), At(9, 45, 60)},
        {.firstDay = kDay, .dayCount = 2});
    EXPECT_EQ(laidOut.placed.size(), 5u);
    ASSERT_EQ(laidOut.leftOut.size(), 2u);
    const struct {
        int itemIndex;
        int startMinute;
        int endMinute;
    } expected[] = {{5, 570, 579}, {6, 585, 644}};
    for (size_t i = 0; i < laidOut.leftOut.size(); ++i) {
        const PlacedItem& record = laidOut.leftOut[i];
        EXPECT_EQ(record.itemIndex, expected[i].itemIndex) << i;
        EXPECT_EQ(record.startMinute, expected[i].startMinute) << i;
        EXPECT_EQ(record.endMinute, expected[i].endMinute) << i;
        EXPECT_EQ(record.day, kDay) << i;
        EXPECT_EQ(record.lane, -1) << i;
        EXPECT_FALSE(record.overlappedRight) << i;
    }
}

namespace {

// A record with just the fields grouping reads; lane, rect and the others keep their defaults.
PlacedItem Hidden(double day, int start, int end, int itemIndex)
{
    PlacedItem record;
    record.day = day;
    record.startMinute = start;
    record.endMinute = end;
    record.itemIndex = itemIndex;
    return record;
}

// One expected group: its day, first and last minute, and the item indices in start order.
struct Group {
    double day;
    int start;
    int end;
    std::vector<int> items;
};

} // namespace

// Records join where their minutes overlap, directly or through a chain: 540-560 meets 555-600,
// which meets 590-620, so all three form one group 540-620. Last minutes 599 and 600 do not
// overlap, and equal minutes on two days stay apart; groups come out day by day, so kDay leads
// although it was given second.
TEST(PlannerLayoutTest, HiddenRecordsAreGroupedWhereTheyOverlapOnOneDay)
{
    const struct {
        const char* name;
        std::vector<PlacedItem> hidden;
        std::vector<Group> groups;
    } cases[] = {
        {"none", {}, {}},
        {"two overlapping, by start", {Hidden(kDay, 570, 600, 4), Hidden(kDay, 560, 580, 7)},
         {{kDay, 560, 600, {7, 4}}}},
        {"a chain of overlaps is one group",
         {Hidden(kDay, 540, 560, 1), Hidden(kDay, 555, 600, 2), Hidden(kDay, 590, 620, 3)},
         {{kDay, 540, 620, {1, 2, 3}}}},
        {"one inside another", {Hidden(kDay, 540, 700, 1), Hidden(kDay, 560, 580, 2)}, {{kDay, 540, 700, {1, 2}}}},
        {"back to back are two", {Hidden(kDay, 540, 599, 1), Hidden(kDay, 600, 659, 2)},
         {{kDay, 540, 599, {1}}, {kDay, 600, 659, {2}}}},
        {"the same hours of two days are two", {Hidden(kDay + 1, 540, 599, 1), Hidden(kDay, 540, 599, 1)},
         {{kDay, 540, 599, {1}}, {kDay + 1, 540, 599, {1}}}},
    };
    for (const auto& c : cases) {
        const std::vector<HiddenGroup> groups = GroupHiddenRecords(c.hidden);
        ASSERT_EQ(groups.size(), c.groups.size()) << c.name;
        for (size_t i = 0; i < groups.size(); ++i) {
            EXPECT_EQ(groups[i].day, c.groups[i].day) << c.name << " #" << i;
            EXPECT_EQ(groups[i].startMinute, c.groups[i].start) << c.name << " #" << i;
            EXPECT_EQ(groups[i].endMinute, c.groups[i].end) << c.name << " #" << i;
            EXPECT_EQ(groups[i].itemIndices, c.groups[i].items) << c.name << " #" << i;
        }
    }
}

// A group of 09:00-09:59 at a pixel a minute in a column of five lanes; its
// "+N" 22 pixels wide, 30 with its room, its count alone 12, its line 15 high.
TEST(PlannerLayoutTest, AMarkStandsAtTheRightAtTheFootOfItsHoursInView)
{
    const HiddenGroup group{kDay, 540, 599, {5}};
    const MarkTextSizes text = {.plusWidth = 22, .countWidth = 12, .height = 15};
    const struct {
        const char* name;
        int left;
        int right;
        bool boxesShown;
        int viewTop;
        int viewBottom;
        RECT mark;
        bool countAlone;
    } cases[] = {
        {"the hours in view", 100, 300, true, 0, 1440, {265, 583, 295, 598}, false},
        {"their foot below the view", 100, 300, true, 0, 570, {265, 553, 295, 568}, false},
        {"their head above the view", 100, 300, true, 590, 900, {265, 590, 295, 605}, false},
        {"out of view", 100, 300, true, 700, 900, {}, false},
        {"a column narrower than the mark's room", 100, 130, true, 0, 1440, {101, 583, 129, 598}, false},
        // Lanes of 26 pixels: the box of 18 holds the count alone, at its own width.
        {"a right-most box narrower than the mark", 100, 230, true, 0, 1440, {209, 583, 225, 598}, true},
        // Lanes of 20: the box of 12 holds not even the count; with its
        // margins, which no other box reaches, it does.
        {"a right-most box narrower than the count", 100, 200, true, 0, 1440, {181, 583, 198, 598}, true},
        {"a day that shows no boxes", 100, 300, false, 0, 1440, {269, 583, 299, 598}, false},
        {"a column narrower than the count", 100, 112, true, 0, 1440, {101, 583, 111, 598}, true},
    };
    for (const auto& c : cases) {
        // Every case has all five lanes in use, so the right-most box is in lane 4.
        const MarkColumn column = {.left = c.left, .right = c.right, .maxLane = kPlannerLaneCount - 1,
                                   .boxesShown = c.boxesShown};
        const HiddenMarkPlace place = PlaceHiddenMark(group, column, 60, text, c.viewTop, c.viewBottom);
        const RECT& mark = place.rect;
        EXPECT_TRUE(::EqualRect(&mark, &c.mark))
            << c.name << ": " << mark.left << "," << mark.top << "-" << mark.right << "," << mark.bottom;
        // countAlone is compared only where a mark is placed.
        if (!::IsRectEmpty(&c.mark)) {
            EXPECT_EQ(place.countAlone, c.countAlone) << c.name;
        }
    }
}

// The count alone of 12 pixels needs 16 of the right-most lane: a box of 11
// and the margins beside it, in lanes of 19.
TEST(PlannerLayoutTest, ADayWhoseRightMostLaneCannotHoldTheCountShowsNoBoxes)
{
    // A column from 100 to 195 is 95 wide, lanes of 19, enough; 194 gives lanes of 18 after
    // whole-pixel division, one pixel short.
    const struct {
        int right; // of a column from 100
        bool holds;
    } cases[] = {{200, true}, {195, true}, {194, false}, {130, false}};
    for (const auto& c : cases)
        EXPECT_EQ(LanesHoldHiddenCount(kPlannerLaneCount - 1, 100, c.right, 12), c.holds) << c.right;
}

// Seven entries of 09:00-10:29: five fill the lanes, two are left out. Whatever
// whole pixels the column's width leaves over its five lanes, the mark stands
// one pixel inside the right-most box, never over that box's edge.
TEST(PlannerLayoutTest, AMarkStandsInsideTheRightMostBoxHoweverTheLanesWidthsRound)
{
    // Seven identical items: five take lanes 0-4 and two are left out, forming a single hidden
    // group.
    const LaidOutItems laidOut = LayOutPlannerItems(std::vector<PlannerItem>(7, At(9, 0, 90)), {.firstDay = kDay});
    ASSERT_EQ(laidOut.placed.size(), 5u);
    const std::vector<HiddenGroup> groups = GroupHiddenRecords(laidOut.leftOut);
    ASSERT_EQ(groups.size(), 1u);
    // The record in the last lane, the box the mark has to stay inside.
    const PlacedItem& rightMost = laidOut.placed[4];
    ASSERT_EQ(rightMost.lane, kPlannerLaneCount - 1);
    const int maxLane = MaxLaneOfDay(laidOut.placed, kDay);
    // Widths 200-204 divide into lanes of 40 with up to 4 pixels left over, so the boxes end at
    // 100 + 200 - 4 = 296 whichever width; 205 gives lanes of 41 and a box ending at 301. Widths
    // 720-724 likewise make lanes of 144 ending at 766, and 725 lanes of 145 ending at 771.
    const struct {
        int left;
        int right;
        int markRight;
    } cases[] = {
        // Widths 200 to 204 all make lanes of 40 pixels: the boxes end at 296.
        {100, 300, 295}, {100, 301, 295}, {100, 302, 295}, {100, 303, 295}, {100, 304, 295}, {100, 305, 300},
        // Around the daily plan test's column with an Arial of Liberation Sans's widths, [50, 773):
        // lanes of 144 pixels end the boxes at 766, 7 pixels short of the column's edge.
        {50, 770, 765}, {50, 771, 765}, {50, 772, 765}, {50, 773, 765}, {50, 774, 765}, {50, 775, 770},
    };
    for (const auto& c : cases) {
        const RECT box = PlacedItemRect(rightMost, maxLane, c.left, c.right, 60);
        const RECT mark = PlaceHiddenMark(groups[0], {.left = c.left, .right = c.right, .maxLane = maxLane}, 60,
                                          {.plusWidth = 22, .countWidth = 12, .height = 15}, 0, 1440)
                              .rect;
        const std::string name = "[" + std::to_string(c.left) + ", " + std::to_string(c.right) + ")";
        EXPECT_EQ(mark.right, c.markRight) << name;
        EXPECT_EQ(mark.right, box.right - 1) << name;
        EXPECT_GE(mark.left, box.left) << name;
        EXPECT_GE(mark.top, box.top) << name;
        EXPECT_LE(mark.bottom, box.bottom) << name;
    }
}
