#include "reports/FindMatcher.h"

#include <algorithm>
#include <exception>
#include <locale>
#include <numeric>
#include <set>
#include <string_view>
#include <vector>

#include "document/model/TextLimits.h"
#include "document/xml/RawNodeWalk.h"
#include "document/xml/XmlNode.h"
#include "foundation/Bstr.h"
#include "foundation/ComError.h"
#include "foundation/StackThread.h"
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

// What an expression is made of, counted in one pass as the matchers build
// it (a group's counts are kept on a stack):
// - expanded: its characters and classes once its counted repeats are
//   written out, as the matcher writes them out: its work per character of
//   a text grows with that. "(?:(?:a?){150}){100}" is 26 characters typed
//   and 15,000 matched, which holds the window for minutes on a long
//   description;
// - states: what one character of a text may pass through, a group adding
//   its two ends and a repeat its loop;
// - statesInLoops: those inside a repeat without an upper bound, which
//   backtracking passes through once more for every character it takes;
// - cost: what one step of a matcher may cost beyond the step itself: the
//   states, and a class of characters by its length and escapes, which the
//   matcher tries range by range and kind by kind.
constexpr size_t kLargestExpandedExpression = 1000;

struct PatternShape {
    size_t expanded = 0;
    size_t states = 0;
    size_t statesInLoops = 0;
    size_t cost = 0;

    static constexpr size_t kCap = 1000000;

    static size_t Capped(size_t value) { return std::min(kCap, value); }
    PatternShape& operator+=(const PatternShape& other)
    {
        expanded = Capped(expanded + other.expanded);
        states = Capped(states + other.states);
        statesInLoops = Capped(statesInLoops + other.statesInLoops);
        cost = Capped(cost + other.cost);
        return *this;
    }
    PatternShape Times(size_t count) const
    {
        return {Capped(expanded * count), Capped(states * count), Capped(statesInLoops * count), Capped(cost * count)};
    }
    // The loop of a repeat around this atom: every state of it then repeats.
    PatternShape LoopAround() const { return {0, 1, Capped(states - statesInLoops + 1), 1}; }
};

constexpr PatternShape kOneState{1, 1, 0, 1};
constexpr PatternShape kRepeatState{0, 1, 0, 1};
constexpr size_t kClassCharactersPerState = 4;
// An escape in a class ("[\s\S]") asks the locale of its characters' kinds.
constexpr size_t kClassEscapeCost = 8;

