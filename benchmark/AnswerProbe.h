// AnswerProbe: how long a window took at most to answer while a benchmark's work ran.
#pragma once

#include <windows.h>

#include <atomic>

#include "foundation/UniqueHandle.h"

// Sends WM_NULL to the window, one after another, until told to stop, and
// keeps the slowest round trip; a send still waiting at the stop counts
// until the stop.
class AnswerProbe {
public:
    explicit AnswerProbe(HWND window);
    AnswerProbe(const AnswerProbe&) = delete;
    AnswerProbe& operator=(const AnswerProbe&) = delete;
    ~AnswerProbe() { Stop(); }

    // Milliseconds; the probe ends.
    double Stop();

private:
    static long long Now();
    static DWORD WINAPI Run(void* self);

    HWND m_window;
    UniqueHandle m_thread;
    std::atomic<long long> m_stoppedAt = 0;
    double m_slowest = 0;
};
