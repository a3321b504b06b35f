/*
 * Answers a feature check afresh on every call: it reads the feature's row, then compares it with
 * the player's current level and flags.
 */
#include "game/ui/FeatureGate.h"

#include "game/data/DataMgr.h"
#include "game/data/records/FeatureEntry.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/GameFrameworkClasses.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

bool FeatureGate::IsOpen(int32_t featureId) const
{
    // The lookup takes a 16-bit id. Without this range check the cast would wrap, and 65537 would
    // be answered from row 1.
    if (featureId <= 0 || featureId > UINT16_MAX)
        return false;
    const FeatureEntry entry = DataMgr::get_Instance()->GetFeatureEntry(static_cast<uint16_t>(featureId));
    // A missing row shows as an entry whose id differs from the one asked for.
    if (entry.id != featureId)
        return false;
    if (entry.requiredLevel == 0 && entry.requiredFlag == 0)
        return true;
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // A required flag of 0 means no flag is needed, so a row with level 10 and flag 0 opens at
    // level 10.
    return player->GetMainLevel() >= entry.requiredLevel && (entry.requiredFlag == 0 || player->IsFlagSet(entry.requiredFlag));
}

void FeatureGate::RegisterClass(Runtime::ClassBuilder<FeatureGate>&) {}

void RegisterFeatureGateClass()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameFrameworkClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<FeatureGate, System::Object>(game, "", "FeatureGate");
}
