// A compound file held in memory, opened for reading.
#pragma once

#include <objidl.h>

#include <string>

#include "foundation/ComPtr.h"

// Elements a walk of a message's storage visits at most: a damaged or
// hostile storage can list any number, or the same storages over and over.
constexpr int MaxMessageElements = 100000;

// A message dropped as a file is refused beyond these, before the system's
// storage reader lists it: no mail program writes so many recipients or
// elements, nor trees of elements so unbalanced. That reader searches those
// trees from their tops for each element it lists or opens (about a
// microsecond a step under Wine: a million steps take about a second).
constexpr size_t MaxMailRecipients = 2000;
constexpr size_t MaxMailElements = 50000;
constexpr size_t MaxMailSearchSteps = 500000;

// The root storage of the bytes (copied into global memory of its own);
// throws a ComError when they are not a compound file.
ComPtr<IStorage> OpenStorageOnMemory(const std::string& bytes);
