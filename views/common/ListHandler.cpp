#include "views/common/ListHandler.h"

#include <commctrl.h>

#include <algorithm>

#include "dialogs/TranslatedOrKey.h"
#include "winlib/DeviceContext.h"
#include "winlib/GdiObject.h"
#include "winlib/RedrawSuspension.h"

namespace {

// The room a list leaves beside a cell's text, as its own automatic sizing counts it.
constexpr int kCellTextPadding = 12;

// A header item's text and its picture each have the header's margin on both sides.
int HeaderItemWidthToShow(HWND header, int column)
{
    wchar_t text[256] = {};
    HDITEMW item = {};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = 256;
    if (!header || !Header_GetItem(header, column, &item))
        return 0;
    SIZE textSize = {};
    {
        const CClientDC dc(header);
        const CSelectObject font(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(header, WM_GETFONT, 0, 0)));
        ::GetTextExtentPoint32W(dc, text, lstrlenW(text), &textSize);
    }
    int pictureWidth = 0;
    int pictureHeight = 0;
    if (const HIMAGELIST pictures = Header_GetImageList(header))
        ::ImageList_GetIconSize(pictures, &pictureWidth, &pictureHeight);
    const int margin = Header_GetBitmapMargin(header);
    return textSize.cx + 2 * margin + (pictureWidth > 0 ? pictureWidth + 2 * margin : 0);
}

// Wine's list keeps its selection as an array of pieces (runs of selected
// rows). A row selected beside a piece makes it walk the whole array, while a
// row cut from its lowest piece costs it only a move of the array along, a
// tenth of that walk; each row's message (and the notification it sends)
// costs about as much as walking five hundred pieces. Measured on Wine 8 over
// 100,000 rows.
constexpr double kPieceWalksPerMessage = 500;
constexpr double kPieceMovesPerMessage = 5000;

// Whether selecting the rows one by one costs less than selecting all rows
// and cutting out the gaps between them.
bool CheaperRowByRow(std::span<const int> rows, int count)
{
    size_t pieces = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        pieces += i == 0 || rows[i] != rows[i - 1] + 1 ? 1 : 0;
    const size_t gaps = pieces + 1 - (rows.front() == 0 ? 1 : 0) - (rows.back() == count - 1 ? 1 : 0);
    const double chosen = static_cast<double>(rows.size());
    const double others = static_cast<double>(count) - chosen;
    // Each row that joins a piece walks the pieces made so far, on average half of them.
    const double joins = chosen - static_cast<double>(pieces);
    const double oneByOne = chosen + joins * static_cast<double>(pieces) / 2 / kPieceWalksPerMessage;
    const double cutOut = others + static_cast<double>(gaps) * static_cast<double>(gaps) / 2 / kPieceMovesPerMessage;
    return oneByOne <= cutOut;
}

} // namespace

void ListHandler::SelectItem(int row) const
{
    if (row < 0) {
        const int selected = GetFirstSelected();
        if (selected >= 0)
            ListView_SetItemState(m_list, selected, 0, LVIS_SELECTED);
        return;
    }
    if (row < ListView_GetItemCount(m_list))
        ListView_SetItemState(m_list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

int ListHandler::CheckBoxRowAt(POINT point) const
{
    LVHITTESTINFO hit = {};
    hit.pt = point;
    const int row = ListView_SubItemHitTest(m_list, &hit);
    // LVHT_ONITEM holds the check box's bit: a hit in another column of a
    // full-row list reports all of them, which is no hit on the box.
    return row >= 0 && hit.iSubItem == 0 && (hit.flags & LVHT_ONITEM) == LVHT_ONITEMSTATEICON ? row : -1;
}

int ListHandler::GetFirstSelected() const
{
    // The search asks every row's state until it finds one selected: over a
    // list of 100,000 rows with none, the commands' states asked it for 50 ms
    // after each change. The count knows at once.
    if (ListView_GetSelectedCount(m_list) == 0)
        return -1;
    return ListView_GetNextItem(m_list, -1, LVNI_SELECTED);
}

void ListHandler::SelectRowForMenu(LPARAM screenPoint) const
{
    LVHITTESTINFO hit = {};
    hit.pt = {static_cast<short>(LOWORD(screenPoint)), static_cast<short>(HIWORD(screenPoint))};
    if (screenPoint == -1 || (hit.pt.x == -1 && hit.pt.y == -1))
        return;
    ::ScreenToClient(m_list, &hit.pt);
    const int row = ListView_HitTest(m_list, &hit);
    if (row < 0 || ListView_GetItemState(m_list, row, LVIS_SELECTED))
        return;
    {
        // Over thousands of selected rows a list that redraws takes seconds.
        const CRedrawSuspension held(m_list);
        ListView_SetItemState(m_list, -1, 0, LVIS_SELECTED);
    }
    SelectItem(row);
}

void ListHandler::SelectAllRows() const
{
    // One message for every row: a virtual list tells of it once, not row by row.
    ListView_SetItemState(m_list, -1, LVIS_SELECTED, LVIS_SELECTED);
    // The last row has the focus, as when each was selected in turn.
    if (const int count = ListView_GetItemCount(m_list); count > 0)
        ListView_SetItemState(m_list, count - 1, LVIS_FOCUSED, LVIS_FOCUSED);
}

void ListHandler::SelectOnly(std::span<const int> rows) const
{
    const int count = ListView_GetItemCount(m_list);
    // The old selection goes at once: kept in pieces, each row selected
    // next beside one would walk them all.
    ListView_SetItemState(m_list, -1, 0, LVIS_SELECTED);
    if (rows.empty() || CheaperRowByRow(rows, count)) {
        for (const int row : rows)
            ListView_SetItemState(m_list, row, LVIS_SELECTED, LVIS_SELECTED);
        return;
    }
    // The gaps are cut from the last one up, each from its first row on:
    // every cut then falls in the lowest piece, which the control finds first.
    ListView_SetItemState(m_list, -1, LVIS_SELECTED, LVIS_SELECTED);
    int gapEnd = count;
    for (size_t i = rows.size(); i-- > 0;) {
        for (int row = rows[i] + 1; row < gapEnd; ++row)
            ListView_SetItemState(m_list, row, 0, LVIS_SELECTED);
        gapEnd = rows[i];
    }
    for (int row = 0; row < gapEnd; ++row)
        ListView_SetItemState(m_list, row, 0, LVIS_SELECTED);
}

void ListHandler::InsertColumns(std::span<const ColumnDefault> columns) const
{
    int index = 0;
    for (const ColumnDefault& column : columns) {
        EString title = TranslatedOrKey(column.key);
        LVCOLUMNW info = {};
        info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        info.fmt = LVCFMT_LEFT;
        info.cx = column.width;
        info.pszText = title.data();
        info.iSubItem = index;
        ListView_InsertColumn(m_list, index, &info);
        ++index;
    }
}

int ListHandler::ColumnWidthToShow(int column, std::span<const EString> texts) const
{
    int width = HeaderItemWidthToShow(ListView_GetHeader(m_list), column);
    for (const EString& text : texts)
        width = std::max(width, ListView_GetStringWidth(m_list, text.c_str()) + kCellTextPadding);
    return width;
}

void ListHandler::WidenColumnToShow(int column, std::span<const EString> texts) const
{
    const int width = ColumnWidthToShow(column, texts);
    if (ListView_GetColumnWidth(m_list, column) < width)
        ListView_SetColumnWidth(m_list, column, width);
}
