/*
 * Pushes built containers through a WebStream and reads the unpacked files back from its folder
 * under mem:/. Bytes enter through FeedDownloadedData, directly or by way of FeedAll, and a file
 * stream writes them out as entries that the tests compare with freshly generated data. Depending
 * on how the data is fed, the work happens on the calling thread or on the stream's own, so some
 * tests poll or wait before they check. Streams are reference counted, and the final Release also
 * removes their files. One test drives UncompressedFileStream without a WebStream around it.
 */
#include "engine/serialize/assets/FileStream.h"
#include "engine/serialize/assets/WebStream.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/serialize/assets/bundles/BundleTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace
{
using WebStreamTest = BundleStreamTest;

// Two files: a serialized file and its resource file.
BundleStreamWriter TwoFileBundle(bool compressed)
{
    BundleStreamWriter writer;
    writer.SetCompressed(compressed);
    writer.AddFile("CAB-0123abcd", TextBytes(300000, "serialized object data "));
    // The same length and seed give the same bytes on every call, so tests regenerate the expected
    // content instead of keeping a copy.
    writer.AddFile("CAB-0123abcd.resS", NoiseBytes(70000, 7));
    return writer;
}

TEST_F(WebStreamTest, CompressedBundleLandsByteIdenticalInMemoryFolders)
{
    const BundleStreamWriter writer = TwoFileBundle(true);
    const std::vector<uint8_t> container = writer.Build();
    WebStream* first = FeedAll(container, 4096);
    ASSERT_FALSE(first->HasError()) << first->GetError();
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(first->IsFinished());
    FileStream* files = first->GetFileStream();
    // A fatal check, because the pointer is used right after it.
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->Kind(), FileStream::kKindCompressedMemory);
    // The folder takes the name of the bundle's first file, and each entry then lies below it
    // under its own name.
    EXPECT_EQ(files->GetFolder(), "mem:/CAB-0123abcd");
    const std::vector<BundleDirectoryEntry> entries = files->GetEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, "mem:/CAB-0123abcd/CAB-0123abcd");
    EXPECT_EQ(FileBytes(entries[0].path), TextBytes(300000, "serialized object data "));
    EXPECT_EQ(FileBytes(entries[1].path), NoiseBytes(70000, 7));
    // The lock file lives in the folder but is not one of the two entries reported above.
    EXPECT_TRUE(PathPresent("mem:/CAB-0123abcd/__lock"));

    // The same bundle while the first lives: the numbered folder.
    WebStream* second = FeedAll(container, 65536);
    ASSERT_FALSE(second->HasError()) << second->GetError();
    EXPECT_EQ(second->GetFileStream()->GetFolder(), "mem:/NuvraWebStream-1");
    // Both streams stay alive until here, otherwise the second could have taken the plain folder
    // name. Dropping the last reference removes the files, the lock and the folder itself.
    first->Release();
    second->Release();
    EXPECT_FALSE(PathPresent("mem:/CAB-0123abcd/CAB-0123abcd"));
    EXPECT_FALSE(PathPresent("mem:/CAB-0123abcd"));
    EXPECT_FALSE(PathPresent("mem:/NuvraWebStream-1"));
}

// The writer keeps the streams it compressed: a payload of the same size differing in one late
// byte is compressed again, not handed the kept stream, and the first payload again lands as it
// was written.
TEST_F(WebStreamTest, BundlesCompressedInTurnLandWithTheirOwnBytes)
{
    std::vector<uint8_t> other = NoiseBytes(70000, 7);
    // XOR with a non-zero mask is certain to change the byte. At index 69000 of 70000, the
    // difference escapes a check of the size or of the leading bytes.
    other[69000] ^= 0x5a;
    for (const std::vector<uint8_t>& resource : {NoiseBytes(70000, 7), other, NoiseBytes(70000, 7)})
    {
        BundleStreamWriter writer;
        writer.AddFile("CAB-0123abcd", TextBytes(3000, "serialized object data "));
        writer.AddFile("CAB-0123abcd.resS", resource);
        WebStream* stream = FeedAll(writer.Build(), 65536);
        ASSERT_FALSE(stream->HasError()) << stream->GetError();
        const std::vector<BundleDirectoryEntry> entries = stream->GetFileStream()->GetEntries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(FileBytes(entries[1].path), resource);
        // Released within the round, so that the next bundle with the same file names does not
        // meet a folder still in use.
        stream->Release();
    }
}

