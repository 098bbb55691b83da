// The test program's allocations, which a test may make fail on every thread
// but its own, as a machine out of memory fails them.
#include "views/tasks/FailingAllocations.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The one thread whose allocations go on while the others' fail; 0 while none fail.
std::atomic<DWORD> g_sparedThread{0};

} // namespace

FailingAllocations::FailingAllocations()
{
    g_sparedThread = ::GetCurrentThreadId();
}

FailingAllocations::~FailingAllocations()
{
    g_sparedThread = 0;
}

void* operator new(std::size_t size)
{
    const DWORD spared = g_sparedThread.load(std::memory_order_relaxed);
    if (spared != 0 && ::GetCurrentThreadId() != spared)
        throw std::bad_alloc();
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
