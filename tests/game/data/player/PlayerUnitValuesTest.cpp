// A unit's derived values through the player data: its attribute inputs from its row, its worn
// items and its formation, and the attribute calculation's result against what nuvra-tables
// attrs prints for the same unit written by hand.
#include "game/data/AttributeCalc.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/BonusEffectRow.h"
#include "game/data/records/BonusSetRow.h"
#include "game/data/records/ComboBonusRow.h"
#include "game/data/records/EntryRuleRows.h"
#include "game/data/records/LineupRows.h"
#include "game/data/records/SkillEffectRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/data/tables/RosterBonusTable.h"
#include "tests/game/data/AttributeFixtures.h"
#include "tests/support/ShellQuoted.h"
#include "tools/tables/RosterBonusTableFile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
constexpr int32_t kUnitSlot = 1;

std::string RunUnitValuesTool(const std::string& arguments)
{
    const std::string tool =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / NUVRA_TABLES_TOOL_PATH).lexically_normal().string();
    std::string output;
    FILE* pipe = popen((ShellQuoted(tool) + " " + arguments + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return output;
    char buffer[256];
    while (size_t read = std::fread(buffer, 1, sizeof(buffer), pipe))
        output.append(buffer, read);
    pclose(pipe);
    return output;
}

void WriteUnitValuesFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The tables of the worked unit: character 20 (base 10, growth 50, class 1), grade 3 (x1.5), a
// weapon (kind 101, item 7, main codes 1 and 2) and the formation's item 8.
AttributeTables UnitValuesTables()
{
    AttributeTables tables;
    tables.characters = {Definition(20, 10, 50, 1)};
    tables.grades = {GradeRecord(3, 150)};
    tables.classes = {ClassRecord(1, {20, 10, 5})};
    tables.items = {Item(7, 1, {1, 2}, {}, 0, 0, 0, 101), Item(8, 2, {4, 0}, {}, 0, 0, 0, 120),
                    Item(9, 3, {}, {}, 0, 0, 0, 115)};
    return tables;
}

PlayerRowRecord WornItemRow(uint16_t id, uint8_t owner, uint16_t value0, uint16_t value1)
{
    PlayerRowRecord row = PlayerRowRecord::NewRow();
    row.id = id;
    row.byteC = owner;
    row.pair[0] = value0;
    row.pair[1] = value1;
    return row;
}

// The role collection the unit bonuses read, answered from plain values: the score, the active
// entries with their reached stages, and the owned-entry list. The guard installs it for one test.
struct CollectionAnswers
{
    static inline uint16_t score = 0;
    static inline std::map<uint8_t, int32_t> reached;
    static inline std::vector<uint8_t> owned;

    CollectionAnswers()
    {
        score = 0;
        reached.clear();
        owned.clear();
        PlayerDataMgr::SetCollectionSource(
            {[] { return score; }, [](uint8_t entry) { return reached.count(entry) != 0; },
             [](uint8_t entry) { return reached.count(entry) != 0 ? reached[entry] : 0; },
             [] { return static_cast<int32_t>(owned.size()); }, [](int32_t index) { return owned.at(static_cast<size_t>(index)); }});
    }
    ~CollectionAnswers() { PlayerDataMgr::SetCollectionSource({}); }
};

template <class T>
System::ArrayOf<T>* CollectionRows(std::initializer_list<T> rows)
{
    System::ArrayOf<T>* array = System::ArrayOf<T>::New(static_cast<int32_t>(rows.size()));
    int32_t next = 0;
    for (const T& row : rows)
        array->At(next++) = row;
    return array;
}

TotalBonusRow CollectionStep(uint16_t threshold, uint16_t attr1)
{
    TotalBonusRow row{};
    row.Init(0);
    row.threshold = threshold;
    row.bonuses->At(0) = AttributeBonusEntry{1, attr1};
    return row;
}

// A set of the character whose stage j adds 10^j to attribute 1.
BonusSetRow CollectionSet(uint8_t id, uint16_t characterId)
{
    BonusSetRow row{};
    row.Init(0);
    row.id = id;
    row.characterId = characterId;
    uint16_t value = 1;
    for (BonusStageEntry& stage : *row.stages)
    {
        stage.bonuses->At(1) = AttributeBonusEntry{1, value};
        value = static_cast<uint16_t>(value * 10);
    }
    return row;
}

BonusEffectRow CollectionEffect(uint8_t id, uint8_t kind, uint16_t attr2)
{
    BonusEffectRow row{};
    row.Init(0);
    row.id = id;
    row.kind = kind;
    row.bonuses->At(3) = AttributeBonusEntry{2, attr2};
    return row;
}

// The lineup's assist links, installed for one test.
struct SupportLinks
{
    static inline std::vector<PlayerDataMgr::SupportLink> links;

    SupportLinks()
    {
        links.clear();
        PlayerDataMgr::SetSupportLinkSource([] { return static_cast<int32_t>(links.size()); },
                                            [](int32_t index) { return links.at(static_cast<size_t>(index)); });
    }
    ~SupportLinks() { PlayerDataMgr::SetSupportLinkSource(nullptr, nullptr); }
};

// A combination of the tier and condition whose members are (code 29, permille a) and (code 30,
// permille b); memberCount below 2 leaves the second out.
ComboBonusRow SupportCombination(uint8_t id, uint8_t tier, uint8_t conditionKind, uint16_t conditionValue, uint16_t a,
                                 uint16_t b, int32_t memberCount = 2)
{
    ComboBonusRow row{};
    row.id = id;
    row.tier = tier;
    row.conditionKind = conditionKind;
    row.conditionValue = conditionValue;
    row.members = System::ArrayOf<ComboMemberEntry>::New(memberCount);
    row.members->At(0) = ComboMemberEntry{29, a};
    if (memberCount > 1)
        row.members->At(1) = ComboMemberEntry{30, b};
    return row;
}

class PlayerUnitValuesTest : public testing::Test
{
protected:
    PlayerUnitValuesTest()
    {
        UnitValuesTables().StoreAll();
        PlayerDataMgr::DestroyInstance();
        player = PlayerDataMgr::get_Instance();
        PlayerRow row{};
        row.dataId = 20;
        row.inFormation = 1;
        row.status = 3;
        row.valueA = 20;
        row.pairs[0] = PlayerRowPair{900, 4};
        row.pairs[3] = PlayerRowPair{901, 6}; // star rank 3: skill 3 does not count
        for (int32_t i = 0; i < PlayerRow::kValueCount; ++i)
            row.valuesA[i] = static_cast<uint16_t>(i + 1);
        player->StoreUnit(kUnitSlot, row);
        PlayerRowRecord weapon = WornItemRow(7, kUnitSlot, 30, 40);
        weapon.slots[0] = PlayerRowSlot{3, 5};
        player->SetItemRow(2, weapon);
        player->SetItemRow(4, WornItemRow(8, PlayerRowRecord::kNoOwner, 11, 0));
        player->SetFormationValue(0, 4);
        player->SetFormationEntry(0, 0, static_cast<uint16_t>(kUnitSlot | (2 << 8)));
    }
    ~PlayerUnitValuesTest() override
    {
        PlayerDataMgr::SetPowerChangeListener(nullptr);
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }

    PlayerDataMgr* player = nullptr;
};
} // namespace

