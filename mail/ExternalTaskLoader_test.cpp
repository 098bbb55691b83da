/*
 * Drives the loader of dropped mail end to end: a FakeMailDrop data object offers a descriptor and
 * file contents as a stream, storage or global memory, and each test checks the tasks made and the
 * leftOut text. The Load helpers run the whole path, from ReadDroppedFiles to the MIME and Outlook
 * readers, so every case exercises descriptor parsing, medium reading, name filtering and parsing
 * together. Some tests reach lower: AppendBytes is called directly, and descriptor bytes are
 * replaced to reach the malformed and too-large paths.
 */
#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <cstring>

#include "foundation/ComError.h"
#include "foundation/ComPtr.h"
#include "mail/ExternalTaskLoader.h"
#include "mail/FakeMailDrop.h"
#include "mail/MessageStorage.h"
#include "mail/MsgFileBuilder.h"
#include "mail/OutlookMessage.h"

namespace {

using Medium = FakeMailDrop::Medium;
using File = FakeMailDrop::File;

// Builds a .msg with the subject under one property and the body under another; the cases expect
// them back as the task's name and text.
std::string OutlookBytes(const EString& subject, const EString& body)
{
    MsgFileBuilder file;
    file.AddUnicodeProperty(L"", 0x0E1D, subject);
    file.AddUnicodeProperty(L"", 0x1000, body);
    return file.GetBytes();
}

// Both the encoded-word subject and the quoted-printable body decode from ISO-8859-1, so the
// expected name and text hold a Latin-1 e-acute.
const std::string PlainMail =
    "From: ann@example.com\r\n"
    "Subject: =?ISO-8859-1?Q?Caf=E9_order?=\r\n"
    "Content-Type: text/plain; charset=ISO-8859-1\r\n"
    "Content-Transfer-Encoding: quoted-printable\r\n"
    "\r\n"
    "Two caf=E9s, please.\r\n";

// Two alternatives with the HTML one last; the cases expect the HTML text, which is the last
// alternative, not the plain one.
const std::string AlternativeMail =
    "Subject: Minutes\r\n"
    "Content-Type: multipart/alternative; boundary=b\r\n"
    "\r\n"
    "--b\r\nContent-Type: text/plain\r\n\r\nplain minutes\r\n"
    "--b\r\nContent-Type: text/html\r\n\r\n<p>rich minutes</p>\r\n"
    "--b--\r\n";

// With no Subject field, the task is expected to have an empty name while the body still becomes
// its text.
const std::string UntitledMail = "From: bob@example.com\r\n\r\nno subject here\r\n";

struct Expected {
    const wchar_t* name;
    const wchar_t* text;
};

// Checks that LoadExternalTasks returns true, so any throw or false fails the calling test here,
// not at the caller.
std::vector<SimpleTask> Load(std::vector<File> files, EString& leftOut)
{
    const ComPtr<FakeMailDrop> drop(new FakeMailDrop(std::move(files)));
    std::vector<SimpleTask> tasks;
    EXPECT_TRUE(LoadExternalTasks(drop, tasks, leftOut));
    return tasks;
}

// Also fails the test when any file was left out, so cases that go through this overload assert a
// clean drop.
std::vector<SimpleTask> Load(std::vector<File> files)
{
    EString leftOut;
    std::vector<SimpleTask> tasks = Load(std::move(files), leftOut);
    EXPECT_EQ(leftOut, L"");
    return tasks;
}

// All the bytes of a literal, its NULs included.
template <size_t N>
std::string Bytes(const char (&text)[N])
{
    // N - 1 drops only the literal's terminating NUL; building from a bare const char* would stop
    // at the first embedded NUL, and the picture and photo cases depend on bytes after one.
    return std::string(text, N - 1);
}

// The task a single dropped mail becomes; the name and text are empty when
// it was left out.
SimpleTask LoadMail(const std::string& mail)
{
    // Because it goes through the overload that expects an empty leftOut, a mail that is left out
    // fails the test as well as giving an empty task.
    const std::vector<SimpleTask> tasks = Load({{L"mail.eml", mail}});
    return tasks.size() == 1 ? tasks[0] : SimpleTask();
}

} // namespace

