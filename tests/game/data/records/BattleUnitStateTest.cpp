/*
 * Checks the battle records in their fresh, cleared and serialized states. Init sets indices to
 * 255 and allocates the arrays and lists, whereas SkillUseState::Reset sets its indices to 0 and
 * reuses the lists it has, so the two leave different states and Init has to come first. The last
 * test builds a byte frame with FrameWriter and sends it through ReadAndWriteBack, which checks
 * reading and writing against the same bytes.
 */
#include "game/data/records/BattleUnitState.h"

#include "game/data/records/BattleAttrEntry.h"
#include "game/data/records/SkillUseState.h"
#include "game/data/records/StatusEffectState.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "tests/game/data/records/RecordTestSupport.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

using System::Collections::Generic::List;

TEST(BattleUnitStateTest, InitGivesUnsetIndicesAnEmptyNameAndTenZeroedEffects)
{
    BattleUnitState unit{};
    // Fields are dirtied first, so the zeros below must come from Init and not from the
    // value-initialized storage.
    unit.word4 = 3;
    unit.flag2 = true;
    unit.core.attrs.attr5 = 9;
    unit.effects.effectB.intA = 4;
    unit.Init(12345);
    EXPECT_EQ(unit.indexA, 255);
    EXPECT_EQ(unit.indexB, 255);
    EXPECT_EQ(unit.byteA, 0);
    EXPECT_EQ(unit.word4, 0);
    EXPECT_FALSE(unit.flag2);
    EXPECT_FALSE(unit.HasWord4());
    ASSERT_NE(unit.name, nullptr);
    EXPECT_EQ(unit.name->GetLength(), 0);
    EXPECT_EQ(unit.core.attrs.attr5, 0);
    EXPECT_EQ(unit.effects.effectB.intA, 0);
    ASSERT_NE(unit.effects.effects, nullptr);
    ASSERT_EQ(unit.effects.effects->GetLength(), 10);
    for (const BattleEffectEntry& entry : *unit.effects.effects)
        EXPECT_EQ(entry.id + entry.intA + entry.intB, 0);
    unit.word4 = 1;
    EXPECT_TRUE(unit.HasWord4());

    // Each Init allocates a new effect array.
    BattleEffectSet set{};
    set.Init(0);
    System::ArrayOf<BattleEffectEntry>* first = set.effects;
    set.Init(0);
    // A pointer taken before a second Init therefore no longer refers to the set's current array.
    EXPECT_NE(set.effects, first);
}

TEST(BattleUnitStateTest, SkillUseResetZeroesIndicesAndEmptiesTheSameLists)
{
    SkillUseState use{};
    use.Init(0);
    EXPECT_EQ(use.indexA, 255);
    EXPECT_EQ(use.indexB, 255);
    ASSERT_NE(use.noteGroups, nullptr);
    ASSERT_NE(use.notes, nullptr);
    ASSERT_NE(use.groups, nullptr);
    EXPECT_EQ(use.notes->GetCount(), 0);
    EXPECT_EQ(use.row.pairs, nullptr);

    use.intA = 1;
    use.wordA = 2;
    use.intB = 3;
    use.byteA = 4;
    use.intC = 5;
    use.row.id = 61;
    use.row.nameText = 700;
    use.triple.valueB = 8;
    use.notes->Add(BattleNoteEntry{1, 2, 3, System::String::GetEmpty()});
    use.groups->Add(BattleGroupEntry{});
    // The outer list holds the very list that notes points to, so all three lists have an entry
    // before Reset.
    use.noteGroups->Add(use.notes);
    // The old pointers are kept so that the checks can tell lists emptied in place from lists
    // replaced by new ones.
    List<List<BattleNoteEntry>*>* noteGroups = use.noteGroups;
    List<BattleNoteEntry>* notes = use.notes;
    List<BattleGroupEntry>* groups = use.groups;

    use.Reset();
    EXPECT_EQ(use.indexA, 0);
    EXPECT_EQ(use.indexB, 0);
    EXPECT_EQ(use.intA + use.wordA + use.intB + use.byteA + use.intC, 0);
    EXPECT_EQ(use.row.id, 0);
    // Reset is partial: it zeroes the row's id but leaves nameText and the triple, so old values
    // there don't show that a use is still active.
    EXPECT_EQ(use.row.nameText, 700u);
    EXPECT_EQ(use.triple.valueB, 8);
    EXPECT_EQ(use.noteGroups, noteGroups);
    EXPECT_EQ(use.notes, notes);
    EXPECT_EQ(use.groups, groups);
    EXPECT_EQ(noteGroups->GetCount() + notes->GetCount() + groups->GetCount(), 0);

    SkillUseState unset{};
    // The lists are null until Init, and Reset reaches into them, so a Reset before the first Init
    // throws.
    EXPECT_THROW(unset.Reset(), System::NullReferenceException*);

    SkillUseSet set{};
    set.Init(0);
    EXPECT_EQ(set.use1.indexA, 255);
    EXPECT_EQ(set.use3.indexB, 255);
    // Each use needs its own lists, since Reset on one use would otherwise empty the notes of
    // another.
    EXPECT_NE(set.use1.notes, set.use2.notes);
    EXPECT_NE(set.use2.notes, set.use3.notes);
}

