/*
 * Turns a toolbar into a menu bar: AttachMenu makes one drop-down title button per top-level item
 * of a menu, and opening a title runs the system's popup loop below it through Track. While a
 * title's menu is open, a message-filter hook passes keys and mouse moves to OnMenuInput; moving
 * to another title records it in m_nextIndex and ends the menu, and OpenMenu's loop then opens
 * that title. Each popup's items are made owner-drawn by TakeOverItems when it opens, drawn with
 * the icons gathered by AddIcon, answered for letters in OnMenuChar, and restored by GiveBackItems
 * when tracking ends. Alt, F10 and mnemonics reach the bar through PreTranslateMessage and through
 * the frame messages CFrameHook routes to ProcessFrameMessage. Chosen commands are posted to the
 * frame as WM_COMMAND.
 */
#include "winlib/CommandBar.h"

#include <algorithm>

#include "foundation/ModalScope.h"
#include "foundation/SystemEntry.h"

#include "winlib/DeviceContext.h"
#include "winlib/GdiObject.h"
#include "winlib/MenuText.h"
#include "winlib/MessageLoop.h"

namespace {

// The bar whose title menu is open, and the hook that watches the keys and
// the mouse of the system's menu loop meanwhile. One menu loop runs at a time.
CCommandBar* g_trackingBar = nullptr;
// The hook of the current tracking, handed to CallNextHookEx; null while the tracked popup is not
// a title's menu.
HHOOK g_menuInputHook = nullptr;

// Track strips these from the caller's flags and then adds TPM_NOANIMATION back alone.
constexpr UINT kAnimationFlags =
    TPM_HORPOSANIMATION | TPM_HORNEGANIMATION | TPM_VERPOSANIMATION | TPM_VERNEGANIMATION | TPM_NOANIMATION;

// Reads an item's text by position in two calls: the first only learns the length, the second
// fills a buffer of that length plus the terminator. For "&File" the first call gives cch 5, the
// buffer holds 6, and resizing to the 5 the second call reports drops the terminator. No text or a
// failed read gives an empty string.
EString MenuItemText(HMENU menu, UINT position)
{
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    if (!::GetMenuItemInfoW(menu, position, TRUE, &info) || info.cch == 0)
        return EString();
    EString text(static_cast<size_t>(info.cch) + 1, L'\0');
    info.dwTypeData = text.data();
    // On input cch is the size of the buffer, terminator included.
    info.cch += 1;
    ::GetMenuItemInfoW(menu, position, TRUE, &info);
    text.resize(info.cch);
    return text;
}

} // namespace

// Routes the frame's messages through the bar before the frame's own map: a
// frame of this library takes the bar's map in front of its own, any other
// frame is subclassed.
class CCommandBar::CFrameHook : public CWindowImplRoot {
public:
    explicit CFrameHook(CCommandBar& bar) : m_bar(bar) {}
    ~CFrameHook() override { Detach(); }
    void Attach(HWND frame)
    {
        // FromWindow finds this library's object for the frame; it is kept so Detach can later
        // check the window still answers with it.
        if ((m_frameObject = FromWindow(frame))) {
            m_frame = frame;
            m_frameObject->AddFrontMap(*this);
        } else {
            SubclassWindow(frame);
        }
    }
    // Runs from OnDestroy and again from the destructor; the first run clears m_frameObject, so
    // the front map is removed at most once.
    void Detach()
    {
        // The frame's object is only reached while its window still answers with it.
        if (m_frameObject && FromWindow(m_frame) == m_frameObject)
            m_frameObject->RemoveFrontMap(*this);
        m_frameObject = nullptr;
        UnsubclassWindow();
    }
    // Every frame message is offered to the bar first; false lets the frame handle it as usual.
    bool ProcessWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        return m_bar.ProcessFrameMessage(hwnd, message, wParam, lParam, result);
    }

private:
    CCommandBar& m_bar;
    HWND m_frame = nullptr;
    CMessageDispatcher* m_frameObject = nullptr;
};

CCommandBar::CCommandBar() = default;

// A bar destroyed during tracking must not stay in the global the hook reads.
CCommandBar::~CCommandBar()
{
    if (g_trackingBar == this)
        g_trackingBar = nullptr;
    // Destroying the hook detaches it from the frame.
    m_frameHook.reset();
}

