/*
 * Helpers for tests: source and scratch paths, raw file reads and writes, file timestamps,
 * message-pumping waits, starting a child program, and temporary registry settings. WaitFor is the
 * common wait. It keeps the thread's windows and timers served, and RunProgramBeside uses it to
 * wait for the child. ChildProgramSetting works around the per-executable override of
 * HKEY_CURRENT_USER.
 */
#include "testing/TestSupport.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>

#include "foundation/CTFile.h"
#include "foundation/FileSystem.h"
#include "foundation/Options.h"
#include "foundation/UniqueHandle.h"

EString SourcePath(const wchar_t* relative)
{
    EString path = relative;
    for (auto& ch : path)
        if (ch == L'/')
            ch = L'\\';
    // Forward slashes become backslashes before the relative path is joined under the source
    // folder given by the build macro.
    return FileSystem::JoinPath(QUORVANE_SOURCE_DIR_WINE, path);
}

namespace {
void RemoveTree(const EString& folder)
{
    EString from = folder;
    from.push_back(L'\0'); // SHFileOperation takes a double-terminated list
    SHFILEOPSTRUCTW operation = {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    // FOF_NO_UI suppresses confirmations, progress and error dialogs, so a folder that is missing
    // or locked does not stop the test; the result is ignored.
    operation.fFlags = FOF_NO_UI;
    ::SHFileOperationW(&operation);
}
} // namespace

EString MakeScratchFolder(const wchar_t* name)
{
    const EString folder = FileSystem::JoinPath(FileSystem::GetTempFolder(), EString(L"qv-") + name);
    // Leftovers from an earlier run are removed first, so the folder starts empty.
    RemoveTree(folder);
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

void WriteFileBytes(const EString& path, const std::string& bytes)
{
    // CREATE_ALWAYS truncates an existing file. With no sharing, the write fails while another
    // handle holds the file open, and the function then returns with nothing written.
    const UniqueHandle file(
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return;
    DWORD written = 0;
    ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::vector<EString> FileNamesIn(const EString& folder)
{
    std::vector<EString> names;
    WIN32_FIND_DATAW found;
    const UniqueFindHandle search(::FindFirstFileW(FileSystem::JoinPath(folder, L"*").c_str(), &found));
    if (!search)
        return names;
    do {
        // The "*" pattern also returns "." and ".." and any subfolders; all three are directories
        // and are skipped.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (::FindNextFileW(search.Get(), &found));
    // FindFirstFileW gives no fixed order, so the names are sorted to make comparisons stable.
    std::sort(names.begin(), names.end());
    return names;
}

void AgeFile(const EString& path, int minutes)
{
    const UniqueHandle file(::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return;
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER time{.LowPart = now.dwLowDateTime, .HighPart = now.dwHighDateTime};
    // FILETIME counts 100 ns ticks, so a minute is 600,000,000 ticks; for example, 5 minutes
    // subtracts 3,000,000,000.
    time.QuadPart -= static_cast<ULONGLONG>(minutes) * 60 * 10'000'000;
    // Only the last-write time is changed; the null arguments leave the creation and access times
    // as they were.
    const FILETIME written{.dwLowDateTime = time.LowPart, .dwHighDateTime = time.HighPart};
    ::SetFileTime(file.Get(), nullptr, nullptr, &written);
}

std::string ReadFileBytes(const EString& path)
{
    // With write sharing allowed, the file can be read while another handle still has it open for
    // writing; a file that cannot be opened reads as empty.
    CTFile file(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    return file.IsOpen() ? file.ReadBytes() : std::string();
}

HWND ShownBusyWindow(HWND owner)
{
    // The search walks every top-level window of the busy class and returns the first visible one
    // owned by `owner`.
    for (HWND busy = ::FindWindowExW(nullptr, nullptr, L"QuorvaneBusy", nullptr); busy;
         busy = ::FindWindowExW(nullptr, busy, L"QuorvaneBusy", nullptr))
        if (::GetWindow(busy, GW_OWNER) == owner && ::IsWindowVisible(busy))
            return busy;
    return nullptr;
}

bool WaitFor(const std::function<bool()>& condition, unsigned timeoutMs)
{
    // No message is taken by a pre-translate hook, so every message is translated and dispatched.
    return WaitFor(condition, timeoutMs, [](MSG*) { return false; });
}

bool WaitFor(const std::function<bool()>& condition, unsigned timeoutMs, const std::function<bool(MSG*)>& preTranslate)
{
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        // The condition is checked before any pumping, so a condition already true returns at
        // once. With a zero timeout the condition is checked exactly once.
        if (condition())
            return true;
        if (::GetTickCount64() >= deadline)
            return false;
        MSG msg;
        // The whole queue is drained before each sleep, so timers and posted calls run during the
        // wait.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (preTranslate(&msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

int RunProgramBeside(const wchar_t* program, const EString& arguments, unsigned timeoutMs)
{
    const EString path = FileSystem::JoinPath(FileSystem::GetFolder(FileSystem::GetModuleFileName()), program);
    // The path is quoted in case it contains spaces. CreateProcessW may write into the command
    // line, so a mutable buffer is passed.
    EString commandLine = L"\"" + path + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return -1;
    const ProcessHandles started(info);
    const HANDLE process = started.process.Get();
    // Polling with a zero timeout between pumps keeps this thread's windows answering while the
    // child runs.
    const bool ended = WaitFor([&] { return ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }, timeoutMs);
    DWORD code = static_cast<DWORD>(-1);
    if (ended)
        ::GetExitCodeProcess(process, &code);
    else
        ::TerminateProcess(process, 1);
    return ended ? static_cast<int>(code) : -1;
}

void ClearProgramRegistry()
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Mellowbrake\\Quorvane");
}

namespace {

// The test entry's stand-in key for the current user (see TestMain.cpp).
EString PrivateCurrentUserKeyName()
{
    // The key is named after the running executable's file title, so each test executable gets its
    // own key.
    return L"Software\\QuorvaneTests\\" + FileSystem::GetFileTitle(FileSystem::GetModuleFileName());
}

} // namespace

ChildProgramSetting::ChildProgramSetting(const wchar_t* name, DWORD value)
    : ChildProgramSetting(name, REG_DWORD, &value, sizeof(value))
{
}

ChildProgramSetting::ChildProgramSetting(const wchar_t* name, const EString& value)
    : ChildProgramSetting(name, REG_SZ, value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)))
{
}

ChildProgramSetting::ChildProgramSetting(const wchar_t* name, DWORD type, const void* bytes, DWORD size) : m_name(name)
{
    // The real key is reached with the stand-in lifted for a moment; the
    // handle keeps pointing at it once the stand-in is back.
    ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    ::RegCreateKeyExW(HKEY_CURRENT_USER, Options::OptionsKeyPath(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &m_key, nullptr);
    HKEY privateKey = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, PrivateCurrentUserKeyName().c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_ALL_ACCESS, nullptr, &privateKey, nullptr) == ERROR_SUCCESS) {
        ::RegOverridePredefKey(HKEY_CURRENT_USER, privateKey);
        ::RegCloseKey(privateKey);
    }
    if (!m_key)
        return;
    DWORD oldSize = 0;
    // The first query only fetches the value's type and size; the second reads the bytes into a
    // buffer of that size.
    m_hadValue = ::RegQueryValueExW(m_key, name, nullptr, &m_oldType, nullptr, &oldSize) == ERROR_SUCCESS;
    if (m_hadValue) {
        m_oldBytes.resize(oldSize);
        m_hadValue = ::RegQueryValueExW(m_key, name, nullptr, &m_oldType, m_oldBytes.data(), &oldSize) ==
                     ERROR_SUCCESS;
        // The buffer is trimmed to the size the second query actually returned.
        m_oldBytes.resize(oldSize);
    }
    ::RegSetValueExW(m_key, name, 0, type, static_cast<const BYTE*>(bytes), size);
}

ChildProgramSetting::~ChildProgramSetting()
{
    if (!m_key)
        return;
    // Restoring rewrites the old type and bytes exactly, and deleting the value puts back its
    // absence.
    if (m_hadValue)
        ::RegSetValueExW(m_key, m_name.c_str(), 0, m_oldType, m_oldBytes.data(),
                         static_cast<DWORD>(m_oldBytes.size()));
    else
        ::RegDeleteValueW(m_key, m_name.c_str());
    ::RegCloseKey(m_key);
}

EString ChildProgramSetting::ReadText() const
{
    if (!m_key)
        return EString();
    DWORD type = 0;
    DWORD size = 0;
    if (::RegQueryValueExW(m_key, m_name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return EString();
    // The buffer is zero-filled and one character longer than the data, so the text ends even when
    // it was stored without a terminator; 6 bytes give 4 characters.
    std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, L'\0');
    if (::RegQueryValueExW(m_key, m_name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &size) !=
        ERROR_SUCCESS)
        return EString();
    return EString(text.data());
}
