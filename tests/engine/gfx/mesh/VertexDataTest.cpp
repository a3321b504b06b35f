/*
 * Exercises VertexData from its layout rules through resizing, channel conversion, loading of
 * stored records and byte swapping. The resize, conversion and swap tests build a layout from
 * channel masks and format tables, write raw bytes into the block, then check that the right bytes
 * come back at the offsets the layout gives. The loading tests instead assemble a record with
 * StoredRecord and pass it to TransferFields through ReadStored. Where a message is expected, a
 * LogCapture has to exist before the call that logs it.
 */
#include "engine/gfx/mesh/VertexData.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Matches the whole message text, so a message that only contains the wanted words does not count.
bool VertexDataLogged(const LogCapture& capture, const char* text)
{
    for (const CapturedMessage& m : capture.Messages())
    {
        if (m.text == text)
            return true;
    }
    return false;
}

// Position and normal in stream 0, colour in stream 1.
void BuildTwoStreams(VertexData& data, uint32_t vertices)
{
    // Each entry is the set of channels one stream may hold: 0x03 puts channels 0 and 1 in stream
    // 0, and 0x04 puts channel 2 in stream 1.
    const uint32_t masks[4] = {0x03, 0x04, 0, 0};
    data.Resize(vertices, 0x07, 0, masks, kDefaultChannelFormats);
}

// Little-endian record bytes of the streamed form.
void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    // Shifts out the lowest byte first, so 0x23 becomes 23 00 00 00 whatever the host's byte
    // order.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Loads a record the way a stored object is read: the cursor must be opened over the bytes before
// TransferFields and closed after it. `bytes` has to outlive the call, as the reader works on its
// memory directly.
void ReadStored(VertexData& data, const std::vector<uint8_t>& bytes)
{
    MemoryCacheReader source(const_cast<uint8_t*>(bytes.data()), bytes.size());
    StreamReadTransfer transfer(0, kMemDefault);
    transfer.GetCursor().Begin(source, 0, bytes.size());
    data.TransferFields(transfer);
    transfer.GetCursor().End();
}

// A stored record: channels, vertex count, `descriptors`, then `byteCount` bytes of 0x11.
std::vector<uint8_t> StoredRecord(uint32_t channels, uint32_t vertices, const std::vector<ChannelInfo>& descriptors,
                                  uint32_t byteCount)
{
    std::vector<uint8_t> out;
    Put32(out, channels);
    Put32(out, vertices);
    Put32(out, static_cast<uint32_t>(descriptors.size()));
    for (const ChannelInfo& info : descriptors)
        out.insert(out.end(), {info.stream, info.offset, info.format, info.dimension});
    Put32(out, byteCount);
    out.insert(out.end(), byteCount, 0x11);
    // Pads the record to a multiple of four. The header and descriptors are whole words already,
    // so only the data can need it: a byteCount of 10 would add two zeros.
    while (out.size() % 4 != 0)
        out.push_back(0);
    return out;
}

TEST(VertexData, LayoutPacksChannelsAndAlignsStreamsTo16)
{
    VertexData data;
    BuildTwoStreams(data, 3);
    EXPECT_EQ(data.GetStream(0).offset, 0u);
    EXPECT_EQ(data.GetStream(0).stride, 24);
    // Three vertices of 24 bytes take 72, rounded up to 80 for the next stream. The last stream is
    // not rounded: 80 + 3 * 4 = 92.
    EXPECT_EQ(data.GetStream(1).offset, 80u);
    EXPECT_EQ(data.GetStream(1).stride, 4);
    EXPECT_EQ(data.GetBytesPerVertex(), 28u);
    EXPECT_EQ(data.GetDataSize(), 92u);
    EXPECT_EQ(data.GetChannel(1).offset, 12);
    EXPECT_EQ(data.GetChannel(2).stream, 1);
    // A wanted channel outside every stream mask is dropped with a zero descriptor.
    const uint32_t masks[4] = {0x01, 0, 0, 0};
    VertexData narrow;
    // 0x81 asks for channels 0 and 7, but the only stream accepts channel 0, so bit 7 also
    // disappears from the mask.
    narrow.BuildLayout(2, 0x81, 0, masks, kDefaultChannelFormats);
    EXPECT_EQ(narrow.GetChannelMask(), 0x01u);
    EXPECT_EQ(narrow.GetChannel(7).dimension, 0);
}

