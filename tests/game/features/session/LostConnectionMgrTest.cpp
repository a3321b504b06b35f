// The connection-lost dialog's confirm button: registering the block installs the handler, and
// pressing the button starts the start-up sequence again, or, in a session without one, the
// account store's logout back to the login.
#include "game/features/session/LostConnectionMgr.h"

#include "game/features/account/AccountStore.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

namespace
{
DialogCallback* g_Confirm = nullptr;
int g_Restarts = 0;
int g_Logouts = 0;

void CaptureDialog(System::String*, System::String*, DialogCallback*, int32_t, DialogCallback* confirm, int32_t,
                   System::String*, int32_t)
{
    g_Confirm = confirm;
}

void CountRestart()
{
    ++g_Restarts;
}

void CountLogout()
{
    ++g_Logouts;
}
} // namespace

TEST(LostConnectionMgrTest, TheDialogsConfirmButtonRestartsTheStartUpOrLogsOut)
{
    struct Row
    {
        bool startupInstalled;
        int restarts;
        int logouts;
    };
    for (const Row& row : {Row{true, 1, 0}, Row{false, 0, 1}})
    {
        SCOPED_TRACE(row.startupInstalled ? "with the start-up sequence" : "without it");
        g_Restarts = g_Logouts = 0;
        ResUpdateMgr::DialogHost host;
        host.showTwoButtonDialog = &CaptureDialog;
        ResUpdateMgr::SetDialogHost(host);
        // A null restart action stands for the session without a start-up sequence, which sends
        // the confirm to the logout starter.
        ResUpdateMgr::SetRestartAction(row.startupInstalled ? &CountRestart : nullptr);
        // Kept so that the process-wide starter can be put back after the row.
        void (*const logout)() = AccountStore::GetLogoutStarter();
        AccountStore::SetLogoutStarter(&CountLogout);
        ResUpdateMgr::ShowDisconnectDialog(Text("gone"));
        ASSERT_NE(g_Confirm, nullptr) << "installed when the block registered";
        g_Confirm->Invoke(static_cast<System::Object*>(nullptr), 0);
        EXPECT_EQ(g_Restarts, row.restarts);
        EXPECT_EQ(g_Logouts, row.logouts);
        ResUpdateMgr::SetRestartAction(nullptr);
        AccountStore::SetLogoutStarter(logout);
        // Without this the second row's null check could pass on the first row's callback.
        g_Confirm = nullptr;
    }
}
