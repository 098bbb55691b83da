// The main frame's hold: what arrives while a dialog, a wait or an open holds the plan waits in one queue and is carried out after it, in the order it came.
#include "app/MainFrame.h"

#include <utility>
#include <vector>

#include "dialogs/BusyWindow.h"
#include "foundation/BoolSwitch.h"
#include "foundation/Log.h"

namespace {

bool IsRecentFile(WORD id)
{
    return id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST;
}

// Input as the user gives it: the system never routes it to a disabled window.
bool IsInput(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

} // namespace

bool CMainFrame::IsPlanInHand() const
{
    return ModalScope::IsActive() || m_doc.IsOpeningPlan();
}

bool CMainFrame::IsHolding() const
{
    // Requests still waiting keep their turn before whatever comes next.
    return IsPlanInHand() || (!m_held.Empty() && !m_carryingOut);
}

void CMainFrame::InstallHoldHooks()
{
    m_holdHooks.emplace([this](const MSG& message) { return HoldPosted(message); });
}

bool CMainFrame::IsPlanWindow(HWND window) const
{
    if (!window || !m_hWnd)
        return false;
    const HWND root = ::GetAncestor(window, GA_ROOT);
    if (root == m_hWnd)
        return true;
    // A floating pane or a modeless window of the plan (Find, the tracking
    // window), not the dialog, message box or busy window of the work in hand.
    return !(m_holdHooks && m_holdHooks->IsWorkWindow(root)) && ::GetAncestor(root, GA_ROOTOWNER) == m_hWnd;
}

bool CMainFrame::HoldPosted(const MSG& message)
{
    if (!IsHolding() || !IsPlanWindow(message.hwnd))
        return false;
    if (message.message == WM_COMMAND) {
        // Whatever its shape, from whichever program: it waits its turn.
        return Hold(message.hwnd, message.wParam, message.lParam);
    }
    // Posted as if the user clicked or typed on a window the work in hand has disabled.
    return IsInput(message.message) && !::IsWindowEnabled(::GetAncestor(message.hwnd, GA_ROOT));
}

void CMainFrame::DisablePlanWindows()
{
    struct Search {
        CMainFrame& frame;
        std::vector<HWND>& disabled;
    } search{*this, m_disabledPlanWindows};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(parameter);
            if (window != search.frame.m_hWnd && ::IsWindowEnabled(window) && search.frame.IsPlanWindow(window)) {
                ::EnableWindow(window, FALSE);
                search.disabled.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
}

void CMainFrame::EnablePlanWindows()
{
    for (const HWND window : std::exchange(m_disabledPlanWindows, {}))
        if (::IsWindow(window))
            ::EnableWindow(window, TRUE);
}

bool CMainFrame::Hold(HWND window, WPARAM wParam, LPARAM lParam)
{
    const WORD id = LOWORD(wParam);
    if (id == ID_APP_RESTORE)
        return false;
    if (id == ID_APP_EXIT || id == ID_TRAY_EXIT) {
        // Exit takes its place among the requests as the close it asks for.
        HoldClose(1);
    } else if (IsRecentFile(id)) {
        // The open under way puts its own file first: the entry is kept by its path.
        EString path;
        if (m_doc.GetRecentList().GetFromList(id, path))
            m_held.Add(HeldRequest::OpenRecent(std::move(path)));
    } else {
        m_held.Add(HeldRequest::Command(window, wParam, lParam));
    }
    return true;
}

void CMainFrame::HoldClose(WPARAM wParam)
{
    m_held.Add(HeldRequest::Close(wParam));
    // The user who leaves the program waits for no find or mail it no longer
    // wants: work that can be stopped is stopped, as by its Cancel.
    if (!CloseOnlyHides(wParam))
        CBusyWindow::CancelShown();
}

LRESULT CMainFrame::OnCommandWhileModal(UINT, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = false;
    if (!IsHolding())
        return 0;
    // A control's own news (a focus change, a list dropped down) is no
    // request; a menu's, a key's, a button's or another program's is.
    const WORD code = HIWORD(wParam);
    const bool request = ::InSendMessage() || lParam == 0 || code <= 1 || code == CBN_SELENDOK;
    handled = request && Hold(m_hWnd, wParam, lParam);
    return 0;
}

LRESULT CMainFrame::OnModalWorkEnded(UINT, WPARAM, LPARAM, bool&)
{
    if (IsPlanInHand() || m_carryingOut)
        return 0;
    if (m_holdHooks)
        m_holdHooks->ForgetWorkWindows();
    CarryOutHeldRequests();
    return 0;
}

void CMainFrame::SaveDueAutoCopy()
{
    if (!m_autoCopyDue || m_doc.IsChangingPlan())
        return;
    m_autoCopyDue = false;
    if (m_autoSavePeriod) {
        m_doc.SaveAutoCopy();
        KillTimer(kAutoSaveTimer);
        StartAutoSaveTimer();
    }
}

void CMainFrame::CarryOutHeldRequests()
{
    // One after the other, as the user gave them: one that opens a dialog is
    // done before the next starts. Work that holds the plan again stops the
    // round; its end brings the rest. A copy's tick that came meanwhile is
    // of the plan in place, before what was asked after it.
    SaveDueAutoCopy();
    while (!m_held.Empty() && !IsPlanInHand() && IsWindow()) {
        const HeldRequest request = m_held.TakeFirst();
        const BoolSwitch carrying(m_carryingOut);
        CarryOut(request);
        SaveDueAutoCopy();
    }
}

void CMainFrame::CarryOut(const HeldRequest& request)
{
    switch (request.kind) {
    case HeldRequest::Kind::kCommand:
        // A pane's window lives as long as the frame; another may be gone.
        if (::IsWindow(request.window))
            ::SendMessageW(request.window, WM_COMMAND, request.wParam, request.lParam);
        else
            LogMessage(L"A held command %u for a window that is gone was dropped\n", LOWORD(request.wParam));
        break;
    case HeldRequest::Kind::kClose:
        SendMessage(WM_CLOSE, request.wParam, 0);
        // A close that reached the save prompt decided about the plan: the
        // user who cancelled it keeps this plan and is not asked again.
        if (IsWindow() && !CloseOnlyHides(request.wParam))
            m_held.DropPlanReplacements();
        break;
    case HeldRequest::Kind::kOpenHandedOver:
        if (m_doc.SaveModified())
            m_doc.OpenPath(request.path);
        break;
    case HeldRequest::Kind::kOpenRecent:
        m_doc.OpenRecentFile(request.path);
        break;
    }
}
