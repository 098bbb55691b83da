/*
 * Checks compound-file bytes before another reader walks them. Check reads the header, builds the
 * FAT from the header's slots and the DIFAT chain, and follows the directory chain to collect
 * entry offsets. It then loads the mini FAT, sizes the mini stream, and walks the directory tree
 * from the root with CheckTree, checking each stream's chain against its size and filling the
 * census. Every table is trimmed to sectors that exist, so Follow can treat any entry at or past a
 * table's end as a broken chain.
 */
#include "mail/CompoundFileCheck.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

const uint32_t EndOfChain = 0xFFFFFFFE;
const uint32_t NoStream = 0xFFFFFFFF;
const uint32_t MaxRegularSector = 0xFFFFFFFA;
const size_t HeaderDifatCount = 109;
const size_t DirectoryEntrySize = 128;
const size_t MiniSectorSize = 64;
const uint32_t MiniStreamCutoff = 4096;

enum EntryType { EntryStorage = 1, EntryStream = 2, EntryRoot = 5 };

class CompoundFile {
public:
    // Keeps a pointer into the string's buffer, so the string must outlive the object.
    explicit CompoundFile(const std::string& bytes)
        : m_data(reinterpret_cast<const unsigned char*>(bytes.data())), m_size(bytes.size()) {}

    bool Check();
    const CompoundFileCensus& Census() const { return m_census; }

private:
    uint32_t Read32(size_t offset) const
    {
        uint32_t value;
        std::memcpy(&value, m_data + offset, 4);
        return value;
    }
    // Sector -1 is the header, so with a shift of 9 sector 2 starts at 1536.
    size_t SectorOffset(uint32_t sector) const { return (static_cast<size_t>(sector) + 1) << m_shift; }
    // Version 3 files may carry anything in a size's high 32 bits; readers ignore them.
    uint64_t StreamSize(size_t entryOffset) const
    {
        const uint64_t high = m_major == 3 ? 0 : Read32(entryOffset + 124);
        return Read32(entryOffset + 120) | (high << 32);
    }

    bool ReadFat(uint32_t fatSectors, uint32_t firstDifat, uint32_t difatSectors);
    // The sectors of a chain; false when it leaves the table, meets a free
    // or special sector, or runs longer than the table (a loop).
    static bool Follow(const std::vector<uint32_t>& table, uint32_t start, std::vector<uint32_t>& chain);
    bool CheckTree(uint32_t rootChild);
    bool CheckStream(size_t entry);
    bool NameBegins(size_t entryOffset, unsigned nameLength, const wchar_t* prefix) const;

    const unsigned char* m_data;
    size_t m_size;
    unsigned m_major = 3;
    unsigned m_shift = 9;
    size_t m_sectorSize = 512;
    uint32_t m_sectors = 0;
    std::vector<uint32_t> m_fat;
    std::vector<uint32_t> m_miniFat;
    size_t m_miniSectors = 0;
    std::vector<size_t> m_entries; // offsets of the directory entries
    CompoundFileCensus m_census;
};

// Case-sensitive, as the message reader compares; the name must be longer.
bool CompoundFile::NameBegins(size_t entryOffset, unsigned nameLength, const wchar_t* prefix) const
{
    // nameLength counts bytes with the closing NUL, so 18 bytes give 8 characters.
    const size_t characters = nameLength / 2 - 1; // without the closing NUL
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= characters)
            return false;
        const wchar_t ch = static_cast<wchar_t>(m_data[entryOffset + 2 * i] | (m_data[entryOffset + 2 * i + 1] << 8));
        if (ch != prefix[i])
            return false;
    }
    // A name that equals the prefix fails. An 8-character "__recip_" returns 8 > 8, false.
    return characters > i;
}

bool CompoundFile::Follow(const std::vector<uint32_t>& table, uint32_t start, std::vector<uint32_t>& chain)
{
    chain.clear();
    // Each sector is checked against the table before it is used as an index for the next step.
    for (uint32_t sector = start; sector != EndOfChain; sector = table[sector]) {
        // A chain cannot hold more distinct sectors than the table has entries, so a longer one
        // must revisit a sector.
        if (sector >= table.size() || chain.size() >= table.size())
            return false;
        chain.push_back(sector);
    }
    return true;
}

