#include "reports/FindMatcher.h"

#include <algorithm>
#include <exception>
#include <locale>
#include <numeric>
#include <set>
#include <string_view>
#include <vector>

#include "document/xml/RawNodeWalk.h"
#include "document/xml/XmlNode.h"
#include "foundation/Bstr.h"
#include "foundation/ComError.h"
#include "foundation/UniqueHandle.h"
#include "foundation/Variant.h"

namespace {

// The system's letter case for every character of the basic plane: the C
// library's locale folds only A to Z. The expression folds both its own
// characters and the text's through this facet, escapes, classes and ranges
// included; each table is one call over a buffer.
class SystemLetterCase : public std::ctype<wchar_t> {
public:
    SystemLetterCase() : m_lower(Mapped(LCMAP_LOWERCASE)), m_upper(Mapped(LCMAP_UPPERCASE)) {}

protected:
    wchar_t do_tolower(wchar_t ch) const override { return m_lower[ch]; }
    wchar_t do_toupper(wchar_t ch) const override { return m_upper[ch]; }
    const wchar_t* do_tolower(wchar_t* low, const wchar_t* high) const override { return Map(m_lower, low, high); }
    const wchar_t* do_toupper(wchar_t* low, const wchar_t* high) const override { return Map(m_upper, low, high); }

private:
    static constexpr int kCount = 0x10000;

    std::vector<wchar_t> Mapped(DWORD caseFlag) const
    {
        std::vector<wchar_t> every(kCount);
        std::iota(every.begin(), every.end(), L'\0');
        std::vector<wchar_t> mapped(every);
        if (::LCMapStringEx(LOCALE_NAME_INVARIANT, caseFlag, every.data(), kCount, mapped.data(), kCount, nullptr,
                            nullptr, 0) != kCount) {
            // The C library's A to Z at least.
            mapped = every;
            if (caseFlag == LCMAP_LOWERCASE)
                std::ctype<wchar_t>::do_tolower(mapped.data(), mapped.data() + kCount);
            else
                std::ctype<wchar_t>::do_toupper(mapped.data(), mapped.data() + kCount);
        }
        // Half a surrogate pair is no letter.
        std::copy(every.begin() + 0xD800, every.begin() + 0xE000, mapped.begin() + 0xD800);
        return mapped;
    }
    static const wchar_t* Map(const std::vector<wchar_t>& table, wchar_t* low, const wchar_t* high)
    {
        for (; low < high; ++low)
            *low = table[*low];
        return high;
    }

