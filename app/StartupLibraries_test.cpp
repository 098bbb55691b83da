// The libraries the real program loads to start.
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <vector>

#include "app/ProgramProcessTestSupport.h"
#include "foundation/UniqueHandle.h"
#include "testing/TestSupport.h"
#include "testing/WindowShot.h"

namespace {

// The file names of the modules loaded in the process, in lower case.
std::vector<EString> ModulesOf(DWORD processId)
{
    std::vector<EString> names;
    const UniqueHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId));
    if (!snapshot)
        return names;
    MODULEENTRY32W module = {};
    module.dwSize = sizeof(module);
    for (BOOL more = ::Module32FirstW(snapshot.Get(), &module); more; more = ::Module32NextW(snapshot.Get(), &module)) {
        EString name = module.szModule;
        std::transform(name.begin(), name.end(), name.begin(), ::towlower);
        names.push_back(name);
    }
    return names;
}

} // namespace

// The file and colour dialogs, a reminder's sound and the stored password
// each load their library when first used, not before the window.
TEST(StartupLibrariesTest, AStartLoadsNoneOfTheLibrariesOnlyACommandNeeds)
{
    ASSERT_EQ(CountMainWindows(), 0);
    const EString plan = SaveNewPlan(MakeScratchFolder(L"startup-libraries"), L"libraries.qvr");
    ChildProgramSetting noTip(L"ShowTipOnSturtup", 0);
    ProgramProcess running(L"\"" + plan + L"\"");
    ASSERT_TRUE(running.Started());
    HWND window = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (window = FindMainWindowTitled(L"libraries.qvr")) != nullptr; }, 60000));
    // The open and all it posted are over once the window answers.
    DWORD_PTR answer = 0;
    ASSERT_NE(::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 60000, &answer), 0U);
    EXPECT_FALSE(SaveWindowScreenshot(window, L"startup_libraries").IsEmpty());
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);

    const std::vector<EString> modules = ModulesOf(processId);
    const auto loaded = [&](const wchar_t* name) { return std::count(modules.begin(), modules.end(), name) > 0; };
    ASSERT_TRUE(loaded(L"comctl32.dll"));
    for (const wchar_t* library : {L"comdlg32.dll", L"crypt32.dll", L"winmm.dll"})
        EXPECT_FALSE(loaded(library)) << library;
    EXPECT_EQ(RunProgramBeside(L"Quorvane.exe", L"exit", 60000), 0);
    EXPECT_TRUE(WaitFor([&] { return running.Ended(); }, 60000));
}
