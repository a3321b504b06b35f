/*
 * Binds the phase and start-lock bytes to their runtime field names and registers the class once.
 */
#include "game/features/battle/BattlePrepMgr.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void BattlePrepMgr::RegisterClass(Runtime::ClassBuilder<BattlePrepMgr>& builder)
{
    builder.Field("phase", &BattlePrepMgr::phase);
    builder.Field("startLock", &BattlePrepMgr::startLock);
}

void RegisterBattlePrepClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so a nested call returns early instead of registering twice.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<BattlePrepMgr, CachedBehaviour>(game, "", "BattlePrepMgr");
}
