#include "testing/AllocationFailures.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <new>

// The program's own operator new, in a file of its own: inlined beside the
// allocations it serves, the compiler takes its free for a mismatch. Only the
// test programs that link this library have it.
namespace {

// Not negative while armed.
long g_allocationsLeft = -1;
bool g_failed = false;
// The one thread whose allocations go on while the others' fail; 0 while none fail.
std::atomic<DWORD> g_sparedThread{0};

} // namespace

void FailAllocationAfter(long count)
{
    g_failed = false;
    g_allocationsLeft = count;
}

bool StopFailingAllocations()
{
    g_allocationsLeft = -1;
    return g_failed;
}

OtherThreadsOutOfMemory::OtherThreadsOutOfMemory()
{
    g_sparedThread = ::GetCurrentThreadId();
}

OtherThreadsOutOfMemory::~OtherThreadsOutOfMemory()
{
    g_sparedThread = 0;
}

void* operator new(std::size_t size)
{
    const DWORD spared = g_sparedThread.load(std::memory_order_relaxed);
    if (spared != 0 && ::GetCurrentThreadId() != spared)
        throw std::bad_alloc();
    if (g_allocationsLeft >= 0 && g_allocationsLeft-- == 0) {
        g_failed = true;
        throw std::bad_alloc();
    }
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
