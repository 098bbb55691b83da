// The queue of held requests keeps each in the order it came, dropping only what truly repeats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeldRequests.h"
#include "resources/AppCommandIds.h"
#include "resources/DocumentCommandIds.h"

namespace {

// These handles are only compared, never used as windows: they tell the frame apart from the pane.
const HWND kFrame = reinterpret_cast<HWND>(0x10);
const HWND kPane = reinterpret_cast<HWND>(0x20);

// The id goes in the low word, where `IsCommand` reads it.
HeldRequest Command(UINT id, HWND window = kFrame)
{
    return HeldRequest::Command(window, MAKEWPARAM(id, 0), 0);
}

// One line per request: "command 57603", "close 1", "hand-over a.qvr", "recent b.qvr".
std::vector<std::string> Lines(const HeldRequests& held)
{
    std::vector<std::string> lines;
    for (size_t i = 0; i < held.Size(); ++i) {
        const HeldRequest& request = held[i];
        // Widens nothing and narrows each character as it stands; the test paths are plain ASCII.
        const std::string path(request.path.begin(), request.path.end());
        switch (request.kind) {
        case HeldRequest::Kind::kCommand:
            // A command sent to the pane is marked, so the same id sent to another window shows up
            // as a distinct line.
            lines.push_back("command " + std::to_string(LOWORD(request.wParam)) +
                            (request.window == kPane ? " to the pane" : ""));
            break;
        case HeldRequest::Kind::kClose: lines.push_back("close " + std::to_string(request.wParam)); break;
        case HeldRequest::Kind::kOpenHandedOver: lines.push_back("hand-over " + path); break;
        case HeldRequest::Kind::kOpenRecent: lines.push_back("recent " + path); break;
        }
    }
    return lines;
}

std::string Id(UINT id)
{
    return "command " + std::to_string(id);
}

TEST(HeldRequestsTest, KeepsEachRequestInTheOrderItCameDroppingOnlyTrueRepeats)
{
    // Each case adds its requests to a fresh queue and lists what is kept. The only commands that
    // fold are Saves in a row, and a handed-over path folds only right after itself. In the close
    // case, Close(0), DayNext, Close(1), Close(0) leaves "close 1" first: the later Close(0)
    // cannot lower the merged wParam.
    const struct {
        const char* name;
        std::vector<HeldRequest> added;
        std::vector<std::string> kept;
    } cases[] = {
        {"a day command twice is asked twice",
         {Command(ID_DAY_NEXT), Command(ID_DAY_NEXT), Command(ID_FILE_NEW), Command(ID_DAY_PREVIOUS)},
         {Id(ID_DAY_NEXT), Id(ID_DAY_NEXT), Id(ID_FILE_NEW), Id(ID_DAY_PREVIOUS)}},
        {"a save twice in a row writes once", {Command(ID_FILE_SAVE), Command(ID_FILE_SAVE)}, {Id(ID_FILE_SAVE)}},
        {"a save after a change saves it",
         {Command(ID_FILE_SAVE), Command(ID_TASK_ADD), Command(ID_FILE_SAVE)},
         {Id(ID_FILE_SAVE), Id(ID_TASK_ADD), Id(ID_FILE_SAVE)}},
        {"the same command to another window is another request",
         {Command(ID_TASK_ADD), Command(ID_TASK_ADD, kPane)},
         {Id(ID_TASK_ADD), Id(ID_TASK_ADD) + " to the pane"}},
        {"the same path handed over twice opens once",
         {HeldRequest::OpenHandedOver(L"a.qvr"), HeldRequest::OpenHandedOver(L"A.QVR")},
         {"hand-over a.qvr"}},
        {"two paths handed over open in turn",
         {HeldRequest::OpenHandedOver(L"a.qvr"), HeldRequest::OpenHandedOver(L"b.qvr"),
          HeldRequest::OpenHandedOver(L"a.qvr")},
         {"hand-over a.qvr", "hand-over b.qvr", "hand-over a.qvr"}},
        {"a recent file is kept by its path",
         {HeldRequest::OpenRecent(L"c.qvr"), HeldRequest::OpenRecent(L"c.qvr")},
         {"recent c.qvr", "recent c.qvr"}},
        {"a second close joins the first, Exit above the close box's",
         {HeldRequest::Close(0), Command(ID_DAY_NEXT), HeldRequest::Close(1), HeldRequest::Close(0)},
         {"close 1", Id(ID_DAY_NEXT)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new queue per case, so no case sees another's requests.
        HeldRequests held;
        for (const HeldRequest& request : c.added)
            held.Add(request);
        EXPECT_EQ(Lines(held), c.kept);
    }
}

TEST(HeldRequestsTest, ACloseThatAskedLeavesTheCommandsAndDropsWhatWouldReplaceThePlan)
{
    HeldRequests held;
    // None of the six repeats the one before it, so all six are held before the drop.
    for (const HeldRequest& request :
         {Command(ID_FILE_NEW), Command(ID_DAY_NEXT), HeldRequest::OpenHandedOver(L"a.qvr"), Command(ID_FILE_OPEN),
          HeldRequest::OpenRecent(L"b.qvr"), Command(ID_FILE_SAVE)})
        held.Add(request);
    // New, the hand-over, Open and the recent file go, while DayNext and Save stay in their order.
    held.DropPlanReplacements();
    EXPECT_EQ(Lines(held), (std::vector<std::string>{Id(ID_DAY_NEXT), Id(ID_FILE_SAVE)}));
    // `TakeFirst` returns requests from the front, in the order they were kept.
    EXPECT_TRUE(held.TakeFirst().IsCommand(ID_DAY_NEXT));
    EXPECT_TRUE(held.TakeFirst().IsCommand(ID_FILE_SAVE));
    EXPECT_TRUE(held.Empty());
}

} // namespace