TEST_F(WebStreamTest, StoredContainerInOneFinalCallFinishesOnTheCallersThread)
{
    const std::vector<uint8_t> container = TwoFileBundle(false).Build();
    // An expected CRC of 0 means that no check is requested.
    WebStream* stream = new WebStream(nullptr, Hash128(), 0);
    // This reference is given back by Release at the end; the test never deletes the stream
    // itself.
    stream->Retain();
    stream->FeedDownloadedData(container.data(), container.size(), true);
    // No wait: the feeding call did the work.
    EXPECT_TRUE(stream->IsFinished());
    // With the work done inside the call, no buffer may be left queued for a thread.
    EXPECT_EQ(stream->GetBuffersHeld(), 0);
    FileStream* files = stream->GetFileStream();
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->Kind(), FileStream::kKindUncompressedMemory);
    EXPECT_EQ(FileBytes(files->GetEntries()[1].path), NoiseBytes(70000, 7));
    // Levels are brought up to date on the calling thread before IsDone is asked.
    stream->UpdateLevels();
    EXPECT_TRUE(stream->IsDone());
    stream->Release();
}

TEST_F(WebStreamTest, StoredContainerWithoutCompleteSizeTakesWhatArrives)
{
    BundleStreamWriter writer = TwoFileBundle(false);
    // Version 1 headers carry no complete file size, so the final flag is what tells the stream
    // where the data ends.
    writer.SetStreamVersion(1);
    const std::vector<uint8_t> container = writer.Build();
    // Fed in pieces, so through the thread; then whole in one call, on the caller's thread.
    for (size_t piece : {size_t(100000), container.size()})
    {
        // The container is a little over 370000 bytes, so pieces of 100000 make four calls, while
        // the second round makes one.
        WebStream* stream = FeedAll(container, piece);
        ASSERT_FALSE(stream->HasError()) << stream->GetError();
        EXPECT_TRUE(stream->IsDone());
        EXPECT_EQ(FileBytes(stream->GetFileStream()->GetEntries()[1].path), NoiseBytes(70000, 7));
        stream->Release();
    }
}

TEST_F(WebStreamTest, ExpectedCrcHoldsDoneUntilTheFinish)
{
    struct Case
    {
        bool withCrc;
        bool wrongCrc;
    };
    // Covers no CRC, the right CRC and a wrong one.
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{true, true}})
    {
        BundleStreamWriter writer;
        writer.SetCompressed(false);
        writer.AddFile("CAB-crc", {1, 2, 3, 4});
        writer.AddFile("CAB-crc.resS", NoiseBytes(600000, 3));
        // The first level ends with the first file: available long before the end.
        writer.SetLevelEnds({40, uint32_t(writer.BuildPayload().size())});
        const std::vector<uint8_t> container = writer.Build();
        // The wrong value is the right one plus 1, which is why the error text below expects crc -
        // 1 as the calculated value.
        const uint32_t crc = c.withCrc ? writer.FilesCrc() + (c.wrongCrc ? 1 : 0) : 0;
        WebStream* stream = new WebStream(nullptr, Hash128(), crc);
        stream->Retain();
        // Three full buffers and a 100 byte tail. The wait below settles for 200 bytes less than
        // three buffers, so it does not depend on the tail being consumed. The value must stay
        // below the container size, or the unsigned subtraction in the final feed would wrap.
        const size_t partial = 3 * WebStream::kBufferSize + 100;
        stream->FeedDownloadedData(container.data(), partial, false);
        // Up to 20 s, a guard against a hang.
        for (int i = 0; i < 4000 && stream->GetBytesConsumed() < 3 * WebStream::kBufferSize - 200; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The first level counts as available only after this call, so it has to come before the
        // checks.
        stream->UpdateLevels();
        EXPECT_EQ(stream->GetLevelsAvailable(), 1u);
        EXPECT_TRUE(stream->IsReady());
        // A CRC covers the files as a whole and cannot be judged yet, so done is held back
        // although the first level is ready. Without a CRC the stream already reports done here.
        EXPECT_EQ(stream->IsDone(), !c.withCrc);
        stream->FeedDownloadedData(container.data() + partial, container.size() - partial, true);
        // The remaining data may still be in the thread's hands; the result is stable only after
        // this wait.
        stream->WaitAndUpdate();
        EXPECT_TRUE(stream->IsDone());
        EXPECT_EQ(stream->HasError(), c.wrongCrc);
        if (c.wrongCrc)
        {
            EXPECT_EQ(stream->GetError(), Format("CRC Mismatch. Provided %x, calculated %x from downloaded data. "
                                                 "Will not load AssetBundle",
                                                 crc, crc - 1));
        }
        stream->Release();
    }
}

