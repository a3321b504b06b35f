/*
 * These tests write packs to temporary files and compare them byte for byte with headers built by
 * hand, then run the header readers and Decompress over sound and damaged bytes. A pack opens with
 * its header size and entry count, four bytes each. Then comes a table with a two-byte name
 * length, the name, and the compressed and uncompressed lengths for an entry, and after the table
 * the compressed data in the same order. An entry therefore costs 10 header bytes plus its name,
 * and numbers are stored low byte first. ReadHeaderTable needs just the table, while ReadHeader
 * also wants the data it points to.
 */
#include "game/framework/lz4/PackFile.h"

#include "game/framework/lz4/Lz4ChunkStream.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/ByteTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace
{
std::string PackTestPath(const char* name)
{
    // The process id keeps test runs that go on at the same time from sharing a file.
    return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name)).string();
}

std::vector<uint8_t> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

int64_t WritePack(const std::string& path, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries)
{
    // PackFile::Write takes names and contents as two arrays matched by index, so both are filled
    // in the same pass. The result is the pack's length in bytes.
    auto* names = System::ArrayOf<System::String*>::New(int32_t(entries.size()));
    auto* contents = System::ArrayOf<System::ArrayOf<uint8_t>*>::New(int32_t(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
    {
        names->At(int32_t(i)) = System::String::NewUtf8(entries[i].first.c_str());
        contents->At(int32_t(i)) = ManagedBytes(entries[i].second);
    }
    return PackFile::Write(System::String::NewUtf8(path.c_str()), names, contents);
}

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    // Written by shifts, so the host's byte order does not matter: 3000 is 0x0BB8 and gives B8 0B
    // 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(value >> shift));
}
} // namespace

TEST(PackFileTest, WritesTheHeaderTableThenTheCompressedEntries)
{
    const std::string path = PackTestPath("two.pack");
    const std::vector<uint8_t> first = TextLikeBytes(3000);
    const std::vector<uint8_t> second = {'h', 'i'};
    const int64_t length = WritePack(path, {{"a", first}, {"bc", second}});
    const std::vector<uint8_t> file = FileBytes(path);
    ASSERT_EQ(int64_t(file.size()), length);

    // Compressing the entries separately gives the expected sizes and data. This relies on
    // PackFile::Compress giving the same bytes as PackFile::Write stores for equal input.
    const std::vector<uint8_t> firstPacked = NativeBytes(PackFile::Compress(ManagedBytes(first)));
    const std::vector<uint8_t> secondPacked = NativeBytes(PackFile::Compress(ManagedBytes(second)));
    // 8 + (10 + 1) + (10 + 2) = 31.
    std::vector<uint8_t> expected = {31, 0, 0, 0, 2, 0, 0, 0, 1, 0, 'a'};
    PutU32(expected, uint32_t(firstPacked.size()));
    PutU32(expected, 3000);
    expected.insert(expected.end(), {2, 0, 'b', 'c'});
    PutU32(expected, uint32_t(secondPacked.size()));
    PutU32(expected, 2);
    ASSERT_EQ(expected.size(), 31u);
    expected.insert(expected.end(), firstPacked.begin(), firstPacked.end());
    expected.insert(expected.end(), secondPacked.begin(), secondPacked.end());
    EXPECT_EQ(file, expected);
    // The tiny entry is one raw chunk in high-compression mode.
    EXPECT_EQ(secondPacked, std::vector<uint8_t>({0x02, 0x02, 'h', 'i'}));

    std::vector<PackFile::Entry> entries;
    System::ArrayOf<uint8_t>* bytes = ManagedBytes(file);
    ASSERT_TRUE(PackFile::ReadHeader(bytes, 0, bytes->GetLength(), entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].name, "bc");
    // Data offsets count from the start of the pack, so the second entry lies after the 31 header
    // bytes and the first entry's compressed data.
    EXPECT_EQ(entries[1].dataOffset, 31u + firstPacked.size());
    EXPECT_EQ(NativeBytes(PackFile::Decompress(bytes, int32_t(entries[0].dataOffset), int32_t(entries[0].compressedLength),
                                               entries[0].uncompressedLength)),
              first);
    std::filesystem::remove(path);
}

