/*
 * A table maps thread-timer ids to runners. OnTimer looks up the runner for each tick and calls
 * its tick callback, or else TryStep. TryStep runs the current step and either moves on or gives
 * up once the step's time has run out. The destructor kills the timer and removes the table entry,
 * so a tick that is already queued finds no runner.
 */
#include "testing/StepRunner.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

// The running runners by their timers: a thread timer's procedure gets only the timer's id.
std::map<UINT_PTR, StepRunner*>& Runners()
{
    static std::map<UINT_PTR, StepRunner*> runners;
    return runners;
}

} // namespace

StepRunner::StepRunner(std::vector<std::function<bool()>> steps, unsigned timeoutMs, std::string label,
                       std::function<void()> giveUp)
    : m_steps(std::move(steps)), m_timeoutMs(timeoutMs), m_label(std::move(label)), m_giveUp(std::move(giveUp)),
      m_stepStarted(::GetTickCount64())
{
}

StepRunner::~StepRunner()
{
    if (m_timer) {
        ::KillTimer(nullptr, m_timer);
        Runners().erase(m_timer);
    }
}

void StepRunner::Start(std::function<void()> onTick)
{
    m_onTick = std::move(onTick);
    RestartClock();
    // A timer with no window gets a fresh id, and its procedure runs whenever any loop of the
    // thread dispatches its WM_TIMER.
    m_timer = ::SetTimer(nullptr, 0, 10, &StepRunner::OnTimer);
    EXPECT_NE(m_timer, 0u) << "no timer for the " << m_label << "s";
    if (m_timer)
        Runners()[m_timer] = this;
}

void CALLBACK StepRunner::OnTimer(HWND, UINT, UINT_PTR timer, DWORD)
{
    const auto found = Runners().find(timer);
    // A tick from a runner that is already gone finds no entry and is dropped.
    if (found == Runners().end())
        return;
    StepRunner& runner = *found->second;
    if (runner.m_onTick)
        runner.m_onTick();
    else
        runner.TryStep();
}

void StepRunner::TryStep()
{
    // The m_inStep guard stops a step that pumps messages from being re-entered by its own
    // runner's ticks. With an empty step list the runner counts as finished, so no step is ever
    // indexed.
    if (m_gaveUp || m_inStep || Finished())
        return;
    m_inStep = true;
    const bool done = m_steps[m_next]();
    m_inStep = false;
    if (done) {
        ++m_next;
        RestartClock();
    } else if (::GetTickCount64() - m_stepStarted > m_timeoutMs) {
        GiveUp(m_label + " " + std::to_string(m_next) + " did not succeed in time");
    }
}

void StepRunner::GiveUp(const std::string& reason)
{
    // Only the first call fails the test and runs the give-up callback.
    if (m_gaveUp)
        return;
    m_gaveUp = true;
    ADD_FAILURE() << reason;
    if (m_giveUp)
        m_giveUp();
}

void StepRunner::RestartClock()
{
    m_stepStarted = ::GetTickCount64();
}
