// The static game rules: item grades and names, the basic resources' names, resource and
// requirement checks with their message, kind names, captions and the item mask; whether the
// player is free on the current map, the feature entries by main screen mode (and their table
// file), the entries' grade colour and the empty icon.
#include "engine/scripting/api/graphics/Sprite.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRow.h"
#include "game/data/records/FeatureEntry.h"
#include "game/data/rules/GameRuleUtil.h"
#include "game/data/tables/FeatureEntryTable.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "tests/game/data/CountedFileCases.h"
#include "tools/tables/FeatureEntryTableFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A function-local static, so the tip handler, a lambda without captures, can reach it. It
// outlives each test and therefore has to be cleared.
std::vector<std::string>& Tips()
{
    static std::vector<std::string> tips;
    return tips;
}

// Gives each test a new player, a small text table, one item and a handler that records tips
// instead of showing them. The tables go into the shared DataMgr and are stored again for each
// test, while the player and the tip handler are put back at the end.
class GameRuleUtilTest : public testing::Test
{
protected:
    GameRuleUtilTest()
    {
        PlayerDataMgr::DestroyInstance();
        Tips().clear();
        // Read before the new handler goes in; the other way round, the destructor would reinstall
        // the recording handler.
        saved = TextUtil::GetTipHandler();
        // A tip is kept as its style, a space and its text, so one string checks both, as in "7
        // Needs 21".
        TextUtil::SetTipHandler([](int32_t style, System::String* text) {
            Tips().push_back(std::to_string(style) + " " + System::String::ToUtf8(text));
        });
        auto* texts = System::ArrayOf<TextTable>::New(3);
        // These ids are the ones the rules ask for: 31844 when an item has no row, 20376 for an
        // unmet requirement, with {0} filled by the required number. Id 900 is tied to the item
        // only through its nameText below.
        texts->At(0) = TextTable{31844, System::String::NewUtf8("Unknown")};
        texts->At(1) = TextTable{900, System::String::NewUtf8("Lance")};
        texts->At(2) = TextTable{20376, System::String::NewUtf8("Needs {0}")};
        DataMgr::get_Instance()->StoreTextTable(texts);
        auto* items = System::ArrayOf<ItemRow>::New(1);
        items->At(0).Init(0);
        items->At(0).id = 77;
        items->At(0).nameText = 900;
        items->At(0).grade = 4;
        // Bits 0 and 2 are set. TestItemMask counts positions from 1, so positions 1 and 3 pass
        // and position 2 does not.
        items->At(0).flags = 0x0005;
        DataMgr::get_Instance()->StoreItemRows(items);
    }
    ~GameRuleUtilTest() override
    {
        TextUtil::SetTipHandler(saved);
        PlayerDataMgr::DestroyInstance();
    }

    TextUtil::TipHandler saved = nullptr;
};
} // namespace

