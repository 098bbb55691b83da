/*
 * Checks a byte buffer meant as an XML file and returns the first fault it finds, as a byte offset
 * and a reason in the user's words, or none. FindXmlFault runs two passes in order.
 * FindCharacterFault first proves the bytes are UTF-8 of characters XML can hold. Only then does
 * MarkupScan walk the tags, attributes, references, comments, CDATA and processing instructions,
 * because its decoding relies on that first pass. MarkupScan also measures each text, name and
 * nesting depth as the reader counts them, and marks a fault tooLong when one passes the reader's
 * limits, naming the nearest record around it that the user knows. NoTextCanBeTooLong is a
 * separate cheap pass that can show no text or name passes those limits without running the full
 * scan.
 */
#include "document/xml/XmlWellFormed.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// The last Unicode code point; a character reference's value is also capped one past it, so a long
// run of digits cannot overflow.
constexpr char32_t kLargestCharacter = 0x10FFFF;
// The reader keeps an "&" of an attribute value as "&#38;".
constexpr size_t kAmpersandInValue = 5;

// Of the controls below 0x20 only tab, LF and CR pass; above them, everything up to 0xD7FF, 0xE000
// to 0xFFFD and the supplementary planes, so surrogates, 0xFFFE and 0xFFFF give false.
bool IsXmlCharacter(char32_t ch)
{
    if (ch < 0x20)
        return ch == 0x9 || ch == 0xA || ch == 0xD;
    return ch <= 0xD7FF || (ch >= 0xE000 && ch <= 0xFFFD) || (ch >= 0x10000 && ch <= kLargestCharacter);
}

// Only the four XML blanks; it works on single bytes, so it is never true for a byte of a
// multi-byte character.
bool IsSpace(unsigned char ch)
{
    return ch == 0x20 || ch == 0x9 || ch == 0xA || ch == 0xD;
}

// XML 1.0, fifth edition, as the reader's parser follows it.
bool IsNameStart(char32_t ch)
{
    if (ch < 0x80)
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_' || ch == ':';
    return (ch >= 0xC0 && ch <= 0xD6) || (ch >= 0xD8 && ch <= 0xF6) || (ch >= 0xF8 && ch <= 0x2FF) ||
           (ch >= 0x370 && ch <= 0x37D) || (ch >= 0x37F && ch <= 0x1FFF) || (ch >= 0x200C && ch <= 0x200D) ||
           (ch >= 0x2070 && ch <= 0x218F) || (ch >= 0x2C00 && ch <= 0x2FEF) || (ch >= 0x3001 && ch <= 0xD7FF) ||
           (ch >= 0xF900 && ch <= 0xFDCF) || (ch >= 0xFDF0 && ch <= 0xFFFD) || (ch >= 0x10000 && ch <= 0xEFFFF);
}

// Name characters are the start characters plus digits, '-', '.', U+00B7 and two ranges of marks,
// which may follow but never begin a name.
bool IsNameCharacter(char32_t ch)
{
    return IsNameStart(ch) || (ch >= '0' && ch <= '9') || ch == '-' || ch == '.' || ch == 0xB7 ||
           (ch >= 0x300 && ch <= 0x36F) || (ch >= 0x203F && ch <= 0x2040);
}

// At least four hex digits: 0x9 gives "U+0009", 0x1F600 gives "U+1F600".
EString Hex(char32_t ch)
{
    return EString::Formatted(L"U+%04X", static_cast<unsigned>(ch));
}

EString Quoted(std::string_view name)
{
    EString text = L"\"";
    for (const char ch : name)
        text += static_cast<unsigned char>(ch) < 0x80 ? static_cast<wchar_t>(ch) : L'?';
    return text + L"\"";
}

