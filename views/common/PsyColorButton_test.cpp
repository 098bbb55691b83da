/*
 * Drives the colour button in a frame laid out as the main window holds it, with clicks and keys
 * sent as messages, and checks its current value, the drop-down's place and size, the list's rows
 * and the CBN_SELENDOK picks the frame records. Each SetUp enters three entries and waits for the
 * frame to become the active window, which the focus checks rest on.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "testing/TestSupport.h"
#include "testing/WindowShot.h"
#include "views/common/PsyColorButton.h"
#include "winlib/DeviceContext.h"

namespace {

constexpr UINT kButtonId = 1211;

// As the main window holds the button: inside a small toolbar, which passes
// the button's commands on; the frame chains them to the button.
class CPickerFrame : public CWindowImpl<CPickerFrame> {
public:
    BEGIN_MESSAGE_MAP(CPickerFrame)
        ON_COMMAND_CODE(kButtonId, CBN_SELENDOK, OnMoodSelected)
        if (message == WM_COMMAND && LOWORD(wParam) == kButtonId)
            CHAIN_MESSAGE_MAP_MEMBER(button)
    END_MESSAGE_MAP()

    LRESULT OnMoodSelected(WORD, WORD, HWND control, bool&)
    {
        // The notification names the button, not the toolbar that passed it on.
        EXPECT_EQ(control, button.m_hWnd);
        // Records the button's current value at the notification: the tests expect it to be the
        // value just picked.
        picks.push_back(button.GetCurrent());
        return 0;
    }

    CPsyColorButton button;
    std::vector<INT_PTR> picks;
};

class PsyColorButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&controls);
        ASSERT_TRUE(frame.Create(CreateArgs{.title = L"Mood picker",
                                            .style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                            .rect = {300, 100, 700, 260}}));
        // CCS_NOPARENTALIGN and CCS_NORESIZE keep the toolbar at 90 by 24 pixels at (10, 10)
        // instead of stretched across the frame's top.
        const HWND toolbar = ::CreateWindowExW(
            0, TOOLBARCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | CCS_NOPARENTALIGN | CCS_NORESIZE,
            10, 10, 90, 24, frame, nullptr, nullptr, nullptr);
        // The button is 90 by 22 pixels inside the toolbar, the size the swatch checks below start
        // from.
        ASSERT_TRUE(frame.button.Create(toolbar, {0, 1, 90, 23}, kButtonId));
        // Rows 0, 1 and 2 of the list, in this order; the values 3, 7 and 9 are what the tests ask
        // for.
        frame.button.AddColor(L"Calm", RGB(120, 170, 230), 3);
        frame.button.AddColor(L"Busy", RGB(230, 90, 60), 7);
        frame.button.AddColor(L"Plain", RGB(255, 255, 255), 9);
        // The focus checks below rest on the frame being the active window; the foreground is
        // asked for again on each try.
        ASSERT_TRUE(WaitFor([&] {
            ::SetForegroundWindow(frame);
            return ::GetActiveWindow() == frame;
        }));
    }

    void Click() { ::SendMessageW(frame.button, BM_CLICK, 0, 0); }
    bool DropDownShown() const { return ::IsWindowVisible(frame.button.GetDropDownWindow()) != FALSE; }

    CPickerFrame frame;
};

} // namespace

TEST_F(PsyColorButtonTest, SetCurrentShowsTheEntryWithThatValueElseTheFirst)
{
    struct Case {
        bool cleared;
        INT_PTR value;
        INT_PTR expectedCurrent;
    };
    const Case cases[] = {
        {false, 7, 7},
        {false, 42, 3}, // an unknown value takes the first entry
        {true, 42, 0},  // no entries: a grey "Blank" one
    };
    // The cleared case comes last: clearing removes the entries the cases before it use.
    for (const Case& c : cases) {
        if (c.cleared) {
            frame.button.ClearColors();
            // The swatch about to be deleted is no longer shown.
            EXPECT_FALSE(frame.button.SendMessage(BM_GETIMAGE, IMAGE_BITMAP));
        }
        frame.button.SetCurrent(c.value);
        EXPECT_EQ(frame.button.GetCurrent(), c.expectedCurrent) << c.value;
        EXPECT_TRUE(frame.button.SendMessage(BM_GETIMAGE, IMAGE_BITMAP)) << c.value;
    }
    EXPECT_EQ(frame.button.GetColors().front().name, L"Blank");
    // The swatch fills the button less 4 pixels on every side.
    EXPECT_EQ(frame.button.GetColors().front().swatchSize.cx, 82);
    EXPECT_EQ(frame.button.GetColors().front().swatchSize.cy, 14);
}

TEST_F(PsyColorButtonTest, ClickDropsTheListDownBelowTheButtonWithTheCurrentEntrySelected)
{
    frame.button.SetCurrent(7);
    SaveWindowScreenshot(frame, L"colour-button");
    Click();
    ASSERT_TRUE(DropDownShown());
    const RECT button = frame.button.GetWindowRect();
    const RECT drop = CWindow(frame.button.GetDropDownWindow()).GetWindowRect();
    // The drop-down's right edge lies one pixel inside the button's, and its top one pixel above
    // the button's bottom, so the two overlap by a pixel.
    EXPECT_EQ(drop.right, button.right - 1);
    EXPECT_EQ(drop.top, button.bottom - 1);
    // 299 by 301 is the size CDropDownWindow::Create gives it.
    EXPECT_EQ(drop.right - drop.left, 299);
    EXPECT_EQ(drop.bottom - drop.top, 301);

    const HWND list = frame.button.GetListWindow();
    EXPECT_EQ(ListView_GetItemCount(list), 3);
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 1);
    EXPECT_TRUE(WaitFor([&] { return ::GetFocus() == list; }));

    // The white entry's swatch shows on the white list: its outline is drawn.
    ::UpdateWindow(list);
    // LVM_GETITEMRECT reads which rectangle to return from left on entry; row 2 is the white Plain
    // entry.
    RECT icon = {LVIR_ICON, 0, 0, 0};
    ASSERT_TRUE(::SendMessageW(list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&icon)));
    const CClientDC dc(list);
    // Counts pixels of mid grey in the icon; one is enough to show the outline was drawn.
    int outlinePixels = 0;
    for (int x = icon.left; x < icon.right; ++x) {
        for (int y = icon.top; y < icon.bottom; ++y)
            outlinePixels += ::GetPixel(dc, x, y) == RGB(128, 128, 128);
    }
    EXPECT_GT(outlinePixels, 0);
    SaveWindowScreenshot(frame.button.GetDropDownWindow(), L"colour-button-drop-down");

    // Losing the focus closes the list without a pick.
    ::SetFocus(frame);
    EXPECT_TRUE(WaitFor([&] { return !DropDownShown(); }));
    EXPECT_TRUE(frame.picks.empty());
}

TEST_F(PsyColorButtonTest, KeysInTheListPickOrEscape)
{
    struct Case {
        std::vector<WPARAM> keys;
        std::vector<INT_PTR> expectedPicks; // each a CBN_SELENDOK to the frame
        INT_PTR expectedCurrent;
        INT_PTR expectedListData;
    };
    const Case cases[] = {
        {{VK_DOWN, VK_RETURN}, {9}, 9, 9},
        {{VK_UP, VK_SPACE}, {3}, 3, 3},
        {{VK_DOWN, VK_ESCAPE}, {}, 7, -1},
    };
    for (const Case& c : cases) {
        // Each case starts from Busy with no picks, whatever the case before left.
        frame.button.SetCurrent(7);
        frame.picks.clear();
        Click();
        ASSERT_TRUE(DropDownShown());
        // The keys go to the list as messages, lParam 1 being a repeat count of one; from row 1,
        // Down reaches row 2 (9) and Up row 0 (3).
        for (const WPARAM key : c.keys)
            ::SendMessageW(frame.button.GetListWindow(), WM_KEYDOWN, key, 1);
        // Enter, Space and Escape each close the drop-down; only Escape leaves the current value
        // at 7 and the list with -1.
        EXPECT_FALSE(DropDownShown()) << c.keys.back();
        EXPECT_EQ(frame.picks, c.expectedPicks) << c.keys.back();
        EXPECT_EQ(frame.button.GetCurrent(), c.expectedCurrent) << c.keys.back();
        EXPECT_EQ(frame.button.GetListSelectedData(), c.expectedListData) << c.keys.back();
    }
}

// The twenty moods a plan starts with and a user's own: the list fills the
// drop-down, shown at the size it already had, and every mood is in view.
TEST_F(PsyColorButtonTest, TheListFillsTheDropDownAndShowsEveryColour)
{
    const wchar_t* names[] = {L"Creative",  L"Impressive", L"Sensitive", L"Aggressive", L"Friendly", L"Exciting",
                              L"Explosive", L"Tart",       L"Mellow",    L"Joyful",     L"Anxious",  L"Fresh",
                              L"Natural",   L"Mature",     L"Intuitive", L"Analytical", L"Honest",   L"Soulful",
                              L"Serious",   L"Grand",      L"Quietly proud"};
    frame.button.ClearColors();
    // Values 1 to 21, so SetCurrent(21) below makes the last, the user's own mood, current.
    for (int i = 0; i < 21; ++i)
        frame.button.AddColor(names[i], RGB(12 * i, 255 - 12 * i, 90), i + 1);
    frame.button.SetCurrent(21);
    Click();
    ASSERT_TRUE(DropDownShown());
    const HWND list = frame.button.GetListWindow();
    const RECT client = CWindow(frame.button.GetDropDownWindow()).GetClientRect();
    RECT placed = CWindow(list).GetWindowRect();
    ::MapWindowPoints(nullptr, frame.button.GetDropDownWindow(), reinterpret_cast<POINT*>(&placed), 2);
    // As the drop-down fits its child: with a client w wide, the list starts at x 1 and is w - 1
    // wide, so its right edge is w; the same holds downwards.
    const RECT filled = {1, 1, client.right, client.bottom};
    EXPECT_TRUE(::EqualRect(&placed, &filled)) << placed.right << " x " << placed.bottom;
    const RECT shown = CWindow(list).GetClientRect();
    ASSERT_EQ(ListView_GetItemCount(list), 21);
    for (int row = 0; row < 21; ++row) {
        RECT item = {LVIR_BOUNDS, 0, 0, 0};
        ::SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&item));
        RECT inView = {};
        // A row lies whole in view when its overlap with the list's client area is the row itself.
        EXPECT_TRUE(::IntersectRect(&inView, &item, &shown) && ::EqualRect(&inView, &item)) << "row " << row;
    }
    ::UpdateWindow(list);
    SaveWindowScreenshot(frame.button.GetDropDownWindow(), L"colour-button-every-mood");
}
