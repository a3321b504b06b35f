/*
 * Flattens the progress-step table into a list of tiers and a list of steps in a single pass, and
 * finds the step after a given one. Build's two lists are linked by tierIndex, which is a
 * zero-based tier number and not a position in the tier list. The registration at the end covers
 * both entry types and the player data.
 */
#include "game/data/tables/ProgressTiers.h"

#include "game/data/DataMgr.h"
#include "game/data/records/ProgressStepRow.h"
#include "game/data/player/PlayerDataMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"

using System::Collections::Generic::List;

void ProgressTiers::Build(const DataMgr& data, List<ProgressTierEntry>*& tiers, List<ProgressStepEntry>*& steps)
{
    // Both references get new lists, so lists the caller held before are not changed.
    tiers = Runtime::New<List<ProgressTierEntry>>();
    steps = Runtime::New<List<ProgressStepEntry>>();
    int32_t previous = -1;
    int32_t position = 0;
    // Needed because a first row of tier 0 has index -1, equal to the starting value of previous,
    // and would otherwise open no tier.
    bool first = true;
    for (auto& pair : *Runtime::Ref<DataMgr::Dictionary<uint16_t, ProgressStepRow>>(data.GetProgressStepTable()))
    {
        const ProgressStepRow& row = pair.value;
        const int32_t tierIndex = row.tier - 1;
        // Rows of tiers 1, 1, 2, 1 give tier entries 0, 1, 0 and steps at positions 0 to 3. The
        // tierValue comes from the first row of a run; later rows of the run do not affect it.
        if (first || tierIndex != previous)
            tiers->Add(ProgressTierEntry{tierIndex, row.tierValue});
        steps->Add(ProgressStepEntry{position, tierIndex, row.stepValue});
        previous = tierIndex;
        first = false;
        ++position;
    }
}

ProgressStepRow ProgressTiers::NextStep(const DataMgr& data, uint16_t currentStep)
{
    // The sum is formed in 32 bits, so for step 65535 it is 65536 and not 0.
    return data.GetDataTable66Record(static_cast<uint32_t>(currentStep) + 1u);
}

void ProgressTierEntry::RegisterClass(Runtime::ClassBuilder<ProgressTierEntry>& builder)
{
    builder.Field("tierIndex", &ProgressTierEntry::tierIndex);
    builder.Field("tierValue", &ProgressTierEntry::tierValue);
}

void ProgressStepEntry::RegisterClass(Runtime::ClassBuilder<ProgressStepEntry>& builder)
{
    builder.Field("position", &ProgressStepEntry::position);
    builder.Field("tierIndex", &ProgressStepEntry::tierIndex);
    builder.Field("stepValue", &ProgressStepEntry::stepValue);
}

void RegisterTableRuleClasses(Runtime::Image* image)
{
    // Only the first call's image counts; a later call with another image registers nothing there.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterPlayerDataClasses();
    Runtime::RegisterValueType<ProgressTierEntry>(image, "", "ProgressTierEntry");
    Runtime::RegisterValueType<ProgressStepEntry>(image, "", "ProgressStepEntry");
}
