#include "document/Document.h"

#include <vector>

#include "testing/TestSupport.h"
#include "document/DocumentFields.def"
#include QV_HEADER
