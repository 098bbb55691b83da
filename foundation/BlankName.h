// BlankName: a name typed of blanks only names nothing.
#pragma once

#include "foundation/EString.h"

// True for an empty name and for one of blanks, line breaks and other
// characters that show nothing (joiners, the soft hyphen, direction marks):
// a list or tree would show its entry without a label.
bool IsBlankName(const EString& name);

// The name without the blanks and line breaks around it, as every road
// that names a task or a category stores it.
EString TrimmedName(const EString& name);