// The first byte that is not UTF-8 or not a character XML can hold.
std::optional<XmlFault> FindCharacterFault(std::string_view bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    size_t i = 0;
    // Each pass of the loop checks one character, or a run of printable ASCII, and leaves i at the
    // next lead byte; a fault's offset is always the lead byte of the bad character.
    while (i < size) {
        const unsigned char lead = data[i];
        // Printable ASCII needs no decoding and is always an XML character.
        if (lead >= 0x20 && lead < 0x80) {
            // Most of a plan: eight bytes at a time while none is a control
            // character or part of a longer character.
            constexpr uint64_t kHigh = 0x8080808080808080ull;
            constexpr uint64_t kSpaces = 0x2020202020202020ull;
            uint64_t eight = 0;
            ++i;
            // A chunk passes when no byte has its high bit set (eight itself) and none is below
            // 0x20 (subtracting 0x20 from such a byte sets its high bit, which ~eight keeps). A
            // borrow between bytes can only reject a good chunk, which then goes the byte-by-byte
            // way, never accept a bad one. A tail of fewer than eight bytes also goes byte by
            // byte.
            while (i + 8 <= size &&
                   (std::memcpy(&eight, data + i, 8), ((eight | ((eight - kSpaces) & ~eight)) & kHigh) == 0))
                i += 8;
            continue;
        }
        // Tab, LF and CR pass; any other control byte is a fault.
        if (lead < 0x20) {
            if (!IsXmlCharacter(lead))
                return XmlFault{i, L"it holds the control character " + Hex(lead)};
            ++i;
            continue;
        }
        // Leads 0xC2 to 0xDF, 0xE0 to 0xEF and 0xF0 to 0xF4 start two-, three- and four-byte
        // sequences; a stray continuation byte, 0xC0, 0xC1 or 0xF5 and above is refused here.
        size_t length = 0;
        char32_t ch = 0;
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2, ch = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3, ch = lead & 0x0F;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4, ch = lead & 0x07;
        else
            return XmlFault{i, EString::Formatted(L"the byte 0x%02X is not UTF-8", static_cast<unsigned>(lead))};
        // Each continuation byte must lie inside the buffer and match 10xxxxxx; its low six bits
        // are shifted in, so E2 82 AC builds (2 << 6 | 2) << 6 | 0x2C = 0x20AC.
        for (size_t k = 1; k < length; ++k) {
            if (i + k >= size || (data[i + k] & 0xC0) != 0x80)
                return XmlFault{i, L"a UTF-8 character is cut short"};
            ch = (ch << 6) | (data[i + k] & 0x3F);
        }
        // A three-byte form below 0x800 or a four-byte form below 0x10000 is overlong; two-byte
        // overlongs were already refused by the 0xC2 lower bound on the lead.
        if ((length == 3 && ch < 0x800) || (length == 4 && ch < 0x10000))
            return XmlFault{i, L"a character is written in more UTF-8 bytes than it takes"};
        if (ch >= 0xD800 && ch <= 0xDFFF)
            return XmlFault{i, L"it holds half of a UTF-16 surrogate pair"};
        // Reached only from lead 0xF4 with a second byte of 0x90 or more, as F4 90 80 80 gives
        // 0x110000.
        if (ch > kLargestCharacter)
            return XmlFault{i, L"a UTF-8 sequence lies beyond the last Unicode character"};
        if (!IsXmlCharacter(ch))
            return XmlFault{i, L"it holds the character " + Hex(ch) + L", which XML cannot hold"};
        i += length;
    }
    return std::nullopt;
}

// "10,000,005": a count the user reads at a glance.
EString Grouped(size_t count)
{
    // A comma goes in every three digits from the right: 10000005 has 8 digits, so commas go in at
    // 5 and then at 2, and 999 gets none.
    std::wstring digits = std::to_wstring(count);
    for (size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, L',');
    return EString(std::move(digits));
}

// The UTF-8 length of the character, which is the count the reader adds for a character reference
// in a text.
size_t Utf8Length(char32_t ch)
{
    return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
}

// Below 0x10000 one code unit, else a surrogate pair: U+1F600 less 0x10000 is 0xF600, giving
// 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
void AppendUtf16(EString& text, char32_t ch)
{
    if (ch < 0x10000) {
        text += static_cast<wchar_t>(ch);
        return;
    }
    ch -= 0x10000;
    text += static_cast<wchar_t>(0xD800 + (ch >> 10));
    text += static_cast<wchar_t>(0xDC00 + (ch & 0x3FF));
}