// Each case drops a list of files and lists the name and text of every task expected, in order.
TEST(ExternalTaskLoaderTest, DroppedMessagesBecomeTasksInTheDropsOrder)
{
    const std::string outlook = OutlookBytes(L"Budget \x2013 Q3", L"Figures attached.\r\nAnn");
    const struct {
        const char* what;
        std::vector<File> files;
        std::vector<Expected> tasks;
    } cases[] = {
        {"a MIME mail in its charset", {{L"order.eml", PlainMail}}, {{L"Caf\xE9 order", L"Two caf\xE9s, please.\r\n"}}},
        {"the last text alternative", {{L"minutes.eml", AlternativeMail}}, {{L"Minutes", L"<p>rich minutes</p>"}}},
        {"no Subject field", {{L"x.eml", UntitledMail}}, {{L"", L"no subject here\r\n"}}},
        {"an Outlook message as a stream", {{L"budget.msg", outlook}}, {{L"Budget \x2013 Q3", L"Figures attached.\r\nAnn"}}},
        {"an Outlook message as a storage",
         {{L"budget.msg", outlook, Medium::Storage}},
         {{L"Budget \x2013 Q3", L"Figures attached.\r\nAnn"}}},
        {"a mail in global memory", {{L"order.eml", PlainMail, Medium::Global}}, {{L"Caf\xE9 order", L"Two caf\xE9s, please.\r\n"}}},
        {"the extension in any case", {{L"BUDGET.MSG", outlook}}, {{L"Budget \x2013 Q3", L"Figures attached.\r\nAnn"}}},
        {"other files passed over",
         {{L"notes.txt", "text"}, {L"minutes.eml.txt", AlternativeMail}, {L"msg", outlook}, {L"minutes.eml", AlternativeMail}},
         {{L"Minutes", L"<p>rich minutes</p>"}}},
        {"three in order",
         {{L"a.eml", AlternativeMail}, {L"b.msg", outlook}, {L"c.eml", UntitledMail}},
         {{L"Minutes", L"<p>rich minutes</p>"}, {L"Budget \x2013 Q3", L"Figures attached.\r\nAnn"}, {L"", L"no subject here\r\n"}}},
        {"no files at all", {}, {}},
    };
    // ASSERT on the count stops a case before indexing past the shorter vector.
    for (const auto& c : cases) {
        const std::vector<SimpleTask> tasks = Load(c.files);
        ASSERT_EQ(tasks.size(), c.tasks.size()) << c.what;
        for (size_t i = 0; i < tasks.size(); ++i) {
            EXPECT_EQ(tasks[i].GetName(), c.tasks[i].name) << c.what;
            EXPECT_EQ(tasks[i].GetText(), c.tasks[i].text) << c.what;
        }
    }
}

