#include "mail/MessageStorageCopy.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <set>
#include <vector>

#include "foundation/ComError.h"
#include "foundation/ComPtr.h"
#include "foundation/EString.h"
#include "mail/MessageStorage.h"
#include "mail/OutlookMessage.h"
#include "mail/StorageElementBatch.h"

namespace {

// Elements asked for at once, and bytes read at once: each call may be a
// round trip to the program the storage lives in.
constexpr ULONG ElementsPerCall = 64;
constexpr ULONG ChunkBytes = 64 * 1024;

// As the message reader tells them: the name is longer than the prefix.
bool IsRecipientStorage(const wchar_t* name)
{
    static const wchar_t prefix[] = L"__recip_";
    const size_t length = std::size(prefix) - 1;
    return name && std::wcslen(name) > length && std::wcsncmp(name, prefix, length) == 0;
}

ULARGE_INTEGER Size(ULONGLONG bytes)
{
    ULARGE_INTEGER size;
    size.QuadPart = bytes;
    return size;
}

void CopyStream(IStorage* source, IStorage* target, const wchar_t* name, size_t byteLimit, size_t& bytesLeft)
{
    ComPtr<IStream> from;
    // A stream the source will not open is left out, as the reader passes over it.
    if (FAILED(source->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &from)) || !from)
        return;
    ComPtr<IStream> to;
    ThrowIfFailed(target->CreateStream(name, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &to));
    std::vector<char> chunk(ChunkBytes);
    ULONGLONG copied = 0;
    ULONGLONG reserved = 0;
    // Read to the end rather than trust Stat: the other program's sizes are its word.
    for (;;) {
        ULONG got = 0;
        const HRESULT read = from->Read(chunk.data(), ChunkBytes, &got);
        if (FAILED(read))
            ThrowComError(read);
        if (got == 0)
            break;
        if (got > ChunkBytes)
            ThrowComError(STG_E_READFAULT);
        if (got > bytesLeft)
            ThrowComError(E_OUTOFMEMORY, EString::Formatted(L"The message's texts are larger than %u MB.",
                                                            static_cast<unsigned>(byteLimit >> 20)));
        bytesLeft -= got;
        // The system's storage takes time that grows with the square of a
        // stream grown write by write: it is grown ahead, twice as far each time.
        if (copied + got > reserved) {
            reserved = std::max(copied + got, std::min(2 * reserved, copied + got + bytesLeft));
            ThrowIfFailed(to->SetSize(Size(reserved)));
        }
        ULONG written = 0;
        ThrowIfFailed(to->Write(chunk.data(), got, &written));
        if (written != got)
            ThrowComError(STG_E_MEDIUMFULL);
        copied += got;
    }
    if (reserved != copied)
        ThrowIfFailed(to->SetSize(Size(copied)));
}

} // namespace

void CopyMessageStreams(IStorage* source, IStorage* target, size_t byteLimit, ULONGLONG ceilingMs)
{
    const ULONGLONG started = ::GetTickCount64();
    ComPtr<IEnumSTATSTG> elements;
    ThrowIfFailed(source->EnumElements(0, nullptr, 0, &elements));
    if (!elements)
        ThrowComError(E_POINTER);
    size_t bytesLeft = byteLimit;
    size_t listed = 0;
    size_t recipients = 0;
    // The walk that lists the elements runs in the mail program's storage,
    // whose tree no count here sees: each element is charged the steps it
    // takes in a list (the shape Wine's writer gives names made in their
    // order), the most a tree of the elements listed so far can take.
    size_t searchSteps = 0;
    // A name listed twice is copied once.
    std::set<EString> copied;
    for (;;) {
        StorageElementBatch<ElementsPerCall> batch;
        const HRESULT next = batch.Next(elements);
        if (FAILED(next))
            ThrowComError(next);
        for (ULONG i = 0; i < batch.count; ++i) {
            const STATSTG& element = batch.elements[i];
            if (++listed > MaxMailElements)
                ThrowComError(STG_E_DOCFILECORRUPT,
                              EString::Formatted(L"it lists more than %zu streams and storages, more than a mail "
                                                 L"program writes in a message.",
                                                 MaxMailElements));
            searchSteps += listed;
            if (searchSteps > MaxMailSearchSteps)
                ThrowComError(STG_E_DOCFILECORRUPT,
                              EString::Formatted(L"it lists its streams and storages in an order too slow to read "
                                                 L"(more than %zu steps to find them).",
                                                 MaxMailSearchSteps));
            if (element.type == STGTY_STORAGE && IsRecipientStorage(element.pwcsName) && ++recipients > MaxMailRecipients)
                ThrowComError(HRESULT_FROM_WIN32(ERROR_INVALID_DATA),
                              EString::Formatted(L"it holds more than %zu recipients, more than a mail program writes "
                                                 L"in a message.",
                                                 MaxMailRecipients));
            if (element.type == STGTY_STREAM && element.pwcsName && OutlookMessage::ReadsRootStream(element.pwcsName) &&
                copied.insert(element.pwcsName).second)
                CopyStream(source, target, element.pwcsName, byteLimit, bytesLeft);
        }
        if (next != S_OK || batch.count == 0)
            return;
        // A chain listed backwards costs its walk before the count charges it.
        if (::GetTickCount64() - started >= ceilingMs)
            ThrowComError(STG_E_DOCFILECORRUPT, EString::Formatted(L"it takes more than %llu seconds to list its "
                                                                   L"streams and storages.",
                                                                   ceilingMs / 1000));
    }
}
