/*
 * Tests DecompressRtf and StripRtfDataFields. Streams are built by the MsgFileBuilder helpers or
 * given as hex, then decoded and compared with the expected text. Further cases cover streams that
 * must come back empty and the removal of data-field groups, including a one-pass check on a body
 * with hundreds of thousands of groups.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "mail/MsgFileBuilder.h"
#include "mail/CompressedRtf.h"

namespace {

std::string Header(size_t bodySize, unsigned rawSize, const char* type)
{
    return CompressedRtfHeader(bodySize, rawSize, type);
}

std::string Literals(const std::string& text, unsigned rawSize, bool endMarker = true)
{
    return LiteralCompressedRtf(text, rawSize, endMarker);
}

} // namespace

TEST(CompressedRtfTest, Decompresses)
{
    struct Case {
        const char* what;
        std::string stream;
        std::string expected;
    } cases[] = {
        {"published example",
         Hex("2d0000002b0000004c5a4675f1c5c7a703000a007263706731323542320af32068656c090020627705b06c647d0a800fa0"),
         "{\\rtf1\\ansi\\ansicpg1252\\pard hello world}\r\n"},
        {"reference over its own output",
         Hex("1a0000001c0000004c5a4675e2d44b51410004205758595a0d6e7d010eb0"), "{\\rtf1 WXYZWXYZWXYZWXYZWXYZ}"},
        {"stops at the raw size", Literals("{\\rtf1 abcdef}", 5), "{\\rtf"},
        {"stops at the end marker", Literals("{\\rtf1 ab}", 50), "{\\rtf1 ab}"},
        {"data fields removed", Literals("{\\rtf1 a{\\*\\datafield 0102}b}", 30), "{\\rtf1 ab}"},
        {"uncompressed", Header(12, 12, "MELA") + "{\\rtf1 abc}x", "{\\rtf1 abc}x"},
        {"uncompressed, shorter raw size", Header(12, 5, "MELA") + "{\\rtf1 abc}x", "{\\rtf"},
        {"uncompressed, raw size beyond the data", Header(3, 4, "MELA") + "abc", "abc"},
        {"uncompressed keeps data fields", Header(19, 19, "MELA") + "{\\*\\datafield 1}ab}", "{\\*\\datafield 1}ab}"},
    };
    // Data fields are stripped only on the compressed path, so the uncompressed stream keeps its
    // group.
    for (const Case& c : cases)
        EXPECT_EQ(DecompressRtf(c.stream.data(), c.stream.size()), c.expected) << c.what;
}

TEST(CompressedRtfTest, RefusesStreamsThatDoNotFit)
{
    // Each bad copy changes one header field of a good literal stream, or cuts it short.
    const std::string good = Literals("{\\rtf1 ab}", 10);
    std::string lyingSize = good;
    lyingSize[0] = static_cast<char>(lyingSize[0] + 1);
    std::string hugeRaw = good;
    memcpy(&hugeRaw[4], "\xFF\xFF\xFF\x7F", 4);
    std::string rawBeyondExpansion = good;
    // One byte more than eight times the body is the first raw size over the expansion limit.
    const unsigned beyond = static_cast<unsigned>((good.size() - 16) * 8 + 1);
    memcpy(&rawBeyondExpansion[4], &beyond, 4);
    std::string unknownType = good;
    memcpy(&unknownType[8], "ABCD", 4);
    const std::string cases[] = {
        "",
        good.substr(0, 15),
        good.substr(0, good.size() - 1),
        lyingSize,
        hugeRaw,
        rawBeyondExpansion,
        unknownType,
    };
    for (const std::string& stream : cases)
        EXPECT_EQ(DecompressRtf(stream.data(), stream.size()), "") << stream.size();
    EXPECT_EQ(DecompressRtf(nullptr, 40), "");
}

TEST(CompressedRtfTest, StripsDataFields)
{
    // An unclosed group is removed with everything after it, and a near match is left as it is.
    const std::pair<std::string, std::string> cases[] = {
        {"a{\\*\\datafield 01}b", "ab"},
        {"{\\*\\datafield x}{\\*\\datafield y}z", "z"},
        {"a{\\*\\datafield never closed", "a"},
        {"{\\*\\datafiel}", "{\\*\\datafiel}"},
    };
    for (const auto& [rtf, expected] : cases) {
        std::string text = rtf;
        StripRtfDataFields(text);
        EXPECT_EQ(text, expected) << rtf;
    }
}

// A crafted body of 10 MB holding some 400,000 data fields: the text they
// leave moves once, not once for each field taken out before it.
TEST(CompressedRtfTest, StripsHundredsOfThousandsOfDataFieldsInOnePass)
{
    const std::string field = "{\\*\\datafield 0102}";
    std::string rtf = "{\\rtf1 ";
    std::string expected = rtf;
    size_t fields = 0;
    // Each round adds 21 bytes, so reaching 10 MiB takes about 500,000 groups.
    for (; rtf.size() < 10 * 1024 * 1024; ++fields) {
        rtf += field + "ab";
        expected += "ab";
    }
    ASSERT_GT(fields, 400000u);
    const size_t size = rtf.size();

    // The bytes moved are the kept "ab" pieces, each copied once, so they stay under the body's
    // size.
    EXPECT_LE(StripRtfDataFields(rtf), size);
    EXPECT_EQ(rtf, expected);
}
