// DailySectionScan: the days and plan entries of a plan's first DAILY section,
// read straight from the file's bytes, so that the element index's walk need
// not visit the hundred thousand elements of a large plan one by one.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "document/xml/PlanEntryTable.h"
#include "foundation/EString.h"

// The scan reads only the plain form the program writes: DAY elements under
// the first DAILY child of the root, PLANENTRY elements directly in them and
// DESCRIPTION texts in those. Anything else it cannot vouch for (a comment, an
// instruction, a declaration, an entity or a line end in a value it reads, a
// character beyond ASCII there, a prefixed attribute, any other element, a
// text between the plan entries) gives no scan at all, and the walk visits
// everything as before. A scan is only a hint: the walk still checks each
// day against the document (its DATE, its number of children and the ID of
// the last) before it takes the day's entries from the scan.
struct DailySectionScan {
    // What the walk would have taken from one PLANENTRY.
    struct Entry {
        bool countsId = false; // an ID that is a number, for the plan entries' counter
        long id = 0;
        bool countsTask = false; // a TASKID that is a number, for the tasks' counter
        long taskId = 0;
        bool inTable = false; // a row of the plan-entry table
        PlanEntryTable::Entry row;
    };
    struct Day {
        std::optional<EString> date;       // the DATE text; none without one
        size_t firstEntry = 0;             // into entries
        size_t entryCount = 0;             // the DAY's children, all of them plan entries
        std::optional<EString> lastId;     // the ID text of the last of them
        std::optional<EString> firstBadId; // the first ID of its entries that is no number
    };

    std::vector<Day> days; // the DAILY section's children, in document order
    std::vector<Entry> entries;
};

// Nothing when the bytes hold no DAILY section or anything the scan does not read.
std::optional<DailySectionScan> ScanDailySection(std::string_view utf8);
