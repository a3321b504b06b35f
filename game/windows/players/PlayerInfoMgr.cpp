/*
 * Describes the singleton's one field to the runtime and adds its class to the game's image; a
 * static flag makes the second and later calls return at once.
 */
#include "game/windows/players/PlayerInfoMgr.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void PlayerInfoMgr::RegisterClass(Runtime::ClassBuilder<PlayerInfoMgr>& builder)
{
    builder.Field("player", &PlayerInfoMgr::player);
}

void RegisterPlayerInfoClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<PlayerInfoMgr, System::Object>(game, "", "PlayerInfoMgr");
}
