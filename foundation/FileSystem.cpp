/*
 * Builds path helpers on _wsplitpath_s and the Win32 file, shell and special-folder calls, and
 * copies files through AtomicFileWriter so that a target is replaced only by a whole copy. It also
 * starts programs and waits for them while pumping messages, moves an older recent-file list in
 * the registry, and keeps a single document argument from the command line. Most helpers return an
 * empty string or false on failure rather than raising.
 */
#include "foundation/FileSystem.h"

#include <shellapi.h>
#include <shlobj.h>
#include <cstdlib>
#include <vector>

#include "foundation/AtomicFileWriter.h"
#include "foundation/CTFile.h"
#include "foundation/ComError.h"
#include "foundation/Log.h"
#include "foundation/Options.h"
#include "foundation/ProcessJob.h"
#include "foundation/RegistryKey.h"
#include "foundation/StartProcess.h"
#include "foundation/UniqueHandle.h"
#include "foundation/WaitPumpingMessages.h"

namespace {

// Each piece is sized to the CRT maximum that _wsplitpath_s accepts for it.
struct PathPieces {
    wchar_t drive[_MAX_DRIVE] = {};
    wchar_t dir[_MAX_DIR] = {};
    wchar_t name[_MAX_FNAME] = {};
    wchar_t ext[_MAX_EXT] = {};
};

PathPieces SplitPath(const EString& path)
{
    PathPieces pieces;
    // When the path does not fit, every piece comes back empty, so GetFileTitle and GetFolder give
    // an empty string.
    if (_wsplitpath_s(path.c_str(), pieces.drive, _MAX_DRIVE, pieces.dir, _MAX_DIR, pieces.name, _MAX_FNAME,
                      pieces.ext, _MAX_EXT) != 0)
        return PathPieces();
    return pieces;
}

bool IsSeparator(wchar_t ch)
{
    return ch == L'\\' || ch == L'/';
}

} // namespace

EString FileSystem::GetFileTitle(const EString& path)
{
    return SplitPath(path).name;
}

EString FileSystem::GetFolder(const EString& path)
{
    const PathPieces pieces = SplitPath(path);
    return EString(pieces.drive) + pieces.dir;
}

// A dot before the last separator belongs to a folder: "C:\a.b\file" has no extension.
EString FileSystem::GetExtension(const EString& path)
{
    size_t start = 0;
    for (size_t i = 0; i < path.size(); ++i)
        if (IsSeparator(path[i]))
            start = i + 1;
    const size_t dot = path.rfind(L'.');
    if (dot == EString::npos || dot < start)
        return EString();
    return EString(path.substr(dot + 1));
}

EString FileSystem::GetPathWithoutExtension(const EString& path)
{
    return JoinPath(GetFolder(path), GetFileTitle(path));
}

EString FileSystem::JoinPath(const EString& a, const EString& b)
{
    EString tail = b;
    // Only one leading backslash is dropped, so "\x" joins as "folder\x".
    if (!tail.empty() && tail[0] == L'\\')
        tail.erase(0, 1);
    // An empty folder must not turn a file name into a path from the drive root.
    if (a.empty())
        return tail;
    EString joined = a;
    // back() is safe here because an empty `a` has already returned.
    if (joined.back() != L'\\')
        joined += L'\\';
    joined += tail;
    return joined;
}

EString FileSystem::GetFullPath(const EString& path)
{
    // The first call asks for the size with the terminator; a result at or beyond the buffer in
    // the second call means it no longer fits, and an empty string is returned.
    const DWORD needed = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return EString();
    std::vector<wchar_t> buffer(needed + 1, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (length == 0 || length >= buffer.size())
        return EString();
    return EString(buffer.data(), length);
}

bool FileSystem::IsFullPath(const EString& path)
{
    // Case is ignored; a relative path, one with "..", or one with forward slashes differs from
    // its full form and gives false.
    return GetFullPath(path).CompareNoCase(path.c_str()) == 0;
}

bool FileSystem::FileExists(const EString& path)
{
    if (path.empty())
        return false;
    WIN32_FIND_DATAW data;
    // True for a folder too, and for a wildcard pattern that matches any entry.
    return static_cast<bool>(UniqueFindHandle(::FindFirstFileW(path.c_str(), &data)));
}

bool FileSystem::EnsureFolder(const EString& path)
{
    // Creates one level only; a missing parent or a file of that name makes it return false.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return true;
    return ::CreateDirectoryW(path.c_str(), nullptr) != 0;
}

EString FileSystem::GetModuleFileName()
{
    wchar_t buffer[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    // GetModuleFileNameW returns MAX_PATH when it truncates, so the length is held to MAX_PATH -
    // 1.
    return EString(buffer, length < MAX_PATH ? length : MAX_PATH - 1);
}

EString FileSystem::GetProgramFolderPath(const EString& relative)
{
    return JoinPath(GetFolder(GetModuleFileName()), relative);
}

EString FileSystem::GetTempFolder()
{
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, buffer);
    // GetTempPathW returns the size it needs when the buffer is too small, so a length above
    // MAX_PATH gives an empty string.
    return length && length <= MAX_PATH ? EString(buffer, length) : EString();
}

EString FileSystem::GetSpecialFolder(int folderId)
{
    // The wide entry keeps folder names that the ANSI code page cannot spell.
    wchar_t buffer[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, folderId, nullptr, SHGFP_TYPE_CURRENT, buffer)))
        return EString();
    return EString(buffer);
}

EString FileSystem::GetAppDataFolder()
{
    const EString appData = GetSpecialFolder(CSIDL_APPDATA);
    if (appData.empty())
        return EString();
    const EString folder = JoinPath(appData, L"Quorvane");
    // The path is returned whether or not the folder could be created.
    EnsureFolder(folder);
    return folder;
}