// The start of a quoted value, its raw UTF-8 (known to be well-formed) and
// references read, enough to know the record by; "..." when there is more.
EString ShownValue(std::string_view raw)
{
    // At most 40 characters are shown; a reference or a multi-byte character counts as one.
    constexpr size_t kShown = 40;
    static const struct {
        std::string_view name;
        char32_t ch;
    } kEntities[] = {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
    EString shown;
    size_t at = 0;
    for (size_t characters = 0; at < raw.size() && characters < kShown; ++characters) {
        const auto lead = static_cast<unsigned char>(raw[at]);
        char32_t ch = lead;
        size_t length = 1;
        // raw has passed both scans, so every '&' has its ';'. The reference runs from after '&'
        // through the ';', so "&#x41;" gives "#x41;" and a length of 6.
        if (lead == '&') {
            const size_t end = raw.find(';', at);
            const std::string_view reference = raw.substr(at + 1, end - at);
            length = reference.size() + 1;
            if (reference.starts_with('#')) {
                const bool hex = reference.size() > 1 && reference[1] == 'x';
                ch = 0;
                // The digits lie between "#" or "#x" and the ';': "#x41;" reads "41" as 0x41, and
                // (digit | 0x20) folds A to F into lowercase.
                for (const char digit : reference.substr(hex ? 2 : 1, reference.size() - (hex ? 3 : 2)))
                    ch = ch * (hex ? 16 : 10) +
                         static_cast<char32_t>(digit <= '9' ? digit - '0' : (digit | 0x20) - 'a' + 10);
            } else {
                // The five predefined entities, matched with their ';'; the scan admits no other
                // name.
                for (const auto& entity : kEntities)
                    if (reference == entity.name)
                        ch = entity.ch;
            }
        } else if (lead >= 0x80) {
            // The same decoding as MarkupScan::Decode: the lead keeps 0x1F, 0x0F or 0x07 of its
            // bits for two, three or four bytes.
            length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            ch = lead & (0x3F >> (length - 1));
            for (size_t k = 1; k < length && at + k < raw.size(); ++k)
                ch = (ch << 6) | (static_cast<unsigned char>(raw[at + k]) & 0x3F);
        }
        // A line break or tab of a name shows as a blank.
        AppendUtf16(shown, ch < 0x20 ? U' ' : ch);
        at += length;
    }
    // at stops past the last character shown, so anything after it is marked by "...".
    return at < raw.size() ? shown + L"..." : shown;
}

// The plan's records as the user knows them.
struct RecordNoun {
    std::string_view element;
    const wchar_t* noun;
};
// The element names of the plan's records and the noun each is called by in messages; an element
// not listed is told by its tag name.
constexpr RecordNoun kRecordNouns[] = {{"TASK", L"task"}, {"CATEGORY", L"category"}, {"PERSON", L"person"},
                                       {"MOOD", L"mood"}, {"GOAL", L"goal"},         {"PLANENTRY", L"plan entry"}};

// nullptr marks an element that is no record kind; FailTooLong uses that to look further out.
const wchar_t* NounOf(std::string_view element)
{
    for (const RecordNoun& record : kRecordNouns)
        if (record.element == element)
            return record.noun;
    return nullptr;
}

// What holds a text, in the plan's own words: the task "Buy milk", a plan entry.
EString HolderOf(std::string_view element, std::string_view label, bool named)
{
    // A named record reads as the task "Buy milk", an unnamed one as a task, and any other element
    // as the element "X", with its NAME value when it has one.
    if (const wchar_t* noun = NounOf(element))
        return named ? EString(L"the ") + noun + L" \"" + ShownValue(label) + L"\"" : EString(L"a ") + noun;
    return L"the element " + Quoted(element) + (named ? L" named \"" + ShownValue(label) + L"\"" : EString());
}

// Walks the markup of bytes already known to be UTF-8 of XML characters.
class MarkupScan {
    // An element whose start tag was read; name and label are views into m_bytes, so they hold
    // only while the scanned buffer lives.
    struct OpenElement {
        std::string_view name;
        // The raw value of its NAME attribute, which the user knows it by.
        std::string_view label;
        bool named = false;
    };

public:
    // Keeps only a view: the buffer must outlive the scan.
    explicit MarkupScan(std::string_view bytes) : m_bytes(bytes) {}

    // Scans once from the start and returns the first fault, or none when the bytes hold exactly
    // one well-formed document element.
    std::optional<XmlFault> Run()
    {
        // A leading byte order mark is skipped. An XML declaration is taken as one only when
        // "<?xml" is followed by a blank; otherwise Markup reads it as a processing instruction.
        if (m_bytes.starts_with("\xEF\xBB\xBF"))
            m_position = 3;
        if (At("<?xml") && m_position + 5 < m_bytes.size() && IsSpace(Byte(m_position + 5)))
            if (!SkipPast(m_position + 5, "?>", L"the XML declaration does not end"))
                return m_fault;
        // Each step reads markup, text inside an element, or blanks outside it, and moves
        // m_position forward; a fault stops the loop.
        while (!m_fault && m_position < m_bytes.size()) {
            if (Byte(m_position) == '<')
                Markup();
            else if (m_open.empty())
                Outside();
            else
                CharacterData();
        }
        if (m_fault)
            return m_fault;
        // Elements still open at the end mean a missing end tag; the fault names the innermost.
        if (!m_open.empty())
            return XmlFault{m_bytes.size(), L"it ends inside the element " + Quoted(m_open.back().name)};
        // When no start tag was seen, a buffer of only blanks and byte order mark bytes counts as
        // empty.
        if (!m_sawRoot)
            return XmlFault{m_bytes.size(), m_bytes.find_first_not_of(" \t\r\n\xEF\xBB\xBF") == std::string_view::npos
                                                ? EString(L"it is empty")
                                                : EString(L"it holds no element")};
        return std::nullopt;
    }

private:
    unsigned char Byte(size_t at) const { return static_cast<unsigned char>(m_bytes[at]); }

    // Near the end of the buffer this gives false rather than reading past it.
    bool At(std::string_view text) const { return m_bytes.substr(m_position).starts_with(text); }

    // Only the first fault is kept, so a later Fail from an outer check cannot replace the more
    // precise one. It returns false so a check can end with return Fail(...).
    bool Fail(size_t at, EString reason, bool tooLong = false)
    {
        if (!m_fault)
            m_fault = XmlFault{at, std::move(reason), tooLong};
        return false;
    }

    // A text of `bytes` at `at`, of the start tag being read or of the
    // element open around it, longer than the reader takes: told with the
    // nearest record the user knows by its name or kind.
    bool FailTooLong(size_t at, size_t bytes, const OpenElement* tag = nullptr)
    {
        // A holder is known when it has a NAME or is one of the record kinds.
        auto known = [](const OpenElement& element) { return element.named || NounOf(element.name); };
        // It starts from the tag being read, else the innermost open element. When that one is not
        // known, the open elements are searched innermost first for one that is; if none is, the
        // first choice stays. With no tag and nothing open the message says "it".
        const OpenElement* holder = tag ? tag : m_open.empty() ? nullptr : &m_open.back();
        if (!tag || !known(*tag))
            for (size_t i = m_open.size(); i > 0; --i)
                if (known(m_open[i - 1])) {
                    holder = &m_open[i - 1];
                    break;
                }
        return Fail(at,
                    (holder ? HolderOf(holder->name, holder->label, holder->named) : EString(L"it")) +
                        L" holds a text too long to be read back: " + Grouped(bytes) +
                        L" bytes, where the XML reader takes " + Grouped(kLongestReadableText),
                    true);
    }

    // A comment, CDATA section or processing instruction's data of `bytes`, which the reader takes as one piece.
    bool FitsReader(size_t at, size_t bytes, const wchar_t* what)
    {
        // Passes within the limit; otherwise it records a tooLong fault and gives false.
        return bytes <= kLongestReadableText ||
               Fail(at,
                    EString(what) + L" of " + Grouped(bytes) + L" bytes is longer than the " +
                        Grouped(kLongestReadableText) + L" the XML reader takes",
                    true);
    }

    // The character at `at`, and its length in bytes.
    char32_t Decode(size_t at, size_t& length) const
    {
        // Sound only after FindCharacterFault passed: continuation bytes are not checked, and a
        // sequence cut by the end keeps the bits it has.
        const unsigned char lead = Byte(at);
        if (lead < 0x80) {
            length = 1;
            return lead;
        }
        length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        char32_t ch = lead & (0x3F >> (length - 1));
        for (size_t k = 1; k < length && at + k < m_bytes.size(); ++k)
            ch = (ch << 6) | (Byte(at + k) & 0x3F);
        return ch;
    }

    // Moves past the first `end` at or after `from`.
    bool SkipPast(size_t from, std::string_view end, const wchar_t* unterminated)
    {
        // A missing end is told at the end of the buffer.
        const size_t found = m_bytes.find(end, from);
        if (found == std::string_view::npos)
            return Fail(m_bytes.size(), unterminated);
        m_position = found + end.size();
        return true;
    }

    void SkipSpace()
    {
        while (m_position < m_bytes.size() && IsSpace(Byte(m_position)))
            ++m_position;
    }

    // A name at the position, moved past; empty (with the fault) when there is none.
    std::string_view Name(const wchar_t* what)
    {
        // The first character must be a name start and the later ones name characters, decoded
        // from UTF-8; the length set against the reader's limit is in bytes.
        const size_t start = m_position;
        size_t length = 0;
        if (m_position >= m_bytes.size() || !IsNameStart(Decode(m_position, length))) {
            Fail(start, EString(L"it lacks ") + what);
            return {};
        }
        m_position += length;
        while (m_position < m_bytes.size() && IsNameCharacter(Decode(m_position, length)))
            m_position += length;
        if (m_position - start > kLongestReadableName) {
            Fail(start,
                 L"a name of " + Grouped(m_position - start) + L" bytes is longer than the " +
                     Grouped(kLongestReadableName) + L" the XML reader takes",
                 true);
            return {};
        }
        return m_bytes.substr(start, m_position - start);
    }

    // "&...;" at the position, moved past; `counted` gains the bytes the
    // reader counts for it in a text or, inValue, in an attribute value.
    bool Reference(bool inValue, size_t& counted)
    {
        // A character reference is decimal, as "&#38;", or hex with a lowercase x, as "&#x26;";
        // "&#X26;" reads no digits and fails as unclosed.
        const size_t start = m_position++;
        if (m_position < m_bytes.size() && Byte(m_position) == '#') {
            const bool hex = ++m_position < m_bytes.size() && Byte(m_position) == 'x';
            if (hex)
                ++m_position;
            char32_t value = 0;
            size_t digits = 0;
            for (; m_position < m_bytes.size(); ++m_position, ++digits) {
                const unsigned char ch = Byte(m_position);
                int digit = -1;
                if (ch >= '0' && ch <= '9')
                    digit = ch - '0';
                else if (hex && ch >= 'a' && ch <= 'f')
                    digit = ch - 'a' + 10;
                else if (hex && ch >= 'A' && ch <= 'F')
                    digit = ch - 'A' + 10;
                if (digit < 0)
                    break;
                // Past the last character it stays there, without overflow.
                value = std::min<char32_t>(value * (hex ? 16 : 10) + digit, kLargestCharacter + 1);
            }
            // No digits, or any byte other than ';' after them, fails.
            if (digits == 0 || m_position >= m_bytes.size() || Byte(m_position) != ';')
                return Fail(start, L"a character reference is not closed by \";\"");
            ++m_position;
            if (!IsXmlCharacter(value))
                return Fail(start, L"it refers to the character " +
                                       (value > kLargestCharacter ? EString(L"beyond U+10FFFF") : Hex(value)) +
                                       L", which XML cannot hold");
            // The reader counts a referenced character by its UTF-8 length, so "&#233;" adds 2. An
            // '&' in an attribute value is the exception and counts five bytes.
            counted += inValue && value == '&' ? kAmpersandInValue : Utf8Length(value);
            return true;
        }
        // Otherwise a named entity; only the five predefined ones exist, because a document type
        // is refused.
        const std::string_view name = Name(L"a name after \"&\"");
        if (name.empty())
            return false;
        if (m_position >= m_bytes.size() || Byte(m_position) != ';')
            return Fail(start, L"a reference is not closed by \";\"");
        ++m_position;
        if (name != "lt" && name != "gt" && name != "amp" && name != "quot" && name != "apos")
            return Fail(start, L"it refers to the entity " + Quoted(name) + L", which is not defined");
        // Each predefined entity stands for one ASCII byte, except amp in a value, which counts
        // five.
        counted += inValue && name == "amp" ? kAmpersandInValue : 1;
        return true;
    }

    // Between the elements only blanks, comments and processing instructions.
    void Outside()
    {
        // Outside the document element any byte other than a blank is misplaced text; comments and
        // processing instructions begin with '<' and so reach Markup instead.
        if (!IsSpace(Byte(m_position))) {
            Fail(m_position, m_sawRoot ? L"text follows the document element" : L"text precedes the document element");
            return;
        }
        SkipSpace();
    }

    // One text node: the run up to the next markup, its references read.
    void CharacterData()
    {
        // bytes counts what the reader will hold, not the file's bytes: a reference counts as its
        // result and CR LF as one byte.
        const size_t start = m_position;
        const size_t size = m_bytes.size();
        size_t bytes = 0;
        while (m_position < size) {
            const unsigned char ch = Byte(m_position);
            if (ch == '<')
                break;
            if (ch == '&') {
                if (!Reference(false, bytes))
                    return;
                continue;
            }
            // "]]>" may not stand in text; the fault points at its first ']'.
            if (ch == '>' && m_position >= 2 && Byte(m_position - 1) == ']' && Byte(m_position - 2) == ']') {
                Fail(m_position - 2, L"the text holds \"]]>\"");
                return;
            }
            bytes += IsLineEndPair(m_position) ? 0 : 1;
            ++m_position;
        }
        // The run is measured whole and told from its start once it has been read.
        if (bytes > kLongestReadableText)
            FailTooLong(start, bytes);
    }

    // The CR of a CR LF, which reaches the reader as one line feed.
    bool IsLineEndPair(size_t at) const
    {
        // A lone CR still counts as one byte.
        return Byte(at) == '\r' && at + 1 < m_bytes.size() && Byte(at + 1) == '\n';
    }

    void Markup()
    {
        const size_t start = m_position;
        // Order matters: "<!--" and "<![CDATA[" must be tried before the plain "<!" case, and "<?"
        // and "</" before StartTag.
        if (At("<!--")) {
            Comment();
        } else if (At("<?")) {
            m_position += 2;
            const std::string_view target = Name(L"the target of a processing instruction");
            if (target.empty())
                return;
            // A target of xml in any case is a declaration out of place; longer targets that begin
            // with xml pass.
            if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' &&
                (target[2] | 0x20) == 'l') {
                Fail(start, L"an XML declaration stands after the start");
                return;
            }
            // The target must end at "?>" or a blank. The data after the blanks, up to "?>", is
            // what the length limit is checked on.
            if (!At("?>") && (m_position >= m_bytes.size() || !IsSpace(Byte(m_position)))) {
                Fail(m_position, L"the target of a processing instruction runs on without a blank");
                return;
            }
            SkipSpace();
            const size_t data = m_position;
            if (SkipPast(m_position, "?>", L"a processing instruction does not end"))
                FitsReader(start, m_position - 2 - data, L"a processing instruction");
        } else if (At("<![CDATA[")) {
            // A CDATA section is allowed only inside the root. Its length is counted between the
            // nine bytes of "<![CDATA[" and the three of "]]>".
            if (m_open.empty())
                Fail(start, L"a CDATA section stands outside the document element");
            else if (SkipPast(m_position + 9, "]]>", L"a CDATA section does not end"))
                FitsReader(start, m_position - 3 - (start + 9), L"a CDATA section");
        } else if (At("<!DOCTYPE")) {
            // Any DOCTYPE is refused, which is why Reference knows no entities but the five
            // predefined ones.
            Fail(start, L"it declares a document type");
        } else if (At("<!")) {
            Fail(start, L"it holds a declaration XML does not know");
        } else if (At("</")) {
            EndTag();
        } else {
            StartTag();
        }
    }

    // The first "--" after "<!--" must be its end.
    void Comment()
    {
        // The search starts after "<!--", so "<!-- a -- b -->" fails at its first "--", while
        // "<!---->" is a valid empty comment.
        const size_t found = m_bytes.find("--", m_position + 4);
        // found + 2 at or past the end means the buffer stops right after the "--".
        if (found == std::string_view::npos || found + 2 >= m_bytes.size())
            Fail(m_bytes.size(), L"a comment does not end");
        else if (Byte(found + 2) != '>')
            Fail(found, L"a comment holds \"--\"");
        else if (FitsReader(m_position, found - (m_position + 4), L"a comment"))
            m_position = found + 3;
    }

    void EndTag()
    {
        // Blanks may stand between the name and '>'. A name that is not the innermost open
        // element's fails, so elements must close in order.
        const size_t start = m_position;
        m_position += 2;
        const std::string_view name = Name(L"the name of an end tag");
        if (name.empty())
            return;
        SkipSpace();
        if (m_position >= m_bytes.size() || Byte(m_position) != '>') {
            Fail(m_position >= m_bytes.size() ? m_bytes.size() : start,
                 L"the end tag " + Quoted(name) + L" does not end");
            return;
        }
        ++m_position;
        if (m_open.empty() || m_open.back().name != name) {
            Fail(start, L"the end tag " + Quoted(name) + L" closes no element of that name");
            return;
        }
        m_open.pop_back();
    }

    void StartTag()
    {
        const size_t start = m_position;
        // Once the root has closed, no element may start.
        if (m_sawRoot && m_open.empty()) {
            Fail(start, L"a second document element follows the first");
            return;
        }
        ++m_position;
        const std::string_view name = Name(L"the name of an element");
        if (name.empty())
            return;
        // A new element is refused when the limit's number of elements are already open, so at
        // most that many nest.
        if (m_open.size() >= kDeepestReadableElement) {
            Fail(start, EString::Formatted(L"its elements nest deeper than %u levels",
                                           static_cast<unsigned>(kDeepestReadableElement)));
            return;
        }
        // Per-tag state is reset here, because Attribute writes m_tag and m_longValue as it reads
        // each value.
        m_attributes.clear();
        m_tag = OpenElement{name, {}, false};
        m_longValue.reset();
        const size_t size = m_bytes.size();
        for (;;) {
            // Each attribute needs at least one blank before it. A position unchanged by SkipSpace
            // means none was skipped, as in a="1"b="2".
            const size_t beforeSpace = m_position;
            SkipSpace();
            if (m_position >= size) {
                Fail(size, L"the start tag " + Quoted(name) + L" does not end");
                return;
            }
            const unsigned char ch = Byte(m_position);
            if (ch == '>' || ch == '/')
                break;
            if (m_position == beforeSpace) {
                Fail(m_position, L"the start tag " + Quoted(name) + L" runs on without a blank");
                return;
            }
            if (!Attribute(name))
                return;
        }
        // Set here, before the duplicate and length checks, since the tag has been read through.
        m_sawRoot = true;
        if (!UniqueAttributes(name))
            return;
        // Told once the whole tag is read: its NAME may follow the long value.
        if (m_longValue) {
            FailTooLong(m_longValue->first, m_longValue->second, &m_tag);
            return;
        }
        // The loop breaks only on a '>' or '/' inside the buffer, so this byte exists. A '/' must
        // be followed by '>', and such an empty element is never pushed.
        if (Byte(m_position) == '/') {
            if (m_position + 1 >= size || Byte(m_position + 1) != '>') {
                Fail(m_position, L"the start tag " + Quoted(name) + L" does not end");
                return;
            }
            m_position += 2;
            return;
        }
        ++m_position;
        // Pushed with its NAME label, so a too-long text in its content can name it.
        m_open.push_back(m_tag);
    }

    bool Attribute(std::string_view element)
    {
        // The name is kept for UniqueAttributes before its value is read, so a tag that fails
        // later still has it listed.
        const std::string_view name = Name(L"the name of an attribute");
        if (name.empty())
            return false;
        m_attributes.push_back(name);
        SkipSpace();
        if (m_position >= m_bytes.size() || Byte(m_position) != '=')
            return Fail(m_position, L"the attribute " + Quoted(name) + L" of " + Quoted(element) + L" has no value");
        ++m_position;
        SkipSpace();
        if (m_position >= m_bytes.size() || (Byte(m_position) != '"' && Byte(m_position) != '\''))
            return Fail(m_position, L"the value of the attribute " + Quoted(name) + L" is not quoted");
        const unsigned char quote = Byte(m_position++);
        const size_t start = m_position;
        const size_t size = m_bytes.size();
        size_t bytes = 0;
        while (m_position < size) {
            const unsigned char ch = Byte(m_position);
            if (ch == quote) {
                // The label is the raw bytes between the quotes with references unread; ShownValue
                // reads them when a message needs it.
                if (name == "NAME")
                    m_tag.label = m_bytes.substr(start, m_position - start), m_tag.named = true;
                // Only the first value over the limit is kept; StartTag reports it once the whole
                // tag is read.
                if (bytes > kLongestReadableText && !m_longValue)
                    m_longValue.emplace(start, bytes);
                ++m_position;
                return true;
            }
            // A raw '<' may not stand in a value; the other kind of quote is plain text here.
            if (ch == '<')
                return Fail(m_position, L"the value of the attribute " + Quoted(name) + L" holds \"<\"");
            if (ch == '&') {
                if (!Reference(true, bytes))
                    return false;
                continue;
            }
            bytes += IsLineEndPair(m_position) ? 0 : 1;
            ++m_position;
        }
        return Fail(size, L"the value of the attribute " + Quoted(name) + L" does not end");
    }

    bool UniqueAttributes(std::string_view element)
    {
        // Sorting the views groups equal names, so the name reported is the first duplicate in
        // byte order rather than in the tag. The offset is where the tag's '>' or '/' stands.
        if (m_attributes.size() < 2)
            return true;
        std::sort(m_attributes.begin(), m_attributes.end());
        const auto twice = std::adjacent_find(m_attributes.begin(), m_attributes.end());
        if (twice == m_attributes.end())
            return true;
        return Fail(m_position, L"the element " + Quoted(element) + L" has the attribute " + Quoted(*twice) +
                                    L" twice");
    }

    std::string_view m_bytes;
    size_t m_position = 0;
    std::optional<XmlFault> m_fault;
    // Set by the first start tag read; it tells a second root from the first and text before the
    // root from text after it.
    bool m_sawRoot = false;
    // The elements open around the position, outermost first.
    std::vector<OpenElement> m_open;
    // The attribute names of the tag being read; UniqueAttributes reorders them.
    std::vector<std::string_view> m_attributes;
    // The start tag being read, and where its first value too long for the
    // reader starts and how many bytes the reader counts in it.
    OpenElement m_tag;
    std::optional<std::pair<size_t, size_t>> m_longValue;
};

} // namespace

