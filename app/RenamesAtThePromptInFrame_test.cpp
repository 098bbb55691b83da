// A rename still open ends once, on the item that was being edited: at a save prompt whatever became of the item meanwhile, and as the clock stops.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/FrameTestSupport.h"
#include "app/OpenFileHandover.h"
#include "dialogs/TrackingDialogIds.h"
#include "document/Clipboard.h"
#include "document/PelquornDragData.h"
#include "document/SilentPrompts.h"
#include "foundation/Clock.h"
#include "foundation/ComPtr.h"
#include "foundation/FileSystem.h"
#include "foundation/Options.h"
#include "resources/AppCommandIds.h"
#include "resources/EditCommandIds.h"
#include "testing/DialogDriver.h"
#include "testing/KeyDriver.h"
#include "testing/MenuDriver.h"
#include "testing/TestSupport.h"
#include "testing/WindowShot.h"
#include "views/common/AtlDropSource.h"

namespace {

constexpr wchar_t kTyped[] = L"Renamed in place";

// What the plan holds of the edited item's kind: each item's id and name.
using Names = std::vector<std::pair<int, EString>>;

// One editor: opens on its item with the typed name in it, and the changes
// another part of the program may make around it before the prompt.
struct Editor {
    const char* name;
    std::function<HWND()> open;
    // Items added, so that the editor's item stands elsewhere among them.
    std::function<void()> resort;
    // The item dropped into another category, as a drop from outside does.
    std::function<void()> move;
    // The item's name in a plan; empty when it is not there.
    std::function<EString(CPelquornDoc&, int id)> nameOf;
    Names items;
    int edited;
};

// What happens to the edited item before the prompt.
struct State {
    const char* name;
    std::function<void(const Editor&)> apply;
    bool gone;
};

// How the save prompt comes.
struct Road {
    const char* name;
    std::function<void()> ask;
};

class RenamesAtThePromptTest : public FrameTest {
protected:
    RenamesAtThePromptTest() : FrameTest(L"renames_at_the_prompt") {}

    void SetUp() override
    {
        FrameTest::SetUp();
        // Above every window, the tracking window would hide the question of a delete from the answerer.
        Options::SetTrackingStayOnTop(0);
        OpenFrame(m_prompts);
        m_other = FileSystem::JoinPath(m_folder, L"other.qvr");
        Doc().SetPathName(m_other);
        ASSERT_TRUE(Doc().Save());
        m_errands = NewCategory(L"Errands");
        m_garden = NewCategory(L"Garden");
        m_home = NewCategory(L"Home");
        Doc().SetCurrentCategoryId(m_errands);
        Doc().SetSelectedCategory(m_errands);
        for (const wchar_t* name : {L"Alpha", L"Beta", L"Delta", L"Epsilon"})
            m_tasks.emplace_back(NewTask(name, 1, Clock::Today() + 2), name);
        Person morgan(0, L"Morgan", L"", L"", L"", 0);
        ASSERT_TRUE(Doc().AddPerson(0, morgan));
        std::vector<Person> people;
        Doc().GetPeople(0, people);
        ASSERT_GE(people.size(), 2u);
        for (const Person& person : people)
            m_people.emplace_back(person.GetId(), person.GetName());
        m_plan = FileSystem::JoinPath(m_folder, L"plan.qvr");
        Doc().SetPathName(m_plan);
        ASSERT_TRUE(Doc().Save());
        m_planBytes = ReadFileBytes(m_plan);
    }

    // The plan as first saved, open in a new window, its four tasks listed.
    void OpenPlan()
    {
        CloseFrame();
        WriteFileBytes(m_plan, m_planBytes);
        m_startupPath = m_plan;
        OpenFrame(m_prompts);
        Doc().SetStatusFilter(0);
        Doc().Notify(nullptr, NotifyCode::kAll);
        ASSERT_TRUE(WaitThroughLoop(m_loop, [&] { return TaskList().GetRowCount() == 4; }));
        m_prompts.answers = {IDYES};
        m_prompts.asked = 0;
        m_prompts.questions.clear();
    }