    const std::vector<wchar_t> m_lower;
    const std::vector<wchar_t> m_upper;
};

const std::locale& SystemLetterCaseLocale()
{
    static const std::locale locale(std::locale::classic(), new SystemLetterCase);
    return locale;
}

const std::ctype<wchar_t>& LetterCase()
{
    return std::use_facet<std::ctype<wchar_t>>(SystemLetterCaseLocale());
}

// What may stand around a whole word: white space and , . ( ) : ? ! + - [ ].
bool IsSeparator(wchar_t ch)
{
    return LetterCase().is(std::ctype_base::space, ch) || std::wstring_view(L",.():?!+-[]").find(ch) != std::wstring_view::npos;
}

// How many characters and classes an expression stands for once its counted
// repeats are written out, as the matcher writes them out: its work per
// character of a text grows with that. "(?:(?:a?){150}){100}" is 26 characters
// typed and 15,000 matched, which holds the window for minutes on a long
// description. Counted in one pass; a group's size is kept on a stack.
constexpr size_t kLargestExpandedExpression = 1000;

// Counted with the matcher's states instead, a group adds its two ends and a
// repeat its loop: what one character of a text may pass through.
size_t ExpandedSize(std::wstring_view pattern, bool withStates = false)
{
    const size_t stateOfGroup = withStates ? 2 : 0;
    constexpr size_t kCap = 1000000;
    std::vector<size_t> groups{0}; // the size so far of each open group
    size_t lastAtom = 0;
    for (size_t at = 0; at < pattern.size(); ++at) {
        size_t atom = 1;
        switch (pattern[at]) {
        case L'\\':
            ++at;
            break;
        case L'[':
            // A class is one atom: skip to its closing bracket, which may stand first.
            for (at += (at + 1 < pattern.size() && pattern[at + 1] == L']') ? 2 : 1;
                 at < pattern.size() && pattern[at] != L']'; ++at)
                at += pattern[at] == L'\\' ? 1 : 0;
            break;
        case L'(':
            groups.push_back(0);
            lastAtom = 0;
            continue;
        case L')':
            if (groups.size() > 1) {
                atom = std::min(kCap, groups.back() + stateOfGroup);
                groups.pop_back();
            }
            break;
        case L'*':
        case L'+':
        case L'?':
            if (!withStates)
                break;
            // The repeat's loop, around the atom before it.
            groups.back() = std::min(kCap, groups.back() + 1);
            continue;
        case L'{': {
            size_t end = pattern.find(L'}', at);
            if (end == std::wstring_view::npos)
                break;
            // The larger bound counts: "{2,40}" writes the atom out forty times.
            size_t count = 0, largest = 0;
            for (size_t digit = at + 1; digit < end; ++digit) {
                if (pattern[digit] >= L'0' && pattern[digit] <= L'9')
                    count = std::min(kCap, count * 10 + (pattern[digit] - L'0'));
                else
                    count = 0;
                largest = std::max(largest, count);
            }
            const size_t repeated = std::min(kCap, lastAtom * std::max<size_t>(largest, 1));
            groups.back() = std::min(kCap, groups.back() - lastAtom + repeated);
            lastAtom = 0;
            at = end;
            continue;
        }
        default:
            break;
        }
        groups.back() = std::min(kCap, groups.back() + atom);
        lastAtom = atom;
    }
    size_t total = 0;
    for (size_t size : groups)
        total = std::min(kCap, total + size);
    return total;
}

constexpr auto kExpressionFlags = std::regex_constants::ECMAScript | std::regex_constants::multiline;

// An expression compiled as given, so that an error names the user's own text.
std::wregex Compiled(const std::wstring& pattern, std::regex_constants::syntax_option_type flags,
                     const EString& criteria)
{
    std::wregex expression;
    expression.imbue(SystemLetterCaseLocale());
    try {
        expression.assign(pattern, flags);
    } catch (const std::regex_error& error) {
        // Only a back-reference is refused by the matcher that takes every way at once.
        if (error.code() == std::regex_constants::error_complexity)
            throw;
        ThrowComError(E_INVALIDARG, L"\"" + criteria + L"\" is not a valid regular expression.");
    }
    return expression;
}

// std::regex_constants::__polynomial is libstdc++'s own flag, not the
// standard's: it compiles the expression for the matcher that follows every
// way through the pattern at once, whose time grows with the text times the
// pattern (look-aheads aside, which the steps below bound), and refuses a
// back-reference. Without libstdc++ this file must not build at all: every
// expression would then backtrack.
#if !defined(__GLIBCXX__)
#error "The find needs libstdc++: std::regex_constants::__polynomial is a libstdc++ extension."
#endif
constexpr auto kEveryWayAtOnce = std::regex_constants::__polynomial;

// The backtracking matcher nests a call for each state it passes through,
// each character of the text after the last: about 200 bytes a state and
// character, measured; twice that is reserved. Past the largest stack a
// thread is given, the pattern is refused for that text before it runs.
// Beside that depth, a thread keeps a megabyte for its callers and the
// matcher's own frames, which take less than half of it.
constexpr size_t kStackBytesPerState = 512;
constexpr size_t kStackBytesBeside = 1024 * 1024;
constexpr size_t kLargestStack = 1024 * 1024 * 1024;

// Nor has the matchers' work a bound of its own: "((\w*)*)*\1#" takes hours
// on a paragraph, and a look-ahead searches on from every position of the
// text. Both read and move through the text only by their iterator, so a
// position that counts those steps bounds the work of a whole find: each
// step costs the states the matcher may pass between two reads. What a step
// costs in time still differs from one pattern to another (a class of
// characters, the groups copied), so the find's work also ends at a time
// from its first step, looked at with the stop every few thousand steps.
// Each text searched adds to both what a pass over it takes, so a find over
// a large plan is never refused for the plan's size, only for work that
// grows faster than its texts.
struct OutOfSteps {};
struct Stopped {};

constexpr size_t kFindSteps = 1000000000;
constexpr size_t kStepsPerCharacter = 64;
constexpr ULONGLONG kFindMilliseconds = 1000;
constexpr size_t kMicrosecondsPerCharacter = 2;

void SpendTime(FindAllowance& allowance)
{
    const ULONGLONG now = ::GetTickCount64();
    if (allowance.deadline == 0)
        allowance.deadline = now + kFindMilliseconds;
    else if (now > allowance.deadline)
        throw OutOfSteps();
}

struct StepBudget {
    FindAllowance* allowance;
    size_t cost;
    const std::atomic<bool>* stopped;
    // Steps until the clock and the stop are looked at again.
    unsigned untilLook = 0;