TEST_F(PlayerUnitValuesTest, TheRefreshedUnitEqualsTheToolsResultForTheSameUnitByHand)
{
    player->RefreshUnit(kUnitSlot);
    const UnitStats stats = player->GetUnitStats(kUnitSlot);
    EXPECT_EQ(stats.equipSlots[0], 2) << "the weapon by its kind";

    // The same unit written by hand: kind 1 (the full calculation), grade = star rank 3, level
    // 20, points from the first value block, the counting skill, the weapon with its gem, the
    // formation's item, the cell and the counting skills' total as the addend.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nuvra-unit-values-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const AttributeTables tables = UnitValuesTables();
    WriteUnitValuesFile(folder / "DataTable07", RecordTableFile(tables.characters));
    WriteUnitValuesFile(folder / "DataTable74", RecordTableFile(tables.grades));
    WriteUnitValuesFile(folder / "DataTable26", RecordTableFile(tables.classes));
    WriteUnitValuesFile(folder / "EntryTable", RecordTableFile(tables.items));
    std::ofstream(folder / "unit.txt") << "unit 20 1 3 20 0\npoints 1 2 3 4 5\nskill 900 4\n"
                                          "item 0 7 0 0 values 30 40 gems 3:5\nspecial 8 0 0 values 11 0\n"
                                          "position 2\naddend 4\n";
    const std::string output = RunUnitValuesTool("attrs " + folder.string() + " " + (folder / "unit.txt").string());
    std::filesystem::remove_all(folder);

    std::istringstream lines(output);
    std::string line;
    int32_t compared = 0;
    while (std::getline(lines, line))
    {
        std::istringstream fields(line);
        std::string name;
        long long value = 0;
        if (!(fields >> name >> value) || (name != "power" && !std::isdigit(static_cast<unsigned char>(name[0]))))
            continue; // the runtime's own notices

        if (name == "power")
            EXPECT_EQ(stats.power, value) << output;
        else
            EXPECT_EQ(AttributeCalc::FinalValue(stats.values, std::stoi(name)), value) << "code " << name << "\n" << output;
        ++compared;
    }
    EXPECT_EQ(compared, 27) << output;
    EXPECT_GT(stats.power, 0);
}