TEST(VertexData, ResizeKeepsValuesAndFreesAtZero)
{
    VertexData data;
    data.Resize(2, 0x01, 0, kSingleStreamMasks, kDefaultChannelFormats);
    float* p = reinterpret_cast<float*>(data.GetDataPtr());
    for (int i = 0; i < 6; ++i)
        p[i] = static_cast<float>(i + 1);
    // Same descriptors: the block is kept and the new tail is zero.
    data.Resize(3, 0, 0, kSingleStreamMasks, kDefaultChannelFormats);
    // The pointer is taken again after the resize instead of being assumed unchanged.
    p = reinterpret_cast<float*>(data.GetDataPtr());
    EXPECT_EQ(p[5], 6.0f);
    EXPECT_EQ(p[6], 0.0f);
    // Adding a channel moves values into the new layout.
    data.Resize(3, 0x04, 0, kSingleStreamMasks, kDefaultChannelFormats);
    // Vertex 1 held 4, 5, 6. Its stride grows from 12 to 16 once four colour bytes follow the
    // position.
    StrideIterator it = data.GetChannelIterator(0, 1);
    float second[3];
    std::memcpy(second, it.data, 12);
    EXPECT_EQ(second[0], 4.0f);
    EXPECT_EQ(it.stride, 16);
    // Fills one vertex from index 2 for channels 0 and 2: new colours start as 0xFF bytes while
    // new positions start at zero.
    data.FillNewVertices(2, 1, 0x05);
    EXPECT_EQ(data.GetChannelIterator(2, 2).data[0], 0xFF);
    EXPECT_EQ(data.GetChannelIterator(0, 2).data[0], 0);
    data.Resize(0, 0, 0, kSingleStreamMasks, kDefaultChannelFormats);
    EXPECT_EQ(data.GetDataPtr(), nullptr);
}

// Adding channels one at a time, as a mesh's channel setters do, keeps every value already
// stored byte for byte, whether the streams interleave channels or hold one channel each, and the
// added channel starts at zero.
TEST(VertexData, AddingAChannelKeepsEveryStoredValue)
{
    const uint32_t oneChannelAStream[4] = {0x01, 0x02, 0x08, 0x80};
    struct Case
    {
        const char* name;
        const uint32_t* masks;
    };
    const Case cases[] = {{"single stream", kSingleStreamMasks},
                          {"skinned streams", kSkinnedStreamMasks},
                          {"one channel a stream", oneChannelAStream}};
    const int order[] = {kShaderChannelVertex, kShaderChannelNormal, kShaderChannelTangent, kShaderChannelTexCoord0,
                         kShaderChannelColor};
    // At 12 bytes a vertex, 37 vertices take 444 bytes, which is not a multiple of 16, so a stream
    // placed behind them starts after a gap.
    constexpr uint32_t kCount = 37;
    // Makes the byte depend on channel, vertex and position, so a value moved to the wrong place
    // shows up. The sum wraps to 8 bits: channel 1, vertex 8, byte 0 gives 256, stored as 0.
    const auto pattern = [](int channel, uint32_t v, int b) {
        return static_cast<uint8_t>(v * 31u + static_cast<uint32_t>(channel * 7 + b) + 1u);
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VertexData data;
        uint32_t mask = 0;
        for (int channel : order)
        {
            mask |= 1u << channel;
            data.Resize(kCount, mask, 1u << channel, c.masks, kDefaultChannelFormats);
            const ChannelInfo& info = data.GetChannel(channel);
            // A channel that no stream mask holds has dimension 0 and so 0 bytes, which leaves
            // nothing to check or write. This applies to bit 2 under oneChannelAStream.
            const int bytes = GetVertexFormatSize(info.format) * info.dimension;
            for (uint32_t v = 0; v < kCount; ++v)
            {
                StrideIterator it = data.GetChannelIterator(channel, v);
                for (int b = 0; b < bytes; ++b)
                {
                    // The zero check has to come before the write below, which replaces the byte
                    // with the pattern for later rounds to verify.
                    ASSERT_EQ(it.data[b], 0) << "channel " << channel << " vertex " << v;
                    it.data[b] = pattern(channel, v, b);
                }
            }
            // Rereads every channel added so far, the newest included, so damage done by any later
            // relayout is caught in the round that causes it.
            for (int earlier : order)
            {
                if ((mask & (1u << earlier)) == 0)
                    continue;
                const ChannelInfo& e = data.GetChannel(earlier);
                const int size = GetVertexFormatSize(e.format) * e.dimension;
                for (uint32_t v = 0; v < kCount; ++v)
                {
                    const StrideIterator it = data.GetChannelIterator(earlier, v);
                    for (int b = 0; b < size; ++b)
                        ASSERT_EQ(it.data[b], pattern(earlier, v, b)) << "channel " << earlier << " vertex " << v;
                }
            }
        }
    }
}

