/*
 * Packs seven kinds of lineup rows into table files and can generate a complete set of them from a
 * single row count. The overloads of LineupTableFile are told apart by row type, and each passes
 * its rows to CountedRowFile. LineupTableAssets fills seven vectors in one loop, packs them, then
 * pairs each file with its table name by position. That last step makes the order of the packed
 * files part of the contract.
 */
#include "tools/tables/LineupTableFiles.h"

#include "game/data/tables/LineupTables.h"
#include "tools/tables/CountedRowFile.h"

std::vector<uint8_t> LineupTableFile(const std::vector<BondRecord>& rows)
{
    return CountedRowFile(rows);
}

std::vector<uint8_t> LineupTableFile(const std::vector<AssistEffectRecord>& rows)
{
    return CountedRowFile(rows);
}

std::vector<uint8_t> LineupTableFile(const std::vector<HeroProfileRow>& rows)
{
    return CountedRowFile(rows);
}

std::vector<uint8_t> LineupTableFile(const std::vector<BondGateRow>& rows)
{
    return CountedRowFile(rows);
}

std::vector<uint8_t> LineupTableFile(const std::vector<BondNamedRow>& rows)
{
    return CountedRowFile(rows);
}

std::vector<uint8_t> LineupTableFile(const std::vector<UpgradeLevelRow>& rows)
{
    return CountedRowFile(rows);
}

std::vector<uint8_t> LineupTableFile(const std::vector<EntryRecord>& rows)
{
    return CountedRowFile(rows);
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> LineupTableAssets(int32_t rows)
{
    // Keys run from 1 to count and several are stored in one byte, so 255 is the largest count
    // that keeps them distinct. A negative request gives 0 rows and 300 gives 255.
    const uint16_t count = static_cast<uint16_t>(rows < 0 ? 0 : rows > 255 ? 255 : rows);
    // All seven vectors start with value-initialised rows, and the loop then assigns selected
    // fields.
    std::vector<BondRecord> bonds(count);
    std::vector<AssistEffectRecord> effects(count);
    std::vector<HeroProfileRow> profiles(count);
    std::vector<BondGateRow> gates(count);
    std::vector<BondNamedRow> named(count);
    std::vector<UpgradeLevelRow> levels(count);
    std::vector<EntryRecord> entries(count);
    for (uint16_t i = 0; i < count; ++i)
    {
        const uint16_t key = static_cast<uint16_t>(i + 1);
        BondRecord& bond = bonds[i];
        bond.id = key;
        // The remainder cycles the kinds from 1 to 8, so key 9 (i = 8) starts again at 1.
        bond.conditionKind = static_cast<uint8_t>(1 + i % 8);
        bond.effect1Kind = static_cast<uint8_t>(1 + i % 55);
        bond.parameters[0] = key;
        bond.effect1Value = static_cast<uint16_t>(10 * key);
        bond.nameTextId = 20000u + key;
        // For key 2 (i = 1) this gives grade 2, the packed word (2 << 16) | 2 = 131074, a first
        // effect of kind 2 with value 75 and a second of kind 30 with value 125. Rows with an even
        // i have 0 as the second kind.
        effects[i] = AssistEffectRecord{static_cast<uint8_t>(key), static_cast<uint8_t>(1 + i % 5), 0,
                                        static_cast<uint32_t>(key) << 16 | static_cast<uint32_t>(1 + i % 2),
                                        {{static_cast<uint8_t>(1 + i % 26), 0, static_cast<uint16_t>(50 + 25 * (i % 4))},
                                         {static_cast<uint8_t>(i % 2 == 0 ? 0 : 29 + i % 26), 0, 125}}};
        HeroProfileRow& profile = profiles[i];
        profile.templateId = key;
        profile.secondCategory = static_cast<uint8_t>(i % 3);
        profile.valueCount = HeroProfileRow::kLevelValueCount;
        profile.nameTextId = 21000u + key;
        profile.bondIds[0] = key;
        // Encodes both key and position, so a misplaced read shows up: key 2 holds 200, 201, 202
        // and so on.
        for (int32_t v = 0; v < HeroProfileRow::kLevelValueCount; ++v)
            profile.levelValues[v] = static_cast<uint16_t>(100 * key + v);
        profile.cardIconId = static_cast<uint16_t>(51000 + key);
        profile.frameByte = static_cast<uint8_t>(1 + i % 5);
        profile.gradeValue = 1u + i % 5u;
        gates[i].bytes[0] = static_cast<uint8_t>(key);
        gates[i].bytes[2] = static_cast<uint8_t>(key);
        named[i].key = static_cast<uint8_t>(key);
        named[i].nameTextId = 22000u + key;
        UpgradeLevelRow& level = levels[i];
        level.level = static_cast<uint8_t>(key);
        level.materialCounts[0] = key;
        level.materialCounts[1] = static_cast<uint16_t>(2 * key);
        // Multiplication comes before the remainder, so rates stay within 0 to 1000: key 67 gives
        // 1005 % 1001 = 4.
        level.rates[0] = static_cast<uint16_t>(15 * key % 1001);
        level.rates[1] = static_cast<uint16_t>(25 * key % 1001);
        for (int32_t grade = 0; grade < UpgradeLevelRow::kGradeCount; ++grade)
        {
            // Costs grow with both key and grade: key 2 at grade index 3 costs 100 * 2 * 4 = 800
            // here and 80 in the second list.
            level.firstCosts[grade] = 100u * key * static_cast<uint32_t>(grade + 1);
            level.secondCosts[grade] = 10u * key * static_cast<uint32_t>(grade + 1);
        }
        EntryRecord& entry = entries[i];
        entry.id = key;
        entry.classId = key;
        entry.nameTextId = 23000u + key;
        entry.kind = static_cast<uint8_t>(i % 5);
        entry.group = static_cast<uint8_t>(i % 3);
    }
    // Must follow the order of the LineupTable values, because the loop below uses the same index
    // for the name and the file.
    std::vector<std::vector<uint8_t>> files = {LineupTableFile(bonds),  LineupTableFile(effects), LineupTableFile(profiles),
                                               LineupTableFile(gates),  LineupTableFile(named),   LineupTableFile(levels),
                                               LineupTableFile(entries)};
    // Stops the build when the number of tables changes, but cannot notice two files listed in the
    // wrong order.
    static_assert(LineupTables::kTableCount == 7, "one file per lineup table");
    std::vector<std::pair<std::string, std::vector<uint8_t>>> assets;
    for (int32_t table = 0; table < LineupTables::kTableCount; ++table)
        assets.emplace_back(LineupTables::TableName(static_cast<LineupTable>(table)), std::move(files[table]));
    return assets;
}
