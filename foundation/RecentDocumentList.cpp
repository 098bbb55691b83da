/*
 * Keeps the recent-document list as a vector ordered oldest to newest and maps it both ways onto
 * command ids, with kFirstId naming the newest entry. Every change to the list (add, move, remove,
 * capacity) ends in UpdateMenu, which deletes the attached menu's items and inserts them again at
 * the position AttachToMenu found. Without a menu, edits still change the list and UpdateMenu does
 * nothing. ReadFromRegistry and WriteToRegistry store the same list newest first. Reading passes
 * each stored path through AddToList, so its rules also apply to stored data.
 */
#include "foundation/RecentDocumentList.h"

#include <algorithm>

#include "foundation/RegistryKey.h"

namespace {

const wchar_t kListKey[] = L"Recent Document List";
const wchar_t kCountValue[] = L"DocumentCount";

EString DocumentValueName(int number)
{
    return EString::Formatted(L"Document%d", number);
}

EString ListKeyPath(const EString& keyPath)
{
    return keyPath + L"\\" + kListKey;
}

// "&" in a path would otherwise underline the next letter.
EString MenuItemText(int number, const EString& path)
{
    // Example: "A&B.txt" as entry 2 becomes "&2 A&&B.txt", which shows as "2 A&B.txt" with the 2
    // underlined.
    EString text = path;
    text.Replace(L"&", L"&&");
    // The number is the entry's letter; past 9 only 10 has a digit of its own, its 0.
    if (number < 10)
        return EString::Formatted(L"&%d %s", number, text.c_str());
    if (number == 10)
        return EString::Formatted(L"1&0 %s", text.c_str());
    return EString::Formatted(L"%d %s", number, text.c_str());
}

} // namespace

void CRecentDocumentList::AttachToMenu(HMENU menu)
{
    m_menu = menu;
    m_menuPosition = 0;
    m_emptyText.clear();
    if (!menu)
        return;
    // With no item kFirstId, the entries go after the last item and an empty list shows nothing.
    // The max guards against the -1 that GetMenuItemCount returns on failure.
    const int count = ::GetMenuItemCount(menu);
    m_menuPosition = std::max(count, 0);
    for (int position = 0; position < count; ++position) {
        if (::GetMenuItemID(menu, position) != static_cast<UINT>(kFirstId))
            continue;
        m_menuPosition = position;
        // The placeholder's text is read once, here, because UpdateMenu deletes that item as soon
        // as entries arrive.
        wchar_t text[kMaxPathLength + 8] = {};
        ::GetMenuStringW(menu, position, text, static_cast<int>(std::size(text)), MF_BYPOSITION);
        m_emptyText = text;
        break;
    }
    UpdateMenu();
}

bool CRecentDocumentList::SetMaxEntries(int count)
{
    if (count < 1 || count > kMaxEntries)
        return false;
    m_maxEntries = count;
    // The oldest entries sit at the front, so they are the ones that go: cutting 6 entries to 4
    // erases indexes 0 and 1.
    if (GetCount() > count)
        m_entries.erase(m_entries.begin(), m_entries.begin() + (GetCount() - count));
    UpdateMenu();
    return true;
}

bool CRecentDocumentList::AddToList(const EString& path)
{
    if (path.IsEmpty() || path.size() > kMaxPathLength)
        return false;
    // A listed path is taken out before the push, so it moves to the top without a duplicate and
    // without pushing out the oldest entry; the new path's letter case replaces the old one.
    if (const int listed = IdOfPath(path))
        m_entries.erase(m_entries.begin() + IndexOfId(listed));
    else if (GetCount() >= m_maxEntries)
        m_entries.erase(m_entries.begin());
    m_entries.push_back(path);
    UpdateMenu();
    return true;
}

int CRecentDocumentList::IndexOfId(int id) const
{
    // Ids count down from the newest entry. With 3 entries, kFirstId is index 2 and kFirstId+2 is
    // index 0; kFirstId+3 gives -1.
    const int offset = id - kFirstId;
    if (offset < 0 || offset >= GetCount())
        return -1;
    return GetCount() - offset - 1;
}

bool CRecentDocumentList::GetFromList(int id, EString& path) const
{
    const int index = IndexOfId(id);
    if (index < 0)
        return false;
    path = m_entries[static_cast<size_t>(index)];
    return true;
}

