// FeatureMenuTableLoad: the start-up load of the feature menu table (FeatureMenuTable) from its
// text asset of the table bundle ("FeatureMenuTable"). State 0 yields the asset's load; state 1
// hands the asset's bytes to FeatureMenuTable::LoadTable. The table counts only when its file
// was read whole; a missing asset, an asset that is no text asset (logged naming the table) or a
// refused file leave the table as it was and uncounted. Like the lineup tables' loads it raises
// none of the data manager's counters. Main thread.
#pragma once

#include "game/data/loading/TableLoadRoutine.h"

class FeatureMenuTableLoad final : public TableLoadRoutine
{
public:
    FeatureMenuTableLoad();

    bool MoveNext() override;
    // True when the file was read whole into the table (and counted).
    bool Load(System::ArrayOf<uint8_t>* assetBytes) override;

    static void RegisterClass(Runtime::ClassBuilder<FeatureMenuTableLoad>& builder);
};

// Registers the load's class and the table's (after RegisterTableLoadClasses).
void RegisterFeatureMenuTableLoadClass(Runtime::Image* image);