bool CompoundFile::ReadFat(uint32_t fatSectors, uint32_t firstDifat, uint32_t difatSectors)
{
    // The counts come from the header. Capping them at the file's sector count keeps a false count
    // from driving huge reads.
    if (fatSectors > m_sectors || difatSectors > m_sectors)
        return false;
    std::vector<uint32_t> fatSectorList;
    for (size_t i = 0; i < HeaderDifatCount && fatSectorList.size() < fatSectors; ++i)
        fatSectorList.push_back(Read32(76 + 4 * i));
    // Each DIFAT sector holds sectorSize / 4 - 1 FAT sector numbers (127 for 512 bytes), and its
    // last word links to the next DIFAT sector.
    const size_t perDifat = m_sectorSize / 4 - 1;
    uint32_t difat = firstDifat;
    for (uint32_t count = 0; count < difatSectors && fatSectorList.size() < fatSectors; ++count) {
        // This refuses the end marker as well, so a chain shorter than the header's count fails.
        // The count bounds the loop, so a looping DIFAT chain cannot spin for ever.
        if (difat >= m_sectors)
            return false;
        const size_t offset = SectorOffset(difat);
        for (size_t i = 0; i < perDifat && fatSectorList.size() < fatSectors; ++i)
            fatSectorList.push_back(Read32(offset + 4 * i));
        difat = Read32(offset + 4 * perDifat);
    }
    if (fatSectorList.size() < fatSectors)
        return false;
    for (const uint32_t sector : fatSectorList) {
        if (sector >= m_sectors)
            return false;
        const size_t offset = SectorOffset(sector);
        for (size_t i = 0; i < m_sectorSize / 4; ++i)
            m_fat.push_back(Read32(offset + 4 * i));
    }
    // Entries past the file's last sector can never be followed.
    if (m_fat.size() > m_sectors)
        m_fat.resize(m_sectors);
    return true;
}

bool CompoundFile::CheckStream(size_t entry)
{
    const size_t offset = m_entries[entry];
    const uint32_t start = Read32(offset + 116);
    const uint64_t size = StreamSize(offset);
    if (size == 0)
        return true;
    std::vector<uint32_t> chain;
    // Streams under the cutoff live in the mini stream and are counted in 64-byte mini sectors. A
    // 5000-byte stream needs at least 10 regular 512-byte sectors.
    if (size < MiniStreamCutoff)
        return Follow(m_miniFat, start, chain) && chain.size() * MiniSectorSize >= size;
    return Follow(m_fat, start, chain) && static_cast<uint64_t>(chain.size()) * m_sectorSize >= size;
}

bool CompoundFile::CheckTree(uint32_t rootChild)
{
    std::vector<bool> seen(m_entries.size(), false);
    // Marking the root as seen makes any link back to it fail.
    seen[0] = true;
    // Each entry with whether it lies on the root's own level, whether the
    // message reader lists its storage (the root's, a recipient's or an
    // attachment's), and its depth in the tree of its storage's elements.
    struct Pending {
        uint32_t entry;
        bool onRootLevel;
        bool listed;
        size_t depth;
    };
    std::vector<Pending> pending{{rootChild, true, true, 1}};
    while (!pending.empty()) {
        const auto [entry, onRootLevel, listed, depth] = pending.back();
        pending.pop_back();
        if (entry == NoStream)
            continue;
        // An entry reached twice, through a loop or a shared link, is refused, so each entry is
        // visited once and the stack grows by at most three per entry.
        if (entry >= m_entries.size() || seen[entry])
            return false;
        seen[entry] = true;
        const size_t offset = m_entries[entry];
        const unsigned nameLength = m_data[offset + 64] | (m_data[offset + 65] << 8);
        const unsigned type = m_data[offset + 66];
        // Only storages and streams may sit below the root. A second root type or an unused entry
        // is refused.
        if (nameLength < 2 || nameLength > 64 || nameLength % 2 || (type != EntryStorage && type != EntryStream))
            return false;
        if (type == EntryStream && !CheckStream(entry))
            return false;
        ++m_census.elements;
        // depth counts the steps from the top of this storage's tree down to the entry.
        if (listed)
            m_census.searchSteps += depth;
        const bool recipient = type == EntryStorage && onRootLevel && NameBegins(offset, nameLength, L"__recip_");
        const bool attachment = type == EntryStorage && onRootLevel && NameBegins(offset, nameLength, L"__attach_");
        if (recipient)
            ++m_census.recipients;
        // The two sibling links stay in the same storage's tree, one level deeper.
        pending.push_back({Read32(offset + 68), onRootLevel, listed, depth + 1});
        pending.push_back({Read32(offset + 72), onRootLevel, listed, depth + 1});
        // A storage's child starts a new tree at depth 1, below the root's level. It is listed
        // only when this storage is a recipient or an attachment of the root.
        if (type == EntryStorage)
            pending.push_back({Read32(offset + 76), false, recipient || attachment, 1});
    }
    return true;
}