TEST(PackFileTest, AHeaderOverItsLimitIsRefusedBeforeAnyData)
{
    const std::string path = PackTestPath("big.pack");
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
    for (int i = 0; i < 40; ++i)
        entries.push_back({std::string(100, char('a' + i % 26)), {1, 2, 3}});
    // 40 names of 100 bytes make a header of 8 + 40 * 110 = 4,408 bytes, more than the writer
    // accepts.
    EXPECT_THROW(WritePack(path, entries), System::Exception*);
    // The header is on disk, no entry data.
    EXPECT_EQ(FileBytes(path).size(), 8u + 40u * 110u);
    std::filesystem::remove(path);
}

TEST(PackFileTest, HeaderReaderTakesNothingOnTrust)
{
    // A sound pack header of one entry "n" with 4 data bytes.
    std::vector<uint8_t> sound = {19, 0, 0, 0, 1, 0, 0, 0, 1, 0, 'n'};
    // The compressed length is 4 and the uncompressed length 9. The four data bytes need not be
    // valid chunks, since reading a header does not decompress.
    PutU32(sound, 4);
    PutU32(sound, 9);
    sound.insert(sound.end(), {1, 2, 3, 4});
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t offset;
        int32_t count; // -2: the whole array
        bool accepted;
    };
    // Changes one byte of a copy. Useful places are 0 for the header size, 4 for the entry count,
    // 8 for the name length and 11 for the compressed length.
    auto patched = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> bytes = sound;
        bytes[at] = value;
        return bytes;
    };
    std::vector<uint8_t> shifted = {0xEE, 0xEE};
    shifted.insert(shifted.end(), sound.begin(), sound.end());
    // The numbers just miss what fits: two entries need at least 8 + 2 * 10 = 28 header bytes
    // where 19 are declared, and 5 data bytes after the header end at 24 of 23. A start at 1 with
    // the full count of 23 also runs one byte over.
    const Case cases[] = {
        {"sound", sound, 0, -2, true},
        {"at an offset", shifted, 2, int32_t(sound.size()), true},
        {"fewer than 8 bytes", {8, 0, 0, 0, 0, 0, 0}, 0, -2, false},
        {"negative offset", sound, -1, 8, false},
        {"range past the array", sound, 1, int32_t(sound.size()), false},
        {"header size below 8", patched(0, 7), 0, -2, false},
        {"header size above the bytes given", patched(0, 200), 0, -2, false},
        {"entry count beyond what the header can hold", patched(4, 2), 0, -2, false},
        {"entry count of 2^32 - 1", [&] { auto b = sound; b[4] = b[5] = b[6] = b[7] = 0xFF; return b; }(), 0, -2, false},
        {"name running past the header", patched(8, 9), 0, -2, false},
        {"data running past the bytes given", patched(11, 5), 0, -2, false},
        {"empty pack", {8, 0, 0, 0, 0, 0, 0, 0}, 0, -2, true},
    };
    for (const Case& c : cases)
    {
        System::ArrayOf<uint8_t>* bytes = ManagedBytes(c.bytes);
        std::vector<PackFile::Entry> entries;
        // -2 marks the whole array, which leaves other counts free to be passed on as they are.
        const int32_t count = c.count == -2 ? bytes->GetLength() : c.count;
        EXPECT_EQ(PackFile::ReadHeader(bytes, c.offset, count, entries), c.accepted) << c.what;
        // A refusal must not leave entries parsed before the fault was met, or a caller could use
        // half a table.
        if (!c.accepted)
        {
            EXPECT_TRUE(entries.empty()) << c.what;
        }
    }
    // A damaged entry or one whose header lies about its length does not decompress.
    System::ArrayOf<uint8_t>* raw = ManagedBytes({0x00, 0x03, 'a', 'b', 'c'});
    EXPECT_EQ(NativeBytes(PackFile::Decompress(raw, 0, 5, 3)), std::vector<uint8_t>({'a', 'b', 'c'}));
    // The chunk is sound and yields three bytes, so a stated length of 2 or 4 must fail: the
    // result has to match exactly, neither cut nor padded. The last call instead withholds the
    // final payload byte.
    EXPECT_THROW(PackFile::Decompress(raw, 0, 5, 2), System::Exception*);
    EXPECT_THROW(PackFile::Decompress(raw, 0, 5, 4), System::Exception*);
    EXPECT_THROW(PackFile::Decompress(raw, 0, 4, 3), System::Exception*);
}

