/*
 * Writes an Outlook-style compound file into memory for tests. The constructor opens a docfile
 * over an HGLOBAL-backed ILockBytes, storages are created on demand by slash-separated path and
 * cached, and each stream is created and written at once. GetBytes commits the cached storages and
 * then the root, flushes, and copies the file out, so all Add calls must come before it. Free
 * helpers build element names and compressed-RTF streams.
 */
#include "mail/MsgFileBuilder.h"

#include <cstring>

namespace {
// STGM_CREATE replaces an element of the same name; docfiles require STGM_SHARE_EXCLUSIVE for
// elements opened inside a storage.
const DWORD CreateMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
}

MsgFileBuilder::MsgFileBuilder()
{
    ThrowIfFailed(::CreateILockBytesOnHGlobal(nullptr, TRUE, &m_lockBytes));
    ThrowIfFailed(::StgCreateDocfileOnILockBytes(m_lockBytes, CreateMode, 0, &m_root));
}

IStorage* MsgFileBuilder::Storage(const EString& path)
{
    if (path.empty())
        return m_root;
    if (const auto found = m_storages.find(path); found != m_storages.end())
        return found->second;
    const size_t slash = path.rfind(L'/');
    // Parents come first by recursion: "a/b/c" creates or reuses "a", then "a/b", then "a/b/c",
    // caching each.
    IStorage* parent = slash == EString::npos ? m_root.Get() : Storage(path.substr(0, slash));
    const EString name = slash == EString::npos ? path : EString(path.substr(slash + 1));
    ComPtr<IStorage> storage;
    ThrowIfFailed(parent->CreateStorage(name.c_str(), CreateMode, 0, 0, &storage));
    // The cache matters because STGM_CREATE on an existing name would replace that storage and
    // drop the streams already in it; the map also keeps the storage alive and owns the returned
    // raw pointer.
    m_storages[path] = storage;
    return storage;
}

void MsgFileBuilder::AddStorage(const EString& path)
{
    Storage(path);
}

void MsgFileBuilder::AddStream(const EString& path, const std::string& bytes)
{
    const size_t slash = path.rfind(L'/');
    IStorage* parent = slash == EString::npos ? m_root.Get() : Storage(path.substr(0, slash));
    const EString name = slash == EString::npos ? path : EString(path.substr(slash + 1));
    ComPtr<IStream> stream;
    ThrowIfFailed(parent->CreateStream(name.c_str(), CreateMode, 0, 0, &stream));
    ULONG written = 0;
    if (!bytes.empty())
        ThrowIfFailed(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written));
}

EString MsgFileBuilder::StreamName(WORD id, WORD type)
{
    // Four hex digits each: id 0x3001 with type 0x001F gives "__substg1.0_3001001F".
    return EString::Formatted(L"__substg1.0_%04X%04X", id, type);
}

std::string MsgFileBuilder::Utf16Bytes(const EString& text)
{
    std::string bytes;
    for (const wchar_t ch : text) {
        bytes.push_back(static_cast<char>(ch & 0xFF));
        bytes.push_back(static_cast<char>(ch >> 8));
    }
    // Low byte first, then two zero bytes: L"Hi" gives 48 00 69 00 00 00.
    return bytes + std::string(2, '\0');
}

static EString Under(const EString& storage, const EString& name)
{
    return storage.empty() ? name : EString(storage + L"/" + name);
}

void MsgFileBuilder::AddUnicodeProperty(const EString& storage, WORD id, const EString& text)
{
    AddStream(Under(storage, StreamName(id, 0x001F)), Utf16Bytes(text));
}

void MsgFileBuilder::AddAnsiProperty(const EString& storage, WORD id, const std::string& text)
{
    AddStream(Under(storage, StreamName(id, 0x001E)), text + '\0');
}

void MsgFileBuilder::AddBinaryProperty(const EString& storage, WORD id, const std::string& bytes)
{
    AddStream(Under(storage, StreamName(id, 0x0102)), bytes);
}

