#include "game/features/session/LostConnectionMgr.h"

#include "game/features/account/AccountStore.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/net/NetClient.h"
#include "platform/runtime/ClassBuilder.h"

void LostConnectionMgr::LostConnectionHandler()
{
    NetClient::Close();
    // A session that runs without the start-up sequence (no content update) goes back to the
    // start of the login by the account store's logout.
    if (ResUpdateMgr::HasRestartAction())
        ResUpdateMgr::RestartStartup();
    else
        AccountStore::StartLogout();
}

void LostConnectionMgr::OnDialogConfirm(System::Object*, int32_t)
{
    get_Instance()->LostConnectionHandler();
}

void LostConnectionMgr::RegisterClass(Runtime::ClassBuilder<LostConnectionMgr>& builder)
{
    builder.Method<&LostConnectionMgr::LostConnectionHandler>("LostConnectionHandler");
}
