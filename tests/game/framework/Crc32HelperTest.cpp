/*
 * Holds Crc32Helper to the well-known CRC-32 check value of "123456789", fed whole or as 4 and 5
 * bytes, so the register must carry over between Update calls.
 */
#include "game/framework/update/Crc32Helper.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Crc32HelperTest, ComputesTheStandardChecksumInPiecesOrWhole)
{
    const char* check = "123456789";
    const auto* bytes = reinterpret_cast<const uint8_t*>(check);
    Crc32Helper whole;
    whole.Update(bytes, 9);
    EXPECT_EQ(whole.GetChecksum(), 0xCBF43926u);
    // No bytes: the checksum of nothing.
    Crc32Helper none;
    none.Update(nullptr, 0);
    EXPECT_EQ(none.GetChecksum(), 0u);
    Crc32Helper helper;
    helper.Update(bytes, 4);
    helper.Update(bytes + 4, 5);
    EXPECT_EQ(helper.GetChecksum(), 0xCBF43926u);
    helper.Reset();
    // The raw register starts at all ones, while the checksum of no bytes is 0.
    EXPECT_EQ(helper.GetRegister(), 0xFFFFFFFFu);
}
