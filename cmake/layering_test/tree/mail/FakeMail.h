#pragma once
// A mail made in memory, as a mail program hands it over.
#include "mail/MailReader.h"