TEST_F(WebStreamTest, ReleaseMidDownloadEndsTheThreadAndRemovesTheFiles)
{
    BundleStreamWriter writer;
    writer.SetCompressed(false);
    writer.AddFile("CAB-gone", NoiseBytes(2000000, 5));
    const std::vector<uint8_t> container = writer.Build();
    // Compared as a difference, so streams left alive elsewhere in the process do not matter.
    const size_t livesBefore = WebStream::GetLiveStreamCount();
    WebStream* stream = new WebStream(nullptr, Hash128(), 0);
    stream->Retain();
    // The last argument is false, so the stream still expects data when it is released below.
    stream->FeedDownloadedData(container.data(), 7 * WebStream::kBufferSize, false);
    for (int i = 0; i < 4000 && stream->GetBytesConsumed() == 0; ++i) // up to 20 s, a hang guard
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Some data has been consumed by now, which means the directory was reached and the folder can
    // be checked. The buffers still waiting must respect the limit.
    EXPECT_LE(stream->GetBuffersHeld(), WebStream::kMaxBuffersHeld);
    EXPECT_TRUE(PathPresent("mem:/CAB-gone"));
    // Release has to end the thread and clean up before it returns, because the checks that follow
    // do not wait.
    stream->Release();
    EXPECT_EQ(WebStream::GetLiveStreamCount(), livesBefore);
    EXPECT_LE(WebStream::GetPooledBufferCount(), size_t(WebStream::kMaxPooledBuffers));
    EXPECT_FALSE(PathPresent("mem:/CAB-gone"));
}

