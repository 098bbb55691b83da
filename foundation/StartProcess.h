// StartProcess: runs a command line as a process of its own.
#pragma once

#include <windows.h>

#include "foundation/EString.h"
#include "foundation/UniqueHandle.h"

// Starts the program the command line names, with its arguments, beside
// this one (no handles inherited, the same folder and environment). S_OK
// with `started` holding the process and its thread, or the reason it did
// not start.
HRESULT StartProcess(const EString& commandLine, ProcessHandles& started);
