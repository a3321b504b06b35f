// Pending requests: the wait window (3), the long-wait callbacks and the time-out into the
// connection-lost dialog.
#include "game/data/DataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/ui/UIMgr.h"
#include "game/net/RequestWaitCallback.h"
#include "game/net/RequestWaitMgr.h"
#include "game/windows/prompts/DialogWindow.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<bool> g_Calls;

void RecordWait(bool stillWaiting)
{
    g_Calls.push_back(stillWaiting);
    // A callback that drops its own request (as the server probe does) leaves the list sound.
    if (stillWaiting && g_Calls.size() == 3)
        RequestWaitMgr::get_Instance()->Remove(2, 1, 50);
}

RequestWaitCallback* WaitRecorder()
{
    return static_cast<RequestWaitCallback*>(
        System::Delegate::Of<&RecordWait>(Runtime::ClassOf<RequestWaitCallback>(), nullptr));
}

class RequestWaitMgrTest : public ApiTest
{
protected:
    RequestWaitMgrTest()
    {
        auto* rows = System::ArrayOf<TextTable>::New(1);
        rows->At(0) = TextTable{28068, System::String::NewUtf8("No answer")};
        DataMgr::get_Instance()->StoreTextTable(rows);
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* holder = NewObject("Wait");
        holder->SetActive(false);
        waitWindow = holder->AddComponent<WindowBase>();
        ui->RegisterWindow(RequestWaitMgr::kWaitWindowId, waitWindow);
        NuvraEngine::GameObject* dialogHolder = NewObject("Dialog");
        dialogHolder->SetActive(false);
        dialog = dialogHolder->AddComponent<DialogWindow>();
        ui->RegisterWindow(DialogWindow::kWindowId, dialog);
        waits = RequestWaitMgr::get_Instance();
        waits->Clear();
        g_Calls.clear();
    }

    UIMgr* ui = nullptr;
    WindowBase* waitWindow = nullptr;
    DialogWindow* dialog = nullptr;
    RequestWaitMgr* waits = nullptr;
};
} // namespace

TEST_F(RequestWaitMgrTest, RequestsWaitUntilTheirIdArrives)
{
    // The quit and keep-alive requests are never tracked.
    waits->Add(2, 1, 9, true, nullptr);
    waits->Add(2, 1, 51, true, nullptr);
    EXPECT_EQ(waits->GetPendingCount(), 0);
    EXPECT_FALSE(waitWindow->IsShown());

    waits->Add(2, 4, 7, true, nullptr);
    waits->Add(2, 4, 7, false, nullptr);
    waits->Add(2, 3, 1, false, nullptr);
    EXPECT_EQ(waits->GetPendingCount(), 3);
    EXPECT_TRUE(waitWindow->IsShown());

    // The first entry of the id goes; the window stays while anything waits.
    waits->Remove(2, 4, 7);
    EXPECT_TRUE(waits->HasPending(2, 4, 7));
    waits->Remove(2, 9, 9);
    waits->Remove(2, 4, 7);
    EXPECT_TRUE(waitWindow->IsShown());
    waits->Remove(2, 3, 1);
    EXPECT_EQ(waits->GetPendingCount(), 0);
    EXPECT_FALSE(waitWindow->IsShown());

    // Another kind marks the manager busy until it is removed.
    waits->Add(1, 5, 5, false, nullptr);
    EXPECT_TRUE(waits->IsBusy());
    waits->Remove(1, 5, 5);
    EXPECT_FALSE(waits->IsBusy());
}

TEST_F(RequestWaitMgrTest, LongWaitsCallBackEveryFrameAndATimeOutDropsEverything)
{
    waits->Add(2, 1, 50, false, WaitRecorder());
    waits->Add(2, 4, 1, false, nullptr);
    // Up to 3 s nothing is reported.
    for (int32_t frame = 0; frame < 5; ++frame)
        waits->TickBy(0.5f);
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_FALSE(waitWindow->IsShown());
    // From then on, every frame: the callback, or the wait window for a request without one.
    waits->TickBy(0.5f);
    EXPECT_EQ(g_Calls, (std::vector<bool>{true}));
    EXPECT_TRUE(waitWindow->IsShown());
    waits->TickBy(0.5f);
    waits->TickBy(0.5f);
    // The callback removed its own request on its third call.
    EXPECT_FALSE(waits->HasPending(2, 1, 50));
    EXPECT_EQ(waits->GetPendingCount(), 1);
    EXPECT_FALSE(dialog->IsShown());

    waits->Add(2, 6, 6, false, WaitRecorder());
    g_Calls.clear();
    // The older request times out first: every request is dropped, the dialog shows 28068 and
    // the newer request's callback is never told.
    waits->TickBy(6.0f);
    EXPECT_EQ(waits->GetPendingCount(), 0);
    EXPECT_FALSE(waitWindow->IsShown());
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(Utf8(dialog->GetText()), "No answer");
    EXPECT_TRUE(g_Calls.empty());

    waits->Add(2, 7, 7, false, WaitRecorder());
    waits->TickBy(10.0f);
    EXPECT_EQ(g_Calls, (std::vector<bool>{false}));
}
