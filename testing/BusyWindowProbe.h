// BusyWindowProbe: a window of the test's thread, answered inside a wait that pumps it, that looks for the busy window.
#pragma once

#include <windows.h>

#include "foundation/EString.h"
#include "foundation/MessageMap.h"
#include "winlib/WindowImpl.h"

// A message posted to it before some work is answered during that work when
// the thread keeps answering. It notes whether the busy window stood over
// the owner then, keeps its picture when named, and may press its Esc.
class BusyWindowProbe : public CWindowImpl<BusyWindowProbe> {
public:
    static constexpr UINT kAsk = WM_APP + 1;

    BEGIN_MESSAGE_MAP(BusyWindowProbe)
        ON_MESSAGE(kAsk, OnAsk)
    END_MESSAGE_MAP()

    HWND owner = nullptr;
    bool pressEsc = false;
    bool answered = false;
    bool busyShown = false;
    // The picture's name under build/screenshots; none is kept when empty.
    EString shotName;

private:
    LRESULT OnAsk(UINT, WPARAM, LPARAM, bool&);
};
