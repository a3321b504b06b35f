#include "game/framework/update/Crc32Helper.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Crc32HelperTest, ComputesTheStandardChecksumInPiecesOrWhole)
{
    const char* check = "123456789";
    const auto* bytes = reinterpret_cast<const uint8_t*>(check);
    EXPECT_EQ(Crc32Helper::Compute(bytes, 9), 0xCBF43926u);
    EXPECT_EQ(Crc32Helper::Compute(nullptr, 0), 0u);
    EXPECT_TRUE(Crc32Helper::Check(0xCBF43926u, bytes, 9));
    EXPECT_FALSE(Crc32Helper::Check(0xCBF43927u, bytes, 9));
    Crc32Helper helper;
    helper.Update(bytes, 4);
    helper.Update(bytes + 4, 5);
    EXPECT_EQ(helper.GetChecksum(), 0xCBF43926u);
    helper.Reset();
    EXPECT_EQ(helper.GetRegister(), 0xFFFFFFFFu);
}