// List style puts the title text beside the (empty) image; the first rectangle is only a start,
// TB_AUTOSIZE sizes the bar once titles exist.
HWND CCommandBar::Create(HWND parent, DWORD style, UINT id)
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    if (!CWindowImpl<CCommandBar>::Create(CreateArgs{.parent = parent,
                                                     .style = style | TBSTYLE_FLAT | TBSTYLE_LIST,
                                                     .rect = {0, 0, 100, 22},
                                                     .id = id}))
        return nullptr;
    // The toolbar needs the button structure size before any button is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    // No image list and a zero bitmap size make the title buttons text only.
    SendMessage(TB_SETIMAGELIST, 0, 0);
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    // Keyboard cues start as the system setting has them.
    BOOL systemCues = FALSE;
    ::SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &systemCues, 0);
    ShowKeyboardCues(systemCues != FALSE);
    // The frame is the root window; a bar that is itself top-level hooks nothing.
    m_frame = ::GetAncestor(m_hWnd, GA_ROOT);
    m_frameHook = std::make_unique<CFrameHook>(*this);
    if (m_frame != m_hWnd)
        m_frameHook->Attach(m_frame);
    // As a message filter the bar sees the frame's keys in PreTranslateMessage before they are
    // dispatched.
    if (CMessageLoop* loop = CMessageLoop::Registered())
        loop->AddMessageFilter(this);
    return m_hWnd;
}

// Rebuilds every title: all buttons go, then one per top-level item with id kFirstTitleId plus its
// position, so the third item gets kFirstTitleId + 2 and a button id minus kFirstTitleId gives the
// position back. False without a window or a valid menu.
bool CCommandBar::AttachMenu(HMENU menu)
{
    if (!m_hWnd || !menu || !::IsMenu(menu))
        return false;
    // Deleting at index 0 until none remain.
    while (SendMessage(TB_BUTTONCOUNT) > 0)
        SendMessage(TB_DELETEBUTTON, 0);
    // Attaching the menu already held leaves m_menu untouched.
    if (m_menu != menu)
        m_menu.Reset(menu);
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        EString text = MenuItemText(menu, static_cast<UINT>(i));
        TBBUTTON button = {};
        button.iBitmap = I_IMAGENONE;
        button.idCommand = kFirstTitleId + i;
        button.fsState = TBSTATE_ENABLED;
        // A grayed or disabled top-level item becomes a title without TBSTATE_ENABLED, which
        // mnemonics and arrow keys then pass over.
        if (::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED))
            button.fsState = 0;
        button.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_DROPDOWN | BTNS_SHOWTEXT;
        button.iString = reinterpret_cast<INT_PTR>(text.c_str());
        SendMessage(TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
    }
    // Resizes the bar to fit the new titles.
    SendMessage(TB_AUTOSIZE);
    return true;
}

// The image list is made on the first icon at m_imageSize; a later icon for the same command
// replaces the mapping. -1 for a null icon or a failed add.
int CCommandBar::AddIcon(HICON icon, UINT command)
{
    if (!icon)
        return -1;
    if (m_images.IsNull() && !m_images.Create(m_imageSize.cx, m_imageSize.cy))
        return -1;
    const int index = m_images.AddIcon(icon);
    if (index >= 0)
        m_imageOfCommand[command] = index;
    return index;
}

// Takes each button's image from another toolbar, keyed by the button's command, so menu items of
// the same commands show it; separators and image indices outside the list are skipped. Returns
// how many were added.
int CCommandBar::AddToolbarImages(HWND toolbar)
{
    const auto images = reinterpret_cast<HIMAGELIST>(::SendMessageW(toolbar, TB_GETIMAGELIST, 0, 0));
    if (!images)
        return 0;
    int taken = 0;
    const int count = static_cast<int>(::SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button = {};
        if (!::SendMessageW(toolbar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button)))
            continue;
        if ((button.fsStyle & BTNS_SEP) || button.iBitmap < 0 || button.iBitmap >= ImageList_GetImageCount(images))
            continue;
        const LoadedIcon icon(::ImageList_GetIcon(images, button.iBitmap, ILD_TRANSPARENT));
        if (AddIcon(icon, static_cast<UINT>(button.idCommand)) >= 0)
            ++taken;
    }
    return taken;
}

int CCommandBar::ImageOf(UINT command) const
{
    const auto found = m_imageOfCommand.find(command);
    return found == m_imageOfCommand.end() ? -1 : found->second;
}

// Made once from the system's menu font; when that fails the stock GUI font is returned and
// creation is tried again on the next call.
HFONT CCommandBar::MenuFont()
{
    if (m_menuFont.IsNull()) {
        NONCLIENTMETRICSW metrics = {};
        metrics.cbSize = sizeof(metrics);
        if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
            m_menuFont.Attach(::CreateFontIndirectW(&metrics.lfMenuFont));
    }
    return m_menuFont.IsNull() ? static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)) : m_menuFont.Get();
}