    void Spend()
    {
        if (allowance->steps < cost)
            throw OutOfSteps();
        allowance->steps -= cost;
        if (untilLook-- != 0)
            return;
        untilLook = 4096;
        if (stopped->load(std::memory_order_relaxed))
            throw Stopped();
        SpendTime(*allowance);
    }
};

class CountedPosition {
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = wchar_t;
    using difference_type = std::ptrdiff_t;
    using pointer = const wchar_t*;
    using reference = const wchar_t&;

    CountedPosition() = default;
    CountedPosition(const wchar_t* at, StepBudget* budget) : m_at(at), m_budget(budget) {}

    reference operator*() const
    {
        Step(m_budget);
        return *m_at;
    }
    CountedPosition& operator++()
    {
        Step(m_budget);
        ++m_at;
        return *this;
    }
    CountedPosition operator++(int)
    {
        CountedPosition before = *this;
        ++*this;
        return before;
    }
    CountedPosition& operator--()
    {
        Step(m_budget);
        --m_at;
        return *this;
    }
    CountedPosition operator--(int)
    {
        CountedPosition before = *this;
        --*this;
        return before;
    }
    // The matcher also compares with positions it made empty, which count nothing.
    friend bool operator==(const CountedPosition& a, const CountedPosition& b)
    {
        Step(a.m_budget ? a.m_budget : b.m_budget);
        return a.m_at == b.m_at;
    }

private:
    static void Step(StepBudget* budget)
    {
        if (budget)
            budget->Spend();
    }

    const wchar_t* m_at = nullptr;
    StepBudget* m_budget = nullptr;
};

enum class SearchEnd { kFound, kNotFound, kOutOfSteps, kStopped, kRefused };

struct CountedSearch {
    const std::wregex* expression;
    const EString* text;
    std::regex_constants::match_flag_type flags;
    StepBudget budget;
    SearchEnd end = SearchEnd::kRefused;
    // What else the search threw, carried back from its thread.
    std::exception_ptr failure;
};

void SearchCounted(CountedSearch& search)
{
    try {
        const wchar_t* begin = search.text->c_str();
        const CountedPosition first(begin, &search.budget);
        const CountedPosition last(begin + search.text->size(), &search.budget);
        search.end = std::regex_search(first, last, *search.expression, search.flags) ? SearchEnd::kFound
                                                                                      : SearchEnd::kNotFound;
    } catch (const OutOfSteps&) {
        search.end = SearchEnd::kOutOfSteps;
    } catch (const Stopped&) {
        search.end = SearchEnd::kStopped;
    } catch (const std::regex_error&) {
        search.end = SearchEnd::kRefused;
    } catch (...) {
        search.failure = std::current_exception();
    }
}

DWORD WINAPI RunCountedSearch(void* parameter)
{
    SearchCounted(*static_cast<CountedSearch*>(parameter));
    return 0;
}

// The stack left below this call on the calling thread.
size_t StackLeftHere()
{
    MEMORY_BASIC_INFORMATION stack = {};
    const char* here = static_cast<const char*>(__builtin_frame_address(0));
    if (::VirtualQuery(here, &stack, sizeof stack) != sizeof stack)
        return 0;
    return static_cast<size_t>(here - static_cast<const char*>(stack.AllocationBase));
}

bool HasName(IXMLDOMNode* node, std::wstring_view name)
{
    Bstr nodeName;
    return SUCCEEDED(node->get_nodeName(&nodeName)) && std::wstring_view(nodeName.Get(), nodeName.Length()) == name;
}

EString NameOf(IXMLDOMNode* node)
{
    ComPtr<IXMLDOMElement> element;
    Variant value;
    if (FAILED(node->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&element))) ||
        element->getAttribute(Bstr(L"NAME"), value.Out()) != S_OK || value.vt != VT_BSTR)
        return EString();
    return value.ToString();
}

EString DescriptionOf(IXMLDOMNode* node)
{
    for (ComPtr<IXMLDOMNode> child = RawNodeWalk::FirstChild(node); child;
         child = RawNodeWalk::NextSibling(child.Get())) {
        if (!RawNodeWalk::IsElement(child.Get()) || !HasName(child.Get(), L"DESCRIPTION"))
            continue;
        Bstr text;
        ThrowIfFailed(child->get_text(&text));
        return text.ToString();
    }
    return EString();
}

