// Pending requests: the wait window (3), the long-wait callbacks and the time-out into the
// connection-lost dialog.
#include "game/data/DataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/ui/UIMgr.h"
#include "game/net/RequestWaitCallback.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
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
        waits->ClearAll();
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

TEST_F(RequestWaitMgrTest, OnlyTheQuitAndKeepAliveRequestsAreUntracked)
{
    struct Case
    {
        int32_t kind, group, subtype;
        bool untracked;
    };
    const Case cases[] = {{2, 1, 9, true}, {2, 1, 51, true}, {2, 1, 50, false}, {0, 1, 9, false},
                          {1, 1, 51, false}, {2, 2, 9, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.group << "/" << c.subtype);
        EXPECT_EQ(RequestWaitMgr::IsUntracked(c.kind, c.group, c.subtype), c.untracked);
        // With the show flag and a callback an untracked request still changes nothing.
        waits->Add(c.kind, static_cast<uint8_t>(c.group), static_cast<uint8_t>(c.subtype), true, WaitRecorder());
        EXPECT_EQ(waits->IndexOf(c.kind, static_cast<uint8_t>(c.group), static_cast<uint8_t>(c.subtype)),
                  c.untracked ? -1 : 0);
        EXPECT_EQ(waitWindow->IsShown(), !c.untracked);
        waits->ClearAll();
    }
    waits->Add(2, 1, 9, true, WaitRecorder());
    waits->TickBy(20.0f);
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_FALSE(dialog->IsShown());
}

TEST_F(RequestWaitMgrTest, ATimeOutEndsLocalWaitsTooAndAJumpSkipsTheLatePhase)
{
    // A window load and a local task keep the wait window until removed; a removal of a local id
    // that is not listed still ends the local wait.
    waits->Add(1, 120, 0, false, nullptr);
    EXPECT_TRUE(waits->IsBusy());
    EXPECT_TRUE(waitWindow->IsShown());
    waits->Remove(0, 3, 0);
    EXPECT_FALSE(waits->IsBusy());
    EXPECT_TRUE(waitWindow->IsShown());
    waits->Add(1, 120, 0, false, nullptr);
    EXPECT_EQ(waits->GetPendingCount(), 2);

    // A server request whose first frame jumps past the time-out: no late call, straight to the
    // dialog, and every wait (the window loads too) is gone with the busy flag.
    waits->Add(2, 5, 5, true, WaitRecorder());
    waits->TickBy(10.5f);
    EXPECT_EQ(waits->GetFrameDeltaTime(), 10.5f);
    EXPECT_EQ(g_Calls, (std::vector<bool>{false}));
    EXPECT_EQ(waits->GetPendingCount(), 0);
    EXPECT_FALSE(waits->IsBusy());
    EXPECT_FALSE(waitWindow->IsShown());
    EXPECT_TRUE(dialog->IsShown());
}

TEST_F(RequestWaitMgrTest, TheDebugDumpNamesEveryEntryInOrder)
{
    waits->Add(0, 4, 0, false, nullptr);
    waits->Add(2, 1, 50, false, nullptr);
    waits->Add(1, 93, 0, false, nullptr);
    EXPECT_EQ(waits->DescribePending(), "LocalTask 4/0\nServerRequest 1/50\nWindowLoad 93/0\n");
}

TEST_F(RequestWaitMgrTest, TheIndexByIdMatchesAPlainListThroughGapsAndCompaction)
{
    // A reference list of ids, removed from as the manager's list is: the first of the id.
    std::vector<std::pair<int32_t, int32_t>> model;
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    auto describe = [&model] {
        std::string lines;
        for (const auto& [group, subtype] : model)
            lines += "ServerRequest " + std::to_string(group) + "/" + std::to_string(subtype) + "\n";
        return lines;
    };
    for (int32_t step = 0; step < 3000; ++step)
    {
        const int32_t group = 2 + static_cast<int32_t>(next() % 6);
        const int32_t subtype = static_cast<int32_t>(next() % 40);
        if (next() % 3 != 0 || model.empty())
        {
            waits->Add(2, static_cast<uint8_t>(group), static_cast<uint8_t>(subtype), false, nullptr);
            model.emplace_back(group, subtype);
        }
        else
        {
            // Mostly ids that are pending, in no order.
            const auto& pick = next() % 4 != 0 ? model[next() % model.size()] : std::make_pair(group, subtype);
            const std::pair<int32_t, int32_t> id = pick;
            waits->Remove(2, static_cast<uint8_t>(id.first), static_cast<uint8_t>(id.second));
            const auto found = std::find(model.begin(), model.end(), id);
            if (found != model.end())
                model.erase(found);
        }
        ASSERT_EQ(waits->GetPendingCount(), static_cast<int32_t>(model.size())) << step;
        const auto found = std::find(model.begin(), model.end(), std::make_pair(group, subtype));
        ASSERT_EQ(waits->IndexOf(2, static_cast<uint8_t>(group), static_cast<uint8_t>(subtype)),
                  found == model.end() ? -1 : static_cast<int32_t>(found - model.begin()))
            << step;
        if (step % 100 == 0)
        {
            ASSERT_EQ(waits->DescribePending(), describe()) << step;
        }
    }
    // Draining in insertion order (the usual order of replies) leaves nothing, every entry once.
    while (!model.empty())
    {
        waits->Remove(2, static_cast<uint8_t>(model.front().first), static_cast<uint8_t>(model.front().second));
        model.erase(model.begin());
        ASSERT_EQ(waits->GetPendingCount(), static_cast<int32_t>(model.size()));
    }
    EXPECT_EQ(waits->DescribePending(), "");
    EXPECT_FALSE(waitWindow->IsShown());
}

TEST_F(RequestWaitMgrTest, EveryListedIdIsRemovedAfterTheListEmptiesOrCompacts)
{
    // Emptied: an id listed again after the list ran dry is found by its reply.
    waits->Add(2, 5, 1, false, nullptr);
    waits->Remove(2, 5, 1);
    ASSERT_EQ(waits->GetPendingCount(), 0);
    waits->Add(2, 5, 1, false, nullptr);
    waits->Remove(2, 5, 1);
    EXPECT_EQ(waits->GetPendingCount(), 0);

    // Compacted: a local wait and a network request of the same group and subtype stay apart
    // through the rebuilt index, and each is removed by its own kind only.
    waits->Add(0, 7, 7, false, nullptr);
    for (int32_t i = 0; i < 600; ++i)
        waits->Add(2, 3, static_cast<uint8_t>(i % 40), false, nullptr);
    waits->Add(2, 7, 7, false, nullptr);
    for (int32_t i = 0; i < 580; ++i)
        waits->Remove(2, 3, static_cast<uint8_t>(i % 40));
    ASSERT_EQ(waits->GetPendingCount(), 22);
    EXPECT_EQ(waits->IndexOf(0, 7, 7), 0);
    EXPECT_EQ(waits->IndexOf(2, 7, 7), 21);
    waits->Remove(2, 7, 7);
    EXPECT_EQ(waits->IndexOf(0, 7, 7), 0);
    EXPECT_TRUE(waits->IsBusy());
    waits->Remove(0, 7, 7);
    EXPECT_EQ(waits->IndexOf(0, 7, 7), -1);
    EXPECT_FALSE(waits->IsBusy());
    for (int32_t i = 580; i < 600; ++i)
        waits->Remove(2, 3, static_cast<uint8_t>(i % 40));
    EXPECT_EQ(waits->GetPendingCount(), 0);
}
