// The group-4 handlers of the player's own data and the group-6 handlers of its flags and
// progress: bodies from the frame writer, the player's data after each.
#include "game/data/AttributeCalc.h"
#include "game/data/DataMgr.h"
#include "game/data/records/ComboBonusRow.h"
#include "game/data/records/UpgradeCostRow.h"
#include "game/features/lineup/views/LineupHandlers.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/boards/BoardListMgr.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/features/notices/Window86QueueMgr.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "game/features/activities/PackOfferActivity.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "game/features/playerdata/PlayerFlagHandlers.h"
#include "game/features/playerdata/PlayerReplyHandlers.h"
#include "game/framework/PlayerInfo.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/script/EventScriptMgr.h"
#include "game/script/EventScriptRun.h"
#include "game/ui/gameutil/GameUtil.h"
#include "tests/game/framework/EchoTextSource.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Builds a unit row whose experience can be told from its id: Unit(1, 30, 0) carries 1000 + 1 =
// 1001. The pair, the valuesB entry and the tail byte are filled in as well, so that a byte
// comparison notices a codec that drops or shifts one of them.
PlayerRow Unit(uint16_t id, uint16_t level, uint8_t rank)
{
    PlayerRow row{};
    row.dataId = id;
    row.status = rank;
    row.valueA = level;
    row.valueB = 1000 + id;
    row.pairs[1] = PlayerRowPair{7, 3};
    row.valuesB[4] = 0xABCD;
    row.tail[3] = 0x5A;
    return row;
}

// Serialises through the row's own Write, so the frames sent and the bytes compared later share
// one layout of exactly kWireSize bytes.
std::vector<uint8_t> Bytes(const PlayerRow& row)
{
    uint8_t bytes[PlayerRow::kWireSize];
    row.Write(bytes);
    return std::vector<uint8_t>(bytes, bytes + PlayerRow::kWireSize);
}

// Resets the three singletons before and after each test, so that notice counts and ready flags
// start fresh. Other managers are not covered here: a test that uses DataMgr, LineupMgr,
// EventScriptMgr or the window managers has to destroy them itself.
class PlayerDataHandlersTest : public testing::Test
{
protected:
    PlayerDataHandlersTest()
    {
        PlayerDataMgr::DestroyInstance();
        FeatureStateMgr::DestroyInstance();
        PurchaseOfferMgr::DestroyInstance();
    }
    ~PlayerDataHandlersTest() override
    {
        // The listener is static state of the handler class and would outlive the test. Clearing
        // it here also covers a test that leaves early on a failed ASSERT.
        PlayerFlagHandlers::SetFlagChangeListener(nullptr);
        PlayerDataMgr::DestroyInstance();
        FeatureStateMgr::DestroyInstance();
        PurchaseOfferMgr::DestroyInstance();
    }

    // Calls the handler directly, with no dispatch by number. The fixed 4 and 0 are therefore used
    // for the group-6 handlers and the lineup handler too, and the body alone decides the outcome.
    static void Send(void (*handler)(Packet&), const FrameWriter& w)
    {
        Packet packet = HandlerPacket(4, 0, w.Body());
        handler(packet);
    }

    // Both accessors ask for the instance at each call instead of keeping a pointer, so they stay
    // valid across a DestroyInstance.
    PlayerDataMgr* Player() { return PlayerDataMgr::get_Instance(); }
    FeatureStateMgr* State() { return FeatureStateMgr::get_Instance(); }
};

// The level window 88's level pack noted for its prompt of a new band (kNoLevel: none).
uint16_t NotedLevel()
{
    // Without a pack the answer is a literal 0, so the comparisons with kNoLevel treat "no pack"
    // and "no level noted" alike as long as that constant is 0.
    LevelPackActivity* pack = Window88Mgr::get_Instance()->GetLevelPack();
    return pack != nullptr ? pack->GetPromptLevel() : 0;
}
} // namespace

