/*
 * Tests OutlookMessage against compound .msg files built in memory by MsgFileBuilder: root
 * properties, recipient and attachment storages, the fixed-property records, RTF bodies, and how
 * recipients are sorted into To, Cc and Bcc from the display texts. The helpers pack a calendar
 * time into a FILETIME count, collect recipient names while releasing the vector, and wrap a new
 * message in a ComPtr. A malloc spy registered with COM counts task-allocator blocks, so the last
 * test can fail each allocation of a read in turn and check that every name the storage walk was
 * handed is freed again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <new>

#include "foundation/ComPtr.h"
#include "testing/AllocationFailures.h"
#include "mail/MessagePropertyTags.h"
#include "mail/MsgFileBuilder.h"
#include "mail/OutlookMessage.h"

namespace {

using namespace MessagePropertyTags;


// Packs the FILETIME into one 64-bit count, high word above low, the value form the fixed-property
// record takes. The time is converted as given, with no zone shift, and the seconds and
// milliseconds stay zero from the empty initialiser.
unsigned long long FileTimeOf(WORD year, WORD month, WORD day, WORD hour, WORD minute)
{
    SYSTEMTIME time = {};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    time.wMinute = minute;
    FILETIME file;
    SystemTimeToFileTime(&time, &file);
    return (static_cast<unsigned long long>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
}

// Takes over the reference the getter returned: each item is attached so its reference drops at
// the end of its loop turn, and the vector is released before returning. A caller passes a
// GetXxxRecipients result straight in and must not touch that vector afterwards.
std::vector<EString> Names(IEmailAddressVector* vector)
{
    std::vector<EString> names;
    for (int i = 0; i < vector->GetCount(); ++i) {
        ComPtr<IEmailAddress> item;
        item.Attach(vector->GetItem(i));
        names.push_back(item->GetName());
    }
    vector->Release();
    return names;
}

// If the constructor throws, the new expression frees the object and the throw reaches the caller,
// which the allocation test relies on.
ComPtr<IEmailMessage> Read(const std::string& bytes)
{
    return ComPtr<IEmailMessage>(new OutlookMessage(bytes));
}

// The blocks of the task allocator handed out while it is registered and not
// yet freed. It counts without allocating, and outlives its registration: a
// block leaked under it keeps it.
class TaskMemorySpy : public IMallocSpy {
public:
    // Answers only for IUnknown and IMallocSpy, both with this object; any other id gets null and
    // E_NOINTERFACE.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = iid == IID_IUnknown || iid == IID_IMallocSpy ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // Fixed counts, and no delete on the last Release: COM adding or dropping references can never
    // end the spy's life.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // The size passes unchanged, so the spy adds no header and spied blocks look like any others.
    SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T size) override { return size; }
    void* STDMETHODCALLTYPE PostAlloc(void* block) override
    {
        // A failed allocation arrives as null and is not counted.
        live += block ? 1 : 0;
        return block;
    }
    void* STDMETHODCALLTYPE PreFree(void* block, BOOL spied) override
    {
        // spied is true only for blocks allocated while a spy was registered; only those were
        // counted, so only those are taken off. A block from before registration freed now leaves
        // live as it was.
        live -= spied && block ? 1 : 0;
        return block;
    }
    void STDMETHODCALLTYPE PostFree(BOOL) override {}
    SIZE_T STDMETHODCALLTYPE PreRealloc(void* block, SIZE_T size, void** newBlock, BOOL spied) override
    {
        // A reallocation takes the old block off here and PostRealloc counts the result, so a
        // successful reallocation of a counted block changes live by zero.
        live -= spied && block ? 1 : 0;
        *newBlock = block;
        return size;
    }
    void* STDMETHODCALLTYPE PostRealloc(void* block, BOOL spied) override
    {
        live += spied && block ? 1 : 0;
        return block;
    }
    // Size and ownership queries and heap minimising pass straight through; they change no block's
    // life.
    void* STDMETHODCALLTYPE PreGetSize(void* block, BOOL) override { return block; }
    SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T size, BOOL) override { return size; }
    void* STDMETHODCALLTYPE PreDidAlloc(void* block, BOOL) override { return block; }
    int STDMETHODCALLTYPE PostDidAlloc(void*, BOOL, int actual) override { return actual; }
    void STDMETHODCALLTYPE PreHeapMinimize() override {}
    void STDMETHODCALLTYPE PostHeapMinimize() override {}

    // Read after each round's revoke and set back to zero, so one round's count never carries into
    // the next.
    long live = 0;
};

} // namespace

// Builds one file with every kind of root property, three recipients, one attachment, two
// fixed-property records and an extra empty storage; every value must still come out.
TEST(OutlookMessageTest, ReadsPropertiesRecipientsAndAttachments)
{
    MsgFileBuilder file;
    file.AddUnicodeProperty(L"", PidTagNormalizedSubject, L"Quarterly review \x20AC");
    file.AddAnsiProperty(L"", PidTagBody, "Agenda attached.");
    file.AddUnicodeProperty(L"", PidTagSenderName, L"Ann Lee");
    file.AddUnicodeProperty(L"", PidTagSenderEmailAddress, L"ann@example.com");
    // The binary search key comes back as lowercase hex, two digits a byte, the zero byte
    // included: 01 AB 00 10 gives "01ab0010".
    file.AddBinaryProperty(L"", PidTagSearchKey, std::string("\x01\xAB\x00\x10", 4));
    file.AddUnicodeProperty(L"", PidTagDisplayTo, L"Bob Stone");
    file.AddUnicodeProperty(L"", PidTagDisplayCc, L"Team; Sales Desk");
    file.AddUnicodeProperty(L"", PidTagDisplayBcc, L"Carol");
    // Sorting by display text: "Bob Stone" is only in the To text, "sales" is found in "Team;
    // Sales Desk" without regard to case, and "carol" matches "Carol" in the Bcc text, so each
    // list gets exactly one name.
    const wchar_t* recipients[] = {L"Bob Stone", L"sales", L"carol"};
    for (int i = 0; i < 3; ++i) {
        file.AddUnicodeProperty(RecipientStorage(i), PidTagDisplayName, recipients[i]);
        file.AddUnicodeProperty(RecipientStorage(i), PidTagEmailAddress, L"x@example.com");
    }
    file.AddUnicodeProperty(AttachmentStorage(0), PidTagAttachLongFilename, L"plan.xls");
    file.AddBinaryProperty(AttachmentStorage(0), PidTagAttachDataBinary, std::string("\0\1\2\3", 4));
    // The delivery time sits in the last record.
    file.AddFixedProperties({{0x0003, 0x0E07, 1}, {0x0040, 0x0E06, FileTimeOf(2024, 3, 1, 12, 30)}});
    file.AddStorage(L"__nameid_version1.0");

    const ComPtr<IEmailMessage> message = Read(file.GetBytes());
    EXPECT_EQ(message->GetSubject(), L"Quarterly review \x20AC");
    EXPECT_EQ(message->GetBody(), L"Agenda attached.");
    EXPECT_EQ(message->GetSearchKey(), L"01ab0010");

    ComPtr<IEmailAddress> sender;
    sender.Attach(message->GetSender());
    EXPECT_EQ(sender->GetName(), L"Ann Lee");
    EXPECT_EQ(sender->GetAddress(), L"ann@example.com");

    EXPECT_EQ(Names(message->GetToRecipients()), std::vector<EString>{L"Bob Stone"});
    EXPECT_EQ(Names(message->GetCcRecipients()), std::vector<EString>{L"sales"});
    EXPECT_EQ(Names(message->GetBccRecipients()), std::vector<EString>{L"carol"});

    ComPtr<IAttachmentVector> attachments;
    attachments.Attach(message->GetAttachments());
    ASSERT_EQ(attachments->GetCount(), 1);
    ComPtr<IAttachment> attachment;
    attachment.Attach(attachments->GetItem(0));
    EXPECT_EQ(attachment->GetFileName(), L"plan.xls");
    EXPECT_EQ(attachment->GetData(), std::string("\0\1\2\3", 4));

    // Local time of 12:30 UTC: whole or half hours away, on the same minute.
    SYSTEMTIME utc = {2024, 3, 0, 1, 12, 30, 0, 0};
    DATE utcDate = 0;
    SystemTimeToVariantTime(&utc, &utcDate);
    // The day difference times 24 gives hours: the reader turns the UTC FILETIME into local time,
    // so the gap is the machine's zone offset. At UTC+5:30 hours is 5.5, hours*2 is 11, a whole
    // number; the 14-hour bound covers the widest zone offsets.
    const double hours = (message->GetDeliveryTime() - utcDate) * 24;
    EXPECT_LE(std::fabs(hours), 14.0);
    EXPECT_NEAR(hours * 2, std::round(hours * 2), 1e-6);
}

// None of these inputs may give any value: an empty string, sixteen zero bytes, plain text, and a
// valid file cut after its first 512 bytes.
TEST(OutlookMessageTest, BytesThatAreNoCompoundFileGiveAnEmptyMessage)
{
    MsgFileBuilder file;
    file.AddUnicodeProperty(L"", PidTagNormalizedSubject, L"cut short");
    const std::string whole = file.GetBytes();
    const std::string cases[] = {"", std::string(16, '\0'), "Subject: not a compound file\r\n", whole.substr(0, 512)};
    for (const std::string& bytes : cases) {
        const ComPtr<IEmailMessage> message = Read(bytes);
        EXPECT_EQ(message->GetSubject(), L"");
        EXPECT_EQ(message->GetBody(), L"");
        EXPECT_EQ(message->GetDeliveryTime(), 0.0);
        // Names releases each vector, so each round leaves no reference behind.
        EXPECT_EQ(Names(message->GetToRecipients()).size(), 0u);
    }
}

TEST(OutlookMessageTest, StreamNamesAndTextTypes)
{
    struct Case {
        const wchar_t* name;
        std::string bytes;
        const wchar_t* subject;
    } cases[] = {
        {L"__substg1.0_0E1D001F", MsgFileBuilder::Utf16Bytes(L"wide"), L"wide"},
        {L"__substg1.0_0E1D001E", std::string("narrow\0", 7), L"narrow"},
        {L"__substg1.0_0e1d001f", MsgFileBuilder::Utf16Bytes(L"lower hex"), L"lower hex"},
        // Odd length and no terminator: the last whole character ends it.
        {L"__substg1.0_0E1D001F", std::string("A\0B\0C", 5), L"AB"},
        {L"__substg1.0_0E1D001E", "no terminator", L"no terminator"},
        {L"0E1D001F", MsgFileBuilder::Utf16Bytes(L"too short"), L""},
        {L"__substg1.0_0E1DX01F", MsgFileBuilder::Utf16Bytes(L"not hex"), L""},
    };
    // A property stream is named "__substg1.0_" plus four hex digits of id and four of type, the
    // id here being the one read as the subject. Type 001F is read as UTF-16 and 001E as 8-bit
    // text; lowercase hex is accepted, and a name without the prefix or with a non-hex digit is
    // passed over, leaving the subject empty. Narrow text with no terminator keeps every byte.
    for (const Case& c : cases) {
        MsgFileBuilder file;
        file.AddStream(c.name, c.bytes);
        EXPECT_EQ(Read(file.GetBytes())->GetSubject(), c.subject) << c.name;
    }
}

TEST(OutlookMessageTest, AttachmentsAndRecipientsComeFromTheMessagesOwnLevel)
{
    // An attached message keeps its own attachments and recipients, and
    // damaged files nest attachment storages in one another.
    const EString attached = AttachmentStorage(0) + L"/__substg1.0_3701000D";
    MsgFileBuilder file;
    file.AddUnicodeProperty(RecipientStorage(0), PidTagDisplayName, L"outer recipient");
    file.AddUnicodeProperty(AttachmentStorage(0), PidTagAttachLongFilename, L"outer.msg");
    file.AddUnicodeProperty(attached + L"/" + RecipientStorage(0), PidTagDisplayName, L"inner recipient");
    file.AddUnicodeProperty(attached + L"/" + AttachmentStorage(0), PidTagAttachLongFilename, L"inner.txt");
    EString nested = AttachmentStorage(0);
    // Nests 39 more attachment storages, each with its own file name and recipient; the
    // expectations below show none of them reach the message, which keeps only the top-level
    // attachment and recipient.
    for (int level = 1; level < 40; ++level) {
        nested += L"/" + AttachmentStorage(0);
        file.AddUnicodeProperty(nested, PidTagAttachLongFilename, EString::Formatted(L"%d.txt", level));
        file.AddUnicodeProperty(nested + L"/" + RecipientStorage(0), PidTagDisplayName, L"nested recipient");
    }
    const ComPtr<IEmailMessage> message = Read(file.GetBytes());
    ComPtr<IAttachmentVector> attachments;
    attachments.Attach(message->GetAttachments());
    ASSERT_EQ(attachments->GetCount(), 1);
    ComPtr<IAttachment> attachment;
    attachment.Attach(attachments->GetItem(0));
    EXPECT_EQ(attachment->GetFileName(), L"outer.msg");
    EXPECT_EQ(Names(message->GetToRecipients()), std::vector<EString>{L"outer recipient"});
}

TEST(OutlookMessageTest, RtfBodies)
{
    // Compressed RTF with its header, kept as hex; the first case below gives the text it must
    // decompress to.
    const std::string lzfu = Hex("2d0000002b0000004c5a4675f1c5c7a703000a007263706731323542320af32068656c090020627705b06c"
                                 "647d0a800fa0");
    struct Case {
        const char* what;
        std::string stream;
        const wchar_t* rtfBody;
    } cases[] = {
        {"compressed", lzfu, L"{\\rtf1\\ansi\\ansicpg1252\\pard hello world}\r\n"},
        {"html carried in rtf",
         UncompressedRtf("{\\rtf1\\ansi\\fromhtml1 {\\*\\htmltag19 <html>}\\htmlrtf {\\fonttbl}\\htmlrtf0 Hi\\par "
                         "{\\*\\htmltag27 </html>}}"),
         L"<html>Hi\r\n</html>"},
        {"html marker without tags", UncompressedRtf("{\\rtf1\\fromhtml1 plain}"), L""},
        {"text marker", UncompressedRtf("{\\rtf1\\fromtext {\\*\\htmltag1 x}}"), L"{\\rtf1\\fromtext {\\*\\htmltag1 x}}"},
        {"wrong length", lzfu.substr(0, lzfu.size() - 1), L""},
    };
    // Each case also stores a subject, and the subject must survive whatever the RTF does: a
    // rejected RTF stream leaves the body empty without ending the read. RTF marked fromhtml1
    // gives back the HTML rebuilt from its htmltag groups and the text between them, \par becoming
    // a line break; the same marker with no tags gives nothing, fromtext keeps the RTF as it is,
    // and a stream one byte short of its stated length gives nothing.
    for (const Case& c : cases) {
        MsgFileBuilder file;
        file.AddUnicodeProperty(L"", PidTagNormalizedSubject, L"kept");
        file.AddBinaryProperty(L"", PidTagRtfCompressed, c.stream);
        const ComPtr<IEmailMessage> message = Read(file.GetBytes());
        EXPECT_EQ(message->GetRtfBody(), c.rtfBody) << c.what;
        EXPECT_EQ(message->GetSubject(), L"kept") << c.what;
    }
}

TEST(OutlookMessageTest, ARecipientGoesToTheFirstDisplayTextThatHoldsItsName)
{
    const struct {
        const wchar_t* name;
        const wchar_t* bcc;
        const wchar_t* cc;
        const char* list; // "to", "cc" or "bcc"
    } cases[] = {
        {L"ann", L"Bob; ANN", L"ann", "bcc"},
        {L"aab", L"aaab", L"", "bcc"},
        {L"abab", L"abaabab", L"", "bcc"},
        {L"abac", L"ababac", L"", "bcc"},
        {L"aabaaa", L"aabaabaaa", L"", "bcc"},
        {L"abc", L"ab", L"xabcx", "cc"},
        {L"aaaa", L"aaa", L"aaa", "to"},
        {L"abcd", L"abcabdabc", L"", "to"},
        {L"", L"", L"", "bcc"},
    };
    // Bcc is tried first, then Cc, then To, and a match ignores case ("ANN" in "Bob; ANN"). Cases
    // like "aab" in "aaab" and "abab" in "abaabab" place the match just after a partial one that
    // fails, so a search that skips ahead too far would miss it. "aaaa" is longer than either text
    // and "abcd" never occurs in "abcabdabc", so both go to To; "abc" is too long for Bcc "ab" but
    // sits in Cc "xabcx".
    for (const auto& c : cases) {
        MsgFileBuilder file;
        // Only non-empty texts are stored, so the empty-name case reads with no display properties
        // at all and still lands in Bcc.
        if (*c.bcc)
            file.AddUnicodeProperty(L"", PidTagDisplayBcc, c.bcc);
        if (*c.cc)
            file.AddUnicodeProperty(L"", PidTagDisplayCc, c.cc);
        file.AddUnicodeProperty(RecipientStorage(0), PidTagDisplayName, c.name);
        const ComPtr<IEmailMessage> message = Read(file.GetBytes());
        const std::vector<EString> one = {c.name}, none;
        // Asked for in another order than they are sorted in.
        EXPECT_EQ(Names(message->GetCcRecipients()), std::string(c.list) == "cc" ? one : none) << c.list << " " << c.name;
        EXPECT_EQ(Names(message->GetToRecipients()), std::string(c.list) == "to" ? one : none) << c.list << " " << c.name;
        EXPECT_EQ(Names(message->GetBccRecipients()), std::string(c.list) == "bcc" ? one : none) << c.list << " " << c.name;
    }
}

// A lack of memory may stop the read anywhere in its walk of the storages,
// a throw through those around: the names listed there are freed all the same.
TEST(OutlookMessageTest, EveryListedNameIsFreedWhateverAllocationFails)
{
    // A recipient and an attachment with data give the walk several storages to enumerate, each a
    // point where an allocation can fail with names still held.
    MsgFileBuilder file;
    file.AddUnicodeProperty(L"", PidTagNormalizedSubject, L"short of memory");
    file.AddUnicodeProperty(RecipientStorage(0), PidTagDisplayName, L"Ann Lee");
    file.AddUnicodeProperty(AttachmentStorage(0), PidTagAttachLongFilename, L"a.txt");
    file.AddBinaryProperty(AttachmentStorage(0), PidTagAttachDataBinary, std::string(100, 'a'));
    const std::string bytes = file.GetBytes();
    // Static, so it still exists for as long as COM might reach it after a revoke.
    static TaskMemorySpy spy;
    bool failed = true;
    // failing is how many allocations succeed before one fails: round 0 fails the very first. The
    // loop stops at the first round for which StopFailingAllocations returns false.
    for (long failing = 0; failed; ++failing) {
        ASSERT_EQ(::CoRegisterMallocSpy(&spy), S_OK);
        FailAllocationAfter(failing);
        try {
            // A lack of memory ends the read by throwing std::bad_alloc; the outcome is dropped
            // here, because only the blocks left behind are checked.
            Read(bytes);
        } catch (const std::bad_alloc&) {
        }
        failed = StopFailingAllocations();
        // COM refuses to revoke a spy while blocks allocated under it are still outstanding, so
        // S_OK is a second check next to live.
        EXPECT_EQ(::CoRevokeMallocSpy(), S_OK) << "allocation " << failing;
        EXPECT_EQ(spy.live, 0) << "allocation " << failing << ": blocks the read never freed";
        spy.live = 0;
    }
}
