/*
 * One pass over the kept folder's names fills a map of entries, and each later question is
 * answered from that map without going back to the disk. The constructor hands each name to Take,
 * which sorts it by its form into folder, record, record kept aside or key, and files it under the
 * entry it begins with. Answers therefore tell of the moment of listing: changes made afterwards
 * show only in a new KeptListing.
 */
#include "filesafety/KeptListing.h"

#include "filesafety/DecimalNumber.h"
#include "filesafety/KeptEntry.h"

#include <algorithm>
#include <cstring>

namespace vellomy
{

namespace
{
constexpr size_t EntryLength = 6;

/// The place of `c` among the letters and digits an entry's name is made of; -1 for another.
int PlaceOf(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Digits take 0 to 9, capitals 10 to 35 and small letters 36 to 61, so that no two characters
    // share a place and each serves as a digit in base 62.
    if (c >= 'A' && c <= 'Z')
        return 10 + (c - 'A');
    if (c >= 'a' && c <= 'z')
        return 36 + (c - 'a');
    return -1;
}

/// A number made of an entry's name, six letters or digits: none for another name.
std::optional<unsigned long long> EntryNumber(std::string_view name)
{
    if (name.size() != EntryLength)
        return std::nullopt;
    unsigned long long number = 0;
    for (const char c : name)
    {
        const int place = PlaceOf(c);
        if (place < 0)
            return std::nullopt;
        // With the length fixed at six, different names give different numbers: "00000A" is 10,
        // "00000a" is 36, "000010" is 62. The largest is 62^6 - 1, about 56.8 thousand million,
        // which needs more than 32 bits but cannot overflow here.
        number = number * 62 + static_cast<unsigned>(place);
    }
    return number;
}

/// The number that `word` spells in decimal digits; none when it spells none that fits.
std::optional<ino_t> NumberIn(std::string_view word)
{
    const std::optional<unsigned long long> value = DecimalNumber(word);
    if (!value)
        return std::nullopt;
    return static_cast<ino_t>(*value);
}

/// `name` without its suffix `suffix`, when it ends so; none when it does not.
std::optional<std::string_view> Without(std::string_view name, std::string_view suffix)
{
    if (name.size() <= suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    // A view into the caller's characters, valid only as long as `name` is.
    return name.substr(0, name.size() - suffix.size());
}
} // namespace

KeptListing::KeptListing(const OwnFolder& kept)
{
    if (kept.IsOpen())
        ForEachEntry(kept.Descriptor(), [&](const char* name, ino_t inode) { Take(name, inode); });
}

void KeptListing::Take(std::string_view name, ino_t inode)
{
    // The forms cannot be confused: a bare entry name has no dot. It is taken for a folder by its
    // name alone, and a name of no known form is passed over.
    if (Entry* entry = EntryOf(name))
        entry->folder = true;
    else if (const auto record = Without(name, KeptEntry::RecordSuffix))
    {
        // Names come in no set order, so a record may be listed before its folder; EntryOf then
        // makes the entry, and the folder is marked when its turn comes.
        if (Entry* of = EntryOf(*record))
            of->record = inode;
    }
    else if (const auto aside = Without(name, KeptEntry::AsideSuffix))
    {
        if (Entry* of = EntryOf(*aside))
            of->aside = inode;
    }
    else if (const auto key = Without(name, KeySuffix))
    {
        // "Ab12Cd.1234567.7654321": the entry, the file's inode or "-", the record's inode.
        const size_t second = key->find('.', EntryLength + 1);
        if (key->size() <= EntryLength || (*key)[EntryLength] != '.' ||
            second == std::string_view::npos)
            return;
        // In the example the dots stand at 6 and 14, so the file's part starts at 7 and is 14 - 6
        // - 1 = 7 characters long, and the record's part starts at 15.
        const std::string_view file = key->substr(EntryLength + 1, second - EntryLength - 1);
        const std::optional<ino_t> fileInode = NumberIn(file);
        const std::optional<ino_t> record = NumberIn(key->substr(second + 1));
        Entry* of = EntryOf(key->substr(0, EntryLength));
        // A key that is not well formed is dropped whole. EntryOf may have made an entry for it,
        // but one with no folder, record or key adds nothing to any answer.
        if (of && record && (fileInode || file == "-"))
            of->keys.push_back({std::string(name), fileInode, *record});
    }
}

KeptListing::Entry* KeptListing::EntryOf(std::string_view entry)
{
    const std::optional<unsigned long long> number = EntryNumber(entry);
    if (!number)
        return nullptr;
    // Makes the entry when it is new, which its empty name then shows. The pointer returned stays
    // good as the map grows, since its elements do not move.
    Entry& found = m_entries[*number];
    if (found.name.empty())
        found.name = std::string(entry);
    return &found;
}

const KeptListing::Entry* KeptListing::Found(std::string_view entry) const
{
    // Looks without adding, so that asking about an unlisted name leaves the map as it was.
    const std::optional<unsigned long long> number = EntryNumber(entry);
    const auto found = number ? m_entries.find(*number) : m_entries.end();
    return found == m_entries.end() ? nullptr : &found->second;
}

std::vector<KeptListing::Record> KeptListing::Records(const char* suffix) const
{
    // Compared by text, not by address; any other suffix is answered with the ordinary records.
    const bool aside = std::strcmp(suffix, KeptEntry::AsideSuffix) == 0;
    std::vector<Record> records;
    for (const auto& [number, entry] : m_entries)
    {
        const std::optional<ino_t>& record = aside ? entry.aside : entry.record;
        if (record)
            records.push_back({entry.name + suffix, entry.name, *record});
    }
    return records;
}

KeptListing::Whose KeptListing::ByKey(const Record& record, std::optional<ino_t> file) const
{
    const Entry* entry = Found(record.entry);
    Whose whose = Whose::Untold;
    for (const Key& key : entry ? entry->keys : std::vector<Key>())
    {
        // A key of an earlier record of the same name tells nothing of this one.
        if (key.record != record.inode)
            continue;
        // For file 12 and record 70, a key of 12 and 70 gives MayBeTheFiles, one of 15 and 70
        // AnotherFiles, and one of 12 and 69 alone leaves Untold. A match is still only a maybe,
        // as inode numbers are reused and repeat across file systems.
        if (file && key.file == file)
            return Whose::MayBeTheFiles;
        // The search goes on, since a later key may still match, and one match outweighs the rest.
        whose = Whose::AnotherFiles;
    }
    return whose;
}

bool KeptListing::HasFolder(const std::string& entry) const
{
    const Entry* found = Found(entry);
    return found && found->folder;
}

std::vector<std::string> KeptListing::Unrecorded() const
{
    std::vector<std::string> unrecorded;
    for (const auto& [number, entry] : m_entries)
        if (entry.folder && !entry.record && !entry.aside)
            unrecorded.push_back(entry.name);
    // The map has no order of its own, so the promised one is made here.
    std::sort(unrecorded.begin(), unrecorded.end());
    return unrecorded;
}

std::vector<std::string> KeptListing::StrayKeys() const
{
    std::vector<std::string> stray;
    // A record of either kind keeps all keys of its entry out of the result, even a key that names
    // another record's inode.
    for (const auto& [number, entry] : m_entries)
        if (!entry.record && !entry.aside)
            for (const Key& key : entry.keys)
                stray.push_back(key.name);
    return stray;
}

std::string KeptListing::KeyName(const std::string& entry, std::optional<ino_t> file, ino_t record)
{
    // Take reads this form back, so the two must change together. Entry "Ab12Cd" with no file and
    // record 765 gives "Ab12Cd.-.765.of".
    return entry + "." + (file ? std::to_string(*file) : std::string("-")) + "." +
           std::to_string(record) + KeySuffix;
}

} // namespace vellomy
