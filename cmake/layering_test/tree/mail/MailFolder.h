#pragma once
#include "mail/MailStore.h"
