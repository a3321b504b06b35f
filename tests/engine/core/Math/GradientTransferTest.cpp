/*
 * Checks how a GradientNEW travels through TransferGradient, using TapeTransfer as a recording
 * backend for three modes: type tree, write and read. SampleGradient supplies a gradient with
 * distinct values, Written turns it into a tape, and the tests replay that tape into a fresh
 * gradient and compare. They cover the declared layout, a plain round trip, a read with swapped
 * bytes, and the repair of key counts outside 2 to 8.
 */
#include "engine/core/Math/GradientTransfer.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Gradient.h"
#include "tests/engine/core/Objects/TapeTransfer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Fills all the slots, also those past the counts 5 and 3, with values that differ per slot and
// per array, so a mixed-up index or a transfer that stops at the count shows in a comparison.
GradientNEW SampleGradient()
{
    GradientNEW g;
    for (int i = 0; i < GradientNEW::kMaxKeys; ++i)
    {
        // Key 0 is the bytes 0x10, 0x20, 0x30, 0x40, which pack to 0x40302010 with r lowest.
        g.m_Keys[i] = ColorRGBA32(uint8_t(0x10 + i), uint8_t(0x20 + i), uint8_t(0x30 + i), uint8_t(0x40 + i));
        g.m_ColorTimes[i] = uint16_t(0x0100 + i);
        g.m_AlphaTimes[i] = uint16_t(0x0200 + i);
    }
    g.m_NumColorKeys = 5;
    g.m_NumAlphaKeys = 3;
    return g;
}

// Takes the gradient by value so that callers can pass a const object while the transfer still
// gets a modifiable one.
Tape Written(GradientNEW g)
{
    TapeTransfer w(TapeTransfer::kWrite);
    TransferGradient(w, "gradient", g);
    return w.events;
}
} // namespace

TEST(GradientTransferTest, Layout)
{
    std::vector<std::string> lines = {"gradient GradientNEW 0"};
    for (int i = 0; i < 8; ++i)
    {
        lines.push_back("  key" + std::to_string(i) + " ColorRGBA 1");
        lines.push_back("    version 2");
        lines.push_back("    rgba unsigned int 0");
    }
    // All eight colour times come before the first alpha time; interleaving them would break data
    // already stored in this order.
    for (const char* prefix : {"ctime", "atime"})
    {
        for (int i = 0; i < 8; ++i)
            lines.push_back("  " + std::string(prefix) + std::to_string(i) + " UInt16 1");
    }
    lines.push_back("  m_NumColorKeys UInt8 1");
    lines.push_back("  m_NumAlphaKeys UInt8 1");
    lines.push_back("  align");

    GradientNEW g;
    TapeTransfer t(TapeTransfer::kTypeTree);
    TransferGradient(t, "gradient", g);
    EXPECT_EQ(t.Outline(), lines);
}

TEST(GradientTransferTest, RoundTrip)
{
    const GradientNEW stored = SampleGradient();
    const Tape tape = Written(stored);
    // Keys travel as the word r | g << 8 | b << 16 | a << 24.
    EXPECT_EQ(TapeTransfer::Values(tape)[0].bits, 0x40302010u);

    GradientNEW g;
    TapeTransfer r(TapeTransfer::kRead, 0, &tape);
    TransferGradient(r, "gradient", g);
    EXPECT_FALSE(r.mismatch);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(g.m_Keys[i], stored.m_Keys[i]) << i;
        EXPECT_EQ(g.m_ColorTimes[i], stored.m_ColorTimes[i]) << i;
        EXPECT_EQ(g.m_AlphaTimes[i], stored.m_AlphaTimes[i]) << i;
    }
    EXPECT_EQ(g.m_NumColorKeys, 5);
    EXPECT_EQ(g.m_NumAlphaKeys, 3);
}

TEST(GradientTransferTest, ByteSwappedReadKeepsKeyBytesAndSwapsTimes)
{
    const GradientNEW stored = SampleGradient();
    const Tape tape = Written(stored);
    GradientNEW g;
    // A 16-bit time swaps its two bytes, so slot 3 goes from 0x0103 to 0x0301. The colour must
    // come back unchanged, although it is stored as one 32-bit word.
    TapeTransfer r(TapeTransfer::kRead, kTransferSwapBytes, &tape);
    TransferGradient(r, "gradient", g);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(g.m_Keys[i], stored.m_Keys[i]) << i;
        EXPECT_EQ(g.m_ColorTimes[i], uint16_t((0x00 + i) << 8 | 0x01)) << i;
        EXPECT_EQ(g.m_AlphaTimes[i], uint16_t((0x00 + i) << 8 | 0x02)) << i;
    }
}

TEST(GradientTransferTest, ReadsAreRepaired)
{
    struct Case
    {
        uint8_t colorKeys;
        uint8_t alphaKeys;
        uint8_t expectedColorKeys;
        uint8_t expectedAlphaKeys;
    };
    // Counts below 2 rise to 2 and counts above 8 fall to 8, separately for colour and alpha: 200
    // and 9 both become 8.
    const Case cases[] = {{1, 5, 2, 5}, {0, 1, 2, 2}, {200, 9, 8, 8}, {8, 8, 8, 8}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.colorKeys));
        GradientNEW stored = SampleGradient();
        // Key 0 differs from key 1 in each channel, so a copy into key 1 is visible. With counts 1
        // and 5, key 1 ends as (255, 0, 0, 0x41).
        stored.m_Keys[0] = ColorRGBA32(255, 0, 0, 128);
        stored.m_NumColorKeys = c.colorKeys;
        stored.m_NumAlphaKeys = c.alphaKeys;
        const Tape tape = Written(stored);

        GradientNEW g;
        TapeTransfer r(TapeTransfer::kRead, 0, &tape);
        TransferGradient(r, "gradient", g);
        EXPECT_EQ(g.m_NumColorKeys, c.expectedColorKeys);
        EXPECT_EQ(g.m_NumAlphaKeys, c.expectedAlphaKeys);
        if (c.colorKeys < 2)
        {
            // key1 takes key0's r, g, b and keeps its own alpha unless the alpha list was short too.
            const uint8_t alpha = c.alphaKeys < 2 ? 128 : stored.m_Keys[1].a;
            EXPECT_EQ(g.m_Keys[1], ColorRGBA32(255, 0, 0, alpha));
            EXPECT_EQ(g.m_ColorTimes[0], 0);
            EXPECT_EQ(g.m_ColorTimes[1], 65535);
        }
    }

    // A safe read of data that lacks the counts keeps them and repairs nothing.
    TapeTransfer w(TapeTransfer::kWrite);
    // This tape holds a single time and nothing else. The count 2 and the white key expected below
    // are therefore the values g was constructed with.
    w.BeginField("gradient", "GradientNEW", 0);
    uint16_t time = 77;
    TransferField(w, "ctime1", time, 1);
    w.EndField();
    GradientNEW g;
    TapeTransfer r(TapeTransfer::kRead, 0, &w.events);
    TransferGradient(r, "gradient", g);
    EXPECT_EQ(g.m_ColorTimes[1], 77);
    EXPECT_EQ(g.m_NumColorKeys, 2);
    EXPECT_EQ(g.m_Keys[0], ColorRGBA32(255, 255, 255, 255));
}
