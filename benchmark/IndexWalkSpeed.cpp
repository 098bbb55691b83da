// The element index's walk of a large plan, against bare walks of the same DOM.
#include <gtest/gtest.h>

#include <cstdio>

#include "benchmark/BenchmarkTimer.h"
#include "benchmark/LargePlan.h"
#include "document/xml/DailySectionScan.h"
#include "document/xml/ElementIndex.h"
#include "document/xml/PlanEntryTable.h"
#include "document/xml/RawNodeWalk.h"
#include "document/xml/XmlDoc.h"
#include "foundation/Bstr.h"
#include "foundation/CTFile.h"
#include "foundation/Variant.h"

namespace {

using namespace RawNodeWalk;

// Walks the DOM depth first with an explicit stack instead of recursion and counts the element
// nodes it meets.
long long BareWalk(IXMLDOMNode* root, bool readIds)
{
    long long count = 0;
    const Bstr id(L"ID");
    std::vector<ComPtr<IXMLDOMNode>> stack;
    // Null first children and null siblings go onto the stack as well; the check below drops them.
    stack.push_back(FirstChild(root));
    while (!stack.empty()) {
        ComPtr<IXMLDOMNode> node = std::move(stack.back());
        stack.pop_back();
        if (!node)
            continue;
        // The sibling is pushed before the first child, so the child is popped first and elements
        // are visited in document order.
        stack.push_back(NextSibling(node));
        if (!IsElement(node))
            continue;
        ++count;
        Bstr name;
        // The name is read and thrown away, so the walk pays for reading names as the index does;
        // readIds adds an element cast and an ID lookup per element.
        node->get_nodeName(&name);
        if (readIds) {
            ComPtr<IXMLDOMElement> element;
            node->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&element));
            Variant value;
            element->getAttribute(id, value.Out());
        }
        stack.push_back(FirstChild(node));
    }
    return count;
}

} // namespace

TEST(IndexWalkSpeedTest, TheIndexWalkAgainstBareWalks)
{
    const std::string bytes = LargePlanXml();
    const EString text = Utf8ToWide(bytes.data(), bytes.size());
    XmlDocument parsed = XmlDoc::CreateDocument(false);
    VARIANT_BOOL ok = VARIANT_FALSE;
    // The parse is timed once, since a document can be loaded only once into the same object.
    const double parse = MedianMilliseconds(1, [&] { parsed->loadXML(Bstr(text), &ok); });
    ASSERT_EQ(ok, VARIANT_TRUE);
    ComPtr<IXMLDOMNode> root;
    parsed->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&root));
    long long elements = 0;
    // The count comes from the last of the three runs and is printed beside the parse time.
    const double bare = MedianMilliseconds(3, [&] { elements = BareWalk(root, false); });
    const double bareIds = MedianMilliseconds(3, [&] { BareWalk(root, true); });
    const double noTable = MedianMilliseconds(3, [&] { ElementIndex index; index.Build(parsed); });
    const double full = MedianMilliseconds(3, [&] {
        ElementIndex index;
        PlanEntryTable table;
        table.Start(parsed);
        // The table is started on the document before the index walk, which fills it as it goes.
        index.Build(parsed, &table);
    });
    std::optional<DailySectionScan> daily;
    // The scan reads the raw UTF-8 bytes, not the DOM, so its time stands apart from the walks.
    const double scan = MedianMilliseconds(3, [&] { daily = ScanDailySection(bytes); });
    ASSERT_TRUE(daily);
    const double scanned = MedianMilliseconds(3, [&] {
        ElementIndex index;
        PlanEntryTable table;
        table.Start(parsed);
        // The same walk with the table, given the scan's result, compared with the plain full walk
        // above.
        index.Build(parsed, &table, &*daily);
    });
    const double gather = MedianMilliseconds(3, [&] {
        ElementIndex index;
        index.Build(parsed, nullptr, &*daily);
        index.Find(ElementIndex::kPlanEntries, 1);
    }) - scanned;
    std::printf("parse %.0f ms; %lld elements\n", parse, elements);
    std::printf("bare walk, names:            %.0f ms\n", bare);
    std::printf("bare walk, names and IDs:    %.0f ms\n", bareIds);
    std::printf("index walk without table:    %.0f ms\n", noTable);
    std::printf("index walk with plan table:  %.0f ms\n", full);
    std::printf("scan of the DAILY section:   %.0f ms\n", scan);
    std::printf("index walk given the scan:   %.0f ms\n", scanned);
    std::printf("plan entries' first lookup:  %.0f ms\n", gather);
}