// A resize that moves the values into a new layout: every byte of the new block is either a value
// carried over (a channel kept in its format, a row both counts hold) or zero, gaps between the
// streams and the block's tail included, whatever the old block held besides.
TEST(VertexData, RelayoutCarriesKeptRowsAndZeroesTheRest)
{
    // Channels 0 and 1 share stream 0, and channels 2 and 3 share stream 1, so adding channel 2
    // opens a second stream behind the first.
    const uint32_t twoStreams[4] = {0x03, 0x0C, 0, 0};
    ChannelFormat wideNormals[kShaderChannelCount];
    std::memcpy(wideNormals, kDefaultChannelFormats, sizeof(wideNormals));
    wideNormals[kShaderChannelNormal] = {kChannelFormatFloat, 4};
    struct Case
    {
        const char* name;
        const uint32_t* masks;
        uint32_t before, after;
        uint32_t add;
        const ChannelFormat* formats;
    };
    const Case cases[] = {
        {"a channel added, one stream", kSingleStreamMasks, 9, 9, 0x08, kDefaultChannelFormats},
        {"a channel added and rows grown", kSingleStreamMasks, 9, 23, 0x08, kDefaultChannelFormats},
        {"rows shrunk, a second stream", twoStreams, 23, 9, 0x04, kDefaultChannelFormats},
        {"a channel widened", kSingleStreamMasks, 9, 12, 0x02, wideNormals},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VertexData data;
        data.Resize(c.before, 0x03, 0, c.masks, kDefaultChannelFormats);
        // Dirties the whole block, including the 16 bytes past GetDataSize() that the test relies
        // on being allocated. Any stale byte the resize fails to clear then reads as 0xA5.
        std::memset(data.GetDataPtr(), 0xA5, data.GetDataSize() + 16);
        // Copied by value, because the resize below rewrites the descriptors and the old size is
        // needed afterwards.
        const ChannelInfo normalBefore = data.GetChannel(kShaderChannelNormal);
        data.Resize(c.after, c.add, 0, c.masks, c.formats);
        // Starts as all zeros, so any byte not marked as carried over in the loop below must be
        // zero in the real block.
        std::vector<uint8_t> expected(data.GetDataSize() + 16, 0);
        // Rows beyond the smaller count have no carried value: growing 9 to 23 expects 9 kept
        // rows, and shrinking 23 to 9 expects 9 as well.
        const uint32_t rows = std::min(c.before, c.after);
        for (int channel : {kShaderChannelVertex, kShaderChannelNormal})
        {
            const ChannelInfo& info = data.GetChannel(channel);
            // The normals' bytes as they were before: a widened channel gains a zero component.
            const ChannelInfo& kept = channel == kShaderChannelNormal ? normalBefore : info;
            const int bytes = GetVertexFormatSize(kept.format) * kept.dimension;
            const VertexStreamInfo& stream = data.GetStream(info.stream);
            for (uint32_t v = 0; v < rows; ++v)
                std::memset(expected.data() + stream.offset + v * stream.stride + info.offset, 0xA5, size_t(bytes));
        }
        const uint8_t* block = data.GetDataPtr();
        for (size_t b = 0; b < expected.size(); ++b)
            ASSERT_EQ(block[b], expected[b]) << "byte " << b << " of " << data.GetDataSize();
    }
}

