/*
 * Checks FindXmlFault and NoTextCanBeTooLong against the program's own XML reader: every case's
 * bytes go both to the scan and to the reader, and both must give the expected verdict. The first
 * test covers encodings, characters and markup through a scratch file. The second covers each
 * length limit and one byte past it through bytes loaded from memory. The third covers which large
 * plans the quick look may pass, and the fourth covers how a text too long is told by the record
 * that holds it.
 */
#include "document/xml/XmlWellFormed.h"

#include <gtest/gtest.h>

#include <oleauto.h>

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/xml/XmlDoc.h"
#include "foundation/CTFile.h"
#include "foundation/ComError.h"
#include "foundation/FileSystem.h"
#include "testing/TestSupport.h"

namespace {

// One document for both the scan and the reader: readable is what both must decide, and name
// labels a failing expectation.
struct ByteCase {
    std::string name;
    std::string bytes;
    bool readable;
};

// Opens depth elements, then closes them all, so Nested(2) is "<C><C></C></C>"; the loops build
// depths past the limit without recursion.
std::string Nested(size_t depth)
{
    std::string text;
    for (size_t i = 0; i < depth; ++i)
        text += "<C>";
    for (size_t i = 0; i < depth; ++i)
        text += "</C>";
    return text;
}

// Fixed cases of good and bad bytes, then generated ones; each verdict also holds for the reader,
// since the test checks both.
std::vector<ByteCase> Cases()
{
    std::vector<ByteCase> cases = {
        {"tabs, line ends and a text", "<ROOT>\t\r\n one\ttwo\r\n</ROOT>", true},
        {"astral and other UTF-8 in names, values and texts",
         "<ROOT N\xC3\x84=\"\xF0\x9F\x98\x80\xEF\xBF\xBD\xEE\x80\x80\">\xF0\x90\x80\x80\xE2\x82\xAC"
         "\xF4\x8F\xBF\xBD</ROOT>",
         true},
        {"byte order mark, declaration, comment, CDATA, PI and references",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- kept --><ROOT a='1' b=\"&lt;&amp;&#x1F600;&#65;\">"
         "<![CDATA[<x>]]]]><?pi data?>&gt;&quot;&apos;</ROOT>\n",
         true},
        {"elements as deep as the reader goes", Nested(kDeepestReadableElement), true},
        {"an escape character in a text", "<ROOT>a\x1B" "b</ROOT>", false},
        {"an escape character in a value", "<ROOT N=\"a\x1B\"/>", false},
        {"U+FFFE", "<ROOT>\xEF\xBF\xBE</ROOT>", false},
        {"U+FFFF", "<ROOT N=\"\xEF\xBF\xBF\"/>", false},
        {"an unpaired high surrogate", "<ROOT>\xED\xA0\x80</ROOT>", false},
        {"an unpaired low surrogate", "<ROOT>\xED\xB0\x80</ROOT>", false},
        {"an overlong two-byte form", "<ROOT>\xC0\xBC</ROOT>", false},
        {"an overlong three-byte form", "<ROOT>\xE0\x80\xBC</ROOT>", false},
        {"an overlong four-byte form", "<ROOT>\xF0\x80\x80\xBC</ROOT>", false},
        {"beyond U+10FFFF", "<ROOT>\xF4\x90\x80\x80</ROOT>", false},
        {"a multi-byte sequence cut short", "<ROOT>\xE2\x82</ROOT>", false},
        {"a multi-byte sequence cut short by the end", "<ROOT/>\xF0\x9F\x98", false},
        {"a lone continuation byte", "<ROOT>\x80</ROOT>", false},
        {"a byte never in UTF-8", "<ROOT>\xFF</ROOT>", false},
        {"Latin-1 instead of UTF-8", "<ROOT>caf\xE9</ROOT>", false},
        {"an empty file", "", false},
        {"blanks only", " \r\n\t", false},
        {"cut inside a tag", "<ROOT><TASK ID=\"1\" NA", false},
        {"cut inside a value", "<ROOT><TASK ID=\"1", false},
        {"cut between elements", "<ROOT><CATEGORY><TASK/>", false},
        {"cut inside a comment", "<ROOT><!-- a", false},
        {"a reference to an escape character", "<ROOT>&#27;</ROOT>", false},
        {"a hexadecimal reference to an escape character", "<ROOT N=\"&#x1B;\"/>", false},
        {"a reference to NUL", "<ROOT>&#0;</ROOT>", false},
        {"a reference to U+FFFE", "<ROOT>&#xFFFE;</ROOT>", false},
        {"a reference to a surrogate", "<ROOT>&#xD800;</ROOT>", false},
        {"a reference beyond U+10FFFF", "<ROOT>&#x110000;</ROOT>", false},
        {"a reference of many digits", "<ROOT>&#99999999999999999999;</ROOT>", false},
        {"an entity that is not defined", "<ROOT>&nbsp;</ROOT>", false},
        {"a bare ampersand", "<ROOT>a & b</ROOT>", false},
        {"elements deeper than the reader goes", Nested(kDeepestReadableElement + 2), false},
        {"a document type", "<!DOCTYPE ROOT><ROOT/>", false},
        {"an end tag of another name", "<ROOT><A></B></ROOT>", false},
        {"an attribute twice", "<ROOT A=\"1\" B=\"2\" A=\"3\"/>", false},
        {"an attribute without a value", "<ROOT A/>", false},
        {"\"--\" in a comment", "<ROOT><!-- a -- b --></ROOT>", false},
        {"\"]]>\" in a text", "<ROOT>a]]>b</ROOT>", false},
        {"\"<\" in a value", "<ROOT A=\"<\"/>", false},
        {"a second document element", "<ROOT/><ROOT/>", false},
        {"text after the document element", "<ROOT/>x", false},
        {"a name that starts with a digit", "<1ROOT/>", false},
        {"a declaration after the start", "<ROOT/><?xml version=\"1.0\"?>", false},
    };
    // Every C0 control character but tab, line feed and carriage return.
    for (int ch = 0; ch < 0x20; ++ch)
        if (ch != '\t' && ch != '\n' && ch != '\r')
            cases.push_back({"control character " + std::to_string(ch),
                             std::string("<ROOT>") + static_cast<char>(ch) + "</ROOT>", false});
    // Wherever it falls in a run of plain text, and a character of more bytes too.
    for (size_t run = 0; run <= 17; ++run) {
        // Run lengths 0 to 17 put the byte at a different offset after "<ROOT>" each time; the
        // euro cases check that a valid multi-byte character at the same offsets is still taken.
        cases.push_back({"an escape character after " + std::to_string(run) + " letters",
                         "<ROOT>" + std::string(run, 'x') + "\x1B</ROOT>", false});
        cases.push_back({"a euro sign after " + std::to_string(run) + " letters",
                         "<ROOT>" + std::string(run, 'x') + "\xE2\x82\xAC</ROOT>", true});
    }
    // Returned by value and built anew on each call.
    return cases;
}

// True unless the reader raises ComError; any other exception leaves the test.
bool ReaderTakes(const EString& path)
{
    try {
        XmlDoc::ParseFile(path, false);
        return true;
    } catch (const ComError&) {
        return false;
    }
}

} // namespace