int CCommandBar::TitleCount() const
{
    return m_hWnd ? static_cast<int>(SendMessage(TB_BUTTONCOUNT)) : 0;
}

// Compares the lowered key with the mnemonic of each top-level item in order; the first whose
// title button is enabled wins. -1 with no menu, a zero key or no enabled match.
int CCommandBar::TitleOfMnemonic(wchar_t key) const
{
    if (!m_menu || !key)
        return -1;
    const wchar_t wanted = static_cast<wchar_t>(::towlower(key));
    const int count = ::GetMenuItemCount(m_menu);
    for (int i = 0; i < count; ++i) {
        if (MenuText::Mnemonic(MenuItemText(m_menu, static_cast<UINT>(i))) == wanted &&
            (SendMessage(TB_GETSTATE, static_cast<WPARAM>(kFirstTitleId + i)) & TBSTATE_ENABLED))
            return i;
    }
    return -1;
}

bool CCommandBar::IsInFrame(HWND hwnd) const
{
    return hwnd && m_frame && (hwnd == m_frame || ::IsChild(m_frame, hwnd));
}

void CCommandBar::SetHotTitle(int index)
{
    SendMessage(TB_SETHOTITEM, static_cast<WPARAM>(index));
}

// The system's own setting keeps the cues shown even when show is false.
void CCommandBar::ShowKeyboardCues(bool show)
{
    BOOL systemCues = FALSE;
    ::SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &systemCues, 0);
    m_cuesShown = show || systemCues;
    SendMessage(TB_SETDRAWTEXTFLAGS, DT_HIDEPREFIX, m_cuesShown ? 0 : DT_HIDEPREFIX);
    Invalidate();
}

// The focus is remembered only on the first entry, so a later call cannot overwrite it with the
// bar itself. The early return also keeps std::clamp from a high bound of -1; with 4 titles a
// hotIndex of 7 becomes 3.
void CCommandBar::EnterKeyboardMode(int hotIndex)
{
    if (TitleCount() == 0)
        return;
    if (!m_keyboardMode) {
        m_keyboardMode = true;
        const HWND focus = ::GetFocus();
        // When the bar already had focus there is nothing to give it back to.
        m_focusBefore = focus == m_hWnd ? nullptr : focus;
        SetFocus();
    }
    ShowKeyboardCues(true);
    SetHotTitle(std::clamp(hotIndex, 0, TitleCount() - 1));
}

// restoreFocus is false where focus is leaving anyway (deactivation, kill focus); focus returns
// only while the bar still holds it, to the frame when the remembered window is gone.
void CCommandBar::LeaveKeyboardMode(bool restoreFocus)
{
    if (!m_keyboardMode)
        return;
    m_keyboardMode = false;
    SetHotTitle(-1);
    ShowKeyboardCues(false);
    const HWND before = m_focusBefore;
    m_focusBefore = nullptr;
    if (restoreFocus && ::GetFocus() == m_hWnd)
        ::SetFocus(before && ::IsWindow(before) ? before : m_frame);
}

// Posted, so the modal menu loop starts from the message loop rather than inside the handler of
// the key or notification that asked for it.
void CCommandBar::PostOpenMenu(int index, bool byKeyboard)
{
    PostMessage(kOpenMenuMessage, static_cast<WPARAM>(index), byKeyboard);
}

// Each TrackTitle blocks until its menu closes; SwitchToTitle may have set m_nextIndex meanwhile,
// and the loop then opens that title, ending when a menu closes without a switch. Nothing happens
// while a title's menu is already open or for an index outside the titles.
void CCommandBar::OpenMenu(int index, bool byKeyboard)
{
    if (m_openIndex >= 0 || index < 0 || index >= TitleCount())
        return;
    // Taken before the loop, so a menu opened by mouse from keyboard mode still returns to its
    // title on Esc.
    const bool wasKeyboardMode = m_keyboardMode;
    m_nextIndex = index;
    m_nextByKeyboard = byKeyboard;
    int last = index;
    bool lastByKeyboard = byKeyboard;
    // Cleared on each round too, so only an Esc in the last menu counts.
    m_escaped = false;
    while (m_nextIndex >= 0 && m_hWnd) {
        last = m_nextIndex;
        lastByKeyboard = m_nextByKeyboard;
        m_nextIndex = -1;
        m_escaped = false;
        TrackTitle(last, lastByKeyboard);
    }
    // The bar's window may have been destroyed while a menu ran.
    if (!m_hWnd)
        return;
    // Esc on a menu opened from the keyboard goes back to its title, as a menu bar does.
    if (m_escaped && (lastByKeyboard || wasKeyboardMode))
        EnterKeyboardMode(last);
    else
        LeaveKeyboardMode();
}

