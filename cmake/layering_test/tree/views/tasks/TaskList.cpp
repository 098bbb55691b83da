#include "views/tasks/TaskList.h"
#include "winlib/Window.h"
#include "mail/MailStore.h"
#include "mail/MailFolder.h"