TEST_F(GameRuleUtilTest, ItemsResourcesAndNames)
{
    EXPECT_EQ(GameRuleUtil::GetItemGrade(77), 4);
    // Item 78 has no row: its grade reads as 0 and its name falls back to text 31844.
    EXPECT_EQ(GameRuleUtil::GetItemGrade(78), 0);
    EXPECT_EQ(System::String::ToUtf8(GameRuleUtil::GetItemName(77)), "Lance");
    EXPECT_EQ(System::String::ToUtf8(GameRuleUtil::GetItemName(78)), "Unknown");
    // The pairs for 1, 3 and 5 fit 21439 + kind. The kinds just outside, 0 and 6, and a negative
    // one give id 0.
    const std::pair<int32_t, uint32_t> names[] = {{0, 0}, {1, 21440}, {3, 21442}, {5, 21444}, {6, 0}, {-1, 0}};
    for (const auto& [kind, id] : names)
        EXPECT_EQ(GameRuleUtil::GetBasicResourceNameId(kind), id) << kind;
    PlayerDataMgr::get_Instance()->SetResourceAmount(4, 50);
    // The comparison includes the limit: holding 50 is enough for 50 but not for 51.
    EXPECT_TRUE(GameRuleUtil::HasEnoughResource(4, 50));
    EXPECT_FALSE(GameRuleUtil::HasEnoughResource(4, 51));
    EXPECT_EQ(GameRuleUtil::ParseKindName(System::String::NewUtf8(GameRuleUtil::KindName(0))), 0);
    EXPECT_EQ(GameRuleUtil::ParseKindName(System::String::NewUtf8(GameRuleUtil::KindName(7))), 7);
    // An unknown name parses to 0, the same result as the name of kind 0, so a caller cannot tell
    // the two apart by the result.
    EXPECT_EQ(GameRuleUtil::ParseKindName(System::String::NewUtf8("nothing")), 0);
    // Slot 8 gets the caption of slot 0 instead of failing.
    EXPECT_EQ(System::String::ToUtf8(GameRuleUtil::GetSlotCaption(0, 8)), System::String::ToUtf8(GameRuleUtil::GetSlotCaption(0, 0)));
    EXPECT_NE(System::String::ToUtf8(GameRuleUtil::GetSlotCaption(1, 1)), System::String::ToUtf8(GameRuleUtil::GetSlotCaption(0, 1)));
    // The index counts from 0 and the shown number from 1.
    EXPECT_EQ(System::String::ToUtf8(GameRuleUtil::FormatIndexText(0)), "No. 1");
    EXPECT_TRUE(GameRuleUtil::TestItemMask(77, 1));
    EXPECT_FALSE(GameRuleUtil::TestItemMask(77, 2));
    EXPECT_TRUE(GameRuleUtil::TestItemMask(77, 3));
    PlayerDataMgr::get_Instance()->SetFlag(1996, true);
    EXPECT_TRUE(GameRuleUtil::IsSpecialFlagSet());
    int32_t flags = 1;
    // The flags are changed in place, through the reference. 1 with 6 added is 7, and toggling 2
    // in 7 clears that bit and leaves 5.
    GameRuleUtil::AddFlags(6, flags);
    GameRuleUtil::ToggleFlags(2, flags);
    EXPECT_EQ(flags, 5);
}

TEST_F(GameRuleUtilTest, RequirementsTellWhatIsMissing)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The records below are measured against these two: their second number against level 20 and
    // their third against tier 2. Equal values are enough, so {5, 20, 2} is met.
    player->SetMainLevel(20);
    player->SetTier(2);
    // The result and the tip are separate. The all-zero record is unmet but gives no tip even with
    // show on, and {5, 21, 0} with show off is still unmet, only silent.
    struct Case
    {
        RequirementRecord record;
        bool show;
        bool unmet;
        std::vector<std::string> tips;
    } cases[] = {
        {{0, 0, 0}, true, true, {}},
        {{5, 20, 2}, true, false, {}},
        {{5, 21, 0}, true, true, {"7 Needs 21"}},
        {{5, 21, 0}, false, true, {}},
        {{5, 1, 3}, true, true, {"7 Needs 3"}},
    };
    for (const Case& c : cases)
    {
        // The handler appends, so tips from the case before would otherwise count in this one.
        Tips().clear();
        EXPECT_EQ(GameRuleUtil::IsRequirementUnmet(c.record, c.show), c.unmet) << int(c.record.minLevel);
        EXPECT_EQ(Tips(), c.tips) << int(c.record.minLevel);
    }
}