void MsgFileBuilder::AddFixedProperties(const std::vector<FixedProperty>& records)
{
    // The 32-byte header stays zero; each 16-byte record holds type and id little-endian, 2 at
    // offset 4, zeros to offset 8, then the value's 8 bytes as they lie in memory, the layout
    // OutlookMessage reads.
    std::string bytes(32, '\0');
    for (const FixedProperty& record : records) {
        char raw[16] = {};
        raw[0] = static_cast<char>(record.type & 0xFF);
        raw[1] = static_cast<char>(record.type >> 8);
        raw[2] = static_cast<char>(record.id & 0xFF);
        raw[3] = static_cast<char>(record.id >> 8);
        raw[4] = 2; // readable
        std::memcpy(raw + 8, &record.value, 8);
        bytes.append(raw, sizeof(raw));
    }
    AddStream(L"__properties_version1.0", bytes);
}

std::string MsgFileBuilder::GetBytes()
{
    for (auto& entry : m_storages)
        ThrowIfFailed(entry.second->Commit(STGC_DEFAULT));
    ThrowIfFailed(m_root->Commit(STGC_DEFAULT));
    ThrowIfFailed(m_lockBytes->Flush());
    STATSTG stat = {};
    ThrowIfFailed(m_lockBytes->Stat(&stat, STATFLAG_NONAME));
    HGLOBAL memory = nullptr;
    ThrowIfFailed(::GetHGlobalFromILockBytes(m_lockBytes, &memory));
    const auto* data = static_cast<const char*>(::GlobalLock(memory));
    // The size comes from Stat, not from the memory block, which may be larger than the file.
    std::string bytes(data, static_cast<size_t>(stat.cbSize.QuadPart));
    ::GlobalUnlock(memory);
    return bytes;
}

EString RecipientStorage(int index)
{
    return EString::Formatted(L"__recip_version1.0_#%08X", index);
}

EString AttachmentStorage(int index)
{
    return EString::Formatted(L"__attach_version1.0_#%08X", index);
}

std::string Hex(const char* hex)
{
    std::string bytes;
    // Two digits at a time: "2d00" gives 0x2D and 0x00; a lone last digit is dropped.
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2)
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex + i, 2), nullptr, 16)));
    return bytes;
}

std::string CompressedRtfHeader(size_t bodySize, unsigned rawSize, const char* type)
{
    std::string header(16, '\0');
    // The size field counts the 12 header bytes after itself plus the body; the last four header
    // bytes stay zero.
    const unsigned compressedSize = static_cast<unsigned>(bodySize + 12);
    memcpy(&header[0], &compressedSize, 4);
    memcpy(&header[4], &rawSize, 4);
    memcpy(&header[8], type, 4);
    return header;
}

std::string UncompressedRtf(const std::string& text)
{
    return CompressedRtfHeader(text.size(), static_cast<unsigned>(text.size()), "MELA") + text;
}

std::string LiteralCompressedRtf(const std::string& text, unsigned rawSize, bool endMarker)
{
    std::string body;
    body.reserve(text.size() / 8 * 9 + 12);
    size_t next = 0;
    // With no marker asked, ended starts true and the loop stops with the text, so an empty text
    // gives an empty body.
    bool ended = !endMarker;
    // Groups of a control byte and up to eight items, a clear bit meaning a literal: a 10-byte
    // text gives 0x00 and eight literals, then 0x04, two literals and the marker 0x0D 0x90, 14
    // bytes, so the size field is 26.
    while (next < text.size() || !ended) {
        const size_t control = body.size();
        body.push_back('\0');
        for (int bit = 0; bit < 8; ++bit) {
            if (next < text.size()) {
                body.push_back(text[next++]);
            } else if (!ended) {
                // The end marker: a reference to where the next byte would go.
                const unsigned position = (207 + text.size()) % 4096;
                body[control] = static_cast<char>(body[control] | (1 << bit));
                body.push_back(static_cast<char>(position >> 4));
                // The position fills the high 12 bits of the two bytes and the low four stay zero;
                // an empty text gives position 207, bytes 0x0C 0xF0.
                body.push_back(static_cast<char>((position & 15) << 4));
                ended = true;
                break;
            }
        }
    }
    return CompressedRtfHeader(body.size(), rawSize, "LZFu") + body;
}
