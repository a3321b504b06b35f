/*
 * Checks what the table rows have in common: Init allocates arrays of fixed length,
 * GetReferencedIds lists certain fields in a fixed order, and the flag tests read single bits. It
 * also checks how DataMgr finds stored models and characters by id. Rows start value-initialized
 * with null arrays, so a test calls Init before it measures or fills them. Lookups go through the
 * shared DataMgr instance and depend on the rows stored just before.
 */
#include "game/data/records/CharacterRow.h"

#include "game/data/DataMgr.h"
#include "game/data/records/BattleTacticRow.h"
#include "game/data/records/BattleTeamRow.h"
#include "game/data/records/ClassAttributeRow.h"
#include "game/data/records/ComboBonusRow.h"
#include "game/data/records/HeroStepRow.h"
#include "game/data/records/ItemPackRow.h"
#include "game/data/records/KeyedListRow.h"
#include "game/data/records/MemberSetRow.h"
#include "game/data/records/NumberedListRow.h"
#include "game/data/records/SkillEffectRow.h"
#include "game/data/tables/ItemRow.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "game/data/records/ModelRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/records/StatusEffectRow.h"
#include "tests/game/data/records/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CharacterRowTest, InitSizesEveryArrayWithItsFixedLength)
{
    CharacterRow character{};
    // The arrays are null before this call, so the lengths below also show that Init allocated
    // each of them.
    character.Init(0);
    EXPECT_EQ(character.modelIds->GetLength(), 3);
    EXPECT_EQ(character.values21->GetLength(), 2);
    EXPECT_EQ(character.values22->GetLength(), 3);
    EXPECT_EQ(character.values24->GetLength(), 3);
    EXPECT_EQ(character.values26->GetLength(), 3);
    EXPECT_EQ(character.values29->GetLength(), 6);
    EXPECT_EQ(character.values34->GetLength(), 4);

    SkillRow skill{};
    skill.Init(0);
    EXPECT_EQ(skill.pairs->GetLength(), 5);
    EXPECT_EQ(skill.values25->GetLength(), 2);

    ModelRow model{};
    model.id = 7;
    model.kind = 1;
    model.variant = 2;
    model.soundId = 3;
    model.Clear();
    // The fields are unsigned, so the sum is 0 only when all three are.
    EXPECT_EQ(model.id + model.kind + model.soundId, 0);
}

TEST(CharacterRowTest, ReferencedIdsInOrderWithZerosKept)
{
    CharacterRow character{};
    // The list has four entries even for a blank row that never had Init, so a position always
    // stands for the same field; index 1 is nameText here and in the filled case.
    EXPECT_EQ(ListedIds(character.GetReferencedIds()), (std::vector<uint32_t>{0, 0, 0, 0}));
    character.value7 = 1;
    character.nameText = 2;
    character.value30 = 3;
    character.descriptionText = 4;
    EXPECT_EQ(ListedIds(character.GetReferencedIds()), (std::vector<uint32_t>{1, 2, 3, 4}));

    SkillRow skill{};
    skill.nameText = 10;
    // A zero between two set ids shows that it is not skipped: the result is 10, 0, 30, 40 and not
    // three entries.
    skill.descriptionText = 0;
    skill.extraText = 30;
    skill.value5 = 40;
    EXPECT_EQ(ListedIds(skill.GetReferencedIds()), (std::vector<uint32_t>{10, 0, 30, 40}));

    StatusEffectRow effect{};
    effect.nameText = 5;
    EXPECT_EQ(ListedIds(effect.GetReferencedIds()), (std::vector<uint32_t>{5, 0}));
}

TEST(CharacterRowTest, FlagTestsReadTheirFlagWords)
{
    SkillRow skill{};
    // Flag n is bit n - 1: 0x0011 is 0x0001 plus 0x0010, which are bits 0 and 4.
    skill.flags = 0x0011; // flags 1 and 5
    EXPECT_TRUE(skill.HasFlag1());
    EXPECT_FALSE(skill.HasFlag2());
    EXPECT_FALSE(skill.HasFlag4());
    EXPECT_TRUE(skill.HasFlag5());

    StatusEffectRow effect{};
    // 0x000A is 0x0002 plus 0x0008, bits 1 and 3, so the flags on either side must read as unset.
    effect.optionFlags = 0x000A; // flags 2 and 4
    EXPECT_FALSE(effect.HasFlag1());
    EXPECT_TRUE(effect.HasFlag2());
    EXPECT_FALSE(effect.HasFlag3());
    EXPECT_TRUE(effect.HasFlag4());
    effect.Clear();
    EXPECT_FALSE(effect.HasFlag4());
}

