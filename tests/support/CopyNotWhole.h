#pragma once
// A kept copy that is not whole beside a record that says its file is a cut of its save, as
// another program of the user's can leave one: every block and sector of the copy is what the
// record says, so that only its whole sum, at its end, tells.
#include "filesafety/ContentSum.h"
#include "filesafety/FileIdentity.h"
#include "filesafety/FilePath.h"
#include "filesafety/KeptCopyRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vellomy::test
{

/// The sums of `bytes` padded with zeros to `length` bytes, with `sum` for the sum of the whole:
/// what a copy that holds those bytes and a hole after them holds in every block and sector, and
/// not as a whole.
inline ContentSum PaddedWithZeros(const std::string& bytes, long long length, uint64_t sum)
{
    constexpr long long Block = ContentSum::BlockSize;
    const auto padded =
        static_cast<size_t>((static_cast<long long>(bytes.size()) + Block - 1) / Block * Block);
    ContentSum front;
    const std::string filled = bytes + std::string(padded - bytes.size(), '\0');
    front.Add(filled.data(), filled.size());
    std::vector<uint64_t> blocks = front.Blocks();
    blocks.resize(ContentSum::BlockCount(length), ContentSum::ZerosSum(Block));
    std::vector<uint64_t> sectors = front.Sectors();
    sectors.resize(ContentSum::SectorCount(length), ContentSum::ZerosSum(ContentSum::SectorSize));
    return ContentSum(length, sum, std::move(blocks), std::move(sectors));
}

/// Makes `copy` a copy of the file at `path` that holds `length` bytes and is not whole, and
/// answers its record's bytes: the file that holds `bytes` a cut of a save that meant another
/// first block, every block of it the old one, so that the copy would be offered were it whole.
inline std::string CopyNotWholeOfACut(const std::string& path, const std::string& bytes,
                                      const std::string& copy, long long length)
{
    std::ofstream(copy, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (::truncate(copy.c_str(), length) != 0)
        return "";
    ContentSum file;
    file.Add(bytes.data(), bytes.size());
    std::vector<uint64_t> meantBlocks = file.Blocks();
    std::vector<uint64_t> meantSectors = file.Sectors();
    meantBlocks[0] ^= 1;
    meantSectors[0] ^= 1;
    KeptCopyRecord record;
    record.path = FilePath(path);
    record.file = FileIdentity::Of(FilePath(path));
    record.before = PaddedWithZeros(bytes, length, 42);
    record.after = ContentSum(file.Length(), file.Sum() ^ 1, meantBlocks, meantSectors);
    record.madeNs = 1765862810123456789LL;
    record.writtenNs = 1765862800000000001LL;
    return record.Encode();
}

/// Waits until nothing has changed the file at `path` for longer than a second, as a copy kept
/// long ago stands: a look notes a copy not whole only then.
inline void WaitUntilUnchangedForASecond(const std::string& path)
{
    for (;;)
    {
        struct stat info;
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        const auto ns = [](const timespec& time)
        { return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec; };
        const long long changed = std::max(ns(info.st_mtim), ns(info.st_ctim));
        const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
        if (now - changed > 1100000000LL)
            return;
        ::usleep(20000);
    }
}

} // namespace vellomy::test
