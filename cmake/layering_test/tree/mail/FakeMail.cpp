#include "mail/FakeMail.h"
