/*
 * Sets, clears and tests bits in byte arrays and in single bytes. Array positions count from one
 * and bits of a single byte from zero, and a position outside the data changes nothing.
 */
#include "game/ui/gameutil/GameUtil.h"

#include "platform/runtime/System/NullReferenceException.h"

#include <gtest/gtest.h>

#include <vector>

TEST(GameUtilFlagsTest, FlagPositionsCountFromOneAcrossTheBytes)
{
    struct Case
    {
        int32_t length;
        int32_t position;
        std::vector<uint8_t> after;
    };
    // Position p is bit (p - 1) % 8 of byte (p - 1) / 8, so 9 is bit 0 of byte 1 and 16 is its bit
    // 7.
    const Case cases[] = {
        {1, 1, {0x01}}, {1, 8, {0x80}}, {1, 9, {0x00}}, {1, 0, {0x00}}, {2, 9, {0x00, 0x01}}, {2, 16, {0x00, 0x80}},
    };
    for (const Case& c : cases)
    {
        auto* flags = System::ArrayOf<uint8_t>::New(c.length);
        GameUtil::SetFlag(flags, c.position);
        EXPECT_EQ(std::vector<uint8_t>(flags->begin(), flags->end()), c.after) << c.position;
    }
    System::ArrayOf<uint8_t>* none = nullptr;
    EXPECT_THROW(GameUtil::SetFlag(none, 1), System::NullReferenceException*);

    uint8_t flag = 0;
    GameUtil::SetByteFlag(flag, 0);
    GameUtil::SetByteFlag(flag, 7);
    GameUtil::SetByteFlag(flag, 8);
    // Bits 0 and 7 give 0x01 + 0x80; bit 8 does not exist in a byte.
    EXPECT_EQ(flag, 0x81);
    GameUtil::ClearByteFlag(flag, 7);
    GameUtil::ClearByteFlag(flag, 8);
    EXPECT_EQ(flag, 0x01);
    // An empty mask is met by any value, as no bit can be missing. 0x15 fails below on bit 4.
    EXPECT_TRUE(GameUtil::HasAllBits(0x0F, 0));
    EXPECT_TRUE(GameUtil::HasAllBits(0x0F, 0x05));
    EXPECT_FALSE(GameUtil::HasAllBits(0x0F, 0x15));
}
