/*
 * Checks that a locked block is unlocked however its GlobalMemoryLock's scope ends, and that a
 * UniqueGlobalMemory frees its block only when it still holds it. The checks read the block's
 * state from the system through GlobalFlags, not from the wrappers.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <stdexcept>
#include <utility>

#include "foundation/GlobalMemory.h"

namespace {

// This is the lock count the system keeps for a movable block, which is what CopyOf makes by
// default; a fixed block would always read 0 here.
UINT LockCount(HGLOBAL block)
{
    return ::GlobalFlags(block) & GMEM_LOCKCOUNT;
}

} // namespace

TEST(GlobalMemoryLock, HoldsTheLockForItsScopeHoweverTheScopeEnds)
{
    const UniqueGlobalMemory block = UniqueGlobalMemory::CopyOf("abcd", 4);
    ASSERT_TRUE(block);
    {
        const GlobalMemoryLock locked(block.Get());
        ASSERT_TRUE(locked);
        EXPECT_EQ(LockCount(block.Get()), 1u);
        EXPECT_EQ(std::memcmp(locked.Data(), "abcd", 4), 0) << "the copy holds the bytes";
        EXPECT_GE(locked.Size(), 4u);
    }
    EXPECT_EQ(LockCount(block.Get()), 0u);
    EXPECT_THROW(
        {
            const GlobalMemoryLock locked(block.Get());
            throw std::runtime_error("a read gave up");
        },
        std::runtime_error);
    EXPECT_EQ(LockCount(block.Get()), 0u) << "an exception leaving the scope unlocks too";
    GlobalMemoryLock early(block.Get());
    early.Unlock();
    // The second call finds no data left and leaves the count as it is.
    early.Unlock();
    EXPECT_EQ(LockCount(block.Get()), 0u) << "unlocked once, however often asked";

    const GlobalMemoryLock none(nullptr);
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Size(), 0u);
}

TEST(UniqueGlobalMemory, FreesTheBlockUnlessHandedOn)
{
    HGLOBAL freed = nullptr;
    {
        UniqueGlobalMemory first = UniqueGlobalMemory::CopyOf("x", 1);
        UniqueGlobalMemory second(std::move(first));
        EXPECT_FALSE(first);
        freed = second.Get();
        // GlobalFlags sets GMEM_INVALID_HANDLE for a handle that is no longer allocated, which
        // tells a freed block from a live one.
        EXPECT_EQ(::GlobalFlags(freed) & GMEM_INVALID_HANDLE, 0u);
    }
    EXPECT_NE(::GlobalFlags(freed) & GMEM_INVALID_HANDLE, 0u) << "freed once, by the holder it was moved to";

    HGLOBAL handedOn = nullptr;
    {
        UniqueGlobalMemory block = UniqueGlobalMemory::CopyOf("y", 1);
        handedOn = block.Release();
        EXPECT_FALSE(block);
    }
    EXPECT_EQ(::GlobalFlags(handedOn) & GMEM_INVALID_HANDLE, 0u) << "whoever took it frees it";
    ::GlobalFree(handedOn);
}
