/*
 * Keeps the main window in one file-scope handle for GetMainWindow and AppMessageBox, and shows
 * message boxes with the product caption.
 */
#include "foundation/AppWindow.h"

#include "foundation/LongRunWrap.h"
#include "foundation/ModalScope.h"
#include "resources/DocumentCommandIds.h"

namespace {
HWND g_mainWindow = nullptr;
} // namespace

HWND GetMainWindow()
{
    return g_mainWindow;
}

void SetMainWindow(HWND window)
{
    g_mainWindow = window;
}

EString AppProductName()
{
    EString name;
    if (!name.LoadString(IDS_PRODUCT_NAME))
        name = L"Quorvane";
    return name;
}

int AppMessageBox(const EString& text, UINT type)
{
    // With no main window, no box is shown and callers get a cancel.
    if (!g_mainWindow)
        return IDCANCEL;
    return ShowMessageBox(g_mainWindow, text, type);
}

int ShowMessageBox(HWND owner, const EString& text, UINT type)
{
    const EString caption = AppProductName();
    const EString shown = WrapLongRuns(text);
    const ModalScope modal;
    return ::MessageBoxW(owner, shown.c_str(), caption.c_str(), type);
}
