#include "mail/AllocationFailures.h"

#include <cstdlib>
#include <new>

// The program's own operator new, in a file of its own: inlined beside the
// allocations it serves, the compiler takes its free for a mismatch.
namespace {

// Not negative while armed.
long g_allocationsLeft = -1;
bool g_failed = false;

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

void* operator new(std::size_t size)
{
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
