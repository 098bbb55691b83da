// PostedCall: a call run when whatever loop pumps at the time dispatches it.
#pragma once

#include <windows.h>

#include <functional>

// Posted from before a wait, a dialog or a drop, it runs inside it: the
// tests' way to act while the program's own work pumps messages.
class PostedCall {
public:
    explicit PostedCall(std::function<void()> call);
    ~PostedCall();
    PostedCall(const PostedCall&) = delete;
    PostedCall& operator=(const PostedCall&) = delete;

    void Post();
    bool Ran() const { return m_ran; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::function<void()> m_call;
    HWND m_window = nullptr;
    bool m_ran = false;
};