    HWND Tree(const wchar_t* className) { return FindChildOfClass(*m_frame, className); }
    HWND RenameInTree(const wchar_t* className, int id)
    {
        const HWND tree = Tree(className);
        const HTREEITEM item = FindTreeItem(tree, id);
        TreeView_SelectItem(tree, item);
        Focus(tree);
        return TreeView_EditLabel(tree, item);
    }
    // Dropped on the garden's label, as another window's drag drops it.
    void DropOnGarden(std::int32_t kind, int id)
    {
        const HWND tree = Categories().m_hWnd;
        RECT label = {};
        ASSERT_TRUE(TreeView_GetItemRect(tree, FindTreeItem(tree, m_garden), &label, TRUE));
        ComPtr<CAtlDropSource> source(new CAtlDropSource);
        source->SetPayload(Clipboard::GetPrivateClipboardFormat(), PelquornDragData(kind, {id}).CreateBlock());
        EXPECT_TRUE(Categories().OnDrop(source.Get(), (label.left + label.right) / 2, (label.top + label.bottom) / 2,
                                        DROPEFFECT_MOVE));
    }
    void AddTaskAndTell()
    {
        NewTask(L"Aardvark", 1, Clock::Today() + 2);
        Doc().Notify(nullptr, NotifyCode::kAll);
        ASSERT_TRUE(WaitThroughLoop(m_loop, [&] { return TaskList().GetRowCount() == 5; }));
    }
    static EString TaskName(CPelquornDoc& doc, int id)
    {
        TaskCard task;
        return doc.GetTask(id, task, false) ? task.GetName() : EString();
    }
    // A command as a toolbar button or another program sends it: the focus
    // stays where it is. Sent to the frame, Cut cuts the text of the editor
    // that has the focus; another program may post it to the view itself.
    void PostCommandAndWait(UINT id, const Editor& editor, HWND window = nullptr)
    {
        ::PostMessageW(window ? window : HWND(*m_frame), WM_COMMAND, MAKEWPARAM(id, 0), 0);
        ASSERT_TRUE(WaitThroughLoop(m_loop, [&] { return editor.nameOf(Doc(), editor.edited).IsEmpty(); }));
    }

    Editor TaskListEditor()
    {
        return {"task list",
                [&] {
                    SelectTask(Alpha());
                    return ListView_EditLabel(TaskList(), TaskList().FindRow(Alpha()));
                },
                [&] { AddTaskAndTell(); }, [&] { DropOnGarden(PelquornDragData::kTasks, Alpha()); }, &TaskName,
                m_tasks, Alpha()};
    }
    Editor TrackingEditor()
    {
        Editor editor = TaskListEditor();
        editor.name = "tracking window";
        editor.open = [&] {
            SelectTask(Alpha());
            SendCommand(ID_TRACK_TIME);
            const HWND window = FindShownDialogWith(IDC_TRACKING_TOGGLE);
            const HWND name = ::GetDlgItem(window, IDC_TRACKING_TASK_NAME);
            // The name typed, the user goes back to the list; the clock runs on.
            ::SetWindowTextW(name, kTyped);
            Focus(TaskList());
            return name;
        };
        return editor;
    }
    Editor CategoryTreeEditor()
    {
        return {"category tree", [&] { return RenameInTree(L"QuorvaneCategoryTree", m_home); },
                [&] {
                    NewCategory(L"Aaa");
                    Doc().Notify(nullptr, NotifyCode::kAll);
                },
                [&] { DropOnGarden(PelquornDragData::kCategory, m_home); },
                [](CPelquornDoc& doc, int id) {
                    Category category;
                    return doc.GetCategory(id, category) ? category.GetName() : EString();
                },
                {{m_errands, L"Errands"}, {m_garden, L"Garden"}, {m_home, L"Home"}}, m_home};
    }
    Editor PeopleTreeEditor()
    {
        return {"people tree", [&] { return RenameInTree(L"QuorvanePeopleTree", m_people.front().first); },
                [&] {
                    Person person(0, L"Aaron", L"", L"", L"", 0);
                    ASSERT_TRUE(Doc().AddPerson(0, person));
                    Doc().Notify(nullptr, NotifyCode::kAll);
                },
                nullptr,
                [](CPelquornDoc& doc, int id) {
                    Person person;
                    return doc.GetPerson(id, person) ? person.GetName() : EString();
                },
                m_people, m_people.front().first};
    }

