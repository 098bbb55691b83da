/*
 * Turns the values an import or paste dropped into one message: a translated sentence for each
 * named value, joined by line breaks, then one line for the values counted but not named.
 */
#include "document/LeftOutValueNotice.h"

#include <string>

#include "document/DocumentText.h"

namespace {

EString Sentence(const LeftOutValues::Value& value)
{
    // Every kind other than a deadline is worded as an estimation.
    const bool deadline = value.kind == LeftOutValues::kDeadline;
    // A positive row places the value in the file; otherwise the record's shortened name
    // identifies it.
    if (value.row > 0)
        return FillTextFormat(deadline ? TranslatedText(L"LeftOutDeadlineRow",
                                                        L"Row %s: the deadline \"%s\" is no date and was left out.")
                                       : TranslatedText(L"LeftOutEstimationRow", L"Row %s: the estimation \"%s\" is no "
                                                                                 L"number of hours and was left out."),
                              {std::to_wstring(value.row), value.text});
    return FillTextFormat(deadline ? TranslatedText(L"LeftOutDeadline",
                                                    L"The deadline \"%s\" of \"%s\" is no date and was left out.")
                                   : TranslatedText(L"LeftOutEstimation", L"The estimation \"%s\" of \"%s\" is no "
                                                                          L"number of hours and was left out."),
                          {value.text, ShortenedText(value.record)});
}

} // namespace

EString LeftOutValueNotice(const LeftOutValues& leftOut)
{
    EString notice;
    for (const LeftOutValues::Value& value : leftOut.Named())
        notice += (notice.empty() ? L"" : L"\n") + Sentence(value);
    // Values counted but not named: a Count of 7 with 5 named gives 2 and the plural line, 1 gives
    // the singular line, and 0 adds nothing.
    const int more = leftOut.Count() - static_cast<int>(leftOut.Named().size());
    if (more == 1)
        notice += L"\n" + TranslatedText(L"LeftOutOneMore", L"One more value that could not be read was left out as "
                                                            L"well.");
    else if (more > 1)
        notice += L"\n" + FillTextFormat(TranslatedText(L"LeftOutMore", L"%s more values that could not be read were "
                                                                        L"left out as well."),
                                         {std::to_wstring(more)});
    return notice;
}
