#pragma once
// A calendar over a plan the test makes.
#include "winlib/Window.h"
