// LineupTables: the static rows of the lineup, bond and entry-upgrade rules, a plain singleton
// beside the data manager: bonds by id, assist effects by id, hero profiles by unit template id,
// bond gate rows and named rows by their key byte and upgrade level rows by level. Each store replaces its
// table with the rows given (null or a count of 0: an empty table); a repeated key keeps its
// first row. Lookups answer copies; a missing key gives the zeroed row. The rows come from the
// table files through the loaders, or from a fixture's writer. Main thread only.
#pragma once

#include "game/data/records/LineupRows.h"
#include "game/framework/Singleton.h"

#include <cstdint>

class LineupTables final : public Singleton<LineupTables>
{
public:
    LineupTables() {}

    void StoreBonds(const BondRecord* rows, int32_t count);
    void StoreAssistEffects(const AssistEffectRecord* rows, int32_t count);
    void StoreHeroProfiles(const HeroProfileRow* rows, int32_t count);
    void StoreBondGates(const BondGateRow* rows, int32_t count);
    void StoreBondNamedRows(const BondNamedRow* rows, int32_t count);
    void StoreUpgradeLevels(const UpgradeLevelRow* rows, int32_t count);

    BondRecord GetBond(uint16_t id) const;
    AssistEffectRecord GetAssistEffect(uint8_t id) const;
    HeroProfileRow GetHeroProfile(uint16_t templateId) const;
    BondGateRow GetBondGate(uint8_t key) const;
    BondNamedRow GetBondNamedRow(uint8_t key) const;
    // Levels past the table's end (or not in it) give the zeroed row.
    UpgradeLevelRow GetUpgradeLevel(uint8_t level) const;

    static void RegisterClass(Runtime::ClassBuilder<LineupTables>& builder);

private:
    // Each table: entries of a 16-bit key followed by the row's bytes, in stored order.
    System::ArrayOf<uint8_t>* bonds = nullptr;
    System::ArrayOf<uint8_t>* assistEffects = nullptr;
    System::ArrayOf<uint8_t>* heroProfiles = nullptr;
    System::ArrayOf<uint8_t>* bondGates = nullptr;
    System::ArrayOf<uint8_t>* bondNamedRows = nullptr;
    System::ArrayOf<uint8_t>* upgradeLevels = nullptr;
};

// Registers the tables' class in the game's assembly; later calls do nothing.
void RegisterLineupTableClasses();
