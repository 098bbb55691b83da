#include <gtest/gtest.h>

#include "foundation/BlankName.h"

TEST(BlankNameTest, OnlyANameWithSomethingToShowIsAName)
{
    const struct {
        const wchar_t* name;
        bool blank;
    } cases[] = {
        {L"", true},
        {L" ", true},
        {L"   \t ", true},
        {L"\r\n", true},
        {L"\x01\x1F\x7F", true},       // control characters show nothing
        {L"\u00A0\u3000", true},       // no-break and ideographic spaces
        {L"\u200B\uFEFF", true},       // zero-width characters
        {L"\u200C\u200D\u2060", true}, // joiners
        {L"\u00AD\u180E", true},       // a soft hyphen, the Mongolian vowel separator
        {L"\u200E\u202E\uFE0F", true}, // direction marks, a variation selector
        {L"\u3164\uFFA0 \u115F", true}, // Hangul fillers
        {L"\u2800\u2800", true},        // braille pattern blanks
        {L"\u2800\u2801", false},       // a braille pattern of one dot shows it
        {L"\u00ADAnn\u200D", false},
        {L"Ann", false},
        {L"  Ann  ", false},
        {L".", false},
        {L"\u00E9", false},
        {L"\xD83D\xDE00", false},       // an emoji, a surrogate pair
        {L"\xD83D", false},             // an unpaired surrogate still draws a box
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsBlankName(c.name), c.blank) << testing::PrintToString(std::wstring(c.name));
}

// The dialogs and the in-place renames store a name without the blanks
// around it; what stands inside it stays.
TEST(BlankNameTest, ATrimmedNameLosesOnlyTheBlanksAroundIt)
{
    const struct {
        const wchar_t* name;
        const wchar_t* trimmed;
    } cases[] = {
        {L"", L""},
        {L" \t\r\n", L""},
        {L"  Ann  ", L"Ann"},
        {L"\tAnn and Bob\r\n", L"Ann and Bob"},
        {L"Ann", L"Ann"},
        {L"\u2764\uFE0F", L"\u2764\uFE0F"}, // an emoji keeps its variation selector
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimmedName(c.name), c.trimmed) << testing::PrintToString(std::wstring(c.name));
}
