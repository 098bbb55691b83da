/*
 * Keeps this program's own text on the Windows clipboard under a clipboard format registered once
 * per process. It can write that text, read it back, and check whether the format is on the
 * clipboard or in an OLE data object. Each clipboard access goes through OpenedClipboard, so the
 * clipboard is closed on every return path.
 */
#include "document/Clipboard.h"

#include <cwchar>

#include "foundation/GlobalMemory.h"

namespace {

// Closes the clipboard when the operation is over, however it ends.
class OpenedClipboard {
public:
    // When OpenClipboard fails, m_open stays false, so the destructor never closes a clipboard
    // this object did not open.
    explicit OpenedClipboard(HWND owner) : m_open(::OpenClipboard(owner) != FALSE) {}
    ~OpenedClipboard()
    {
        if (m_open)
            ::CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;

    bool IsOpen() const { return m_open; }

private:
    bool m_open;
};

} // namespace

// Asks for the whole content of the format in a global memory block, with no target device and any
// index (-1).
FORMATETC GlobalMemoryRequest(CLIPFORMAT format)
{
    return {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

CLIPFORMAT Clipboard::GetPrivateClipboardFormat()
{
    // RegisterClipboardFormatW returns 0 on failure, so a failed registration is tried again on
    // the next call.
    static CLIPFORMAT format = 0;
    if (!format)
        format = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(PelquornClipboardFormat));
    return format;
}

bool Clipboard::IsPrivateFormatOnClipboard()
{
    return ::IsClipboardFormatAvailable(GetPrivateClipboardFormat()) != FALSE;
}

bool Clipboard::IsPrivateFormatInDataObject(IDataObject* dataObject)
{
    if (!dataObject)
        return false;
    FORMATETC request = GlobalMemoryRequest(GetPrivateClipboardFormat());
    // Only S_OK counts: any other answer from QueryGetData means the text cannot be read from this
    // object.
    return dataObject->QueryGetData(&request) == S_OK;
}

bool Clipboard::SetPrivateClipboardText(const EString& text, HWND owner)
{
    OpenedClipboard clipboard(owner);
    // Emptying the clipboard makes the owner window its owner before SetClipboardData is called.
    // If the clipboard cannot be opened or emptied, nothing is written.
    if (!clipboard.IsOpen() || !::EmptyClipboard())
        return false;
    // The size counts the terminating NUL: "ab" takes 3 characters, 6 bytes.
    UniqueGlobalMemory block = UniqueGlobalMemory::CopyOf(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    if (!block || !::SetClipboardData(GetPrivateClipboardFormat(), block.Get()))
        return false;
    block.Release(); // the clipboard's now
    return true;
}

EString Clipboard::GetPrivateClipboardText(HWND owner)
{
    if (!IsPrivateFormatOnClipboard())
        return EString();
    OpenedClipboard clipboard(owner);
    if (!clipboard.IsOpen())
        return EString();
    const HANDLE block = ::GetClipboardData(GetPrivateClipboardFormat());
    if (!block)
        return EString();
    const GlobalMemoryLock locked(block);
    if (!locked)
        return EString();
    const auto* text = static_cast<const wchar_t*>(locked.Data());
    // The length is bounded by the block's size, so a block without a NUL is never read past its
    // end. A 6-byte block holding "ab\0" allows 3 characters and stops at 2.
    return EString(text, wcsnlen(text, locked.Size() / sizeof(wchar_t)));
}
