/*
 * Warns that a dialog field's text is longer than the field allows. The field's label chooses
 * between two message forms, the placeholders are filled with the label, the field's current
 * length and the limit, and the message is then shown over the dialog.
 */
#include "dialogs/TextLimitNotice.h"

#include <string>

#include "dialogs/FieldLabel.h"
#include "dialogs/TranslatedOrKey.h"
#include "foundation/AppWindow.h"
#include "foundation/EString.h"

void TellTextTooLong(HWND dialog, int fieldId, int maxLength)
{
    const HWND field = ::GetDlgItem(dialog, fieldId);
    const EString label = FieldLabel(field);
    EString text = TranslatedOrKey(label.empty() ? L"This field holds %2 characters, but it keeps at most %3. Nothing "
                                                   L"was saved: shorten the text and try again."
                                                 : L"The field \"%1\" holds %2 characters, but it keeps at most %3. "
                                                   L"Nothing was saved: shorten the text and try again.");
    text.Replace(L"%2", std::to_wstring(::GetWindowTextLengthW(field)).c_str());
    text.Replace(L"%3", std::to_wstring(maxLength).c_str());
    // %1 goes in last, so a label that itself contains %2 or %3 is never read as a placeholder.
    text.Replace(L"%1", label.c_str());
    ShowMessageBox(dialog, text, MB_OK | MB_ICONEXCLAMATION);
}
