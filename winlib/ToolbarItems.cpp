#include "winlib/ToolbarItems.h"

#include <commctrl.h>

#include <cstddef>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "foundation/ResourceModule.h"
#include "winlib/ImageList.h"

namespace {

constexpr int kImageSize = 16;

// A toolbar keeps its image list only by handle: the lists given to toolbars
// are kept here, each until its toolbar is given another one or is found
// gone when a toolbar is next given one. No hook on the toolbar's messages
// waits for its end: under Wine every message to a hooked window asks the
// window server for the hook, hundreds of asks in each start.
class GivenImageLists {
public:
    void Give(HWND toolbar, CImageList images)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        std::erase_if(m_lists, [](const auto& given) { return !::IsWindow(given.first); });
        ::SendMessageW(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(static_cast<HIMAGELIST>(images)));
        // Frees the list an earlier fill gave it, which no button shows any more.
        m_lists[toolbar] = std::move(images);
    }

private:
    std::mutex m_mutex;
    std::map<HWND, CImageList> m_lists;
};

// The lists of the toolbars that live until the program ends go with the process.
GivenImageLists& Given()
{
    static GivenImageLists* const lists = new GivenImageLists;
    return *lists;
}

// The list index of each item's picture, or I_IMAGENONE.
std::vector<int> AddPictures(HIMAGELIST images, const ToolbarItem* items, int count)
{
    std::vector<int> indices(static_cast<size_t>(count), I_IMAGENONE);
    // A missing icon leaves its button without a picture rather than with a blank one.
    std::vector<unsigned> iconIds;
    std::vector<size_t> pictured;
    for (size_t i = 0; i < indices.size(); ++i) {
        if (items[i].commandId != 0 &&
            ::FindResourceW(GetResourceModule(), MAKEINTRESOURCEW(items[i].iconId), RT_GROUP_ICON)) {
            iconIds.push_back(items[i].iconId);
            pictured.push_back(i);
        }
    }
    const int first = CImageList(images, false).AddIconResources(GetResourceModule(), iconIds);
    if (first >= 0) {
        for (size_t k = 0; k < pictured.size(); ++k)
            indices[pictured[k]] = first + static_cast<int>(k);
    }
    return indices;
}

} // namespace

void ToolbarBuildFromItems(HWND toolbar, const ToolbarItem* items, int count)
{
    if (!items || count <= 0 || !::IsWindow(toolbar))
        return;
    CImageList images;
    images.Create(kImageSize, kImageSize, count);
    const std::vector<int> pictures = images.IsNull() ? std::vector<int>() : AddPictures(images, items, count);
    std::vector<TBBUTTON> buttons(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        TBBUTTON& button = buttons[static_cast<size_t>(i)];
        button.iString = -1;
        if (items[i].commandId == 0) {
            button.fsStyle = BTNS_SEP;
            continue;
        }
        button.iBitmap = images.IsNull() ? I_IMAGENONE : pictures[static_cast<size_t>(i)];
        button.idCommand = static_cast<int>(items[i].commandId);
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = BTNS_BUTTON;
    }
    ::SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Buttons of an earlier fill would point into the list about to be freed.
    for (LRESULT left = ::SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0); left > 0; --left)
        ::SendMessageW(toolbar, TB_DELETEBUTTON, 0, 0);
    if (!images.IsNull())
        Given().Give(toolbar, std::move(images));
    ::SendMessageW(toolbar, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    ::SendMessageW(toolbar, TB_AUTOSIZE, 0, 0);
}
