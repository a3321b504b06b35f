/*
 * Answers the battle's time factor whether or not a turn controller exists, and registers the
 * controller's class with the three fields the runtime can reach by name.
 */
#include "game/windows/battle/BattleTurnMgr.h"

#include "game/framework/GameFrameworkClasses.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

float BattleTurnMgr::CurrentTimeFactor()
{
    return HasInstance() ? get_Instance()->GetTimeFactor() : kDefaultTimeFactor;
}

void BattleTurnMgr::RegisterClass(Runtime::ClassBuilder<BattleTurnMgr>& builder)
{
    builder.Field("spotlightEffects", &BattleTurnMgr::spotlightEffects);
    builder.Field("presenting", &BattleTurnMgr::presenting);
    builder.Field("timeFactor", &BattleTurnMgr::timeFactor);
}

void RegisterBattleTurnMgrClass()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    // The framework classes are registered before the class below, which names CachedBehaviour as
    // its base.
    RegisterGameFrameworkClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterClass<BattleTurnMgr, CachedBehaviour>(game, "", "BattleTurnMgr");
}
