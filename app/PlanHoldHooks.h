// PlanHoldHooks: the thread's hooks through which the main window sees every posted message, and the windows made while modal work holds the plan.
#pragma once

#include <windows.h>

#include <functional>
#include <set>

// Posted messages reach a window through whatever loop pumps at the time (a
// dialog's, a message box's, a menu's, a drag's), never only through the
// program's own: the hold is decided where they leave the queue. A window
// made while modal work runs (the dialog in front, its message box, the busy
// window) is that work's own and is not held.
class PlanHoldHooks {
public:
    // Called for each message taken from the thread's queue; true swallows it.
    using PostedFilter = std::function<bool(const MSG& message)>;

    // One set of hooks on the calling thread at a time.
    explicit PlanHoldHooks(PostedFilter filter);
    ~PlanHoldHooks();
    PlanHoldHooks(const PlanHoldHooks&) = delete;
    PlanHoldHooks& operator=(const PlanHoldHooks&) = delete;

    // A top-level window made while modal work ran, until the work is over.
    bool IsWorkWindow(HWND root) const { return m_workWindows.contains(root); }
    // The modal work is over: the windows it left are of the plan again.
    void ForgetWorkWindows() { m_workWindows.clear(); }

private:
    static LRESULT CALLBACK OnGetMessage(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK OnWindowEvent(int code, WPARAM wParam, LPARAM lParam);

    PostedFilter m_filter;
    std::set<HWND> m_workWindows;
    HHOOK m_getMessageHook = nullptr;
    HHOOK m_windowHook = nullptr;

    static thread_local PlanHoldHooks* s_installed;
};
