// GI data files: the name table, the archive retry, readers refusing damaged files without
// leaks, and the page-buffered stream.
#include "engine/core/Files/FileAccessor.h"
#include "engine/core/Files/FileAccessorHandler.h"
#include "engine/serialize/DataFileFailures.h"
#include "tests/engine/gfx/lighting/gi/GITestSupport.h"

#include <fstream>

namespace
{
const uint8_t kGuid[16] = {3, 4};

// Creates the parent folder first, because data file names include a subfolder. An existing file
// is cut to nothing before writing, so a shorter damaged version leaves no tail of the old one,
// and an empty vector makes an empty file.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
} // namespace

TEST(GIDataFiles, NamesFromTheDataKey)
{
    // The first byte in hex is also the subfolder, hence 1a/1a2b02... An empty extension leaves
    // out the dot as well.
    Hash128 key;
    for (int i = 0; i < 16; ++i)
        key.bytes[i] = uint8_t(i == 0 ? 0x1a : i == 1 ? 0x2b : i);
    EXPECT_EQ(GetGIDataFileName(key, "iws.neo"), "1a/1a2b02030405060708090a0b0c0d0e0f.iws.neo");
    EXPECT_EQ(GetGIDataFileName(key, "vis"), "1a/1a2b02030405060708090a0b0c0d0e0f.vis");
    EXPECT_EQ(GetGIDataFileName(key, ""), "1a/1a2b02030405060708090a0b0c0d0e0f");
    // Platforms -1 and 5 share one name, and numbers without a name of their own, negative ones
    // included, give "nil".
    const struct
    {
        int platform;
        const char* name;
    } table[] = {{-1, "neo"}, {0, "ref"}, {1, "sse"}, {2, "nil"}, {3, "ps3"}, {4, "nil"}, {5, "neo"}, {6, "nil"}, {-2, "nil"}};
    for (const auto& row : table)
        EXPECT_STREQ(GetEnlightenPlatformName(row.platform), row.name) << row.platform;
    // Only archive paths have a retry folder: it keeps the archive's root and replaces the rest.
    // An empty answer means there is nothing to retry.
    EXPECT_EQ(GetGIArchiveRetryFolder("archive:/CAB-x/GI/Town"), "archive:/CAB-x/Lightmaps");
    EXPECT_EQ(GetGIArchiveRetryFolder("Assets/GI/Town"), "");
    EXPECT_EQ(GetGIArchiveRetryFolder(""), "");
}