TEST_F(PlayerUnitValuesTest, AttributeInputsFollowTheRowTheItemsAndTheFormation)
{
    player->RebuildEquipSlots(kUnitSlot);
    UnitAttributes in = player->ComputeUnitAttributesCurrent(kUnitSlot);
    EXPECT_EQ(in.equippedItems[0].id, 7);
    EXPECT_EQ(in.equippedItems[1].id, 0);
    EXPECT_EQ(in.formationItem.id, 8);
    EXPECT_EQ(in.gridPosition, 2);
    EXPECT_EQ(in.skillLevelTotal, 4);

    // A formation value of -1 leaves the formation item zeroed; a formation without the unit
    // leaves the cell at 255; a unit not in a formation takes neither.
    FormationRow other = FormationRow::Fresh();
    in = player->ComputeUnitAttributes(kUnitSlot, other);
    EXPECT_EQ(in.formationItem.id, 0);
    EXPECT_EQ(in.gridPosition, UnitAttributes::kNoCell);
    PlayerRow row = player->GetUnitRow(kUnitSlot);
    row.inFormation = 0;
    player->StoreUnit(kUnitSlot, row);
    in = player->ComputeUnitAttributesCurrent(kUnitSlot);
    EXPECT_EQ(in.formationItem.id, 0);
    EXPECT_EQ(in.gridPosition, UnitAttributes::kNoCell);

    // An empty slot: a zeroed record.
    in = player->ComputeUnitAttributesCurrent(5);
    EXPECT_EQ(in.gridPosition, 0);
    EXPECT_EQ(in.skillLevelTotal, 0);
}

TEST_F(PlayerUnitValuesTest, BulkRecomputationsWaitForTheReadyFlagAndReportThePowerChange)
{
    static std::vector<std::pair<int32_t, int32_t>> changes;
    changes.clear();
    PlayerDataMgr::SetPowerChangeListener([](int32_t before, int32_t after) { changes.emplace_back(before, after); });
    player->SetUnitCount(2);
    player->RecomputeAndReportPower();
    player->RecomputeAllUnits();
    EXPECT_EQ(player->GetUnitStats(kUnitSlot).power, 0) << "not ready: nothing";
    EXPECT_TRUE(changes.empty());

    player->SetReady(true);
    player->RecomputeAndReportPower();
    const int32_t power = player->GetUnitStats(kUnitSlot).power;
    ASSERT_GT(power, 0);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(0, power));
    player->RecomputeAndReportPower();
    EXPECT_EQ(changes.size(), 1u) << "the same power: no notice";

    // The preview stores nothing; a higher level shows in it.
    PlayerRow higher = player->GetUnitRow(kUnitSlot);
    higher.valueA = 40;
    EXPECT_GT(player->PreviewUnitStats(kUnitSlot, higher).power, power);
    EXPECT_EQ(player->GetUnitStats(kUnitSlot).power, power);
}

