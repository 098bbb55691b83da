// FieldLabel: the label in front of a dialog's field, as the user reads it.
#pragma once

#include <windows.h>

#include "foundation/EString.h"

// The text of the static just before the field in the tab order, without
// mnemonic marks or a closing colon. A field inside a sentence follows a
// check box, choice or button: their text and the word after the field
// ("Remind me in ... minutes"). Empty when nothing names it there.
EString FieldLabel(HWND field);
