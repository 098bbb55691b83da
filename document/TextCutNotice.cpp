/*
 * Builds the notice shown after texts were cut to their length limits. For each kind with at least
 * one cut it adds one translated sentence: the singular form names the shortened text, and the
 * plural form gives the count and the first text. The sentences are joined by newlines, and the
 * result is empty when nothing was cut.
 */
#include "document/TextCutNotice.h"

#include "document/DocumentText.h"
#include "document/model/TextLimits.h"

namespace {

struct CutSentences {
    TextCuts::Kind kind;
    size_t limit;
    const wchar_t* oneKey;
    const wchar_t* oneEnglish;
    const wchar_t* manyKey;
    const wchar_t* manyEnglish;
};

// Table order is the order of sentences in the notice. The %s slots are filled in order: the
// singular with the text then the limit, the plural with the count, the limit, then the first
// text.
constexpr CutSentences kSentences[] = {
    {TextCuts::kTaskNames, TextLimits::kTaskName, L"TextCutTaskName",
     L"The name of the task \"%s\" was longer than %s characters and was cut there.", L"TextCutTaskNames",
     L"The names of %s tasks were longer than %s characters and were cut there; the first is now \"%s\"."},
    {TextCuts::kCategoryNames, TextLimits::kCategoryName, L"TextCutCategoryName",
     L"The name of the category \"%s\" was longer than %s characters and was cut there.", L"TextCutCategoryNames",
     L"The names of %s categories were longer than %s characters and were cut there; the first is now \"%s\"."},
    {TextCuts::kDescriptions, TextLimits::kDescription, L"TextCutDescription",
     L"The description of \"%s\" was longer than %s characters and was cut there.", L"TextCutDescriptions",
     L"%s descriptions were longer than %s characters and were cut there, the first that of \"%s\"."},
};

} // namespace

EString TextCutNotice(const TextCuts& cuts)
{
    EString notice;
    for (const CutSentences& sentences : kSentences) {
        const TextCuts::Cut& cut = cuts.Of(sentences.kind);
        if (cut.count == 0)
            continue;
        const EString limit = std::to_wstring(sentences.limit);
        const EString sentence =
            cut.count == 1
                ? FillTextFormat(TranslatedText(sentences.oneKey, sentences.oneEnglish), {ShortenedText(cut.first), limit})
                : FillTextFormat(TranslatedText(sentences.manyKey, sentences.manyEnglish),
                                 {std::to_wstring(cut.count), limit, ShortenedText(cut.first)});
        // The newline goes only between sentences, so a task cut and a description cut give two
        // lines with no trailing break.
        notice += (notice.empty() ? L"" : L"\n") + sentence;
    }
    return notice;
}