EString FileSystem::GetDocumentsFolder()
{
    // CSIDL_FLAG_CREATE has the folder created when it is missing.
    return GetSpecialFolder(CSIDL_PERSONAL | CSIDL_FLAG_CREATE);
}

// Only the file name is returned, without a folder: "C:\p\plan.qvr" with 2 gives "plan2.qvr"; 0 or
// less gives "plan.qvr".
EString FileSystem::MakeNumberedFileName(const EString& path, int number)
{
    EString name = GetFileTitle(path);
    if (number > 0)
        name += EString::Formatted(L"%d", number);
    const EString extension = SplitPath(path).ext;
    return name + extension;
}

EString FileSystem::MakeUniqueFileName(const EString& folder, const EString& name, const EString& extension)
{
    // Tries name.ext, then name1.ext, name2.ext and so on, and returns the first name with no file
    // in the folder.
    for (int number = 0;; ++number) {
        EString candidate = name;
        if (number > 0)
            candidate += EString::Formatted(L"%d", number);
        candidate += L".";
        candidate += extension;
        if (!FileExists(JoinPath(folder, candidate)))
            return candidate;
    }
}

EString FileSystem::MakeTempFileName()
{
    wchar_t buffer[MAX_PATH] = {};
    // With a unique value of 0, GetTempFileNameW creates the empty file itself, so the name is
    // taken when it returns.
    if (!::GetTempFileNameW(GetTempFolder().c_str(), L"zem", 0, buffer))
        return EString();
    return EString(buffer);
}

bool FileSystem::CopyFileChecked(const EString& target, const EString& source, bool overwrite)
{
    // The same file reached through two spellings would otherwise be copied over itself; it fails
    // before anything is touched.
    if (GetFullPath(target).CompareNoCase(GetFullPath(source).c_str()) == 0)
        return false;
    if (!overwrite && FileExists(target))
        return false;
    // Copied beside the target, which it replaces only when whole.
    AtomicWriteRules rules;
    // The check above can pass and a file still appear before the rename; with overwrite false the
    // writer then refuses it too.
    rules.replaceExisting = overwrite;
    // An empty source is a copy that may be empty, not a failed write.
    rules.mayBeEmpty = true;
    try {
        AtomicFileWriter::Write(
            target,
            [&](const EString& temporaryPath) {
                // FALSE lets CopyFileW overwrite a file already at the temporary path.
                if (!::CopyFileW(source.c_str(), temporaryPath.c_str(), FALSE))
                    ThrowLastWin32Error();
            },
            rules);
        return true;
    } catch (const ComError&) {
        return false;
    }
}

bool FileSystem::OpenWithShell(const EString& file, const EString& parameters, bool wait)
{
    const EString folder = GetFolder(file);
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    // Only a waiting call asks for the process handle; the shell may still return none, and then
    // nothing is waited for.
    info.fMask = wait ? SEE_MASK_NOCLOSEPROCESS : 0;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    info.nShow = SW_SHOW;
    if (!::ShellExecuteExW(&info))
        return false;
    const UniqueHandle process(info.hProcess);
    if (process)
        WaitPumpingMessages(process.Get());
    return true;
}

EString FileSystem::ChooseNewerFile(const EString& first, const EString& second)
{
    CTFile firstFile(first.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    CTFile secondFile(second.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    // On equal write times the second file is chosen.
    return secondFile.GetLastWriteTime() < firstFile.GetLastWriteTime() ? first : second;
}

bool FileSystem::AppKeyExists(const wchar_t* subKey)
{
    RegistryKey key;
    return key.Open(HKEY_CURRENT_USER, JoinPath(Options::AppKeyPath(), subKey).c_str(), KEY_READ | KEY_WRITE);
}

bool RunProcessAndWait(const EString& commandLine, bool wait)
{
    // One the program waits for is its work and ends with it; one it does
    // not (an editor) is the user's and outlives it.
    ProcessHandles started;
    // With wait the process is started in the program's job; without it, no job is passed.
    const HRESULT code =
        wait ? StartProcess(commandLine, ProcessJob::OfProgram(), started) : StartProcess(commandLine, started);
    if (FAILED(code)) {
        LogMessage(L"Cannot start %s: %s\n", commandLine.c_str(), SystemErrorText(code).c_str());
        return false;
    }
    if (wait)
        WaitPumpingMessages(started.process.Get());
    return true;
}

void MigrateRecentFileList()
{
    // Runs once: skipped when the new list already exists or there is no old one to move.
    if (FileSystem::AppKeyExists(L"Recent Document List") || !FileSystem::AppKeyExists(L"Recent File List"))
        return;
    const EString firstFile = Options::ReadString(L"Recent File List", L"File1", EString());
    RegistryKey documents;
    if (!documents.Create(HKEY_CURRENT_USER,
                          FileSystem::JoinPath(Options::AppKeyPath(), L"Recent Document List").c_str()))
        return;
    documents.SetString(L"Document1", firstFile);
    documents.SetDword(L"DocumentCount", 4);
}

bool CommandLine::Parse(const EString& arguments)
{
    EString argument = arguments;
    // Only quotes are stripped, from both ends; an argument of blanks still counts as a document.
    argument.Trim(L"\"");
    if (argument.empty())
        return false;
    m_argument = argument;
    m_hasDocument = 1;
    return true;
}

EString CommandLine::GetDocumentPath() const
{
    if (!HasDocument())
        return EString();
    const EString full = FileSystem::GetFullPath(m_argument);
    // A path that GetFullPath cannot resolve is returned as it was given.
    return full.IsEmpty() ? m_argument : full;
}