// Each case gives the names of the tasks made, phrases that must appear in leftOut, and how many
// lines leftOut holds.
TEST(ExternalTaskLoaderTest, AMessageThatCannotBeReadIsLeftOutAndTheOthersBecomeTasks)
{
    const std::string outlook = OutlookBytes(L"Budget", L"Figures");
    // Half a compound file fails CheckCompoundFile, so it is reported as no Outlook message rather
    // than as unreadable.
    const std::string truncatedOutlook = outlook.substr(0, outlook.size() / 2);
    std::vector<File> manyBroken;
    // Twelve broken files plus one good one: LeftOutLines shows ten reasons, then one line "2 more
    // dropped files were left out.", 11 lines in all.
    for (int i = 0; i < 12; ++i)
        manyBroken.push_back({L"broken" + std::to_wstring(i) + L".msg", "garbage"});
    manyBroken.push_back({L"good.eml", PlainMail});
    const struct {
        const char* what;
        std::vector<File> files;
        std::vector<const wchar_t*> names;   // of the tasks made
        std::vector<const wchar_t*> leftOut; // what is said of the files left out
        size_t lines;
    } cases[] = {
        {"an empty file among mails",
         {{L"a.eml", PlainMail}, {L"empty.eml", ""}, {L"b.msg", outlook}},
         {L"Caf\xE9 order", L"Budget"},
         {L"\"empty.eml\" is not a mail message"},
         1},
        {"contents the source will not hand over",
         {{L"gone.eml", PlainMail, Medium::Refused}, {L"good.eml", PlainMail}},
         {L"Caf\xE9 order"},
         {L"\"gone.eml\" cannot be read"},
         1},
        {"a .msg that is no compound file",
         {{L"fake.msg", "MZ\x90\x00 not a message"}},
         {},
         {L"\"fake.msg\" is not an Outlook message"},
         1},
        {"a .msg cut in half and an empty .msg",
         {{L"cut.msg", truncatedOutlook}, {L"good.eml", PlainMail}, {L"empty.msg", "", Medium::Global}},
         {L"Caf\xE9 order"},
         {L"\"cut.msg\" is not an Outlook message", L"\"empty.msg\" is not an Outlook message"},
         2},
        {"an unreadable file that is no message by its name", {{L"gone.txt", "", Medium::Refused}}, {}, {}, 0},
        {"more than a message box shows",
         manyBroken,
         {L"Caf\xE9 order"},
         {L"\"broken0.msg\"", L"\"broken9.msg\"", L"\r\n2 more dropped files were left out."},
         11},
    };
    // The gone.txt case expects nothing at all: LoadExternalTask checks the extension before it
    // looks at the unreadable text, so a refused file with another extension is never reported.
    for (const auto& c : cases) {
        EString leftOut;
        const std::vector<SimpleTask> tasks = Load(c.files, leftOut);
        std::vector<EString> names;
        for (const SimpleTask& task : tasks)
            names.push_back(task.GetName());
        EXPECT_EQ(names, std::vector<EString>(c.names.begin(), c.names.end())) << c.what;
        for (const wchar_t* said : c.leftOut)
            EXPECT_NE(leftOut.find(said), EString::npos) << c.what << ": " << leftOut.c_str();
        // Lines are joined with "\r\n", so the count is one more than the line feeds; for the
        // twelve broken files, 10 reasons plus the summary give 10 line feeds and 11 lines.
        const size_t lines = leftOut.empty() ? 0 : 1 + static_cast<size_t>(std::ranges::count(leftOut, L'\n'));
        EXPECT_EQ(lines, c.lines) << c.what << ": " << leftOut.c_str();
    }
}

// A short descriptor makes ReadDroppedFiles throw before it gathers any file, so the tasks vector
// keeps its single prior entry.
TEST(ExternalTaskLoaderTest, AMalformedListOfFilesGivesAnErrorAndNoTask)
{
    const std::vector<File> two = {{L"a.eml", PlainMail}, {L"b.eml", PlainMail}};
    const std::string twoDescriptor = FakeMailDrop::DescriptorOf(two);
    const struct {
        const char* what;
        std::string descriptor;
    } cases[] = {
        {"a descriptor counting more files than it holds", twoDescriptor.substr(0, twoDescriptor.size() - 1)},
        {"a descriptor without its count", std::string("\x01\x00", 2)},
    };
    for (const auto& c : cases) {
        const ComPtr<FakeMailDrop> drop(new FakeMailDrop(two));
        drop->SetDescriptorBytes(c.descriptor);
        // A task already in the vector shows that a failed load appends nothing and removes
        // nothing.
        std::vector<SimpleTask> tasks = {SimpleTask(L"kept", L"")};
        EString leftOut;
        try {
            LoadExternalTasks(drop, tasks, leftOut);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ComError& error) {
            EXPECT_TRUE(FAILED(error.Error())) << c.what;
        }
        ASSERT_EQ(tasks.size(), 1u) << c.what;
        EXPECT_EQ(tasks[0].GetName(), L"kept") << c.what;
    }
}

