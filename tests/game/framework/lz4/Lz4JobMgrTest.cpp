// The LZ4 job front and its pack worker over the routine manager: packs written by the pack
// writer installed over frames (progress, suffixes, a large entry a buffer a frame), the refusals
// that write nothing (names leaving the folder, links, damaged and cut headers, data past the
// end), damaged entries (the cut file removed), the LZ4 file operations and a released front.
#include "game/framework/lz4/Lz4JobMgr.h"

#include "game/framework/CoroutineMgr.h"
#include "game/framework/lz4/Lz4ChunkStream.h"
#include "game/framework/lz4/Lz4PackWorker.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/ByteTestSupport.h"
#include "tests/game/framework/scene/ContentServerTestSupport.h"
#include "tests/game/framework/scene/RoutineTestSupport.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace
{
namespace fs = std::filesystem;

System::String* JobText(const std::string& text)
{
    return System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size()));
}

System::ArrayOf<uint8_t>* JobBytes(const std::string& text)
{
    return ManagedBytes(std::vector<uint8_t>(text.begin(), text.end()));
}

std::string TextOf(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Every file below folder with its size, by relative path.
std::map<std::string, uintmax_t> FilesBelow(const std::string& folder)
{
    std::map<std::string, uintmax_t> files;
    for (const auto& item : fs::recursive_directory_iterator(folder))
        if (item.is_regular_file())
            files[fs::relative(item.path(), folder).string()] = item.file_size();
    return files;
}

class Lz4JobTest : public SceneTest
{
protected:
    Lz4JobTest()
    {
        m_Folder = MakePersistentFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        m_Scratch = m_Folder + "-scratch";
        fs::create_directories(m_Scratch);
        Lz4JobMgr::DestroyInstance();
        RoutineLog().clear();
    }
    ~Lz4JobTest() override
    {
        Lz4JobMgr::DestroyInstance();
        DestroyTestObjects();
        fs::remove_all(m_Folder);
        fs::remove_all(m_Scratch);
    }

    std::string Pack(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        return PackBytes(entries, m_Scratch + "/pack");
    }
    // Starts the front's unpack of the pack and runs frames until it ended (at most frames);
    // each frame's worker progress is kept.
    std::string RunUnpack(const std::string& pack, int frames = 200)
    {
        CoroutineMgr::StartRoutine(Lz4JobMgr::get_Instance()->Unpack(JobBytes(pack)), EndLogger("unpack"));
        return RunFrames(frames);
    }
    std::string RunFrames(int frames)
    {
        m_Progress.clear();
        for (int i = 0; i < frames && RoutineLog().empty(); ++i)
        {
            Frame();
            m_Progress.push_back(Lz4JobMgr::get_Instance()->get_Progress());
        }
        return RoutineLog().empty() ? "running" : RoutineLog().back();
    }

    std::string m_Folder;
    std::string m_Scratch;
    std::vector<float> m_Progress;
};
} // namespace

TEST_F(Lz4JobTest, InstallsEveryEntryOverFramesWithItsSuffixAndProgress)
{
    const std::string list = "{\"files\":[]}";
    const std::vector<uint8_t> large = TextLikeBytes(2500000);
    const std::string pack =
        Pack({{"a.bin", "first"}, {PackUnpacker::kSpecialName, list}, {"sub/c.bin", TextOf(large)}, {"d.bin", ""}});
    EXPECT_EQ(RunUnpack(pack), "unpack end 1");

    const std::map<std::string, uintmax_t> expected = {{"a.bin", 5},
                                                       {std::string(PackUnpacker::kSpecialName) + PackUnpacker::kSpecialSuffix, list.size()},
                                                       {"sub/c.bin", large.size()},
                                                       {"d.bin", 0}};
    EXPECT_EQ(FilesBelow(m_Folder), expected);
    EXPECT_EQ(ReadFileText(m_Folder + "/sub/c.bin"), TextOf(large));
    // Progress climbs a file at a time (0.5 once two of the four are in), then the end-of-unpack
    // step sets it back.
    std::vector<float> steps;
    for (float value : m_Progress)
        if (steps.empty() || steps.back() != value)
            steps.push_back(value);
    EXPECT_EQ(steps, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.0f}));
}

