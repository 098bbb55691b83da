/*
 * Measures how long a window takes to answer by sending it WM_NULL from a thread started in the
 * constructor. Stop records a stop time that the thread reads, then waits for the thread while
 * pumping messages, so a window owned by the stopping thread can still answer the pending send.
 */
#include "benchmark/AnswerProbe.h"

#include <algorithm>

#include "foundation/WaitPumpingMessages.h"

AnswerProbe::AnswerProbe(HWND window) : m_window(window)
{
    m_thread.Reset(::CreateThread(nullptr, 0, &AnswerProbe::Run, this, 0, nullptr));
}

double AnswerProbe::Stop()
{
    if (m_thread) {
        m_stoppedAt = Now();
        WaitPumpingMessages(m_thread.Get());
        m_thread.Reset();
    }
    return m_slowest;
}

long long AnswerProbe::Now()
{
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return now.QuadPart;
}

DWORD WINAPI AnswerProbe::Run(void* self)
{
    auto& probe = *static_cast<AnswerProbe*>(self);
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    while (probe.m_stoppedAt == 0) {
        const long long before = Now();
        DWORD_PTR result = 0;
        ::SendMessageTimeoutW(probe.m_window, WM_NULL, 0, 0, SMTO_NORMAL, 600000, &result);
        const long long stoppedAt = probe.m_stoppedAt;
        // With a stop at 150 ticks, a send started at 100 that returns at 900 counts 50 ticks.
        const long long after = stoppedAt != 0 ? std::min(Now(), stoppedAt) : Now();
        const double ms = 1000.0 * static_cast<double>(after - before) / static_cast<double>(frequency.QuadPart);
        probe.m_slowest = std::max(probe.m_slowest, ms);
    }
    return 0;
}