// Outlook Express and some versions of Outlook write the boundary unquoted, "=" and all.
TEST(ExternalTaskLoaderTest, AnUnquotedBoundaryWithEqualsSignsSplitsTheMail)
{
    // The boundary contains "=" and is unquoted, so the parser must take the whole run up to the
    // line's end or the next ";" as the boundary.
    const std::string boundary = "----=_NextPart_000_0001_01C1B2A3.4D5E6F70";
    const std::string parts = "\r\nThis is a multi-part message in MIME format.\r\n\r\n"
                              "--" + boundary + "\r\nContent-Type: text/plain; charset=\"iso-8859-1\"\r\n"
                              "Content-Transfer-Encoding: quoted-printable\r\n\r\nCaf=E9 at ten.\r\n"
                              "--" + boundary + "\r\nContent-Type: text/html; charset=\"iso-8859-1\"\r\n\r\n"
                              "<p>Caf\xE9 at ten.</p>\r\n"
                              "--" + boundary + "--\r\n";
    // The second form folds the parameter onto a tab-indented line and follows it with another
    // parameter.
    const std::string contentTypes[] = {
        "multipart/alternative; boundary=" + boundary,
        "multipart/alternative;\r\n\tboundary=" + boundary + "; type=\"text/html\"",
    };
    for (const std::string& contentType : contentTypes) {
        const SimpleTask task = LoadMail("Subject: Lunch\r\nContent-Type: " + contentType + "\r\n" + parts);
        EXPECT_EQ(task.GetName(), L"Lunch") << contentType;
        // As in AlternativeMail, the HTML part comes last and becomes the text.
        EXPECT_EQ(task.GetText(), L"<p>Caf\xE9 at ten.</p>") << contentType;
    }
}

// Each subject is folded with CRLF or a bare LF followed by blanks; the expected name joins the
// pieces with one space, and adjacent encoded words join without the fold's blank.
TEST(ExternalTaskLoaderTest, AFoldedSubjectBecomesANameOnOneLine)
{
    const struct {
        const char* subject;
        const wchar_t* name;
    } cases[] = {
        {"Invoice for order\r\n 91123105", L"Invoice for order 91123105"},
        {"Invoice for order\r\n\t 91123105", L"Invoice for order 91123105"},
        {"a\n  b\n\tc", L"a b c"},
        {"=?UTF-8?Q?Caf=C3=A9?=\r\n =?UTF-8?Q?_au_lait?=", L"Caf\xE9 au lait"},
        {"=?UTF-8?Q?Caf=C3=A9?=\r\n plain", L"Caf\xE9 plain"},
        {"RE: kept as\r\n written", L"RE: kept as written"},
    };
    for (const auto& c : cases) {
        const std::string mail =
            std::string("From: ann@example.com\r\nSubject: ") + c.subject + "\r\nTo: bob@example.com\r\n\r\nbody\r\n";
        EXPECT_EQ(LoadMail(mail).GetName(), c.name) << c.subject;
    }
}

// A phone's client declares US-ASCII and sends its signature in UTF-8.
TEST(ExternalTaskLoaderTest, SevenBitTextHoldingUtf8IsReadAsUtf8)
{
    // The charset says US-ASCII but both the encoded word and the 7bit body carry UTF-8 bytes,
    // which are expected to decode to a Latin-1 e-acute.
    const SimpleTask task = LoadMail("Subject: =?us-ascii?Q?Envoy=C3=A9?=\r\n"
                                     "Content-Type: text/plain; charset=\"US-ASCII\"; format=flowed\r\n"
                                     "Content-Transfer-Encoding: 7bit\r\n"
                                     "\r\n"
                                     "Envoy\xC3\xA9 de mon iPhone");
    EXPECT_EQ(task.GetName(), L"Envoy\xE9");
    EXPECT_EQ(task.GetText(), L"Envoy\xE9 de mon iPhone");
}