TEST_F(Lz4JobTest, ALargeEntryIsWrittenOneDataBufferAFrame)
{
    const std::vector<uint8_t> large = NoiseBytes(2500000);
    const std::string pack = Pack({{"big.bin", TextOf(large)}});
    CoroutineMgr::StartRoutine(Lz4JobMgr::get_Instance()->Unpack(JobBytes(pack)), EndLogger("unpack"));
    std::vector<uintmax_t> sizes;
    for (int i = 0; i < 100 && RoutineLog().empty(); ++i)
    {
        Frame();
        std::error_code missing;
        const uintmax_t size = fs::file_size(m_Folder + "/big.bin", missing);
        if (!missing && (sizes.empty() || sizes.back() != size))
            sizes.push_back(size);
    }
    ASSERT_EQ(RoutineLog(), std::vector<std::string>{"unpack end 1"});
    // 1,000,000 + 1,000,000 + 500,000 bytes in three frames.
    EXPECT_EQ(sizes, (std::vector<uintmax_t>{1000000, 2000000, 2500000}));
    EXPECT_EQ(ReadFileText(m_Folder + "/big.bin"), TextOf(large));
}

TEST_F(Lz4JobTest, APackWithoutEntriesCreatesNoFile)
{
    const std::string pack = Pack({});
    ASSERT_EQ(pack.size(), 8u);
    EXPECT_EQ(RunUnpack(pack), "unpack end 1");
    EXPECT_TRUE(FilesBelow(m_Folder).empty());
    Lz4JobMgr::get_Instance()->UnpackNow(JobBytes(pack), JobText(m_Folder + "/"));
    EXPECT_TRUE(FilesBelow(m_Folder).empty());
}

// Each refused pack fails its routine (and UnpackNow raises) with nothing written anywhere.
TEST_F(Lz4JobTest, RefusedPacksWriteNothing)
{
    const std::string outside = m_Scratch + "/outside";
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, m_Folder + "/link");
    const std::string good = Pack({{"a.bin", "aaaa"}, {"b.bin", "bbbb"}});
    std::string hugeHeader = good;
    hugeHeader[0] = char(0x88), hugeHeader[1] = char(0x13); // 5000 bytes
    std::string countTooLarge = good;
    countTooLarge[4] = 9;
    struct Case
    {
        const char* label;
        std::string pack;
        const char* errorPart;
    };
    const Case cases[] = {
        {"parent part", Pack({{"a.bin", "a"}, {"../x", "x"}}), "Refused pack entry name"},
        {"parent part inside", Pack({{"sub/../../x", "x"}}), "Refused pack entry name"},
        {"absolute", Pack({{"a.bin", "a"}, {outside + "/x", "x"}}), "Refused pack entry name"},
        {"through a link", Pack({{"a.bin", "a"}, {"link/x", "x"}}), "Refused pack entry name"},
        {"header over 4096", hugeHeader, "damaged"},
        {"entry count past the header", countTooLarge, "damaged"},
        {"cut inside the header", good.substr(0, 7), "damaged"},
        {"cut after the header", good.substr(0, 20), "damaged"},
        {"cut inside the data", good.substr(0, good.size() - 1), "damaged"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        RoutineLog().clear();
        EXPECT_EQ(RunUnpack(c.pack), "unpack end 4");
        EXPECT_EQ(FilesBelow(m_Folder).size(), 0u);
        EXPECT_TRUE(fs::is_empty(outside));
        try
        {
            Lz4JobMgr::get_Instance()->UnpackNow(JobBytes(c.pack), JobText(m_Folder + "/"));
            ADD_FAILURE() << "accepted";
        }
        catch (System::Exception* exception)
        {
            EXPECT_NE(System::String::ToUtf8(exception->GetMessage()).find(c.errorPart), std::string::npos)
                << System::String::ToUtf8(exception->GetMessage());
        }
        EXPECT_EQ(FilesBelow(m_Folder).size(), 0u);
        EXPECT_TRUE(fs::is_empty(outside));
    }
    // The worker is sound after the refusals.
    RoutineLog().clear();
    EXPECT_EQ(RunUnpack(good), "unpack end 1");
    EXPECT_EQ(FilesBelow(m_Folder).size(), 2u);
}