// The check refuses what the program's own reader refuses, and takes what it takes.
TEST(XmlWellFormed, RefusesExactlyWhatTheReaderRefuses)
{
    // One scratch file serves every case: each case overwrites it before the reader opens it.
    const EString file = FileSystem::JoinPath(MakeScratchFolder(L"wellformed"), L"case.qvr");
    for (const ByteCase& c : Cases()) {
        const std::optional<XmlFault> fault = FindXmlFault(c.bytes);
        // A missing fault must match readable; the fault's reason is appended so a wrong refusal
        // can be diagnosed from the output.
        EXPECT_EQ(!fault, c.readable) << c.name << (fault ? ": " + WideToAnsi(fault->reason) : std::string());
        if (fault) {
            // The offset may equal the size, as for a document cut short at its end.
            EXPECT_LE(fault->offset, c.bytes.size()) << c.name;
            EXPECT_FALSE(fault->reason.IsEmpty()) << c.name;
        }
        // The reader reads the same bytes, so a case whose expectation is wrong for the reader
        // fails here even when the scan agrees with it.
        WriteFileBytes(file, c.bytes);
        EXPECT_EQ(ReaderTakes(file), c.readable) << c.name << ": the reader";
    }
}

namespace {

// Concatenates count copies of unit; the single reserve matters because counts reach millions,
// such as 2,000,000 copies of "&amp;".
std::string Repeated(std::string_view unit, size_t count)
{
    std::string text;
    text.reserve(unit.size() * count);
    for (size_t i = 0; i < count; ++i)
        text += unit;
    return text;
}

// A plan's file with this among its records and a last element. (The
// reader under Wine may refuse a token of megabytes in the last few hundred
// bytes of a file: a plan ends with its properties, and the check does not
// follow the reader that far.)
std::string Around(const std::string& inner)
{
    // Fifty short records on each side keep the piece under test away from the start and the end
    // of the file.
    const std::string records = Repeated("<TASK ID=\"1\" NAME=\"A task\"><DESCRIPTION>Text</DESCRIPTION></TASK>", 50);
    // END is the last element, so MsxmlKeepsWhole can tell a whole read from one that dropped
    // everything after a long text.
    return "<ROOT>" + records + inner + records + "<END/></ROOT>";
}

// The reader itself, as it takes a plan's bytes, and whether it kept the
// whole document: it may take a text too long by dropping all that follows.
bool MsxmlKeepsWhole(const std::string& bytes)
{
    // Loads from a byte array in memory rather than from a file.
    XmlDocument document = XmlDoc::CreateDocument(false);
    // One VT_UI1 element for each byte; the size is narrowed to ULONG.
    SAFEARRAY* array = ::SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    void* data = nullptr;
    ::SafeArrayAccessData(array, &data);
    std::memcpy(data, bytes.data(), bytes.size());
    ::SafeArrayUnaccessData(array);
    VARIANT source;
    ::VariantInit(&source);
    source.vt = VT_ARRAY | VT_UI1;
    source.parray = array;
    // load may return a success code and still report the document unparsed, so both results are
    // kept.
    VARIANT_BOOL parsed = VARIANT_FALSE;
    const HRESULT hr = document.Get()->load(source, &parsed);
    ::SafeArrayDestroy(array);
    // All three are needed: a load that succeeds but cut the document short has no /ROOT/END.
    return SUCCEEDED(hr) && parsed == VARIANT_TRUE && document.SelectSingleNode(L"/ROOT/END");
}

} // namespace

