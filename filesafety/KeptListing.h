#pragma once
// The names of the kept folder, listed once, and what they tell by themselves: which records
// stand, whose file each is of, and what stands beside no record.
#include "filesafety/KeptFolder.h"

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

namespace vellomy
{

/// The names of the kept folder as they stood when it was listed, with the inode of each, and
/// what they tell without anything being opened. Beside each record stands a key: a symbolic
/// link whose name tells the record's entry, the inode of the file the record is of ("-" for
/// none) and the inode of the record itself, as "Ab12Cd.1234567.7654321.of", so that a look
/// passes over the records of every other file by their names alone, whatever their number. A
/// key only spares work: one that names no record as it stands is none, and a record without one
/// is read head first, as any record was before keys.
class KeptListing
{
public:
    /// The key beside each record.
    static constexpr const char* KeySuffix = ".of";

    /// The kept folder `kept` as it stands now (nothing, when it is not open).
    explicit KeptListing(const OwnFolder& kept);

    /// A record that the listing found.
    struct Record
    {
        std::string name;  // its name in the kept folder
        std::string entry; // the name of its copy's folder
        ino_t inode = 0;   // as listed
    };
    /// The records named with `suffix` (a record, or one kept aside).
    std::vector<Record> Records(const char* suffix) const;

    /// Whose a record is, as its key tells.
    enum class Whose
    {
        AnotherFiles, // its key names another file, or none
        MayBeTheFiles,
        Untold, // no key names the record as it stands
    };
    /// Whose the record `record` is, of the file whose inode is `file` (none: a file not known,
    /// whose records no key tells).
    Whose ByKey(const Record& record, std::optional<ino_t> file) const;

    /// Whether the folder of the entry `entry` was listed.
    bool HasFolder(const std::string& entry) const;
    /// The entries of the kept folder that no record of either kind stands beside: what a save or
    /// a retiring cut short left, in the order of their names.
    std::vector<std::string> Unrecorded() const;
    /// The keys beside which no record of their entry stands.
    std::vector<std::string> StrayKeys() const;

    /// The name of the key of the record whose inode is `record`, of the entry `entry`, whose
    /// file's inode is `file` (none for a record of no file).
    static std::string KeyName(const std::string& entry, std::optional<ino_t> file, ino_t record);

private:
    struct Key
    {
        std::string name;
        std::optional<ino_t> file;
        ino_t record = 0;
    };
    /// What the listing found of one entry: its folder, its records, and the keys beside them.
    struct Entry
    {
        std::string name;
        bool folder = false;
        std::optional<ino_t> record; // a record to offer
        std::optional<ino_t> aside;  // a record kept aside
        std::vector<Key> keys;
    };
    /// Takes in the name `name` of the inode `inode`, as listed.
    void Take(std::string_view name, ino_t inode);
    /// The entry of the name `entry`, made where there is none: none when no entry has the name.
    Entry* EntryOf(std::string_view entry);
    /// The entry of the name `entry`; null when it was not listed.
    const Entry* Found(std::string_view entry) const;

    /// By a number made of the entry's name.
    std::unordered_map<unsigned long long, Entry> m_entries;
};

} // namespace vellomy