TEST_F(PlayerUnitValuesTest, ItemsBySlotsTheMainUnitsLookValueAndTheStatsFlags)
{
    System::ArrayOf<int16_t>* indices = System::ArrayOf<int16_t>::New(3);
    indices->At(0) = -1;
    indices->At(1) = 2;
    indices->At(2) = 99;
    System::ArrayOf<PlayerRowRecord>* rows = player->GetItemsOfSlots(indices);
    ASSERT_EQ(rows->GetLength(), UnitStats::kEquipSlotCount);
    EXPECT_EQ(rows->At(0).id, 0);
    EXPECT_EQ(rows->At(1).id, 7);
    EXPECT_EQ(rows->At(2).id, 0) << "an index past the rows";
    EXPECT_EQ(player->GetItemsOfSlots(nullptr)->GetLength(), UnitStats::kEquipSlotCount);

    // The main unit wears item 9 (kind 115: equipment slot 5).
    PlayerRow main{};
    main.dataId = 20;
    player->StoreUnit(0, main);
    EXPECT_EQ(player->GetMainEquipDisplayValue(), 0) << "nothing in slot 5";
    struct Case
    {
        uint16_t value;
        int32_t shown;
    };
    for (const Case& c : {Case{1234, 23}, Case{995, 99}, Case{1000, 0}, Case{9, 0}})
    {
        player->SetItemRow(6, WornItemRow(9, 0, c.value, 0));
        player->RebuildEquipSlots(0);
        EXPECT_EQ(player->GetMainEquipDisplayValue(), c.shown) << c.value;
    }

    UnitStats flagged = player->GetUnitStats(kUnitSlot);
    flagged.flags[5] = true;
    player->StoreUnitStats(kUnitSlot, flagged);
    player->ResetStatsFlags();
    EXPECT_FALSE(player->GetUnitStats(kUnitSlot).flags[5]);
}

TEST_F(PlayerUnitValuesTest, CollectionBonusesFollowTheScoreTheActiveEntriesAndTheClassKey)
{
    EXPECT_EQ(PlayerDataMgr::ComputeProgressBonus().attr1, 0) << "no collection installed";
    CollectionAnswers collection;
    CollectionAnswers::score = 500;
    CollectionAnswers::reached[3] = 4;
    CollectionAnswers::owned = {8};
    UnitAttributes in = player->ComputeUnitAttributesCurrent(kUnitSlot);
    EXPECT_EQ(in.progressBonus.attr1, 0) << "the bonus tables not stored: nothing added";
    EXPECT_EQ(in.unitBonus.attr1, 0);

    DataMgr* data = DataMgr::get_Instance();
    data->StoreDataTable73(CollectionRows({CollectionStep(0, 1000), CollectionStep(50, 1), CollectionStep(100, 10),
                                           CollectionStep(150, 100)}));
    data->StoreDataTable71(CollectionRows({CollectionSet(3, 20), CollectionSet(4, 20), CollectionSet(5, 21)}));
    data->StoreDataTable72(CollectionRows({CollectionEffect(7, 2, 5), CollectionEffect(8, PlayerDataMgr::kEveryClass, 50),
                                           CollectionEffect(9, 3, 500)}));

    // The steps reached by the score; threshold 0 never counts.
    struct ScoreCase
    {
        uint16_t score;
        uint16_t attr1;
    };
    for (const ScoreCase& c : {ScoreCase{0, 0}, ScoreCase{49, 0}, ScoreCase{50, 1}, ScoreCase{149, 11}, ScoreCase{150, 111}})
    {
        CollectionAnswers::score = c.score;
        EXPECT_EQ(PlayerDataMgr::ComputeProgressBonus().attr1, c.attr1) << c.score;
    }

    // Sets of the unit whose entry is active, up to the reached stages and the set's four;
    // set 4 is not active, set 5 belongs to another unit.
    CollectionAnswers::reached[5] = 4;
    CollectionAnswers::owned.clear();
    struct StageCase
    {
        int32_t reached;
        uint16_t attr1;
    };
    for (const StageCase& c : {StageCase{0, 0}, StageCase{2, 11}, StageCase{4, 1111}, StageCase{9, 1111}})
    {
        CollectionAnswers::reached[3] = c.reached;
        EXPECT_EQ(PlayerDataMgr::ComputeUnitBonus(20, 2).attr1, c.attr1) << c.reached;
    }

    // Owned entries whose effect is of the unit's class or of every class; 0 and entries
    // without an effect add nothing.
    CollectionAnswers::owned = {7, 8, 9, 0, 11};
    EXPECT_EQ(PlayerDataMgr::ComputeUnitBonus(20, 2).attr2, 55);
    EXPECT_EQ(PlayerDataMgr::ComputeUnitBonus(20, 3).attr2, 550);
    EXPECT_EQ(PlayerDataMgr::ComputeUnitBonus(20, 1).attr2, 50);

    // Through the unit's inputs: character 20's class key is its colour index (0 here).
    CollectionAnswers::score = 120;
    in = player->ComputeUnitAttributesCurrent(kUnitSlot);
    EXPECT_EQ(in.progressBonus.attr1, 11);
    EXPECT_EQ(in.unitBonus.attr1, 1111);
    EXPECT_EQ(in.unitBonus.attr2, 50);
    EXPECT_EQ(PlayerDataMgr::GetUnitClassKey(20), 0);
    data->StoreCharacterRows(CollectionRows({Definition(20, 10, 50, 1, {}, 0, 0, 2)}));
    EXPECT_EQ(PlayerDataMgr::GetUnitClassKey(20), 2);
    EXPECT_EQ(PlayerDataMgr::GetUnitClassKey(21), 0);
    EXPECT_EQ(player->ComputeUnitAttributesCurrent(kUnitSlot).unitBonus.attr2, 55);
    EXPECT_EQ(player->ComputeUnitAttributesCurrent(5).unitBonus.attr2, 0) << "an empty slot";
}

