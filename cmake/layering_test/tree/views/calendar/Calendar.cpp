#include "winlib/Window.h"
// Sorted as the task list sorts.
#include "views/tasks/TaskOrder.h"
#include "views/calendar/CalendarTestSupport.h"
#include "/planted/views/tasks/TaskList.h"