// Every case here fails BeginsWithHeaderField: the first field name is empty, or a blank is
// followed by something other than a colon (e.g. "Hello Bob," stops at "Hello" then "B").
TEST(ExternalTaskLoaderTest, AnEmlFileThatHoldsNoMailIsLeftOut)
{
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a picture", Bytes("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\nab: cd\r\n\r\n")},
        {"a photo whose data holds a time", Bytes("\xFF\xD8\xFF\xE1\0\x18" "Exif\0\0MM 2026:03:02 10:11:12\r\n\r\n")},
        {"a letter", "Hello Bob,\r\nLunch at 12:30?\r\nAnn\r\n"},
        {"a letter that opens with a colon", "Dear Bob:\r\nLunch: at noon\r\n"},
        {"a letter after an mbox line", "From the desk of Ann\r\nHello Bob,\r\nX: y\r\n\r\n"},
    };
    // Each is dropped as photo.eml, so the left-out line names that file and says it is not a mail
    // message.
    for (const auto& c : cases) {
        EString leftOut;
        EXPECT_TRUE(Load({{L"photo.eml", c.bytes}}, leftOut).empty()) << c.what;
        EXPECT_EQ(leftOut, L"The dropped file \"photo.eml\" is not a mail message; no task was made.") << c.what;
    }
    const struct {
        const char* what;
        std::string bytes;
        const wchar_t* name;
        const wchar_t* text;
    } mails[] = {
        {"a single field", "Subject: Call Ann\r\n\r\nAbout Friday.\r\n", L"Call Ann", L"About Friday.\r\n"},
        {"a header only", "Subject: Call Ann\r\n", L"Call Ann", L""},
        {"line feeds only, a body of control bytes", "X-Unsent: 1\nSubject: Plan\n\n\x01\x02:\r\n", L"Plan",
         L"\x01\x02:\r\n"},
        {"an mbox line first", "From ann@example.com Mon Mar  2 10:00:00 2026\r\nSubject: Plan\r\n\r\nx",
         L"Plan", L"x"},
        {"a byte order mark first", "\xEF\xBB\xBFTo: bob@example.com\r\nSubject: Plan\r\n\r\nx", L"Plan", L"x"},
        {"a blank before the colon", "X-Mailer : Notes\r\nSubject: Plan\r\n\r\nx", L"Plan", L"x"},
    };
    // Each passes the first-line test: "X-Mailer : Notes" gives the name "X-Mailer", skips the
    // blank, then meets the colon; the BOM and the mbox line are skipped first.
    for (const auto& c : mails) {
        const std::vector<SimpleTask> tasks = Load({{L"mail.eml", c.bytes}});
        ASSERT_EQ(tasks.size(), 1u) << c.what;
        EXPECT_EQ(tasks[0].GetName(), c.name) << c.what;
        EXPECT_EQ(tasks[0].GetText(), c.text) << c.what;
    }
}

// CanLoadExternalTasks fetches only the descriptor, so the count of content requests for file 0
// stays 0.
TEST(ExternalTaskLoaderTest, OnlyDropsWithADescriptorCarryMail)
{
    const ComPtr<FakeMailDrop> mail(new FakeMailDrop({{L"a.eml", PlainMail}}));
    EXPECT_TRUE(CanLoadExternalTasks(mail));
    EXPECT_EQ(mail->contentRequests[0], 0) << "asking must not fetch the files";

    const ComPtr<FakeMailDrop> other(new FakeMailDrop({{L"a.eml", PlainMail}}));
    other->offersDescriptor = false;
    EXPECT_FALSE(CanLoadExternalTasks(other));
    EXPECT_FALSE(CanLoadExternalTasks(nullptr));
    std::vector<SimpleTask> tasks;
    EString leftOut;
    // Without a descriptor, ReadDroppedFiles returns with no files, so the load still succeeds
    // with no tasks and nothing left out.
    EXPECT_TRUE(LoadExternalTasks(other, tasks, leftOut));
    EXPECT_TRUE(tasks.empty());
    EXPECT_TRUE(leftOut.empty());
}