TEST(CharacterRowTest, DataManagerLooksModelsAndCharactersUpById)
{
    DataMgr* data = DataMgr::get_Instance();
    auto* models = System::ArrayOf<ModelRow>::New(3);
    // The table holds a row with id 0 and two rows with id 12, which tests the reserved id and
    // duplicates together.
    const uint16_t ids[3] = {0, 12, 12};
    const uint8_t kinds[3] = {9, 1, 2};
    for (int32_t i = 0; i < 3; ++i)
    {
        ModelRow row{};
        row.id = ids[i];
        row.kind = kinds[i];
        models->At(i) = row;
    }
    data->StoreModelRows(models);
    // Of the two rows with id 12 the first one stored is returned, so kind is 1 and not 2.
    EXPECT_EQ(data->GetModel(12).kind, 1);
    // The stored row with id 0 has kind 9, yet the lookup gives a zero row: id 0 means no model,
    // even when the table has such a row.
    EXPECT_EQ(data->GetModel(0).kind, 0);
    EXPECT_EQ(data->GetModel(13).id, 0);
    // An empty array keeps the table.
    data->StoreModelRows(System::ArrayOf<ModelRow>::New(0));
    EXPECT_EQ(data->GetModel(12).kind, 1);

    auto* characters = System::ArrayOf<CharacterRow>::New(1);
    characters->At(0).Init(0);
    characters->At(0).id = 31;
    characters->At(0).actorParam = 8;
    data->StoreCharacterRows(characters);
    EXPECT_EQ(data->GetCharacter(31).actorParam, 8);
    // An unknown id gives a zero row that never had Init, so its arrays are null and a caller must
    // check them before indexing.
    EXPECT_EQ(data->GetCharacter(32).modelIds, nullptr);
}

TEST(CharacterRowTest, TableRowInitLengths)
{
    BattleTacticRow tactic{};
    tactic.id = 1;
    tactic.value2 = 2;
    tactic.Init(0);
    TacticSwitchRow tacticSwitch{};
    tacticSwitch.Init(0);
    BattleTeamRow team{};
    team.Init(0);
    SkillEffectRow effect{};
    effect.Init(0);
    ItemPackRow pack{};
    pack.Init(0);
    NumberedListRow numbered{};
    numbered.Init(0);
    MemberSetRow members{};
    members.Init(0);
    ItemRow item{};
    item.Init(0);
    struct Case
    {
        const char* name;
        System::Array* array;
        int32_t length;
    };
    // The table copies the array pointers, so it has to be built after the Init calls. The base
    // type System::Array lets arrays of different element types share one column.
    const Case cases[] = {
        {"BattleTacticRow.flags", tactic.flags, 8},        {"TacticSwitchRow.conditions", tacticSwitch.conditions, 2},
        {"BattleTeamRow.slots", team.slots, 9},            {"SkillEffectRow.effects", effect.effects, 4},
        {"ItemPackRow.items", pack.items, 20},             {"NumberedListRow.values", numbered.values, 9},
        {"MemberSetRow.members", members.members, 6},      {"ItemRow.refs", item.refs, 2},
        {"ItemRow.bonuses", item.bonuses, 4},              {"ItemRow.extraTexts", item.extraTexts, 3},
    };
    for (const Case& c : cases)
    {
        // Stops the test at a missing array, since GetLength on the next line needs one; the name
        // tells which row it was.
        ASSERT_NE(c.array, nullptr) << c.name;
        EXPECT_EQ(c.array->GetLength(), c.length) << c.name;
    }
}

TEST(CharacterRowTest, TableRowReferencedIdsInTheirOrder)
{
    BattleTacticRow tactic{};
    tactic.id = 1;
    tactic.value2 = 2;
    BattleTeamRow team{};
    team.value4 = 4;
    team.value10 = 10;
    team.value11 = 11;
    ClassAttributeRow classRow{};
    classRow.value2 = 22;
    HeroStepRow step{};
    step.value11 = 111;
    ComboBonusRow combo{};
    combo.nameText = 5;
    KeyedListRow keyed{};
    keyed.value7 = 7;
    MemberSetRow members{};
    members.text = 9;
    ItemRow item{};
    // The item is the only row here that needs Init, because its GetReferencedIds reads the
    // extraTexts array.
    item.Init(0);
    item.nameText = 1;
    item.descriptionText = 2;
    item.extraTexts->At(0) = 3;
    // Entry 1 is left at 0, and the expected list keeps that gap: 1, 2, 3, 0, 5, 6, 7.
    item.extraTexts->At(2) = 5;
    item.extraTextA = 6;
    item.extraTextB = 7;
    struct Case
    {
        const char* name;
        System::ArrayOf<uint32_t>* ids;
        std::vector<uint32_t> expected;
    };
    // GetReferencedIds runs while this table is built, so every field must be set above it. A
    // row's own id is not listed: the tactic has id 1 but gives only its value2.
    const Case cases[] = {
        {"BattleTacticRow", tactic.GetReferencedIds(), {2}},
        {"BattleTeamRow", team.GetReferencedIds(), {4, 10, 11}},
        {"ClassAttributeRow", classRow.GetReferencedIds(), {22}},
        {"HeroStepRow", step.GetReferencedIds(), {111, 0}},
        {"ComboBonusRow", combo.GetReferencedIds(), {5}},
        {"KeyedListRow", keyed.GetReferencedIds(), {0, 7}},
        {"MemberSetRow", members.GetReferencedIds(), {9}},
        {"ItemRow", item.GetReferencedIds(), {1, 2, 3, 0, 5, 6, 7}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListedIds(c.ids), c.expected) << c.name;

    // GetReferencedIds counts on three extra texts and does not go by the array's length, so an
    // array of two throws instead of giving a shorter list.
    item.extraTexts = System::ArrayOf<uint32_t>::New(2);
    EXPECT_THROW(item.GetReferencedIds(), System::IndexOutOfRangeException*);
    item.extraTexts = nullptr;
    EXPECT_THROW(item.GetReferencedIds(), System::NullReferenceException*);
}
