/*
 * Exercises the GDI wrappers against real handles: ownership and moves of CGdiObject and
 * LoadedIcon, scoped selection, the screen and non-client paint DCs, CMemoryDC's off-screen
 * drawing, and CImageList's size and count. Whether a handle is gone is read from the system
 * itself: GetObjectType answers 0 and GetIconInfo fails. The drawing tests go through
 * TargetSurface, a white memory surface whose pixels GetPixel reads back.
 */
#include <gtest/gtest.h>

#include "winlib/DeviceContext.h"
#include "winlib/GdiObject.h"
#include "winlib/ImageList.h"
#include "winlib/MemoryDC.h"

namespace {

// A memory DC over a bitmap of its own, standing for a window's DC.
struct TargetSurface {
    TargetSurface(int width, int height)
        : dc(screen), bitmap(::CreateCompatibleBitmap(screen, width, height)), selected(dc, bitmap)
    {
        const RECT all{0, 0, width, height};
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }
    // The members are built in this order and torn down in reverse: dc is made from screen, and
    // selected puts the DC's first bitmap back before bitmap is deleted, so the DC never holds a
    // deleted bitmap.
    CScreenDC screen;
    CCompatibleDC dc;
    CBitmap bitmap;
    CSelectObject selected;
};

} // namespace

TEST(GdiObject, DeletesWhatItOwnsAndLeavesWhatItBorrows)
{
    HBRUSH owned = ::CreateSolidBrush(RGB(1, 2, 3));
    HBRUSH borrowed = ::CreateSolidBrush(RGB(4, 5, 6));
    {
        CBrush holder(owned);
        CBrush lender(borrowed, false);
        CBrush moved(std::move(holder));
        EXPECT_TRUE(holder.IsNull());
        EXPECT_EQ(moved.Get(), owned);
    }
    // The move left holder null, so only moved's destructor deleted the brush; lender, told it was
    // borrowed, deleted nothing.
    EXPECT_EQ(::GetObjectType(owned), 0u) << "deleted once, by the holder it was moved to";
    EXPECT_EQ(::GetObjectType(borrowed), static_cast<DWORD>(OBJ_BRUSH));
    ::DeleteObject(borrowed);
}

