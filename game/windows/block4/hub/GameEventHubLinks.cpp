/*
 * Passes clicked links to one installed handler and registers the hub's class once, after the
 * framework classes.
 */
#include "game/windows/block4/hub/GameEventHub.h"

#include "game/framework/GameFrameworkClasses.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

namespace
{
// Shared by the whole process rather than held per hub, so a handler can be installed before a hub
// exists.
GameEventHub::LinkHandler s_LinkHandler = nullptr;
}

void GameEventHub::SetLinkHandler(LinkHandler handler)
{
    s_LinkHandler = handler;
}

void GameEventHub::OnLinkClicked(const LinkInfo& link)
{
    if (s_LinkHandler != nullptr)
        s_LinkHandler(link);
}

void RegisterGameEventHubClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set first, so a nested call stops at the guard.
    s_Registered = true;
    RegisterGameFrameworkClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterClass<GameEventHub, System::Object>(game, "", "GameEventHub");
}
