// The battle unit writer that the rules' fixtures, fuzz seeds and benchmark are made with:
// attributes land in their record fields at their widths, and the byte image reads back to the
// same record (flags as 0 or 1, a short image padded with zeros).
#include "tests/game/features/battle/rules/BattleFixtures.h"
#include "tools/battle/BattleUnitWriter.h"

namespace
{
using BattleUnitWriterTest = BattleTest;

TEST_F(BattleUnitWriterTest, AttributesAndTheByteImageRoundTrip)
{
    BattleUnitWriter writer(1, 7, 42);
    writer.Hp(5000, 1200)
        .Energy(3000)
        .Attribute(6, 70000)
        .Attribute(11, 70000)
        .Attribute(14, 300)
        .Attribute(26, 1500)
        .Skill(BattleUnitWriter::Slot::Ultimate, 20, 2, 3, 1)
        .FurtherSkill(9, 77, 4)
        .Owns(true, false, true)
        .Affinity(5, 200, 30);
    BattleManData* unit = Place(writer.Record());
    EXPECT_EQ(unit->GetAttribute(6), 70000u);
    EXPECT_EQ(unit->GetAttribute(11), 70000u & 0xFFFF);
    EXPECT_EQ(unit->GetAttribute(14), 300u & 0xFF);
    EXPECT_EQ(unit->GetAttribute(26), 1500u);
    EXPECT_EQ(unit->GetHp(), 1200u);

    std::vector<uint8_t> bytes = writer.Bytes();
    ASSERT_EQ(bytes.size(), BattleUnitWriter::kImageBytes);
    bytes[33] = 7; // any nonzero byte reads as a set flag
    const BattleUnitState back = BattleUnitWriter::FromBytes(bytes.data(), bytes.size());
    EXPECT_EQ(back.indexA, 1);
    EXPECT_EQ(back.indexB, 7);
    EXPECT_EQ(back.word1, 42);
    EXPECT_EQ(back.word4, 5);
    EXPECT_EQ(back.core.attrs.attr1, 70000);
    EXPECT_EQ(back.core.attrs.attr22, 200);
    EXPECT_EQ(back.effects.valueA, 1200);
    EXPECT_EQ(back.effects.wordA, 3000);
    EXPECT_EQ(back.effects.effectB.id, 20);
    EXPECT_EQ(back.effects.effectB.byteB, 1);
    EXPECT_EQ(back.effects.effects->Data()[9].id, 77);
    EXPECT_TRUE(back.flag2);
    EXPECT_FALSE(back.flag3);
    EXPECT_TRUE(back.flag4);

    // A short image: what is missing reads as 0.
    const BattleUnitState shortRecord = BattleUnitWriter::FromBytes(bytes.data(), 8);
    EXPECT_EQ(shortRecord.word1, 42);
    EXPECT_EQ(shortRecord.effects.valueA, 0);
    EXPECT_EQ(shortRecord.effects.effects->Data()[9].id, 0);
}
} // namespace
