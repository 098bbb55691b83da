#include "document/xml/DailySectionScan.h"

#include <array>

#include "document/xml/IdText.h"

namespace {

using std::string_view;

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

bool IsBlankText(string_view text)
{
    for (const char ch : text)
        if (!IsBlank(ch))
            return false;
    return true;
}

// A value the parser hands over exactly as it stands in the file: no
// reference to expand, no line end or tab to turn into a blank, nothing
// beyond ASCII to decode.
bool IsPlainValue(string_view value)
{
    for (const char ch : value) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte >= 0x80 || ch == '&' || ch == '<')
            return false;
    }
    return true;
}

struct Tag {
    string_view name;
    bool end = false;   // </name>
    bool empty = false; // <name ... />
    std::vector<std::pair<string_view, string_view>> attributes;
};

// The markup of the bytes, one tag at a time; fails on whatever is not a
// plain start or end tag.
class TagReader {
public:
    explicit TagReader(string_view text) : m_text(text) {}

    // The text before the next tag; false when there is none.
    bool TextBefore(string_view& text)
    {
        const size_t open = m_text.find('<', m_at);
        if (open == string_view::npos)
            return false;
        text = m_text.substr(m_at, open - m_at);
        m_at = open + 1;
        return true;
    }

    bool ReadTag(Tag& tag)
    {
        tag.attributes.clear();
        tag.end = At('/');
        tag.empty = false;
        if (tag.end)
            ++m_at;
        else if (At('!') || At('?'))
            return false;
        tag.name = Name();
        if (tag.name.empty())
            return false;
        for (;;) {
            SkipBlanks();
            if (At('>')) {
                ++m_at;
                return true;
            }
            if (At('/')) {
                ++m_at;
                tag.empty = true;
                return !tag.end && Take('>');
            }
            if (tag.end)
                return false;
            const string_view name = Name();
            if (name.empty())
                return false;
            SkipBlanks();
            if (!Take('='))
                return false;
            SkipBlanks();
            if (!At('"') && !At('\''))
                return false;
            const char quote = m_text[m_at++];
            const size_t close = m_text.find(quote, m_at);
            if (close == string_view::npos)
                return false;
            tag.attributes.emplace_back(name, m_text.substr(m_at, close - m_at));
            m_at = close + 1;
        }
    }

private:
    bool At(char ch) const { return m_at < m_text.size() && m_text[m_at] == ch; }

    bool Take(char ch)
    {
        if (!At(ch))
            return false;
        ++m_at;
        return true;
    }

    void SkipBlanks()
    {
        while (m_at < m_text.size() && IsBlank(m_text[m_at]))
            ++m_at;
    }

    string_view Name()
    {
        const size_t start = m_at;
        while (m_at < m_text.size()) {
            const char ch = m_text[m_at];
            if (IsBlank(ch) || ch == '>' || ch == '/' || ch == '=' || ch == '<')
                break;
            ++m_at;
        }
        return m_text.substr(start, m_at - start);
    }

    const string_view m_text;
    size_t m_at = 0;
};

// The attributes of a DAY or PLANENTRY the walk reads, each plain, into
// texts kept from element to element; false when one of them is not, or when
// any attribute has a prefix whose namespace could make another name match.
template <size_t N>
class Attributes {
public:
    explicit Attributes(const string_view (&names)[N]) : m_names(names) {}

    bool Read(const Tag& tag)
    {
        m_present.fill(false);
        for (const auto& [name, value] : tag.attributes) {
            if (name.find(':') != string_view::npos || name == "xmlns")
                return false;
            for (size_t i = 0; i < N; ++i) {
                if (name != m_names[i])
                    continue;
                if (!IsPlainValue(value))
                    return false;
                m_present[i] = true;
                m_values[i].assign(value.begin(), value.end());
            }
        }
        return true;
    }

    bool Has(size_t i) const { return m_present[i]; }
    // The empty text when missing, as the walk reads a missing attribute.
    const EString& Text(size_t i)
    {
        if (!m_present[i])
            m_values[i].clear();
        return m_values[i];
    }

private:
    const string_view (&m_names)[N];
    std::array<bool, N> m_present{};
    std::array<EString, N> m_values;
};

constexpr string_view kDayNames[] = {"DATE"};
constexpr string_view kEntryNames[] = {"ID", "TASKID", "STARTTIME", "ENDTIME"};
enum { kId, kTaskId, kStart, kEnd };