TEST_F(WebStreamTest, PayloadErrorsEndTheStreamWithTheirText)
{
    BundleStreamWriter writer;
    writer.AddFile("CAB-bad", TextBytes(1000, "abc"));
    // The header's length does not depend on the values passed, so a header of zeros gives the
    // offset at which the payload starts in the real container.
    const uint32_t headerSize = uint32_t(writer.BuildHeader(0, 0, 0).size());
    const std::vector<uint8_t> good = writer.Build();
    struct Case
    {
        const char* name;
        std::vector<uint8_t> container;
        const char* error;
    };
    // An LZMA header has 13 bytes, 5 of properties and 8 of size; 12 leave it one short.
    std::vector<uint8_t> shortPayload(good.begin(), good.begin() + headerSize + 12);
    std::vector<uint8_t> badProps = good;
    // The first payload byte packs three LZMA parameters and is valid up to 224 (9 * 5 * 5 - 1).
    // 0xE1 is 225, the first value out of range.
    badProps[headerSize] = 0xE1;
    std::vector<uint8_t> corrupt = good;
    // Starting at 20 leaves the 13 byte LZMA header and 7 bytes of data intact, so the failure
    // comes from decoding and not from the header.
    for (size_t i = headerSize + 20; i < corrupt.size(); ++i)
        corrupt[i] ^= 0x5A;
    std::vector<uint8_t> truncated(good.begin(), good.end() - 10);
    // A null error marks the case whose message is compared by its beginning alone.
    const Case cases[] = {
        {"short", shortPayload, "Invalid Nuvra Web File (LZMA header to short, got 12, needed 13)."},
        {"props", badProps, nullptr},
        {"corrupt", corrupt, "Invalid Nuvra Web File (Decompression Failure)."},
        {"truncated", truncated, "Bad file length."},
    };
    for (const Case& c : cases)
    {
        WebStream* stream = FeedAll(c.container, 4096);
        EXPECT_TRUE(stream->HasError()) << c.name;
        // A failed stream also counts as done, so a caller waiting for done gets to see the error.
        EXPECT_TRUE(stream->IsDone()) << c.name;
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the message begins with this text.
        if (c.error != nullptr)
            EXPECT_EQ(stream->GetError(), c.error) << c.name;
        else
            EXPECT_EQ(stream->GetError().rfind("Invalid Nuvra Web File (Couldn't Decode LZMA Header, Error 4, props: e1", 0),
                      0u)
                << stream->GetError();
        stream->Release();
        EXPECT_FALSE(PathPresent("mem:/CAB-bad")) << c.name;
    }
}

TEST_F(WebStreamTest, DirectoriesThatEscapeOrOverlapAreRefused)
{
    struct Case
    {
        const char* first;
        const char* second;
        bool overlap;
    };
    // The first three names are absolute, climb at once, or climb after entering a folder:
    // a/../../b enters one level and leaves two. The last case has harmless names and fails
    // through its offsets.
    for (const Case& c : {Case{"/etc/CAB-x", "b", false}, Case{"CAB-x", "../../b", false},
                          Case{"CAB-x", "a/../../b", false}, Case{"CAB-x", "b", true}})
    {
        BundleStreamWriter writer;
        writer.SetCompressed(false);
        writer.AddFile(c.first, NoiseBytes(100, 1));
        writer.AddFile(c.second, NoiseBytes(100, 2));
        std::vector<uint8_t> container = writer.Build();
        if (c.overlap)
        {
            // The second file's offset moved back into the first file.
            const size_t at = writer.GetHeaderSize() + 4 + 6 + 8 + 2;
            // The sum above skips the 4 byte count, "CAB-x" with its zero (6), the first offset
            // and size (8) and "b" with its zero (2). The offset is stored high byte first, so
            // index 3 is its low byte. The directory takes 28 bytes and the first file 100, which
            // puts the second offset at 128 or a little more, and subtracting 50 needs no borrow.
            container[at + 3] = uint8_t(container[at + 3] - 50);
        }
        WebStream* stream = FeedAll(container, 8192);
        EXPECT_EQ(stream->GetError(), "Invalid Nuvra Web File (Can't read Directory).") << c.second;
        // The whole directory is refused, including an entry that would have been valid alone.
        EXPECT_TRUE(stream->GetFileStream()->GetEntries().empty());
        stream->Release();
        EXPECT_FALSE(std::filesystem::exists("/etc/CAB-x"));
    }
}