// The first append is refused because the count alone exceeds the limit; then Max − 1 held plus 1
// fits exactly, and one byte more is refused with the string left at the limit.
TEST(ExternalTaskLoaderTest, AFileOverTheLimitIsRefusedBeforeItIsRead)
{
    const char byte = 'x';
    std::string bytes;
    EXPECT_THROW(AppendBytes(&byte, MaxDroppedFileSize + 1, bytes), ComError);
    bytes.assign(MaxDroppedFileSize - 1, 'x');
    AppendBytes(&byte, 1, bytes);
    EXPECT_THROW(AppendBytes(&byte, 1, bytes), ComError);
    EXPECT_EQ(bytes.size(), MaxDroppedFileSize);
}

TEST(ExternalTaskLoaderTest, AFileTooLargeForAMailIsLeftOutInWords)
{
    const std::string huge(MaxDroppedFileSize + 1, 'x');
    // Rewrites the first record of a real descriptor, setting its flags and splitting the size
    // into its high and low halves.
    const auto describedAs = [](std::vector<File> files, DWORD flags, ULONGLONG size) {
        std::string descriptor = FakeMailDrop::DescriptorOf(files);
        FILEDESCRIPTORW record;
        std::memcpy(&record, descriptor.data() + sizeof(UINT), sizeof(record));
        record.dwFlags = flags;
        record.nFileSizeHigh = static_cast<DWORD>(size >> 32);
        record.nFileSizeLow = static_cast<DWORD>(size);
        std::memcpy(descriptor.data() + sizeof(UINT), &record, sizeof(record));
        return descriptor;
    };
    const struct {
        const char* what;
        std::vector<File> files;
        std::string descriptor;
        // When the descriptor's size is believed, the file is never fetched (0); with no size it
        // is fetched once and refused while read.
        int fetched; // times the first file's contents were asked for
    } cases[] = {
        {"a file its descriptor calls 70 MB is never fetched",
         {{L"big.eml", PlainMail}, {L"good.eml", PlainMail}},
         describedAs({{L"big.eml", PlainMail}, {L"good.eml", PlainMail}}, FD_FILESIZE, 70ull << 20),
         0},
        {"a size past 4 GB in the descriptor's high half",
         {{L"big.eml", PlainMail}, {L"good.eml", PlainMail}},
         describedAs({{L"big.eml", PlainMail}, {L"good.eml", PlainMail}}, FD_FILESIZE, 5ull << 30),
         0},
        {"a stream over the limit whose descriptor gives no size",
         {{L"big.eml", huge}, {L"good.eml", PlainMail}},
         describedAs({{L"big.eml", huge}, {L"good.eml", PlainMail}}, 0, 0),
         1},
    };
    for (const auto& c : cases) {
        const ComPtr<FakeMailDrop> drop(new FakeMailDrop(c.files));
        drop->SetDescriptorBytes(c.descriptor);
        std::vector<SimpleTask> tasks;
        EString leftOut;
        EXPECT_TRUE(LoadExternalTasks(drop, tasks, leftOut)) << c.what;
        // The second file always becomes the only task, so a refused file never stops the files
        // after it.
        EXPECT_EQ(drop->contentRequests[0], c.fetched) << c.what;
        ASSERT_EQ(tasks.size(), 1u) << c.what;
        EXPECT_EQ(tasks[0].GetName(), L"Caf\xE9 order") << c.what;
        EXPECT_EQ(leftOut, L"The dropped file \"big.eml\" cannot be read: it is larger than 64 MB, more than a mail holds.")
            << c.what;
    }
}

