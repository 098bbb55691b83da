// CBusyWindow: while a long piece of work runs, a small window over the main window says what is being done and shows a moving bar; the main window takes no input meanwhile.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "foundation/EString.h"
#include "foundation/MessageMap.h"
#include "foundation/ModalScope.h"
#include "winlib/WindowImpl.h"

// Made before the work and destroyed after it, on the owner's thread, which
// keeps dispatching messages meanwhile (RunPumpingMessages): the owner then
// repaints and answers, and the bar moves, but clicks and keys reach none of
// the thread's windows (the owner, its panes, a pane floated off it), so no
// second command starts in the middle of the work.
class CBusyWindow : public CWindowImpl<CBusyWindow> {
public:
    static constexpr int kMargin = 12;
    static constexpr int kBarHeight = 16;
    static constexpr int kMinimumWidth = 300;
    static constexpr int kButtonWidth = 80;
    static constexpr int kButtonHeight = 24;

    static WindowClass GetWindowClass()
    {
        WindowClass info;
        info.name = L"QuorvaneBusy";
        info.background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        return info;
    }

    // Shown centred over the owner; the thread's other shown windows are
    // disabled until the destructor runs, which gives the keyboard focus
    // back. Without an owner nothing is shown. Work that can be stopped
    // hands the way to stop it: a Cancel button under the bar, which it
    // answers as it answers Esc, once.
    CBusyWindow(HWND owner, const EString& text, std::function<void()> cancel = {});
    CBusyWindow(const CBusyWindow&) = delete;
    CBusyWindow& operator=(const CBusyWindow&) = delete;
    ~CBusyWindow() override;

    // Stops the work of the innermost busy window shown, as its Cancel does;
    // false when none is shown or its work cannot be stopped.
    static bool CancelShown();

    BEGIN_MESSAGE_MAP(CBusyWindow)
        ON_MESSAGE(WM_CLOSE, OnClose)
        ON_MESSAGE(WM_KEYDOWN, OnKeyDown)
        ON_COMMAND(IDCANCEL, OnCancel)
    END_MESSAGE_MAP()

private:
    // Alt+F4 cannot take the notice away while the work runs.
    LRESULT OnClose(UINT, WPARAM, LPARAM, bool&) { return 0; }
    LRESULT OnKeyDown(UINT, WPARAM key, LPARAM, bool& handled);
    LRESULT OnCancel(WORD, WORD, HWND, bool&);

    static BOOL CALLBACK DisableShownWindow(HWND window, LPARAM self);

    // Held from before the window is made: it belongs to the work that holds
    // the plan, and what is sent to it (its Cancel) is never held.
    const ModalScope m_scope;
    // The windows this one disabled, enabled again when it goes.
    std::vector<HWND> m_disabled;
    HWND m_focus = nullptr;
    std::function<void()> m_cancel;
    // The busy window shown before this one, while this one stands.
    CBusyWindow* m_outer = nullptr;

    static thread_local CBusyWindow* s_shown;
};
