/*
 * Reads and parses one plan file on a thread of its own, so an open of the same path can take the
 * result instead of parsing it again. The constructor starts the thread only when the path is not
 * empty and no other instance is registered in s_current; that single instance is the one the
 * static Take, GetReadEventOf and Forget reach. The thread records a FileStamp, parses the file,
 * sets m_done, then waits for m_release before leaving its COM apartment. Hand or Forget waits for
 * m_done, clears s_current, hands or drops the document, then signals m_release; the destructor
 * signals m_release too and waits for the thread to end.
 */
#include "document/xml/PlanReadAhead.h"

#include <objbase.h>

#include "document/xml/XmlDoc.h"
#include "foundation/StepTimer.h"

// Set only once a thread has started; cleared by Hand, Forget or the destructor.
PlanReadAhead* PlanReadAhead::s_current = nullptr;

bool PlanReadAhead::FileStamp::operator==(const FileStamp& other) const
{
    // Volume and file index tell a replacing file from the original; size and last write time tell
    // a rewrite in place.
    return volume == other.volume && indexHigh == other.indexHigh && indexLow == other.indexLow &&
           sizeHigh == other.sizeHigh && sizeLow == other.sizeLow &&
           ::CompareFileTime(&written, &other.written) == 0;
}

bool PlanReadAhead::ReadStamp(const EString& path, FileStamp& stamp)
{
    // Attributes only, with every share mode, so this open never blocks a writer or a delete of
    // the file.
    const UniqueHandle file(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file || !::GetFileInformationByHandle(file.Get(), &information))
        return false;
    stamp.volume = information.dwVolumeSerialNumber;
    stamp.indexHigh = information.nFileIndexHigh;
    stamp.indexLow = information.nFileIndexLow;
    stamp.sizeHigh = information.nFileSizeHigh;
    stamp.sizeLow = information.nFileSizeLow;
    stamp.written = information.ftLastWriteTime;
    return true;
}

PlanReadAhead::PlanReadAhead(const EString& path) : m_path(path)
{
    // With no events and no thread, GetReadEvent gives null and WaitUntilRead returns at once.
    if (m_path.IsEmpty() || s_current)
        return;
    // Manual-reset events stay set, so each later wait on m_done returns at once, however many
    // there are.
    m_done.Reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    m_release.Reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (m_done && m_release)
        m_thread.Reset(::CreateThread(nullptr, 0, &PlanReadAhead::ThreadMain, this, 0, nullptr));
    if (m_thread)
        s_current = this;
}

PlanReadAhead::~PlanReadAhead()
{
    // Take and GetReadEventOf must not reach an object that is being destroyed.
    if (s_current == this)
        s_current = nullptr;
    if (m_thread) {
        // The thread reads members of this object, so it has to end before they are destroyed.
        Release();
        ::WaitForSingleObject(m_thread.Get(), INFINITE);
    }
    // The document was made free-threaded: any thread may let it go.
    m_document = XmlDocument();
}

void PlanReadAhead::WaitUntilRead() const
{
    if (m_done)
        ::WaitForSingleObject(m_done.Get(), INFINITE);
}

HANDLE PlanReadAhead::GetReadEventOf(const EString& path)
{
    if (!s_current || s_current->m_taken || path.CompareNoCase(s_current->m_path.c_str()) != 0)
        return nullptr;
    return s_current->GetReadEvent();
}

XmlDocument PlanReadAhead::Take(const EString& path, std::optional<DailySectionScan>* daily)
{
    // A caller that gets no document also gets no scan.
    if (daily)
        daily->reset();
    return s_current ? s_current->Hand(path, daily) : XmlDocument();
}

DWORD WINAPI PlanReadAhead::ThreadMain(void* self)
{
    auto* readAhead = static_cast<PlanReadAhead*>(self);
    // The thread's own apartment lives until the document has been handed
    // over or given up.
    const bool initialized = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    // Without an apartment nothing is parsed, and the empty document makes the open read the file
    // itself.
    if (initialized)
        readAhead->Read();
    ::SetEvent(readAhead->m_done.Get());
    ::WaitForSingleObject(readAhead->m_release.Get(), INFINITE);
    if (initialized)
        ::CoUninitialize();
    return 0;
}

void PlanReadAhead::Read()
{
    const StepTimer timing(L"read-ahead on its own thread");
    // Taken before the read: a write during it makes the stamp stale.
    if (!ReadStamp(m_path, m_stamp))
        return;
    try {
        // True asks ParseFile to fill m_daily as well.
        m_document = XmlDoc::ParseFile(m_path, true, &m_daily);
    } catch (...) {
        // The open reads the file again and reports what is wrong with it.
        m_document = XmlDocument();
        m_daily.reset();
    }
}

XmlDocument PlanReadAhead::Hand(const EString& path, std::optional<DailySectionScan>* daily)
{
    // Another path leaves this read-ahead registered for the open that does ask for its file.
    if (m_taken || path.CompareNoCase(m_path.c_str()) != 0)
        return XmlDocument();
    m_taken = true;
    // Cleared before the wait, so a new read-ahead may start as soon as this one is taken.
    s_current = nullptr;
    {
        const StepTimer wait(L"read-ahead-wait");
        WaitUntilRead();
    }
    XmlDocument document = std::move(m_document);
    m_document = XmlDocument();
    FileStamp now;
    // A file removed since the read fails ReadStamp; a file rewritten or replaced gives a
    // different stamp; either drops the parse.
    if (document && !(ReadStamp(path, now) && now == m_stamp))
        document = XmlDocument();
    if (document && daily)
        *daily = std::move(m_daily);
    // The scan is handed only together with its document.
    m_daily.reset();
    Release();
    return document;
}

void PlanReadAhead::Forget()
{
    if (!s_current || s_current->m_taken)
        return;
    PlanReadAhead* const current = s_current;
    s_current = nullptr;
    current->m_taken = true;
    current->WaitUntilRead();
    current->m_document = XmlDocument();
    current->m_daily.reset();
    current->Release();
}

void PlanReadAhead::Release()
{
    ::SetEvent(m_release.Get());
}
