#include "dialogs/FieldLabel.h"

#include <commctrl.h>

#include <algorithm>

#include "winlib/Window.h"

namespace {

bool IsOfClass(HWND window, const wchar_t* name)
{
    wchar_t className[32] = {};
    return window && ::GetClassNameW(window, className, 32) && lstrcmpiW(className, name) == 0;
}

// A box's frame names its group, not the field inside it.
bool IsLabelButton(HWND window)
{
    return IsOfClass(window, L"Button") && (::GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK) != BS_GROUPBOX;
}

// The window's text as read: no mnemonic marks, no closing colon; empty
// when it holds no letter or digit (a sign in front of a field, "#" before
// a colour's digits, names nothing).
EString ReadText(HWND window)
{
    const EString text = CWindow(window).GetWindowText();
    EString label;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size())
            ++i;
        label += text[i];
    }
    if (std::none_of(label.begin(), label.end(), [](wchar_t ch) { return ::IsCharAlphaNumericW(ch); }))
        return EString();
    const size_t end = label.find_last_not_of(L" :");
    return label.substr(0, end + 1);
}

} // namespace

EString FieldLabel(HWND field)
{
    const HWND before = ::GetWindow(field, GW_HWNDPREV);
    if (IsOfClass(before, L"Static"))
        return ReadText(before);
    if (!IsLabelButton(before))
        return EString();
    // A field inside a sentence ("Remind me in [ ] minutes"), the choice in
    // front of it and the word after it, past its spin buttons.
    EString label = ReadText(before);
    HWND after = ::GetWindow(field, GW_HWNDNEXT);
    while (IsOfClass(after, UPDOWN_CLASSW))
        after = ::GetWindow(after, GW_HWNDNEXT);
    const EString unit = IsOfClass(after, L"Static") ? ReadText(after) : EString();
    if (!label.empty() && !unit.empty())
        label += L" \u2026 " + unit;
    return label;
}
