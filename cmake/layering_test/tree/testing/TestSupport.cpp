#include "testing/TestSupport.h"