EString IdOf(IXMLDOMNode* node)
{
    ComPtr<IXMLDOMElement> element;
    Variant value;
    if (FAILED(node->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&element))) ||
        element->getAttribute(Bstr(L"ID"), value.Out()) != S_OK || value.vt != VT_BSTR)
        return EString();
    return value.ToString();
}

// Only categories hold what is searched: the plan's other sections, its
// hundred thousand plan entries among them, are never entered. The tree is
// walked with a stack of the categories still to be left.
void ReadUnder(IXMLDOMNode* root, std::vector<FindItem>& items)
{
    struct Open {
        ComPtr<IXMLDOMNode> next;
        EString id;
    };
    // Tasks outside every category belong to the tree's top item, 0.
    std::vector<Open> open;
    open.push_back({RawNodeWalk::FirstChild(root), L"0"});
    while (!open.empty()) {
        const ComPtr<IXMLDOMNode> child = open.back().next;
        if (!child) {
            open.pop_back();
            continue;
        }
        open.back().next = RawNodeWalk::NextSibling(child.Get());
        if (!RawNodeWalk::IsElement(child.Get()))
            continue;
        const bool task = HasName(child.Get(), L"TASK");
        if (!task && !HasName(child.Get(), L"CATEGORY"))
            continue;
        FindItem item{task, IdOf(child.Get()), open.back().id, NameOf(child.Get()), DescriptionOf(child.Get())};
        // A category's tasks may lie on both sides of its sub-categories.
        if (!task)
            open.push_back({RawNodeWalk::FirstChild(child.Get()), item.id.IsEmpty() ? EString(L"0") : item.id});
        items.push_back(std::move(item));
    }
}

} // namespace

FindMatcher::FindMatcher(const EString& criteria, bool matchCase, bool wholeWord, bool regularExpression)
    : m_matchCase(matchCase)
{
    const auto flags = kExpressionFlags | (matchCase ? std::regex_constants::syntax_option_type{}
                                                      : std::regex_constants::icase);
    if (regularExpression) {
        m_mode = Mode::kExpression;
        if (ExpandedSize(criteria) > kLargestExpandedExpression)
            ThrowComError(E_INVALIDARG, L"\"" + criteria + L"\" repeats too much to be searched for: give smaller counts.");
        m_states = std::max<size_t>(1, ExpandedSize(criteria, true));
        m_allowance.steps = kFindSteps;
        try {
            // Checked alone first: wrapped in a group, a text such as "a)|(b" would compile.
            Compiled(criteria, flags | kEveryWayAtOnce, criteria);
            // Any run of characters, then the pattern, tried from the text's
            // start only: one pass over the text instead of one per start.
            m_expression = Compiled(L"[\\s\\S]*?(?:" + criteria + L")", flags | kEveryWayAtOnce, criteria);
        } catch (const std::regex_error&) {
            m_mode = Mode::kBacktracking;
            m_expression = Compiled(criteria, flags, criteria);
        }
        return;
    }
    const std::wstring folded(Folded(criteria));
    if (wholeWord) {
        m_mode = Mode::kWholeWord;
        m_words.push_back(folded);
        return;
    }
    for (size_t start = 0; start <= folded.size();) {
        size_t end = folded.find(L' ', start);
        if (end == std::wstring::npos)
            end = folded.size();
        if (end > start)
            m_words.push_back(folded.substr(start, end - start));
        start = end + 1;
    }
}

std::wstring_view FindMatcher::Folded(const EString& text) const
{
    if (m_matchCase)
        return text;
    m_folded.assign(text.begin(), text.end());
    LetterCase().tolower(m_folded.data(), m_folded.data() + m_folded.size());
    return m_folded;
}

bool FindMatcher::ContainsWordsInOrder(std::wstring_view text) const
{
    size_t from = 0;
    for (const std::wstring& word : m_words) {
        const size_t at = text.find(word, from);
        if (at == std::wstring_view::npos)
            return false;
        from = at + word.size();
    }
    return true;
}

bool FindMatcher::ContainsWholeWord(std::wstring_view text) const
{
    const std::wstring& word = m_words.front();
    for (size_t at = text.find(word); at != std::wstring_view::npos; at = text.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at == 0 || IsSeparator(text[at - 1])) && (end == text.size() || IsSeparator(text[end])))
            return true;
    }
    return false;
}

