#include "game/features/upgrade/Window131Mgr.h"

#include "game/net/NetClient.h"
#include "platform/runtime/ClassBuilder.h"

void Window131Mgr::RequestOnce(int32_t)
{
    if (requested)
        return;
    requested = true;
    NetClient::Send(kRequestGroup, kRequestSubtype, false);
}

void Window131Mgr::RegisterClass(Runtime::ClassBuilder<Window131Mgr>& builder)
{
    builder.Field("requested", &Window131Mgr::requested);
}
