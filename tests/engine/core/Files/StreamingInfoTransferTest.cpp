/*
 * Runs `TransferStreamingInfo` against a tape that records transfer events, once for each mode:
 * layout, write, remap and read. The events of a writing tape serve as the input of a reading one,
 * so the writer must outlive its reader.
 */
#include "engine/core/Files/StreamingInfoTransfer.h"

#include "engine/core/Files/StreamingInfo.h"
#include "tests/engine/core/Objects/TapeTransfer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(StreamingInfoTransferTest, LayoutAndEmptyRecord)
{
    StreamingInfo info;
    TapeTransfer t(TapeTransfer::kTypeTree);
    TransferStreamingInfo(t, "m_StreamData", info);
    // The align step follows the string directly, because the string's length varies and the two
    // 8-byte values come after it.
    EXPECT_EQ(t.Outline(), (std::vector<std::string>{
                               "m_StreamData StreamingInfo 0",
                               "  m_Source string 1",
                               "  align",
                               "  m_Offset UInt64 1",
                               "  m_Size UInt64 1",
                           }));

    // An empty record: a zero-length string, then two zero 8-byte values.
    TapeTransfer w(TapeTransfer::kWrite);
    TransferStreamingInfo(w, "m_StreamData", info);
    const std::vector<TapeEvent> values = TapeTransfer::Values(w.events);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].name, "string");
    EXPECT_EQ(values[0].text, "");
    EXPECT_EQ(values[1].name, "UInt64");
    EXPECT_EQ(values[1].bits, 0u);
    EXPECT_EQ(values[2].name, "UInt64");
    EXPECT_EQ(values[2].bits, 0u);

    // Nothing to remap.
    TapeTransfer remap(TapeTransfer::kRemap);
    TransferStreamingInfo(remap, "m_StreamData", info);
    EXPECT_TRUE(remap.events.empty());
}

TEST(StreamingInfoTransferTest, RoundTripAndSafeRead)
{
    StreamingInfo stored;
    // The explicit length 20 keeps the embedded zero byte and the `x` behind it; a plain C string
    // would stop after `res`. The offset and size below both need more than 32 bits, so a
    // narrowing transfer would show up.
    stored.m_Source = std::string("archive:/CAB-1/res\0x", 20);
    stored.m_Offset = 0x123456789ull;
    stored.m_Size = 1ull << 40;
    TapeTransfer w(TapeTransfer::kWrite);
    TransferStreamingInfo(w, "info", stored);

    StreamingInfo back;
    TapeTransfer r(TapeTransfer::kRead, 0, &w.events);
    TransferStreamingInfo(r, "info", back);
    EXPECT_FALSE(r.mismatch);
    EXPECT_TRUE(back == stored);

    // Stored data without "m_Offset": the offset keeps its value.
    TapeTransfer partial(TapeTransfer::kWrite);
    // Builds the record by hand with the field names the reader looks for, leaving one out. Fields
    // must be found by name: read by position, the 64 would land in the offset.
    partial.BeginField("info", "StreamingInfo", 0);
    EngineString path("res.resS");
    uint64_t size = 64;
    TransferField(partial, "m_Source", path, 1);
    TransferField(partial, "m_Size", size, 1);
    partial.EndField();
    StreamingInfo kept;
    // A non-zero start value tells "left alone" apart from "reset to zero".
    kept.m_Offset = 5;
    TapeTransfer safe(TapeTransfer::kRead, 0, &partial.events);
    TransferStreamingInfo(safe, "info", kept);
    EXPECT_EQ(kept.m_Source, "res.resS");
    EXPECT_EQ(kept.m_Offset, 5u);
    EXPECT_EQ(kept.m_Size, 64u);
}
