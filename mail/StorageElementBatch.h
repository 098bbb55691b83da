// StorageElementBatch: the elements one call of a storage's enumerator hands out, their names freed with it.
#pragma once

#include <objidl.h>

// The enumerator allocates each element's name for the caller: holding them
// here frees them on every way out, a throw from the walk under them included.
template <ULONG Capacity>
class StorageElementBatch {
public:
    StorageElementBatch() = default;
    ~StorageElementBatch()
    {
        for (ULONG i = 0; i < count; ++i)
            ::CoTaskMemFree(elements[i].pwcsName);
    }
    StorageElementBatch(const StorageElementBatch&) = delete;
    StorageElementBatch& operator=(const StorageElementBatch&) = delete;

    // The next elements of the list: S_OK for a full batch, S_FALSE at its
    // end. A failed call hands out nothing; a count beyond the batch is the
    // enumerator's damage, and only the batch's own elements are kept.
    HRESULT Next(IEnumSTATSTG* list)
    {
        const HRESULT result = list->Next(Capacity, elements, &count);
        if (FAILED(result)) {
            count = 0;
            return result;
        }
        if (count > Capacity) {
            count = Capacity;
            return STG_E_READFAULT;
        }
        return result;
    }

    STATSTG elements[Capacity] = {};
    ULONG count = 0;
};
