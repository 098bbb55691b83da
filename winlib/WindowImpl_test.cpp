/*
 * Tests for CWindowImpl, CSelfDeletingWindowImpl and ForwardMessage. They check when an object is
 * bound to its window and when it is released, that OnFinalMessage runs after the handler that
 * destroyed the window, subclassing of an existing control, and objects that delete themselves.
 * Helper classes record what they see, either in the shared g_events or in vectors of their own,
 * and each test compares the recorded sequence with the one it expects. Every test that reads
 * g_events clears it first, because the vector outlives each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include "winlib/ForwardMessage.h"
#include "winlib/SelfDeletingWindowImpl.h"
#include "winlib/WindowImpl.h"

namespace {

// CTracedWindow answers this message by destroying its own window from inside a handler.
constexpr UINT kDestroyYourself = WM_USER + 1;
std::vector<std::string> g_events;

// Records create, destroy and final events. "create attached" is recorded only if m_hWnd already
// equals the window the current message was sent to.
class CTracedWindow : public CWindowImpl<CTracedWindow> {
public:
    BEGIN_MESSAGE_MAP(CTracedWindow)
        ON_MESSAGE(WM_CREATE, OnCreate)
        ON_MESSAGE(WM_DESTROY, OnDestroy)
        ON_MESSAGE(kDestroyYourself, OnDestroyYourself)
    END_MESSAGE_MAP()

    void OnFinalMessage(HWND) override { g_events.push_back(m_hWnd ? "final, still attached" : "final"); }

    // With title L"T" this records "create attached T". With an empty title it records "create
    // attached".
    LRESULT OnCreate(UINT, WPARAM, LPARAM lParam, bool&)
    {
        // For WM_CREATE, lParam points to the CREATESTRUCTW passed to window creation.
        const auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        g_events.push_back(std::string("create ") + (m_hWnd && GetCurrentMessage()->hwnd == m_hWnd ? "attached" : "?") +
                           (create->lpszName && create->lpszName == std::wstring(L"T") ? " T" : ""));
        return 0;
    }
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool& handled)
    {
        g_events.push_back("destroy");
        // Declining the message passes WM_DESTROY on to default processing.
        handled = false;
        return 0;
    }
    LRESULT OnDestroyYourself(UINT, WPARAM, LPARAM, bool&)
    {
        // The window is destroyed here, yet the tests expect "handler returns" to be recorded
        // before "final". So the final message waits until this handler has returned.
        DestroyWindow();
        g_events.push_back("handler returns");
        return 0;
    }
};

// Frees itself in OnFinalMessage. The destructor sets the caller's flag, so the test can see the
// deletion without touching the freed object.
class CSelfDeletingWindow : public CWindowImpl<CSelfDeletingWindow> {
public:
    explicit CSelfDeletingWindow(bool& deleted) : m_deleted(deleted) {}
    ~CSelfDeletingWindow() override { m_deleted = true; }
    BEGIN_MESSAGE_MAP(CSelfDeletingWindow)
    END_MESSAGE_MAP()
    void OnFinalMessage(HWND) override { delete this; }

private:
    // Refers to the caller's bool, which must outlive this object.
    bool& m_deleted;
};

// Counts the characters an edit control receives, through a subclass.
class CCharCounter : public CWindowImpl<CCharCounter> {
public:
    BEGIN_MESSAGE_MAP(CCharCounter)
        ON_MESSAGE(WM_CHAR, OnChar)
    END_MESSAGE_MAP()
    LRESULT OnChar(UINT, WPARAM, LPARAM, bool& handled)
    {
        ++count;
        // Declining lets the edit control's own procedure still insert the character; the test
        // checks for the text "ab".
        handled = false;
        return 0;
    }
    int count = 0;
};

// Notes the first messages it receives and whether it was bound then; makes
// a child of another class from its own WM_CREATE when asked.
class CEarlyWindow : public CWindowImpl<CEarlyWindow> {
public:
    BEGIN_MESSAGE_MAP(CEarlyWindow)
        ON_MESSAGE(WM_GETMINMAXINFO, OnNote)
        ON_MESSAGE(WM_NCCREATE, OnNote)
        ON_MESSAGE(WM_CREATE, OnCreate)
        ON_FORWARDED_MESSAGE(OnForwarded)
    END_MESSAGE_MAP()

    LRESULT OnNote(UINT message, WPARAM, LPARAM, bool& handled)
    {
        // If the object is bound when WM_GETMINMAXINFO arrives, this records "minmax attached"; if
        // not, "minmax ?".
        events.push_back(std::string(message == WM_GETMINMAXINFO ? "minmax" : "nccreate") +
                         (m_hWnd && GetCurrentMessage()->hwnd == m_hWnd ? " attached" : " ?"));
        handled = false;
        return 0;
    }
    LRESULT OnCreate(UINT, WPARAM, LPARAM, bool&)
    {
        if (makeChild)
            child.Create(CreateArgs{.parent = m_hWnd, .style = WS_CHILD});
        return 0;
    }
    // Takes only WM_KEYDOWN, which is why ForwardMessage returns true for a key press and false
    // for a character.
    bool OnForwarded(MSG* message) { return message->message == WM_KEYDOWN; }

    std::vector<std::string> events;
    bool makeChild = false;
    CTracedWindow child;
};

// A class of the test's own whose procedure notes the window each message
// reached it for: the default processing of the window below.
constexpr UINT kDestroyThenDefault = WM_USER + 2;
// Holds the window of each kDestroyThenDefault message that reached NotingProc.
std::vector<HWND> g_defaultWindows;

LRESULT CALLBACK NotingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kDestroyThenDefault)
        g_defaultWindows.push_back(hwnd);
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

const wchar_t* NotingClass()
{
    // A function-local static, so the class is registered only on the first call.
    static const ATOM atom = [] {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = NotingProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"WinlibTestNoting";
        return ::RegisterClassExW(&wc);
    }();
    // Returns nullptr if registration failed.
    return atom ? L"WinlibTestNoting" : nullptr;
}

// Destroys its own window and leaves the message to the default, by
// declining it or by calling the default itself.
class CDestroyingWindow : public CWindowImpl<CDestroyingWindow> {
public:
    // Builds on the noting class, so messages left to default processing can be seen in
    // g_defaultWindows.
    static WindowClass GetWindowClass() { return {.name = L"WinlibTestDestroying", .baseName = NotingClass()}; }
    BEGIN_MESSAGE_MAP(CDestroyingWindow)
        ON_MESSAGE(kDestroyThenDefault, OnDestroyThenDefault)
    END_MESSAGE_MAP()
    LRESULT OnDestroyThenDefault(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
    {
        // The window is destroyed before the default runs, and m_hWnd is null afterwards. Either
        // way, the test expects NotingProc to see the message exactly once, for the original
        // handle.
        DestroyWindow();
        if (callsDefault)
            return DefWindowProc(message, wParam, lParam);
        handled = false;
        return 0;
    }
    bool callsDefault = false;
};

// Lives in memory of its own that is marked, not freed, when it is deleted:
// a write to the object after it deleted itself shows.
class CCountedWindow : public CSelfDeletingWindowImpl<CCountedWindow> {
public:
    // Byte that operator delete writes over the object's memory.
    static constexpr unsigned char kDeleted = 0xDD;

    // Hands out the single static buffer, zeroed, so only one instance can exist at a time.
    // Requests larger than 512 bytes throw bad_alloc.
    static void* operator new(size_t size)
    {
        if (size > sizeof(s_memory))
            throw std::bad_alloc();
        s_size = size;
        std::fill_n(s_memory, size, 0);
        return s_memory;
    }
    // Marks the memory instead of freeing it, so UntouchedSinceDeleted can detect any later write.
    static void operator delete(void*) { std::fill_n(s_memory, s_size, kDeleted); }
    // True only if every byte of the last allocation still holds kDeleted.
    static bool UntouchedSinceDeleted()
    {
        return std::all_of(s_memory, s_memory + s_size, [](unsigned char byte) { return byte == kDeleted; });
    }

    CCountedWindow(int& destructions, bool refuseCreation) : m_destructions(destructions), m_refuse(refuseCreation) {}
    ~CCountedWindow() override { ++m_destructions; }
    BEGIN_MESSAGE_MAP(CCountedWindow)
        ON_MESSAGE(WM_CREATE, OnCreate)
    END_MESSAGE_MAP()
    LRESULT OnCreate(UINT, WPARAM, LPARAM, bool&) { return m_refuse ? -1 : 0; }

private:
    alignas(std::max_align_t) static inline unsigned char s_memory[512] = {};
    static inline size_t s_size = 0;
    int& m_destructions;
    bool m_refuse;
};

} // namespace

TEST(WindowImplTest, TheObjectIsAttachedBeforeCreateAndLetGoAfterDestroy)
{
    g_events.clear();
    CTracedWindow window;
    const HWND hwnd = window.Create(CreateArgs{.title = L"T"});
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(window.m_hWnd, hwnd);
    window.DestroyWindow();
    // Destroying through the object ends the window and then clears m_hWnd. The "final" entry
    // shows m_hWnd was already cleared when OnFinalMessage ran.
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(window.m_hWnd, nullptr);
    EXPECT_EQ(g_events, (std::vector<std::string>{"create attached T", "destroy", "final"}));
    // A second Create on the same object makes a new window.
    EXPECT_TRUE(window.Create(CreateArgs{}));
}

TEST(WindowImplTest, FinalMessageWaitsForTheHandlerThatDestroyedTheWindow)
{
    g_events.clear();
    CTracedWindow window;
    ASSERT_TRUE(window.Create(CreateArgs{}));
    g_events.clear();
    // "destroy" is recorded during the handler's own DestroyWindow call, before the handler
    // records "handler returns".
    window.SendMessage(kDestroyYourself);
    EXPECT_EQ(g_events, (std::vector<std::string>{"destroy", "handler returns", "final"}));
}

TEST(WindowImplTest, DestroyingTheObjectFirstUnhooksThenDestroysTheWindow)
{
    g_events.clear();
    HWND hwnd = nullptr;
    {
        CTracedWindow window;
        hwnd = window.Create(CreateArgs{});
        ASSERT_TRUE(hwnd);
    }
    // The destructor destroyed the window. g_events gains no "destroy" or "final" entry, because
    // the object is unhooked first.
    EXPECT_FALSE(::IsWindow(hwnd));
    // No message reached the object once its destructor had begun.
    EXPECT_EQ(g_events, (std::vector<std::string>{"create attached"}));
}

TEST(WindowImplTest, TheDefaultOfAHandlerThatDestroyedItsWindowGoesToThatWindow)
{
    // Covers both ways of leaving the message to the default: declining it, and calling
    // DefWindowProc after DestroyWindow.
    for (const bool callsDefault : {false, true}) {
        g_defaultWindows.clear();
        CDestroyingWindow window;
        window.callsDefault = callsDefault;
        const HWND hwnd = window.Create(CreateArgs{});
        ASSERT_TRUE(hwnd) << callsDefault;
        ::SendMessageW(hwnd, kDestroyThenDefault, 0, 0);
        EXPECT_FALSE(::IsWindow(hwnd)) << callsDefault;
        EXPECT_EQ(window.m_hWnd, nullptr) << callsDefault;
        EXPECT_EQ(g_defaultWindows, std::vector<HWND>{hwnd}) << callsDefault;
    }
}

TEST(WindowImplTest, AnObjectMayDeleteItselfInItsFinalMessage)
{
    bool deleted = false;
    // Never deleted here; OnFinalMessage frees it, and the flag confirms that.
    auto* window = new CSelfDeletingWindow(deleted);
    const HWND hwnd = window->Create(CreateArgs{});
    ASSERT_TRUE(hwnd);
    ::DestroyWindow(hwnd);
    EXPECT_TRUE(deleted);
}

TEST(WindowImplTest, SubclassingSeesTheControlsMessagesAndKeepsItsBehaviour)
{
    // A top-level edit control that no CWindowImpl object created.
    const HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(edit);
    {
        CCharCounter counter;
        ASSERT_TRUE(counter.SubclassWindow(edit));
        // The object is already attached, so a second subclass attempt returns false.
        EXPECT_FALSE(counter.SubclassWindow(edit)); // one window per object
        ::SendMessageW(edit, WM_CHAR, L'a', 1);
        ::SendMessageW(edit, WM_CHAR, L'b', 1);
        EXPECT_EQ(counter.count, 2);
        // The text proves the control's own procedure still handled both characters.
        EXPECT_EQ(CWindow(edit).GetWindowText(), L"ab");
    }
    // The object went; the control lives on with its own procedure only.
    ASSERT_TRUE(::IsWindow(edit));
    ::SendMessageW(edit, WM_CHAR, L'c', 1);
    EXPECT_EQ(CWindow(edit).GetWindowText(), L"abc");

    // Two objects subclass the same control at once, layered one over the other.
    CCharCounter again, alongside;
    ASSERT_TRUE(again.SubclassWindow(edit));
    ASSERT_TRUE(alongside.SubclassWindow(edit));
    ::SendMessageW(edit, WM_CHAR, L'd', 1);
    // Only "d" has been counted by again so far, since the earlier characters were sent before it
    // subclassed.
    EXPECT_EQ(again.count, 1) << "a second object subclassing the control leaves the first in place";
    EXPECT_EQ(alongside.UnsubclassWindow(), edit);
    ::SendMessageW(edit, WM_CHAR, L'e', 1);
    EXPECT_EQ(again.count, 2) << "nor does its removal take the first away";
    EXPECT_EQ(again.UnsubclassWindow(), edit);
    ::SendMessageW(edit, WM_CHAR, L'f', 1);
    // "f" arrived after both objects unsubclassed, so neither count changes, while the control
    // still appends it.
    EXPECT_EQ(again.count, 2);
    EXPECT_EQ(alongside.count, 1);
    EXPECT_EQ(CWindow(edit).GetWindowText(), L"abcdef");
    ::DestroyWindow(edit);
}

TEST(WindowImplTest, TheObjectIsBoundAtTheFirstMessageEvenBeforeNcCreate)
{
    CEarlyWindow window;
    ASSERT_TRUE(window.Create(CreateArgs{.rect = {0, 0, 200, 100}}));
    // A top-level window receives WM_GETMINMAXINFO first.
    ASSERT_GE(window.events.size(), 2u);
    // WM_GETMINMAXINFO arrives before WM_NCCREATE, and the object is already bound for both.
    EXPECT_EQ(window.events[0], "minmax attached");
    EXPECT_EQ(window.events[1], "nccreate attached");
}

TEST(WindowImplTest, AWindowMadeInsideAnothersCreationBindsItsOwnObject)
{
    g_events.clear();
    CEarlyWindow window;
    window.makeChild = true;
    ASSERT_TRUE(window.Create(CreateArgs{}));
    ASSERT_TRUE(window.child.m_hWnd);
    EXPECT_EQ(::GetParent(window.child.m_hWnd), window.m_hWnd);
    // Only the child records to g_events, because the parent is a CEarlyWindow. The child's
    // "create attached" shows it bound to its own object despite the nested creation.
    EXPECT_EQ(g_events, (std::vector<std::string>{"create attached"}));
    // A window of the class made without an object runs on the default processing.
    const HWND bare = ::CreateWindowExW(0, MAKEINTATOM(::GetClassLongPtrW(window.m_hWnd, GCW_ATOM)), L"", WS_POPUP, 0, 0,
                                        10, 10, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(bare);
    EXPECT_EQ(window.events.size(), 2u);
    ::DestroyWindow(bare);
}

TEST(WindowImplTest, ASelfDeletingWindowGoesWithItsWindowOrWhenCreationFails)
{
    struct Case {
        const char* name;
        bool refuseCreation;
        bool windowMade;
        bool destroyedByTheObject;
    };
    for (const Case& c : {Case{"destroyed by the system", false, true, false},
                          Case{"destroyed by the object", false, true, true},
                          Case{"creation refused", true, false, false}}) {
        int destructions = 0;
        // New constructs the object in CCountedWindow's buffer and creates the window. The tests
        // expect nullptr when WM_CREATE refuses.
        CCountedWindow* window = CCountedWindow::New(CreateArgs{.style = WS_POPUP}, destructions, c.refuseCreation);
        EXPECT_EQ(window != nullptr, c.windowMade) << c.name;
        if (window) {
            EXPECT_EQ(destructions, 0) << c.name;
            if (c.destroyedByTheObject)
                EXPECT_TRUE(window->DestroyWindow()) << c.name;
            else
                ::DestroyWindow(window->m_hWnd);
        }
        // Each case must destroy the object exactly once: whether the system destroys the window,
        // the object destroys it, or creation fails.
        EXPECT_EQ(destructions, 1) << c.name;
        // No write reached the memory after the object deleted itself.
        EXPECT_TRUE(CCountedWindow::UntouchedSinceDeleted()) << c.name;
    }
}

TEST(WindowImplTest, AForwardedMessageIsTakenOnlyByAWindowThatAnswersIt)
{
    CEarlyWindow taker;
    CTracedWindow other;
    ASSERT_TRUE(taker.Create(CreateArgs{}));
    ASSERT_TRUE(other.Create(CreateArgs{}));
    // The fields are hwnd, message, wParam, lParam, time and pt.
    MSG key = {taker.m_hWnd, WM_KEYDOWN, VK_F2, 0, 0, {0, 0}};
    MSG character = {taker.m_hWnd, WM_CHAR, L'a', 0, 0, {0, 0}};
    EXPECT_TRUE(ForwardMessage(taker.m_hWnd, &key));
    EXPECT_FALSE(ForwardMessage(taker.m_hWnd, &character));
    // CTracedWindow has no forwarded-message handler, so it does not take the key.
    EXPECT_FALSE(ForwardMessage(other.m_hWnd, &key));
}