TEST(GIDataFiles, ReadersLoadGoodFilesAndRefuseDamagedOnes)
{
    TempGIFolder folder;
    const Hash128 key = MakeKey(0x42);
    GIDataWriter::SystemData data = GIDataWriter::MakeRoomSystem(kGuid, 4, 2.0f);
    ASSERT_TRUE(GIDataWriter::WriteSystemFiles(folder.Path(), key, data));
    {
        Enlighten::RadSystemCore* core = nullptr;
        RadiosityNormalTexture* normals = nullptr;
        TexelIdMap* ids = nullptr;
        // Platform -1 selects the "neo" files that the writer made.
        EXPECT_TRUE(ReadGIDataFile(core, folder.Path(), key, -1, false));
        EXPECT_TRUE(ReadGIDataFile(normals, folder.Path(), key, -1, false));
        EXPECT_TRUE(ReadGIDataFile(ids, folder.Path(), key, -1, false));
        ASSERT_NE(core, nullptr);
        EXPECT_EQ(core->Guid(), Geo::GuidFromBytes(kGuid));
        EXPECT_EQ(normals->width, 8u);
        EXPECT_EQ(ids->width, 16u);
        // A successful read hands the object to the caller, who must release it with FreeGIData.
        FreeGIData(core);
        FreeGIData(normals);
        FreeGIData(ids);
    }
    RendererLogCapture log;
    // The relative name, as the log messages use it; the failure list below holds the full path
    // instead.
    const std::string coreName = GetGIDataFileName(key, "rsc.neo");
    const std::vector<uint8_t> good = GIDataWriter::SystemCoreBytes(data);
    // Each case spoils the good core in one way, so a refusal can be pinned to a single check:
    // first byte, version byte, data end, header end, or no bytes at all.
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"bad magic", [&] { auto b = good; b[0] ^= 1; return b; }()},
        {"other version", [&] { auto b = good; b[4] = 31; return b; }()},
        {"truncated block", std::vector<uint8_t>(good.begin(), good.end() - 3)},
        {"truncated header", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
        {"empty", {}},
    };
    ClearDataFileFailures();
    for (const auto& c : cases)
    {
        WriteBytes(folder.Path() + "/" + coreName, c.bytes);
        Enlighten::RadSystemCore* core = nullptr;
        // A refused read leaves the pointer null, so there is nothing to free.
        EXPECT_FALSE(ReadGIDataFile(core, folder.Path(), key, -1, false)) << c.what;
        EXPECT_EQ(core, nullptr) << c.what;
        // Quiet: no message, and a file that opens answers true with no object.
        EXPECT_TRUE(ReadGIDataFile(core, folder.Path(), key, -1, true)) << c.what;
        EXPECT_EQ(core, nullptr);
    }
    // One message for each of the five cases; the quiet reads added none.
    EXPECT_EQ(log.Count("Failed reading from: '" + coreName + "'."), 5);
    // The file is one of the run's failed data files, named once with the reason.
    const auto failures = GetDataFileFailures();
    // Five failures of one path make a single entry, as the list is kept by path.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].first, folder.Path() + "/" + coreName);
    EXPECT_EQ(failures[0].second, "it is not a whole GI data file (damaged or cut short)");
    ClearDataFileFailures();
    // Short side files: a normal texture cut short, a map of 0 x 0.
    WriteBytes(folder.Path() + "/" + GetGIDataFileName(key, "rnt"), {8, 0, 0, 0, 8, 0, 0, 0, 1, 2, 3});
    // The file gives 8 x 8 as two little-endian 32-bit numbers and then only 3 bytes of texels.
    RadiosityNormalTexture* normals = nullptr;
    EXPECT_FALSE(ReadGIDataFile(normals, folder.Path(), key, -1, false));
    WriteBytes(folder.Path() + "/" + GetGIDataFileName(key, "ecm"), {0, 0, 0, 0, 0, 0, 0, 0});
    TexelIdMap* ids = nullptr;
    // An empty map is valid, unlike a short one: the read succeeds with an object whose values are
    // null, and that object still has to be freed.
    EXPECT_TRUE(ReadGIDataFile(ids, folder.Path(), key, -1, false));
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ(ids->values, nullptr);
    FreeGIData(ids);
    // A count far past the end allocates nothing.
    WriteBytes(folder.Path() + "/" + GetGIDataFileName(key, "vis"), {0xff, 0xff, 0xff, 0x7f, 1});
    // The count reads as 0x7fffffff with a single byte behind it, so it has to be checked against
    // the file's size before memory is reserved.
    Enlighten::VisibilityData* vis = nullptr;
    EXPECT_FALSE(ReadGIDataFile(vis, folder.Path(), key, -1, false));
    // A missing file is an open failure naming the relative name.
    Enlighten::RadProbeSetCore* probes = nullptr;
    // WriteSystemFiles made no probe file for this key, so opening fails before anything is read,
    // with a message of its own.
    EXPECT_FALSE(ReadGIDataFile(probes, folder.Path(), key, -1, false));
    EXPECT_EQ(log.Count("Failed opening GI file: '" + GetGIDataFileName(key, "rpc.neo") + "'."), 1);
}

TEST(GIDataFiles, StreamBuffersPagesAndBypassesSpanningReads)
{
    TempGIFolder folder;
    std::vector<uint8_t> bytes(3 * 4096);
    // The pattern repeats after 256 bytes, so a value shows the position within 256 but not the
    // page; BufferStart is checked for that.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 7);
    const std::string path = folder.Path() + "/data.bin";
    WriteBytes(path, bytes);
    FileAccessor file;
    ASSERT_TRUE(file.Open(path.c_str(), kFileRead));
    NuvraGeoStream stream(file);
    uint8_t small[8];
    // Only 8 bytes are asked for, yet a whole page of 4096 is buffered.
    ASSERT_EQ(stream.Read(small, 4, 2), 2u);
    EXPECT_EQ(stream.BufferStart(), 0u);
    EXPECT_EQ(stream.BufferFill(), 4096u);
    EXPECT_EQ(small[5], uint8_t(5 * 7));
    // Across the first page's end: read directly, the buffered page stays.
    std::vector<uint8_t> span(200);
    // Bytes 4000 to 4199 cross the page end at 4096. Element 150 of the span is byte 4150, beyond
    // the buffered page, so it must come from the file itself.
    stream.Seek(4000);
    ASSERT_EQ(stream.Read(span.data(), 1, 200), 200u);
    EXPECT_EQ(span[150], uint8_t((4000 + 150) * 7));
    EXPECT_EQ(stream.BufferStart(), 0u);
    EXPECT_EQ(stream.Tell(), 4200);
    // Past the end: fewer elements, the ok flag stays cleared.
    stream.Seek(3 * 4096 - 4);
    EXPECT_EQ(stream.Read(small, 4, 2), 1u);
    EXPECT_FALSE(stream.IsOk());
    stream.Seek(0);
    // This read succeeds in full, yet the flag stays down: neither seeking nor a good read resets
    // it.
    EXPECT_EQ(stream.Read(small, 4, 1), 1u);
    EXPECT_FALSE(stream.IsOk());
    EXPECT_FALSE(stream.IsEof());
}
