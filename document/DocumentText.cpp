/*
 * Builds the texts the user sees: translations with a fallback, shortened outside values, the
 * message for a caught failure, and counted nouns. Values are put into translated texts by plain
 * substitution, never handed to a runtime formatter. CaughtFailureText feeds its reason through
 * FillTextFormat, and CountedText replaces "%d" directly.
 */
#include "document/DocumentText.h"

#include <cwctype>
#include <exception>
#include <new>
#include <string>

#include "document/model/TextLimits.h"
#include "foundation/CaughtException.h"
#include "foundation/ComError.h"
#include "foundation/Language.h"

EString TranslatedText(const wchar_t* key)
{
    // An empty translation counts as missing, so the key itself is shown.
    const EString translation = Resource::Translate(key);
    return translation.IsEmpty() ? EString(key) : translation;
}

EString TranslatedText(const wchar_t* key, const wchar_t* english)
{
    // The same fallback as above, but to the English sentence, since this key is not itself
    // readable text.
    const EString translation = Resource::Translate(key);
    return translation.IsEmpty() ? EString(english) : translation;
}

EString ShortenedText(const EString& text)
{
    constexpr size_t kShown = 40;
    // A text of exactly 40 characters is shown whole. A 41-character text is cut and gets "..."
    // appended.
    if (text.size() <= kShown)
        return text;
    EString shown = text;
    TextLimits::Cut(shown, kShown);
    return shown + L"...";
}

EString CaughtFailureText()
{
    EString reason = DescribeCaughtException();
    // Rethrowing with nothing in flight would end the program.
    if (std::current_exception()) {
        try {
            // Rethrows only to learn the exception's type. bad_alloc gets the system's
            // out-of-memory text, and any other exception keeps the description found above.
            throw;
        } catch (const std::bad_alloc&) {
            reason = SystemErrorText(E_OUTOFMEMORY);
        } catch (...) {
        }
    }
    return FillTextFormat(TranslatedText(L"CommandFailed", L"The command could not be completed: %s"), {reason});
}

EString FillTextFormat(const EString& format, const std::vector<EString>& values)
{
    EString text;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != L'%') {
            text += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == L'%') {
            text += L'%';
            ++i;
            continue;
        }
        // Flags, width, precision and size, then the conversion letter.
        size_t end = i + 1;
        // "%5.1f" skips "5.1" and stops at 'f'. Size letters are letters too, so "%ls" stops at
        // 'l' and the next loop moves on to 's'.
        while (end < format.size() && !std::iswalpha(format[end]))
            ++end;
        while (end < format.size() && (format[end] == L'l' || format[end] == L'h' || format[end] == L'I'))
            ++end;
        // An unfinished conversion at the end is copied as it stands: "50%" gives "50%".
        if (end >= format.size()) {
            text += format.substr(i);
            break;
        }
        // A conversion with no value left adds nothing to the text.
        if (next < values.size())
            text += values[next++];
        i = end;
    }
    return text;
}

EString CountedText(int count, const CountedNoun& noun)
{
    EString text = count == 1 ? TranslatedText(noun.oneKey, noun.oneEnglish)
                              : TranslatedText(noun.manyKey, noun.manyEnglish);
    // Every "%d" in the chosen text gets the count, so 3 with "%d entries" gives "3 entries".
    text.Replace(L"%d", std::to_wstring(count).c_str());
    return text;
}