TEST_F(WebStreamTest, DirectorySpreadOverTwoBlocksIsParsedOnceComplete)
{
    BundleStreamWriter writer;
    writer.SetCompressed(false);
    writer.AddFile("CAB-dir", NoiseBytes(50, 1));
    writer.AddFile("CAB-dir.resS", NoiseBytes(60, 2));
    const std::vector<uint8_t> payload = writer.BuildPayload();
    UncompressedFileStream stream;
    stream.SetExpectedTotal(payload.size());
    // Twelve bytes hold the 4 byte count and "CAB-dir" with its zero, so the block ends just
    // before the first entry's offset.
    stream.ProcessData(payload.data(), 12);
    EXPECT_FALSE(stream.HasError());
    // An incomplete directory must not expose the part that was already readable.
    EXPECT_EQ(stream.GetEntryCount(), 0u);
    EXPECT_EQ(stream.GetBytesWritten(), 0u);
    // The rest of the directory and both files (the first ending inside this block, the
    // second starting in it).
    stream.ProcessData(payload.data() + 12, payload.size() - 12);
    ASSERT_FALSE(stream.HasError()) << stream.GetError();
    const std::vector<BundleDirectoryEntry> entries = stream.GetEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(FileBytes(entries[0].path), NoiseBytes(50, 1));
    EXPECT_EQ(FileBytes(entries[1].path), NoiseBytes(60, 2));
    stream.ProcessData(payload.data(), 0);
    // The empty block changed nothing: 50 + 60 bytes of files, with the directory not counted.
    EXPECT_EQ(stream.GetBytesWritten(), 110u);
    // Past the expected total: the next block is dropped with a logged message.
    stream.ProcessData(payload.data(), 5);
    {
        LogCapture log;
        stream.ProcessData(payload.data(), 5);
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(log.Messages()[0].text, Format("Processing more than expected, %d < %d", int(payload.size()),
                                                 int(payload.size() + 5)));
    }
    // The limit is compared with what was processed before a block. The first 5 extra bytes
    // therefore passed silently, and the second block was dropped without being counted.
    EXPECT_EQ(stream.ProcessedSize(), payload.size() + 5);
    stream.Finish();
    EXPECT_FALSE(stream.HasError());
}

// An encoder that is not ours: xz's LZMA-alone output with its unknown size patched.
TEST_F(WebStreamTest, DecodesAPayloadCompressedByXz)
{
    BundleStreamWriter writer;
    writer.SetCompressed(false);
    writer.AddFile("CAB-xz", TextBytes(200000, "the quick brown fox "));
    const std::vector<uint8_t> payload = writer.BuildPayload();
    const std::string input = m_Folder + "/payload";
    ASSERT_TRUE(WriteWholeFile(input.c_str(), payload.data(), payload.size()));
    const std::string command = "xz --format=lzma -c '" + input + "'";
    // Runs through the shell, so xz must be installed and the quotes protect spaces in the path.
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<uint8_t> compressed;
    uint8_t chunk[65536];
    for (size_t n; (n = fread(chunk, 1, sizeof(chunk), pipe)) > 0;)
        compressed.insert(compressed.end(), chunk, chunk + n);
    // The pipe is read to its end first, so xz can finish writing; a missing xz also gives a
    // non-zero status here.
    ASSERT_EQ(pclose(pipe), 0);
    ASSERT_GT(compressed.size(), 13u);
    // One property byte and four dictionary size bytes come first, so the size field starts at
    // index 5. Eight 0xFF bytes mean that the size is unknown.
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(compressed[5 + i], 0xFF);
    // The size is written low byte first: 200000, or 0x30D40, would become 40 0D 03 00, followed
    // by four zeros.
    for (int i = 0; i < 8; ++i)
        compressed[5 + i] = i < 4 ? uint8_t(payload.size() >> (8 * i)) : 0;
    // A few non-zero high size bytes must not count either.
    compressed[11] = 0x12;

    BundleStreamWriter container;
    container.SetCompressed(true);
    // A first header is built for its length alone, since the real one must state its own size and
    // the total.
    const uint32_t headerSize = uint32_t(container.BuildHeader(0, 0, 0).size());
    std::vector<uint8_t> bytes =
        container.BuildHeader(uint32_t(payload.size()), headerSize + uint32_t(compressed.size()), headerSize);
    bytes.insert(bytes.end(), compressed.begin(), compressed.end());
    WebStream* stream = FeedAll(bytes, 10000);
    ASSERT_FALSE(stream->HasError()) << stream->GetError();
    EXPECT_EQ(FileBytes(stream->GetFileStream()->GetEntries()[0].path), TextBytes(200000, "the quick brown fox "));
    stream->Release();
}
} // namespace
