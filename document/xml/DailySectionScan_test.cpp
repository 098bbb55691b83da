/*
 * Checks ScanDailySection against the element index's walk. BuildOver builds an ElementIndex over
 * a parsed document, with or without a scan, and gathers its largest IDs, its first bad ID and its
 * plan-entry table rows. ExpectBuildsAgree compares the two builds, and for each ID up to
 * kLargestId it also compares their plan-entry lookups. The tests cover the scan's shape on a
 * sample plan, the order of IDs that are no number, inputs that give no scan, and documents that
 * differ from the one scanned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "document/xml/DailySectionScan.h"
#include "document/xml/ElementIndex.h"
#include "document/xml/XmlDoc.h"
#include "foundation/Bstr.h"
#include "foundation/ComError.h"

namespace {

// Every numeric ID and TASKID in the parsed plans is at most 12 (kPlan's TASKID="12"), so loops
// from 0 to this reach every row and every lookup.
constexpr long kLargestId = 12;

EString Widened(std::string_view text)
{
    // Widens each byte to one wide character, which keeps ASCII as it is; every plan given to
    // Parsed is ASCII.
    return EString(std::wstring(text.begin(), text.end()));
}

XmlDocument Parsed(std::string_view text)
{
    XmlDocument document = XmlDoc::CreateDocument(false);
    VARIANT_BOOL ok = VARIANT_FALSE;
    ThrowIfFailed(document->loadXML(Bstr(Widened(text)), &ok));
    // A load that fails to parse can still return a success HRESULT, S_FALSE, so ThrowIfFailed
    // alone would let a broken plan through; the flag catches it.
    if (ok != VARIANT_TRUE)
        ThrowComError(E_FAIL, L"the test's plan does not parse");
    return document;
}

// Everything a build of the index gives but the lookups of plan entries.
struct Built {
    std::vector<long> largestIds;
    EString firstBadId;
    std::vector<std::tuple<long, long, double, double, double>> rows;
    bool operator==(const Built&) const = default;
};

Built BuildOver(const XmlDocument& document, const DailySectionScan* scan, ElementIndex& index)
{
    PlanEntryTable table;
    // A null scan leaves the build to the walk alone, which makes it the reference that each
    // scanned build is held to.
    index.Build(document, &table, scan);
    Built built;
    for (int counter = 0; counter < ElementIndex::kCounterCount; ++counter)
        built.largestIds.push_back(index.GetMaxId(static_cast<ElementIndex::Counter>(counter)));
    built.firstBadId = index.GetFirstBadId();
    // Rows are gathered task by task and then sorted, so the comparison does not depend on the
    // order in which either build stored them.
    for (long task = 0; task <= kLargestId; ++task)
        for (const PlanEntryTable::Entry& row : table.OfTask(task))
            built.rows.emplace_back(row.taskId, row.id, row.day, row.start, row.end);
    std::sort(built.rows.begin(), built.rows.end());
    return built;
}

// The index built with the scan answers every question as the one built without.
void ExpectBuildsAgree(const XmlDocument& document, const DailySectionScan& scan)
{
    ElementIndex walked, scanned;
    EXPECT_EQ(BuildOver(document, &scan, scanned), BuildOver(document, nullptr, walked));
    for (long id = 0; id <= kLargestId; ++id) {
        const XmlNode expected = walked.Find(ElementIndex::kPlanEntries, id);
        const XmlNode found = scanned.Find(ElementIndex::kPlanEntries, id);
        EXPECT_EQ(found.IsEmpty(), expected.IsEmpty()) << "plan entry " << id;
        if (expected && found) {
            // Presence alone is not enough: the scanned index must point at the very element the
            // walk found.
            EXPECT_TRUE(found.IsSameNode(expected)) << "plan entry " << id;
        }
        // In kPlan, ID 3 sits on three PLANENTRY elements, one under CATEGORY and two in the first
        // DAY, so this compares how each build treats a repeated ID.
        EXPECT_EQ(scanned.IsUnique(ElementIndex::kPlanEntries, id), walked.IsUnique(ElementIndex::kPlanEntries, id))
            << "plan entry " << id;
    }
}

// The program's form, with what a hand or an older version may leave in it.
constexpr const char kPlan[] =
    "<ROOT><CATEGORY ID=\"1\" NAME=\"a > b\"><TASK ID=\"2\" NAME='it&apos;s'><DESCRIPTION>x &lt; y</DESCRIPTION>"
    "</TASK><PLANENTRY ID=\"3\" TASKID=\"2\"/></CATEGORY>"
    "<DAILY>\n  <DAY DATE=\"2024-05-15\">\n    <PLANENTRY ID=\"1\" TASKID=\"2\" STARTTIME=\"09:00\" ENDTIME=\"10:30\""
    " FIXEDTIME=\"0\"><DESCRIPTION>a > b &amp; c</DESCRIPTION></PLANENTRY>\n"
    "    <PLANENTRY ID = '3' TASKID=\"+2\" STARTTIME=\"9:15 AM\"/><PLANENTRY ID=\"3\" TASKID=\"12\"></PLANENTRY>\n"
    "  </DAY>\n  <DAY/><DAY DATE=\"2024-05-16\"><PLANENTRY ID=\"07\" TASKID=\"2\" ENDTIME=\"23:59\"><DESCRIPTION/>"
    "</PLANENTRY><PLANENTRY TASKID=\"x\"/><PLANENTRY ID=\"8\"/></DAY><DAY DATE=\"2024-05-16\"/>"
    "<DAY><PLANENTRY ID=\"9\" TASKID=\"2\" STARTTIME=\"08:00\"/></DAY></DAILY>"
    "<DAILY><DAY DATE=\"2024-05-17\"><PLANENTRY ID=\"10\" TASKID=\"11\"/></DAY></DAILY></ROOT>";

} // namespace

TEST(DailySectionScanTest, TheScanReadsTheSectionAsTheWalkDoes)
{
    const std::optional<DailySectionScan> scan = ScanDailySection(kPlan);
    ASSERT_TRUE(scan);
    // The first DAILY holds five DAYs with 3, 0, 3, 0 and 1 plan entries, 7 in all. The second
    // DAILY is not read, because the scan ends at the first one's end tag.
    ASSERT_EQ(scan->days.size(), 5u);
    EXPECT_EQ(scan->entries.size(), 7u);
    EXPECT_EQ(scan->days[0].date, EString(L"2024-05-15"));
    EXPECT_FALSE(scan->days[1].date);
    EXPECT_EQ(scan->days[2].entryCount, 3u);
    EXPECT_EQ(scan->days[3].entryCount, 0u);
    ExpectBuildsAgree(Parsed(kPlan), *scan);

    // An empty section, and a plan without one.
    EXPECT_TRUE(ScanDailySection("<ROOT><DAILY/></ROOT>") && ScanDailySection("<ROOT><DAILY/></ROOT>")->days.empty());
    // With no DAILY child, the end tag of ROOT brings the depth to 0, and the scan gives nothing.
    EXPECT_FALSE(ScanDailySection("<ROOT><TASK ID=\"1\"/></ROOT>"));
}

TEST(DailySectionScanTest, AnIdThatIsNoNumberIsTheFirstBadIdInDocumentOrder)
{
    // In the first plan the first bad ID is x1, not x2. The second and third plans put a TASK ID
    // that is no number before and after the section. The fourth has a 45-character ID, longer
    // than the 40 characters ReadPlanEntry keeps of an ID that is no number.
    const char* const plans[] = {
        "<ROOT><DAILY><DAY><PLANENTRY ID=\"1\"/><PLANENTRY ID=\"x1\"/><PLANENTRY ID=\"x2\"/></DAY></DAILY></ROOT>",
        "<ROOT><TASK ID=\"y\"/><DAILY><DAY><PLANENTRY ID=\"x\"/></DAY></DAILY></ROOT>",
        "<ROOT><DAILY><DAY><PLANENTRY ID=\"x\"/></DAY></DAILY><TASK ID=\"y\"/></ROOT>",
        "<ROOT><DAILY><DAY><PLANENTRY ID=\"1\"/></DAY><DAY><PLANENTRY ID=\"12345678901234567890123456789012345678901234"
        "5\"/></DAY></DAILY></ROOT>",
    };
    for (const char* plan : plans) {
        SCOPED_TRACE(plan);
        const std::optional<DailySectionScan> scan = ScanDailySection(plan);
        ASSERT_TRUE(scan);
        ExpectBuildsAgree(Parsed(plan), *scan);
    }
}

// What the scan cannot vouch for gives no scan, and the walk reads it all.
TEST(DailySectionScanTest, WhatTheScanDoesNotReadGivesNoScan)
{
    // Each plan breaks one rule. The declaration, the comment and CDATA begin with ? or !, which
    // ReadTag refuses. &#49;, the tab and the bytes beyond ASCII fail IsPlainValue. x:ID and xmlns
    // are refused as prefixes. NOTE, a TASK, a nested PLANENTRY and text in a DAY break the
    // nesting. A DAILY under CATEGORY is no child of the root. The cut-off plan runs out of tags,
    // and the unquoted DATE has no quote.
    const char* const plans[] = {
        "<?xml version=\"1.0\"?><ROOT><DAILY><DAY/></DAILY></ROOT>",
        "<ROOT><!-- <DAILY> --><DAILY><DAY/></DAILY></ROOT>",
        "<ROOT><DAILY><DAY><![CDATA[x]]></DAY></DAILY></ROOT>",
        "<ROOT><DAILY><DAY><PLANENTRY ID=\"&#49;\"/></DAY></DAILY></ROOT>",
        "<ROOT><DAILY><DAY DATE=\"2024-05-15\t\"/></DAILY></ROOT>",
        "<ROOT><DAILY><DAY><PLANENTRY ID=\"1\" TASKID=\"\xD9\xA1\"/></DAY></DAILY></ROOT>",
        "<ROOT><DAILY><DAY><PLANENTRY x:ID=\"1\" xmlns:x=\"urn:x\"/></DAY></DAILY></ROOT>",
        "<ROOT><DAILY><DAY xmlns=\"urn:x\"/></DAILY></ROOT>",
        "<ROOT><DAILY><NOTE/></DAILY></ROOT>",
        "<ROOT><DAILY><DAY><TASK ID=\"1\"/></DAY></DAILY></ROOT>",
        "<ROOT><DAILY><DAY><PLANENTRY ID=\"1\"><PLANENTRY ID=\"2\"/></PLANENTRY></DAY></DAILY></ROOT>",
        "<ROOT><DAILY><DAY><PLANENTRY ID=\"1\"><DESCRIPTION><TASK ID=\"2\"/></DESCRIPTION></PLANENTRY></DAY></DAILY>"
        "</ROOT>",
        "<ROOT><DAILY><DAY>text<PLANENTRY ID=\"1\"/></DAY></DAILY></ROOT>",
        "<ROOT><CATEGORY><DAILY><DAY/></DAILY></CATEGORY></ROOT>",
        "<ROOT><DAILY><DAY/>",
        "<ROOT><DAILY><DAY DATE=2024-05-15/></DAILY></ROOT>",
    };
    for (const char* plan : plans)
        EXPECT_FALSE(ScanDailySection(plan)) << plan;
}

// A scan is a hint: each day is checked against the document before its
// entries are taken, and the first that differs leaves the rest to the walk.
TEST(DailySectionScanTest, ADocumentThatDiffersFromTheScanIsWalked)
{
    // The one scan is read from this text; each document below differs from it in one place, and
    // the last does not differ at all.
    constexpr const char scanned[] =
        "<ROOT><DAILY><DAY DATE=\"2024-05-15\"><PLANENTRY ID=\"1\" TASKID=\"2\"/><PLANENTRY ID=\"2\" TASKID=\"2\"/>"
        "</DAY><DAY DATE=\"2024-05-16\"><PLANENTRY ID=\"3\" TASKID=\"4\"/></DAY></DAILY></ROOT>";
    // Some differences keep the count the same. The text after the first entry still leaves the
    // first DAY with two children, but its last child is no PLANENTRY with ID 2. The entry with ID
    // 5 and the one missing an ID change only the last ID, so those documents rest on the last-ID
    // check.
    const char* const documents[] = {
        // Another DATE, one more or one fewer entry, one more or one fewer day, a text among the entries,
        // another last entry.
        "<ROOT><DAILY><DAY DATE=\"2024-05-15\"><PLANENTRY ID=\"1\" TASKID=\"2\"/><PLANENTRY ID=\"2\" TASKID=\"2\"/>"
        "</DAY><DAY DATE=\"2024-05-17\"><PLANENTRY ID=\"3\" TASKID=\"4\"/></DAY></DAILY></ROOT>",
        "<ROOT><DAILY><DAY DATE=\"2024-05-15\"><PLANENTRY ID=\"1\" TASKID=\"2\"/><PLANENTRY ID=\"2\" TASKID=\"2\"/>"
        "<PLANENTRY ID=\"5\" TASKID=\"6\"/></DAY><DAY DATE=\"2024-05-16\"><PLANENTRY ID=\"3\" TASKID=\"4\"/></DAY>"
        "</DAILY></ROOT>",
        "<ROOT><DAILY><DAY DATE=\"2024-05-15\"><PLANENTRY ID=\"1\" TASKID=\"2\"/></DAY><DAY DATE=\"2024-05-16\">"
        "<PLANENTRY ID=\"3\" TASKID=\"4\"/></DAY></DAILY></ROOT>",
        "<ROOT><DAILY><DAY DATE=\"2024-05-15\"><PLANENTRY ID=\"1\" TASKID=\"2\"/><PLANENTRY ID=\"2\" TASKID=\"2\"/>"
        "</DAY><DAY DATE=\"2024-05-16\"><PLANENTRY ID=\"3\" TASKID=\"4\"/></DAY><DAY DATE=\"2024-05-18\">"
        "<PLANENTRY ID=\"9\" TASKID=\"8\"/></DAY></DAILY></ROOT>",
        "<ROOT><DAILY><DAY DATE=\"2024-05-15\"><PLANENTRY ID=\"1\" TASKID=\"2\"/><PLANENTRY ID=\"2\" TASKID=\"2\"/>"
        "</DAY></DAILY></ROOT>",
        "<ROOT><DAILY><DAY DATE=\"2024-05-15\"><PLANENTRY ID=\"1\" TASKID=\"2\"/>text</DAY><DAY DATE=\"2024-05-16\">"
        "<PLANENTRY ID=\"3\" TASKID=\"4\"/></DAY></DAILY></ROOT>",
        "<ROOT><DAILY><DAY DATE=\"2024-05-15\"><PLANENTRY ID=\"1\" TASKID=\"2\"/><PLANENTRY ID=\"5\" TASKID=\"2\"/>"
        "</DAY><DAY DATE=\"2024-05-16\"><PLANENTRY ID=\"3\" TASKID=\"4\"/></DAY></DAILY></ROOT>",
        "<ROOT><DAILY><DAY DATE=\"2024-05-15\"><PLANENTRY ID=\"1\" TASKID=\"2\"/><PLANENTRY TASKID=\"2\"/>"
        "</DAY><DAY DATE=\"2024-05-16\"><PLANENTRY ID=\"3\" TASKID=\"4\"/></DAY></DAILY></ROOT>",
        // The document the scan read.
        scanned,
    };
    const std::optional<DailySectionScan> scan = ScanDailySection(scanned);
    ASSERT_TRUE(scan);
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        ExpectBuildsAgree(Parsed(document), *scan);
    }
}
