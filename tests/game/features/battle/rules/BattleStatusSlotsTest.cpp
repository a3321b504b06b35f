// The unit's status slots: adding by merge and replace mode, the counters following, dispels
// (random ones by the seed) and the turn tick.
#include "game/data/records/StatusEffectRow.h"
#include "game/features/battle/rules/BattleRules.h"
#include "tests/game/features/battle/rules/BattleFixtures.h"

namespace
{
// Status rows 1..n: row i has effect list 1 (one kind-9 entry: counter 7 + 1), duration 2 + i,
// level i, slot i, and option flag 1 on the first three.
void StoreStatuses(int32_t n)
{
    DataMgr* data = DataMgr::get_Instance();
    data->StoreSkillEffectRows(LoadedRows<SkillEffectRow>("DataTable10", 1, [](int32_t, std::vector<TableFieldValue>& v) {
        for (TableFieldValue& field : v)
            field.number = 0;
        v[0].number = 1;
        v[1].number = 9;
    }));
    // The row argument counts from 0 while status ids count from 1, so row 0 becomes status 1 with
    // 3 turns and row 3 becomes status 4 with 6 turns.
    data->StoreStatusEffectRows(LoadedRows<StatusEffectRow>("DataTable50", n, [](int32_t row, std::vector<TableFieldValue>& v) {
        v[0].number = static_cast<uint32_t>(row + 1);
        v[3].number = static_cast<uint32_t>(row + 3);
        v[4].number = static_cast<uint32_t>(row + 1);
        v[8].number = static_cast<uint32_t>(row + 1);
        v[9].number = 0;
        // This and the next field are the merge and replace modes. At 0 both refuse a status whose
        // slot is already taken, so a test that wants another outcome must set the modes itself.
        v[10].number = 0;
        v[11].number = 1;
        v[12].number = row < 3 ? 1u : 0u;
    }));
}

// Returns the row by value, so a test can change modes, duration or level on its copy while the
// stored table keeps its values.
StatusEffectRow Status(uint16_t id) { return DataMgr::get_Instance()->GetStatusEffect(id); }

using BattleStatusSlotsTest = BattleTest;

TEST_F(BattleStatusSlotsTest, AddingFollowsTheMergeAndReplaceModes)
{
    StoreStatuses(4);
    BattleManData* unit = Place(UnitRecord(0, 0, 1, 100, 100));
    StatusEffectRow first = Status(1);
    ASSERT_EQ(first.optionFlags & 1, 1);
    // The 7 passed here comes back as the entry's wordA. Counter 7 reads 1 because of the status's
    // effect list, not because of this argument: the cases below pass 0 and the counter still
    // reads 1.
    EXPECT_TRUE(unit->AddStatus(first, 7, 1, 4, {}));
    EXPECT_EQ(unit->StatusCount(7), 1);
    EXPECT_EQ(unit->GetStatusEntry(1).intA, 3);
    EXPECT_EQ(unit->GetStatusEntry(1).wordA, 7);

    struct Case
    {
        const char* name;
        uint16_t id;
        uint8_t merge, replace;
        uint16_t duration;
        uint8_t level;
        bool added;
        uint16_t idAfter;
        int32_t turnsAfter;
    };
    // The order matters, since every case starts from what the previous one left in slot 1. The 3
    // turns of the first status plus 5 give 8, the replacement sets 5, then a duration of 4 is
    // refused against those 5 turns and 6 is accepted.
    const Case cases[] = {
        {"same id, other merge mode", 1, 0, 0, 5, 1, false, 1, 3},
        {"same id adds the duration", 1, 3, 0, 5, 1, true, 1, 8},
        {"same id replaces", 1, 1, 0, 5, 1, true, 1, 5},
        {"other id, shorter duration", 2, 0, 4, 4, 1, false, 1, 5},
        {"other id, longer duration", 2, 0, 4, 6, 1, true, 2, 6},
        {"other id, lower level", 3, 0, 3, 1, 1, false, 2, 6},
        {"other id, higher level", 3, 0, 3, 1, 9, true, 3, 1},
        {"other id, always", 4, 0, 1, 2, 1, true, 4, 2},
        {"other id, never", 2, 0, 0, 9, 9, false, 4, 2},
    };
    for (const Case& c : cases)
    {
        StatusEffectRow status = Status(c.id);
        // Forces every status into slot 1. With their own slots, statuses 2 to 4 would never meet
        // the occupant and the replace mode would not be tested.
        status.value9 = 1;
        status.value10 = c.merge;
        status.value11 = c.replace;
        status.value4 = c.duration;
        status.value5 = c.level;
        EXPECT_EQ(unit->AddStatus(status, 0, 1, 4, {}), c.added) << c.name;
        EXPECT_EQ(unit->GetStatusEntry(1).row.id, c.idAfter) << c.name;
        EXPECT_EQ(unit->GetStatusEntry(1).intA, c.turnsAfter) << c.name;
        // One status in the slot: its modifier counted once.
        EXPECT_EQ(unit->StatusCount(7), 1) << c.name;
    }
    StatusEffectRow outside = Status(1);
    // Slot numbers start at 1, so both 21 and 0 must be refused with false instead of reaching an
    // entry.
    outside.value9 = 21;
    EXPECT_FALSE(unit->AddStatus(outside, 0, 0, 0, {}));
    outside.value9 = 0;
    EXPECT_FALSE(unit->AddStatus(outside, 0, 0, 0, {}));
}

TEST_F(BattleStatusSlotsTest, DispelsClearByTypeAndAtRandom)
{
    StoreStatuses(4);
    StoreRandomPages({{99, 0}});
    BattleManData* unit = Place(UnitRecord(0, 0, 1, 100, 100));
    auto fill = [&] {
        for (uint16_t id = 1; id <= 4; ++id)
            unit->AddStatus(Status(id), 0, 0, 0, {});
    };
    fill();
    EXPECT_EQ(unit->StatusCount(7), 4);
    // Type 2 selects statuses with option flag 1, type 1 those without it, and type 0 every
    // occupied slot.
    EXPECT_EQ(unit->StatusSlotsOfType(2), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(unit->StatusSlotsOfType(1), (std::vector<int32_t>{4}));
    // The arguments are slot, type and count. Slot 0 means all slots and count 0 means no limit,
    // so the three flagged statuses go and only status 4 stays.
    unit->Dispel(0, 2, 0);
    EXPECT_EQ(unit->StatusSlotsOfType(0), (std::vector<int32_t>{4}));
    EXPECT_EQ(unit->StatusCount(7), 1);

    // Two of the three flagged statuses: draws 99 (of 3: 2) then 0 (of 2: 0).
    fill();
    // Pins the next two draws to 99 and 0. Index 2 of slots 1, 2, 3 removes slot 3, then index 0
    // of the remaining 1, 2 removes slot 1, which leaves 2 and 4.
    PlayerDataMgr::get_Instance()->SetBattleSeed({1, 0, 1});
    unit->Dispel(0, 2, 2);
    EXPECT_EQ(unit->StatusSlotsOfType(0), (std::vector<int32_t>{2, 4}));
    // One slot by its type.
    unit->Dispel(2, 1, 0);
    // Nothing changed, because status 2 carries the flag and type 1 does not match it, even when
    // its slot is named.
    EXPECT_EQ(unit->StatusSlotsOfType(0), (std::vector<int32_t>{2, 4}));
    unit->Dispel(2, 2, 0);
    // A slot number beyond the range must leave the other statuses alone.
    unit->Dispel(22, 0, 0);
    EXPECT_EQ(unit->StatusSlotsOfType(0), (std::vector<int32_t>{4}));
}

TEST_F(BattleStatusSlotsTest, TheTurnTickEndsStatuses)
{
    StoreStatuses(2);
    BattleManData* unit = Place(UnitRecord(0, 0, 1, 100, 100));
    unit->AddStatus(Status(1), 0, 0, 0, {});
    unit->AddStatus(Status(2), 0, 0, 0, {});
    // Cooldowns of 1 and 2 run through three ticks, so they have to stop at 0 and not count below
    // it.
    unit->Slots().effectB.byteB = 1;
    unit->Slots().effects->Data()[3].byteB = 2;
    for (int32_t turn = 0; turn < 3; ++turn)
        unit->TickTurn();
    // Status 1 had 3 turns and is gone after the third tick, taking its share of counter 7 with
    // it. Status 2 had 4 and needs one more tick.
    EXPECT_EQ(unit->StatusSlotsOfType(0), (std::vector<int32_t>{2}));
    EXPECT_EQ(unit->StatusCount(7), 1);
    EXPECT_EQ(unit->Slots().effectB.byteB, 0);
    EXPECT_EQ(unit->Slots().effects->Data()[3].byteB, 0);
    unit->TickTurn();
    EXPECT_TRUE(unit->StatusSlotsOfType(0).empty());
    EXPECT_EQ(unit->StatusCount(7), 0);
}
} // namespace

namespace
{
TEST_F(BattleStatusSlotsTest, EffectHandlersPutOnAndTakeOffStatuses)
{
    StoreStatuses(2);
    // With every draw 0 the results do not depend on the position in the page, and a chance of 0
    // must fail even on the lowest roll.
    StoreRandomPages({std::vector<uint8_t>(100, 0)});
    BattleManData* caster = Place(UnitRecord(0, 0, 1, 100, 100));
    BattleManData* target = Place(UnitRecord(1, 0, 2, 100, 100));
    EffectContext context;
    context.Reset();
    EffectLine casterLine, targetLine;
    // Chance 0 of 10000 fails: code 15.
    EXPECT_FALSE(BattleRules::ApplyEffect({2, 1, 0, 0, 0, 0}, caster, target, true, casterLine, targetLine, context));
    EXPECT_EQ(targetLine.kind, 5);
    EXPECT_EQ(targetLine.code, 15);
    EXPECT_TRUE(BattleRules::ApplyEffect({2, 1, 10000, 0, 0, 0}, caster, target, true, casterLine, targetLine, context));
    EXPECT_EQ(targetLine.code, 14);
    EXPECT_EQ(targetLine.value, 1);
    EXPECT_EQ(target->GetStatusEntry(1).index, 0); // the caster's side as source
    EXPECT_EQ(target->StatusCount(7), 1);
    // A status row that does not exist is refused.
    EXPECT_TRUE(BattleRules::ApplyEffect({2, 9, 10000, 0, 0, 0}, caster, target, true, casterLine, targetLine, context));
    // The call returned true although no status was added, so the outcome has to be read from the
    // line's code, not from the return value.
    EXPECT_EQ(targetLine.code, 15);
    // On the caster, then both taken off again.
    EXPECT_TRUE(BattleRules::ApplyEffect({16, 2, 10000, 0, 0, 0}, caster, target, true, casterLine, targetLine, context));
    EXPECT_EQ(casterLine.code, 14);
    EXPECT_EQ(caster->StatusSlotsOfType(0), (std::vector<int32_t>{2}));
    // Kind 3 clears on the target and kind 17 on the caster, just as kind 2 adds to the target and
    // kind 16 to the caster.
    EXPECT_TRUE(BattleRules::ApplyEffect({3, 1, 0, 0, 0, 0}, caster, target, true, casterLine, targetLine, context));
    EXPECT_TRUE(target->StatusSlotsOfType(0).empty());
    EXPECT_TRUE(BattleRules::ApplyEffect({17, 1, 2, 0, 0, 0}, caster, target, true, casterLine, targetLine, context));
    EXPECT_TRUE(caster->StatusSlotsOfType(0).empty());
    EXPECT_EQ(caster->StatusCount(7), 0);
}
} // namespace

namespace
{
TEST_F(BattleStatusSlotsTest, CleansingTakesOffOnlyStatusesWithFlagFour)
{
    // Statuses 1-3 in slots 1-3, each adding 1 to counter 7; 1 and 3 carry flag 4.
    BattleTableWriter::StoreEffectLists({{1, {{9, 0, 0, 0, 0, 0}}}});
    // Flag 4 counts from one, so it is the bit 0b1000. Status 3 also has the lowest bit and status
    // 2 has only that one, which shows that the lowest bit neither causes nor prevents the
    // cleansing.
    BattleTableWriter::StoreStatuses({{1, 5, 1, 1, 0, 0, 1, 0b1000}, {2, 5, 1, 2, 0, 0, 1, 0b0001}, {3, 5, 1, 3, 0, 0, 1, 0b1001}});
    BattleManData* unit = Place(UnitRecord(0, 0, 1, 100, 100));
    for (uint16_t id = 1; id <= 3; ++id)
        ASSERT_TRUE(unit->AddStatus(Status(id), 0, 1, 0, {}));
    ASSERT_EQ(unit->StatusCount(7), 3);
    unit->CleanseFlagged();
    // A cleared slot reads as id 0. Each removed status also takes back its 1 from counter 7,
    // which falls from 3 to 1.
    EXPECT_EQ(unit->GetStatusEntry(1).row.id, 0);
    EXPECT_EQ(unit->GetStatusEntry(2).row.id, 2);
    EXPECT_EQ(unit->GetStatusEntry(3).row.id, 0);
    EXPECT_EQ(unit->StatusCount(7), 1);
}
} // namespace