TEST_F(PlayerDataHandlersTest, UnitRowsReloadTheTableAndSingleRowsComeAndGo)
{
    // Two occupied rows are put in first, so the empty table that follows has to clear them rather
    // than merely add nothing.
    Player()->StoreUnit(0, Unit(8, 8, 8));
    Player()->StoreUnit(50, Unit(9, 9, 9));
    FrameWriter none;
    // The frame starts with the unit count and then the number of rows that follow. The two are
    // independent: a count of 7 with 0 rows gives GetUnitCount() 7 and no occupied unit.
    none.PutUInt16(7).PutUInt16(0);
    Send(&PlayerDataHandlers::OnUnitRows, none);
    EXPECT_EQ(Player()->CountOccupiedUnits(), 0) << "an empty table of 100 rows";
    EXPECT_EQ(Player()->GetLevel(), 0);
    EXPECT_EQ(Player()->GetUnitCount(), 7);

    FrameWriter rows;
    // Announces four rows, of which two can be stored. The row for slot 100, one past the last
    // index 99, still carries its full bytes, so the reader has to consume them to stay aligned
    // for the next slot number.
    rows.PutUInt16(3).PutUInt16(4);
    rows.PutUInt16(0).PutBytes(Bytes(Unit(1, 30, 0)));
    rows.PutUInt16(4).PutBytes(Bytes(Unit(12, 20, 5)));
    rows.PutUInt16(100).PutBytes(Bytes(Unit(13, 1, 1))); // outside: skipped
    rows.PutUInt16(5).PutBytes({1, 2});                   // cut short
    Send(&PlayerDataHandlers::OnUnitRows, rows);
    EXPECT_EQ(Player()->CountOccupiedUnits(), 2);
    EXPECT_EQ(Player()->GetMainLevel(), 30);
    EXPECT_EQ(Player()->GetMainExp(), 1001u);
    // Unit row 0 is the player's role row: the level and the experience queries read it.
    EXPECT_EQ(Player()->GetLevel(), 30);
    // Resource kinds 6 and 12 both answer with row 0's experience, 1000 + 1 for unit id 1.
    EXPECT_EQ(GameUtil::GetResourceAmount(6), 1001u);
    EXPECT_EQ(GameUtil::GetResourceAmount(12), 1001u);
    // Writing the stored row out again checks the whole round trip, including the fields that have
    // no query of their own in this test.
    const PlayerRow stored = Player()->GetUnitRow(4);
    uint8_t out[PlayerRow::kWireSize];
    stored.Write(out);
    EXPECT_EQ(std::vector<uint8_t>(out, out + PlayerRow::kWireSize), Bytes(Unit(12, 20, 5))) << "byte-exact";

    // The cases run in order on the same table, so both expected numbers are running totals. They
    // start from the two units in slots 0 and 4: storing slot 9 makes three, and removing slot 4
    // makes two again.
    struct Case
    {
        uint8_t op;
        uint16_t slot;
        std::vector<uint8_t> row;
        int32_t occupied;
        int32_t notices;
    } cases[] = {
        {2, 9, {}, 2, 0},                         // op 2 removes even an empty slot
        {1, 9, Bytes(Unit(44, 2, 1)), 3, 1},      // feature state 4 with the unit id
        {1, 10, {1, 2, 3}, 3, 1},                 // a row cut short is not stored
        {2, 4, {}, 2, 1},
        {3, 9, Bytes(Unit(45, 2, 1)), 2, 1},      // other ops: nothing
        {1, 300, Bytes(Unit(46, 2, 1)), 2, 1},    // outside the rows
    };
    for (const Case& c : cases)
    {
        FrameWriter w;
        // A removal sends just the op and the slot; the row bytes matter for op 1 alone.
        w.PutByte(c.op).PutUInt16(c.slot).PutBytes(c.row);
        Send(&PlayerDataHandlers::OnUnitRow, w);
        EXPECT_EQ(Player()->CountOccupiedUnits(), c.occupied) << int(c.op) << "/" << c.slot;
        EXPECT_EQ(State()->GetNoticeCount(), c.notices) << int(c.op) << "/" << c.slot;
    }
    // Still the id from the one row that was stored, so neither the removals nor the rejected rows
    // announced anything after it.
    EXPECT_EQ(State()->GetLastValue(), 44);
}

// The roster's arrival is the player's data the units' values come from: it marks the data ready
// and computes every unit's stats, which stay 0 while the data is not ready.
TEST_F(PlayerDataHandlersTest, TheRostersArrivalMarksTheDataReadyAndComputesEveryUnitsStats)
{
    // A local destructor runs on every way out of the test, including the return made by a failing
    // ASSERT, so the game tables do not leak into the next test.
    struct Gone
    {
        ~Gone() { DataMgr::DestroyInstance(); }
    } gone;
    DataMgr* data = DataMgr::get_Instance();
    CharacterRow character{};
    character.Init(0);
    // The records are tied to the units by number: character id 20 and grade level 3 match the
    // dataId and the status byte of the Unit(20, ..., 3) rows below.
    character.id = 20;
    character.valuesA = {30, 40, 50, 60, 70};
    auto* characters = System::ArrayOf<CharacterRow>::New(1);
    characters->At(0) = character;
    data->StoreCharacterRows(characters);
    UpgradeCostRow grade{};
    grade.level = 3;
    grade.value2 = 150;
    grade.materials = System::ArrayOf<CostItemEntry>::New(UpgradeCostRow::kMaterialCount);
    auto* grades = System::ArrayOf<UpgradeCostRow>::New(1);
    grades->At(0) = grade;
    data->StoreDataTable74(grades);

    const PlayerRow main = Unit(20, 12, 3);
    const PlayerRow other = Unit(20, 30, 3);
    // Relies on the fixture having destroyed the previous instance; a ready flag left over from
    // another test would make the zero checked below meaningless.
    ASSERT_FALSE(Player()->IsReady());
    Player()->StoreUnit(3, other);
    // A count of 4 takes in slot 3, so the zero below is put down to the missing ready flag and
    // not to a slot outside the count.
    Player()->SetUnitCount(4);
    Player()->RecomputeAllUnits();
    EXPECT_EQ(AttributeCalc::FinalValue(Player()->GetUnitStats(3).values, 1), 0) << "not ready: nothing computed";

    FrameWriter rows;
    rows.PutUInt16(4).PutUInt16(2);
    rows.PutUInt16(0).PutBytes(Bytes(main));
    rows.PutUInt16(3).PutBytes(Bytes(other));
    Send(&PlayerDataHandlers::OnUnitRows, rows);
    EXPECT_TRUE(Player()->IsReady());
    for (const auto& [slot, row] : {std::pair<int32_t, PlayerRow>{0, main}, {3, other}})
    {
        // The expected value is computed afresh from the same row instead of being written down as
        // a number, so the check holds if the formula changes and still fails if the stored stats
        // were not recomputed.
        const int64_t expected = AttributeCalc::FinalValue(Player()->PreviewUnitStats(slot, row).values, 1);
        // Without this check, two zeros would compare equal and the next line would pass with
        // nothing computed.
        EXPECT_GT(expected, 0) << "slot " << slot;
        EXPECT_EQ(AttributeCalc::FinalValue(Player()->GetUnitStats(slot).values, 1), expected) << "slot " << slot;
        EXPECT_GT(Player()->GetUnitStats(slot).power, 0) << "slot " << slot;
    }
}

