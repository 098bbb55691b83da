// PlannerLayout: which lane each item takes on each shown day, and where its box stands in a day column.
#pragma once

#include <windows.h>

#include <vector>

#include "views/calendar/PlannerItem.h"

constexpr int kPlannerLaneCount = 5;

struct PlannerLayoutOptions {
    double firstDay = 0;
    int dayCount = 1;
    // Shorter items are laid out this long; 0 for none. Items shorter than a minute count as one.
    int minimumLength = 0;
    int rowMinutes = 30;
    bool snapToRows = false;
};

struct LaidOutItems {
    std::vector<PlacedItem> placed;
    // The records that found all five lanes taken (lane -1), in the same order.
    std::vector<PlacedItem> leftOut;
};

// Each item's records, day by day in the order of the items. Overlap is of
// whole minutes, so 09:00-10:00 ends at 09:59 and does not overlap 10:00-11:00.
// An item that finds all five lanes taken is left out on that day.
LaidOutItems LayOutPlannerItems(const std::vector<PlannerItem>& items, const PlannerLayoutOptions& options);

// The box of a placed record in the day column [left, right): lanes share the
// column, and a record with nothing beside it on the right reaches the column's
// edge. An empty rectangle when the lanes would be narrower than 8 pixels.
RECT PlacedItemRect(const PlacedItem& placed, int maxLane, int left, int right, int hourHeight);
// Lanes narrower than 8 pixels show nothing of the day.
bool LanesTooNarrow(int maxLane, int left, int right);
// The largest lane among the records of that day (0 when none).
int MaxLaneOfDay(const std::vector<PlacedItem>& placed, double day);
// The first record whose stored rectangle holds the content point; -1 for none.
int FindPlacedItemAt(const std::vector<PlacedItem>& placed, POINT contentPoint);

// Records of one day that are not drawn, chained where their minutes overlap:
// the user is shown one mark for each group.
struct HiddenGroup {
    double day = 0;
    int startMinute = 0;
    int endMinute = 0; // the last minute covered
    // The items' indices, by start.
    std::vector<int> itemIndices;
};
std::vector<HiddenGroup> GroupHiddenRecords(std::vector<PlacedItem> hidden);

// A mark's count as wide as it draws in its two forms, "+3" and "3" alone,
// and the height of its line.
struct MarkTextSizes {
    int plusWidth = 0;
    int countWidth = 0;
    int height = 0;
};

// A day column [left, right) of lanes 0 to maxLane as its marks see it.
struct MarkColumn {
    int left = 0;
    int right = 0;
    int maxLane = 0;
    // False for a day that shows none of its boxes.
    bool boxesShown = true;
};

struct HiddenMarkPlace {
    RECT rect = {}; // empty when none of the group's hours are in view
    bool countAlone = false;
};

// Whether the right-most lane holds a mark's count alone, readable and over
// no other box: a day whose lanes do not is shown as one too narrow for them.
bool LanesHoldHiddenCount(int maxLane, int left, int right, int countWidth);

// Where a group's mark stands and which form it shows: inside the right-most
// box (PlacedItemRect's right edge, which the lanes' whole-pixel widths may
// leave short of the column's), "+3" where the box holds it, else the count
// alone; where the box holds not even that, over the box and the margins at
// its sides, which no other box reaches; across the column where the day
// shows no boxes. At the foot of the group's hours as far as they are in
// view [viewTop, viewBottom), so that a long group keeps its mark on screen
// while any of it shows.
HiddenMarkPlace PlaceHiddenMark(const HiddenGroup& group, const MarkColumn& column, int hourHeight,
                                const MarkTextSizes& text, int viewTop, int viewBottom);
