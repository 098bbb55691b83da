// FailingAllocations: while one stands, every allocation of the test program
// by a thread other than the one that made it fails with std::bad_alloc.
#pragma once

class FailingAllocations {
public:
    FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
    ~FailingAllocations();
};
