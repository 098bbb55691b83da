// StackThread: a thread started on a stack of the size its work needs, committed before it runs.
#pragma once

#include <windows.h>

#include "foundation/UniqueHandle.h"

// A stack size of 0 gives the program's usual stack. Another is committed
// whole as the thread starts, after a look at the memory the system can
// still commit: a deep recursion whose next stack page could not be
// committed would end the program, so work that does not fit is refused in
// words (E_OUTOFMEMORY) before it starts. A thread that cannot be made
// raises its Win32 error.
UniqueHandle StartThreadOnStack(LPTHREAD_START_ROUTINE routine, void* parameter, size_t stackBytes);