PatternShape ShapeOf(std::wstring_view pattern)
{
    std::vector<PatternShape> groups(1); // each open group so far
    PatternShape lastAtom;
    for (size_t at = 0; at < pattern.size(); ++at) {
        PatternShape atom = kOneState;
        switch (pattern[at]) {
        case L'\\':
            ++at;
            break;
        case L'[': {
            // A class is one atom: skip to its closing bracket, which may stand first.
            const size_t open = at;
            size_t escapes = 0;
            for (at += (at + 1 < pattern.size() && pattern[at + 1] == L']') ? 2 : 1;
                 at < pattern.size() && pattern[at] != L']'; ++at) {
                if (pattern[at] == L'\\') {
                    ++at;
                    ++escapes;
                }
            }
            atom.cost += (std::min(at, pattern.size()) - open) / kClassCharactersPerState + escapes * kClassEscapeCost;
            break;
        }
        case L'(':
            groups.emplace_back();
            lastAtom = {};
            continue;
        case L')':
            if (groups.size() > 1) {
                atom = groups.back();
                atom += kRepeatState.Times(2);
                groups.pop_back();
            }
            break;
        case L'*':
        case L'+':
            groups.back() += lastAtom.LoopAround();
            continue;
        case L'?':
            groups.back() += kRepeatState;
            continue;
        case L'{': {
            size_t end = pattern.find(L'}', at);
            if (end == std::wstring_view::npos)
                break;
            // The larger bound counts: "{2,40}" writes the atom out forty
            // times; "{2,}" twice, then loops.
            size_t count = 0, largest = 0;
            for (size_t digit = at + 1; digit < end; ++digit) {
                if (pattern[digit] >= L'0' && pattern[digit] <= L'9')
                    count = std::min(PatternShape::kCap, count * 10 + (pattern[digit] - L'0'));
                else
                    count = 0;
                largest = std::max(largest, count);
            }
            PatternShape& group = groups.back();
            group.expanded -= lastAtom.expanded;
            group.states -= lastAtom.states;
            group.statesInLoops -= lastAtom.statesInLoops;
            group.cost -= lastAtom.cost;
            group += lastAtom.Times(std::max<size_t>(largest, 1));
            if (pattern[end - 1] == L',')
                group += lastAtom.LoopAround();
            lastAtom = {};
            at = end;
            continue;
        }
        default:
            break;
        }
        groups.back() += atom;
        lastAtom = atom;
    }
    PatternShape total;
    for (const PatternShape& group : groups)
        total += group;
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

// The backtracking matcher nests a call for each state it passes through
// until the text's end: the pattern's states once, and those inside a repeat
// without bound once more for each character such a repeat takes, about 200
// bytes a state, measured; twice that is reserved. "(ab)\1" nests no deeper
// over a million characters than over ten. A text that would need a stack
// past the largest a thread is given is left out of the find, and named.
// Beside that depth, a thread keeps a megabyte for its callers and the
// matcher's own frames, which take less than half of it.
constexpr size_t kStackBytesPerState = 512;
constexpr size_t kStackBytesBeside = 1024 * 1024;
constexpr size_t kLargestStack = 256 * 1024 * 1024;

// Nor has the matchers' work a bound of its own: "((\w*)*)*\1#" takes hours
// on a paragraph, and a look-ahead searches on from every position of the
// text. Both read and move through the text only by their iterator, so a
// position that counts those steps bounds the work of a whole find. A step
// costs a base and what the matcher may do between two reads (the pattern's
// cost, and for backtracking the stack it walks): measured, that keeps the
// time of a unit within a factor of three from pattern to pattern. The
// steps alone decide, so a find gives the same answer on every machine,
// busy or idle: the budget lets a look-ahead search on from every position
// of a text of 4,000 characters, a second or two of work on an idle
// machine. A clock is only a ceiling, a minute from the first step, for a
// machine far slower than any measured; the user has Cancel long before.
// Each text searched adds to both what a pass over it takes, so a find over
// a large plan is never refused for the plan's size, only for work that
// grows faster than its texts.
struct OutOfSteps {};
struct PastCeiling {};
struct Stopped {};

constexpr size_t kFindSteps = 3200000000;
constexpr size_t kStepBase = 32;
// Backtracking walks its stack down and back up for each character it takes
// and gives back: once that stack outgrows the processor's caches, a step
// takes time with the stack a character nests.
constexpr size_t kStepsPerStateOnStack = 32;
constexpr size_t kStepsPerCharacter = 64;
constexpr ULONGLONG kCeilingMilliseconds = 60000;
constexpr size_t kCeilingMicrosecondsPerCharacter = 20;

void LookAtClock(FindAllowance& allowance)
{
    const ULONGLONG now = allowance.clock();
    if (allowance.ceiling == 0)
        allowance.ceiling = now + kCeilingMilliseconds;
    else if (now > allowance.ceiling)
        throw PastCeiling();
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
        LookAtClock(*allowance);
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

enum class SearchEnd { kFound, kNotFound, kOutOfSteps, kPastCeiling, kStopped, kRefused };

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
    } catch (const PastCeiling&) {
        search.end = SearchEnd::kPastCeiling;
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

// The texts a find left out as too long for its expression's back-references:
// the first named, the others counted.
class PassedOver {
public:
    void Note(const FindItem& item, bool description, size_t length)
    {
        if (m_count++ != 0)
            return;
        EString name = item.name;
        constexpr size_t kShown = 40;
        if (TextLimits::Cut(name, kShown))
            name += L"...";
        m_first = EString(description ? L"The description" : L"The name") +
                  (item.task ? L" of the task \"" : L" of the category \"") + name + L"\", " +
                  std::to_wstring(length) + L" characters,";
    }
    EString Notice() const
    {
        if (m_count == 0)
            return EString();
        EString notice = m_first + L" was not searched: the regular expression has too many groups and repeats "
                                   L"around its back-references to search a text that long.";
        if (m_count > 1)
            notice += L" " + std::to_wstring(m_count - 1) + (m_count == 2 ? L" other text was" : L" other texts were") +
                      L" not searched either.";
        return notice + L" Write it with fewer, or without back-references, to search every text.";
    }

private:
    size_t m_count = 0;
    EString m_first;
};

} // namespace

FindMatcher::FindMatcher(const EString& criteria, bool matchCase, bool wholeWord, bool regularExpression)
    : m_matchCase(matchCase)
{
    const auto flags = kExpressionFlags | (matchCase ? std::regex_constants::syntax_option_type{}
                                                      : std::regex_constants::icase);
    if (regularExpression) {
        m_mode = Mode::kExpression;
        const PatternShape shape = ShapeOf(criteria);
        if (shape.expanded > kLargestExpandedExpression)
            ThrowComError(E_INVALIDARG, L"\"" + criteria + L"\" repeats too much to be searched for: give smaller counts.");
        m_states = std::max<size_t>(1, shape.states);
        m_statesInLoops = shape.statesInLoops;
        m_stepCost = kStepBase + shape.cost;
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
            m_stepCost += m_statesInLoops * kStepsPerStateOnStack;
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

size_t FindMatcher::BacktrackingDepth(size_t length) const
{
    if (m_mode != Mode::kBacktracking)
        return 0;
    constexpr size_t kDeepest = kLargestStack - kStackBytesBeside;
    const size_t once = kStackBytesPerState * m_states;
    const size_t perCharacter = kStackBytesPerState * m_statesInLoops;
    if (once > kDeepest || (perCharacter != 0 && length > (kDeepest - once) / perCharacter))
        return SIZE_MAX;
    return once + length * perCharacter;
}

bool FindMatcher::CanSearch(size_t length) const
{
    return BacktrackingDepth(length) != SIZE_MAX;
}

size_t FindMatcher::StackBytesFor(const std::vector<FindItem>& items) const
{
    size_t deepest = 0;
    for (const FindItem& item : items) {
        for (const EString* text : {&item.name, &item.description}) {
            const size_t depth = BacktrackingDepth(text->size());
            if (depth != SIZE_MAX)
                deepest = std::max(deepest, depth);
        }
    }
    return deepest == 0 ? 0 : kStackBytesBeside + deepest;
}

void FindAllowance::Grant(size_t characters, size_t cost)
{
    steps += characters * kStepsPerCharacter * cost;
    microseconds += characters * kCeilingMicrosecondsPerCharacter;
    if (ceiling != 0) {
        ceiling += microseconds / 1000;
        microseconds %= 1000;
    }
}

bool FindMatcher::SearchesCounted(const EString& text) const
{
    const size_t depth = BacktrackingDepth(text.size());
    if (depth == SIZE_MAX)
        ThrowComError(E_INVALIDARG, L"The regular expression has too many groups and repeats around its "
                                    L"back-references to search a text of " + std::to_wstring(text.size()) +
                                    L" characters: write it with fewer, or without back-references.");
    m_allowance.Grant(text.size(), m_stepCost);
    CountedSearch search{&m_expression, &text,
                         m_mode == Mode::kExpression ? std::regex_constants::match_continuous
                                                     : std::regex_constants::match_default,
                         {&m_allowance, m_stepCost, &m_stopped, 0},
                         SearchEnd::kRefused,
                         nullptr};
    // Backtracking nests deeper for a longer text: never on a stack too
    // small for it, but on a thread of the stack it needs. The steps bound
    // the wait.
    if (depth == 0 || depth + kStackBytesBeside / 2 <= StackLeftHere()) {
        SearchCounted(search);
    } else {
        const UniqueHandle thread = StartThreadOnStack(RunCountedSearch, &search, kStackBytesBeside + depth);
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
    case SearchEnd::kPastCeiling:
        ThrowComError(E_INVALIDARG, L"The search with the regular expression went on for over a minute and was "
                                    L"given up: write it with fewer repeats, look-aheads and back-references.");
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

FindMatches MatchFindItems(const std::vector<FindItem>& items, const FindMatcher& matcher, EString* passedOver)
{
    FindMatches matches;
    std::set<EString> missedTasks;
    PassedOver passed;
    for (const FindItem& item : items) {
        const auto matchesText = [&](const EString& text, bool description) {
            if (!passedOver || matcher.CanSearch(text.size()))
                return matcher.Matches(text);
            passed.Note(item, description, text.size());
            return false;
        };
        const bool matched = matchesText(item.name, false) || matchesText(item.description, true);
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
    if (passedOver)
        *passedOver = passed.Notice();
    for (auto& [id, hits] : matches)
        hits.everyTask = !hits.tasks.IsEmpty() && !missedTasks.contains(id);
    return matches;
}

FindMatches CollectFindMatches(const XmlDocument& document, const FindMatcher& matcher)
{
    return MatchFindItems(ReadFindItems(document), matcher);
}
