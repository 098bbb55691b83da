/*
 * Tests the compound-file check on files built by MsgFileBuilder. A good file is damaged one field
 * at a time, or cut short, and each change must be refused. Garbage in version 3 size high words
 * must be ignored. The census counts and search steps are checked for a message, for streams
 * written as a list and for streams written as a bushy tree. The helpers read the raw bytes and
 * assume version 3, with 512-byte sectors.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "mail/CompoundFileCheck.h"
#include "foundation/ComPtr.h"
#include "mail/MsgFileBuilder.h"
#include "mail/OutlookMessage.h"

namespace {

uint32_t Read32(const std::string& bytes, size_t offset)
{
    uint32_t value;
    memcpy(&value, bytes.data() + offset, 4);
    return value;
}

void Write32(std::string& bytes, size_t offset, uint32_t value)
{
    memcpy(&bytes[offset], &value, 4);
}

// Same layout as the checker's: sector 0 follows the 512-byte header.
size_t SectorOffset(uint32_t sector) { return (sector + 1) * 512; }

// Offset of a FAT entry, through the first FAT sector.
size_t FatEntry(const std::string& bytes, uint32_t sector) { return SectorOffset(Read32(bytes, 76)) + 4 * sector; }

// Locates a directory entry through the directory's first sector only, so the entry must lie in
// that sector.
size_t DirectoryEntry(const std::string& bytes, uint32_t entry)
{
    return SectorOffset(Read32(bytes, 48)) + 128 * entry;
}

// The entries reachable from the root, in tree order (the directory may hold
// stale entries beside them).
std::vector<uint32_t> ReachableEntries(const std::string& bytes)
{
    std::vector<uint32_t> entries;
    std::vector<uint32_t> pending{Read32(bytes, DirectoryEntry(bytes, 0) + 76)};
    // Stops after four entries, which is enough for the cases below. The cap also bounds the walk,
    // which has no visited set.
    while (!pending.empty() && entries.size() < 4) {
        const uint32_t entry = pending.back();
        pending.pop_back();
        if (entry == 0xFFFFFFFF)
            continue;
        entries.push_back(entry);
        for (const size_t field : {68, 72, 76})
            pending.push_back(Read32(bytes, DirectoryEntry(bytes, entry) + field));
    }
    return entries;
}

uint32_t FirstStream(const std::string& bytes)
{
    for (const uint32_t entry : ReachableEntries(bytes))
        if (bytes[DirectoryEntry(bytes, entry) + 66] == 2 && Read32(bytes, DirectoryEntry(bytes, entry) + 120) > 0)
            return entry;
    // Entry 0 is the root, never a stream, so 0 means no stream was found.
    return 0;
}

} // namespace

TEST(CompoundFileCheckTest, RefusesLoopsAndMissingSectors)
{
    MsgFileBuilder file;
    file.AddUnicodeProperty(L"", 0x0E1D, L"subject");
    file.AddBinaryProperty(L"", 0x1000, std::string(5000, 'b'));
    file.AddUnicodeProperty(RecipientStorage(0), 0x3001, L"name");
    const std::string good = file.GetBytes();
    ASSERT_TRUE(IsSoundCompoundFile(good));

    // Each case writes one 32-bit value into a copy of the good file. Pointing the directory's FAT
    // entry at its own sector makes the chain loop, and a sibling link pointing to its own entry
    // does the same in the tree. A size of 0x7FFFFFFF outruns every chain. The write at 30 also
    // covers the mini-sector shift at 32.
    const uint32_t directory = Read32(good, 48);
    const uint32_t first = ReachableEntries(good).at(0);
    const uint32_t stream = FirstStream(good);
    ASSERT_NE(stream, 0u);
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
    } cases[] = {
        {"directory chain loops", FatEntry(good, directory), directory},
        {"directory chain leaves the file", FatEntry(good, directory), 0x00FFFFFF},
        {"directory chain meets a free sector", FatEntry(good, directory), 0xFFFFFFFF},
        {"first entry loops to itself", DirectoryEntry(good, first) + 68, first},
        {"child points back to the root", DirectoryEntry(good, 0) + 76, 0},
        {"stream larger than its chain", DirectoryEntry(good, stream) + 120, 0x7FFFFFFF},
        {"mini stream beyond its chain", DirectoryEntry(good, 0) + 120, 0x7FFFFFFF},
        {"too many FAT sectors", 44, 0x10000},
        {"sector size", 30, 10},
        {"cut-off size", 56, 0},
    };
    for (const Case& c : cases) {
        std::string bad = good;
        Write32(bad, c.offset, c.value);
        EXPECT_FALSE(IsSoundCompoundFile(bad)) << c.what << " " << c.offset;
    }
    // Empty, shorter than a header, a bare header with no sectors, and a file whose directory
    // sector ends one byte short, so it no longer counts as a sector.
    for (const size_t size : {size_t(0), size_t(511), size_t(512), SectorOffset(directory) + 511})
        EXPECT_FALSE(IsSoundCompoundFile(good.substr(0, size))) << size;
}

TEST(CompoundFileCheckTest, Version3SizesIgnoreTheirHighBits)
{
    MsgFileBuilder file;
    file.AddUnicodeProperty(L"", 0x0E1D, L"kept subject");
    file.AddAnsiProperty(L"", 0x1000, std::string(5000, 'b'));
    std::string bytes = file.GetBytes();
    // The high-word test only holds for version 3, where StreamSize drops them.
    ASSERT_EQ(bytes[26], 3);
    // The root gets all ones in its high word and the reachable entries get 1. Either would make a
    // huge size if it were read.
    Write32(bytes, DirectoryEntry(bytes, 0) + 124, 0xFFFFFFFF);
    for (const uint32_t entry : ReachableEntries(bytes))
        Write32(bytes, DirectoryEntry(bytes, entry) + 124, 0x00000001);
    ASSERT_TRUE(IsSoundCompoundFile(bytes));

    const ComPtr<IEmailMessage> message(new OutlookMessage(bytes));
    EXPECT_EQ(message->GetSubject(), L"kept subject");
    EXPECT_EQ(message->GetBody(), EString(5000, L'b'));
}

TEST(CompoundFileCheckTest, CountsElementsRecipientsAndTheStepsToFindThem)
{
    // Names added in the order the directory sorts them (by length, then
    // letters) are chained as a list by the writer; shuffled, they make a bushy tree.
    const auto streamsAdded = [](int count, bool shuffled) {
        std::vector<int> order(count);
        for (int i = 0; i < count; ++i)
            order[i] = shuffled ? (i * 37) % count : i;
        MsgFileBuilder file;
        for (const int i : order)
            file.AddStream(EString::Formatted(L"__substg1.0_%08X", 0x80000000u + i), "x");
        return file.GetBytes();
    };
    MsgFileBuilder message;
    message.AddUnicodeProperty(L"", 0x0E1D, L"subject");
    for (int i = 0; i < 3; ++i)
        message.AddUnicodeProperty(RecipientStorage(i), 0x3001, L"name");
    // An embedded message's recipient is not the message's own.
    message.AddUnicodeProperty(AttachmentStorage(0) + L"/__substg1.0_3701000D/" + RecipientStorage(0), 0x3001, L"inner");
    // A storage named exactly "__recip_" is counted as an element but not as a recipient.
    message.AddStorage(L"__recip_");
    const struct {
        const char* what;
        std::string bytes;
        size_t elements;
        size_t recipients;
        size_t fewestSteps, mostSteps;
    } cases[] = {
        // subject, 3 recipients with a stream each, the attachment, the embedded message, its
        // recipient and stream, and a storage whose name is no more than the prefix
        {"a message", message.GetBytes(), 1 + 3 * 2 + 1 + 1 + 2 + 1, 3, 12, 40},
        {"200 streams in a list", streamsAdded(200, false), 200, 0, 200 * 201 / 2, 200 * 201 / 2},
        {"200 streams in a tree", streamsAdded(200, true), 200, 0, 200, 200 * 16},
    };
    for (const auto& c : cases) {
        CompoundFileCensus census;
        ASSERT_TRUE(CheckCompoundFile(c.bytes, census)) << c.what;
        EXPECT_EQ(census.elements, c.elements) << c.what;
        EXPECT_EQ(census.recipients, c.recipients) << c.what;
        EXPECT_GE(census.searchSteps, c.fewestSteps) << c.what;
        EXPECT_LE(census.searchSteps, c.mostSteps) << c.what;
    }
    CompoundFileCensus census;
    // Sixteen bytes are fewer than a header, so the check fails.
    EXPECT_FALSE(CheckCompoundFile("no compound file", census));
}