TEST_F(PlayerUnitValuesTest, SupportLinksAddThePartnersShareByTheCombinationAndItsCondition)
{
    constexpr uint8_t kPartner = 2;
    PlayerRow partner = player->GetUnitRow(kUnitSlot);
    partner.inFormation = 0;
    player->StoreUnit(kPartner, partner);
    SupportLinks support;
    // The partner's values as its own inputs give them (it stands outside the formation).
    const FinalAttributes own = player->PreviewUnitStats(kPartner, partner).values;
    const int64_t v1 = AttributeCalc::FinalValue(own, 1);
    const int64_t v2 = AttributeCalc::FinalValue(own, 2);
    ASSERT_GT(v1, 0);

    // Character 20 has the second field 0 and the class key 0.
    DataMgr::get_Instance()->StoreDataTable76(CollectionRows(
        {SupportCombination(1, 3, 1, 0, 100, 250), SupportCombination(2, 3, 2, 7, 100, 250),
         SupportCombination(3, 2, 2, 0, 100, 250), SupportCombination(4, 3, 1, 0, 100, 250, 1)}));
    struct Case
    {
        uint8_t key;
        uint8_t partnerSlot;
        double factor; // 0: the link adds nothing
    };
    for (const Case& c : {Case{1, kPartner, 1.5}, Case{2, kPartner, 1.0}, Case{3, kPartner, static_cast<double>(1.2f)},
                          Case{4, kPartner, 0}, Case{9, kPartner, 0}, Case{0, kPartner, 0}, Case{1, 0, 0}, Case{1, 255, 0},
                          Case{1, 7, 0}})
    {
        SupportLinks::links = {{c.key, 0, c.partnerSlot}};
        const AttributeBonus bonus = player->ComputeUnitAttributesCurrent(kUnitSlot).supportBonus;
        EXPECT_EQ(bonus.attr1, static_cast<uint16_t>(std::floor(c.factor * (100 * static_cast<double>(v1) / 1000.0))))
            << int(c.key) << " " << int(c.partnerSlot);
        EXPECT_EQ(bonus.attr2, static_cast<uint16_t>(std::floor(c.factor * (250 * static_cast<double>(v2) / 1000.0))))
            << int(c.key) << " " << int(c.partnerSlot);
    }

    // Two links add up; a unit outside the formation takes none.
    SupportLinks::links = {{1, 0, kPartner}, {2, 0, kPartner}};
    EXPECT_EQ(player->ComputeUnitAttributesCurrent(kUnitSlot).supportBonus.attr1,
              static_cast<uint16_t>(std::floor(1.5 * (100 * v1 / 1000.0)) + std::floor(100 * v1 / 1000.0)));
    EXPECT_EQ(player->ComputeUnitAttributes(kUnitSlot, FormationRow::Fresh()).supportBonus.attr1, 0);

    // A link to the unit itself (a partner in the formation) takes the unit's values without a
    // support step of their own: no endless nesting.
    SupportLinks::links.clear();
    const int64_t self = AttributeCalc::FinalValue(player->PreviewUnitStats(kUnitSlot, player->GetUnitRow(kUnitSlot)).values, 1);
    SupportLinks::links = {{1, 0, kUnitSlot}};
    EXPECT_EQ(player->ComputeUnitAttributesCurrent(kUnitSlot).supportBonus.attr1,
              static_cast<uint16_t>(std::floor(1.5 * (100 * self / 1000.0))));
}

