// StepRunner: a test's steps tried one after the other on the ticks of a thread timer, inside whatever loop the thread runs.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class StepRunner {
public:
    // `label` names a step in failures ("step 2 did not succeed in time");
    // `giveUp` ends what the steps drive when the run stops short.
    StepRunner(std::vector<std::function<bool()>> steps, unsigned timeoutMs, std::string label,
               std::function<void()> giveUp);
    ~StepRunner();
    StepRunner(const StepRunner&) = delete;
    StepRunner& operator=(const StepRunner&) = delete;

    // From now until the runner ends, every 10 ms of any loop of the thread
    // (a dialog's, a menu's, a test's wait) calls `onTick`, or TryStep when
    // none is given. Runners nest: each ticks on its own timer.
    void Start(std::function<void()> onTick = {});

    // Tries the current step once: one that answers true starts the next
    // one's time; one that has not within the timeout fails the test and the
    // run gives up. Nothing once the run is over, nor while a step runs (a
    // step may pump messages, and so ticks).
    void TryStep();
    // Ends the run short: the test fails with the reason and `giveUp` runs.
    void GiveUp(const std::string& reason);
    // The current step's time starts again from now.
    void RestartClock();

    bool Finished() const { return m_next == m_steps.size(); }
    bool GaveUp() const { return m_gaveUp; }
    size_t NextStep() const { return m_next; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR timer, DWORD);

    std::vector<std::function<bool()>> m_steps;
    unsigned m_timeoutMs;
    std::string m_label;
    std::function<void()> m_giveUp;
    std::function<void()> m_onTick;
    size_t m_next = 0;
    ULONGLONG m_stepStarted = 0;
    bool m_gaveUp = false;
    bool m_inStep = false;
    UINT_PTR m_timer = 0;
};
