// The main frame's timers, tray icon, handover, session end and close sequence.
#include "app/MainFrame.h"

#include <algorithm>
#include <utility>

#include "app/OpenFileHandover.h"
#include "dialogs/OptionsPage.h"
#include "foundation/Clock.h"
#include "foundation/Options.h"
#include "foundation/TimeParser.h"

namespace {

constexpr UINT kClockPeriod = 15000;
constexpr UINT kTrayHoverPeriod = 500;
constexpr int kTrayHintLift = 10;

bool SamePoint(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}

// The window the user answers while `window` is disabled: the topmost shown
// and enabled window it owns, directly or through another (the modal dialog,
// or the message box over it). Null while `window` is enabled.
HWND ModalWindowOver(HWND window)
{
    struct Search {
        HWND owner;
        HWND found;
    } search{window, nullptr};
    if (::IsWindowEnabled(window))
        return nullptr;
    // The thread's top-level windows come from the top down.
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND candidate, LPARAM parameter) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(parameter);
            if (!::IsWindowVisible(candidate) || !::IsWindowEnabled(candidate))
                return TRUE;
            for (HWND owner = ::GetWindow(candidate, GW_OWNER); owner; owner = ::GetWindow(owner, GW_OWNER))
                if (owner == search.owner) {
                    search.found = candidate;
                    return FALSE;
                }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

CMainFrame::CMainFrame()
{
    m_commandStates.AddEntry(kSummaryPane, CCommandStateMap::StatusBarPane);
    m_commandStates.AddEntry(kClockPane, CCommandStateMap::StatusBarPane);
    for (UINT command = ID_VIEW_PANE_FIRST; command <= ID_VIEW_PANE_LAST; ++command)
        m_commandStates.AddEntry(command, CCommandStateMap::MenuItem | CCommandStateMap::ToolBarButton);
    // Import and Export act on the category tree's category alone: until the
    // tree in use enables them they are drawn disabled, not as the menu has them.
    for (const UINT command : {ID_IMPORT, ID_EXPORT}) {
        m_commandStates.AddRuntimeEntry(command, CCommandStateMap::MenuItem | CCommandStateMap::ToolBarButton);
        m_commandStates.Enable(command, false);
    }
    m_doc.SetStatusBar(this);
    m_doc.SetOnlineSession(&m_onlineSession);
    m_doc.SetPrompts(&m_prompts);
}

CMainFrame::~CMainFrame()
{
    if (IsWindow())
        DestroyWindow();
    m_doc.SetStatusBar(nullptr);
    m_doc.SetPrompts(nullptr);
    m_doc.SetFindServices(nullptr, nullptr);
    m_doc.SetReportServices(nullptr);
    m_doc.SetOnlineSession(nullptr);
    m_doc.SetNewPlanListener(nullptr);
}

void CMainFrame::StartAutoSaveTimer()
{
    // Off where the options page reads it so (0, or what turns negative as a number), else within the page's
    // minutes: more would overflow the timer's milliseconds.
    const auto minutes = static_cast<int>(Options::GetAutoSave());
    const int kept = std::clamp(minutes, COptionsPage::kMinAutoSaveMinutes, COptionsPage::kMaxAutoSaveMinutes);
    m_autoSavePeriod = minutes > 0 && m_hWnd ? static_cast<UINT>(kept) * 60000 : 0;
    if (m_autoSavePeriod)
        SetTimer(kAutoSaveTimer, m_autoSavePeriod);
}

void CMainFrame::UpdateClock()
{
    m_commandStates.SetText(kClockPane, TimeParser::FormatTimeLocale(Clock::Now()));
    m_commandStates.UpdateStatusBar();
    SetTimer(kClockTimer, kClockPeriod);
}

void CMainFrame::SetPaneText(int pane, const EString& text)
{
    m_commandStates.SetText(static_cast<UINT>(pane), text);
    m_commandStates.UpdateStatusBar();
}

LRESULT CMainFrame::OnTimer(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    switch (wParam) {
    case kAutoSaveTimer:
        KillTimer(kAutoSaveTimer);
        // The open or replacement under way pumps this tick through its wait
        // or prompt; the copy waits for the plan it is of.
        if (m_doc.IsChangingPlan())
            m_autoCopyDue = true;
        else
            m_doc.SaveAutoCopy();
        StartAutoSaveTimer();
        break;
    case kClockTimer:
        KillTimer(kClockTimer);
        UpdateClock();
        break;
    case kTrayHoverTimer: {
        KillTimer(kTrayHoverTimer);
        POINT cursor = {};
        if (!::GetCursorPos(&cursor) || !SamePoint(cursor, m_lastTrayPoint)) {
            m_trayHint.Hide();
            break;
        }
        if (!m_trayHint.IsWindowVisible())
            m_trayHint.OnMouseMove(POINT{cursor.x, cursor.y - kTrayHintLift});
        SetTimer(kTrayHoverTimer, kTrayHoverPeriod);
        break;
    }
    default:
        handled = false;
        break;
    }
    return 0;
}

LRESULT CMainFrame::OnTrayNotify(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    if (LOWORD(lParam) != WM_MOUSEMOVE) {
        handled = false;
        return 0;
    }
    POINT cursor = {};
    if (::GetCursorPos(&cursor) && !SamePoint(cursor, m_lastTrayPoint)) {
        m_lastTrayPoint = cursor;
        SetTimer(kTrayHoverTimer, kTrayHoverPeriod);
    }
    return 0;
}

LRESULT CMainFrame::OnSetTrayHint(UINT, WPARAM, LPARAM, bool&)
{
    m_trayHint.SetText(L"");
    m_trayHint.SetText(m_doc.FormatDayPlanText().c_str());
    return 0;
}

LRESULT CMainFrame::OnActivate(UINT, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = false;
    // Brought forward while a dialog holds it (a click, another program): the
    // dialog comes in front again, or the window would look active and take nothing.
    if (LOWORD(wParam) != WA_INACTIVE && !IsWindowEnabled())
        PostMessage(WM_MAINFRAME_BRING_MODAL_FORWARD);
    const bool toOtherProgram = LOWORD(wParam) == WA_INACTIVE && lParam == 0;
    const bool minimized = HIWORD(wParam) != 0;
    // An unnamed document would ask for a name each time the user looks away.
    if ((toOtherProgram || minimized) && Options::GetSaveOnFocusLost() && !m_doc.GetPathName().IsEmpty())
        m_doc.Save();
    return 0;
}

LRESULT CMainFrame::OnQueryEndSession(UINT, WPARAM, LPARAM, bool& handled)
{
    m_doc.QuickSave();
    handled = false;
    return 0;
}

LRESULT CMainFrame::OnRestore(WORD, WORD, HWND, bool&)
{
    ShowWindow(::IsIconic(m_hWnd) ? SW_RESTORE : SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
    BringModalForward();
    return 0;
}

LRESULT CMainFrame::OnBringModalForward(UINT, WPARAM, LPARAM, bool&)
{
    BringModalForward();
    return 0;
}

void CMainFrame::BringModalForward()
{
    // The dialog the window waits on would stay hidden behind it, and the
    // window takes no click.
    if (const HWND modal = ModalWindowOver(m_hWnd)) {
        ::SetWindowPos(modal, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ::SetForegroundWindow(modal);
    }
}

LRESULT CMainFrame::OnExit(WORD, WORD, HWND, bool&)
{
    SendMessage(WM_MAINFRAME_EXIT, 0, 0);
    return 0;
}

LRESULT CMainFrame::OnExitRequest(UINT, WPARAM, LPARAM, bool&)
{
    PostMessage(WM_CLOSE, 1, 0);
    return 0;
}

LRESULT CMainFrame::OnClose(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    // A dialog, a script or an open still works on the plan: the close comes
    // after it, and after what came before it.
    if (IsHolding()) {
        HoldClose(wParam);
        return 0;
    }
    if (IsWindowVisible() && m_stateBuilt)
        m_stateMgr.Store();
    if (CloseOnlyHides(wParam)) {
        ShowWindow(SW_HIDE);
        return 0;
    }
    // The document clears "RestorePath", asks about unsaved changes and may
    // stop the close; the panes stay listed until the window is destroyed.
    handled = false;
    return 0;
}

LRESULT CMainFrame::OnDestroy(UINT, WPARAM, LPARAM, bool& handled)
{
    m_panes.clear();
    m_holdHooks.reset();
    ::PostQuitMessage(1);
    handled = false;
    return 0;
}

LRESULT CMainFrame::OnCopyData(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!record)
        return 0;
    if (!IsOpenFileRecord(record)) {
        handled = false;
        return 0;
    }
    const std::optional<EString> path = ReadOpenFileRecord(record);
    if (!path)
        return 0;
    // The sender waits for this answer: the open, with its save prompt,
    // comes after, in its turn among the requests that wait.
    m_held.Add(HeldRequest::OpenHandedOver(*path));
    PostMessage(WM_MODAL_WORK_ENDED, 0, 0);
    return 1;
}

bool CMainFrame::CloseOnlyHides(WPARAM wParam) const
{
    // Hidden to the notification area only where there is an icon to come back by.
    return wParam == 0 && Options::GetMinimizeToTrayIcon() && IsInstalled();
}
