// The status modifier table over status and effect rows written by the table writer: each kind's
// change of the unit, removal restoring it, and the turn-start healing and damage.
#include "game/data/records/SkillEffectRow.h"
#include "game/data/records/StatusEffectRow.h"
#include "game/features/battle/rules/StatusModifierTable.h"
#include "tests/game/features/battle/rules/BattleFixtures.h"

namespace
{
// Checks that a status applied to a unit changes its counters, attributes and bonuses by the
// worked-out amounts, and that removing it takes the same amounts off again. StoreStatus writes
// the effect list and the status row that points to it into DataMgr, a test places a unit, and
// ApplyStatus finds the rows by the status id. The rows therefore have to be stored before a
// status is applied. The last test needs no rows: it sets the counters by hand and runs the turn
// start on them.
struct EntrySpec
{
    uint8_t kind;
    uint16_t w1, w2, w3;
};

// Status 1 whose effect list (row 1) holds the entries.
void StoreStatus(const std::vector<EntrySpec>& entries)
{
    DataMgr* data = DataMgr::get_Instance();
    // Column 0 is the row id, then come four entries of six columns. Entry e starts at column 1 +
    // e * 6, so w1 of entry 2 lands in column 14.
    data->StoreSkillEffectRows(LoadedRows<SkillEffectRow>("DataTable10", 1, [&](int32_t, std::vector<TableFieldValue>& v) {
        v[0].number = 1;
        for (size_t e = 0; e < 4; ++e)
        {
            // Places past the given entries are written as kind 0, so all 24 entry columns have a
            // defined value. More than four entries would be cut off.
            const EntrySpec spec = e < entries.size() ? entries[e] : EntrySpec{0, 0, 0, 0};
            const uint32_t fields[] = {spec.kind, spec.w1, spec.w2, spec.w3, 0, 0};
            for (size_t k = 0; k < 6; ++k)
                v[1 + e * 6 + k].number = fields[k];
        }
    }));
    data->StoreStatusEffectRows(LoadedRows<StatusEffectRow>("DataTable50", 1, [](int32_t, std::vector<TableFieldValue>& v) {
        v[0].number = 1;
        v[11].number = 1;
    }));
}

using StatusModifierTableTest = BattleTest;

// Applies and removes one entry at a time on a unit with 1000 maximum HP, looking at the one
// counter the case names.
TEST_F(StatusModifierTableTest, EachKindChangesItsCounterAndRemovalRestoresIt)
{
    struct Case
    {
        const char* name;
        EntrySpec entry;
        uint16_t level;
        int32_t reference;
        int32_t counter;
        int32_t expected;
    };
    // Shares count in ten-thousandths: 1000 * 500 / 10000 = 50, and 2000 * 500 / 10000 = 100 for
    // the reference. 1000 * 5 / 10000 falls below 1, which healing raises to 1 and damage leaves
    // at 0. By level, 7 + 3 * 2 = 13, 1 + 4 * 2 = 9 and 2 + 3 * 3 = 11.
    const Case cases[] = {
        {"heal share of max HP", {1, 2, 500, 0}, 1, 0, 1, 50},
        {"heal at least 1", {1, 2, 5, 0}, 1, 0, 1, 1},
        {"heal by level", {1, 0, 7, 3}, 2, 0, 1, 13},
        {"damage without lower bound", {2, 2, 5, 0}, 1, 0, 2, 0},
        {"damage share of the reference", {2, 3, 500, 0}, 1, 2000, 2, 100},
        {"kind 3", {3, 1, 4, 0}, 2, 0, 3, 9},
        {"kind 6", {6, 0, 0, 0}, 1, 0, 4, 1},
        {"kind 7", {7, 2, 3, 0}, 3, 0, 5, 11},
        {"kind 9", {9, 0, 0, 0}, 1, 0, 7, 1},
        {"kind 10", {10, 0, 0, 0}, 1, 0, 8, 1},
        {"kind 11", {11, 0, 0, 0}, 1, 0, 9, 1},
        {"kind 12 by w2", {12, 4, 6, 0}, 1, 0, 11, 6},
        {"kind 13 with w1", {13, 1, 0, 0}, 1, 0, 13, 1},
        {"kind 13 without", {13, 0, 0, 0}, 1, 0, 12, 1},
    };
    for (const Case& c : cases)
    {
        DataMgr::DestroyInstance();
        StoreStatus({c.entry});
        BattleManData* unit = Place(UnitRecord(0, 0, 1, 1000, 1000));
        // With all counters at 0, the value read after applying is exactly what the entry added.
        for (int32_t k = 0; k < BattleManData::kStatusCountCount; ++k)
            unit->SetStatusCount(k, 0);
        const StatusInstance status{1, c.level, 0, 0, c.reference};
        StatusModifierTable::ApplyStatus(status, false, unit);
        EXPECT_EQ(unit->StatusCount(c.counter), c.expected) << c.name;
        StatusModifierTable::ApplyStatus(status, true, unit);
        EXPECT_EQ(unit->StatusCount(c.counter), 0) << c.name;
    }
}

TEST_F(StatusModifierTableTest, SourcesAndAttributes)
{
    // Four entries in one status, applied together at level 2. The attribute entry gives 20 + 5 *
    // 2 = 30, and the last takes 800 * 2500 / 10000 = 200 from the source unit, which is why that
    // unit is placed too.
    StoreStatus({{8, 0, 0, 0}, {36, 16, 20, 5}, {5, 17, 100, 0}, {12, 3, 2500, 0}});
    Place(UnitRecord(1, 4, 9, 800, 800));
    BattleManData* unit = Place(UnitRecord(0, 0, 1, 1000, 1000));
    const StatusInstance status{1, 2, 1, 4, 0};
    StatusModifierTable::ApplyStatus(status, false, unit);
    EXPECT_EQ(unit->StatusCount(6), 15);
    EXPECT_EQ(unit->GetAttribute(16), 30u);
    EXPECT_EQ(unit->GetBonus(11), -100);
    // A quarter of the source's maximum HP.
    EXPECT_EQ(unit->StatusCount(10), 200);
    StatusModifierTable::ApplyStatus(status, true, unit);
    EXPECT_EQ(unit->StatusCount(6), 0);
    EXPECT_EQ(unit->StatusCount(10), 0);
    EXPECT_EQ(unit->GetAttribute(16), 0u);
    EXPECT_EQ(unit->GetBonus(11), 0);

    // Status 0 and statuses without a row change nothing.
    StatusModifierTable::ApplyStatusAtLevelOne(0, 1, 4, unit);
    // Id 77 has no row, while its source 1, 4 is a valid unit, so the missing row alone keeps the
    // counter at 0.
    StatusModifierTable::ApplyStatus(StatusInstance{77, 1, 1, 4, 0}, false, unit);
    EXPECT_EQ(unit->StatusCount(6), 0);
    StatusModifierTable::ApplyStatusAtLevelOne(1, 1, 4, unit);
    EXPECT_EQ(unit->StatusCount(6), 15);
}

TEST_F(StatusModifierTableTest, TurnStartHealsThenDamagesWithinTheHp)
{
    BattleManData* unit = Place(UnitRecord(1, 2, 5, 100, 20));
    mgr->CountLiving(1);
    mgr->SumLivingMaxHp(1);
    // Brings the side's total down from the summed maximum of 100 to the unit's real 20 HP, so
    // that unit and total start out in step.
    mgr->AdjustLivingHp(1, false, 80);
    unit->SetStatusCount(2, 30);
    std::vector<StatusPopupEntry> popups;
    StatusModifierTable::TurnStartEffects(unit, popups);
    EXPECT_EQ(unit->GetHp(), 0u);
    EXPECT_EQ(mgr->GetLivingHp(1), 0u);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].kind, 1);
    // The popup carries the full 30, although the unit had just 20 HP to lose.
    EXPECT_EQ(popups[0].value, 30);

    // Healing first, capped at the maximum; category 8 stops the damage.
    unit->SetHp(90);
    unit->SetStatusCount(1, 25);
    // Counter 2 still holds 30 from above, so HP ending at 100 shows that the damage was held
    // back: 90 + 25 is cut to 100 and nothing is taken off.
    unit->SetStatusCount(8, 1);
    popups.clear();
    StatusModifierTable::TurnStartEffects(unit, popups);
    EXPECT_EQ(unit->GetHp(), 100u);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].kind, 2);
    EXPECT_EQ(popups[0].style, 3);
}
} // namespace
