// The battle unit record: attributes cut to their widths, HP and energy within their bounds, the
// side totals following every change of HP, the ally tables, and what the unit tells its view.
#include "game/data/records/StatusEffectRow.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "tests/game/features/battle/rules/BattleFixtures.h"

#include <string>

namespace
{
using BattleManDataTest = BattleTest;

// A fresh unit gets its base, then one more AddBase change, and the attribute is read back. No
// bonus is set, so GetAttribute shows the bare base.
TEST_F(BattleManDataTest, BaseChangesStayWithinTheFieldWidth)
{
    struct Case
    {
        // The attribute filled first and read at the end. It differs from id where the change goes
        // through a percent id or an id without a field.
        int32_t baseId;
        uint32_t base;
        int32_t id;
        int32_t v;
        uint32_t expected;
    };
    // The cuts worked out: 3 + 300 = 303, less 256 is 47; 65000 + 1000 = 66000, less 65536 is 464;
    // 4000000000 + 500000000, less 4294967296, is 205032704. For id 42 the change is 500 x 0.001 x
    // 200 = 100, and 200 + 100 = 300 is cut to 44.
    const Case cases[] = {
        {14, 3, 14, -5, 0}, // below 0: 0
        {14, 9, 14, -5, 4},
        {14, 3, 14, 300, 47},         // a byte attribute is cut to 8 bits
        {16, 65535, 16, 2, 1},        // a 16-bit attribute wraps
        {8, 65000, 8, 1000, 464},     // attribute 8 is 16 bits wide in its 32-bit field
        {6, 4000000000u, 6, 500000000, 205032704u},
        {14, 200, 42, 500, 44},       // percent id of 14: + floor(500 x 0.001 x 200), cut
        {6, 1000, 34, -250, 750},     // percent id of 6
        {6, 999, 34, -1, 998},        // the floor of -0.999 is -1
        {6, 10, 9, 5, 10},            // ids without a field change nothing
        {6, 10, 99, 5, 10},
    };
    for (const Case& c : cases)
    {
        BattleManData* unit = Runtime::New<BattleManData>();
        // AddBase takes a signed 32-bit amount, so a larger base goes in by parts: 4000000000 is
        // added as twice 2000000000. A single cast would make it negative.
        for (uint32_t left = c.base; left > 0;)
        {
            const uint32_t step = left > 2000000000u ? 2000000000u : left;
            unit->AddBase(c.baseId, static_cast<int32_t>(step));
            left -= step;
        }
        unit->AddBase(c.id, c.v);
        EXPECT_EQ(unit->GetAttribute(c.baseId), c.expected) << c.id << " " << c.base << " " << c.v;
    }
}

// One attribute at a time gets a base and a bonus on a fresh unit. The record field, the bonus
// table and the sum are then checked apart, so a wrong mapping shows where it sits.
TEST_F(BattleManDataTest, EachAttributeIdReadsItsOwnFieldAndBonus)
{
    struct Case
    {
        int32_t id;
        // The index is id - 6 in each row. Ids 9 and 25 have no row, yet their places stay open:
        // 10 maps to 4 and 26 to 20.
        int32_t bonusIndex;
        // Widens the field to 32 bits, so byte, 16-bit and 32-bit attributes go through one
        // comparison.
        uint32_t (*field)(const BattleAttrEntry&);
    };
    const Case cases[] = {
        {6, 0, [](const BattleAttrEntry& a) { return static_cast<uint32_t>(a.attr1); }},
        {7, 1, [](const BattleAttrEntry& a) { return static_cast<uint32_t>(a.attr2); }},
        {8, 2, [](const BattleAttrEntry& a) { return static_cast<uint32_t>(a.attr3); }},
        {10, 4, [](const BattleAttrEntry& a) { return static_cast<uint32_t>(a.attr5); }},
        {11, 5, [](const BattleAttrEntry& a) { return uint32_t{a.attr6}; }},
        {12, 6, [](const BattleAttrEntry& a) { return uint32_t{a.attr7}; }},
        {13, 7, [](const BattleAttrEntry& a) { return uint32_t{a.attr8}; }},
        {14, 8, [](const BattleAttrEntry& a) { return uint32_t{a.attr9}; }},
        {15, 9, [](const BattleAttrEntry& a) { return uint32_t{a.attr10}; }},
        {16, 10, [](const BattleAttrEntry& a) { return uint32_t{a.attr11}; }},
        {17, 11, [](const BattleAttrEntry& a) { return uint32_t{a.attr12}; }},
        {18, 12, [](const BattleAttrEntry& a) { return uint32_t{a.attr13}; }},
        {19, 13, [](const BattleAttrEntry& a) { return uint32_t{a.attr14}; }},
        {20, 14, [](const BattleAttrEntry& a) { return uint32_t{a.attr15}; }},
        {21, 15, [](const BattleAttrEntry& a) { return uint32_t{a.attr16}; }},
        {22, 16, [](const BattleAttrEntry& a) { return uint32_t{a.attr17}; }},
        {23, 17, [](const BattleAttrEntry& a) { return uint32_t{a.attr18}; }},
        {24, 18, [](const BattleAttrEntry& a) { return uint32_t{a.attr19}; }},
        {26, 20, [](const BattleAttrEntry& a) { return uint32_t{a.attr20}; }},
    };
    for (const Case& c : cases)
    {
        BattleManData* unit = Runtime::New<BattleManData>();
        // The largest base is 126 and the largest sum 133, so even a byte attribute holds them
        // uncut.
        unit->AddBase(c.id, 100 + c.id);
        unit->AddBonus(c.id, 7);
        EXPECT_EQ(c.field(unit->GetRecord().core.attrs), static_cast<uint32_t>(100 + c.id)) << c.id;
        EXPECT_EQ(unit->GetBonus(c.bonusIndex), 7) << c.id;
        EXPECT_EQ(unit->GetAttribute(c.id), static_cast<uint32_t>(107 + c.id)) << c.id;
        // The range runs past both ends of the table and over ids 9 and 25, so an id without a
        // field must read 0 as well.
        for (int32_t other = -1; other <= 30; ++other)
            if (other != c.id)
            {
                EXPECT_EQ(unit->GetAttribute(other), 0u) << c.id << " " << other;
            }
    }
}

TEST_F(BattleManDataTest, AttributesAddBonusesAndNeverGoNegative)
{
    BattleManData* unit = Runtime::New<BattleManData>();
    unit->AddBase(15, 10);
    unit->AddBonus(15, 20);
    EXPECT_EQ(unit->GetAttribute(15), 30u);
    // The bonus itself may go below zero: 20 - 40 = -20, and 10 - 20 = -10 is raised to 0 when the
    // attribute is read.
    unit->AddBonus(15, -40);
    EXPECT_EQ(unit->GetAttribute(15), 0u);
    // Percent bonus: trunc(v x 0.001 x base), toward zero.
    unit->AddBase(10, 999);
    // -1 x 0.001 x 999 = -0.999 becomes 0 here, while the same sum through AddBase is floored to
    // -1. The two roundings must stay different.
    unit->AddBonus(38, -1);
    EXPECT_EQ(unit->GetBonus(4), 0);
    // -2000 x 0.001 x 999 = -1998, far below the base of 999, so the attribute reads 0.
    unit->AddBonus(38, -2000);
    EXPECT_EQ(unit->GetAttribute(10), 0u);
    // The group ids reach 6, 7, 8, 10 and 11.
    BattleManData* group = Runtime::New<BattleManData>();
    group->AddBase(56, 100);
    group->AddBase(57, 500);
    // The percent works on the base as it stands: 100 from id 56, plus 500 x 0.001 x 100 = 50 from
    // id 57, is 150. Then 100 x 0.001 x 150 = 15 makes 165.
    group->ApplyCorePercent(100);
    for (int32_t id : {6, 7, 8, 10, 11})
        EXPECT_EQ(group->GetAttribute(id), 165u) << id;
    EXPECT_EQ(group->GetAttribute(12), 0u);
    group->AddBonus(56, 5);
    EXPECT_EQ(group->GetAttribute(11), 170u);
}

TEST_F(BattleManDataTest, DamageAndHealingKeepHpAndTheSideTotalsInStep)
{
    BattleManData* unit = Place(UnitRecord(1, 4, 7, 1000, 300));
    // SumLivingMaxHp sets the side's HP total to the maximum as well, here 1000. The unit has 300,
    // so 700 is taken off by hand to bring the total in step before the changes under test.
    mgr->CountLiving(1);
    mgr->SumLivingMaxHp(1);
    mgr->AdjustLivingHp(1, false, 700);
    EXPECT_EQ(mgr->GetLivingHp(1), 300u);
    EXPECT_EQ(unit->HpPercent(), 30);

    // Heal returns what was really added: 700 were missing, so 200 of the 900 are lost.
    EXPECT_EQ(unit->Heal(900), 700);
    EXPECT_EQ(unit->GetHp(), 1000u);
    EXPECT_EQ(mgr->GetLivingHp(1), 1000u);

    // TakeDamage returns the HP it took and lowers the side total itself; the living count falls
    // only with the killing hit.
    EXPECT_EQ(unit->TakeDamage(400), 400u);
    EXPECT_EQ(mgr->GetLivingCount(1), 1);
    // Exactly the current HP kills and reports all of it.
    EXPECT_EQ(unit->TakeDamage(600), 600u);
    EXPECT_TRUE(unit->IsDead());
    EXPECT_FALSE(unit->IsAlive());
    EXPECT_EQ(mgr->GetLivingHp(1), 0u);
    EXPECT_EQ(mgr->GetLivingCount(1), 0);
    // More than is left takes only what is left.
    unit->SetHp(50);
    EXPECT_EQ(unit->TakeDamage(2000000000), 50u);
    EXPECT_EQ(unit->GetHp(), 0u);
    EXPECT_EQ(unit->HpPercent(), 0);
    // A record with an unset side is refused by the totals.
    BattleManData* loose = Runtime::New<BattleManData>();
    // The exception type is a pointer because the runtime throws its exceptions by pointer.
    EXPECT_THROW(loose->TakeDamage(1), System::IndexOutOfRangeException*);
}

// The gains add up from 0, so each expected value rests on the one before it.
TEST_F(BattleManDataTest, EnergyStaysWithinTenThousand)
{
    BattleManData* unit = Runtime::New<BattleManData>();
    unit->AddBase(26, 1000);
    // With attribute 26 at 1000 the true form gains 1100 and the false form 1000; being targeted
    // adds 300 here.
    unit->GainEnergyForAction(true);
    EXPECT_EQ(unit->GetEnergy(), 1100);
    unit->GainEnergyForAction(false);
    EXPECT_EQ(unit->GetEnergy(), 2100);
    unit->GainEnergyWhenTargeted();
    EXPECT_EQ(unit->GetEnergy(), 2400);
    unit->SetEnergy(9900);
    unit->GainEnergyForAction(true);
    EXPECT_EQ(unit->GetEnergy(), 10000);
    // The sum wraps at 16 bits before the cap.
    unit->AddBase(26, 64535);
    // Attribute 26 is now 1000 + 64535 = 65535. 9000 + 65535 = 74535 wraps to 8999, which is under
    // the cap and stays.
    unit->SetEnergy(9000);
    unit->GainEnergyForAction(false);
    EXPECT_EQ(unit->GetEnergy(), static_cast<uint16_t>(9000 + 65535));
    unit->SetEnergy(-5);
    EXPECT_EQ(unit->GetEnergy(), 0);
    // SetEnergy compares the full value: 70000 goes to the cap and is not first wrapped to 4464.
    unit->SetEnergy(70000);
    EXPECT_EQ(unit->GetEnergy(), 10000);
}

TEST_F(BattleManDataTest, FillingTakesTheNextSerialAndTheMaximumHp)
{
    // The reset puts the serial counter back to 1, which the serials below rely on.
    mgr->ResetBattle();
    BattleManData* first = Runtime::New<BattleManData>();
    // An HP argument of 0 means the full maximum, whatever current HP the record holds; another
    // value is taken as the starting HP.
    first->FillFromRecord(UnitRecord(0, 1, 5, 800, 0), 0);
    BattleManData* second = Runtime::New<BattleManData>();
    second->FillFromRecord(UnitRecord(0, 2, 6, 800, 0), 120);
    EXPECT_EQ(first->GetSerial(), 1);
    EXPECT_EQ(first->GetHp(), 800u);
    EXPECT_EQ(second->GetSerial(), 2);
    EXPECT_EQ(second->GetHp(), 120u);
    // A record above its bounds starts at them.
    BattleUnitState over = UnitRecord(0, 3, 7, 800, 0);
    // This word is the unit's starting energy, set far above the cap.
    over.effects.wordA = 60000;
    BattleManData* third = Runtime::New<BattleManData>();
    third->FillFromRecord(over, 5000);
    EXPECT_EQ(third->GetHp(), 800u);
    EXPECT_EQ(third->GetEnergy(), BattleManData::kMaxEnergy);
    first->ResetUnit();
    EXPECT_EQ(first->GetSerial(), 0);
    EXPECT_EQ(first->GetUnitId(), 0);
}

TEST_F(BattleManDataTest, AllyAffinityFollowsTheAngleDistance)
{
    // Own unit at slot 0 with angle 0; others at distances 5, 15, 45, 128 and 250 (= 6).
    BattleUnitState self = UnitRecord(0, 0, 1, 100, 100);
    BattleManData* unit = Place(self);
    // Pairs of slot and angle. The angles lie on a circle of 256 steps, so 250 is 256 - 250 = 6
    // away from 0.
    const std::pair<uint8_t, uint8_t> others[] = {{1, 5}, {2, 15}, {3, 45}, {4, 128}, {5, 250}};
    for (const auto& [slot, angle] : others)
    {
        BattleUnitState record = UnitRecord(0, slot, static_cast<uint16_t>(10 + slot), 100, 100);
        record.core.attrs.attr22 = angle;
        record.core.attrs.attr23 = 77;
        Place(record);
    }
    // The bonus step comes second, since its expected table is the affinity table just computed.
    unit->ComputeAllyAffinity();
    unit->ApplyAllyBonus();
    // By slot: distance 5 gives 20, 15 gives 10, 45 gives -10, 128 gives -50 and 6 gives 20. The
    // unit's own slot 0 and the empty slots 6 to 8 stay 0.
    const int32_t expected[9] = {0, 20, 10, -10, -50, 20, 0, 0, 0};
    for (int32_t i = 0; i < 9; ++i)
    {
        EXPECT_EQ(unit->GetAllyAffinity()[i], expected[i]) << i;
        EXPECT_EQ(unit->GetAllyBonus()[i], expected[i]) << i;
    }
    // A monster (template id) takes the others' fixed affinity and gets no bonus.
    self.word4 = 3;
    // Slot 3 held an affinity and a bonus of -10 from the first pass; the second pass must replace
    // both, the bonus with 0.
    unit->SetRecord(self);
    unit->ComputeAllyAffinity();
    unit->ApplyAllyBonus();
    EXPECT_EQ(unit->GetAllyAffinity()[3], 77);
    EXPECT_EQ(unit->GetAllyBonus()[3], 0);
}

// At namespace scope because the hooks below are lambdas without captures and can't reach a local
// log.
std::vector<std::string> g_ViewLog;

void NoteView(const std::string& line) { g_ViewLog.push_back(line); }

// One unit goes through its whole life with every hook writing a line, so the test checks the
// order of the calls as well as their values.
TEST_F(BattleManDataTest, TheViewHearsTheUnitsFillResetEnergyStatusEffectsAndDeath)
{
    // The 0 in the middle of the hit effects is passed over: 4100 and 4102 are the two preloads
    // expected.
    BattleTableWriter::StoreSkills({{.id = 31, .hitEffects = {4100, 0, 4102}}});
    BattleTableWriter::StoreEffectLists({{1, {}}});
    BattleTableWriter::StoreStatuses({{.id = 5, .duration = 3, .level = 1, .slot = 2, .mergeMode = 1,
                                       .replaceMode = 1, .effectListId = 0, .flags = 4},
                                      {.id = 6, .duration = 3, .level = 1, .slot = 3, .mergeMode = 1,
                                       .replaceMode = 1, .effectListId = 0, .flags = 0}});
    StatusEffectRow shown = DataMgr::get_Instance()->GetStatusEffect(5);
    ASSERT_TRUE(shown.HasFlag3());
    shown.effectEventId = 77;
    // This status lacks the flag, so clearing it must stay silent: the expected log has no stop
    // for 78.
    StatusEffectRow plain = DataMgr::get_Instance()->GetStatusEffect(6);
    plain.effectEventId = 78;

    // The hooks belong to the class and would outlive this test, so they are saved here and put
    // back before the log is compared.
    const BattleViewHooks saved = BattleManData::GetViewHooks();
    BattleViewHooks hooks;
    hooks.init = [](BattleManData*, int32_t serial, const BattleUnitState& record) {
        NoteView("init " + std::to_string(serial) + " unit " + std::to_string(record.word1));
    };
    hooks.reset = [](BattleManData* unit) { NoteView(unit->GetView() != nullptr ? "reset" : "reset bare"); };
    hooks.energy = [](BattleManData*, uint16_t energy) { NoteView("energy " + std::to_string(energy)); };
    hooks.stopEffect = [](BattleManData*, uint16_t id) { NoteView("stop " + std::to_string(id)); };
    // Handing back the view itself lets the death hook tell by a pointer comparison whether it got
    // the right object.
    hooks.gameObject = [](BattleManData* unit) { return unit->GetView(); };
    hooks.preloadEffect = [](uint16_t id) { NoteView("preload " + std::to_string(id)); };
    BattleManData::SetViewHooks(hooks);
    static System::Object* s_View = nullptr;
    BattleManData::SetDeathHook([](System::Object* target, int32_t scriptId, uint8_t slot) {
        NoteView(std::string(target == s_View ? "view" : "other") + " death " + std::to_string(scriptId) + " slot " +
                 std::to_string(slot));
    });
    g_ViewLog.clear();

    mgr->ResetBattle();
    BattleManData* unit = mgr->GetFormationSlot(1, 3);
    s_View = NewObject("view");
    // The view is set before the fill because the fill resets the unit first; without it the log
    // would open with "reset bare".
    unit->SetView(s_View);
    BattleUnitState record = UnitRecord(1, 3, 9, 500, 0);
    record.effects.effectC.id = 31;
    record.core.attrs.attr20 = 1000;
    // Reaches the death hook as its script id. The second unit leaves it unset and reports 0.
    record.valueB = 44;
    mgr->GetFormationSlot(1, 3)->FillFromRecord(record, 0);
    mgr->CountLiving(1);
    unit->GainEnergyForAction(true);
    ASSERT_TRUE(unit->AddStatus(shown, 0, 0, 0, {}));
    ASSERT_TRUE(unit->AddStatus(plain, 0, 0, 0, {}));
    unit->ClearStatus(2);
    unit->ClearStatus(3);
    unit->TakeDamage(500);
    // A hit on a unit already dead must not report a second death.
    unit->TakeDamage(1);
    unit->ClearUnit();
    // A unit without a view: the hooks still hear it (the presentation makes views on demand).
    BattleManData* bare = mgr->GetFormationSlot(1, 4);
    bare->FillFromRecord(UnitRecord(1, 4, 10, 50, 0), 0);
    bare->TakeDamage(50);

    BattleManData::SetViewHooks(saved);
    BattleManData::SetDeathHook(nullptr);
    // The fill gives the reset, init and preload lines. The energy is the record's 1000 plus 100.
    // The second reset comes from ClearUnit, and the bare unit has no object to hand to the death
    // hook, hence "other".
    const std::vector<std::string> expected = {
        "reset", "init 1 unit 9", "preload 4100", "preload 4102", "energy 1100", "stop 77",
        "view death 44 slot 3", "reset", "reset bare", "init 2 unit 10", "other death 0 slot 4",
    };
    EXPECT_EQ(g_ViewLog, expected);
}
} // namespace
