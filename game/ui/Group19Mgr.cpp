/*
 * Sends the group's empty request and registers the manager's class with its three fields; the
 * state itself is held in the header's accessors.
 */
#include "game/ui/Group19Mgr.h"

#include "game/framework/GameFrameworkClasses.h"
#include "game/net/NetClient.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void Group19Mgr::SendRequest2()
{
    NetClient::Send(19, 2, false);
}

void Group19Mgr::RegisterClass(Runtime::ClassBuilder<Group19Mgr>& builder)
{
    builder.Field("stateWord", &Group19Mgr::stateWord);
    builder.Field("stopped", &Group19Mgr::stopped);
    builder.Field("resultValues", &Group19Mgr::resultValues);
}

void RegisterGroup19MgrClass()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations below, so a nested call made while they run returns at once
    // instead of registering twice.
    s_Registered = true;
    RegisterGameFrameworkClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Group19Mgr, CachedBehaviour>(game, "", "Group19Mgr");
}
