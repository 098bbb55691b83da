/*
 * Builds a real toolbar under a hidden parent and checks what ToolbarBuildFromItems makes of a
 * table of items: a separator for each item without a command, and a picture index only for icons
 * found in the resources. The pictures must draw exactly as the same icons do when added alone.
 * The tests also track how long each image list lives, counting its COM references across refills
 * and the toolbar's destruction. Each test gets a fresh parent and toolbar from SetUp, and
 * TearDown's destruction of the parent takes the toolbar with it.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <commoncontrols.h>

#include <iterator>
#include <utility>
#include <vector>

#include "foundation/ResourceModule.h"
#include "resources/DocumentCommandIds.h"
#include "winlib/DeviceContext.h"
#include "winlib/GdiObject.h"
#include "winlib/ImageList.h"
#include "winlib/ToolbarItems.h"
#include "winlib/testdata/winlib_tests_rc.h"

namespace {

class ToolbarItemsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registers the toolbar class before the toolbar below is created.
        INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&controls);
        parent = ::CreateWindowExW(0, L"STATIC", L"Bars", WS_OVERLAPPEDWINDOW, 0, 0, 400, 200, nullptr, nullptr,
                                   nullptr, nullptr);
        ASSERT_TRUE(parent);
        toolbar = ::CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr,
                                    WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NOPARENTALIGN |
                                        CCS_NORESIZE | CCS_NODIVIDER,
                                    0, 0, 100, 100, parent, nullptr, nullptr, nullptr);
        ASSERT_TRUE(toolbar);
    }
    void TearDown() override { ::DestroyWindow(parent); }

    int ButtonCount() const { return static_cast<int>(::SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0)); }
    TBBUTTON Button(int index) const
    {
        TBBUTTON button = {};
        ::SendMessageW(toolbar, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
        return button;
    }
    HIMAGELIST Images() const { return reinterpret_cast<HIMAGELIST>(::SendMessageW(toolbar, TB_GETIMAGELIST, 0, 0)); }

    HWND parent = nullptr;
    HWND toolbar = nullptr;
};

// The third item has no command and becomes a separator; IDI_TOOL_MISSING has no icon resource, so
// its button gets I_IMAGENONE and no place in the list.
const ToolbarItem kItems[] = {
    {IDI_TOOL_NEW, ID_FILE_NEW, L"New"},
    {IDI_TOOL_OPEN, ID_FILE_OPEN, L"Open"},
    {0, 0, nullptr},
    {IDI_TOOL_SAVE, ID_FILE_SAVE, L"Save"},
    {IDI_TOOL_MISSING, ID_PREPARE_REPORT, L"PrepareReport"},
};

TEST_F(ToolbarItemsTest, OneButtonPerCommandASeparatorForTheRest)
{
    ToolbarBuildFromItems(toolbar, kItems, static_cast<int>(std::size(kItems)));

    // Images are numbered over the pictured items only: New is 0 and Open is 1, the separator and
    // the missing icon take none, so Save gets 2.
    const struct {
        int command;
        bool separator;
        int image;
    } expected[] = {
        {ID_FILE_NEW, false, 0}, {ID_FILE_OPEN, false, 1}, {0, true, 0}, {ID_FILE_SAVE, false, 2},
        {ID_PREPARE_REPORT, false, I_IMAGENONE}, // its picture is missing
    };
    ASSERT_EQ(ButtonCount(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < ButtonCount(); ++i) {
        const auto& e = expected[i];
        const TBBUTTON button = Button(i);
        EXPECT_EQ((button.fsStyle & BTNS_SEP) != 0, e.separator) << i;
        if (e.separator)
            continue;
        EXPECT_EQ(button.idCommand, e.command) << i;
        EXPECT_EQ(button.iBitmap, e.image) << i;
        EXPECT_TRUE(button.fsState & TBSTATE_ENABLED) << i;
    }

    const HIMAGELIST images = Images();
    ASSERT_TRUE(images);
    EXPECT_EQ(::ImageList_GetImageCount(images), 3);
    int width = 0, height = 0;
    ::ImageList_GetIconSize(images, &width, &height);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);
}

// The picture drawn on a coloured ground, pixel by pixel.
std::vector<DWORD> Drawn(HIMAGELIST list, int index, UINT style)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 16;
    // A negative height makes the DIB top-down, so bits run row by row from the top, 16 × 16 = 256
    // pixels.
    info.bmiHeader.biHeight = -16;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const CBitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const CCompatibleDC dc(nullptr);
    const CSelectObject selected(dc, bitmap);
    // The coloured ground shows wherever the picture is transparent, so a wrong mask changes the
    // pixels read back.
    const RECT all = {0, 0, 16, 16};
    ::FillRect(dc, &all, CBrush(::CreateSolidBrush(RGB(0x33, 0x66, 0x99))));
    ::ImageList_Draw(list, index, dc, 0, 0, style);
    ::GdiFlush();
    // The GdiFlush above finishes any batched drawing before the DIB's memory is read.
    return std::vector<DWORD>(static_cast<const DWORD*>(bits), static_cast<const DWORD*>(bits) + 256);
}

// Whichever way a list is filled, the picture at each index draws as its icon
// added alone does to a list of the same kind, a missing one as a blank.
TEST_F(ToolbarItemsTest, EachPictureDrawsAsItsIconDoesAlone)
{
    ToolbarBuildFromItems(toolbar, kItems, static_cast<int>(std::size(kItems)));
    // IDI_TOOL_MISSING, added through AddIconResources, becomes a transparent blank that ends any
    // strip being gathered and keeps IDI_TOOL_SAVE at index 4.
    const unsigned ids[] = {IDI_TOOL_NEW, IDI_TOOL_OPEN, IDI_TOOL_OTHER_FORM, IDI_TOOL_MISSING, IDI_TOOL_SAVE};
    CImageList lists[2];
    // Both kinds are 16 by 16, so AddIconResources takes its strip path into each, the 8-bit list
    // included, since it checks only the size.
    const UINT kinds[] = {ILC_COLOR8 | ILC_MASK, ILC_COLOR32 | ILC_MASK};
    for (size_t k = 0; k < std::size(kinds); ++k) {
        lists[k] = CImageList(::ImageList_Create(16, 16, kinds[k], 0, 4));
        ::ImageList_SetBkColor(lists[k], CLR_NONE);
        ASSERT_EQ(lists[k].AddIconResources(GetResourceModule(), ids), 0) << k;
    }
    // The toolbar's list is checked at the indexes its buttons show, skipping the separator and
    // the button without a picture.
    const struct {
        const char* fill;
        HIMAGELIST list;
        UINT kind;
        std::vector<std::pair<int, unsigned>> pictures; // index, icon
    } cases[] = {
        {"toolbar", Images(), ILC_COLOR32 | ILC_MASK,
         {{Button(0).iBitmap, kItems[0].iconId}, {Button(1).iBitmap, kItems[1].iconId},
          {Button(3).iBitmap, kItems[3].iconId}}},
        {"8-bit list", lists[0], kinds[0], {{0, ids[0]}, {1, ids[1]}, {2, ids[2]}, {3, ids[3]}, {4, ids[4]}}},
        {"32-bit list", lists[1], kinds[1], {{0, ids[0]}, {1, ids[1]}, {2, ids[2]}, {3, ids[3]}, {4, ids[4]}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(::ImageList_GetImageCount(c.list), static_cast<int>(c.pictures.size())) << c.fill;
        for (const auto& [index, icon] : c.pictures) {
            // A fresh list of the same kind given a single icon is the reference; AddIconResource
            // returns 0 as its first index, and adds a blank for the missing icon.
            CImageList alone(::ImageList_Create(16, 16, c.kind, 1, 1));
            ::ImageList_SetBkColor(alone, CLR_NONE);
            ASSERT_EQ(alone.AddIconResource(GetResourceModule(), static_cast<int>(icon)), 0) << c.fill;
            // ILD_MASK draws the mask alone, so a strip whose mask rows were misplaced fails here
            // even where the colours agree.
            for (const UINT style : {ILD_TRANSPARENT, ILD_MASK})
                EXPECT_EQ(Drawn(c.list, index, style), Drawn(alone, 0, style))
                    << c.fill << " index " << index << " style " << style;
        }
    }
}

TEST_F(ToolbarItemsTest, FillingAgainReplacesTheButtonsAndThePictures)
{
    ToolbarBuildFromItems(toolbar, kItems, static_cast<int>(std::size(kItems)));
    const HIMAGELIST first = Images();
    ToolbarBuildFromItems(toolbar, kItems, 2);
    EXPECT_EQ(ButtonCount(), 2);
    EXPECT_NE(Images(), first);
    EXPECT_EQ(::ImageList_GetImageCount(Images()), 2);
}

// The holders of a picture list besides the test's own reference.
ULONG OtherHolders(IImageList* list)
{
    // AddRef returns the new count, which includes the test's own reference and the one just
    // added: 3 while the toolbar's holder is alive gives 1, and 2 after it let go gives 0.
    const ULONG count = list->AddRef();
    list->Release();
    return count - 2;
}

// A reference of the test's own to the list, through the list's COM face
// (which the import library does not name).
IImageList* Held(HIMAGELIST list)
{
    static const IID kImageListFace = {0x46EB5926, 0x582E, 0x4017, {0x9F, 0xDF, 0xE8, 0x99, 0x8D, 0xAA, 0x09, 0x50}};
    using QueryInterface = HRESULT(WINAPI*)(HIMAGELIST, REFIID, void**);
    // HIMAGELIST_QueryInterface is looked up in comctl32 by name; the test releases each reference
    // it gives once done.
    const auto query = reinterpret_cast<QueryInterface>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"comctl32.dll"), "HIMAGELIST_QueryInterface")));
    IImageList* held = nullptr;
    return query && SUCCEEDED(query(list, kImageListFace, reinterpret_cast<void**>(&held))) ? held : nullptr;
}

TEST_F(ToolbarItemsTest, APictureListLivesWithItsToolbarAndGoesWhenReplacedOrTheToolbarIsGone)
{
    ToolbarBuildFromItems(toolbar, kItems, static_cast<int>(std::size(kItems)));
    IImageList* first = Held(Images());
    ASSERT_TRUE(first);
    EXPECT_EQ(OtherHolders(first), 1U) << "kept while its toolbar shows it";

    ToolbarBuildFromItems(toolbar, kItems, 2);
    IImageList* second = Held(Images());
    ASSERT_TRUE(second);
    // The second fill replaced the toolbar's entry among the given lists, destroying the first
    // list's holder.
    EXPECT_EQ(OtherHolders(first), 0U) << "freed once the toolbar shows another";
    EXPECT_EQ(OtherHolders(second), 1U);

    ::DestroyWindow(toolbar);
    const HWND other = ::CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr, WS_CHILD | CCS_NOPARENTALIGN | CCS_NORESIZE, 0,
                                         0, 100, 30, parent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(other);
    // Destroying the toolbar does not free its list by itself: the entry stays until the next fill
    // of any toolbar clears entries whose window is gone.
    ToolbarBuildFromItems(other, kItems, 1);
    EXPECT_EQ(OtherHolders(second), 0U) << "freed once its toolbar is gone";
    first->Release();
    second->Release();
}

TEST_F(ToolbarItemsTest, ANullTableLeavesTheToolbarEmpty)
{
    // A null table, a zero count and a null toolbar each return before anything is touched, so the
    // toolbar keeps no buttons and no image list.
    ToolbarBuildFromItems(toolbar, nullptr, 3);
    ToolbarBuildFromItems(toolbar, kItems, 0);
    ToolbarBuildFromItems(nullptr, kItems, 2);
    EXPECT_EQ(ButtonCount(), 0);
    EXPECT_FALSE(Images());
}

} // namespace