TEST(VertexData, ChannelConversions)
{
    // Source floats for position (x3), colour (x3 float) and normal (x3); destination byte
    // normals, colour bytes x4 and float x4 position.
    struct Case
    {
        int channel;
        ChannelFormat from;
        ChannelFormat to;
        std::vector<float> values;
        std::vector<uint8_t> bytes; // expected destination bytes when converting into bytes
        std::vector<float> floats;  // expected destination floats otherwise
    };
    // Colours clamp and round: 1.2 gives 255, 0.5 * 255 = 127.5 gives 128, and -0.1 gives 0.
    // Signed bytes scale by 127, so -1 gives 0x81 and 0.5 gives 64. A missing fourth component
    // becomes 1 for a position but 0 for a colour or normal.
    const Case cases[] = {
        {2, {0, 3}, {2, 4}, {1.2f, 0.5f, -0.1f}, {255, 128, 0, 0}, {}},
        {1, {0, 3}, {3, 3}, {-1.0f, 0.5f, 1.0f}, {0x81, 64, 127}, {}},
        {0, {0, 3}, {0, 4}, {1, 2, 3}, {}, {1, 2, 3, 1}},
        {1, {0, 3}, {0, 4}, {1, 2, 3}, {}, {1, 2, 3, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.channel);
        ChannelFormat from[8] = {}, to[8] = {};
        from[c.channel] = c.from;
        to[c.channel] = c.to;
        VertexData source, destination;
        // With a single channel in the layout its data starts at offset 0, so GetDataPtr() can be
        // filled and read directly.
        source.Resize(1, 1u << c.channel, 0, kSingleStreamMasks, from);
        destination.Resize(1, 1u << c.channel, 0, kSingleStreamMasks, to);
        std::memcpy(source.GetDataPtr(), c.values.data(), c.values.size() * 4);
        source.CopyChannelsTo(1, 1u << c.channel, destination);
        if (!c.bytes.empty())
            EXPECT_EQ(std::vector<uint8_t>(destination.GetDataPtr(), destination.GetDataPtr() + c.bytes.size()),
                      c.bytes);
        else
        {
            std::vector<float> got(c.floats.size());
            std::memcpy(got.data(), destination.GetDataPtr(), got.size() * 4);
            EXPECT_EQ(got, c.floats);
        }
    }
    // Byte -128 and half floats into float.
    ChannelFormat bytes[8] = {}, halves[8] = {}, floats[8] = {};
    bytes[1] = {3, 1};
    halves[1] = {1, 4};
    floats[1] = {0, 4};
    VertexData b, h, f;
    b.Resize(1, 2, 0, kSingleStreamMasks, bytes);
    h.Resize(1, 2, 0, kSingleStreamMasks, halves);
    f.Resize(1, 2, 0, kSingleStreamMasks, floats);
    // Bytes are divided by 127 without clamping, so -128 comes out slightly below -1: -128 / 127 =
    // -1.007874.
    b.GetDataPtr()[0] = 0x80;
    b.CopyChannelsTo(1, 2, f);
    float value;
    std::memcpy(&value, f.GetDataPtr(), 4);
    EXPECT_NEAR(value, -1.007874f, 1e-6f);
    // These are one, the smallest subnormal (2 to the power -24), positive infinity and negative
    // zero, the cases a simple exponent shift would get wrong.
    const uint16_t halfBits[4] = {0x3C00, 0x0001, 0x7C00, 0x8000};
    std::memcpy(h.GetDataPtr(), halfBits, 8);
    h.CopyChannelsTo(1, 2, f);
    float got[4];
    std::memcpy(got, f.GetDataPtr(), 16);
    EXPECT_EQ(got[0], 1.0f);
    EXPECT_EQ(got[1], std::ldexp(1.0f, -24));
    EXPECT_TRUE(std::isinf(got[2]) && got[2] > 0);
    EXPECT_TRUE(got[3] == 0.0f && std::signbit(got[3]));
    // Float into half has no conversion: reported, the channel stays zero.
    LogCapture capture;
    VertexData target;
    target.Resize(1, 2, 0, kSingleStreamMasks, halves);
    f.CopyChannelsTo(1, 2, target);
    EXPECT_TRUE(VertexDataLogged(capture, "Unsupported conversion of vertex formats"));
    EXPECT_EQ(target.GetDataPtr()[0], 0);
}

TEST(VertexData, StoredFormsRebuildTheLayout)
{
    // No descriptors: bit 5 becomes the tangent, one stream of default formats.
    VertexData old;
    // 0x23 has bits 0, 1 and 5; moving bit 5 to bit 7 gives 0x83. The stride is 12 + 12 + 16 = 40,
    // so two vertices need exactly the 80 bytes stored.
    ReadStored(old, StoredRecord(0x23, 2, {}, 80));
    EXPECT_EQ(old.GetChannelMask(), 0x83u);
    EXPECT_EQ(old.GetStream(0).stride, 40);
    EXPECT_EQ(old.GetChannel(7).dimension, 4);
    EXPECT_EQ(old.GetDataSize(), 80u);
    EXPECT_EQ(old.GetDataPtr()[79], 0x11);

    // Six descriptors: the colour gets four components and the sixth is the tangent.
    VertexData six;
    // The colour is stored with dimension 1 yet occupies 4 bytes, from 12 to 16, where the tangent
    // begins. Slot 5 is emptied once its descriptor has moved to channel 7.
    ReadStored(six, StoredRecord(0x85, 1, {{0, 0, 0, 3}, {0, 0, 0, 0}, {0, 12, 2, 1}, {0, 0, 0, 0}, {0, 0, 0, 0},
                                           {0, 16, 0, 4}},
                                 32));
    EXPECT_EQ(six.GetChannel(2).dimension, 4);
    EXPECT_EQ(six.GetChannel(7).offset, 16);
    EXPECT_EQ(six.GetChannel(5).dimension, 0);

    LogCapture capture;
    VertexData seven;
    // A count of seven is rejected, so the mask stays empty although the record names channel 0.
    ReadStored(seven, StoredRecord(0x1, 1, std::vector<ChannelInfo>(7, ChannelInfo{0, 0, 0, 0}), 12));
    EXPECT_TRUE(VertexDataLogged(capture, "Unknown shader channel count"));
    EXPECT_EQ(seven.GetChannelMask(), 0u);
}

TEST(VertexData, StoredStreamAboveThreeOrTooFewBytesLoadNothing)
{
    std::vector<ChannelInfo> eight(8, ChannelInfo{0, 0, 0, 0});
    eight[0] = {0, 0, 0, 3};
    struct Case
    {
        uint8_t stream;
        uint32_t bytes;
    };
    // Each case breaks one rule only: stream 4 is past the last index, 3, but has its full 2 * 12
    // = 24 bytes, while stream 0 is valid but 20 bytes are too few.
    for (const Case& c : {Case{4, 24}, Case{0, 20}})
    {
        eight[0].stream = c.stream;
        // Created anew for each case, so the message checked below must come from this load.
        LogCapture capture;
        VertexData data;
        ReadStored(data, StoredRecord(0x1, 2, eight, c.bytes));
        EXPECT_EQ(data.GetChannelMask(), 0u);
        EXPECT_EQ(data.GetDataPtr(), nullptr);
        EXPECT_FALSE(capture.Messages().empty());
    }
}

TEST(VertexData, SwapEndiannessReversesFloatAndHalfComponentsOnly)
{
    ChannelFormat formats[8] = {};
    formats[0] = {0, 1};
    formats[1] = {1, 1};
    formats[2] = {2, 4};
    VertexData data;
    data.Resize(1, 0x07, 0, kSingleStreamMasks, formats);
    // The channels take 4, 2 and 4 bytes. The float reverses as one group of four and the half as
    // one pair, while the four single-byte components have no order to swap.
    const uint8_t before[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::memcpy(data.GetDataPtr(), before, 10);
    data.SwapEndianness();
    const uint8_t after[10] = {4, 3, 2, 1, 6, 5, 7, 8, 9, 10};
    EXPECT_EQ(std::memcmp(data.GetDataPtr(), after, 10), 0);
}
} // namespace
