#include "foundation/Text.h"
%:include "views/tasks/TaskOrder.h"
