/*
 * Reads an Outlook message file held in memory. The constructor opens the bytes as a compound file
 * and LoadMessageStorage walks its elements, handing attachment and recipient storages to new
 * AttachItem and AddressItem objects and each stream to the IStreamLoader of its level. At the
 * message level LoadStream keeps the text, RTF and search-key properties, and the fixed-size
 * property stream yields the delivery time. Recipients wait unsorted until SortedRecipients files
 * each into Bcc, Cc or To; a ComError ends loading but keeps what was read.
 */
#include "mail/OutlookMessage.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "foundation/CTFile.h"
#include "mail/AddressItem.h"
#include "mail/AttachItem.h"
#include "mail/CompressedRtf.h"
#include "mail/MessagePropertyTags.h"
#include "mail/MessageStorage.h"
#include "mail/PropertyStream.h"
#include "mail/RtfHtml.h"
#include "mail/StorageElementBatch.h"

namespace {

using namespace MessagePropertyTags;

// The properties LoadStream takes from the message's own streams.
const WORD RootStreamProperties[] = {PidTagSenderName, PidTagSenderEmailAddress, PidTagDisplayBcc,
                                     PidTagDisplayCc,  PidTagDisplayTo,          PidTagNormalizedSubject,
                                     PidTagBody,       PidTagRtfCompressed,      PidTagSearchKey};

const wchar_t AttachPrefix[] = L"__attach_";
const wchar_t RecipientPrefix[] = L"__recip_";
const wchar_t FixedPropertiesPrefix[] = L"__properties_version1";

// Each record after the header holds the type at offset 0, the id at 2 and the value at 8.
const size_t FixedHeaderSize = 32;
const size_t FixedRecordSize = 16;

// Case-sensitive; a name no longer than the prefix never matches.
template <size_t N>
bool HasPrefix(const wchar_t* name, const wchar_t (&prefix)[N])
{
    return wcslen(name) > N - 1 && wcsncmp(name, prefix, N - 1) == 0;
}

// Whether the part occurs in the text (an empty part always does), by the
// prefix function of the part: no step is taken twice, whatever repeats.
bool ContainsText(const EString& text, const EString& part)
{
    if (part.size() > text.size())
        return false;
    // border[i] is the length of the longest proper prefix of part that ends at i: for "ABAB" it
    // is 0, 0, 1, 2.
    std::vector<size_t> border(part.size(), 0);
    for (size_t i = 1, k = 0; i < part.size(); ++i) {
        while (k > 0 && part[i] != part[k])
            k = border[k - 1];
        if (part[i] == part[k])
            ++k;
        border[i] = k;
    }
    size_t matched = 0;
    // On a mismatch the match falls back along border instead of restarting, so the text is read
    // once; the loop stops as soon as the whole part has matched.
    for (size_t i = 0; i < text.size() && matched < part.size(); ++i) {
        while (matched > 0 && text[i] != part[matched])
            matched = border[matched - 1];
        if (text[i] == part[matched])
            ++matched;
    }
    return matched == part.size();
}

EString Upper(EString text)
{
    if (!text.empty())
        ::CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

} // namespace

// m_streamLimit, the file's size, is the limit passed to every stream read, and each holder is
// allocated before loading, so none is null when loading stops early.
OutlookMessage::OutlookMessage(const std::string& bytes)
    : m_streamLimit(bytes.size()),
      m_elementBudget(MaxMessageElements),
      m_sender(new EmailAddress),
      m_attachments(new AttachmentVector),
      m_to(new AddressVector),
      m_cc(new AddressVector),
      m_bcc(new AddressVector)
{
    try {
        const ComPtr<IStorage> root = OpenStorageOnMemory(bytes);
        LoadMessageStorage(root, *this);
    } catch (const ComError&) {
        // Nothing more to read: what was loaded so far stays. A lack of
        // memory is no damage of the file: it goes to the caller, who says so.
    }
}

bool OutlookMessage::ReadsRootStream(const wchar_t* name)
{
    if (HasPrefix(name, FixedPropertiesPrefix))
        return true;
    // The type half of the tag is ignored, so any type of the nine listed ids counts.
    const WORD id = PropertyId(PropertyTagOfStreamName(name));
    return std::find(std::begin(RootStreamProperties), std::end(RootStreamProperties), id) !=
           std::end(RootStreamProperties);
}

void OutlookMessage::LoadMessageStorage(IStorage* storage, IStreamLoader& loader)
{
    ComPtr<IEnumSTATSTG> elements;
    ThrowIfFailed(storage->EnumElements(0, nullptr, 0, &elements));
    bool first = true;
    for (;;) {
        StorageElementBatch<1> batch;
        const HRESULT hr = batch.Next(elements);
        if (hr != S_OK || batch.count == 0) {
            // Only a failure on the first Next throws, so an unreadable storage is reported, while
            // a later failure keeps the elements already read.
            if (first && FAILED(hr))
                ThrowComError(hr);
            break;
        }
        first = false;
        const STATSTG& element = batch.elements[0];
        if (!element.pwcsName)
            continue;
        // The budget is one member shared by every nested call, so it bounds the whole tree: with
        // a budget of 3 the fourth named element throws.
        if (--m_elementBudget < 0)
            ThrowComError(STG_E_DOCFILECORRUPT);
        // Storages inside an attachment or a recipient (an embedded message's
        // own attachments and recipients) are not the message's.
        if (element.type == STGTY_STORAGE && &loader == this)
            LoadSubStorage(storage, element.pwcsName);
        else if (element.type == STGTY_STREAM)
            LoadSubStream(storage, element.pwcsName, loader);
    }
}

void OutlookMessage::LoadSubStorage(IStorage* storage, const wchar_t* name)
{
    const bool attachment = HasPrefix(name, AttachPrefix);
    const bool recipient = HasPrefix(name, RecipientPrefix);
    // Named-property mappings are not read.
    if (!attachment && !recipient)
        return;
    ComPtr<IStorage> child;
    // A storage that cannot be opened is skipped, not an error.
    if (FAILED(storage->OpenStorage(name, nullptr, STGM_SHARE_EXCLUSIVE, nullptr, 0, &child)))
        return;
    if (attachment) {
        ComPtr<AttachItem> item(new AttachItem(m_streamLimit));
        LoadMessageStorage(child, *item);
        // Added only once its storage has loaded; an exception while loading the child leaves it
        // out, while earlier items stay.
        AddAttachment(item);
    } else {
        ComPtr<AddressItem> item(new AddressItem(m_streamLimit));
        LoadMessageStorage(child, *item);
        AddRecipient(item);
    }
}

void OutlookMessage::LoadSubStream(IStorage* storage, const wchar_t* name, IStreamLoader& loader)
{
    ComPtr<IStream> stream;
    if (FAILED(storage->OpenStream(name, nullptr, STGM_SHARE_EXCLUSIVE, 0, &stream)))
        return;
    if (HasPrefix(name, FixedPropertiesPrefix)) {
        // Those of recipients and attachments carry nothing that is read.
        if (&loader == this)
            LoadFixedProperties(stream);
        return;
    }
    loader.LoadStream(name, stream);
}

void OutlookMessage::LoadFixedProperties(IStream* stream)
{
    const std::string bytes = ReadStreamWhole(stream, m_streamLimit);
    const auto* data = reinterpret_cast<const BYTE*>(bytes.data());
    // A trailing partial record is ignored: 70 bytes give records at 32 and 48, and a third would
    // end at 80.
    for (size_t pos = FixedHeaderSize; pos + FixedRecordSize <= bytes.size(); pos += FixedRecordSize) {
        const WORD type = static_cast<WORD>(data[pos] | (data[pos + 1] << 8));
        const WORD id = static_cast<WORD>(data[pos + 2] | (data[pos + 3] << 8));
        OnFixedProperty(id, type, data + pos + 8);
    }
}

void OutlookMessage::LoadStream(const wchar_t* name, IStream* stream)
{
    const DWORD tag = PropertyTagOfStreamName(name);
    const WORD type = PropertyType(tag);
    switch (PropertyId(tag)) {
    case PidTagRtfCompressed:
        m_rtfBody = ReadRtfBodyProperty(stream);
        break;
    case PidTagNormalizedSubject:
        // The type from the stream name tells PropertyText how the bytes are encoded; a later
        // stream with the same id overwrites the earlier value.
        m_subject = PropertyText(ReadStreamWhole(stream, m_streamLimit), type);
        break;
    case PidTagBody:
        m_body = PropertyText(ReadStreamWhole(stream, m_streamLimit), type);
        break;
    case PidTagSearchKey:
        m_searchKey = HexText(ReadStreamWhole(stream, m_streamLimit));
        break;
    case PidTagDisplayTo:
        m_displayTo = PropertyText(ReadStreamWhole(stream, m_streamLimit), type);
        break;
    case PidTagDisplayCc:
        m_displayCc = PropertyText(ReadStreamWhole(stream, m_streamLimit), type);
        break;
    case PidTagDisplayBcc:
        m_displayBcc = PropertyText(ReadStreamWhole(stream, m_streamLimit), type);
        break;
    case PidTagSenderName:
        m_sender->SetName(PropertyText(ReadStreamWhole(stream, m_streamLimit), type));
        break;
    case PidTagSenderEmailAddress:
        m_sender->SetAddress(PropertyText(ReadStreamWhole(stream, m_streamLimit), type));
        break;
    default:
        break;
    }
}

void OutlookMessage::OnFixedProperty(WORD id, WORD, const BYTE* value)
{
    if (id != PidTagMessageDeliveryTime)
        return;
    FILETIME utc;
    // Little-endian FILETIME; value[3] and value[7] are widened before the shift by 24 so a high
    // bit never lands in the sign of an int.
    utc.dwLowDateTime = value[0] | (value[1] << 8) | (value[2] << 16) | (static_cast<DWORD>(value[3]) << 24);
    utc.dwHighDateTime = value[4] | (value[5] << 8) | (value[6] << 16) | (static_cast<DWORD>(value[7]) << 24);
    FILETIME local;
    SYSTEMTIME time;
    DATE date = 0;
    // UTC goes to local time, then to an OLE date; if any step fails m_deliveryTime keeps its old
    // value.
    if (::FileTimeToLocalFileTime(&utc, &local) && ::FileTimeToSystemTime(&local, &time) &&
        ::SystemTimeToVariantTime(&time, &date))
        m_deliveryTime = date;
}

EString OutlookMessage::ReadRtfBodyProperty(IStream* stream)
{
    const std::string compressed = ReadStreamWhole(stream, m_streamLimit);
    // An RTF that wraps HTML yields that HTML instead, and the result is cut at the first NUL
    // before the ANSI-to-wide conversion.
    std::string rtf = DecompressRtf(compressed.data(), compressed.size());
    if (IsRtfFromHtml(rtf))
        rtf = ExtractHtmlFromRtf(rtf);
    const size_t end = rtf.find('\0');
    return AnsiToWide(rtf.data(), end == std::string::npos ? rtf.size() : end);
}

void OutlookMessage::AddAttachment(IAttachment* item)
{
    m_attachments->Add(item);
}

void OutlookMessage::AddRecipient(IEmailAddress* item)
{
    // Kept apart until SortedRecipients, which needs the display texts, and those may be read
    // after the recipient storages.
    m_unsorted.emplace_back(item);
}

AddressVector* OutlookMessage::SortedRecipients(const ComPtr<AddressVector>& list)
{
    if (m_unsorted.empty())
        return list.Get();
    // Each display text is upper-cased once and searched in time linear in
    // it and the name, whatever the two repeat.
    const EString bcc = Upper(m_displayBcc);
    const EString cc = Upper(m_displayCc);
    for (const ComPtr<IEmailAddress>& item : m_unsorted) {
        // Bcc is tried before Cc and anything else goes to To; an empty name is found in any text,
        // so it lands in Bcc. With the Cc text "ANN LEE; BOB", "Bob" becomes "BOB" and goes to Cc
        // unless the Bcc text holds it.
        const EString name = Upper(item->GetName());
        if (ContainsText(bcc, name))
            m_bcc->Add(item);
        else if (ContainsText(cc, name))
            m_cc->Add(item);
        else
            m_to->Add(item);
    }
    // Clearing makes later calls return the list at once until more recipients are added.
    m_unsorted.clear();
    return list.Get();
}