TEST(GdiObject, SelectionLastsForItsScope)
{
    TargetSurface surface(4, 4);
    CPen pen(::CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    const HGDIOBJ before = ::GetCurrentObject(surface.dc, OBJ_PEN);
    {
        CSelectObject selected(surface.dc, pen);
        EXPECT_EQ(::GetCurrentObject(surface.dc, OBJ_PEN), pen.Get());
    }
    EXPECT_EQ(::GetCurrentObject(surface.dc, OBJ_PEN), before);
}

TEST(GdiObject, AnIconIsDestroyedWithItsLastHolder)
{
    const auto makeIcon = [] {
        const BYTE bits[4 * 2] = {}; // 4 rows of one padded word
        return ::CreateIcon(nullptr, 4, 4, 1, 1, bits, bits);
    };
    const auto alive = [](HICON icon) {
        // GetIconInfo hands back bitmaps of its own that the caller deletes, so each probe leaves
        // nothing behind.
        ICONINFO info = {};
        if (!::GetIconInfo(icon, &info))
            return false;
        ::DeleteObject(info.hbmMask);
        ::DeleteObject(info.hbmColor);
        return true;
    };
    HICON first = makeIcon();
    HICON second = makeIcon();
    ASSERT_TRUE(alive(first) && alive(second));
    {
        LoadedIcon holder(first);
        LoadedIcon moved(std::move(holder));
        EXPECT_TRUE(holder.IsNull());
        // Reset destroys the icon held before it takes the new one.
        moved.Reset(second);
        EXPECT_FALSE(alive(first)) << "replaced, the first goes";
        EXPECT_TRUE(alive(second));
    }
    // moved's destructor destroyed second at the end of the scope.
    EXPECT_FALSE(alive(second));
}

// The drag outlines are drawn over every window through it.
TEST(ScreenDC, ReachesTheWholeScreen)
{
    const CScreenDC screen;
    ASSERT_NE(static_cast<HDC>(screen), nullptr);
    RECT clip = {};
    ::GetClipBox(screen, &clip);
    EXPECT_EQ(clip.left, 0);
    EXPECT_EQ(clip.top, 0);
    EXPECT_EQ(clip.right, ::GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(clip.bottom, ::GetSystemMetrics(SM_CYSCREEN));
}

// WM_NCPAINT names the region to repaint in screen coordinates, or 1 for the whole window.
TEST(NonClientPaintDC, CoversTheWholeWindowOrOnlyTheRegionToRepaint)
{
    const HWND window = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_BORDER | WS_VISIBLE, 50, 60,
                                          100, 80, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    {
        const CNonClientPaintDC whole(window, reinterpret_cast<HRGN>(1));
        RECT clip = {};
        ::GetClipBox(whole, &clip);
        // Covering the whole window, the clip is the window's full 100 by 80, border included.
        EXPECT_EQ(clip.right - clip.left, 100);
        EXPECT_EQ(clip.bottom - clip.top, 80);
    }
    {
        const CRgn region(::CreateRectRgn(60, 70, 75, 90));
        const CNonClientPaintDC part(window, region);
        RECT clip = {};
        ::GetClipBox(part, &clip);
        // The region, 60,70 to 75,90 on the screen, less the window's origin 50,60, gives 10,10 to
        // 25,30 in window coordinates.
        EXPECT_EQ(clip.left, 10);
        EXPECT_EQ(clip.top, 10);
        EXPECT_EQ(clip.right, 25);
        EXPECT_EQ(clip.bottom, 30);
    }
    ::DestroyWindow(window);
}

TEST(MemoryDC, ReachesTheTargetOnlyInsideItsRectangleWhenTheScopeEnds)
{
    TargetSurface surface(20, 20);
    const RECT area{5, 5, 15, 15};
    {
        CMemoryDC memory(surface.dc, area);
        ASSERT_TRUE(memory.IsOffScreen());
        // Target coordinates, and a fill that overflows the rectangle.
        const RECT fill{0, 0, 20, 20};
        ::FillRect(memory, &fill, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        EXPECT_EQ(::GetPixel(surface.dc, 10, 10), RGB(255, 255, 255)) << "nothing reaches the target before the end";
    }
    // Right and bottom edges are exclusive: 5,5 and 14,14 are the rectangle's corners and turned
    // black, while 4,4 and 15,15 lie just outside and stay white although the fill covered them.
    EXPECT_EQ(::GetPixel(surface.dc, 5, 5), RGB(0, 0, 0));
    EXPECT_EQ(::GetPixel(surface.dc, 14, 14), RGB(0, 0, 0));
    EXPECT_EQ(::GetPixel(surface.dc, 4, 4), RGB(255, 255, 255));
    EXPECT_EQ(::GetPixel(surface.dc, 15, 15), RGB(255, 255, 255));
}

TEST(MemoryDC, AnEmptyRectangleDrawsStraightToTheTarget)
{
    TargetSurface surface(4, 4);
    // Left equal to right makes the rectangle zero wide, so there is nothing to buffer and the
    // object hands back the target DC itself.
    CMemoryDC memory(surface.dc, RECT{2, 2, 2, 5});
    EXPECT_FALSE(memory.IsOffScreen());
    EXPECT_EQ(static_cast<HDC>(memory), static_cast<HDC>(surface.dc));
}

TEST(ImageList, KeepsItsSizeAndCountsTheImagesAdded)
{
    CImageList list;
    ASSERT_TRUE(list.Create(16, 15));
    EXPECT_EQ(list.GetIconSize().cx, 16);
    EXPECT_EQ(list.GetIconSize().cy, 15);
    // AddIcon appends, so the first icon gets index 0.
    EXPECT_EQ(list.AddIcon(::LoadIconW(nullptr, IDI_APPLICATION)), 0);
    EXPECT_EQ(list.GetImageCount(), 1);
    // An empty holder answers 0 for both count and size without calling the list functions.
    CImageList empty;
    EXPECT_EQ(empty.GetImageCount(), 0);
    EXPECT_EQ(empty.GetIconSize().cx, 0);
}