int CRecentDocumentList::IdOfPath(const EString& path) const
{
    const auto same = std::find_if(m_entries.begin(), m_entries.end(),
                                   [&](const EString& entry) { return entry.CompareNoCase(path.c_str()) == 0; });
    if (same == m_entries.end())
        return 0;
    // This is the inverse of IndexOfId: the last element (end - same == 1) gives kFirstId.
    return kFirstId + static_cast<int>(m_entries.end() - same) - 1;
}

bool CRecentDocumentList::MoveToTop(int id)
{
    const int index = IndexOfId(id);
    if (index < 0)
        return false;
    const auto entry = m_entries.begin() + index;
    // Rotating this single entry to the end makes it the newest and keeps the others in their
    // order.
    std::rotate(entry, entry + 1, m_entries.end());
    UpdateMenu();
    return true;
}

bool CRecentDocumentList::RemoveFromList(int id)
{
    const int index = IndexOfId(id);
    if (index < 0)
        return false;
    m_entries.erase(m_entries.begin() + index);
    UpdateMenu();
    return true;
}

bool CRecentDocumentList::ReadFromRegistry(const EString& keyPath)
{
    RegistryKey key;
    if (!key.Open(HKEY_CURRENT_USER, ListKeyPath(keyPath).c_str()))
        return false;
    DWORD count = 0;
    // A count above kMaxEntries is ignored, and SetMaxEntries refuses 0, so in both cases the
    // current capacity stays.
    if (key.QueryDword(kCountValue, count) && count <= static_cast<DWORD>(kMaxEntries))
        SetMaxEntries(static_cast<int>(count));
    std::vector<EString> stored; // most recent first
    for (int number = 1; number <= m_maxEntries; ++number) {
        EString path;
        // Reading stops at the first missing value, so a gap hides every entry after it.
        if (!key.QueryString(DocumentValueName(number).c_str(), path))
            break;
        stored.push_back(path);
    }
    m_entries.clear();
    // Replaying oldest first through AddToList rebuilds the order and drops empty, over-long and
    // case-duplicate paths, the more recent copy winning. For example, Document1=A, Document2=B,
    // Document3=a end as B then A, with A newest.
    for (auto path = stored.rbegin(); path != stored.rend(); ++path)
        AddToList(*path);
    // This call is needed when nothing was stored, because clear alone leaves the menu as it was.
    UpdateMenu();
    return true;
}

bool CRecentDocumentList::WriteToRegistry(const EString& keyPath) const
{
    RegistryKey key;
    if (!key.Create(HKEY_CURRENT_USER, ListKeyPath(keyPath).c_str()))
        return false;
    bool written = key.SetDword(kCountValue, static_cast<DWORD>(m_maxEntries));
    int number = 1;
    for (auto path = m_entries.rbegin(); path != m_entries.rend(); ++path, ++number)
        written = key.SetString(DocumentValueName(number).c_str(), *path) && written;
    // Entries of an earlier, longer list must not come back at the next read.
    for (; number <= kMaxEntries; ++number)
        key.DeleteValue(DocumentValueName(number).c_str());
    return written;
}

void CRecentDocumentList::UpdateMenu()
{
    if (!m_menu)
        return;
    // Deleting every id in the range also removes the greyed placeholder, which uses kFirstId.
    for (int id = kFirstId; id <= kLastId; ++id)
        ::DeleteMenu(m_menu, static_cast<UINT>(id), MF_BYCOMMAND);
    // The menu may have lost items since AttachToMenu, so the saved position is clamped to the
    // menu's end.
    const int position = std::min(m_menuPosition, std::max(::GetMenuItemCount(m_menu), 0));
    if (m_entries.empty()) {
        if (!m_emptyText.IsEmpty())
            ::InsertMenuW(m_menu, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING | MF_GRAYED,
                          static_cast<UINT_PTR>(kFirstId), m_emptyText.c_str());
        return;
    }
    int number = 1;
    // Entries go newest first: entry n goes to position+n-1 with id kFirstId+n-1, the numbering
    // that IndexOfId reads back.
    for (auto path = m_entries.rbegin(); path != m_entries.rend(); ++path, ++number)
        ::InsertMenuW(m_menu, static_cast<UINT>(position + number - 1), MF_BYPOSITION | MF_STRING,
                      static_cast<UINT_PTR>(kFirstId + number - 1), MenuItemText(number, *path).c_str());
}