// A damaged chunk, or an entry unpacking to another length than its header says, ends the unpack
// with its error: earlier files stay, the cut one is removed.
TEST_F(Lz4JobTest, ADamagedEntryEndsTheUnpackAndRemovesItsFile)
{
    const std::vector<uint8_t> second = NoiseBytes(1500000, 7);
    const std::string pack = Pack({{"a.bin", "first"}, {"b.bin", TextOf(second)}, {"c.bin", "third"}});
    const size_t headerSize = 8 + 3 * 15;
    const size_t firstPacked = ChunkStreamBytes("first").size();
    // b.bin's first chunk is stored (noise): flags, a 3-byte length, 1,048,576 bytes; its second
    // chunk's flags become unknown ones.
    std::string damaged = pack;
    ASSERT_EQ(uint8_t(pack[headerSize + firstPacked]), 0x02u);
    const size_t secondChunk = headerSize + firstPacked + 4 + 1048576;
    ASSERT_LT(secondChunk, damaged.size());
    damaged[secondChunk] = char(0x7F);
    std::string longer = pack;
    longer[8 + 15 + 11] = char(4); // b.bin's unpacked size low byte: a length the data does not give
    for (const std::string& bad : {damaged, longer})
    {
        RoutineLog().clear();
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        EXPECT_EQ(RunUnpack(bad), "unpack end 4");
        EXPECT_EQ(FilesBelow(m_Folder), (std::map<std::string, uintmax_t>{{"a.bin", 5}}));
    }
    EXPECT_THROW(Lz4JobMgr::get_Instance()->UnpackNow(JobBytes(damaged), JobText(m_Folder + "/")), System::Exception*);
    EXPECT_EQ(FilesBelow(m_Folder), (std::map<std::string, uintmax_t>{{"a.bin", 5}}));
}

TEST_F(Lz4JobTest, FileOperationsRoundTripAndFailWithoutLeavingFiles)
{
    Lz4JobMgr* front = Lz4JobMgr::get_Instance();
    const std::vector<uint8_t> content = TextLikeBytes(1200000);
    const std::string packed = m_Scratch + "/packed";
    const std::string plain = m_Scratch + "/plain";
    ASSERT_TRUE(front->CompressBytesToFile(ManagedBytes(content), JobText(packed)));
    // The same chunks as the pack writer's.
    EXPECT_EQ(ReadFileText(packed), ChunkStreamBytes(TextOf(content)));
    EXPECT_EQ(NativeBytes(front->DecompressBytes(JobBytes(ReadFileText(packed)))), content);
    ASSERT_TRUE(front->DecompressBytesToFile(JobBytes(ReadFileText(packed)), JobText(plain)));
    EXPECT_EQ(ReadFileText(plain), TextOf(content));
    const std::string again = m_Scratch + "/again";
    ASSERT_TRUE(front->CompressFileToFile(JobText(plain), JobText(again)));
    EXPECT_EQ(ReadFileText(again), ReadFileText(packed));

    CoroutineMgr::StartRoutine(front->DecompressFile(JobText(again), JobText(m_Folder + "/routine")), EndLogger("file"));
    EXPECT_EQ(RunFrames(50), "file end 1");
    EXPECT_EQ(ReadFileText(m_Folder + "/routine"), TextOf(content));

    // A damaged stream, a missing source: false, and no target left.
    std::string damaged = ReadFileText(packed);
    damaged[0] = char(0x7F);
    EXPECT_FALSE(front->DecompressBytesToFile(JobBytes(damaged), JobText(m_Scratch + "/bad")));
    EXPECT_FALSE(fs::exists(m_Scratch + "/bad"));
    EXPECT_THROW(front->DecompressBytes(JobBytes(damaged)), System::Exception*);
    EXPECT_FALSE(front->CompressFileToFile(JobText(m_Scratch + "/missing"), JobText(m_Scratch + "/bad")));
    EXPECT_FALSE(fs::exists(m_Scratch + "/bad"));
    RoutineLog().clear();
    CoroutineMgr::StartRoutine(front->DecompressToFile(JobBytes(damaged), JobText(m_Folder + "/bad")), EndLogger("file"));
    EXPECT_EQ(RunFrames(50), "file end 4");
    EXPECT_FALSE(fs::exists(m_Folder + "/bad"));

    // Released: the operations answer false or null, the routines raise, the progress reads 0.
    front->Release();
    EXPECT_TRUE(front->IsEmpty());
    EXPECT_FALSE(front->CompressBytesToFile(ManagedBytes(content), JobText(m_Scratch + "/late")));
    EXPECT_EQ(front->DecompressBytes(JobBytes(ReadFileText(packed))), nullptr);
    EXPECT_THROW(front->Unpack(JobBytes(Pack({}))), System::Exception*);
    EXPECT_EQ(front->get_Progress(), 0.0f);
    EXPECT_TRUE(Lz4JobMgr::IsAvailable());
    Lz4JobMgr::DestroyInstance();
    EXPECT_FALSE(Lz4JobMgr::get_Instance()->IsEmpty());
}