// The popup opens below the title in screen coordinates; the title's rectangle, passed as the area
// to keep clear, stops the menu from covering it. A popup-less item opens nothing.
void CCommandBar::TrackTitle(int index, bool byKeyboard)
{
    const HMENU popup = ::GetSubMenu(m_menu, index);
    if (!popup)
        return;
    RECT title = {};
    SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&title));
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&title), 2);
    if (byKeyboard) {
        ShowKeyboardCues(true);
        // The system selects nothing in a new popup; a menu bar opened by key selects its first item.
        PostMessage(WM_KEYDOWN, VK_DOWN, 0);
    }
    const int id = kFirstTitleId + index;
    // Clearing the hot item leaves only the pressed look on the open title.
    SendMessage(TB_SETHOTITEM, static_cast<WPARAM>(-1));
    SendMessage(TB_PRESSBUTTON, static_cast<WPARAM>(id), TRUE);
    // Marks a title's menu as open for OnMenuInput, OnKillFocus and OpenMenu; reset as soon as
    // tracking returns.
    m_openIndex = index;
    TPMPARAMS params = {sizeof(params), title};
    const UINT command = Track(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL | TPM_LEFTBUTTON, title.left,
                               title.bottom, &params, index);
    m_openIndex = -1;
    if (!m_hWnd)
        return;
    SendMessage(TB_PRESSBUTTON, static_cast<WPARAM>(id), FALSE);
    // Posted to the frame once the menu has closed, as a menu bar's command would arrive.
    if (command)
        ::PostMessageW(m_frame, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

// Context menus run through the bar so their items are drawn and answered as the title menus are;
// with no title index no hook is set, so arrows do not move between titles. Refused while a popup
// is already tracked. Without TPM_RETURNCMD the command is posted and only whether one was chosen
// is returned.
UINT CCommandBar::TrackPopupMenu(HMENU popup, UINT flags, int x, int y, const TPMPARAMS* params)
{
    if (!m_hWnd || !popup || m_trackedPopup)
        return 0;
    const UINT command = Track(popup, flags, x, y, params, -1);
    if (flags & TPM_RETURNCMD)
        return command;
    if (command)
        ::PostMessageW(m_frame, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    return command != 0;
}

// The outer bar and hook are saved and put back, so a tracking nested in another leaves the outer
// one's globals intact. Items taken over while the loop ran are given back before the command
// returns.
UINT CCommandBar::Track(HMENU popup, UINT flags, int x, int y, const TPMPARAMS* params, int titleIndex)
{
    // The command comes back to us; the caller decides where it goes.
    flags = (flags & ~kAnimationFlags) | TPM_NOANIMATION | TPM_RETURNCMD;
    const ModalScope modal;
    m_trackedPopup = popup;
    // Starts as the top popup, so the first popup counts as selected until WM_MENUSELECT reports a
    // submenu.
    m_selectedMenu = popup;
    m_selectedOpensSubmenu = false;
    CCommandBar* outerBar = g_trackingBar;
    g_trackingBar = this;
    HHOOK hook = nullptr;
    if (titleIndex >= 0)
        hook = ::SetWindowsHookExW(WH_MSGFILTER, MenuInputHook, nullptr, ::GetCurrentThreadId());
    HHOOK outerHook = g_menuInputHook;
    g_menuInputHook = hook;
    const UINT command = RunTracking(popup, flags, x, y, params, titleIndex);
    if (hook)
        ::UnhookWindowsHookEx(hook);
    g_menuInputHook = outerHook;
    g_trackingBar = outerBar;
    m_trackedPopup = nullptr;
    m_selectedMenu = nullptr;
    GiveBackItems();
    return command;
}

// The bar's window owns the popup, so WM_INITMENUPOPUP, WM_MENUSELECT, WM_MENUCHAR, WM_MEASUREITEM
// and WM_DRAWITEM arrive at the bar.
UINT CCommandBar::RunTracking(HMENU popup, UINT flags, int x, int y, const TPMPARAMS* params, int)
{
    return static_cast<UINT>(::TrackPopupMenuEx(popup, flags, x, y, m_hWnd, const_cast<TPMPARAMS*>(params)));
}

// Acts only on messages of a menu's modal loop (MSGF_MENU) while a bar is tracking; returning 1
// keeps the message from the menu.
LRESULT CALLBACK CCommandBar::MenuInputHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == MSGF_MENU && g_trackingBar && lParam &&
        AnswerSystem(L"the menu input hook", false,
                     [&] { return g_trackingBar->OnMenuInput(*reinterpret_cast<MSG*>(lParam)); }))
        return 1;
    return ::CallNextHookEx(g_menuInputHook, code, wParam, lParam);
}

