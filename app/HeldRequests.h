// HeldRequests: what reaches the main window while the plan is in hand, kept in the order it came.
#pragma once

#include <windows.h>

#include <deque>

#include "foundation/EString.h"

// A command as it came (the window it was sent to, its parameters), a close,
// or a plan to open in place of the one held: a path handed over by a second
// start, or a recent file by its path (the list's ids move with every open).
struct HeldRequest {
    enum class Kind { kCommand, kClose, kOpenHandedOver, kOpenRecent };

    static HeldRequest Command(HWND window, WPARAM wParam, LPARAM lParam);
    // wParam 1 is Exit, 0 the close box's close.
    static HeldRequest Close(WPARAM wParam);
    static HeldRequest OpenHandedOver(EString path);
    static HeldRequest OpenRecent(EString path);

    // New, Open, a recent file or a hand-over.
    bool ReplacesPlan() const;
    bool IsCommand(UINT id) const { return kind == Kind::kCommand && LOWORD(wParam) == id; }

    Kind kind = Kind::kCommand;
    HWND window = nullptr;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    EString path;
};

class HeldRequests {
public:
    // At the end, unless it truly repeats the request before it (a Save, the
    // same path handed over); a close joins the one already waiting, Exit
    // above the close box's.
    void Add(HeldRequest request);
    bool Empty() const { return m_requests.empty(); }
    size_t Size() const { return m_requests.size(); }
    const HeldRequest& operator[](size_t index) const { return m_requests[index]; }
    HeldRequest TakeFirst();
    // A close went on to the save prompt: the plan stays, whatever the
    // answer, and no request that came before the answer replaces it.
    void DropPlanReplacements();

private:
    std::deque<HeldRequest> m_requests;
};