TEST_F(PlayerUnitValuesTest, TheMainCharactersTalentsAddTheirSkillEffectsByLevelIntoTwoBlocks)
{
    struct TablesGone
    {
        ~TablesGone()
        {
            LineupTables::DestroyInstance();
            EntryRuleTables::DestroyInstance();
        }
    } gone;
    PlayerRow main = player->GetUnitRow(kUnitSlot);
    player->StoreUnit(0, main);
    EntryRecord entry{};
    entry.id = 20;
    entry.treeClass = 2;
    LineupTables::get_Instance()->StoreEntries(&entry, 1);
    EXPECT_EQ(PlayerDataMgr::GetUnitTableByte(20), 2);
    EXPECT_EQ(PlayerDataMgr::GetUnitTableByte(99), 0);

    // Talents of class 2 (tab, position, skill); one of class 3, one without a position, one of
    // a skill that is no attribute skill, one not learned.
    const auto talent = [](uint16_t id, uint8_t kind, uint8_t tab, uint8_t slot, uint16_t skill) {
        TalentEntry row{};
        row.id = id;
        row.kind = kind;
        row.tab = tab;
        row.slot = slot;
        row.slotRecordId = skill;
        return row;
    };
    const TalentEntry talents[] = {talent(1, 2, 0, 1, 500), talent(2, 2, 1, 3, 501), talent(3, 3, 0, 2, 500),
                                   talent(4, 2, 0, 0, 500), talent(5, 2, 0, 4, 502), talent(6, 2, 0, 5, 500)};
    EntryRuleTables::get_Instance()->StoreTalentEntries(talents, 6);
    DataMgr* data = DataMgr::get_Instance();
    data->StoreSkillRows(CollectionRows({Skill(500, 9, 600), Skill(501, 9, 601), Skill(502, 1, 600)}));
    // Effects (operation, code, base, step): 13 adds base + step x (L - 1), 14 takes it away;
    // codes above 28 go high.
    data->StoreSkillEffectRows(CollectionRows(
        {SkillEffect(600, {{13, 1, 10, 5}, {14, 2, 3, 1}, {7, 1, 1000, 0}, {13, 29, 2, 2}}), SkillEffect(601, {{13, 1, 100, 0}})}));
    for (int32_t tab = 0; tab < 2; ++tab)
        player->SetTalentTable(tab, System::ArrayOf<uint8_t>::New(48));
    player->SetTalentLevel(0, 2, 3);
    player->SetTalentLevel(0, 4, 3);
    player->SetTalentLevel(1, 3, 2);

    struct Case
    {
        uint8_t level;
        uint16_t attr1;
        uint16_t attr2;
        uint16_t rate29;
    };
    for (const Case& c : {Case{0, 100, 0, 0}, Case{1, 110, static_cast<uint16_t>(-3), 2},
                          Case{3, 120, static_cast<uint16_t>(-5), 6}})
    {
        player->SetTalentLevel(0, 1, c.level);
        AttributeBonus low{};
        AttributeBonus high{};
        low.attr8 = 77; // cleared first
        player->ComputeMainTalentBonus(low, high);
        EXPECT_EQ(low.attr1, c.attr1) << int(c.level);
        EXPECT_EQ(low.attr2, c.attr2) << int(c.level);
        EXPECT_EQ(low.attr8, 0);
        EXPECT_EQ(high.rate29, c.rate29) << int(c.level);
        EXPECT_EQ(low.rate29, 0);
        const UnitAttributes in = player->ComputeUnitAttributesCurrent(0);
        EXPECT_EQ(in.talentBonusLow.attr1, c.attr1);
        EXPECT_EQ(in.talentBonusHigh.rate29, c.rate29);
    }
    EXPECT_EQ(player->ComputeUnitAttributesCurrent(kUnitSlot).talentBonusLow.attr1, 0) << "only the main unit";
}

