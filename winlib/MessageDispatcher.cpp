#include "winlib/MessageDispatcher.h"

#include <algorithm>

#include "foundation/CaughtException.h"
#include "foundation/PrivateMessages.h"
#include "winlib/MessageName.h"

// One message being dispatched; its end restores the outer message, also
// when a handler threw, and sends the final message after the outermost one.
class CMessageDispatcher::Scope {
public:
    Scope(CMessageDispatcher& owner, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
        : m_owner(owner), m_outer(owner.m_currentMessage), m_message{hwnd, message, wParam, lParam, 0, {0, 0}}
    {
        ++m_owner.m_depth;
        m_owner.m_currentMessage = &m_message;
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    ~Scope()
    {
        m_owner.m_currentMessage = m_outer;
        if (m_message.message == WM_NCDESTROY) {
            m_owner.Unhook();
            m_owner.m_destroyed = true;
        }
        if (--m_owner.m_depth > 0 || !m_owner.m_destroyed)
            return;
        m_owner.m_destroyed = false;
        // Nothing may leave a destructor; the object may be gone afterwards.
        try {
            m_owner.OnFinalMessage(m_message.hwnd);
        } catch (...) {
            LogCaughtException(L"OnFinalMessage");
        }
    }

private:
    CMessageDispatcher& m_owner;
    const MSG* m_outer;
    const MSG m_message;
};

CMessageDispatcher::~CMessageDispatcher()
{
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return;
    const HWND hwnd = m_hWnd;
    const bool ownWindow = !IsSubclassed();
    Unhook();
    if (ownWindow)
        ::DestroyWindow(hwnd);
}

void CMessageDispatcher::HookAtOffset(HWND hwnd, int offset)
{
    m_hWnd = hwnd;
    m_offset = offset;
    ::SetWindowLongPtrW(hwnd, offset, reinterpret_cast<LONG_PTR>(this));
}

bool CMessageDispatcher::HookBySubclass(HWND hwnd, SUBCLASSPROC procedure)
{
    // The object is the subclass's id: under one id shared by all, a second
    // object subclassing the window took the first one's place, and its
    // removal left the window with neither.
    if (!::SetWindowSubclass(hwnd, procedure, reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this)))
        return false;
    m_hWnd = hwnd;
    m_subclassProc = procedure;
    return true;
}

CMessageDispatcher* CMessageDispatcher::FromWindow(HWND hwnd)
{
    // Another thread's object may go at any moment; a window of no object answers 0.
    if (!hwnd || ::GetWindowThreadProcessId(hwnd, nullptr) != ::GetCurrentThreadId())
        return nullptr;
    return reinterpret_cast<CMessageDispatcher*>(::SendMessageW(hwnd, WM_WINLIB_OBJECT, 0, 0));
}

void CMessageDispatcher::AddFrontMap(CMessageMap& map)
{
    if (std::find(m_frontMaps.begin(), m_frontMaps.end(), &map) == m_frontMaps.end())
        m_frontMaps.insert(m_frontMaps.begin(), &map);
}

void CMessageDispatcher::RemoveFrontMap(CMessageMap& map)
{
    std::erase(m_frontMaps, &map);
}

void CMessageDispatcher::Unhook()
{
    // The maps were put in front of this window; the object may take another one.
    m_frontMaps.clear();
    if (m_subclassProc)
        ::RemoveWindowSubclass(m_hWnd, m_subclassProc, reinterpret_cast<UINT_PTR>(this));
    else if (m_offset >= 0)
        ::SetWindowLongPtrW(m_hWnd, m_offset, 0);
    m_subclassProc = nullptr;
    m_offset = -1;
    m_hWnd = nullptr;
}

bool CMessageDispatcher::Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    const Scope scope(*this, hwnd, message, wParam, lParam);
    result = 0;
    // Told its own thread only: another process learns nothing of its memory.
    if (message == WM_WINLIB_OBJECT && ::InSendMessageEx(nullptr) == ISMEX_NOSEND) {
        result = reinterpret_cast<LRESULT>(this);
        return true;
    }
    // The last map added sees the message first, as the last subclass would.
    for (size_t i = 0; i < m_frontMaps.size(); ++i)
        if (m_frontMaps[i]->ProcessWindowMessage(hwnd, message, wParam, lParam, result))
            return true;
    return Answer(hwnd, message, wParam, lParam, result);
}

void CMessageDispatcher::LogHandlerException(UINT message)
{
    LogCaughtException(MessageName(message).c_str());
}
