/*
 * Finds each run of non-blank characters longer than kLongestRunLine and gathers, in ascending
 * order, the positions where its later lines begin. It then copies the text once, with a line
 * break before each gathered position.
 */
#include "foundation/LongRunWrap.h"

#include <vector>

namespace {

bool IsBlank(wchar_t ch)
{
    return ch == L' ' || ch == L'\t' || ch == L'\r' || ch == L'\n';
}

bool IsSeparator(wchar_t ch)
{
    return ch == L'\\' || ch == L'/';
}

bool IsLowSurrogate(wchar_t ch)
{
    return ch >= 0xDC00 && ch <= 0xDFFF;
}

// Where the lines of the run [start, end) begin after its first, ascending.
void AddLineStarts(const EString& text, size_t start, size_t end, std::vector<size_t>& starts)
{
    size_t lineStart = start;
    size_t afterSeparator = 0;
    for (size_t at = start; at < end; ++at) {
        // The limit is checked before a separator at this position is noted, because a break after
        // that separator would leave a line one character too long.
        if (at - lineStart == kLongestRunLine) {
            // For "x\" followed by 60 letters, the only separator leaves 2 characters, which is
            // not more than 20, so the break falls at 60, after 58 letters.
            size_t next = afterSeparator > lineStart + kLongestRunLine / 3 ? afterSeparator : at;
            // Backing up puts the break before the pair's high half; it is skipped where that
            // would leave the line empty.
            if (IsLowSurrogate(text[next]) && next - 1 > lineStart)
                --next;
            starts.push_back(next);
            lineStart = next;
        }
        if (IsSeparator(text[at]) && at + 1 < end)
            afterSeparator = at + 1;
    }
}

} // namespace

EString WrapLongRuns(const EString& text)
{
    std::vector<size_t> lineStarts;
    for (size_t runStart = 0; runStart < text.size();) {
        size_t runEnd = runStart;
        while (runEnd < text.size() && !IsBlank(text[runEnd]))
            ++runEnd;
        if (runEnd - runStart > kLongestRunLine)
            AddLineStarts(text, runStart, runEnd, lineStarts);
        // This steps past the blank that ended the run.
        runStart = runEnd + 1;
    }
    if (lineStarts.empty())
        return text;
    EString wrapped;
    // Each break adds one character.
    wrapped.reserve(text.size() + lineStarts.size());
    size_t copied = 0;
    for (const size_t start : lineStarts) {
        wrapped.append(text, copied, start - copied);
        wrapped += L'\n';
        copied = start;
    }
    wrapped.append(text, copied, EString::npos);
    return wrapped;
}
