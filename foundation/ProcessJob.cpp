/*
 * Makes one job object that ends its processes when its last handle closes; when the system
 * refuses, it logs and holds none, and Assign then fails.
 */
#include "foundation/ProcessJob.h"

#include "foundation/ComError.h"
#include "foundation/Log.h"

ProcessJob::ProcessJob() : m_job(::CreateJobObjectW(nullptr, nullptr))
{
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    // A job that would not end its processes is none.
    if (!m_job || !::SetInformationJobObject(m_job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof(limits))) {
        LogMessage(L"No job ends the started processes with the program: %s\n",
                   SystemErrorText(HRESULT_FROM_WIN32(::GetLastError())).c_str());
        m_job.Reset();
    }
}

bool ProcessJob::Assign(HANDLE process) const
{
    if (!m_job) {
        ::SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    return ::AssignProcessToJobObject(m_job.Get(), process) != FALSE;
}

const ProcessJob& ProcessJob::OfProgram()
{
    // The static is made once, on the first call, even when several threads make that call.
    static const ProcessJob job;
    return job;
}