TEST_F(PlayerDataHandlersTest, NewUnitsAboveGradeOneQueueForTheirNotice)
{
    // Characters 44 (grade 2) and 45 (grade 1).
    auto* characters = System::ArrayOf<CharacterRow>::New(2);
    const uint8_t grades[] = {2, 1};
    for (int32_t i = 0; i < 2; ++i)
    {
        CharacterRow& row = characters->At(i);
        row.Init(0);
        row.id = static_cast<uint16_t>(44 + i);
        row.grade = grades[i];
    }
    // Both managers are dropped before use: the character table must hold just these two records,
    // and the queue has to start empty because the cases count its entries.
    DataMgr::DestroyInstance();
    DataMgr::get_Instance()->StoreCharacterRows(characters);
    Window86QueueMgr::DestroyInstance();
    // The queued numbers are running totals, so a repeated 1 means that the case added nothing.
    // The last case queues character 44 a second time from another slot and reaches 2: equal ids
    // are not merged.
    struct Case
    {
        uint16_t slot;
        uint16_t unit;
        int32_t queued;
    } cases[] = {
        {9, 44, 1},  // grade 2 beside the main slot: queued with its status byte
        {10, 45, 1}, // grade 1: not queued
        {0, 44, 1},  // the main slot: not queued
        {11, 99, 1}, // no character record: not queued
        {12, 44, 2},
    };
    for (const Case& c : cases)
    {
        FrameWriter w;
        w.PutByte(1).PutUInt16(c.slot).PutBytes(Bytes(Unit(c.unit, 2, 3)));
        Send(&PlayerDataHandlers::OnUnitRow, w);
        EXPECT_EQ(Window86QueueMgr::get_Instance()->GetQueuedCount(), c.queued) << c.slot << "/" << c.unit;
    }
    EXPECT_EQ(Window86QueueMgr::get_Instance()->IndexOf(44), 0);
    // Showing the character makes its entry the current one, which is how the queued parameter can
    // be read. The 3 expected below is the rank given to Unit, not the level 2 or the grade 2.
    Window86QueueMgr::get_Instance()->Show(44, nullptr);
    Window86Item* shown = Window86QueueMgr::get_Instance()->GetCurrent();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Param, 3);
    Window86QueueMgr::DestroyInstance();
    DataMgr::DestroyInstance();
}

TEST_F(PlayerDataHandlersTest, OneUnitRowChangesByKind)
{
    // Every case edits this same row in slot 3, so each one starts from what the earlier cases
    // left.
    Player()->StoreUnit(3, Unit(20, 5, 1));
    struct Case
    {
        uint8_t kind;
        std::vector<uint8_t> rest;
        std::function<void(const PlayerRow&)> check;
    };
    // Multi-byte numbers are little-endian: in kind 6 the bytes 1, 2, 0, 0 read as 0x201. Kind 7
    // packs a 16-bit id, then the level and the experience as 32 bits each. Kind 4 sends a single
    // value, yet valuesB[4], which Unit set to 0xABCD, must end at 0, so the list is replaced and
    // not patched.
    const Case cases[] = {
        {0, {}, [](const PlayerRow& r) { EXPECT_EQ(r.dataId, 20); }},
        {1, {4}, [](const PlayerRow& r) { EXPECT_EQ(r.status, 4); }},
        {2, {2, 9, 0, 8, 0}, [](const PlayerRow& r) { EXPECT_EQ(r.pairs[2].key, 9); EXPECT_EQ(r.pairs[2].amount, 8); }},
        {2, {4, 9, 0, 8, 0}, [](const PlayerRow& r) { EXPECT_EQ(r.pairs[3].key, 0) << "a pair index past the row"; }},
        {3, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0}, [](const PlayerRow& r) { EXPECT_EQ(r.valuesA[4], 5); }},
        {4, {6, 0}, [](const PlayerRow& r) { EXPECT_EQ(r.valuesB[0], 6); EXPECT_EQ(r.valuesB[4], 0); }},
        {6, {40, 0, 0, 0, 1, 2, 0, 0}, [](const PlayerRow& r) { EXPECT_EQ(r.Level(), 40); EXPECT_EQ(r.Exp(), 0x201u); }},
        {7, {21, 0, 41, 0, 0, 0, 0, 0, 0, 0}, [](const PlayerRow& r) { EXPECT_EQ(r.dataId, 21); EXPECT_EQ(r.Level(), 41); }},
    };
    for (const Case& c : cases)
    {
        FrameWriter w;
        // The slot is one byte here, whereas OnUnitRow reads a 16-bit slot after its op.
        w.PutByte(c.kind).PutByte(3).PutBytes(c.rest);
        Send(&PlayerDataHandlers::OnUnitRowChange, w);
        SCOPED_TRACE(int(c.kind));
        c.check(Player()->GetUnitRow(3));
    }
    EXPECT_EQ(State()->GetLastKind(), 16);
    EXPECT_EQ(State()->GetLastValue(), 56);
}