// True only when no run between one '<' and the next exceeds the text limit, no run of possible
// name bytes exceeds the name limit, and no "<!" or "<?" appears, since comments, CDATA and
// processing instructions are measured otherwise. Every byte of 0x80 or above counts as a name
// byte, so a run is never shorter than a name in it. False says only that the full scan is needed.
bool NoTextCanBeTooLong(std::string_view bytes)
{
    // The bytes a name can be made of: a byte of any other kind ends one.
    static constexpr auto kNameBytes = [] {
        std::array<bool, 256> name{};
        for (int ch = 0; ch < 256; ++ch)
            name[ch] = ch >= 0x80 || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                       ch == '_' || ch == ':' || ch == '-' || ch == '.';
        return name;
    }();
    // The reader counts no more bytes in a text than the file holds: a
    // reference stands for fewer, an "&" in a value for as many.
    size_t sinceMarkup = 0;
    size_t nameRun = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(bytes[i]);
        if (ch == '<') {
            if (i + 1 < bytes.size() && (bytes[i + 1] == '!' || bytes[i + 1] == '?'))
                return false;
            sinceMarkup = 0;
        } else if (++sinceMarkup > kLongestReadableText) {
            return false;
        }
        // A name-byte run ends at any other byte, '<' and blanks included.
        nameRun = kNameBytes[ch] ? nameRun + 1 : 0;
        if (nameRun > kLongestReadableName)
            return false;
    }
    return true;
}

// Character faults come first because MarkupScan decodes without checking; each pass returns the
// first fault it meets.
std::optional<XmlFault> FindXmlFault(std::string_view bytes)
{
    if (std::optional<XmlFault> fault = FindCharacterFault(bytes))
        return fault;
    return MarkupScan(bytes).Run();
}
