#include "game/ui/gameutil/GameUtil.h"

#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"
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

TEST(GameUtilEncodingTest, Md5HexIsTheLowerCaseDigestOfTheAsciiBytes)
{
    auto hexOf = [](const std::u16string& text) {
        return System::String::ToUtf8(GameUtil::Md5Hex(System::String::NewUtf16(text.data(), int32_t(text.size()))));
    };
    EXPECT_EQ(hexOf(u""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(hexOf(u"abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Characters outside ASCII count as '?'.
    EXPECT_EQ(hexOf(u"a\u00e9c"), hexOf(u"a?c"));
    EXPECT_THROW(GameUtil::Md5Hex(nullptr), System::Exception*);
}

TEST(GameUtilEncodingTest, TextsAndRecordsRoundTripThroughBytes)
{
    System::String* text = System::String::NewUtf8("h\xC3\xA9llo \xF0\x9F\x98\x80");
    System::ArrayOf<uint8_t>* utf8 = GameUtil::TextToUtf8(text);
    EXPECT_EQ(utf8->GetLength(), 11);
    EXPECT_TRUE(System::String::Equals(GameUtil::Utf8ToText(utf8), text));

    const SampleRecord record{7, -123456, 300, 2.5};
    System::ArrayOf<uint8_t>* bytes = GameUtil::RecordToBytes(record);
    ASSERT_EQ(bytes->GetLength(), int32_t(sizeof(SampleRecord)));
    // Sequential layout at natural alignment: kind at 0, id at 4, level at 8, weight at 16.
    EXPECT_EQ(bytes->At(0), 7);
    int32_t id;
    std::memcpy(&id, bytes->Data() + 4, 4);
    EXPECT_EQ(id, -123456);
    const SampleRecord back = GameUtil::BytesToRecord(bytes, SampleRecord{});
    EXPECT_EQ(back.id, record.id);
    EXPECT_EQ(back.level, record.level);
    EXPECT_EQ(back.weight, record.weight);
    EXPECT_THROW(GameUtil::BytesToRecord(ManagedBytes({1, 2, 3}), SampleRecord{}), System::Exception*);
}