TEST_F(PlayerDataHandlersTest, FormationsReplaceTheThreeAndMarkTheCurrentOnesUnits)
{
    Player()->StoreUnit(0, Unit(1, 10, 0));
    Player()->StoreUnit(2, Unit(5, 10, 0));
    FrameWriter w;
    // The leading byte is the index of the formation that becomes current. Three blocks follow,
    // each a 32-bit value and six pairs of unit slot and position.
    w.PutByte(1);
    for (int32_t f = 0; f < 3; ++f)
    {
        w.PutInt32(f == 1 ? -1 : 100 + f);
        for (int32_t e = 0; e < 6; ++e)
        {
            // Formation 0 alone gets units: slot 0 at position 3 and slot 2 at position 4. A pair
            // of 255s stands for an empty place.
            const bool placed = f == 0 && e < 2;
            w.PutByte(placed ? static_cast<uint8_t>(e * 2) : 255).PutByte(placed ? static_cast<uint8_t>(e + 3) : 255);
        }
    }
    Send(&PlayerDataHandlers::OnFormations, w);
    EXPECT_EQ(Player()->GetCurrentFormationIndex(), 1);
    EXPECT_EQ(Player()->GetFormationValue(0), 100);
    EXPECT_EQ(Player()->GetFormationValue(1), -1);
    // An entry packs the unit slot into the low byte and the position into the high byte, here 2 +
    // 4 * 256 = 1026. Asking for a seventh entry answers 0 instead of reading past the six.
    EXPECT_EQ(Player()->GetFormationEntry(0, 1), 2 | (4 << 8));
    EXPECT_EQ(Player()->GetFormationEntry(0, 6), 0);
    // Formation 1 holds no units, so this mark can come just from formation 0, the index a fresh
    // player has before the frame's own index is taken over.
    EXPECT_EQ(Player()->GetUnitRow(2).inFormation, 1) << "formation 0 was current when marked";
}

TEST_F(PlayerDataHandlersTest, CountersByKindAndFlagsAndEntries)
{
    // Each kind keeps its own width of the 32-bit value: kind 11 keeps 16 bits (0x12345 becomes
    // 0x2345), kind 15 keeps 8 (0x1FF becomes 0xFF), and kind 20 keeps 70000 whole. Kinds 25, 31
    // and 0 are not stored, so their counters stay 0.
    struct Case
    {
        uint8_t kind;
        uint32_t value;
        int32_t counter;
        int32_t stored;
    } cases[] = {
        {11, 0x12345, 11, 0x2345}, {13, 9, 13, 9}, {14, 70, 14, 70}, {15, 0x1FF, 15, 0xFF}, {20, 70000, 20, 70000},
        {100, 5, 100, 5}, {25, 3, 25, 0}, {31, 3, 31, 0}, {0, 3, 0, 0},
    };
    for (const Case& c : cases)
    {
        FrameWriter w;
        w.PutByte(c.kind).PutUInt32(c.value);
        Send(&PlayerDataHandlers::OnCounter, w);
        EXPECT_EQ(Player()->GetCounter(c.counter), c.stored) << int(c.kind);
    }
    // Kinds 13 and 14 are also the amounts the shops read: the money and the second currency.
    EXPECT_EQ(Player()->GetResourceAmount(PlayerDataHandlers::kMoneyResource), 9u);
    EXPECT_EQ(Player()->GetResourceAmount(PlayerDataHandlers::kSecondCurrencyResource), 70u);
    FrameWriter units;
    // Kind 12 goes to the unit count and keeps 16 bits: 0x10009 becomes 9.
    units.PutByte(12).PutUInt32(0x10009);
    Send(&PlayerDataHandlers::OnCounter, units);
    EXPECT_EQ(Player()->GetUnitCount(), 9);
    FrameWriter tier;
    // Kind 101 keeps the low byte, so 0x304 gives 4, and one store has to satisfy all three level
    // queries below.
    tier.PutByte(101).PutUInt32(0x304);
    Send(&PlayerDataHandlers::OnCounter, tier);
    EXPECT_EQ(Player()->GetTier(), 4);
    EXPECT_EQ(Player()->GetSecondLevel(), 4) << "the level the features compare";
    EXPECT_EQ(Player()->GetByteA(), 4) << "the level the scripts and used-up offers compare";

    FrameWriter grow;
    grow.PutUInt32(50);
    // Static, so that the lambdas below can reach it without capturing anything. It is cleared by
    // hand because it keeps its content if the test runs again in the same process.
    static std::vector<std::string> s_Followed;
    s_Followed.clear();
    // The first listener belongs to counter 84 and the second to the other counters. The first one
    // reads the counter while it runs, so its text shows 50 only if the value was stored before
    // the call.
    PlayerDataHandlers::SetCounterListeners([] { s_Followed.push_back("84 is " + std::to_string(PlayerDataMgr::get_Instance()->GetCounter(84))); },
                                            [] { s_Followed.push_back("counter"); });
    Send(&PlayerDataHandlers::OnCounter, tier);
    Send(&PlayerDataHandlers::OnCounter84, grow);
    // The fixture's destructor resets the flag listener but not these two, so they are removed
    // here.
    PlayerDataHandlers::SetCounterListeners(nullptr, nullptr);
    EXPECT_EQ(s_Followed, (std::vector<std::string>{"counter", "84 is 50"})) << "the listeners run after the store";
    // Back to 0, so that the next 50 counts as growth and announces 3; the same 50 sent again is
    // no growth and announces 32.
    Player()->SetCounter(84, 0);
    Send(&PlayerDataHandlers::OnCounter84, grow);
    EXPECT_EQ(State()->GetLastValue(), 3);
    Send(&PlayerDataHandlers::OnCounter84, grow);
    EXPECT_EQ(State()->GetLastValue(), 32) << "not growing";
    EXPECT_EQ(Player()->GetCounter(84), 50);
    // The same amount is resource 1, the currency the shops and paid actions compare prices with.
    EXPECT_EQ(Player()->GetResourceAmount(PlayerDataHandlers::kCurrencyResource), 50u);

    FrameWriter flagByte;
    // Flags are numbered from 1, eight to a byte: byte 1 covers flags 9 to 16, and 0x81 sets its
    // lowest and highest bits, which are flags 9 and 16.
    flagByte.PutUInt16(1).PutByte(0x81);
    Send(&PlayerDataHandlers::OnFlagByte, flagByte);
    EXPECT_TRUE(Player()->IsFlagSet(9));
    EXPECT_TRUE(Player()->IsFlagSet(16));
    FrameWriter clear;
    // Op 2 clears and op 1 sets; the flag number is the same one-based number that IsFlagSet
    // takes.
    clear.PutByte(2).PutUInt16(9);
    Send(&PlayerDataHandlers::OnFlag, clear);
    EXPECT_FALSE(Player()->IsFlagSet(9));
    FrameWriter set;
    set.PutByte(1).PutUInt16(8000);
    Send(&PlayerDataHandlers::OnFlag, set);
    EXPECT_TRUE(Player()->IsFlagSet(8000));
    EXPECT_EQ(State()->GetLastKind(), 24);

    FrameWriter entry;
    entry.PutByte(7).PutUInt16(3).PutUInt16(4);
    Send(&PlayerDataHandlers::OnEntry, entry);
    EXPECT_EQ(Player()->GetEntry(7).second, 4);
    FrameWriter cleared;
    // Clearing needs no more than the entry's index, while storing sends the index and two 16-bit
    // values.
    cleared.PutByte(7);
    Send(&PlayerDataHandlers::OnEntryCleared, cleared);
    EXPECT_EQ(Player()->GetEntry(7).first, 0);

    FrameWriter texts;
    texts.PutText(u"first").PutText(u"second");
    Send(&PlayerDataHandlers::OnTexts, texts);
    EXPECT_EQ(System::String::ToUtf8(Player()->GetTextB()), "second");
    FrameWriter name;
    // The explicit length of 6 keeps the two trailing zero characters. Built from the literal
    // alone, the string would end at the first of them and there would be no padding to clean.
    name.PutText(std::u16string(u"Ayla\0\0", 6));
    Send(&PlayerDataHandlers::OnName, name);
    EXPECT_EQ(System::String::ToUtf8(Player()->GetName()), "Ayla") << "cleaned of its padding";
    EXPECT_EQ(System::String::ToUtf8(PlayerInfo::get_Instance()->get_Name()), "Ayla") << "the name the markup shows";
}

