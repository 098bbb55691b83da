// UniqueGlobalMemory, GlobalMemoryLock: a global memory block freed when its holder goes, and one locked for a scope.
#pragma once

#include <windows.h>

#include <cstring>
#include <utility>

// A block the program allocated and has not handed on: the clipboard, a
// data object's medium or a stream on it takes it by Release.
class UniqueGlobalMemory {
public:
    UniqueGlobalMemory() = default;
    explicit UniqueGlobalMemory(HGLOBAL block) : m_block(block) {}
    UniqueGlobalMemory(UniqueGlobalMemory&& other) noexcept : m_block(other.Release()) {}
    UniqueGlobalMemory& operator=(UniqueGlobalMemory&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    UniqueGlobalMemory(const UniqueGlobalMemory&) = delete;
    UniqueGlobalMemory& operator=(const UniqueGlobalMemory&) = delete;
    ~UniqueGlobalMemory() { Reset(); }

    HGLOBAL Get() const { return m_block; }
    explicit operator bool() const { return m_block != nullptr; }
    void Reset(HGLOBAL block = nullptr)
    {
        if (m_block)
            ::GlobalFree(m_block);
        m_block = block;
    }
    // Whoever takes it frees it.
    HGLOBAL Release() { return std::exchange(m_block, nullptr); }

    // A new movable block holding a copy of the bytes; empty when the system has no memory for it.
    static UniqueGlobalMemory CopyOf(const void* bytes, SIZE_T size, UINT flags = GMEM_MOVEABLE);

private:
    HGLOBAL m_block = nullptr;
};

// The block's memory, locked from the holder's making to its end or to
// Unlock. A block that could not be locked (none, or discarded) holds no data.
class GlobalMemoryLock {
public:
    explicit GlobalMemoryLock(HGLOBAL block) : m_block(block), m_data(block ? ::GlobalLock(block) : nullptr) {}
    GlobalMemoryLock(const GlobalMemoryLock&) = delete;
    GlobalMemoryLock& operator=(const GlobalMemoryLock&) = delete;
    ~GlobalMemoryLock() { Unlock(); }

    void* Data() const { return m_data; }
    // The bytes the block holds (the system may round its size up), none when not locked.
    SIZE_T Size() const { return m_data ? ::GlobalSize(m_block) : 0; }
    explicit operator bool() const { return m_data != nullptr; }
    // Early, where the block is handed on or released before the scope ends.
    void Unlock()
    {
        if (std::exchange(m_data, nullptr))
            ::GlobalUnlock(m_block);
    }

private:
    HGLOBAL m_block;
    void* m_data;
};

inline UniqueGlobalMemory UniqueGlobalMemory::CopyOf(const void* bytes, SIZE_T size, UINT flags)
{
    UniqueGlobalMemory block(::GlobalAlloc(flags, size));
    const GlobalMemoryLock locked(block.Get());
    if (!locked)
        return {};
    std::memcpy(locked.Data(), bytes, size);
    return block;
}