// At each limit and one past it, measured with the reader under Wine.
TEST(XmlWellFormed, RefusesTextsLongerThanTheReaderTakes)
{
    constexpr size_t kLimit = kLongestReadableText;
    const std::string cjk = "\xE4\xB8\x80";
    // Each case carries a generator, so a document of about ten megabytes is built only when its
    // case runs and is freed after it.
    const struct {
        const char* name;
        // Text counts here are as the reader counts them: kLimit / 5 = 2,000,000 "&amp;" in a
        // value count 10,000,000 bytes, one more counts 10,000,005. kLimit / 4 + 1 = 2,500,001
        // "&lt;" fill 10,000,004 bytes in the file but count 2,500,001. kLimit / 3 = 3,333,333
        // three-byte characters count 9,999,999, and one more counts 10,000,002.
        std::function<std::string()> bytes;
        bool readable;
    } cases[] = {
        {"a value at the limit", [] { return Around("<T A=\"" + std::string(kLimit, 'x') + "\"/>"); }, true},
        {"a value past it", [] { return Around("<T A=\"" + std::string(kLimit + 1, 'x') + "\"/>"); }, false},
        {"a value of ampersands, five bytes each, at the limit",
         [] { return Around("<T A=\"" + Repeated("&amp;", kLimit / 5) + "\"/>"); }, true},
        {"a value of ampersands past it", [] { return Around("<T A=\"" + Repeated("&amp;", kLimit / 5 + 1) + "\"/>"); },
         false},
        {"a value of \"&lt;\", one byte each, longer in the file",
         [] { return Around("<T A=\"" + Repeated("&lt;", kLimit / 4 + 1) + "\"/>"); }, true},
        {"a value of three-byte characters at the limit",
         [&] { return Around("<T A=\"" + Repeated(cjk, kLimit / 3) + "\"/>"); }, true},
        {"a value of three-byte characters past it",
         [&] { return Around("<T A=\"" + Repeated(cjk, kLimit / 3 + 1) + "\"/>"); }, false},
        {"a text with a reference at the limit",
         [] { return Around("<D>" + std::string(kLimit - 1, 'x') + "&amp;</D>"); }, true},
        {"a text with a reference past it", [] { return Around("<D>" + std::string(kLimit, 'x') + "&amp;</D>"); },
         false},
        {"a text of three-byte characters at the limit", [&] { return Around("<D>" + Repeated(cjk, kLimit / 3) + "</D>"); },
         true},
        {"a text of three-byte characters past it",
         [&] { return Around("<D>" + Repeated(cjk, kLimit / 3 + 1) + "</D>"); }, false},
        {"two texts with a comment between, each under it",
         [] { return Around("<D>" + std::string(6000000, 'x') + "<!---->" + std::string(6000000, 'y') + "&amp;</D>"); },
         true},
        {"two texts with a CDATA section between",
         [] {
             // Each run is 6,000,000 bytes, 12,000,001 together with the reference, yet the
             // section or comment between them ends one text node and starts another, so neither
             // passes the limit.
             return Around("<D>" + std::string(6000000, 'x') + "<![CDATA[c]]>" + std::string(6000000, 'y') + "&amp;</D>");
         },
         true},
        {"a CDATA section at the limit", [] { return Around("<D><![CDATA[" + std::string(kLimit, 'x') + "]]></D>"); },
         true},
        {"a CDATA section past it", [] { return Around("<D><![CDATA[" + std::string(kLimit + 1, 'x') + "]]></D>"); },
         false},
        {"a comment at the limit", [] { return Around("<!--" + std::string(kLimit, 'x') + "-->"); }, true},
        {"a comment past it", [] { return Around("<!--" + std::string(kLimit + 1, 'x') + "-->"); }, false},
        {"a processing instruction at the limit", [] { return Around("<?p " + std::string(kLimit, 'x') + "?>"); },
         true},
        {"a processing instruction past it", [] { return Around("<?p " + std::string(kLimit + 1, 'x') + "?>"); },
         false},
        {"an element's name at the limit", [] { return Around("<" + std::string(kLongestReadableName, 'e') + "/>"); },
         true},
        {"an element's name past it", [] { return Around("<" + std::string(kLongestReadableName + 1, 'e') + "/>"); },
         false},
        {"an attribute's name past it",
         [] { return Around("<T " + std::string(kLongestReadableName + 1, 'a') + "=\"1\"/>"); }, false},
    };
    // For each case: the scan's verdict, the kind of fault, that the quick look never passes a
    // faulty document, and the reader.
    for (const auto& c : cases) {
        const std::string bytes = c.bytes();
        const std::optional<XmlFault> fault = FindXmlFault(bytes);
        EXPECT_EQ(!fault, c.readable) << c.name << (fault ? ": " + WideToAnsi(fault->reason) : std::string());
        if (fault) {
            // These documents are otherwise well-formed, so any fault must be a length.
            EXPECT_TRUE(fault->tooLong) << c.name;
        }
        // A true from NoTextCanBeTooLong on a document the scan refuses would let that document
        // skip the whole scan.
        EXPECT_FALSE(fault && NoTextCanBeTooLong(bytes)) << c.name << ": passed by the quick look";
        EXPECT_EQ(MsxmlKeepsWhole(bytes), c.readable) << c.name << ": the reader";
    }
    // Letters only, which the reader happens to take in one piece at any
    // length: refused as well, no reader being counted on for that.
    EXPECT_TRUE(FindXmlFault(Around("<D>" + std::string(kLimit + 1, 'x') + "</D>")));
}