TEST_F(PlayerDataHandlersTest, GroupSixFlagsProgressBoardsAndOffers)
{
    static std::vector<std::pair<int, int>> changes;
    changes.clear();
    PlayerFlagHandlers::SetFlagChangeListener([](uint8_t op, uint16_t bit) { changes.emplace_back(op, bit); });
    // Op 1 sets and op 2 clears, while op 3 leaves the flag alone. The notices are running totals
    // and rise on op 1 only, even for flag 4097, which lies past the 4096 stored flags and stays
    // unset.
    struct Case
    {
        uint8_t op;
        uint16_t bit;
        bool set;
        int32_t notices;
    } flags[] = {{1, 12, true, 1}, {3, 12, true, 1}, {2, 12, false, 1}, {1, 4096, true, 2}, {1, 4097, false, 3}};
    for (const Case& c : flags)
    {
        FrameWriter w;
        // A 32-bit value comes before the op and the flag number here, unlike OnFlag, whose frame
        // starts with the op.
        w.PutUInt32(0xFFFFFFFF).PutByte(c.op).PutUInt16(c.bit);
        Send(&PlayerFlagHandlers::OnFlagBit, w);
        EXPECT_EQ(Player()->IsFlagSet2(c.bit), c.set) << int(c.op) << "/" << c.bit;
        EXPECT_EQ(State()->GetNoticeCount(), c.notices) << int(c.op) << "/" << c.bit;
    }
    // The listener hears of all five messages, including op 3 and the flag outside the set, so it
    // follows messages and not changes.
    EXPECT_EQ(changes.size(), 5u);

    // The two halves are 512 progress bytes and 512 flag bytes, the latter giving 512 * 8 = 4096
    // flags. The byte 0x21 holds 1 in its low nibble and 2 in its high one; the 0x01 at offset 512
    // is flag 1.
    std::vector<uint8_t> blocks(1024);
    blocks[0] = 0x21;
    blocks[512] = 0x01;
    FrameWriter skipped;
    // The blocks are taken when the leading byte is 1; with a 2 the same data must change nothing.
    skipped.PutByte(2).PutCompressed(blocks);
    Send(&PlayerFlagHandlers::OnFlagBlocks, skipped);
    EXPECT_EQ(Player()->GetNibble(1, 2), 0);
    FrameWriter shortBlocks;
    // 1000 of the 1024 bytes include the 0x21 at the front, so a nibble that is still 0 shows that
    // a short block is refused as a whole and not applied in part.
    shortBlocks.PutByte(1).PutCompressed(std::vector<uint8_t>(blocks.begin(), blocks.begin() + 1000));
    Send(&PlayerFlagHandlers::OnFlagBlocks, shortBlocks);
    EXPECT_EQ(Player()->GetNibble(1, 2), 0);
    FrameWriter whole;
    whole.PutByte(1).PutCompressed(blocks);
    Send(&PlayerFlagHandlers::OnFlagBlocks, whole);
    EXPECT_EQ(Player()->GetNibble(1, 1), 1);
    EXPECT_EQ(Player()->GetNibble(1, 2), 2);
    // The progress bytes are the counters the stage and event rules read.
    EXPECT_EQ(PlayerProgress::get_Instance()->GetUseCounter(1), 1);
    EXPECT_EQ(PlayerProgress::get_Instance()->GetEventCounter(1, 2), 2);
    EXPECT_EQ(PlayerProgress::get_Instance()->GetUseCounter(2), 0);
    EXPECT_TRUE(Player()->IsFlagSet2(1));
    EXPECT_FALSE(Player()->IsFlagSet2(12)) << "the whole second set replaced";

    FrameWriter progress;
    // The message counts bytes from 0 and the queries count from 1, so 511 is the last byte and is
    // read as 512. In 0x70 the high nibble, counter 2, is 7.
    progress.PutUInt16(511).PutByte(0x70);
    Send(&PlayerFlagHandlers::OnProgressByte, progress);
    EXPECT_EQ(Player()->GetNibble(512, 2), 7);
    EXPECT_EQ(PlayerProgress::get_Instance()->GetEventCounter(512, 2), 7);
    EXPECT_EQ(PlayerProgress::get_Instance()->GetUseCounter(513), PlayerProgress::kCounterBeyond);
    FrameWriter past;
    // Index 512 is one past the last progress byte; sending it exercises the upper bound.
    past.PutUInt16(512).PutByte(0x70);
    Send(&PlayerFlagHandlers::OnProgressByte, past);

    // A row is set first, so that the count of 0 below speaks for the clearing and not for a list
    // nobody had touched.
    BoardListMgr::get_Instance()->SetRowA(0, nullptr);
    FrameWriter boards;
    boards.PutByte(1).PutByte(0);
    Send(&PlayerFlagHandlers::OnBoards, boards);
    EXPECT_EQ(BoardListMgr::get_Instance()->GetRowACount(), 0) << "rows cleared even for 0 rows";

    // Both counts are running totals. An offer used 3 of 3 times goes to the limit count, one that
    // costs too much adds to neither, and the one for 10 with uses left asks for a confirmation.
    struct Offer
    {
        uint32_t price;
        uint8_t used;
        uint8_t limit;
        int32_t confirms;
        int32_t limits;
    } offers[] = {{900, 3, 3, 0, 1}, {900, 1, 3, 0, 1}, {10, 1, 3, 1, 1}};
    // Holding 100 of resource 2 puts a price of 900 out of reach and leaves 10 affordable.
    Player()->SetResourceAmount(2, 100);
    for (const Offer& o : offers)
    {
        FrameWriter w;
        w.PutByte(2).PutUInt32(o.price).PutByte(o.used).PutByte(o.limit);
        Send(&PlayerFlagHandlers::OnPurchaseOffer, w);
        EXPECT_EQ(PurchaseOfferMgr::get_Instance()->GetConfirmCount(), o.confirms) << o.price;
        EXPECT_EQ(PurchaseOfferMgr::get_Instance()->GetLimitOfferCount(), o.limits) << o.price;
    }
}

