/*
 * Keeps the player records and switch state of window 138, and registers its class once, after
 * RegisterGameUIClasses has run.
 */
#include "game/features/players/Window138.h"

#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

void Window138::FillPlayerList(System::ArrayOf<PlayerSummary>* list)
{
    // The given array itself is kept, not a copy. GetPlayerList returns null only until the first
    // fill.
    players = list != nullptr ? list : System::ArrayOf<PlayerSummary>::New(0);
}

void Window138::RegisterClass(Runtime::ClassBuilder<Window138>& builder)
{
    builder.Field("players", &Window138::players);
    builder.Field("switchOn", &Window138::switchOn);
}

void RegisterWindow138Classes()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameUIClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Window138, WindowBase>(game, "", "Window138");
}
