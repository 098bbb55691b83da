/*
 * Starts processes with CreateProcessW from a single command line, with no inherited handles and
 * with this process's folder and environment. Both public entry points go through Start. The job
 * variant starts the process suspended, assigns it to the job, then resumes its first thread. On
 * any failure, `started` is left as it was.
 */
#include "foundation/StartProcess.h"

#include <utility>
#include <vector>

#include "foundation/ComError.h"
#include "foundation/Log.h"

namespace {

HRESULT Start(const EString& commandLine, DWORD flags, ProcessHandles& started)
{
    // CreateProcessW may write into the command line.
    std::vector<wchar_t> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back(L'\0');
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startup,
                          &process)) {
        const DWORD error = ::GetLastError();
        // A failure that leaves no last error still gives a failing code, never S_OK.
        return error ? HRESULT_FROM_WIN32(error) : E_FAIL;
    }
    started = ProcessHandles(process);
    return S_OK;
}

} // namespace

HRESULT StartProcess(const EString& commandLine, ProcessHandles& started)
{
    return Start(commandLine, 0, started);
}

HRESULT StartProcess(const EString& commandLine, const ProcessJob& job, ProcessHandles& started)
{
    // Held until it is in the job: a process that ran first could start
    // others outside it.
    ProcessHandles process;
    if (const HRESULT code = Start(commandLine, CREATE_SUSPENDED, process); FAILED(code))
        return code;
    if (!job.Assign(process.process.Get()))
        LogMessage(L"%s runs outside the program's job: %s\n", commandLine.c_str(),
                   SystemErrorText(HRESULT_FROM_WIN32(::GetLastError())).c_str());
    if (::ResumeThread(process.thread.Get()) == static_cast<DWORD>(-1)) {
        const HRESULT code = HRESULT_FROM_WIN32(::GetLastError());
        ::TerminateProcess(process.process.Get(), ERROR_PROCESS_ABORTED);
        return code;
    }
    started = std::move(process);
    return S_OK;
}