TEST(ExternalTaskLoaderTest, AnOutlookMessageOfAShapeNoMailProgramWritesIsLeftOutInWords)
{
    // Recipients added out of the directory's order, so that their tree is bushy as a mail program's.
    const auto withRecipients = [](int count) {
        MsgFileBuilder file;
        file.AddUnicodeProperty(L"", 0x0E1D, L"Many");
        file.AddUnicodeProperty(L"", 0x0E02, L"BCC ONE");
        for (int n = 0; n < count; ++n) {
            // Gives the recipients in a scattered order, not by their index; the odd indices get
            // one name and the even ones another.
            const int i = (n * 7919) % count;
            file.AddUnicodeProperty(RecipientStorage(i), 0x3001, i % 2 ? L"bcc one" : L"someone");
        }
        return file.GetBytes();
    };
    // Streams added in the directory's order: the writer chains them in a
    // list, whose walk grows as the square of its length.
    MsgFileBuilder chained;
    chained.AddUnicodeProperty(L"", 0x0E1D, L"Chained");
    // 2300 streams plus the subject's make the 2301 streams and storages the expected message
    // counts.
    for (int i = 0; i < 2300; ++i)
        chained.AddStream(EString::Formatted(L"__substg1.0_%08X", 0x80000000u + i), "x");
    const std::string chain = chained.GetBytes();
    // As many recipients, each made after the one before as a mail program
    // writing through Wine's storage makes them: chained too.
    MsgFileBuilder inOrder;
    inOrder.AddUnicodeProperty(L"", 0x0E1D, L"Many");
    for (int i = 0; i < static_cast<int>(MaxMailRecipients); ++i)
        inOrder.AddUnicodeProperty(RecipientStorage(i), 0x3001, L"someone");
    const std::string chainedRecipients = inOrder.GetBytes();
    const std::string most = withRecipients(static_cast<int>(MaxMailRecipients));
    const std::string tooMany = withRecipients(static_cast<int>(MaxMailRecipients) + 1);
    // A stream or global medium reaches ReadOutlookMessage's census checks, whose words name the
    // count; a storage is refused earlier, while it is copied in ReadStorageBytes, so its words
    // carry the "cannot be read:" prefix of UnreadableFile.
    const struct {
        const char* what;
        std::string bytes;
        Medium medium;
        const wchar_t* leftOut; // empty: the message becomes a task
    } cases[] = {
        {"as many recipients as a message may hold", most, Medium::Stream, L""},
        {"as many, as a storage", most, Medium::Storage, L""},
        {"one recipient more", tooMany, Medium::Stream,
         L"The dropped file \"crafted.msg\" holds 2001 recipients, more than a mail program writes in a message (at most "
         L"2000); no task was made."},
        {"one recipient more, as a storage", tooMany, Medium::Storage,
         L"The dropped file \"crafted.msg\" cannot be read: it holds more than 2000 recipients, more than a mail program "
         L"writes in a message."},
        {"as many recipients, chained by the writer", chainedRecipients, Medium::Stream, L""},
        {"as many, chained, as a storage", chainedRecipients, Medium::Storage, L""},
        {"2,300 streams chained in a list", chain, Medium::Stream,
         L"The dropped file \"crafted.msg\" lists its 2301 streams and storages in an order too slow to read (2648451 "
         L"steps to find them, more than 2500000); no task was made."},
        {"2,300 streams chained, as a storage", chain, Medium::Storage,
         L"The dropped file \"crafted.msg\" cannot be read: it lists its streams and storages in an order too slow to "
         L"read (more than 2500000 steps to find them)."},
    };
    for (const auto& c : cases) {
        EString leftOut;
        const std::vector<SimpleTask> tasks =
            Load({{L"crafted.msg", c.bytes, c.medium}, {L"good.eml", PlainMail}}, leftOut);
        EXPECT_EQ(leftOut, c.leftOut) << c.what;
        // A file that is left out leaves only good.eml as a task, which is always the last one.
        EXPECT_EQ(tasks.size(), leftOut.empty() ? 2u : 1u) << c.what;
        EXPECT_EQ(tasks.back().GetName(), L"Caf\xE9 order") << c.what;
    }

    // The message within bounds sorts its recipients when they are asked for.
    const ComPtr<IEmailMessage> message(new OutlookMessage(withRecipients(static_cast<int>(MaxMailRecipients))));
    ComPtr<IEmailAddressVector> bcc, to;
    bcc.Attach(message->GetBccRecipients());
    to.Attach(message->GetToRecipients());
    EXPECT_EQ(bcc->GetCount(), static_cast<int>(MaxMailRecipients) / 2);
    EXPECT_EQ(to->GetCount(), static_cast<int>(MaxMailRecipients) / 2);
}
