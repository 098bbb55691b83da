#include "views/tasks/TaskList.h"
#include "mail/MailStore.h"