// True swallows the message. Left moves to the previous title only from the first popup, since in
// a submenu it closes the submenu; Right moves on unless the selected item opens a submenu, which
// Right then opens.
bool CCommandBar::OnMenuInput(const MSG& message)
{
    if (m_openIndex < 0)
        return false;
    const bool inFirstPopup = !m_selectedMenu || m_selectedMenu == m_trackedPopup;
    switch (message.message) {
    case WM_KEYDOWN:
        // Not swallowed: the system still closes the menu, and OpenMenu then returns to the title.
        if (message.wParam == VK_ESCAPE && inFirstPopup)
            m_escaped = true;
        if (message.wParam == VK_LEFT && inFirstPopup) {
            SwitchToTitle(m_openIndex - 1, -1);
            return true;
        }
        if (message.wParam == VK_RIGHT && !m_selectedOpensSubmenu) {
            SwitchToTitle(m_openIndex + 1, +1);
            return true;
        }
        return false;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: {
        POINT point = message.pt;
        ::ScreenToClient(m_hWnd, &point);
        // TB_HITTEST gives a button index, negative off the buttons.
        const int hit = static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&point)));
        if (hit < 0 || hit >= TitleCount())
            return false;
        if (hit != m_openIndex) {
            SwitchToTitle(hit, 0);
            return true;
        }
        // A click on the open title closes its menu.
        if (message.message == WM_LBUTTONDOWN) {
            ::EndMenu();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

// Wraps any index into the bar: with 4 titles, -1 gives (-1 % 4 + 4) % 4 = 3 and 4 gives 0.
// Nothing happens for the open title or a disabled one. Ending the menu lets OpenMenu's loop open
// the recorded title.
void CCommandBar::SwitchToTitle(int index, int step)
{
    const int count = TitleCount();
    if (count <= 0)
        return;
    auto enabled = [&](int title) {
        return (SendMessage(TB_GETSTATE, static_cast<WPARAM>(kFirstTitleId + title)) & TBSTATE_ENABLED) != 0;
    };
    index = (index % count + count) % count;
    // Keys skip disabled titles, at most once round the bar; the mouse stops at them.
    for (int tries = 0; step != 0 && tries < count && !enabled(index); ++tries)
        index = (index + step + count) % count;
    if (index == m_openIndex || !enabled(index))
        return;
    m_nextIndex = index;
    // A title reached by key opens with its first item selected.
    m_nextByKeyboard = step != 0;
    ::EndMenu();
}

// Every item not already owner-drawn gets its type, data and text recorded in m_taken and becomes
// owner-drawn with a CommandBarItem owned by m_items. Items taken earlier in the same tracking are
// already owner-drawn and so are not taken twice when a submenu opens again.
void CCommandBar::TakeOverItems(HMENU popup)
{
    const int count = ::GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        const UINT position = static_cast<UINT>(i);
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA | MIIM_STATE;
        if (!::GetMenuItemInfoW(popup, position, TRUE, &info) || (info.fType & MFT_OWNERDRAW))
            continue;
        auto item = std::make_unique<CommandBarItem>();
        item->text = MenuItemText(popup, position);
        item->type = info.fType;
        item->state = info.fState;
        item->id = info.wID;
        item->opensSubmenu = info.hSubMenu != nullptr;
        // Items that open a submenu show no image.
        item->image = item->opensSubmenu ? -1 : ImageOf(info.wID);
        // Stored by position, so the menu's items must keep their positions until GiveBackItems.
        m_taken.push_back({popup, position, info.fType, info.dwItemData, item->text});
        // Without its text the system asks the bar for the item of a letter
        // (WM_MENUCHAR) instead of taking the first item that has it.
        info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_STRING;
        info.fType |= MFT_OWNERDRAW;
        info.dwItemData = reinterpret_cast<ULONG_PTR>(item.get());
        info.dwTypeData = nullptr;
        info.cch = 0;
        ::SetMenuItemInfoW(popup, position, TRUE, &info);
        m_items.push_back(std::move(item));
    }
}

