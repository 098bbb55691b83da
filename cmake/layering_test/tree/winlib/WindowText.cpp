#include "winlib/Window.h"
