#include "game/features/session/LostConnectionMgr.h"

#include "game/framework/update/ResUpdateMgr.h"
#include "game/net/NetClient.h"
#include "platform/runtime/ClassBuilder.h"

void LostConnectionMgr::LostConnectionHandler()
{
    NetClient::Close();
    ResUpdateMgr::RestartStartup();
}

void LostConnectionMgr::OnDialogConfirm(System::Object*, int32_t)
{
    get_Instance()->LostConnectionHandler();
}

void LostConnectionMgr::RegisterClass(Runtime::ClassBuilder<LostConnectionMgr>& builder)
{
    builder.Method<&LostConnectionMgr::LostConnectionHandler>("LostConnectionHandler");
}
