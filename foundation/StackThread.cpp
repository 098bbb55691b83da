#include "foundation/StackThread.h"

#include <string>

#include "foundation/ComError.h"

namespace {

constexpr size_t kMegabyte = 1024 * 1024;

} // namespace

UniqueHandle StartThreadOnStack(LPTHREAD_START_ROUTINE routine, void* parameter, size_t stackBytes)
{
    if (stackBytes != 0) {
        MEMORYSTATUSEX memory = {};
        memory.dwLength = sizeof memory;
        if (::GlobalMemoryStatusEx(&memory) && memory.ullAvailPageFile < stackBytes)
            ThrowComError(E_OUTOFMEMORY, L"There is not enough memory free for this work: it needs " +
                                             std::to_wstring((stackBytes + kMegabyte - 1) / kMegabyte) + L" MB, and " +
                                             std::to_wstring(memory.ullAvailPageFile / kMegabyte) +
                                             L" MB are free. Close other programs and try again.");
    }
    // Without STACK_SIZE_PARAM_IS_A_RESERVATION the size is committed: a
    // system short of memory then refuses the thread, not a page of it later.
    UniqueHandle thread(::CreateThread(nullptr, stackBytes, routine, parameter, 0, nullptr));
    if (!thread)
        ThrowLastWin32Error();
    return thread;
}
