/*
 * Checks, while the work pumps messages, whether a busy window stands over the owner; if so, notes
 * it, optionally photographs it and posts Esc.
 */
#include "testing/BusyWindowProbe.h"

#include "testing/TestSupport.h"
#include "testing/WindowShot.h"

LRESULT BusyWindowProbe::OnAsk(UINT, WPARAM, LPARAM, bool&)
{
    answered = true;
    const HWND busy = ShownBusyWindow(owner);
    if (!busy)
        return 0;
    busyShown = true;
    if (!shotName.IsEmpty()) {
        ::UpdateWindow(busy);
        SaveWindowScreenshot(busy, shotName.c_str());
    }
    if (pressEsc)
        ::PostMessageW(busy, WM_KEYDOWN, VK_ESCAPE, 0);
    return 0;
}
