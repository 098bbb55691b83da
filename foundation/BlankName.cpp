#include "foundation/BlankName.h"

#include <cwctype>

namespace {

// Characters that format the text around them and draw nothing of their
// own: joiners, the soft hyphen, direction marks, fillers and variation
// selectors; and the braille pattern of no dots, a blank that is no space.
// A name of these alone shows as an empty label.
struct Range {
    wchar_t first;
    wchar_t last;
};
constexpr Range kInvisible[] = {
    {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
    {0x180B, 0x180F}, {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x206F}, {0x2800, 0x2800},
    {0x3164, 0x3164}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0},
};

bool ShowsNothing(wchar_t ch)
{
    if (ch < L' ' || ch == 0x7F || std::iswspace(ch))
        return true;
    for (const Range& range : kInvisible)
        if (ch >= range.first && ch <= range.last)
            return true;
    return false;
}

} // namespace

bool IsBlankName(const EString& name)
{
    for (const wchar_t ch : name)
        if (!ShowsNothing(ch))
            return false;
    return true;
}

EString TrimmedName(const EString& name)
{
    constexpr const wchar_t* kBlanks = L" \t\r\n";
    const size_t first = name.find_first_not_of(kBlanks);
    if (first == EString::npos)
        return EString();
    return name.substr(first, name.find_last_not_of(kBlanks) - first + 1);
}
