/*
 * Drives AtomicFileWriter::Write with write callbacks that finish, fail half way, write nothing or
 * raise foreign exceptions, then checks the target's bytes, the error raised and the files left in
 * a scratch folder. Helpers count the folder's files, build folders and targets of an exact
 * full-path length, and reproduce the temporary file a killed save leaves behind. The later tests
 * place leftover temporary files beside the target, then show that a finished Write removes only
 * those its own target, its companions or, for long targets, the earlier shortened form could have
 * made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "foundation/AtomicFileWriter.h"
#include "foundation/ComError.h"
#include "foundation/CTFile.h"
#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/UniqueHandle.h"
#include "testing/TestSupport.h"

namespace {

// Counts only the plain files directly in the folder: entries with the directory attribute, "."
// and ".." among them, are skipped, and a folder that cannot be searched counts as zero, so a
// missing folder and an empty one look alike.
int FilesIn(const EString& folder)
{
    WIN32_FIND_DATAW found;
    const UniqueFindHandle search(::FindFirstFileW(FileSystem::JoinPath(folder, L"*").c_str(), &found));
    int count = 0;
    if (!search)
        return 0;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            ++count;
    } while (::FindNextFileW(search.Get(), &found));
    return count;
}

// A write either replaced the target or failed leaving it whole; either way
// no temporary file stays behind.
void ExpectReplacedOrKept(const EString& folder, const EString& target, bool raised, bool replaced, const char* name)
{
    EXPECT_EQ(raised, !replaced) << name;
    EXPECT_EQ(ReadFileBytes(target), replaced ? "<ROOT>new</ROOT>" : "<ROOT>old</ROOT>") << name;
    // The scratch folder holds only the target, so a temporary file left over would make the count
    // 2.
    EXPECT_EQ(FilesIn(folder), 1) << name << ": the temporary file is gone";
}

} // namespace

TEST(AtomicFileWriter, ReplacesTheFileOrLeavesItByteForByte)
{
    const EString folder = MakeScratchFolder(L"atomic");
    const EString target = FileSystem::JoinPath(folder, L"plan.qvr");
    const struct {
        const char* name;
        std::function<void(const EString&)> write;
        bool replaced;
    } cases[] = {
        {"whole new content", [](const EString& path) { WriteFileBytes(path, "<ROOT>new</ROOT>"); }, true},
        {"fails half way",
         [](const EString& path) {
             // Half the content reaches the temporary file before the error, so a target that read
             // "<ROOT><TA" afterwards would show the temporary file had replaced it.
             WriteFileBytes(path, "<ROOT><TA");
             ThrowComError(E_OUTOFMEMORY);
         },
         false},
        {"writes nothing", [](const EString&) {}, false},
        {"raises something else", [](const EString&) { throw 1; }, false},
    };
    // The case "writes nothing" fails under the default rules, because mayBeEmpty is false;
    // "raises something else" throws an int, yet the test catches only ComError, so Write must
    // turn any exception into a ComError for it to pass.
    for (const auto& c : cases) {
        // Rewritten before every case, so each starts from the old bytes even after a case that
        // replaced them.
        WriteFileBytes(target, "<ROOT>old</ROOT>");
        bool raised = false;
        try {
            AtomicFileWriter::Write(target, c.write);
        } catch (const ComError& error) {
            raised = true;
            EXPECT_NE(error.Description().find(target), EString::npos) << c.name;
        }
        ExpectReplacedOrKept(folder, target, raised, c.replaced, c.name);
    }
}

TEST(AtomicFileWriter, AForeignExceptionIsLoggedAndNamedInTheError)
{
    const EString folder = MakeScratchFolder(L"atomicforeign");
    const EString target = FileSystem::JoinPath(folder, L"plan.qvr");
    WriteFileBytes(target, "<ROOT>old</ROOT>");
    // The log is searched only from its size before this test, so a matching line written by an
    // earlier test cannot satisfy it.
    const size_t logStart = ReadFileBytes(GetLogFilePath()).size();
    EString description;
    try {
        AtomicFileWriter::Write(target, [](const EString&) { throw std::runtime_error("the disk driver failed"); });
    } catch (const ComError& error) {
        description = error.Description();
    }
    EXPECT_NE(description.find(L"the disk driver failed"), EString::npos) << WideToAnsi(description);
    EXPECT_NE(ReadFileBytes(GetLogFilePath()).find("EXCEPTION in writing a file: the disk driver failed", logStart),
              std::string::npos);
    EXPECT_EQ(ReadFileBytes(target), "<ROOT>old</ROOT>");
}

TEST(AtomicFileWriter, CreatesAMissingFileAndRefusesAMissingFolder)
{
    const EString folder = MakeScratchFolder(L"atomicnew");
    const EString target = FileSystem::JoinPath(folder, L"first.qvr");
    AtomicFileWriter::Write(target, [](const EString& path) { WriteFileBytes(path, "<ROOT/>"); });
    EXPECT_EQ(ReadFileBytes(target), "<ROOT/>");

    // The temporary file belongs in the target's folder, which does not exist here, so Write fails
    // before anything is written and no file appears.
    const EString nowhere = FileSystem::JoinPath(folder, L"no such folder\\plan.qvr");
    EXPECT_THROW(AtomicFileWriter::Write(nowhere, [](const EString& path) { WriteFileBytes(path, "x"); }), ComError);
    EXPECT_FALSE(FileSystem::FileExists(nowhere));
}

TEST(AtomicFileWriter, KeepsTheTargetsAttributes)
{
    const EString folder = MakeScratchFolder(L"atomicattributes");
    const EString target = FileSystem::JoinPath(folder, L"hidden.qvr");
    WriteFileBytes(target, "<ROOT>old</ROOT>");
    // Hidden is set next to archive so that the check can tell the replacement took the old file's
    // attributes rather than default ones.
    ASSERT_TRUE(::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    AtomicFileWriter::Write(target, [](const EString& path) { WriteFileBytes(path, "<ROOT>new</ROOT>"); });
    EXPECT_EQ(ReadFileBytes(target), "<ROOT>new</ROOT>");
    EXPECT_TRUE(::GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    ::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(AtomicFileWriter, RetriesATargetHeldOpenAndGivesUpLeavingIt)
{
    const EString folder = MakeScratchFolder(L"atomicheld");
    const EString target = FileSystem::JoinPath(folder, L"held.qvr");
    const struct {
        const char* name;
        // The number of the waitBeforeRetry call that closes the reader's handle.
        int releaseAtWait;  // 0: never
        bool replaced;
    } cases[] = {
        {"released after the first attempt", 1, true},
        {"released before the last attempt", 3, true},
        {"held throughout", 0, false},
    };
    for (const auto& c : cases) {
        WriteFileBytes(target, "<ROOT>old</ROOT>");
        // Another program reading the file without letting it be replaced.
        UniqueHandle held(
            ::CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held) << c.name;
        int waits = 0;
        AtomicWriteRules rules;
        // Four attempts allow at most three waits, one between each pair of attempts.
        rules.renameAttempts = 4;
        // Closing the handle inside the wait lets the very next rename attempt succeed.
        rules.waitBeforeRetry = [&] {
            if (++waits == c.releaseAtWait)
                held.Reset();
        };
        bool raised = false;
        try {
            AtomicFileWriter::Write(target, [](const EString& path) { WriteFileBytes(path, "<ROOT>new</ROOT>"); },
                                    rules);
        } catch (const ComError&) {
            raised = true;
        }
        // Closed in every case, so the next case can rewrite the target.
        held.Reset();
        // Worked numbers: released at wait 1, attempt 2 succeeds after one wait; released at wait
        // 3, attempt 4 succeeds after three; never released, four failed attempts with three waits
        // between them, then the error.
        EXPECT_EQ(waits, c.replaced ? c.releaseAtWait : rules.renameAttempts - 1) << c.name;
        ExpectReplacedOrKept(folder, target, raised, c.replaced, c.name);
    }
}

TEST(AtomicFileWriter, NeverReplacesAnExistingFileWhenToldSo)
{
    const EString folder = MakeScratchFolder(L"atomicnoreplace");
    const EString target = FileSystem::JoinPath(folder, L"plan.qvr");
    WriteFileBytes(target, "<ROOT>someone's</ROOT>");
    AtomicWriteRules rules;
    rules.replaceExisting = false;
    EXPECT_THROW(
        AtomicFileWriter::Write(target, [](const EString& path) { WriteFileBytes(path, "<ROOT>new</ROOT>"); }, rules),
        ComError);
    EXPECT_EQ(ReadFileBytes(target), "<ROOT>someone's</ROOT>");
    // One file: the temporary file of the refused write is gone as well.
    EXPECT_EQ(FilesIn(folder), 1);
}

TEST(AtomicFileWriter, RemovesOnlyLeftoversOfSavesOfItsOwnTarget)
{
    const EString folder = MakeScratchFolder(L"atomicleftovers");
    const struct {
        const wchar_t* name;
        bool removed;
    } cases[] = {
        {L"plan.qvr.~qvsave-0123abcd.tmp", true},
        {L"plan.qvr.~qvsave-FFFFFFFF.TMP", true},
        {L"plan.qvr.auto.~qvsave-0123abcd.tmp", false},
        {L"other.qvr.~qvsave-0123abcd.tmp", false},
        {L"myplan.qvr.~qvsave-0123abcd.tmp", false},
        {L"notes.tmp", false},
        {L"qvr1A2B.tmp", false},
        {L"plan.qvr.~qvsave-0123abc.tmp", false},
        {L"plan.qvr.~qvsave-0123abcg.tmp", false},
        {L"plan.qvr.~qvsave-0123abcd.tmp.txt", false},
        {L".~qvsave-0123abcd.tmp", false},
        {L"~qv0123abcd0123abcd.tmp", false},
    };
    // Every case file holds the same half-written bytes, so whether it goes depends on its name
    // alone.
    for (const auto& c : cases)
        WriteFileBytes(FileSystem::JoinPath(folder, c.name), "<ROOT><TA");
    // A save of the same file in progress elsewhere holds its file open.
    const EString inProgress = FileSystem::JoinPath(folder, L"plan.qvr.~qvsave-00000001.tmp");
    WriteFileBytes(inProgress, "<ROOT>");
    {
        // Opened for writing and shared only for reading, so it cannot be deleted while the handle
        // lives; Write runs inside this scope and must leave it.
        const UniqueHandle open(::CreateFileW(inProgress.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                              OPEN_EXISTING, 0, nullptr));
        AtomicFileWriter::Write(FileSystem::JoinPath(folder, L"plan.qvr"),
                                [](const EString& path) { WriteFileBytes(path, "<ROOT/>"); });
    }
    for (const auto& c : cases)
        EXPECT_EQ(FileSystem::FileExists(FileSystem::JoinPath(folder, c.name)), !c.removed) << WideToAnsi(c.name);
    EXPECT_TRUE(FileSystem::FileExists(inProgress));
    EXPECT_EQ(ReadFileBytes(FileSystem::JoinPath(folder, L"plan.qvr")), "<ROOT/>");
}

// A plan's automatic copy is saved beside it: a save of either clears the
// leftovers of both, but only once the target is whole.
TEST(AtomicFileWriter, RemovesItsCompanionsLeftoversOnlyWhenTheTargetIsReplaced)
{
    const EString folder = MakeScratchFolder(L"atomiccompanions");
    const EString target = FileSystem::JoinPath(folder, L"plan.qvr");
    // The companion's leftovers carry the companion's name, which extends the target's, so they
    // match only through rules.companions.
    const EString companion = target + L".auto";
    const wchar_t* const companionLeftover = L"plan.qvr.auto.~qvsave-0123abcd.tmp";
    const wchar_t* const otherLeftover = L"other.qvr.~qvsave-0123abcd.tmp";
    AtomicWriteRules rules;
    rules.companions = {companion};
    // The failing write runs first: its companion leftover must survive, and the following
    // successful write must then remove it.
    for (const bool fails : {true, false}) {
        // Recreated each round, so the successful write has a leftover to remove.
        for (const wchar_t* name : {companionLeftover, otherLeftover})
            WriteFileBytes(FileSystem::JoinPath(folder, name), "<ROOT><TA");
        try {
            AtomicFileWriter::Write(
                target,
                [&](const EString& path) {
                    WriteFileBytes(path, "<ROOT/>");
                    if (fails)
                        ThrowComError(E_FAIL, L"no room");
                },
                rules);
        } catch (const ComError&) {
        }
        const char* const write = fails ? "a failed write" : "a write";
        EXPECT_EQ(FileSystem::FileExists(FileSystem::JoinPath(folder, companionLeftover)), fails) << write;
        EXPECT_TRUE(FileSystem::FileExists(FileSystem::JoinPath(folder, otherLeftover))) << write;
    }
}

namespace {

// A new folder below the base whose full path is `length` characters long.
EString FolderOfLength(const EString& base, size_t length)
{
    // Each step appends one folder of 'd's: the whole remainder when at most 60 characters are
    // left (the 1 is the separator), otherwise 50. Example: a 40-character base and 200 give 91,
    // then 142, then 57 more for exactly 200.
    EString folder = FileSystem::GetFullPath(base);
    while (folder.size() + 1 < length) {
        const size_t left = length - folder.size() - 1;
        folder = FileSystem::JoinPath(folder, EString(left <= 60 ? left : 50, L'd'));
        ::CreateDirectoryW(folder.c_str(), nullptr);
    }
    return folder;
}

// A target of that full length in the folder, its name ending in `last`.
EString TargetOfLength(const EString& folder, size_t length, wchar_t last)
{
    // The name fills what the folder and its separator leave: (name - 5) 'p's, `last` and ".qvr".
    // Example: folder 200 and length 230 give 24 'p's, "a" and ".qvr", 29 characters; targets
    // differing only in `last` have names of equal length.
    const size_t name = length - folder.size() - 1;
    return FileSystem::JoinPath(folder, EString(name - 5, L'p') + last + L".qvr");
}

// The temporary file of a save of the target killed before its rename, as it stays on disk.
EString LeftoverOfKilledSave(const EString& target)
{
    // The callback records the temporary path and aborts, so Write removes the file; writing it
    // again at that path leaves what a process killed before the rename would have left.
    EString temporary;
    try {
        AtomicFileWriter::Write(target, [&](const EString& path) {
            temporary = path;
            ThrowComError(E_ABORT);
        });
    } catch (const ComError&) {
    }
    WriteFileBytes(temporary, "<ROOT><TA");
    return temporary;
}

} // namespace

TEST(AtomicFileWriter, RemovesTheLeftoversOfItsOwnSavesAtEveryPathLength)
{
    // With a 200-character folder the full-form name appears up to 238 and the shortened one from
    // 239; the full suffix in the names above is 21 characters, and 238 + 21 = 259 stays below
    // MAX_PATH (260) while 239 + 21 would reach it.
    const struct {
        size_t folderLength;
        size_t length;
        bool shortened;
    } cases[] = {
        {200, 230, false}, {200, 237, false}, {200, 238, false}, {200, 239, true}, {200, 240, true},
        {200, 245, true},  {200, 250, true},  {200, 255, true},  {200, 259, true}, {235, 259, true},
    };
    for (const auto& c : cases) {
        const EString folder = FolderOfLength(MakeScratchFolder(L"atomiclong"), c.folderLength);
        const EString target = TargetOfLength(folder, c.length, L'a');
        const EString other = TargetOfLength(folder, c.length, L'b');
        ASSERT_EQ(target.size(), c.length);
        WriteFileBytes(target, "<ROOT>old</ROOT>");
        const EString leftover = LeftoverOfKilledSave(target);
        // A second target of the same length in the same folder, whose leftover must survive the
        // first target's save.
        const EString othersLeftover = LeftoverOfKilledSave(other);
        const EString name = leftover.substr(folder.size() + 1);
        // Named: the leftover's name begins with the target's own file name.
        const bool named = name.find(target.substr(folder.size() + 1)) == 0;
        EXPECT_EQ(!named, c.shortened) << c.length << ": " << WideToAnsi(name);
        EXPECT_LT(leftover.size(), static_cast<size_t>(MAX_PATH)) << c.length;
        EXPECT_TRUE(AtomicFileWriter::IsTemporaryName(name)) << c.length;

        AtomicFileWriter::Write(target, [](const EString& path) { WriteFileBytes(path, "<ROOT>new</ROOT>"); });
        EXPECT_EQ(ReadFileBytes(target), "<ROOT>new</ROOT>") << c.length;
        EXPECT_FALSE(FileSystem::FileExists(leftover)) << c.length;
        EXPECT_TRUE(FileSystem::FileExists(othersLeftover)) << c.length << ": another target's";
        // Two files: the target and the other target's leftover; the other target itself was never
        // written.
        EXPECT_EQ(FileNamesIn(folder).size(), 2u) << c.length;
    }
}

// Earlier versions named the temporary files of every target near the limit
// alike; they are a target's only when no other file there could have made them.
TEST(AtomicFileWriter, RemovesTheEarlierShortenedLeftoversOnlyWhereNoOtherFileCouldOwnThem)
{
    // In each case the besides suffix is appended to the target's full path to make one more file
    // before the save.
    const struct {
        const char* name;
        size_t targetLength;
        std::vector<const wchar_t*> besides;
        bool removed;
    } cases[] = {
        {"a long target alone", 250, {}, true},
        {"a long target beside its automatic copy", 250, {L".auto"}, true},
        {"a long target beside another long file", 250, {L"x.qvr"}, false},
        {"a long target beside a file named q", 250, {L"\\..\\q"}, false},
        {"a target whose names are not shortened", 230, {}, false},
    };
    for (const auto& c : cases) {
        const EString folder = FolderOfLength(MakeScratchFolder(L"atomicearlier"), 200);
        const EString target = TargetOfLength(folder, c.targetLength, L'a');
        WriteFileBytes(target, "<ROOT>old</ROOT>");
        for (const wchar_t* beside : c.besides)
            WriteFileBytes(FileSystem::GetFullPath(target + beside), "<ROOT/>");
        // The earlier shortened form, which names no target.
        const EString earlier = FileSystem::JoinPath(folder, L"q.~qvsave-0badc0de.tmp");
        WriteFileBytes(earlier, "<ROOT><TA");
        AtomicFileWriter::Write(target, [](const EString& path) { WriteFileBytes(path, "<ROOT>new</ROOT>"); });
        EXPECT_EQ(FileSystem::FileExists(earlier), !c.removed) << c.name;
    }
}
