/*
 * Records the newest feature notice and forwards notices and variable changes to the achievement
 * manager. It does no goal checking itself.
 */
#include "game/features/featurestate/FeatureStateMgr.h"

#include "game/ui/WindowBase.h"
#include "game/features/achievements/AchievementMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void FeatureStateMgr::SetFeatureState(int32_t kind, int32_t value)
{
    lastKind = kind;
    lastValue = value;
    // Counts every notice, including one that repeats the same kind and value.
    ++notices;
    // The cast keeps the bits, so -1 arrives as 4294967295. The fields are updated first, so they
    // already hold this notice during the check.
    AchievementMgr::get_Instance()->SetFeatureState(kind, static_cast<uint32_t>(value));
}

// Purely a pass-through: the last notice and the count stay untouched.
void FeatureStateMgr::CheckVarGoals(uint8_t id, uint32_t value)
{
    AchievementMgr::get_Instance()->CheckVarGoals(id, value);
}

void FeatureStateMgr::RegisterClass(Runtime::ClassBuilder<FeatureStateMgr>& builder)
{
    builder.Field("window36", &FeatureStateMgr::window36);
    builder.Field("lastKind", &FeatureStateMgr::lastKind);
    builder.Field("lastValue", &FeatureStateMgr::lastValue);
    builder.Field("notices", &FeatureStateMgr::notices);
    builder.Field("actorTitle", &FeatureStateMgr::actorTitle);
}

void RegisterFeatureStateClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    // The achievement classes are registered first, since both methods above rely on that manager.
    RegisterAchievementClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<FeatureStateMgr, System::Object>(game, "", "FeatureStateMgr");
}