// The quick look lets a large plan of everyday records through, and leaves
// everything that could hide a text too long to the whole scan.
TEST(XmlWellFormed, TheQuickLookPassesOnlyWhatCanHoldNoTextTooLong)
{
    // A record with non-ASCII letters, a reference and a line end in its text; its size is in
    // UTF-8 bytes.
    const std::string record = "<TASK ID=\"12\" NAME=\"Call Zürich &amp; Привет\" STATUS=\"0\">"
                               "<DESCRIPTION>A line\nand one more</DESCRIPTION></TASK>";
    // kLimit / size + 1000 copies make the plan more than 1000 records larger than any text may
    // be.
    const size_t records = kLongestReadableText / record.size() + 1000;
    const auto plan = [&](const std::string& inner) { return "<ROOT>" + Repeated(record, records) + inner + "</ROOT>"; };
    // 50,001 bytes, one more than a name may hold.
    const std::string word(kLongestReadableName + 1, 'w');
    const struct {
        const char* name;
        std::function<std::string()> bytes;
        bool passed;
    } cases[] = {
        {"a plan larger than any text may be, of short records", [&] { return plan(""); }, true},
        {"with a name at its limit", [&] { return plan("<" + std::string(kLongestReadableName, 'e') + "/>"); }, true},
        {"with a value past the limit", [&] { return plan("<T A=\"" + std::string(kLongestReadableText + 1, 'x') + "\"/>"); },
         false},
        {"with a text past the limit", [&] { return plan("<D>" + std::string(kLongestReadableText + 1, ' ') + "</D>"); },
         false},
        {"with a name past its limit", [&] { return plan("<" + word + "/>"); }, false},
        {"with a word as long as such a name in a text", [&] { return plan("<D>" + word + "</D>"); }, false},
        {"with a short comment", [&] { return plan("<!-- a -->"); }, false},
        {"with a CDATA section", [&] { return plan("<D><![CDATA[<a>]]></D>"); }, false},
        {"after a declaration", [&] { return "<?xml version=\"1.0\"?>" + plan(""); }, false},
    };
    for (const auto& c : cases) {
        const std::string bytes = c.bytes();
        // Every plan is larger than a text may be, so a pass cannot come from the total size
        // alone.
        ASSERT_GT(bytes.size(), kLongestReadableText) << c.name;
        EXPECT_EQ(NoTextCanBeTooLong(bytes), c.passed) << c.name;
        const std::optional<XmlFault> fault = FindXmlFault(bytes);
        // A plan the quick look passed may still hold other faults, but never a text too long.
        EXPECT_FALSE(c.passed && fault && fault->tooLong) << c.name;
    }
}

