// AllocationFailures: makes allocations of the test program fail, to walk the ways out by a lack of memory.
#pragma once

// The allocation after `count` more (0: the next one) throws std::bad_alloc,
// once; the others go on as ever.
void FailAllocationAfter(long count);
// Disarms the failure; true when the armed allocation failed.
bool StopFailingAllocations();

// While one stands, every allocation by a thread other than the one that
// made it throws std::bad_alloc, as on a machine out of memory: work run
// beside the test's thread fails, the test's own goes on.
class OtherThreadsOutOfMemory {
public:
    OtherThreadsOutOfMemory();
    OtherThreadsOutOfMemory(const OtherThreadsOutOfMemory&) = delete;
    OtherThreadsOutOfMemory& operator=(const OtherThreadsOutOfMemory&) = delete;
    ~OtherThreadsOutOfMemory();
};
