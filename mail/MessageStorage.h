// A compound file held in memory, opened for reading.
#pragma once

#include <objidl.h>

#include <string>

#include "foundation/ComPtr.h"

// Elements a walk of a message's storage visits at most: a damaged or
// hostile storage can list any number, or the same storages over and over.
constexpr int MaxMessageElements = 100000;

// A message is refused beyond these, before the system's storage reader
// lists it: no mail program writes so many recipients or elements. That
// reader finds each element it lists or opens by a walk from the top of its
// storage's tree of elements (about a microsecond a step under Wine): a
// balanced tree of n elements takes n log n steps to list, a chain n squared
// over 2, and the walk is bounded by its steps, the same on both roads a
// message comes by. Wine's writer chains names made in their order: a
// message of 2,000 recipients written so lists in about 2,000,000 steps.
constexpr size_t MaxMailRecipients = 2000;
constexpr size_t MaxMailElements = 50000;
constexpr size_t MaxMailSearchSteps = 2500000;
// A storage another program hands over is listed in that program, whose
// walk no count here sees in full: past this time, which no message within
// the step bound comes near, it is refused all the same.
constexpr ULONGLONG MailStorageCeilingMs = 10000;

// The root storage of the bytes (copied into global memory of its own);
// throws a ComError when they are not a compound file.
ComPtr<IStorage> OpenStorageOnMemory(const std::string& bytes);
