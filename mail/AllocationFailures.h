// AllocationFailures: makes a chosen allocation of the test program fail, to walk the ways out by a lack of memory.
#pragma once

// The allocation after `count` more (0: the next one) throws std::bad_alloc,
// once; the others go on as ever.
void FailAllocationAfter(long count);
// Disarms the failure; true when the armed allocation failed.
bool StopFailingAllocations();