bool CompoundFile::Check()
{
    static const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (m_size < 512 || std::memcmp(m_data, signature, 8) != 0)
        return false;
    m_major = m_data[26] | (m_data[27] << 8);
    const unsigned byteOrder = m_data[28] | (m_data[29] << 8);
    m_shift = m_data[30] | (m_data[31] << 8);
    const unsigned miniShift = m_data[32] | (m_data[33] << 8);
    if (byteOrder != 0xFFFE || miniShift != 6 || !((m_major == 3 && m_shift == 9) || (m_major == 4 && m_shift == 12)))
        return false;
    m_sectorSize = size_t(1) << m_shift;
    // Version 4 needs a whole 4096-byte header sector, and the mini-stream cutoff must be 4096.
    if (m_size < m_sectorSize || Read32(56) != MiniStreamCutoff)
        return false;
    // Whole sectors only: a cut last sector counts as missing.
    const size_t sectors = m_size / m_sectorSize - 1;
    // A file of 512 * 5 + 100 bytes in version 3 gives 4 sectors. The cap keeps every real sector
    // number below the special values, so those always fall outside the trimmed tables.
    m_sectors = sectors < MaxRegularSector ? static_cast<uint32_t>(sectors) : MaxRegularSector;

    if (!ReadFat(Read32(44), Read32(68), Read32(72)))
        return false;

    std::vector<uint32_t> directory;
    // Each directory sector holds sectorSize / 128 entries: 4 for 512 bytes, 32 for 4096.
    if (!Follow(m_fat, Read32(48), directory) || directory.empty())
        return false;
    for (const uint32_t sector : directory)
        for (size_t i = 0; i < m_sectorSize / DirectoryEntrySize; ++i)
            m_entries.push_back(SectorOffset(sector) + i * DirectoryEntrySize);

    const size_t root = m_entries[0];
    // Entry 0 must be the root storage, and its start and size fields describe the mini stream.
    if (m_data[root + 66] != EntryRoot)
        return false;

    std::vector<uint32_t> chain;
    if (Read32(64) > 0) {
        if (!Follow(m_fat, Read32(60), chain))
            return false;
        for (const uint32_t sector : chain)
            for (size_t i = 0; i < m_sectorSize / 4; ++i)
                m_miniFat.push_back(Read32(SectorOffset(sector) + 4 * i));
    }
    const uint64_t miniStreamSize = StreamSize(root);
    if (miniStreamSize > 0) {
        // A 200-byte mini stream needs at least one 512-byte sector and holds 4 mini sectors.
        if (!Follow(m_fat, Read32(root + 116), chain) || static_cast<uint64_t>(chain.size()) * m_sectorSize < miniStreamSize)
            return false;
        m_miniSectors = static_cast<size_t>((miniStreamSize + MiniSectorSize - 1) / MiniSectorSize);
    }
    // Mini-FAT entries past the mini stream's end are dropped, so a mini chain can never point
    // outside it.
    if (m_miniFat.size() > m_miniSectors)
        m_miniFat.resize(m_miniSectors);

    return CheckTree(Read32(root + 76));
}

} // namespace

bool IsSoundCompoundFile(const std::string& bytes)
{
    return CompoundFile(bytes).Check();
}

bool CheckCompoundFile(const std::string& bytes, CompoundFileCensus& census)
{
    CompoundFile file(bytes);
    // The census is copied only when the check passes, so a refused file leaves the caller's
    // census as it was.
    if (!file.Check())
        return false;
    census = file.Census();
    return true;
}
