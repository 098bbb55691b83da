// LongRunWrap: a message box's text with its long unbroken runs, such as a path, broken into lines.
#pragma once

#include <cstddef>

#include "foundation/EString.h"

// The most characters a line of a long run keeps: a box of about 400 pixels
// for the longest, where a quoted value or a short path stays whole.
inline constexpr size_t kLongestRunLine = 60;

// The text with a line break inside each run of more than kLongestRunLine
// characters without a blank, so that no line of the run is longer: after
// the run's last "\" or "/" that leaves at least a third of a line before
// it, else after kLongestRunLine characters, never inside a surrogate pair.
// The system's message box breaks lines only between words and widens itself
// to the longest one: a path of 270 characters made it wider than the
// screen. Breaks of its own (a zero-width space) it would draw as boxes under
// Wine. The rest of the text is kept as it is; linear in its length.
EString WrapLongRuns(const EString& text);