TEST_F(PlayerDataHandlersTest, LevelBlocksTalentTablesAndCounter35)
{
    Player()->StoreUnit(0, Unit(1, 10, 0));
    Player()->StoreUnit(4, Unit(6, 3, 2));

    // 4/10: the same level keeps the feature state; a new one announces it; a short block is
    // left out.
    // Window 88's level pack notes the level before the change, for its prompt of a new band.
    Window88Mgr::DestroyInstance();
    FrameWriter same;
    // The level equals the stored 10, so no notice may be raised, yet the experience that comes
    // with it is still taken over.
    same.PutInt32(10).PutInt32(555);
    Send(&PlayerDataHandlers::OnMainLevel, same);
    EXPECT_EQ(NotedLevel(), LevelPackActivity::kNoLevel) << "no change yet";
    EXPECT_EQ(Player()->GetMainExp(), 555u);
    EXPECT_EQ(State()->GetNoticeCount(), 0);
    FrameWriter up;
    up.PutInt32(11).PutInt32(0);
    Send(&PlayerDataHandlers::OnMainLevel, up);
    EXPECT_EQ(Player()->GetMainLevel(), 11);
    // The pack notes the level being left, 10, and not the new level 11.
    EXPECT_EQ(NotedLevel(), 10);
    EXPECT_EQ(State()->GetLastKind(), 6);
    EXPECT_EQ(State()->GetLastValue(), 11);
    FrameWriter shortBlock;
    // Six bytes instead of eight: the level 12 could be read, but the block has to be complete
    // before any of it is applied, so the level stays 11.
    shortBlock.PutInt32(12).PutUInt16(0);
    Send(&PlayerDataHandlers::OnMainLevel, shortBlock);
    EXPECT_EQ(Player()->GetMainLevel(), 11);
    FrameWriter again;
    // The level being left is now 11, but a level is already noted and the first one wins.
    again.PutInt32(13).PutInt32(0);
    Send(&PlayerDataHandlers::OnMainLevel, again);
    EXPECT_EQ(NotedLevel(), 10) << "the first old level stays";
    Window88Mgr::DestroyInstance();
    // Called directly on a fresh manager: since 0 is not kept, the following 13 still counts as
    // the first.
    Window88Mgr::get_Instance()->KeepFirstOldId(0);
    EXPECT_EQ(NotedLevel(), LevelPackActivity::kNoLevel) << "id 0 is not kept";
    Window88Mgr::get_Instance()->KeepFirstOldId(13);
    EXPECT_EQ(NotedLevel(), 13);
    Window88Mgr::DestroyInstance();

    // 4/11: blocks by slot; a slot past the rows is skipped, the next one still read.
    FrameWriter blocks;
    blocks.PutUInt16(3);
    blocks.PutUInt16(4).PutInt32(7).PutInt32(70);
    // The block for slot 100 has no row to go to, but its eight value bytes must be consumed or
    // the block for slot 0 would be read from the wrong place.
    blocks.PutUInt16(100).PutInt32(9).PutInt32(90);
    blocks.PutUInt16(0).PutInt32(12).PutInt32(120);
    Send(&PlayerDataHandlers::OnLevelBlocks, blocks);
    EXPECT_EQ(Player()->GetUnitRow(4).Level(), 7);
    EXPECT_EQ(Player()->GetUnitRow(4).Exp(), 70u);
    EXPECT_EQ(Player()->GetMainLevel(), 12);
    EXPECT_EQ(State()->GetLastKind(), 21);
    EXPECT_EQ(State()->GetLastValue(), 0);

    // 4/35 code 1: six tables sent, five kept; code 2 one byte inside, positions outside skipped.
    FrameWriter tables;
    tables.PutByte(1).PutByte(6);
    // Every byte of table t is t * 10, with 1 added at the last offset, so a mix-up of tables or
    // ends shows. Table 4 reads 41 at position 48, and table 2 reads 20 at position 1.
    for (int32_t t = 0; t < 6; ++t)
        for (int32_t i = 0; i < PlayerDataHandlers::kTalentTableBytes; ++i)
            tables.PutByte(static_cast<uint8_t>(t * 10 + (i == 47 ? 1 : 0)));
    Send(&PlayerDataHandlers::OnTalentTables, tables);
    ASSERT_NE(Player()->GetTalentTable(4), nullptr);
    EXPECT_EQ(Player()->GetTalentTable(4)->GetLength(), 48);
    EXPECT_EQ(Player()->GetTalentLevel(4, 48), 41);
    EXPECT_EQ(Player()->GetTalentLevel(2, 1), 20);
    struct Case
    {
        uint8_t table, position, value;
        int32_t readTable, readPosition;
        uint8_t expected;
    };
    // Positions are sent from 0 and read from 1, so sending 47 changes position 48. The third case
    // expects the 98 of the second to survive, and the last one reads table 0 to show that a write
    // past the tables did not land there.
    const Case cases[] = {
        {1, 0, 99, 1, 1, 99},
        {1, 47, 98, 1, 48, 98},
        {1, 48, 97, 1, 48, 98}, // past the 48 bytes
        {5, 0, 96, 0, 1, 0},    // past the five tables
    };
    for (const Case& c : cases)
    {
        FrameWriter one;
        one.PutByte(2).PutByte(c.table).PutByte(c.position).PutByte(c.value);
        Send(&PlayerDataHandlers::OnTalentTables, one);
        EXPECT_EQ(Player()->GetTalentLevel(c.readTable, c.readPosition), c.expected) << int(c.table) << " " << int(c.position);
    }

    FrameWriter counter;
    // 0xBEEF is above the signed 16-bit range, so a counter that sign-extended the value would
    // come back negative.
    counter.PutUInt16(0xBEEF);
    Send(&PlayerDataHandlers::OnCounter35, counter);
    EXPECT_EQ(Player()->GetCounter(35), 0xBEEF);
}

