/*
 * Runs ParseWebStreamHeader over byte buffers and checks which of three answers comes back:
 * complete, needs more data, or not a web stream. Most buffers are built by a BundleStreamWriter
 * and then cut short or patched, while the signature checks use hand-written bytes. Each parse
 * gets a begin and end pointer, so a partial download is simulated by passing a smaller count over
 * the same buffer.
 */
#include "engine/serialize/assets/WebStreamHeader.h"
#include "tools/serialize/BundleStreamWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
int ParseHeaderBytes(WebStreamHeader& header, const std::vector<uint8_t>& bytes, size_t count)
{
    // The count must not exceed bytes.size(), since it sets the end pointer directly.
    return ParseWebStreamHeader(header, bytes.data(), bytes.data() + count);
}

TEST(WebStreamHeaderTest, SplitHeaderNeedsMoreDataThenCompletes)
{
    BundleStreamWriter writer;
    writer.AddFile("CAB-a", {1, 2, 3});
    const std::vector<uint8_t> container = writer.Build();
    const uint32_t headerSize = writer.GetHeaderSize();
    WebStreamHeader header;
    EXPECT_EQ(ParseHeaderBytes(header, container, 20), kWebStreamHeaderNeedsMoreData);
    // The retry starts again from the first byte with the same header object, so a short first
    // attempt must leave nothing behind that spoils the second. A leftover level would show up
    // below as two levels instead of one.
    EXPECT_EQ(ParseHeaderBytes(header, container, container.size()), kWebStreamHeaderComplete);
    EXPECT_TRUE(header.compressed);
    EXPECT_EQ(header.headerSize, headerSize);
    EXPECT_EQ(header.completeFileSize, container.size());
    EXPECT_EQ(header.engineVersion, "5.2.5f1");
    ASSERT_EQ(header.levels.size(), 1u);
}

TEST(WebStreamHeaderTest, FewerBytesThanTheHeaderSizeNeedMoreData)
{
    BundleStreamWriter writer;
    writer.SetCompressed(false);
    writer.SetHeaderPadding(40);
    writer.AddFile("CAB-a", {1});
    const std::vector<uint8_t> container = writer.Build();
    WebStreamHeader header;
    // Every field is present, the padding is not.
    EXPECT_EQ(ParseHeaderBytes(header, container, writer.GetHeaderSize() - 1), kWebStreamHeaderNeedsMoreData);
    EXPECT_EQ(ParseHeaderBytes(header, container, writer.GetHeaderSize()), kWebStreamHeaderComplete);
    EXPECT_FALSE(header.compressed);
}

TEST(WebStreamHeaderTest, LevelsBeforeStreamingAndSignature)
{
    struct Case
    {
        uint32_t levelsBefore;
        int expected;
    };
    // Two level ends are set, so waiting for 2 levels can be met, while waiting for 3 could never
    // be and the header is rejected.
    for (const Case& c : {Case{2, kWebStreamHeaderComplete}, Case{3, kWebStreamHeaderNotAWebStream}})
    {
        BundleStreamWriter writer;
        writer.SetLevelEnds({10, 20});
        writer.SetLevelsBeforeStreaming(c.levelsBefore);
        writer.SetCompressed(false);
        const std::vector<uint8_t> container = writer.Build();
        WebStreamHeader header;
        EXPECT_EQ(ParseHeaderBytes(header, container, container.size()), c.expected) << c.levelsBefore;
    }
    std::vector<uint8_t> other = {'N', 'u', 'v', 'r', 'a', 'Z', 'i', 'p', 0, 0, 0, 0, 1};
    WebStreamHeader header;
    EXPECT_EQ(ParseHeaderBytes(header, other, other.size()), kWebStreamHeaderNotAWebStream);
}

TEST(WebStreamHeaderTest, StreamVersionsReadTheirOptionalWords)
{
    struct Case
    {
        uint32_t version;
        size_t optionalWords;
    };
    // Versions 3 and 4 share the same two optional words; the complete file size is the first of
    // them and so appears from version 2 on.
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 2}})
    {
        BundleStreamWriter writer;
        writer.SetStreamVersion(c.version);
        writer.SetCompressed(false);
        const std::vector<uint8_t> full = writer.BuildHeader(100, 777, 0);
        // The header size field is 0 here, so only the fields decide.
        WebStreamHeader header;
        EXPECT_EQ(ParseHeaderBytes(header, full, full.size()), kWebStreamHeaderComplete) << c.version;
        EXPECT_EQ(header.completeFileSize, c.version >= 2 ? 777u : 0u) << c.version;
        if (c.optionalWords > 0)
        {
            // One missing byte cuts into the last field, which must not be read as if it were
            // whole.
            EXPECT_EQ(ParseHeaderBytes(header, full, full.size() - 1), kWebStreamHeaderNeedsMoreData)
                << c.version;
        }
    }
}

TEST(WebStreamHeaderTest, HugeLevelCountNeedsMoreDataWithoutReserving)
{
    BundleStreamWriter writer;
    writer.SetStreamVersion(1);
    std::vector<uint8_t> header = writer.BuildHeader(0, 0, 0);
    // The level count sits right before the one level pair at the end.
    const size_t countAt = header.size() - 12;
    // The offset above steps back over 4 count bytes and one 8 byte pair. Read high byte first,
    // the count becomes 0x7FFFFFFF, or 2147483647 levels, with data for a single one.
    header[countAt] = 0x7F;
    header[countAt + 1] = 0xFF;
    header[countAt + 2] = 0xFF;
    header[countAt + 3] = 0xFF;
    WebStreamHeader parsed;
    EXPECT_EQ(ParseHeaderBytes(parsed, header, header.size()), kWebStreamHeaderNeedsMoreData);
    EXPECT_TRUE(parsed.levels.empty());
}
TEST(WebStreamHeaderTest, BytesThatCannotStartASignatureDecideWithoutAZeroByte)
{
    struct Case
    {
        std::string bytes;
        int expected;
    };
    // A proper prefix of a known signature has to wait for more bytes, whereas the first byte that
    // fits no signature settles the answer. The explicit length 9 keeps the terminating zero
    // inside the string.
    const Case cases[] = {
        {"plain text without any zero byte", kWebStreamHeaderNotAWebStream},
        {"N", kWebStreamHeaderNeedsMoreData},
        {"NuvraRa", kWebStreamHeaderNeedsMoreData},
        {"NuvraWebX", kWebStreamHeaderNotAWebStream},
        {"NuvraWe!", kWebStreamHeaderNotAWebStream},
        {std::string("NuvraWeb\0", 9), kWebStreamHeaderNeedsMoreData},
    };
    for (const Case& c : cases)
    {
        WebStreamHeader header;
        const std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(ParseHeaderBytes(header, bytes, bytes.size()), c.expected) << c.bytes;
    }
}

} // namespace