// Restores type, data and, when there was any, text; items that had no text get none back. The
// CommandBarItems are freed only after no item points at them.
void CCommandBar::GiveBackItems()
{
    for (const TakenItem& taken : m_taken) {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_DATA;
        info.fType = taken.type;
        info.dwItemData = taken.data;
        if (!taken.text.empty()) {
            info.fMask |= MIIM_STRING;
            info.dwTypeData = const_cast<wchar_t*>(taken.text.c_str());
        }
        ::SetMenuItemInfoW(taken.menu, taken.position, TRUE, &info);
    }
    m_taken.clear();
    m_items.clear();
}

// Only messages for windows of the frame other than the bar itself. Bit 30 of lParam is clear on
// the first press of a key and set on auto-repeat.
bool CCommandBar::PreTranslateMessage(MSG* message)
{
    if (!m_hWnd || !message || !IsInFrame(message->hwnd) || message->hwnd == m_hWnd)
        return false;
    const bool firstPress = (message->lParam & (1 << 30)) == 0;
    switch (message->message) {
    case WM_SYSKEYDOWN:
        // Alt alone: set by the first Alt press, kept through its repeats, and cleared by any
        // other key, letter or click, so Alt+letter or Alt+click never enters keyboard mode on
        // release.
        m_altAlone = message->wParam == VK_MENU && (firstPress || m_altAlone);
        // F10 without Shift is swallowed; Shift+F10 passes on. A negative GetKeyState means the
        // key is down.
        return message->wParam == VK_F10 && ::GetKeyState(VK_SHIFT) >= 0;
    case WM_SYSKEYUP:
        if ((message->wParam == VK_MENU && m_altAlone) ||
            (message->wParam == VK_F10 && ::GetKeyState(VK_SHIFT) >= 0)) {
            m_altAlone = false;
            EnterKeyboardMode();
            return true;
        }
        return false;
    // Alt with a letter opens the matching title; an unmatched letter passes on.
    case WM_SYSCHAR: {
        m_altAlone = false;
        const int title = TitleOfMnemonic(static_cast<wchar_t>(message->wParam));
        if (title < 0)
            return false;
        PostOpenMenu(title, true);
        return true;
    }
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        m_altAlone = false;
        return false;
    default:
        return false;
    }
}

bool CCommandBar::ProcessFrameMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (!m_hWnd)
        return false;
    // The low four bits of SC_KEYMENU are masked off as the system requires.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) {
        // Alt or F10 alone (0), or Alt with a letter; Alt+Space is the system menu's.
        if (lParam == 0) {
            if (m_keyboardMode)
                LeaveKeyboardMode();
            else
                EnterKeyboardMode();
            result = 0;
            return true;
        }
        const int title = TitleOfMnemonic(static_cast<wchar_t>(lParam));
        if (title >= 0) {
            PostOpenMenu(title, true);
            result = 0;
            return true;
        }
        return false;
    }
    // The drop-down arrow of one of the bar's own titles opens its menu as a mouse opening.
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->hwndFrom == m_hWnd && header->code == TBN_DROPDOWN) {
            const auto* toolbar = reinterpret_cast<const NMTOOLBARW*>(lParam);
            PostOpenMenu(toolbar->iItem - kFirstTitleId, false);
            result = TBDDRET_DEFAULT;
            return true;
        }
    }
    // Deactivating the frame leaves keyboard mode without moving focus.
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE)
        LeaveKeyboardMode(false);
    return false;
}

// Left unhandled so the rest of the message map and default handling still see the destruction.
LRESULT CCommandBar::OnDestroy(UINT, WPARAM, LPARAM, bool& handled)
{
    if (CMessageLoop* loop = CMessageLoop::Registered())
        loop->RemoveMessageFilter(this);
    // Only unhooked: the frame's own destruction may be running through the hook right now.
    if (m_frameHook)
        m_frameHook->Detach();
    handled = false;
    return 0;
}

LRESULT CCommandBar::OnOpenMenuMessage(UINT, WPARAM wParam, LPARAM lParam, bool&)
{
    OpenMenu(static_cast<int>(wParam), lParam != 0);
    return 0;
}

LRESULT CCommandBar::OnInitMenuPopup(UINT message, WPARAM wParam, LPARAM lParam, bool&)
{
    // The frame sets the states of the items first.
    ::SendMessageW(m_frame, message, wParam, lParam);
    // Runs for every popup that opens, submenus included.
    TakeOverItems(reinterpret_cast<HMENU>(wParam));
    return 0;
}