TEST(XmlWellFormed, ATextTooLongIsToldWithTheRecordThatHoldsIt)
{
    // 10,000,001 bytes, one past the limit, as the first case's message shows.
    const std::string huge(kLongestReadableText + 1, 'x');
    const struct {
        const char* name;
        std::string bytes;
        // The start the fault's reason must have: only the first case spells out the whole
        // sentence with its byte counts, grouped by commas.
        const wchar_t* told;
    } cases[] = {
        {"a task's name", "<ROOT><TASK ID=\"1\" NAME=\"" + huge + "\"/></ROOT>",
         L"the task \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" holds a text too long to be read back: "
         L"10,000,001 bytes, where the XML reader takes 10,000,000"},
        {"a task's description", "<ROOT><CATEGORY NAME=\"Home\"><TASK NAME=\"Fish &amp; chips\">"
                                 "<DESCRIPTION>" + huge + "</DESCRIPTION></TASK></CATEGORY></ROOT>",
         L"the task \"Fish & chips\" holds"},
        {"a value before the name", "<ROOT><TASK COLOR=\"" + huge + "\" NAME=\"Later&#10;named\"/></ROOT>",
         L"the task \"Later named\" holds"},
        {"a plan entry's comment",
         "<ROOT><DAILY><DAY><PLANENTRY TASKID=\"1\"><DESCRIPTION>" + huge + "</DESCRIPTION></PLANENTRY></DAY></DAILY></ROOT>",
         L"a plan entry holds"},
        {"the properties' title", "<ROOT><PROPERTIES TITLE=\"" + huge + "\"/></ROOT>",
         L"the element \"PROPERTIES\" holds"},
    };
    for (const auto& c : cases) {
        const std::optional<XmlFault> fault = FindXmlFault(c.bytes);
        ASSERT_TRUE(fault) << c.name;
        // starts_with compares only the start of the reason, so the rest of the sentence may vary
        // from case to case.
        EXPECT_TRUE(fault->reason.starts_with(c.told)) << c.name << ": " << WideToAnsi(fault->reason);
    }
}
