/*
 * Turns a padded record into a byte array and back, checking the length, two fields at their raw
 * offsets, the restored fields and the exception for an array that is too short.
 */
#include "game/ui/gameutil/GameUtil.h"

#include "platform/runtime/System/Exception.h"
#include "tests/game/framework/ByteTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct SampleRecord
{
    uint8_t kind;
    int32_t id;
    int16_t level;
    double weight;
};
} // namespace

TEST(GameUtilEncodingTest, RecordsRoundTripThroughBytes)
{
    const SampleRecord record{7, -123456, 300, 2.5};
    System::ArrayOf<uint8_t>* bytes = GameUtil::RecordToBytes(record);
    ASSERT_EQ(bytes->GetLength(), int32_t(sizeof(SampleRecord)));
    // Sequential layout at natural alignment: kind at 0, id at 4, level at 8, weight at 16.
    EXPECT_EQ(bytes->At(0), 7);
    int32_t id;
    // Offset 4 skips the three padding bytes after kind.
    std::memcpy(&id, bytes->Data() + 4, 4);
    EXPECT_EQ(id, -123456);
    const SampleRecord back = GameUtil::BytesToRecord(bytes, SampleRecord{});
    EXPECT_EQ(back.id, record.id);
    EXPECT_EQ(back.level, record.level);
    EXPECT_EQ(back.weight, record.weight);
    // Three bytes cannot fill the 24-byte record. Managed exceptions are thrown as pointers, so
    // the expected type is a pointer too.
    EXPECT_THROW(GameUtil::BytesToRecord(ManagedBytes({1, 2, 3}), SampleRecord{}), System::Exception*);
}