// lParam is the menu holding the selection; flags of 0xFFFF mean the menu is closing, so only a
// real selection records whether its item opens a submenu for OnMenuInput's Right key.
LRESULT CCommandBar::OnMenuSelect(UINT message, WPARAM wParam, LPARAM lParam, bool&)
{
    const UINT flags = HIWORD(wParam);
    if (lParam) {
        m_selectedMenu = reinterpret_cast<HMENU>(lParam);
        m_selectedOpensSubmenu = flags != 0xFFFF && (flags & MF_POPUP);
    }
    ::SendMessageW(m_frame, message, wParam, lParam);
    return 0;
}

// Returns whatever the frame answers.
LRESULT CCommandBar::OnForwardToFrame(UINT message, WPARAM wParam, LPARAM lParam, bool&)
{
    return ::SendMessageW(m_frame, message, wParam, lParam);
}

// Only items whose data is one of the bar's own CommandBarItems are read, so other owner-drawn
// items are never taken for them. With enabled matches at positions 1, 4 and 6, a selection at 4
// selects 6, one at 6 wraps to 1, none selects 1.
LRESULT CCommandBar::OnMenuChar(UINT, WPARAM wParam, LPARAM lParam, bool&)
{
    // The system cannot read the mnemonics of items it does not draw, so the
    // bar answers as the system does for its own menus: the one enabled item
    // of the letter is chosen; of several, the next after the selection is
    // only selected; when every item of the letter is disabled, the menu closes.
    const auto menu = reinterpret_cast<HMENU>(lParam);
    const wchar_t key = static_cast<wchar_t>(::towlower(static_cast<wint_t>(LOWORD(wParam))));
    const int count = ::GetMenuItemCount(menu);
    int selected = -1;
    std::vector<int> enabled;
    bool disabledMatch = false;
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_STATE;
        if (!::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info))
            continue;
        if (info.fState & MFS_HILITE)
            selected = i;
        const auto* item = reinterpret_cast<const CommandBarItem*>(info.dwItemData);
        if (!(info.fType & MFT_OWNERDRAW) || !item ||
            std::none_of(m_items.begin(), m_items.end(), [&](const auto& own) { return own.get() == item; }) ||
            MenuText::Mnemonic(MenuText::Label(item->text)) != key)
            continue;
        if (info.fState & MFS_DISABLED)
            disabledMatch = true;
        else
            enabled.push_back(i);
    }
    if (enabled.empty())
        return MAKELRESULT(0, disabledMatch ? MNC_CLOSE : MNC_IGNORE);
    if (enabled.size() == 1)
        return MAKELRESULT(enabled.front(), MNC_EXECUTE);
    const auto next = std::upper_bound(enabled.begin(), enabled.end(), selected);
    return MAKELRESULT(next == enabled.end() ? enabled.front() : *next, MNC_SELECT);
}

// Items of others, or any item while the bar owns none, are left for the message map's other
// handlers.
LRESULT CCommandBar::OnMeasureItem(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    const auto* item = reinterpret_cast<const CommandBarItem*>(measure->itemData);
    if (measure->CtlType != ODT_MENU || !item || m_items.empty()) {
        handled = false;
        return 0;
    }
    MeasureMenuItem(*measure, *item);
    return TRUE;
}

LRESULT CCommandBar::OnDrawItem(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    const auto* item = reinterpret_cast<const CommandBarItem*>(draw->itemData);
    if (draw->CtlType != ODT_MENU || !item || m_items.empty()) {
        handled = false;
        return 0;
    }
    DrawMenuItem(*draw, *item);
    return TRUE;
}

// Outside keyboard mode keys go on. Left and Right wrap: with 3 titles, Left from 0 gives 2 and
// Right with no hot title gives 0. Down, Up and Enter open the hot title, or the first.
LRESULT CCommandBar::OnKeyDown(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    if (!m_keyboardMode) {
        handled = false;
        return 0;
    }
    const int hot = static_cast<int>(SendMessage(TB_GETHOTITEM));
    const int count = TitleCount();
    switch (wParam) {
    case VK_LEFT:
        SetHotTitle(((hot < 0 ? 0 : hot) + count - 1) % count);
        break;
    case VK_RIGHT:
        SetHotTitle(((hot < 0 ? -1 : hot) + 1) % count);
        break;
    case VK_DOWN:
    case VK_UP:
    case VK_RETURN:
        PostOpenMenu(hot < 0 ? 0 : hot, true);
        break;
    case VK_ESCAPE:
        LeaveKeyboardMode();
        break;
    default:
        break;
    }
    return 0;
}

