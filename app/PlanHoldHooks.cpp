/*
 * Installs two per-thread hooks: one lets a filter swallow each message removed from the queue,
 * the other records top-level windows created while ModalScope is active. Only the first instance
 * on a thread installs them. s_installed points the static callbacks at that instance, and only
 * that instance unhooks on destruction. Both callbacks do their work through RunForSystem and end
 * with CallNextHookEx.
 */
#include "app/PlanHoldHooks.h"

#include <utility>

#include "foundation/ModalScope.h"
#include "foundation/SystemEntry.h"

thread_local PlanHoldHooks* PlanHoldHooks::s_installed = nullptr;

PlanHoldHooks::PlanHoldHooks(PostedFilter filter) : m_filter(std::move(filter))
{
    // A second instance on the same thread installs nothing, and its destructor leaves the first
    // instance's hooks in place.
    if (s_installed)
        return;
    const DWORD thread = ::GetCurrentThreadId();
    m_getMessageHook = ::SetWindowsHookExW(WH_GETMESSAGE, &PlanHoldHooks::OnGetMessage, nullptr, thread);
    m_windowHook = ::SetWindowsHookExW(WH_CBT, &PlanHoldHooks::OnWindowEvent, nullptr, thread);
    s_installed = this;
}

PlanHoldHooks::~PlanHoldHooks()
{
    if (s_installed != this)
        return;
    ::UnhookWindowsHookEx(m_getMessageHook);
    ::UnhookWindowsHookEx(m_windowHook);
    s_installed = nullptr;
}

LRESULT CALLBACK PlanHoldHooks::OnGetMessage(int code, WPARAM wParam, LPARAM lParam)
{
    // A peek that leaves the message in the queue sees it again when it is taken.
    if (code == HC_ACTION && wParam == PM_REMOVE && s_installed) {
        auto* message = reinterpret_cast<MSG*>(lParam);
        RunForSystem(L"PlanHoldHooks::OnGetMessage", [&] {
            // The loop that took the message still dispatches it, but as WM_NULL it does nothing.
            if (s_installed->m_filter && s_installed->m_filter(*message))
                message->message = WM_NULL;
        });
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK PlanHoldHooks::OnWindowEvent(int code, WPARAM wParam, LPARAM lParam)
{
    if (s_installed) {
        const auto window = reinterpret_cast<HWND>(wParam);
        RunForSystem(L"PlanHoldHooks::OnWindowEvent", [&] {
            if (code == HCBT_CREATEWND && ModalScope::IsActive()) {
                const CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
                // Child windows are skipped, so the set holds only top-level windows.
                if (!(create->style & WS_CHILD))
                    s_installed->m_workWindows.insert(window);
            } else if (code == HCBT_DESTROYWND) {
                // Erasing on every destroy, modal or not, keeps a reused handle from counting as a
                // work window.
                s_installed->m_workWindows.erase(window);
            }
        });
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
