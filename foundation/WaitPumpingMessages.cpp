/*
 * Waits on a handle while dispatching the calling thread's messages, and runs work on a separate
 * thread behind such a wait. RunPumpingMessages hands RunWork a WorkOnThread that lives in its own
 * stack frame, so that frame must outlive the thread. It waits with WaitPumpingMessages and
 * afterwards rethrows any exception the work stored.
 */
#include "foundation/WaitPumpingMessages.h"

#include <objbase.h>

#include <exception>
#include <optional>

#include "foundation/ComError.h"
#include "foundation/ModalScope.h"
#include "foundation/StackThread.h"
#include "foundation/UniqueHandle.h"

bool WaitPumpingMessages(HANDLE object, DWORD limit)
{
    const ModalScope modal;
    std::optional<int> quitCode;
    bool signalled = false;
    // The deadline is fixed once, so time spent dispatching counts against the limit instead of
    // restarting it; with INFINITE, the deadline is unused.
    const ULONGLONG deadline = ::GetTickCount64() + limit;
    for (;;) {
        DWORD remaining = INFINITE;
        if (limit != INFINITE) {
            const ULONGLONG now = ::GetTickCount64();
            remaining = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
        }
        // MWMO_INPUTAVAILABLE: messages that arrived before the wait, and
        // were only looked at, wake it too.
        const DWORD result = ::MsgWaitForMultipleObjectsEx(1, &object, remaining, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (result == WAIT_OBJECT_0) {
            signalled = true;
            break;
        }
        // Any result other than a message wake-up, such as a timeout or WAIT_FAILED, ends the wait
        // unsignalled.
        if (result != WAIT_OBJECT_0 + 1)
            break;
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quitCode = static_cast<int>(message.wParam);
                // Only the last quit's code is kept; the loop goes on pumping so the rest of the
                // queue is still dispatched.
                continue;
            }
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    if (quitCode)
        ::PostQuitMessage(*quitCode);
    return signalled;
}

namespace {

struct WorkOnThread {
    const std::function<void()>& work;
    std::exception_ptr failure;
};

DWORD WINAPI RunWork(void* parameter)
{
    auto& run = *static_cast<WorkOnThread*>(parameter);
    // A failed initialization is thrown inside the try, so it reaches the caller as the work's
    // failure.
    const HRESULT initialized = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    try {
        if (FAILED(initialized))
            ThrowComError(initialized);
        run.work();
    } catch (...) {
        run.failure = std::current_exception();
    }
    // S_FALSE counts as success, so it is balanced by CoUninitialize as well.
    if (SUCCEEDED(initialized))
        ::CoUninitialize();
    return 0;
}

} // namespace

void RunPumpingMessages(const std::function<void()>& work, size_t stackBytes)
{
    WorkOnThread run{work, nullptr};
    const UniqueHandle thread = StartThreadOnStack(RunWork, &run, stackBytes);
    // The work holds this frame's objects: it is waited for whatever the wait says.
    if (!WaitPumpingMessages(thread.Get()))
        ::WaitForSingleObject(thread.Get(), INFINITE);
    if (run.failure)
        std::rethrow_exception(run.failure);
}
