/*
 * Stores the records behind window 36's player list and registers the panel and window types with
 * the runtime.
 */
#include "game/windows/achievements/Window36.h"

#include "game/ui/UIMgr.h"
#include "game/windows/achievements/PlayerListPanel.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

void PlayerListPanel::Fill(System::ArrayOf<PlayerSummary>* list)
{
    // Null becomes an empty array, so after a Fill readers need no null test; before the first
    // one, players is still null. A given array is kept by reference, so later changes to it show
    // here.
    players = list != nullptr ? list : System::ArrayOf<PlayerSummary>::New(0);
}

void PlayerListPanel::RegisterClass(Runtime::ClassBuilder<PlayerListPanel>& builder)
{
    builder.Field("players", &PlayerListPanel::players);
}

void Window36::RegisterClass(Runtime::ClassBuilder<Window36>& builder)
{
    builder.Field("mode", &Window36::mode);
    builder.Field("playerListPanel", &Window36::playerListPanel);
}

void RegisterWindow36Classes()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameUIClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<PlayerListPanel, CachedBehaviour>(game, "", "PlayerListPanel");
    Runtime::RegisterClass<Window36, WindowBase>(game, "", "Window36");
}
