/*
 * Builds held requests of each kind and keeps them in a deque in the order they came. `Add` folds
 * only exact repeats: a Save right after a Save, or the same path handed over twice in a row,
 * compared without case. Every close merges into the first one waiting. `TakeFirst` hands requests
 * back front first, and `DropPlanReplacements` removes those that would swap the plan.
 */
#include "app/HeldRequests.h"

#include <algorithm>
#include <utility>

#include "resources/DocumentCommandIds.h"

HeldRequest HeldRequest::Command(HWND window, WPARAM wParam, LPARAM lParam)
{
    return {.kind = Kind::kCommand, .window = window, .wParam = wParam, .lParam = lParam, .path = {}};
}

HeldRequest HeldRequest::Close(WPARAM wParam)
{
    return {.kind = Kind::kClose, .window = nullptr, .wParam = wParam, .lParam = 0, .path = {}};
}

HeldRequest HeldRequest::OpenHandedOver(EString path)
{
    return {.kind = Kind::kOpenHandedOver, .window = nullptr, .wParam = 0, .lParam = 0, .path = std::move(path)};
}

HeldRequest HeldRequest::OpenRecent(EString path)
{
    return {.kind = Kind::kOpenRecent, .window = nullptr, .wParam = 0, .lParam = 0, .path = std::move(path)};
}

bool HeldRequest::ReplacesPlan() const
{
    // Commands are matched on the low word of wParam only, so the high-word notification code
    // never changes the answer.
    return kind == Kind::kOpenHandedOver || kind == Kind::kOpenRecent || IsCommand(ID_FILE_NEW) ||
           IsCommand(ID_FILE_OPEN);
}

void HeldRequests::Add(HeldRequest request)
{
    if (request.kind == HeldRequest::Kind::kClose) {
        // At most one close is held, and it keeps the place of the first. A later close only
        // raises its wParam, so Close(0), Close(1) leaves "close 1" where Close(0) stood.
        const auto waiting = std::find_if(m_requests.begin(), m_requests.end(),
                                          [](const HeldRequest& held) { return held.kind == HeldRequest::Kind::kClose; });
        if (waiting != m_requests.end()) {
            waiting->wParam = std::max(waiting->wParam, request.wParam);
            return;
        }
    }
    // Only the request just before is compared: Save, Add, Save keeps all three, and recent files
    // are never folded.
    if (!m_requests.empty()) {
        const HeldRequest& last = m_requests.back();
        // Saving twice in a row writes the same plan; a second start of the
        // same file asks for the same open.
        if (request.IsCommand(ID_FILE_SAVE) && last.IsCommand(ID_FILE_SAVE))
            return;
        if (request.kind == HeldRequest::Kind::kOpenHandedOver && last.kind == request.kind &&
            last.path.CompareNoCase(request.path.c_str()) == 0)
            return;
    }
    m_requests.push_back(std::move(request));
}

HeldRequest HeldRequests::TakeFirst()
{
    // Needs at least one held request.
    HeldRequest first = std::move(m_requests.front());
    m_requests.pop_front();
    return first;
}

void HeldRequests::DropPlanReplacements()
{
    // `erase_if` keeps the survivors in their original order.
    std::erase_if(m_requests, [](const HeldRequest& held) { return held.ReplacesPlan(); });
}