    // Every road to the prompt, each with the edited item as each state left it.
    void RunTable(const Editor& editor)
    {
        const std::vector<State> states = {
            {"untouched", [](const Editor&) {}, false},
            {"re-sorted", [](const Editor& e) { e.resort(); }, false},
            {"cut", [&](const Editor& e) { PostCommandAndWait(ID_EDIT_CUT, e, ::GetParent(::GetFocus())); }, true},
            {"deleted",
             [&](const Editor& e) {
                 DialogAnswerer yes([](HWND box) { ClickButton(box, IDYES); });
                 PostCommandAndWait(ID_TASK_DELETE, e);
             },
             true},
            {"moved", [](const Editor& e) { e.move(); }, false},
        };
        const std::vector<Road> roads = {
            {"Exit from the menu",
             [&] { m_frame->PostMessage(WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0); }},
            {"Exit by mouse", [&] { ChooseExitByMouse(); }},
            {"Exit by keys", [&] { ChooseExitByKeys(); }},
            {"a hand-over",
             [&] {
                 COPYDATASTRUCT record = MakeOpenFileRecord(m_other);
                 EXPECT_EQ(m_frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record)), 1);
             }},
        };
        bool shown = false;
        for (const State& state : states) {
            // The people tree has no Cut and moves no one.
            if (!editor.move && (state.name == std::string("cut") || state.name == std::string("moved")))
                continue;
            for (const Road& road : roads) {
                SCOPED_TRACE(std::string(state.name) + ", " + road.name);
                OpenPlan();
                const HWND edit = editor.open();
                ASSERT_NE(edit, nullptr);
                ::SetWindowTextW(edit, kTyped);
                if (!shown) {
                    shown = true;
                    std::wstring shot = L"rename_open_in_";
                    for (const char* c = editor.name; *c; ++c)
                        shot += *c == ' ' ? L'_' : static_cast<wchar_t>(*c);
                    EXPECT_FALSE(SaveWindowScreenshot(*m_frame, shot.c_str()).IsEmpty());
                    // The tracking window stands apart from the main window.
                    if (const HWND window = ::GetAncestor(edit, GA_ROOT); window != *m_frame) {
                        EXPECT_FALSE(SaveWindowScreenshot(window, (shot + L"_itself").c_str()).IsEmpty());
                    }
                }
                state.apply(editor);
                road.ask();
                ASSERT_TRUE(WaitThroughLoop(m_loop, [&] {
                    return !m_frame->IsWindow() || Doc().GetPathName() == m_other;
                }));
                CloseFrame();
                EXPECT_EQ(m_prompts.asked, 1);
                ExpectRenamedOnce(editor, state.gone);
            }
        }
    }

    void ChooseExitByMouse()
    {
        const HWND bar = m_frame->GetCommandBar().m_hWnd;
        const auto click = [](HWND window, POINT screen, LPARAM at) {
            ::SetCursorPos(screen.x, screen.y);
            ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
            ::PostMessageW(window, WM_LBUTTONUP, 0, at);
        };
        EXPECT_TRUE(RunMenuSteps({
            [&] {
                RECT title = {};
                ::SendMessageW(bar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&title));
                const POINT client = {(title.left + title.right) / 2, (title.top + title.bottom) / 2};
                POINT screen = client;
                ::ClientToScreen(bar, &screen);
                click(bar, screen, MAKELPARAM(client.x, client.y));
                return true;
            },
            [&] {
                const std::vector<HWND> open = OpenMenuWindows();
                if (open.empty())
                    return false;
                const auto menu = reinterpret_cast<HMENU>(::SendMessageW(open.front(), MN_GETHMENU, 0, 0));
                for (int index = 0; index < ::GetMenuItemCount(menu); ++index) {
                    RECT item = {};
                    if (::GetMenuItemID(menu, index) != ID_APP_EXIT ||
                        !::GetMenuItemRect(nullptr, menu, static_cast<UINT>(index), &item))
                        continue;
                    // Inside the menu's loop a click's point is read in screen coordinates.
                    const POINT screen = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
                    click(open.front(), screen, MAKELPARAM(screen.x, screen.y));
                    return true;
                }
                ADD_FAILURE() << "no Exit in the File menu";
                return true;
            },
            [] { return OpenMenuWindows().empty(); },
        }));
    }
    void ChooseExitByKeys()
    {
        // Through the loop's filters, as the program's loop takes a key: the
        // command bar sees Alt+F from the window holding the focus.
        const MenuStep chooseExit = [] {
            const std::vector<HWND> open = OpenMenuWindows();
            if (open.empty())
                return false;
            PressKey(open.front(), 'X');
            return true;
        };
        EXPECT_TRUE(RunMenuSteps({chooseExit, [] { return OpenMenuWindows().empty(); }},
                                 [&] { PressKeyThroughLoop(m_loop, 'F', kAltKey); }));
    }

    // The plan saved at the prompt: the edited item alone carries the typed
    // name, or none when it has gone; every other keeps its own.
    void ExpectRenamedOnce(const Editor& editor, bool gone)
    {
        SilentPrompts silent;
        CPelquornDoc saved;
        saved.SetPrompts(&silent);
        ASSERT_TRUE(saved.OnOpenDocument(m_plan));
        for (const auto& [id, name] : editor.items)
            EXPECT_EQ(editor.nameOf(saved, id), id != editor.edited ? name : gone ? EString() : EString(kTyped))
                << "item " << id;
        const std::string bytes = ReadFileBytes(m_plan);
        const std::string attribute = "NAME=\"Renamed in place\"";
        size_t count = 0;
        for (size_t at = bytes.find(attribute); at != std::string::npos; at = bytes.find(attribute, at + 1))
            ++count;
        EXPECT_EQ(count, gone ? 0u : 1u) << "items named as typed";
    }

    int Alpha() const { return m_tasks.front().first; }

    ScriptedPrompts m_prompts;
    EString m_plan;
    std::string m_planBytes;
    EString m_other;
    int m_errands = 0;
    int m_garden = 0;
    int m_home = 0;
    Names m_tasks;
    Names m_people;
};

