/*
 * Implements EString's own helpers on top of the wide standard string it uses: printf-style
 * formatting sized by a counting pass, loading a resource string, replacing every occurrence,
 * case-insensitive comparison, and Left, Right and Mid, which give an empty string for a count or
 * position out of range. TrimRight and Trim change the string in place and also return a copy of
 * the result.
 */
#include "foundation/EString.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>
#include <windows.h>

#include "foundation/ResourceModule.h"

namespace {
// LoadStringW cuts a longer resource string to fit this buffer, leaving at most 1499 characters.
constexpr int kResourceBufferChars = 1500;
}

// A null pointer gives an empty string.
EString::EString(const EString* other)
{
    if (other)
        assign(*other);
}

void EString::Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

EString EString::Formatted(const wchar_t* format, ...)
{
    EString result;
    va_list args;
    va_start(args, format);
    result.FormatV(format, args);
    va_end(args);
    return result;
}

void EString::FormatV(const wchar_t* format, va_list args)
{
    if (!format)
        return;
    // The counting pass consumes its own copy of the arguments.
    va_list counting;
    // A va_list can be read only once, so the counting pass reads a copy and the writing pass
    // still starts from the first argument.
    va_copy(counting, args);
    const int length = _vscwprintf(format, counting);
    va_end(counting);
    if (length < 0) {
        clear();
        return;
    }
    // One character for the terminator and one spare; example: "%d" with 42 counts 2, so the
    // buffer holds 4.
    const size_t bound = static_cast<size_t>(length) + 2;
    std::unique_ptr<wchar_t[]> buffer(new wchar_t[bound]());
    _vsnwprintf(buffer.get(), bound, format, args);
    buffer[bound - 1] = L'\0';
    assign(buffer.get());
}

bool EString::LoadString(unsigned id)
{
    wchar_t buffer[kResourceBufferChars] = {};
    const int copied = ::LoadStringW(GetResourceModule(), id, buffer, kResourceBufferChars);
    // A missing id gives zero: the string stays as it was and false is returned.
    if (copied <= 0)
        return false;
    assign(buffer, static_cast<size_type>(copied));
    return true;
}

int EString::Replace(const wchar_t* find, const wchar_t* with)
{
    // An empty or null needle replaces nothing and returns 0; a null replacement deletes every
    // occurrence.
    if (!find || !*find)
        return 0;
    const std::wstring_view needle(find);
    const std::wstring_view replacement(with ? with : L"");
    size_type found = this->find(needle.data(), 0, needle.size());
    if (found == npos)
        return 0;
    // Built anew rather than replaced in place: each replacement in place
    // moves the whole rest, which grows with the square of a text's lines.
    std::wstring replaced;
    replaced.reserve(size());
    size_type from = 0;
    int count = 0;
    // Each search resumes after the replaced occurrence in the original text, so a replacement
    // that contains the needle is not searched again: "aa" with "a" becoming "aa" gives "aaaa" and
    // 2.
    for (; found != npos; found = this->find(needle.data(), from, needle.size())) {
        replaced.append(*this, from, found - from);
        replaced.append(replacement);
        from = found + needle.size();
        ++count;
    }
    replaced.append(*this, from, npos);
    assign(std::move(replaced));
    return count;
}

int EString::CompareNoCase(const wchar_t* text) const
{
    return ::lstrcmpiW(c_str(), text ? text : L"");
}

EString EString::Left(int count) const
{
    // A count beyond the length gives an empty string, not the whole one: "abc".Left(4) is "".
    if (count <= 0 || count > GetLength())
        return EString();
    return EString(substr(0, static_cast<size_type>(count)));
}

EString EString::Right(int count) const
{
    // A count beyond the length gives an empty string, and a count of zero gives one as well.
    if (count > GetLength())
        return EString();
    return EString(substr(size() - static_cast<size_type>(count)));
}

EString EString::Mid(int position) const
{
    // Position 0 gives an empty string, as do positions at or past the end.
    if (position <= 0 || position >= GetLength())
        return EString();
    return EString(substr(static_cast<size_type>(position)));
}

bool EString::ContainsChar(wchar_t ch, const EString& set)
{
    return set.find(ch) != npos;
}

EString EString::TrimRight(const wchar_t* set)
{
    const EString chars(set);
    size_type end = size();
    while (end > 0 && ContainsChar((*this)[end - 1], chars))
        --end;
    erase(end);
    return *this;
}

EString EString::Trim(const wchar_t* set)
{
    const EString chars(set);
    size_type begin = 0;
    while (begin < size() && ContainsChar((*this)[begin], chars))
        ++begin;
    size_type end = size();
    while (end > begin && ContainsChar((*this)[end - 1], chars))
        --end;
    // Both ends are stripped first, then the middle is assigned once; a string made only of set
    // characters becomes empty.
    assign(substr(begin, end - begin));
    return *this;
}
