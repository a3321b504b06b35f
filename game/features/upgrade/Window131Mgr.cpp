/*
 * Sends the request for window 131's data at most once until ClearRequested resets the flag, and
 * registers the manager's class once.
 */
#include "game/features/upgrade/Window131Mgr.h"

#include "game/net/NetClient.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void Window131Mgr::RequestOnce(int32_t)
{
    if (requested)
        return;
    // Marked when sent, not when answered, so repeated calls send nothing while the reply is due.
    requested = true;
    NetClient::Send(kRequestGroup, kRequestSubtype, false);
}

void Window131Mgr::RegisterClass(Runtime::ClassBuilder<Window131Mgr>& builder)
{
    builder.Field("requested", &Window131Mgr::requested);
}

void RegisterWindow131Classes()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Window131Mgr, System::Object>(game, "", "Window131Mgr");
}