// While a pack arrives its header table reads without its data: too few bytes wait for more, a
// whole header answers every entry (UTF-8 names keep their byte count), a bad one is damaged.
TEST(PackFileTest, HeaderTableReadsAsThePackArrives)
{
    const std::string path = PackTestPath("table.pack");
    const std::string name = "d\xC3\xA9j\xC3\xA0"; // four characters, six bytes
    WritePack(path, {{name, TextLikeBytes(500)}, {"b", {}}});
    const std::vector<uint8_t> file = FileBytes(path);
    // Removed as soon as the bytes are in memory, so a failed assertion further down leaves no
    // file behind.
    std::filesystem::remove(path);
    const uint32_t headerSize = 8 + (10 + 6) + (10 + 1);
    // Comparing a single byte is enough because the header size, 8 + 16 + 11 = 35, is below 256.
    ASSERT_EQ(file[0], headerSize);
    System::ArrayOf<uint8_t>* bytes = ManagedBytes(file);
    std::vector<PackFile::Entry> entries;
    using State = PackFile::HeaderState;
    // Seven bytes do not even hold the two fixed fields, and 34 stop one short of the table's end.
    // Both can still become a good pack, so the answer is to wait.
    EXPECT_EQ(PackFile::ReadHeaderTable(bytes, 0, 7, entries), State::Incomplete);
    EXPECT_EQ(PackFile::ReadHeaderTable(bytes, 0, int32_t(headerSize) - 1, entries), State::Incomplete);
    EXPECT_TRUE(entries.empty());
    ASSERT_EQ(PackFile::ReadHeaderTable(bytes, 0, int32_t(headerSize), entries), State::Complete);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, name);
    EXPECT_EQ(entries[0].uncompressedLength, 500u);
    EXPECT_EQ(entries[1].dataOffset, headerSize + entries[0].compressedLength);
    // The whole-pack reader also wants the data.
    EXPECT_FALSE(PackFile::ReadHeader(bytes, 0, int32_t(headerSize), entries));
    EXPECT_TRUE(PackFile::ReadHeader(bytes, 0, bytes->GetLength(), entries));

    // 0x01 0x10 is 1 + 16 * 256. Eight bytes are far fewer than the header claims, yet the answer
    // is Damaged and not Incomplete, as more bytes would not bring the size under the limit.
    std::vector<uint8_t> tooLarge = {0x01, 0x10, 0, 0, 0, 0, 0, 0}; // 4097
    EXPECT_EQ(PackFile::ReadHeaderTable(ManagedBytes(tooLarge), 0, 8, entries), State::Damaged);
    // A count past the end of the array is a wrong range, not a pack still arriving, so it must
    // not answer Incomplete.
    EXPECT_EQ(PackFile::ReadHeaderTable(bytes, 0, int32_t(file.size()) + 1, entries), State::Damaged);
}

TEST(PackFileTest, AnEmptyPackIsItsEightByteHeader)
{
    const std::string path = PackTestPath("empty.pack");
    // The header size counts its own eight bytes, so a pack without entries states 8, not 0.
    EXPECT_EQ(WritePack(path, {}), 8);
    EXPECT_EQ(FileBytes(path), (std::vector<uint8_t>{8, 0, 0, 0, 0, 0, 0, 0}));
    std::filesystem::remove(path);
}
