#include "game/framework/update/ResUpdateMgr.h"

#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/String.h"

namespace
{
ResUpdateMgr::DialogHost g_DialogHost;
DialogCallback* g_LostConnectionAction = nullptr;
uint32_t g_LostConnectionActionHandle = 0;
int32_t g_FailState = 0;
} // namespace

int32_t ResUpdateMgr::GetFailState()
{
    return g_FailState;
}

void ResUpdateMgr::SetFailState(int32_t state)
{
    g_FailState = state;
}

void ResUpdateMgr::SetDialogHost(const DialogHost& host)
{
    if (host.clearPendingRequests != nullptr)
        g_DialogHost.clearPendingRequests = host.clearPendingRequests;
    if (host.showTwoButtonDialog != nullptr)
        g_DialogHost.showTwoButtonDialog = host.showTwoButtonDialog;
    if (host.hideDialogExtra != nullptr)
        g_DialogHost.hideDialogExtra = host.hideDialogExtra;
}

void ResUpdateMgr::ResetDialogHost()
{
    g_DialogHost = DialogHost();
    SetLostConnectionAction(nullptr);
}

void ResUpdateMgr::SetLostConnectionAction(DialogCallback* action)
{
    if (g_LostConnectionActionHandle != 0)
        Runtime::GCHandle::Free(g_LostConnectionActionHandle);
    g_LostConnectionActionHandle = action != nullptr ? Runtime::GCHandle::New(action) : 0;
    g_LostConnectionAction = action;
}

System::String* ResUpdateMgr::GetLostConnectionTitle()
{
    return System::String::NewUtf8("Connection lost");
}

void ResUpdateMgr::ShowDisconnectDialog(System::String* reason)
{
    if (g_DialogHost.clearPendingRequests != nullptr)
        g_DialogHost.clearPendingRequests();
    if (g_DialogHost.showTwoButtonDialog != nullptr)
        g_DialogHost.showTwoButtonDialog(GetLostConnectionTitle(), reason, nullptr, 0, g_LostConnectionAction, 0,
                                         TextUtil::GetCommonText(kConfirmLabelText), kDialogStyle);
    if (g_DialogHost.hideDialogExtra != nullptr)
        g_DialogHost.hideDialogExtra();
}
