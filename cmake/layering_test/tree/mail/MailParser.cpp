#include "mail/MailReader.h"
#include "../foundation/Text.h"
#include "mail/FakeMail.h"
#include /* the task a mail makes */ "views/tasks/TaskList.h"
