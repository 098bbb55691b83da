/*
 * Builds and shows the message that a dialog field's value was refused. The message names the
 * field by its label, quotes what the field holds, says what kind of value it takes, and ends with
 * the nothing-was-saved line. Quoted shortens and cleans the held text, and WhatItTakes words the
 * FieldRule by its kind. ValueRefusalText joins the parts, and TellValueRefused reads the label
 * and text from the control and shows the result.
 */
#include "dialogs/ValueRefusalNotice.h"

#include <climits>

#include "dialogs/FieldLabel.h"
#include "dialogs/TranslatedOrKey.h"
#include "foundation/AppWindow.h"
#include "foundation/Locale.h"
#include "foundation/OleDate.h"
#include "winlib/Window.h"

namespace {

constexpr size_t kQuotedCharacters = 40;

// What the field holds as the notice quotes it: the start of a long text,
// control characters as "?", no surrogate pair cut in two.
EString Quoted(const EString& held)
{
    size_t length = held.size() > kQuotedCharacters ? kQuotedCharacters : held.size();
    // Example: with a 50-character text, the cut falls at 40. If character 40 is a high surrogate
    // (0xD800–0xDBFF), the cut moves back to 39 so the pair stays whole. The length > 0 test keeps
    // an empty text from reading held[-1].
    if (length < held.size() && length > 0 && held[length - 1] >= 0xD800 && held[length - 1] <= 0xDBFF)
        --length;
    EString quoted = held.substr(0, length);
    for (wchar_t& ch : quoted)
        if (ch < L' ' || ch == 0x7F)
            ch = L'?';
    // The ellipsis marks only a text that was actually cut.
    if (length < held.size())
        quoted += L"\u2026";
    return quoted;
}

EString WholeNumberText(double value)
{
    // The cast truncates toward zero, so a bound of 2.7 shows as 2.
    return EString::Formatted(L"%lld", static_cast<long long>(value));
}

EString WhatItTakes(const FieldRule& rule)
{
    EString text;
    switch (rule.kind) {
    case FieldRule::Kind::kTimeOfDay:
        text = TranslatedOrKey(L"It takes a time of day, such as %3.");
        // The example time is 9:30, formatted in the user's locale.
        text.Replace(L"%3", Locale::FormatTime(MakeOleTime(9, 30)).c_str());
        return text;
    case FieldRule::Kind::kDecimal:
        text = TranslatedOrKey(L"It takes a number from %3 to %4.");
        text.Replace(L"%3", Locale::FormatDecimal(rule.minimum).c_str());
        text.Replace(L"%4", Locale::FormatDecimal(rule.maximum).c_str());
        return text;
    case FieldRule::Kind::kColour:
        return TranslatedOrKey(L"It takes a colour as six hexadecimal digits of red, green and blue, such as FF0000 "
                               L"for red.");
    case FieldRule::Kind::kWholeNumber:
        break;
    }
    // The largest numbers of a field's type are no limit a user has to know.
    const bool unbounded = rule.maximum >= static_cast<double>(INT_MAX);
    text = TranslatedOrKey(unbounded ? L"It takes a whole number of at least %3." : L"It takes a whole number from %3 to %4.");
    text.Replace(L"%3", WholeNumberText(rule.minimum).c_str());
    text.Replace(L"%4", WholeNumberText(rule.maximum).c_str());
    return text;
}

} // namespace

EString ValueRefusalText(const EString& label, const EString& held, const FieldRule& rule)
{
    // "This field" has no %1, so the Replace on the next line leaves it as it is.
    EString field = label.empty() ? TranslatedOrKey(L"This field") : TranslatedOrKey(L"The field \"%1\"");
    field.Replace(L"%1", label.c_str());
    EString what = TranslatedOrKey(held.empty() ? L"%1 is empty." : L"%1 holds \"%2\".");
    // The typed text goes in last: nothing in it is read as a placeholder.
    what.Replace(L"%1", field.c_str());
    what.Replace(L"%2", Quoted(held).c_str());
    return what + L" " + WhatItTakes(rule) + L" " + TranslatedOrKey(L"Nothing was saved: correct it and try again.");
}

void TellValueRefused(HWND dialog, int fieldId, const FieldRule& rule)
{
    const HWND field = ::GetDlgItem(dialog, fieldId);
    const EString text = ValueRefusalText(FieldLabel(field), CWindow(field).GetWindowText(), rule);
    ShowMessageBox(dialog, text, MB_OK | MB_ICONEXCLAMATION);
}
