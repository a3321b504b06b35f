// LineupTableLoad: the start-up load of one lineup table (LineupTables) from its text asset of the
// table bundle, named after the table ("BondTable", "AssistEffectTable", "HeroProfileTable",
// "BondGateTable", "BondNamedTable", "UpgradeLevelTable", "EntryRecordTable"). State 0 yields
// the asset's load; state 1 hands the asset's bytes to LineupTables::LoadTable. The table counts
// only when its file was read whole; a missing asset, an asset that is no text asset (logged
// naming the table) or a refused file leave the table as it was and uncounted. The load raises
// none of the data manager's counters: the lineup tables are not among its start-up tables.
//
// LineupTableLoads: one load per lineup table, in LineupTable order. Main thread.
#pragma once

#include "game/data/loading/TableLoadRoutine.h"
#include "game/data/tables/LineupTables.h"

#include <vector>

class LineupTableLoad final : public TableLoadRoutine
{
public:
    LineupTableLoad() {}
    explicit LineupTableLoad(LineupTable which);

    bool MoveNext() override;
    // True when the file was read whole into its table (and counted).
    bool Load(System::ArrayOf<uint8_t>* assetBytes) override;
    LineupTable GetTable() const { return table; }

    static void RegisterClass(Runtime::ClassBuilder<LineupTableLoad>& builder);

private:
    LineupTable table = LineupTable::Bonds;
};

std::vector<LineupTableLoad*> LineupTableLoads();

// Registers the load's class (after RegisterTableLoadClasses).
void RegisterLineupTableLoadClass(Runtime::Image* image);
