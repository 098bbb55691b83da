#include "document/Document.h"

#include <vector>

#include "testing/TestSupport.h"
#include "document/DocumentFields.def"
#include QV_HEADER
#import "views/tasks/TaskList.h"
#include_next <document/Document.h>
