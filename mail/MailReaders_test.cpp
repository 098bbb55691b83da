/*
 * Checks the two mail readers against each other and against hand-written MIME. A subject and body
 * with accented and non-Latin characters are stored once as an Outlook message and once as MIME,
 * and both forms must read back the same. A multipart body cut off mid-header must still give the
 * top-level fields. Subjects must decode each encoded word or raw run in its own charset, and the
 * mail's text must come from its plain or HTML part, not from attached notes or a calendar part.
 */
#include <gtest/gtest.h>

#include "foundation/ComPtr.h"
#include "mail/CMimeMessage.h"
#include "mail/MimeMailTexts.h"
#include "mail/MimeRegistry.h"
#include "mail/MsgFileBuilder.h"
#include "mail/OutlookMessage.h"

namespace {

const wchar_t Subject[] = L"Caf\xE9 meeting \x2013 \x41F\x43B\x430\x43D";
const wchar_t Body[] = L"Bring the figures.\r\nGr\xFC\xDF" L"e, \x30C6\x30B9\x30C8";

std::string Utf8(const wchar_t* text)
{
    // Asked with a length of -1, the first call counts the terminating NUL in its size, so the
    // second call writes the NUL too and pop_back removes it.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.pop_back();
    return bytes;
}

std::pair<EString, EString> ReadMime(const std::string& text)
{
    CMimeMessage message;
    message.Load(text.data(), text.size());
    return {MimeMailSubject(message), MimeMailText(message)};
}

} // namespace

TEST(MailReadersTest, OutlookAndMimeFormsReadTheSame)
{
    RegisterDefaultMimeCodings();
    MsgFileBuilder file;
    file.AddUnicodeProperty(L"", 0x0E1D, Subject);
    file.AddUnicodeProperty(L"", 0x1000, Body);
    const ComPtr<IEmailMessage> outlook(new OutlookMessage(file.GetBytes()));
    EXPECT_EQ(outlook->GetSubject(), Subject);
    EXPECT_EQ(outlook->GetBody(), Body);

    CMimeMessage mime;
    mime.SetFieldValue("Subject", Utf8(Subject), "UTF-8");
    mime.SetCharset("UTF-8");
    mime.SetFieldValue("Content-Transfer-Encoding", "base64");
    mime.SetContent(Utf8(Body).c_str());
    std::string stored;
    mime.Store(stored);
    // 0xC3 leads the UTF-8 of é in the subject and of ü and ß in the body, so its absence shows
    // Store wrote the subject as an encoded word and the body as base64 rather than as raw bytes.
    ASSERT_EQ(stored.find('\xC3'), std::string::npos) << stored;
    const auto [mimeSubject, mimeBody] = ReadMime(stored);
    EXPECT_EQ(mimeSubject, outlook->GetSubject());
    EXPECT_EQ(mimeBody, outlook->GetBody());
}

TEST(MailReadersTest, ABrokenBodyKeepsTheHeader)
{
    RegisterDefaultMimeCodings();
    const std::string text =
        "Subject: =?UTF-8?Q?Re:_Meeting?=\r\n"
        "From: ann@example.com\r\n"
        "Date: Fri, 1 Mar 2024 09:30:00 +0100\r\n"
        "Content-Type: multipart/mixed; boundary=x\r\n"
        "\r\n"
        "--x\r\n"
        "Content-Type: text/plain; charset=utf-8\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "\r\n"
        "@@@@ not base64\r\n"
        "--x\r\n"
        "Content-Type: text/plain\r\n"
        "Content-Transfer";
    CMimeMessage message;
    message.Load(text.data(), text.size());
    // GetFieldValue gives the subject's encoded word decoded, and the fields before the broken
    // part survive the cut-off header at the end.
    EXPECT_EQ(message.GetFieldValue("Subject"), std::string("Re: Meeting"));
    EXPECT_EQ(message.GetFieldValue("From"), std::string("ann@example.com"));
    EXPECT_EQ(message.GetFieldValue("Date"), std::string("Fri, 1 Mar 2024 09:30:00 +0100"));
    EXPECT_EQ(ReadMime(text).first, L"Re: Meeting");
}

TEST(MailReadersTest, SubjectsReadEachPartInItsOwnCharset)
{
    RegisterDefaultMimeCodings();
    // The space between two encoded words is dropped while an underscore inside one is a space;
    // raw UTF-8 bytes read as UTF-8 and a raw 0xE9 as U+00E9, even beside encoded words in other
    // charsets.
    const struct {
        const char* subject;
        const wchar_t* expected;
    } cases[] = {
        {"=?ISO-8859-1?Q?Caf=E9_?= =?KOI8-R?B?8NLJ18XU?=", L"Caf\xE9 \x41F\x440\x438\x432\x435\x442"},
        {"=?UTF-8?Q?Gr=C3=BC=C3=9Fe?= =?utf-8?Q?_aus_K=C3=B6ln?=", L"Gr\xFC\xDF" L"e aus K\xF6ln"},
        {"Gr\xC3\xBC\xC3\x9F" "e", L"Gr\xFC\xDF" L"e"},
        {"Caf\xE9 au lait", L"Caf\xE9 au lait"},
        {"Gr\xC3\xBC\xC3\x9F" "e =?ISO-8859-1?Q?Caf=E9?=", L"Gr\xFC\xDF" L"e Caf\xE9"},
        {"Caf\xE9 =?KOI8-R?B?8NLJ18XU?=", L"Caf\xE9 \x41F\x440\x438\x432\x435\x442"},
    };
    for (const auto& c : cases) {
        const std::string mail = std::string("Subject: ") + c.subject + "\r\n\r\nbody\r\n";
        EXPECT_EQ(ReadMime(mail).first, c.expected) << c.subject;
    }
}

TEST(MailReadersTest, AttachedTextIsNotTheMailsText)
{
    RegisterDefaultMimeCodings();
    const std::string head =
        "Subject: s\r\n"
        "Content-Type: multipart/mixed; boundary=m\r\n"
        "\r\n";
    const std::string plain = "--m\r\nContent-Type: text/plain\r\n\r\nthe mail\r\n";
    const std::string html = "--m\r\nContent-Type: text/html\r\nContent-Disposition: inline\r\n\r\n<p>rich</p>\r\n";
    const std::string notes =
        "--m\r\nContent-Type: text/plain; name=notes.txt\r\n"
        "Content-Disposition: attachment; filename=notes.txt\r\n\r\nattached notes\r\n";
    const std::string invitation =
        "--m\r\nContent-Type: text/calendar; method=REQUEST\r\n"
        "Content-Disposition: ATTACHMENT ; filename=\"invite.ics\"\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\nQkVHSU46VkNBTEVOREFS\r\n";
    const std::string inlineInvitation = "--m\r\nContent-Type: TEXT/Calendar; method=REQUEST\r\n\r\nBEGIN:VCALENDAR\r\n";
    // The HTML part is taken over the plain one though marked inline; a part marked attachment is
    // skipped whatever the case and spacing of that word; an unmarked text/calendar part is not
    // taken; with only attachments the text is empty.
    const struct {
        std::string parts;
        const wchar_t* text;
    } cases[] = {
        {plain + notes, L"the mail"},
        {plain + html + invitation, L"<p>rich</p>"},
        {plain + invitation + notes, L"the mail"},
        {plain + html + inlineInvitation, L"<p>rich</p>"},
        {notes + invitation, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadMime(head + c.parts + "--m--\r\n").second, c.text) << c.parts;
}