TEST_F(PlayerUnitValuesTest, TheRosterBonusAddsBothKindsOfEveryRowWhoseFlagIsSet)
{
    struct TableGone
    {
        ~TableGone() { RosterBonusTable::DestroyInstance(); }
    } gone;
    const auto row = [](uint16_t id, uint16_t flag, uint8_t kind1, uint16_t value1, uint8_t kind2, uint16_t value2) {
        RosterBonusRow bonus{};
        bonus.id = id;
        bonus.flagBit = flag;
        bonus.value4 = 0xEE; // the unnamed bytes are no kinds
        bonus.kind1 = kind1;
        bonus.value1 = value1;
        bonus.kind2 = kind2;
        bonus.value9 = 0xEE;
        bonus.value2 = value2;
        return bonus;
    };
    // An empty row (id 0) and a repeated id (the first row wins) add nothing; kind 0 adds nothing.
    const std::vector<uint8_t> file = RosterBonusTableFile({row(1, 1, 1, 50, 2, 20), row(0, 1, 1, 999, 1, 999),
                                                            row(2, 2, 3, 30, 1, 10), row(1, 1, 5, 7, 5, 7),
                                                            row(4, 9, 4, 15, 0, 0)});
    ASSERT_EQ(file.size(), 4u + 5u * 16u);
    RosterBonusTable* table = RosterBonusTable::get_Instance();
    ASSERT_TRUE(table->LoadTable(file.data(), file.size()));
    EXPECT_EQ(table->GetRowCount(), 4);

    EXPECT_EQ(player->ComputeGlobalBonus().attr1, 0) << "no flag byte yet";
    struct Case
    {
        uint8_t byte0;
        uint8_t byte1;
        int32_t attr1, attr2, attr3, attr4, attr5;
    };
    for (const Case& c : {Case{0, 0, 0, 0, 0, 0, 0}, Case{1, 0, 50, 20, 0, 0, 0}, Case{2, 0, 10, 0, 30, 0, 0},
                          Case{3, 0, 60, 20, 30, 0, 0}, Case{0, 1, 0, 0, 0, 15, 0}, Case{0xFF, 0xFF, 60, 20, 30, 15, 0}})
    {
        player->SetFlagByte(0, c.byte0);
        player->SetFlagByte(1, c.byte1);
        const AttributeBonus block = player->ComputeGlobalBonus();
        const int32_t got[] = {block.attr1, block.attr2, block.attr3, block.attr4, block.attr5};
        const int32_t want[] = {c.attr1, c.attr2, c.attr3, c.attr4, c.attr5};
        for (int32_t i = 0; i < 5; ++i)
            EXPECT_EQ(got[i], want[i]) << "flags " << int(c.byte0) << "/" << int(c.byte1) << ", attribute " << i + 1;
    }

    // Every unit takes it, the main unit and the others alike; an empty slot none.
    player->StoreUnit(0, player->GetUnitRow(kUnitSlot));
    for (int32_t slot : {0, kUnitSlot})
    {
        const UnitAttributes in = player->ComputeUnitAttributesCurrent(slot);
        EXPECT_EQ(in.globalBonus.attr1, 60) << slot;
        EXPECT_EQ(in.globalBonus.attr4, 15) << slot;
    }
    EXPECT_EQ(player->ComputeUnitAttributesCurrent(5).globalBonus.attr1, 0);

    // A short file is refused whole and keeps the rows.
    const std::vector<uint8_t> shortFile(file.begin(), file.end() - 1);
    EXPECT_FALSE(table->LoadTable(shortFile.data(), shortFile.size()));
    EXPECT_EQ(table->GetRowCount(), 4);
    EXPECT_EQ(table->GetRowAt(4).id, 0);
}
