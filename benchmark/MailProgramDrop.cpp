/*
 * Builds Outlook message files in memory for the mail benchmarks and drops one onto the program by
 * OLE drag and drop. Three builders vary one thing each: the size of an attachment, the size of an
 * RTF body made of data fields, or the number of recipients. The drop moves the cursor to the
 * target point and starts a drag whose source drops at once, because no mouse button is held down.
 * That way no user input is needed.
 */
#include "benchmark/MailProgramDrop.h"

#include <ole2.h>

#include "foundation/ComPtr.h"
#include "mail/MsgFileBuilder.h"

namespace {

constexpr WORD kDisplayName = 0x3001;
constexpr WORD kEmailAddress = 0x3003;
constexpr WORD kNormalizedSubject = 0x0E1D;
constexpr WORD kBody = 0x1000;
constexpr WORD kRtfCompressed = 0x1009;
constexpr WORD kDisplayTo = 0x0E04;
constexpr WORD kAttachDataBinary = 0x3701;
constexpr WORD kAttachLongFilename = 0x3707;

// Drops where the cursor rests as soon as the drag starts: no button is down.
class ButtonUpDropSource : public IDropSource {
public:
    // Answers only IUnknown and IDropSource, which is what the drag loop asks of its source.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDropSource) {
            *object = static_cast<IDropSource*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the stack for the one drag it serves.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override
    {
        if (escapePressed)
            return DRAGDROP_S_CANCEL;
        // Escape cancels the drag; with neither button down, the drop happens at the cursor's
        // current place on the first query.
        return keyState & (MK_LBUTTON | MK_RBUTTON) ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

} // namespace

std::string OutlookMessageOfSize(const EString& subject, size_t bytes)
{
    MsgFileBuilder file;
    // Subject, body and display-to go in the storage named by the empty string; each recipient and
    // the attachment get their own storage.
    file.AddUnicodeProperty(L"", kNormalizedSubject, subject);
    file.AddUnicodeProperty(L"", kBody, L"The figures for the quarter are attached.\r\nAnn");
    file.AddUnicodeProperty(L"", kDisplayTo, L"Bob; Carol");
    const wchar_t* const recipients[] = {L"Bob", L"Carol"};
    for (int i = 0; i < 2; ++i) {
        file.AddUnicodeProperty(RecipientStorage(i), kDisplayName, recipients[i]);
        file.AddUnicodeProperty(RecipientStorage(i), kEmailAddress, EString(recipients[i]) + L"@example.com");
    }
    file.AddUnicodeProperty(AttachmentStorage(0), kAttachLongFilename, L"figures.xlsx");
    // Bytes that do not repeat, as a real file's are.
    std::string data(bytes, '\0');
    // A linear congruential step keeps the top byte of each state, so the bytes neither repeat nor
    // compress; the fixed seed gives the same file on every call.
    unsigned state = 20261208;
    for (char& byte : data) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    file.AddBinaryProperty(AttachmentStorage(0), kAttachDataBinary, data);
    return file.GetBytes();
}

std::string OutlookMessageOfDataFields(const EString& subject, size_t bytes)
{
    MsgFileBuilder file;
    file.AddUnicodeProperty(L"", kNormalizedSubject, subject);
    file.AddUnicodeProperty(L"", kBody, L"The figures for the quarter are attached.\r\nAnn");
    std::string rtf = "{\\rtf1\\ansi ";
    rtf.reserve(bytes + 64);
    // Each group adds 25 characters after the 12-character header, so the text can pass `bytes` by
    // up to 24 plus the closing brace. For 100 bytes, four groups give 112 characters, and the
    // brace makes 113; the reserve of bytes plus 64 covers this.
    while (rtf.size() < bytes)
        rtf += "{\\*\\datafield 01020304}ab";
    rtf += "}";
    // The builder is given the text and its uncompressed length.
    file.AddBinaryProperty(L"", kRtfCompressed, LiteralCompressedRtf(rtf, static_cast<unsigned>(rtf.size())));
    return file.GetBytes();
}

std::string OutlookMessageOfRecipients(const EString& subject, int count)
{
    MsgFileBuilder file;
    file.AddUnicodeProperty(L"", kNormalizedSubject, subject);
    file.AddUnicodeProperty(L"", kBody, L"The figures for the quarter are attached.\r\nAnn");
    // Each recipient gets a storage of its own, numbered by its index, with a distinct name and
    // address.
    for (int i = 0; i < count; ++i) {
        const EString name = EString::Formatted(L"Person %d", i);
        file.AddUnicodeProperty(RecipientStorage(i), kDisplayName, name);
        file.AddUnicodeProperty(RecipientStorage(i), kEmailAddress, EString::Formatted(L"person%d@example.com", i));
    }
    return file.GetBytes();
}

bool DropMailFile(POINT at, const EString& name, const std::string& bytes, FakeMailDrop::Medium medium)
{
    // The drop lands where the cursor rests, so a failed move ends the call before any drag
    // starts.
    if (!::SetCursorPos(at.x, at.y))
        return false;
    // The data object carries a single file, with its name, its bytes and the medium to offer them
    // in.
    const ComPtr<FakeMailDrop> message(new FakeMailDrop({{name, bytes, medium}}));
    ButtonUpDropSource source;
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result = ::DoDragDrop(message.Get(), &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
    // True only when the drag ended in a drop and the target accepted a copy or a move.
    return result == DRAGDROP_S_DROP && effect != DROPEFFECT_NONE;
}