namespace
{
// Function-local static storage lets the tip handler, a lambda without captures, append to the
// list.
std::vector<std::string>& ShownTips()
{
    static std::vector<std::string> tips;
    return tips;
}
} // namespace

TEST_F(PlayerDataHandlersTest, RepliesShowTheirTextsByCode)
{
    // The source echoes each text id behind a "#", so a tip such as "#28144" shows which text was
    // asked for without loading any game texts.
    EchoTextSource texts{"#"};
    TextUtil::SetTextSource(&texts);
    TextUtil::SetTipHandler([](int32_t style, System::String* text) {
        ShownTips().push_back(std::to_string(style) + ":" + System::String::ToUtf8(text));
    });
    struct Case
    {
        void (*handler)(Packet&);
        uint8_t code;
        std::vector<std::string> tips;
    };
    const std::string changed = std::string("7:") + PlayerReplyHandlers::NameChangedText();
    const std::string refused = std::string("7:") + PlayerReplyHandlers::FormationRefusedText();
    // OnStateCode maps codes 1 to 9 onto consecutive ids, 230665 + code: code 1 gives 230666 and
    // code 9 gives 230674. Codes outside that range show the bare number.
    const Case cases[] = {
        {&PlayerReplyHandlers::OnIgnoredByte, 1, {}},
        {&PlayerReplyHandlers::OnResetReply, 1, {"7:#28144"}},
        {&PlayerReplyHandlers::OnResetReply, 0, {"7:#68739"}},
        {&PlayerReplyHandlers::OnFormationConfirmed, 2, {refused}},
        {&PlayerReplyHandlers::OnNameReply, 1, {changed}},
        {&PlayerReplyHandlers::OnNameReply, 2, {"7:#28079"}},
        {&PlayerReplyHandlers::OnNameReply, 3, {"7:#28080"}},
        {&PlayerReplyHandlers::OnNameReply, 4, {}},
        {&PlayerReplyHandlers::OnStateCode, 1, {"7:#230666"}},
        {&PlayerReplyHandlers::OnStateCode, 9, {"7:#230674"}},
        {&PlayerReplyHandlers::OnStateCode, 0, {"7:0"}},
        {&PlayerReplyHandlers::OnStateCode, 10, {"7:10"}},
        {&PlayerReplyHandlers::OnSlotUpgraded, 1, {"7:#68726"}},
        {&PlayerReplyHandlers::OnSlotUpgraded, 2, {}},
    };
    for (const Case& c : cases)
    {
        ShownTips().clear();
        // Raised before each case, so that the 0 expected after OnStateCode has to come from the
        // handler.
        NetClient::SetStateFlag(1);
        FrameWriter w;
        w.PutByte(c.code);
        Send(c.handler, w);
        EXPECT_EQ(ShownTips(), c.tips) << int(c.code);
        if (c.handler == &PlayerReplyHandlers::OnStateCode)
        {
            EXPECT_EQ(NetClient::GetStateFlag(), 0) << "cleared whatever the code";
        }
    }
    // The text source is a local object whose address was handed over, so it must be unregistered
    // before the function returns.
    NetClient::SetStateFlag(0);
    TextUtil::SetTipHandler(nullptr);
    TextUtil::SetTextSource(nullptr);
}