bool ReadDay(const Tag& tag, Attributes<1>& attributes, DailySectionScan& scan)
{
    if (!attributes.Read(tag))
        return false;
    DailySectionScan::Day& day = scan.days.emplace_back();
    if (attributes.Has(0))
        day.date = attributes.Text(0);
    day.firstEntry = scan.entries.size();
    return true;
}

// The day's value is read at its first plan entry, as the walk reads it.
struct DayValue {
    bool read = false;
    double value = 0;
};

bool ReadPlanEntry(const Tag& tag, Attributes<4>& attributes, DailySectionScan& scan, DayValue& dayValue)
{
    if (!attributes.Read(tag))
        return false;
    DailySectionScan::Day& day = scan.days.back();
    DailySectionScan::Entry& entry = scan.entries.emplace_back();
    ++day.entryCount;
    day.lastId.reset();
    if (attributes.Has(kId)) {
        day.lastId = attributes.Text(kId);
        if (IdText::Parse(attributes.Text(kId), entry.id) == IdText::kNotANumber) {
            if (!day.firstBadId)
                day.firstBadId = attributes.Text(kId).substr(0, 40);
        } else {
            entry.countsId = true;
        }
    }
    if (attributes.Has(kTaskId))
        entry.countsTask = IdText::Parse(attributes.Text(kTaskId), entry.taskId) != IdText::kNotANumber;
    if (!dayValue.read)
        dayValue = {true, day.date ? PlanEntryTable::DayOfDate(*day.date) : 0};
    entry.inTable = PlanEntryTable::Read(attributes.Text(kId), attributes.Text(kTaskId), attributes.Text(kStart),
                                         attributes.Text(kEnd), dayValue.value, entry.row);
    return true;
}

// From just inside the DAILY start tag to its end tag.
std::optional<DailySectionScan> ReadSection(TagReader& reader, Tag& tag)
{
    enum class Within { kSection, kDay, kEntry, kDescription };
    DailySectionScan scan;
    Within within = Within::kSection;
    DayValue dayValue;
    Attributes<1> dayAttributes(kDayNames);
    Attributes<4> entryAttributes(kEntryNames);
    string_view text;
    while (reader.TextBefore(text)) {
        // A text in a day would be one more child than its plan entries.
        if (within == Within::kDay && !IsBlankText(text))
            return std::nullopt;
        if (!reader.ReadTag(tag))
            return std::nullopt;
        switch (within) {
        case Within::kSection:
            if (tag.end)
                return tag.name == "DAILY" ? std::optional(std::move(scan)) : std::nullopt;
            if (tag.name != "DAY" || !ReadDay(tag, dayAttributes, scan))
                return std::nullopt;
            dayValue = {};
            if (!tag.empty)
                within = Within::kDay;
            break;
        case Within::kDay:
            if (tag.end) {
                if (tag.name != "DAY")
                    return std::nullopt;
                within = Within::kSection;
            } else if (tag.name != "PLANENTRY" || !ReadPlanEntry(tag, entryAttributes, scan, dayValue)) {
                return std::nullopt;
            } else if (!tag.empty) {
                within = Within::kEntry;
            }
            break;
        case Within::kEntry:
            if (tag.name != (tag.end ? "PLANENTRY" : "DESCRIPTION"))
                return std::nullopt;
            if (tag.end)
                within = Within::kDay;
            else if (!tag.empty)
                within = Within::kDescription;
            break;
        case Within::kDescription:
            if (!tag.end || tag.name != "DESCRIPTION")
                return std::nullopt;
            within = Within::kEntry;
            break;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<DailySectionScan> ScanDailySection(std::string_view utf8)
{
    TagReader reader(utf8);
    Tag tag;
    string_view text;
    // Up to the first DAILY child of the root, counting depth alone.
    int depth = 0;
    while (reader.TextBefore(text)) {
        if (!reader.ReadTag(tag))
            return std::nullopt;
        if (tag.end) {
            if (--depth <= 0)
                return std::nullopt;
        } else if (depth == 1 && tag.name == "DAILY") {
            return tag.empty ? std::optional(DailySectionScan()) : ReadSection(reader, tag);
        } else if (!tag.empty) {
            ++depth;
        } else if (depth == 0) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}