// In keyboard mode a letter opens its title and every other character is swallowed; outside it
// characters pass on.
LRESULT CCommandBar::OnChar(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    const int title = m_keyboardMode ? TitleOfMnemonic(static_cast<wchar_t>(wParam)) : -1;
    if (title < 0) {
        handled = m_keyboardMode;
        return 0;
    }
    PostOpenMenu(title, true);
    return 0;
}

LRESULT CCommandBar::OnSysKeyDown(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    // Alt or F10 again leaves the bar.
    if (m_keyboardMode && (wParam == VK_MENU || wParam == VK_F10)) {
        LeaveKeyboardMode();
        return 0;
    }
    handled = false;
    return 0;
}

// While a title's menu is open, keyboard mode stays for OpenMenu to settle once the menu closes.
LRESULT CCommandBar::OnKillFocus(UINT, WPARAM, LPARAM, bool& handled)
{
    if (m_openIndex < 0)
        LeaveKeyboardMode(false);
    handled = false;
    return 0;
}

// Separators are half a menu bar tall. Text is measured in the menu font with tabs expanded, so a
// shortcut after a tab counts. Text of 60 by 16 with 16 by 16 images gives width 60 + 16 + 24 =
// 100 and height 20.
void CCommandBar::MeasureMenuItem(MEASUREITEMSTRUCT& measure, const CommandBarItem& item)
{
    if (item.type & MFT_SEPARATOR) {
        measure.itemWidth = 0;
        measure.itemHeight = static_cast<UINT>(::GetSystemMetrics(SM_CYMENU) / 2);
        return;
    }
    CClientDC dc(m_hWnd);
    CSelectObject font(dc, MenuFont());
    RECT text = {};
    ::DrawTextW(dc, item.text.c_str(), -1, &text, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    const int gap = 8;
    measure.itemWidth = static_cast<UINT>(text.right - text.left + m_imageSize.cx + 3 * gap);
    measure.itemHeight = static_cast<UINT>(std::max<LONG>(text.bottom - text.top + 4, m_imageSize.cy + 4));
}

// The DC's state is restored on return. The image sits 2 pixels from the left, centred vertically;
// a disabled icon is drawn embossed through DrawState, and an item with no image shows its check
// or radio bullet instead.
void CCommandBar::DrawMenuItem(const DRAWITEMSTRUCT& draw, const CommandBarItem& item)
{
    const HDC dc = draw.hDC;
    CSavedDC saved(dc);
    RECT area = draw.rcItem;
    if (item.type & MFT_SEPARATOR) {
        ::FillRect(dc, &area, ::GetSysColorBrush(COLOR_MENU));
        // The etched line runs just above the middle of the separator.
        area.top += (area.bottom - area.top) / 2 - 1;
        ::DrawEdge(dc, &area, EDGE_ETCHED, BF_TOP);
        return;
    }
    const bool disabled = (draw.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    // A disabled item never looks chosen.
    const bool selected = (draw.itemState & ODS_SELECTED) && !disabled;
    ::FillRect(dc, &area, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    const int top = area.top + (area.bottom - area.top - m_imageSize.cy) / 2;
    if (item.image >= 0) {
        if (disabled) {
            const LoadedIcon icon(::ImageList_GetIcon(m_images, item.image, ILD_TRANSPARENT));
            ::DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon.Get()), 0, area.left + 2, top, 0, 0,
                         DST_ICON | DSS_DISABLED);
        } else {
            m_images.Draw(item.image, dc, area.left + 2, top);
        }
    } else if (draw.itemState & ODS_CHECKED) {
        RECT box = {area.left + 2, top, area.left + 2 + m_imageSize.cx, top + m_imageSize.cy};
        ::DrawFrameControl(dc, &box, DFC_MENU, (item.type & MFT_RADIOCHECK) ? DFCS_MENUBULLET : DFCS_MENUCHECK);
    }
    CSelectObject font(dc, MenuFont());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(disabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    RECT text = area;
    // The label starts 8 pixels past the image column; the shortcut is right-aligned in the same
    // rectangle.
    text.left += m_imageSize.cx + 8;
    text.right -= 8;
    // Mnemonic underlines follow the bar's keyboard cues.
    const UINT prefix = m_cuesShown ? 0 : DT_HIDEPREFIX;
    const auto label = MenuText::Label(item.text);
    const auto shortcut = MenuText::Shortcut(item.text);
    ::DrawTextW(dc, label.data(), static_cast<int>(label.size()), &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | prefix);
    if (!shortcut.empty())
        ::DrawTextW(dc, shortcut.data(), static_cast<int>(shortcut.size()), &text,
                    DT_RIGHT | DT_SINGLELINE | DT_VCENTER | prefix);
}