TEST_F(RenamesAtThePromptTest, TheTaskListsRenameEndsOnceOnItsOwnTask)
{
    RunTable(TaskListEditor());
}

TEST_F(RenamesAtThePromptTest, TheCategoryTreesRenameEndsOnceOnItsOwnCategory)
{
    RunTable(CategoryTreeEditor());
}

TEST_F(RenamesAtThePromptTest, ThePeopleTreesRenameEndsOnceOnItsOwnPerson)
{
    RunTable(PeopleTreeEditor());
}

TEST_F(RenamesAtThePromptTest, TheTrackingWindowsNameGoesToItsOwnTask)
{
    RunTable(TrackingEditor());
}

// The clock stopped from the menu reads the name the window holds, as its own buttons do.
TEST_F(RenamesAtThePromptTest, TheClockStoppedFromTheMenuKeepsTheNameTyped)
{
    for (const UINT stop : {ID_TRACK_TIME, ID_ADJUST_STOP_TIME}) {
        SCOPED_TRACE(stop);
        OpenPlan();
        TrackingEditor().open();
        SelectTask(Alpha());
        SendCommand(stop);
        EXPECT_FALSE(Doc().IsTracking());
        EXPECT_EQ(TaskName(Doc(), Alpha()), EString(kTyped));
    }
}

} // namespace
