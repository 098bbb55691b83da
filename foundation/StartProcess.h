// StartProcess: runs a command line as a process of its own.
#pragma once

#include <windows.h>

#include "foundation/EString.h"
#include "foundation/ProcessJob.h"
#include "foundation/UniqueHandle.h"

// Starts the program the command line names, with its arguments, beside
// this one (no handles inherited, the same folder and environment); it
// outlives this one, as a program the user works in should. S_OK with
// `started` holding the process and its thread, or the reason it did not start.
HRESULT StartProcess(const EString& commandLine, ProcessHandles& started);

// The same, the process a member of the job before it runs a single step,
// so that it and the processes it starts end when the job closes. One the job
// cannot take runs all the same, beside this one (logged): the work it does
// is worth more than its end.
HRESULT StartProcess(const EString& commandLine, const ProcessJob& job, ProcessHandles& started);
