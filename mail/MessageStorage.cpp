/*
 * Checks that the bytes are a sound compound file, copies them into global memory that the lock
 * bytes then own, and opens the root storage on them for reading.
 */
#include "mail/MessageStorage.h"

#include "foundation/GlobalMemory.h"
#include "mail/CompoundFileCheck.h"

ComPtr<IStorage> OpenStorageOnMemory(const std::string& bytes)
{
    if (!IsSoundCompoundFile(bytes))
        ThrowComError(STG_E_DOCFILECORRUPT);
    UniqueGlobalMemory memory = UniqueGlobalMemory::CopyOf(bytes.data(), bytes.size());
    if (!memory)
        ThrowComError(E_OUTOFMEMORY);
    ComPtr<ILockBytes> lockBytes;
    ThrowIfFailed(::CreateILockBytesOnHGlobal(memory.Get(), TRUE, &lockBytes));
    memory.Release(); // the bytes' now, freed with them
    ComPtr<IStorage> storage;
    // STGM_READ is zero, so these flags open the root read-only.
    ThrowIfFailed(::StgOpenStorageOnILockBytes(lockBytes, nullptr, STGM_SHARE_EXCLUSIVE, nullptr, 0, &storage));
    return storage;
}
