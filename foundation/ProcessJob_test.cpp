#include <gtest/gtest.h>

#include "foundation/FileSystem.h"
#include "foundation/ProcessJob.h"
#include "foundation/StartProcess.h"
#include "foundation/UniqueHandle.h"

// The program's end closes its job, however the program ends: what it
// started in the job ends then, and what it started beside it (an editor the
// user works in) runs on.
TEST(ProcessJobTest, ClosingTheJobEndsItsProcessesAndNoOthers)
{
    const EString gateName = EString::Formatted(L"QuorvaneProcessJobGate-%lu", ::GetCurrentProcessId());
    const UniqueHandle gate(::CreateEventW(nullptr, TRUE, FALSE, gateName.c_str()));
    ASSERT_TRUE(gate);
    // The peer ends on its own when the gate opens, or after 30 s.
    const EString peer = L"\"" + FileSystem::GetProgramFolderPath(L"foundation_wait_peer.exe") + L"\" " + gateName;
    ProcessJob job;
    ASSERT_TRUE(job.Get());
    ProcessHandles inJob;
    ProcessHandles beside;
    ASSERT_EQ(StartProcess(peer, job, inJob), S_OK);
    ASSERT_EQ(StartProcess(peer, beside), S_OK);

    job.Close();
    EXPECT_EQ(::WaitForSingleObject(inJob.process.Get(), 20000), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(::WaitForSingleObject(beside.process.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    ::SetEvent(gate.Get());
    ASSERT_EQ(::WaitForSingleObject(beside.process.Get(), 20000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD exitCode = 1;
    EXPECT_TRUE(::GetExitCodeProcess(beside.process.Get(), &exitCode));
    EXPECT_EQ(exitCode, 0u) << "the process beside the job saw its gate open";
}
