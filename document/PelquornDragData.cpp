/*
 * Reads and writes the drag record: a header of two int32 values, a kind and an id count, followed
 * by that many int32 ids. Every value is copied with memcpy, so the block needs no alignment.
 * GetDragData fetches the record from a data object as global memory, locks it and parses it into
 * a PelquornDragData. CreateBlock lays out the same bytes in fixed global memory for a drag
 * source.
 */
#include "document/PelquornDragData.h"

#include <cstring>
#include <limits>

#include "document/Clipboard.h"
#include "foundation/ComError.h"
#include "foundation/GlobalMemory.h"

namespace {

// Header is the kind then the count, 4 bytes each.
constexpr SIZE_T kHeaderSize = 8;
constexpr SIZE_T kIdSize = sizeof(std::int32_t);

std::int32_t ReadInt32(const BYTE* at)
{
    std::int32_t value = 0;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

void WriteInt32(BYTE* at, std::int32_t value)
{
    std::memcpy(at, &value, sizeof(value));
}

[[noreturn]] void ThrowMalformed(const wchar_t* why)
{
    ThrowComError(HRESULT_FROM_WIN32(ERROR_INVALID_DATA), why);
}

// Unlocks the medium's memory and releases the medium when the read is over.
class LockedMedium {
public:
    explicit LockedMedium(STGMEDIUM& medium) : m_medium(medium), m_lock(medium.hGlobal) {}
    ~LockedMedium()
    {
        m_lock.Unlock();
        ::ReleaseStgMedium(&m_medium);
    }
    LockedMedium(const LockedMedium&) = delete;
    LockedMedium& operator=(const LockedMedium&) = delete;

    const void* Data() const { return m_lock.Data(); }
    SIZE_T Size() const { return m_lock.Size(); }

private:
    STGMEDIUM& m_medium;
    GlobalMemoryLock m_lock;
};

} // namespace

// For example, 3 ids take 8 + 3 * 4 = 20 bytes.
SIZE_T DragDataSize(SIZE_T count)
{
    return kHeaderSize + kIdSize * count;
}

// A null block stays null; otherwise this points just past the header.
const void* DragDataIds(const void* block)
{
    return block ? static_cast<const BYTE*>(block) + kHeaderSize : nullptr;
}

PelquornDragData::PelquornDragData(const void* block, SIZE_T size)
{
    if (!block)
        ThrowComError(E_OUTOFMEMORY);
    // The record may come from another program: its count is believed only
    // as far as the block really reaches.
    if (size < kHeaderSize)
        ThrowMalformed(L"The drag record is shorter than its header.");
    const auto* bytes = static_cast<const BYTE*>(block);
    kind = ReadInt32(bytes);
    const std::int32_t count = ReadInt32(bytes + 4);
    // Dividing the room after the header by the id size avoids multiplying an untrusted count. A
    // 20-byte block leaves 12 bytes, room for 3 ids, so a count of 4 is refused.
    if (count < 0 || static_cast<SIZE_T>(count) > (size - kHeaderSize) / kIdSize)
        ThrowMalformed(L"The drag record holds fewer ids than it counts.");
    const auto* at = static_cast<const BYTE*>(DragDataIds(block));
    ids.reserve(static_cast<size_t>(count));
    for (std::int32_t i = 0; i < count; ++i, at += kIdSize)
        ids.push_back(ReadInt32(at));
}

HGLOBAL PelquornDragData::CreateBlock() const
{
    // The count must fit the header's int32 field. Null is also returned when allocation fails;
    // otherwise the caller owns the returned HGLOBAL.
    if (ids.size() > static_cast<size_t>(std::numeric_limits<std::int32_t>::max()))
        return nullptr;
    const HGLOBAL block = ::GlobalAlloc(GPTR, DragDataSize(ids.size()));
    if (!block)
        return nullptr;
    auto* bytes = static_cast<BYTE*>(block); // fixed memory: the handle is the address
    WriteInt32(bytes, kind);
    WriteInt32(bytes + 4, static_cast<std::int32_t>(ids.size()));
    BYTE* at = bytes + kHeaderSize;
    for (const std::int32_t id : ids) {
        WriteInt32(at, id);
        at += kIdSize;
    }
    return block;
}

PelquornDragData GetDragData(IDataObject* dataObject, CLIPFORMAT format)
{
    if (!dataObject)
        ThrowComError(E_POINTER);
    FORMATETC request = GlobalMemoryRequest(format);
    STGMEDIUM medium = {};
    ThrowIfFailed(dataObject->GetData(&request, &medium));
    // Only a global-memory medium can be locked. Any other medium is released here, because
    // LockedMedium takes ownership only from the next step on.
    if (medium.tymed != TYMED_HGLOBAL) {
        ::ReleaseStgMedium(&medium);
        ThrowComError(DV_E_TYMED);
    }
    // From here the destructor unlocks and releases the medium on return and on throw alike; the
    // constructed object copies the ids out first.
    LockedMedium locked(medium);
    if (!locked.Data())
        ThrowComError(E_OUTOFMEMORY);
    return PelquornDragData(locked.Data(), locked.Size());
}