TEST_F(PlayerDataHandlersTest, ConfirmedFormationsAndTheBackToMainReplyRecomputeAndReset)
{
    // 4/65 code 1 recomputes the current formation's units (once the data is ready).
    Player()->StoreUnit(2, Unit(5, 10, 0));
    // The entry packs unit slot 2 in the low byte and position 1 in the high byte; this is what
    // makes slot 2 part of formation 0.
    Player()->SetFormationEntry(0, 0, 2 | (1 << 8));
    Player()->SetReady(true);
    UnitStats stale{};
    // A marker the recomputation has to overwrite. The check below asks just for a change, so it
    // does not depend on the formula's result.
    stale.power = -7;
    Player()->StoreUnitStats(2, stale);
    FrameWriter ok;
    ok.PutByte(1);
    Send(&PlayerReplyHandlers::OnFormationConfirmed, ok);
    EXPECT_NE(Player()->GetUnitStats(2).power, -7);

    // 4/26 sets feature state 19 whatever its byte.
    const int32_t notices = State()->GetNoticeCount();
    FrameWriter raised;
    raised.PutByte(0);
    Send(&PlayerReplyHandlers::OnTitleRaised, raised);
    EXPECT_EQ(State()->GetNoticeCount(), notices + 1);
    EXPECT_EQ(State()->GetLastKind(), 19);
    EXPECT_EQ(State()->GetLastValue(), 0);

    // 4/151 resets the event-script run whatever its code.
    EventScriptMgr::DestroyInstance();
    // The reference is kept across the handler call, so the reset has to happen in place, on this
    // same run object.
    EventScriptRun& run = EventScriptMgr::get_Instance()->GetRun();
    // All three fields get values other than the idle ones, so that each expectation below proves
    // a write.
    run.result = EventScriptRun::kWaiting;
    run.step = 3;
    run.began = 1;
    FrameWriter any;
    any.PutByte(200);
    Send(&PlayerReplyHandlers::OnBackToMain, any);
    EXPECT_EQ(run.result, EventScriptRun::kIdle);
    EXPECT_EQ(run.step, 0);
    EXPECT_EQ(run.began, 0);
    EventScriptMgr::DestroyInstance();
}

TEST_F(PlayerDataHandlersTest, TheAssistListOfMessage66FeedsTheSupportBonusOfAFormationUnit)
{
    // The assist list is kept outside the fixture's singletons, so the lineup manager is destroyed
    // along with the game tables, even after a failed ASSERT.
    struct Gone
    {
        ~Gone()
        {
            LineupMgr::DestroyInstance();
            DataMgr::DestroyInstance();
        }
    } gone;
    DataMgr* data = DataMgr::get_Instance();
    CharacterRow character{};
    character.Init(0);
    character.id = 20;
    character.valuesA = {30, 30, 30, 30, 30};
    auto* characters = System::ArrayOf<CharacterRow>::New(1);
    characters->At(0) = character;
    data->StoreCharacterRows(characters);
    // Grade 3 (the units' star rank) at x1.5.
    UpgradeCostRow grade{};
    grade.level = 3;
    grade.value2 = 150;
    grade.materials = System::ArrayOf<CostItemEntry>::New(UpgradeCostRow::kMaterialCount);
    auto* grades = System::ArrayOf<UpgradeCostRow>::New(1);
    grades->At(0) = grade;
    data->StoreDataTable74(grades);
    // Combination 4: tier 3 under the class key 0 (the partner's colour index), 1000 per mille
    // of the partner's code-1 value.
    ComboBonusRow combination{};
    combination.id = 4;
    combination.tier = 3;
    combination.conditionKind = 1;
    combination.members = System::ArrayOf<ComboMemberEntry>::New(2);
    combination.members->At(0) = ComboMemberEntry{29, 1000};
    auto* combinations = System::ArrayOf<ComboBonusRow>::New(1);
    combinations->At(0) = combination;
    data->StoreDataTable76(combinations);

    // The unit that receives the bonus: slot 1, marked as being in the formation and entered there
    // with position 0, which makes the packed entry simply 1.
    PlayerRow unit = Unit(20, 10, 3);
    unit.inFormation = 1;
    Player()->StoreUnit(1, unit);
    Player()->SetFormationEntry(0, 0, 1);
    // The partner has the same character, level and rank but stays out of the formation; the
    // assist list is what links it to the unit.
    PlayerRow partner = Unit(20, 10, 3);
    Player()->StoreUnit(2, partner);
    const int64_t value = AttributeCalc::FinalValue(Player()->PreviewUnitStats(2, partner).values, 1);
    ASSERT_GT(value, 0);
    // Taken before the message, so that the later bonus can be credited to the list and not to the
    // tables alone.
    EXPECT_EQ(Player()->ComputeUnitAttributesCurrent(1).supportBonus.attr1, 0) << "no assist list yet";

    // Six entries (combination, value, partner slot): the second links combination 4 to slot 2.
    FrameWriter w;
    // The list is sent as six entries of three bytes; the entries other than the second are all
    // zeros and add no bonus.
    for (int32_t i = 0; i < 6; ++i)
    {
        w.PutByte(i == 1 ? 4 : 0);
        w.PutByte(i == 1 ? 7 : 0);
        w.PutByte(i == 1 ? 2 : 0);
    }
    Send(&LineupHandlers::OnAssistList, w);
    // Multiplying before dividing keeps the half: a value of 101 gives 303 / 2 = 151, while 3 / 2
    // taken first would be 1. The cast narrows the expectation to 16 bits for the comparison.
    EXPECT_EQ(Player()->ComputeUnitAttributesCurrent(1).supportBonus.attr1, static_cast<uint16_t>(value * 3 / 2));
}
