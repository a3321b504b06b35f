// The connection-lost dialog's confirm button: registering the block installs the handler, and
// pressing the button starts the start-up sequence again.
#include "game/features/session/LostConnectionMgr.h"

#include "game/framework/DialogCallback.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

namespace
{
DialogCallback* g_Confirm = nullptr;
int g_Restarts = 0;

void CaptureDialog(System::String*, System::String*, DialogCallback*, int32_t, DialogCallback* confirm, int32_t,
                   System::String*, int32_t)
{
    g_Confirm = confirm;
}

void CountRestart()
{
    ++g_Restarts;
}
} // namespace

TEST(LostConnectionMgrTest, TheDialogsConfirmButtonRestartsTheStartUp)
{
    g_Restarts = 0;
    ResUpdateMgr::DialogHost host;
    host.showTwoButtonDialog = &CaptureDialog;
    ResUpdateMgr::SetDialogHost(host);
    ResUpdateMgr::SetRestartAction(&CountRestart);
    ResUpdateMgr::ShowDisconnectDialog(Text("gone"));
    ASSERT_NE(g_Confirm, nullptr) << "installed when the block registered";
    g_Confirm->Invoke(static_cast<System::Object*>(nullptr), 0);
    EXPECT_EQ(g_Restarts, 1);
    ResUpdateMgr::SetRestartAction(nullptr);
    g_Confirm = nullptr;
}