TEST(BattleUnitStateTest, StatusEffectClearZeroesTheRowCopyAndThePair)
{
    StatusEffectState state{};
    state.row.id = 4;
    state.row.nameText = 5;
    state.row.optionFlags = 0xFFFF;
    state.wordA = 6;
    state.index = 7;
    state.byteA = 8;
    state.pair = BattleIntPairEntry{9, -10};
    state.intA = 11;
    // Clear also zeroes the row's nameText, which SkillUseState::Reset keeps.
    state.Clear();
    EXPECT_EQ(state.row.id, 0);
    EXPECT_EQ(state.row.nameText, 0u);
    EXPECT_EQ(state.row.optionFlags, 0);
    EXPECT_EQ(state.wordA + state.index + state.byteA + state.intA, 0);
    EXPECT_EQ(state.pair.first, 0);
    EXPECT_EQ(state.pair.second, 0);
}

// The 52 bytes are five 4-byte values, three 2-byte, two single bytes, eleven 2-byte and two
// single bytes: 20 + 6 + 2 + 22 + 2.
TEST(BattleUnitStateTest, AttributeBlockIs52BytesOnTheWireInFieldOrder)
{
    FrameWriter writer;
    // Each value carries its position, so swapped fields show, and the negative sign shows that
    // these five are read as signed.
    for (int32_t i = 1; i <= 5; ++i)
        writer.PutInt32(-1000 * i);
    for (uint16_t i = 6; i <= 8; ++i)
        writer.PutUInt16(static_cast<uint16_t>(600 + i));
    writer.PutByte(9).PutByte(10);
    // Values from 0xF00B to 0xF015 have the top bit set, so reading them as signed 16-bit numbers
    // would make them negative and fail the checks.
    for (uint16_t i = 11; i <= 21; ++i)
        writer.PutUInt16(static_cast<uint16_t>(0xF000 + i));
    writer.PutByte(22).PutByte(23);
    ASSERT_EQ(writer.Body().size(), size_t{BattleAttrEntry::kWireSize});

    BattleAttrEntry attrs{};
    const CodecPass pass = ReadAndWriteBack(writer.Body(), attrs);
    EXPECT_EQ(pass.consumed, 52);
    // Equal bytes show that the writer uses the same order and widths as the reader.
    EXPECT_EQ(pass.written, writer.Body());
    EXPECT_EQ(attrs.attr1, -1000);
    EXPECT_EQ(attrs.attr5, -5000);
    EXPECT_EQ(attrs.attr6, 606);
    EXPECT_EQ(attrs.attr9, 9);
    EXPECT_EQ(attrs.attr11, 0xF00B);
    EXPECT_EQ(attrs.attr21, 0xF015);
    EXPECT_EQ(attrs.attr23, 23);
}
