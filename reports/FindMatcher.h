// FindMatcher: the find's text test, and the categories and tasks of a plan that pass it.
#pragma once

#include <windows.h>

#include <atomic>
#include <map>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "document/xml/XmlDocument.h"
#include "foundation/EString.h"

// What a find's expression may still do: steps through the texts, and the
// clock's ceiling (0 until its first step). Each text searched grants what a
// pass over it takes, with `cost` the price of a step.
struct FindAllowance {
    size_t steps = 0;
    ULONGLONG ceiling = 0;
    size_t microseconds = 0;
    ULONGLONG (*clock)() = &::GetTickCount64;

    void Grant(size_t characters, size_t cost);
};

struct FindItem;

// The find dialog's text and switches as one test. Without regular
// expressions the text matches itself; whole words must stand between
// separators or the text's ends and keep their blanks, otherwise a blank
// stands for any run of characters. Letter case counts only when asked;
// otherwise letters of every alphabet fold as the system folds them.
//
// Texts from a plan run to any length (a description filled from a dropped
// mail), so nothing here may recurse or backtrack once per character: plain
// text and whole words are looked for in the folded text, and an expression
// runs on the matcher that follows every way through the pattern at once.
// Only an expression with back-references needs the backtracking matcher,
// whose stack grows with the text times the states inside its unbounded
// repeats: it never runs on a stack too small for that, and a text that
// would need more than a thread can be given is not searched.
//
// The work of every expression, look-aheads included, is counted in steps
// against one budget for the whole find (one matcher is one find), so the
// same find over the same plan gives the same answer on any machine; a
// clock is only a ceiling far above it. Once the budget is spent, or once
// Stop is called from another thread, the search gives up.
class FindMatcher {
public:
    // A regular expression that does not compile raises E_INVALIDARG.
    FindMatcher(const EString& criteria, bool matchCase, bool wholeWord, bool regularExpression);

    // A search whose work would go over the find's budget, or a text too
    // long for an expression with back-references, raises E_INVALIDARG; a
    // stopped find raises E_ABORT.
    bool Matches(const EString& text) const;

    // False for a text too long for the stack of the expression's back-references.
    bool CanSearch(size_t length) const;
    // The stack a thread needs to test those of the texts it can search, 0
    // when the usual stack does.
    size_t StackBytesFor(const std::vector<FindItem>& items) const;

    // Any thread may stop the find; the search under way gives up at once.
    void Stop() const { m_stopped = true; }
    // Where the ceiling's time is read; tests hand a clock of their own.
    void SetClock(ULONGLONG (*clock)()) { m_allowance.clock = clock; }

private:
    enum class Mode { kWords, kWholeWord, kExpression, kBacktracking };

    std::wstring_view Folded(const EString& text) const;
    bool ContainsWordsInOrder(std::wstring_view text) const;
    bool ContainsWholeWord(std::wstring_view text) const;
    bool SearchesCounted(const EString& text) const;
    // The stack backtracking takes over a text of this length, beside what
    // the thread keeps for its callers; 0 when the matcher does not
    // backtrack, SIZE_MAX past the largest stack.
    size_t BacktrackingDepth(size_t length) const;

    Mode m_mode = Mode::kWords;
    bool m_matchCase = false;
    // Plain text: the words, folded unless the case counts; whole words: one.
    std::vector<std::wstring> m_words;
    std::wregex m_expression;
    // The text folded, kept from one call to the next.
    mutable std::wstring m_folded;
    // The matcher's states one character of a text may pass through, as the
    // pattern's groups and repeats make them, and those inside repeats
    // without bound: the stack backtracking takes, once and per character.
    size_t m_states = 1;
    size_t m_statesInLoops = 0;
    // What one step of the matcher may cost.
    size_t m_stepCost = 1;
    // What the expression may still do in this find.
    mutable FindAllowance m_allowance;
    mutable std::atomic<bool> m_stopped = false;
};

// The categories and tasks a find tests, read from the plan in the order the
// tree holds them: the document is read on its own thread, and the texts may
// then be tested on another.
struct FindItem {
    bool task = false;
    EString id;
    // The category a task belongs to, "0" for the tree's top item.
    EString categoryId;
    EString name;
    EString description;
};
std::vector<FindItem> ReadFindItems(const XmlDocument& document);

// What matched, by category id: whether the category's own text matches and
// its matching tasks as a ",31,32," list, which a stylesheet tests with
// contains(): the program's own walk over the plan, since the processor offers
// no script to match texts with. Category 0 is the tree's top item, which
// holds the tasks outside every category. A category's own list keeps the
// test of each task short when thousands of tasks match, and a category
// whose every task matches needs no test of each.
struct CategoryHits {
    bool own = false;
    EString tasks;
    bool everyTask = false;
};
using FindMatches = std::map<EString, CategoryHits>;

// A category or task matches by its name or its description. Given
// `passedOver`, a text too long for the expression's back-references is left
// out and named there, so the others are still searched; without it, such a
// text raises E_INVALIDARG.
FindMatches MatchFindItems(const std::vector<FindItem>& items, const FindMatcher& matcher,
                           EString* passedOver = nullptr);
FindMatches CollectFindMatches(const XmlDocument& document, const FindMatcher& matcher);
