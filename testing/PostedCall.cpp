/*
 * Runs a stored call when a WM_APP message reaches a hidden message-only window. Post queues that
 * message, so the call runs in whatever loop dispatches it. Ran tells whether it has run.
 */
#include "testing/PostedCall.h"

#include <utility>

namespace {

constexpr wchar_t kClassName[] = L"QuorvaneTestPostedCall";

} // namespace

PostedCall::PostedCall(std::function<void()> call) : m_call(std::move(call))
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = &PostedCall::Procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    ::RegisterClassW(&windowClass);
    m_window = ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance,
                                 nullptr);
    ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

PostedCall::~PostedCall()
{
    ::DestroyWindow(m_window);
}

void PostedCall::Post()
{
    ::PostMessageW(m_window, WM_APP, 0, 0);
}

LRESULT CALLBACK PostedCall::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<PostedCall*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_APP && self) {
        // The flag is set before the call, so a call that pumps messages or never returns still
        // counts as run.
        self->m_ran = true;
        self->m_call();
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}