// GoogleTest does not let TEST and TEST_F share a suite name, so this test without a fixture has a
// suite of its own.
TEST(GameRuleUtilAmountTest, AmountTextsByKind)
{
    struct Case
    {
        int32_t kind;
        uint32_t amount;
        const char* text;
    };
    // Cutting 70000 to 16 bits leaves 70000 - 65536 = 4464. Kind 2 changes its wording between
    // 9999 and 10000, and a kind outside 0 to 5 gives an empty text.
    const Case cases[] = {
        {0, 5, "Coins x5"},          {1, 70000, "4464 Gems"}, // the amount as UInt16
        {2, 9999, "Stamina: 9999"},  {2, 10000, "10000 Stamina"}, {3, 1, "Honour +1"},
        {4, 0, "Merit +0"},          {5, 3, "3 Tickets left"},    {6, 3, ""}, {-1, 3, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(System::String::ToUtf8(GameRuleUtil::FormatAmountText(c.kind, c.amount)), c.text) << c.kind;
}

namespace
{
// What the rules' sources answer in these tests.
struct Above
{
    bool script = false;
    bool battle = false;
    bool altMode = false;
    bool special = false;
    int32_t screenMode = 0;
};
// Has static storage, so the source lambdas can read it without captures. They read it at each
// call, which lets a test change an answer after the sources are installed.
Above s_Above;

// Adds replaceable answers for the state that the rules ask about. The base constructor runs
// first, so the new player and the tables are there already; on the way out the sources are
// restored before the base part is torn down.
class GameRuleSourcesTest : public GameRuleUtilTest
{
protected:
    GameRuleSourcesTest()
    {
        saved = GameRuleUtil::GetSources();
        // The answers outlive a test, so each one starts from all false and mode 0.
        s_Above = Above{};
        GameRuleSources sources;
        sources.scriptHoldsPlayer = [] { return s_Above.script; };
        sources.inBattle = [] { return s_Above.battle; };
        sources.altModeOn = [] { return s_Above.altMode; };
        sources.specialFeatureOpen = [] { return s_Above.special; };
        sources.mainScreenMode = [] { return s_Above.screenMode; };
        GameRuleUtil::SetSources(sources);
        // Dropped both here and in the destructor, so rows loaded by one test are not seen by the
        // next.
        FeatureEntryTable::DestroyInstance();
    }
    ~GameRuleSourcesTest() override
    {
        GameRuleUtil::SetSources(saved);
        FeatureEntryTable::DestroyInstance();
    }

    // Stores the player's first unit, slot 0, whose valueA the feature checks take as the player's
    // level.
    static void SetLevel(uint16_t level)
    {
        PlayerRow row{};
        row.dataId = 1;
        row.valueA = level;
        PlayerDataMgr::get_Instance()->StoreUnit(0, row);
    }

    // Hides the base fixture's member of the same name. The two are separate: the base one holds
    // the tip handler, this one the sources.
    GameRuleSources saved;
};

// GetEntryColor is a template, so it accepts this stand-alone type as long as the three getters
// exist. No game entry has to be built.
struct FakeEntry
{
    uint8_t kind;
    uint8_t quality;
    uint8_t grade;
    uint8_t get_Kind() const { return kind; }
    uint8_t get_Quality() const { return quality; }
    uint8_t get_Grade() const { return grade; }
};
} // namespace

TEST_F(GameRuleSourcesTest, FreeOnMapByMapTypeScriptAndBattle)
{
    auto* maps = System::ArrayOf<MapRow>::New(6);
    // Position i belongs to map 10 + i, so map 10 has type 7 and map 15 has type 4.
    const uint8_t types[] = {7, 1, 2, 3, 5, 4};
    for (int32_t i = 0; i < 6; ++i)
    {
        maps->At(i).Init(0);
        maps->At(i).id = static_cast<uint16_t>(10 + i);
        maps->At(i).value3 = types[i];
    }
    DataMgr::get_Instance()->StoreMapRows(maps);
    // Type 7 is free even under a script and in battle, whereas type 1 is free only when both are
    // off. Types 2, 3 and 5 are not free even then, and neither is a map that has no row.
    struct Case
    {
        const char* what;
        uint16_t map;
        bool script;
        bool battle;
        bool free;
    } cases[] = {
        {"type 7", 10, false, false, true},
        {"type 7 under a script and in battle", 10, true, true, true},
        {"type 1", 11, false, false, true},
        {"type 1 under a script", 11, true, false, false},
        {"type 1 in battle", 11, false, true, false},
        {"type 2", 12, false, false, false},
        {"type 3", 13, false, false, false},
        {"type 5", 14, false, false, false},
        {"type 4", 15, false, false, true},
        {"a map without a row", 99, false, false, false},
    };
    for (const Case& c : cases)
    {
        PlayerDataMgr::get_Instance()->SetMapId(c.map);
        s_Above.script = c.script;
        s_Above.battle = c.battle;
        EXPECT_EQ(GameRuleUtil::IsFreeOnMap(), c.free) << c.what;
    }
    // Empty sources must be accepted too. Map 11 is of type 1, whose answer depends on them, so a
    // true result means that an absent source counts as "no". The destructor puts the earlier
    // sources back.
    GameRuleUtil::SetSources(GameRuleSources{});
    PlayerDataMgr::get_Instance()->SetMapId(11);
    EXPECT_TRUE(GameRuleUtil::IsFreeOnMap()) << "no sources installed: no script, no battle";
}

TEST_F(GameRuleSourcesTest, FeatureEntriesShowByModeMaskLevelFlagAndAltMode)
{
    SetLevel(10);
    PlayerDataMgr::get_Instance()->SetFlag(300, true);
    // id, level, flag, kind, mode mask, hide byte.
    const auto entry = [](uint16_t level, uint16_t flag, uint8_t kind, uint8_t mask, uint8_t hide) {
        return FeatureEntry{5, level, flag, kind, mask, hide, 0};
    };
    // In modes 0 to 2, bit number mode of the mask must be set: mask 6 is binary 110 and lacks bit
    // 0, mask 5 is 101 and lacks bit 1, mask 4 is 100 and has bit 2. Level and flag must hold as
    // well, and 0 asks for nothing. Other modes skip mask, level and flag, but the hide byte still
    // works there. Kind 33 has its extra condition in mode 0, on top of the usual ones.
    struct Case
    {
        const char* what;
        FeatureEntry entry;
        int32_t mode;
        bool altMode;
        bool special;
        bool shown;
    } cases[] = {
        {"every mode, no needs", entry(0, 0, 1, 7, 0), 0, false, false, true},
        {"mode 0 needs position 1", entry(0, 0, 1, 6, 0), 0, false, false, false},
        {"mode 1 needs position 2", entry(0, 0, 1, 5, 0), 1, false, false, false},
        {"mode 2 needs position 3", entry(0, 0, 1, 4, 0), 2, false, false, true},
        {"other modes show it", entry(99, 301, 1, 0, 0), 3, false, false, true},
        {"a negative mode shows it", entry(99, 301, 1, 0, 0), -1, false, false, true},
        {"level reached", entry(10, 0, 1, 7, 0), 1, false, false, true},
        {"level short", entry(11, 0, 1, 7, 0), 1, false, false, false},
        {"flag set", entry(0, 300, 1, 7, 0), 2, false, false, true},
        {"flag not set", entry(0, 301, 1, 7, 0), 2, false, false, false},
        {"hidden in the alternative mode", entry(0, 0, 1, 7, 1), 3, true, false, false},
        {"the hide byte off", entry(0, 0, 1, 7, 0), 0, true, false, true},
        {"the alternative mode off", entry(0, 0, 1, 7, 1), 0, false, false, true},
        {"kind 33 in mode 0: the special feature closed", entry(0, 0, 33, 7, 0), 0, false, false, false},
        {"kind 33 in mode 0: open", entry(0, 0, 33, 7, 0), 0, false, true, true},
        {"kind 33 in mode 0: open, the flag not set", entry(0, 301, 33, 7, 0), 0, false, true, false},
        {"kind 33 in mode 1", entry(0, 0, 33, 7, 0), 1, false, false, true},
    };
    for (const Case& c : cases)
    {
        s_Above.altMode = c.altMode;
        s_Above.special = c.special;
        EXPECT_EQ(GameRuleUtil::CheckFeatureEntry(c.entry, c.mode), c.shown) << c.what;
    }
}

TEST_F(GameRuleSourcesTest, FeaturesAreLookedUpInTheEntryTableInTheMainScreensMode)
{
    SetLevel(10);
    // The demo rows become file bytes first, so the loader is tested together with the lookup.
    const std::vector<uint8_t> file = FeatureEntryTableFile(FeatureEntryDemoRows());
    ASSERT_TRUE(FeatureEntryTable::get_Instance()->LoadTable(file.data(), file.size()));
    EXPECT_EQ(DataMgr::get_Instance()->GetFeatureEntry(2).requiredLevel, 10);
    // A zeroed entry has mask 0, which is why feature 4 stays hidden further down.
    EXPECT_EQ(DataMgr::get_Instance()->GetFeatureEntry(4), FeatureEntry{}) << "a missing feature reads zeroed";
    s_Above.screenMode = 0;
    EXPECT_TRUE(GameRuleUtil::IsFeatureVisible(2));
    EXPECT_FALSE(GameRuleUtil::IsFeatureVisible(3)) << "modes 1 and 2 only";
    // IsFeatureVisible takes no mode; it asks the mainScreenMode source each time, so changing the
    // answer is enough.
    s_Above.screenMode = 1;
    EXPECT_FALSE(GameRuleUtil::IsFeatureVisible(2)) << "mode 0 only";
    EXPECT_FALSE(GameRuleUtil::IsFeatureVisible(3)) << "flag 300 not set";
    PlayerDataMgr::get_Instance()->SetFlag(300, true);
    EXPECT_TRUE(GameRuleUtil::IsFeatureVisible(3));
    EXPECT_FALSE(GameRuleUtil::IsFeatureVisible(4)) << "a zeroed entry shows in no mode 0 to 2";

    // The first row of an id is kept; a damaged file keeps the table as it was, with one error line.
    const std::vector<uint8_t> repeated = FeatureEntryTableFile({FeatureEntry{7, 1, 0, 1, 7, 0, 0}, FeatureEntry{7, 2, 0, 1, 7, 0, 0}});
    // A repeated id is no load error. Of the levels 1 and 2 given for id 7, the lookup returns 1.
    ASSERT_TRUE(FeatureEntryTable::get_Instance()->LoadTable(repeated.data(), repeated.size()));
    EXPECT_EQ(DataMgr::get_Instance()->GetFeatureEntry(7).requiredLevel, 1);
    EXPECT_EQ(DataMgr::get_Instance()->GetFeatureEntry(2), FeatureEntry{}) << "a file replaces the table";
    for (const DamagedCountedFile& damaged : DamagedCountedFiles(file))
    {
        // Made anew for each damaged file, so that the count of one error line belongs to this
        // load alone.
        LogCapture log;
        EXPECT_FALSE(FeatureEntryTable::get_Instance()->LoadTable(damaged.bytes.data(), damaged.bytes.size())) << damaged.what;
        EXPECT_EQ(ErrorLinesNaming(log, FeatureEntryTable::kTableName), 1) << damaged.what;
        // The one row is the id 7 row from the load before, so a failed load neither empties the
        // table nor adds to it.
        EXPECT_EQ(FeatureEntryTable::get_Instance()->GetCount(), 1) << damaged.what;
    }
}

TEST_F(GameRuleUtilTest, EntriesOfKind3AtQuality2TakeTheirGradesColour)
{
    // The entry's three numbers are kind, quality and grade. Kind 200 is graded like kind 3, but
    // kind 2 is not, and quality 1 or 3 is refused even for kind 3. A refused entry takes colour 0
    // whatever its grade.
    struct Case
    {
        FakeEntry entry;
        bool graded;
        int32_t colourOf;
    } cases[] = {
        {{3, 2, 2}, true, 2}, {{200, 2, 2}, true, 2}, {{2, 2, 2}, false, 0}, {{3, 1, 1}, false, 0}, {{3, 3, 3}, false, 0},
    };
    for (const Case& c : cases)
    {
        // Starts as a half-transparent grey, because the rule must write the colour even when it
        // returns false.
        NuvraEngine::Color colour{0.5f, 0.5f, 0.5f, 0.5f};
        EXPECT_EQ(GameRuleUtil::GetEntryColor(&c.entry, colour), c.graded) << int(c.entry.kind) << " " << int(c.entry.quality);
        EXPECT_EQ(colour, ColorTable::GetColorByIndex(c.colourOf)) << int(c.entry.kind) << " " << int(c.entry.quality);
    }
    NuvraEngine::Color colour{};
    // The runtime throws exceptions as pointers, so the expected type is a pointer as well.
    EXPECT_THROW(GameRuleUtil::GetEntryColor(static_cast<const FakeEntry*>(nullptr), colour), System::NullReferenceException*);
    EXPECT_NE(ColorTable::GetColorByIndex(2), ColorTable::GetColorByIndex(0)) << "the cases tell the colours apart";
}

TEST_F(GameRuleUtilTest, ItemZeroHasAnEmptyIcon)
{
    NuvraEngine::Sprite* icon = GameRuleUtil::GetItemIcon(0);
    // The result is an object even for item 0, so comparing the pointer with null does not tell an
    // empty icon; the engine's own op_Implicit test does.
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(icon)) << "empty: it refers to no sprite";
}
