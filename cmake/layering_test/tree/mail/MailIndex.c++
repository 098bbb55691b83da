// Mails by sender, for the task list to find.
#include "views/tasks/TaskOrder.h"
