#include "game/ui/gameutil/GameUtil.h"

#include "game/data/player/PlayerDataMgr.h"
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
    const Case cases[] = {
        {1, 1, {0x01}}, {1, 8, {0x80}}, {1, 9, {0x00}}, {1, 0, {0x00}}, {2, 9, {0x00, 0x01}}, {2, 16, {0x00, 0x80}},
    };
    for (const Case& c : cases)
    {
        auto* flags = System::ArrayOf<uint8_t>::New(c.length);
        GameUtil::SetFlag(flags, c.position);
        EXPECT_EQ(std::vector<uint8_t>(flags->begin(), flags->end()), c.after) << c.position;
        // Clearing the same position gives zeros back; other bits stay.
        for (uint8_t& byte : *flags)
            byte |= 0x42;
        GameUtil::ClearFlag(flags, c.position);
        for (int32_t i = 0; i < c.length; ++i)
            EXPECT_EQ(flags->At(i), (c.after[size_t(i)] | 0x42) & ~c.after[size_t(i)]) << c.position;
    }
    System::ArrayOf<uint8_t>* none = nullptr;
    EXPECT_THROW(GameUtil::SetFlag(none, 1), System::NullReferenceException*);

    uint8_t flag = 0;
    GameUtil::SetByteFlag(flag, 0);
    GameUtil::SetByteFlag(flag, 7);
    GameUtil::SetByteFlag(flag, 8);
    EXPECT_EQ(flag, 0x81);
    GameUtil::ClearByteFlag(flag, 7);
    GameUtil::ClearByteFlag(flag, 8);
    EXPECT_EQ(flag, 0x01);
    EXPECT_TRUE(GameUtil::HasAllBits(0x0F, 0));
    EXPECT_TRUE(GameUtil::HasAllBits(0x0F, 0x05));
    EXPECT_FALSE(GameUtil::HasAllBits(0x0F, 0x15));
}

TEST(GameUtilFlagsTest, PackValuePairJoinsTheValuesOfTwoKeys)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Absent keys read as the entry 0, before any list exists and after.
    EXPECT_EQ(GameUtil::PackValuePair(5, 6), 0u);
    player->SetKeyedValue(5, 0x1234);
    player->SetKeyedValue(6, 0xBEEF);
    player->SetKeyedValue(0x0105, 0x7777);
    struct Case
    {
        uint16_t k1;
        uint16_t k2;
        uint32_t expected;
    };
    const Case cases[] = {
        {5, 6, 0x1234BEEFu},
        {6, 5, 0xBEEF1234u},
        {5, 9, 0x12340000u},
        {9, 6, 0x0000BEEFu},
        // Keys compare on all 16 bits.
        {0x0105, 5, 0x77771234u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameUtil::PackValuePair(c.k1, c.k2), c.expected) << c.k1 << " " << c.k2;
    // A new value replaces the entry of its key.
    player->SetKeyedValue(5, 0x0001);
    EXPECT_EQ(GameUtil::PackValuePair(5, 5), 0x00010001u);
    PlayerDataMgr::DestroyInstance();
}
