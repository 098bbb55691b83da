/*
 * Parses XML-RPC text into XmlRpcValue trees by moving a cursor over a string_view. A reader holds
 * the text, a position m_pos and a nesting depth. NextTag, TextUpToTag and AtText read or move
 * that position, and each Read method consumes a type's content and its closing tag. ReadValue
 * dispatches on the type tag through ReadValueBody and recurses for arrays and structs, with
 * NestingGuard bounding the depth. ReadMethodResponse wraps this for a whole reply: it checks the
 * XML declaration and the methodResponse element, reads either a fault or the single param, and
 * requires every closing tag. Tags read through NextTag compare without regard to case, and every
 * failure throws XmlRpcException with a short reason.
 */
#include "online/XmlRpcReader.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "online/XmlEscape.h"
#include "online/XmlRpcBase64.h"
#include "online/XmlRpcException.h"

namespace {
// NextTag keeps at most this many characters of a tag, so an error quoting an unknown tag stays
// short: a tag of 500 characters is reported as its first 127.
constexpr size_t kMaxTagLength = 127;
constexpr std::string_view kMemberTag = "<member>";
constexpr std::string_view kFaultTag = "<fault>";

// The four XML white-space characters; SkipSpace and NextTag skip only these between tags, while
// number fields also skip '\v' and '\f'.
bool IsXmlSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

// The C library's idea of white space, as its number conversions skip it.
bool IsCSpace(char ch)
{
    return IsXmlSpace(ch) || ch == '\v' || ch == '\f';
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// Folds ASCII letters only, so the comparisons do not depend on the C locale; bytes above 127
// compare as they are.
char Lower(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != Lower(prefix[i]))
            return false;
    return true;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

// A decimal number of at most `width` characters (sign included) after
// optional white space, as "%<width>d" of scanf reads it.
bool ReadField(std::string_view text, size_t& pos, size_t width, int& value)
{
    while (pos < text.size() && IsCSpace(text[pos]))
        ++pos;
    // The width counts from the first non-space character, so a sign takes one of its places: with
    // width 2, "-5" reads -5, but "-12" reads -1 and leaves "2".
    const size_t end = std::min(text.size(), pos + width);
    bool negative = false;
    if (pos < end && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    // A lone sign, or no digit at all, fails the field where scanf would stop.
    if (pos >= end || !IsDigit(text[pos]))
        return false;
    int number = 0;
    while (pos < end && IsDigit(text[pos]))
        number = number * 10 + (text[pos++] - '0');
    value = negative ? -number : number;
    return true;
}

bool ReadLiteral(std::string_view text, size_t& pos, char ch)
{
    if (pos >= text.size() || text[pos] != ch)
        return false;
    ++pos;
    return true;
}

// Counts ReadValue calls on the reader's shared depth counter and takes its step back on scope
// exit, also when a nested read throws, so the count always matches the open recursion.
class NestingGuard {
public:
    explicit NestingGuard(int& depth) : m_depth(depth)
    {
        if (++m_depth > XmlRpcReader::kMaxNesting) {
            // A constructor that throws never runs its destructor, so the step is taken back here
            // before throwing.
            --m_depth;
            throw XmlRpcException("XML-RPC value nested more than 64 levels deep");
        }
    }
    ~NestingGuard() { --m_depth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    int& m_depth;
};
} // namespace

void XmlRpcReader::SkipSpace()
{
    while (m_pos < m_text.size() && IsXmlSpace(m_text[m_pos]))
        ++m_pos;
}

bool XmlRpcReader::AtText(std::string_view text) const
{
    // Case-sensitive, unlike ExpectTag: the text must appear exactly as given.
    return m_text.substr(m_pos).starts_with(text);
}

std::string XmlRpcReader::NextTag()
{
    // White space is skipped on a copy of the cursor, so when no tag follows, m_pos stays put and
    // the caller can still read that text.
    size_t start = m_pos;
    while (start < m_text.size() && IsXmlSpace(m_text[start]))
        ++start;
    if (start >= m_text.size() || m_text[start] != '<')
        return std::string();
    const size_t close = m_text.find('>', start);
    // A '<' with no '>' after it takes the rest of the text as the tag, so the next read starts at
    // the end.
    const size_t end = close == std::string_view::npos ? m_text.size() : close + 1;
    m_pos = end;
    return std::string(m_text.substr(start, std::min(end - start, kMaxTagLength)));
}

void XmlRpcReader::ExpectTag(std::string_view tag)
{
    if (!EqualNoCase(NextTag(), tag))
        throw XmlRpcException("Expecting tag: " + std::string(tag));
}

// The text from the cursor up to the next '<', which stays unread; false
// (the cursor unmoved) when no '<' follows.
bool XmlRpcReader::TextUpToTag(std::string_view& text)
{
    const size_t lt = m_text.find('<', m_pos);
    if (lt == std::string_view::npos)
        return false;
    text = m_text.substr(m_pos, lt - m_pos);
    m_pos = lt;
    return true;
}

XmlRpcValue XmlRpcReader::ReadValue()
{
    // The guard lives through ReadValueBody and its nested reads, so the depth equals the number
    // of open value elements; per the tests, the 65th nested value throws.
    NestingGuard guard(m_depth);
    const std::string tag = NextTag();
    // A self-closed value has no content and reads as an empty string, like <value></value>.
    if (EqualNoCase(tag, "<value/>"))
        return XmlRpcValue(std::string());
    if (!EqualNoCase(tag, "<value>"))
        throw XmlRpcException("Expecting tag: <value>");
    return ReadValueBody();
}

XmlRpcValue XmlRpcReader::ReadValueBody()
{
    // An empty tag means text, not a tag, follows <value>. The cursor has not moved, so the text
    // keeps its leading spaces: "<value>  spaced </value>" gives "  spaced ". Content of spaces
    // only is skipped by NextTag and reads as an empty string.
    const std::string tag = NextTag();
    XmlRpcValue value;
    std::string_view text;
    if (tag.empty()) {
        // Untagged text is a string; without a following tag the check of
        // "</value>" below reports it.
        if (!TextUpToTag(text)) {
            text = m_text.substr(m_pos);
            m_pos = m_text.size();
        }
        value = XmlRpcValue(XmlUnescape(text));
    } else if (EqualNoCase(tag, "<boolean>")) {
        value = ReadBoolean();
    } else if (EqualNoCase(tag, "<i4>")) {
        value = ReadInt("</i4>");
    } else if (EqualNoCase(tag, "<int>")) {
        value = ReadInt("</int>");
    } else if (EqualNoCase(tag, "<double>")) {
        value = ReadDouble();
    } else if (EqualNoCase(tag, "<string>")) {
        if (!TextUpToTag(text))
            throw XmlRpcException("Bad string");
        value = XmlRpcValue(XmlUnescape(text));
        ExpectTag("</string>");
    } else if (EqualNoCase(tag, "<dateTime.iso8601>")) {
        value = ReadDateTime();
    } else if (EqualNoCase(tag, "<base64>")) {
        if (!TextUpToTag(text))
            throw XmlRpcException("Bad base64");
        // The still invalid value takes the base64 kind through AsBytes, which hands out its empty
        // vector to be filled.
        value.AsBytes() = XmlRpcBase64::Decode(text);
        ExpectTag("</base64>");
    } else if (EqualNoCase(tag, "<array>")) {
        value = ReadArray();
    } else if (EqualNoCase(tag, "<struct>")) {
        value = ReadStruct();
    } else if (EqualNoCase(tag, "<string/>")) {
        value = XmlRpcValue(std::string());
    } else if (EqualNoCase(tag, "<nil/>")) {
        value = XmlRpcValue::MakeNil();
    } else if (EqualNoCase(tag, "<struct/>")) {
        // Setting the kind is enough for an empty struct.
        value.AsStruct();
    } else if (EqualNoCase(tag, "</value>")) {
        // NextTag has just consumed the closing tag, so this branch must return before the
        // ExpectTag below.
        return XmlRpcValue(std::string());
    } else {
        throw XmlRpcException("Unknown type tag: " + tag);
    }
    ExpectTag("</value>");
    return value;
}

XmlRpcValue XmlRpcReader::ReadBoolean()
{
    // Exactly one character, '0' or '1', directly followed by '<': "10", "2", leading white space,
    // or a digit at the very end of the text all fail.
    if (m_pos + 1 >= m_text.size() || (m_text[m_pos] != '0' && m_text[m_pos] != '1') || m_text[m_pos + 1] != '<')
        throw XmlRpcException("bad BOOL");
    const XmlRpcValue value(m_text[m_pos] == '1');
    ++m_pos;
    ExpectTag("</boolean>");
    return value;
}

XmlRpcValue XmlRpcReader::ReadInt(std::string_view closingTag)
{
    size_t pos = m_pos;
    while (pos < m_text.size() && IsCSpace(m_text[pos]))
        ++pos;
    bool negative = false;
    if (pos < m_text.size() && (m_text[pos] == '-' || m_text[pos] == '+'))
        negative = m_text[pos++] == '-';
    if (pos >= m_text.size() || !IsDigit(m_text[pos]))
        throw XmlRpcException("Bad int");
    long long number = 0;
    for (; pos < m_text.size() && IsDigit(m_text[pos]); ++pos) {
        number = number * 10 + (m_text[pos] - '0');
        // The bound INT_MAX + 1 lets "-2147483648" reach INT_MIN, and checking after every digit
        // stops a long run of digits before long long overflows: in "-2147483649" the last digit
        // gives 2147483649, which is above the bound, so it throws.
        if (number > static_cast<long long>(INT_MAX) + 1)
            throw XmlRpcException("Bad int: out of range");
    }
    if (negative)
        number = -number;
    // A positive 2147483648 passes the loop but fails here.
    if (number > INT_MAX)
        throw XmlRpcException("Bad int: out of range");
    // Only the digits are consumed, so anything after them before the closing tag makes ExpectTag
    // throw, as "12abc" does.
    m_pos = pos;
    const XmlRpcValue value(static_cast<int>(number));
    ExpectTag(closingTag);
    return value;
}

XmlRpcValue XmlRpcReader::ReadDouble()
{
    size_t pos = m_pos;
    while (pos < m_text.size() && IsCSpace(m_text[pos]))
        ++pos;
    // std::from_chars takes a leading '-' but not '+', so a plus sign is stepped over here.
    if (pos < m_text.size() && m_text[pos] == '+')
        ++pos;
    double number = 0;
    const char* begin = m_text.data() + pos;
    const auto result = std::from_chars(begin, m_text.data() + m_text.size(), number);
    // An overflowing number such as 1e999 gives result_out_of_range and is refused.
    if (result.ec != std::errc() || result.ptr == begin)
        throw XmlRpcException("Bad double");
    m_pos = static_cast<size_t>(result.ptr - m_text.data());
    XmlRpcValue value;
    value.AsDouble() = number;
    ExpectTag("</double>");
    return value;
}

XmlRpcValue XmlRpcReader::ReadDateTime()
{
    std::string_view text;
    if (!TextUpToTag(text))
        throw XmlRpcException("Bad time value");
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    size_t pos = 0;
    // Reads the compact form like the scanf pattern "%4d%2d%2dT%2d:%2d:%2d". "20260315T09:30:05"
    // gives 2026, 03, 15, then 'T', then 09, 30 and 05 between colons. "2026-03-15..." fails at
    // the 'T', because the month field reads "-0" and the day field reads "3".
    if (!(ReadField(text, pos, 4, year) && ReadField(text, pos, 2, month) && ReadField(text, pos, 2, day) &&
          ReadLiteral(text, pos, 'T') && ReadField(text, pos, 2, hour) && ReadLiteral(text, pos, ':') &&
          ReadField(text, pos, 2, minute) && ReadLiteral(text, pos, ':') && ReadField(text, pos, 2, second)))
        throw XmlRpcException("Bad time value");
    XmlRpcValue value;
    value.AsDateTime() = {year, month, day, hour, minute, second};
    ExpectTag("</dateTime.iso8601>");
    return value;
}

XmlRpcValue XmlRpcReader::ReadArray()
{
    XmlRpcValue value;
    XmlRpcValue::ValueArray& elements = value.AsArray();
    const std::string tag = NextTag();
    // A self-closed data element is an empty array; otherwise values are read until "</data>"
    // stands at the cursor after white space.
    if (!EqualNoCase(tag, "<data/>")) {
        if (!EqualNoCase(tag, "<data>"))
            throw XmlRpcException("Expecting tag:  <data>");
        for (;;) {
            SkipSpace();
            if (AtText("</data>"))
                break;
            // Whatever is not the closing tag must be a value, so a missing "</data>" shows up as
            // ReadValue's "Expecting tag: <value>".
            elements.push_back(ReadValue());
        }
        // AtText only looked at the closing tag; this consumes it.
        ExpectTag("</data>");
    }
    ExpectTag("</array>");
    return value;
}

XmlRpcValue XmlRpcReader::ReadStruct()
{
    XmlRpcValue value;
    XmlRpcValue::ValueStruct& members = value.AsStruct();
    SkipSpace();
    while (AtText(kMemberTag)) {
        // AtText matched the member tag exactly, so the cursor skips it by its length instead of
        // calling NextTag.
        m_pos += kMemberTag.size();
        ExpectTag("<name>");
        std::string_view name;
        // When no '<' follows, the name stays empty and the ExpectTag below throws for the missing
        // </name>.
        TextUpToTag(name);
        const std::string plainName = XmlUnescape(name);
        ExpectTag("</name>");
        // A repeated name overwrites the earlier member, so the last one wins.
        members[plainName] = ReadValue();
        ExpectTag("</member>");
        SkipSpace();
    }
    ExpectTag("</struct>");
    return value;
}

bool XmlRpcReader::ReadMethodResponse(std::string_view body, XmlRpcValue& result)
{
    XmlRpcReader reader(body);
    // Only the start of the declaration is fixed, so its version, quotes and encoding may vary. A
    // body without it, such as plain text or HTML, becomes the exception's message whole.
    if (!StartsWithNoCase(reader.NextTag(), "<?xml version"))
        throw XmlRpcException(std::string(body));
    // The two known error pages get a hint instead of the raw body.
    if (!EqualNoCase(reader.NextTag(), "<methodResponse>")) {
        if (body.find("<title>Bad request!</title>") != std::string_view::npos)
            throw XmlRpcException("Talking HTTP to a HTTPS server?");
        if (body.find("Object ! found") != std::string_view::npos)
            throw XmlRpcException("Wrong URL (\"Object ! found\")");
        throw XmlRpcException(std::string(body));
    }
    reader.SkipSpace();
    // A fault element holds one value in place of params, and that value is returned as it is.
    if (reader.AtText(kFaultTag)) {
        reader.m_pos += kFaultTag.size();
        XmlRpcValue fault = reader.ReadValue();
        reader.ExpectClosingTags({"</fault>", "</methodResponse>"});
        // result is assigned only after every closing tag is read, so a failing reply leaves the
        // caller's value unchanged.
        result = std::move(fault);
        return false;
    }
    reader.ExpectTag("<params>");
    reader.ExpectTag("<param>");
    XmlRpcValue value = reader.ReadValue();
    reader.ExpectClosingTags({"</param>", "</params>", "</methodResponse>"});
    result = std::move(value);
    return true;
}

// A reply cut after its value could pass for a whole one: it is not.
void XmlRpcReader::ExpectClosingTags(std::initializer_list<std::string_view> tags)
{
    for (const std::string_view tag : tags) {
        SkipSpace();
        // Running out of text gets its own message, while a wrong tag still gets ExpectTag's.
        if (m_pos >= m_text.size())
            throw XmlRpcException("Invalid XMLRPC response: the reply ends before " + std::string(tag));
        ExpectTag(tag);
    }
}