size_t FindMatcher::BacktrackingStack(size_t length) const
{
    const size_t perCharacter = kStackBytesPerState * m_states;
    if (length > (kLargestStack - kStackBytesBeside) / perCharacter)
        ThrowComError(E_INVALIDARG,
                      EString::Formatted(L"The regular expression has too many groups and repeats around its "
                                         L"back-references to search a text of %zu characters of the plan: write it "
                                         L"with fewer, or without back-references.",
                                         length));
    return length * perCharacter;
}

size_t FindMatcher::StackBytesFor(size_t longestText) const
{
    return m_mode == Mode::kBacktracking ? kStackBytesBeside + BacktrackingStack(longestText) : 0;
}

void FindAllowance::Grant(size_t characters, size_t cost)
{
    steps += characters * kStepsPerCharacter * cost;
    microseconds += characters * kMicrosecondsPerCharacter;
    if (deadline != 0) {
        deadline += microseconds / 1000;
        microseconds %= 1000;
    }
}

bool FindMatcher::SearchesCounted(const EString& text) const
{
    m_allowance.Grant(text.size(), m_states);
    CountedSearch search{&m_expression, &text,
                         m_mode == Mode::kExpression ? std::regex_constants::match_continuous
                                                     : std::regex_constants::match_default,
                         {&m_allowance, m_states, &m_stopped, 0},
                         SearchEnd::kRefused,
                         nullptr};
    // Backtracking nests as deep as the text is long: never on a stack too
    // small for it, but on a thread of the stack it needs. The steps bound
    // the wait.
    const size_t depth = m_mode == Mode::kBacktracking ? BacktrackingStack(text.size()) : 0;
    if (depth == 0 || depth + kStackBytesBeside / 2 <= StackLeftHere()) {
        SearchCounted(search);
    } else {
        const UniqueHandle thread(::CreateThread(nullptr, kStackBytesBeside + depth, RunCountedSearch, &search,
                                                 STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
        if (!thread)
            ThrowLastWin32Error();
        ::WaitForSingleObject(thread.Get(), INFINITE);
    }
    if (search.failure)
        std::rethrow_exception(search.failure);
    switch (search.end) {
    case SearchEnd::kFound:
        return true;
    case SearchEnd::kNotFound:
        return false;
    case SearchEnd::kOutOfSteps:
        ThrowComError(E_INVALIDARG, L"The regular expression takes too long to search the plan with: write it "
                                    L"with fewer repeats, look-aheads and back-references.");
    case SearchEnd::kStopped:
        ThrowComError(E_ABORT, L"The find was stopped.");
    case SearchEnd::kRefused:
        break;
    }
    ThrowComError(E_INVALIDARG, L"A text of the plan cannot be searched with this regular expression.");
}

bool FindMatcher::Matches(const EString& text) const
{
    if (text.IsEmpty())
        return false;
    switch (m_mode) {
    case Mode::kWords:
        return ContainsWordsInOrder(Folded(text));
    case Mode::kWholeWord:
        return ContainsWholeWord(Folded(text));
    case Mode::kExpression:
    case Mode::kBacktracking:
        return SearchesCounted(text);
    }
    return false;
}

std::vector<FindItem> ReadFindItems(const XmlDocument& document)
{
    std::vector<FindItem> items;
    if (const XmlNode root = document.GetDocumentElement())
        ReadUnder(root.Get(), items);
    return items;
}

size_t LongestText(const std::vector<FindItem>& items)
{
    size_t longest = 0;
    for (const FindItem& item : items)
        longest = std::max({longest, item.name.size(), item.description.size()});
    return longest;
}

FindMatches MatchFindItems(const std::vector<FindItem>& items, const FindMatcher& matcher)
{
    FindMatches matches;
    std::set<EString> missedTasks;
    for (const FindItem& item : items) {
        const bool matched = matcher.Matches(item.name) || matcher.Matches(item.description);
        if (!item.task) {
            if (matched)
                matches[item.id].own = true;
        } else if (matched) {
            EString& group = matches[item.categoryId].tasks;
            group += (group.IsEmpty() ? L"," : L"") + item.id + L",";
        } else {
            missedTasks.insert(item.categoryId);
        }
    }
    for (auto& [id, hits] : matches)
        hits.everyTask = !hits.tasks.IsEmpty() && !missedTasks.contains(id);
    return matches;
}

FindMatches CollectFindMatches(const XmlDocument& document, const FindMatcher& matcher)
{
    return MatchFindItems(ReadFindItems(document), matcher);
}
