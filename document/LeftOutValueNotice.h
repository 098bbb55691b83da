// LeftOutValueNotice: what the user is told of the values an import or a paste could not read and left out.
#pragma once

#include "document/model/LeftOutValues.h"
#include "foundation/EString.h"

// A sentence for each value named, its record by the row of the file or by
// its name, then how many more there were; empty when none was left out.
EString LeftOutValueNotice(const LeftOutValues& leftOut);
