// ProcessJob: a job object whose processes end when its last handle closes.
#pragma once

#include <windows.h>

#include "foundation/UniqueHandle.h"

// The processes assigned to it end when the last handle to it closes, and so
// at the latest when the program that holds it ends, however it ends: a
// killed program leaves no script of its own running.
class ProcessJob {
public:
    // Holds nothing when the system makes no such job (logged).
    ProcessJob();

    // False when the process could not join (it runs on, outside the job).
    bool Assign(HANDLE process) const;
    // Ends its processes, unless another handle still holds the job.
    void Close() { m_job.Close(); }
    HANDLE Get() const { return m_job.Get(); }

    // The program's own, made at its first use and held for the program's
    // life: the processes the program waits for end with it.
    static const ProcessJob& OfProgram();

private:
    UniqueHandle m_job;
};
