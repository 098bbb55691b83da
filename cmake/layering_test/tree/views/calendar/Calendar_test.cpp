#include "document/Document.h"
#include "testing/TestSupport.h"
#include "views/calendar/CalendarTestSupport.h"
