// The window-86 queue: pairs shown one after another as the window closes, the window hidden
// after the last, a pair shown directly, duplicate ids and the empty queue; the row-event reply.
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/update/LoadDoneCallback.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/notices/Window86Handlers.h"
#include "game/features/notices/Window86QueueMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/HandlerPacket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> s_Shown;
int32_t s_OwnClosed = 0;

// Window 86 as the queue sees it: each show's arguments and each hide, recorded.
class Window86Recorder final : public WindowBase
{
public:
    void OnShow(System::ArrayOf<int32_t>* args) override
    {
        std::string text = "show";
        for (int32_t i = 0; i < args->GetLength(); ++i)
            text += (i == 0 ? " " : ",") + std::to_string(args->At(i));
        s_Shown.push_back(text);
    }
    void OnVisible(bool visible) override
    {
        if (!visible)
            s_Shown.push_back("hide");
    }
    static void RegisterClass(Runtime::ClassBuilder<Window86Recorder>&) {}
};

void OwnClosed()
{
    ++s_OwnClosed;
}

class Window86QueueMgrTest : public ApiTest
{
protected:
    Window86QueueMgrTest()
    {
        if (!Runtime::ClassOf<Window86Recorder>()->IsRegistered())
            Runtime::RegisterClass<Window86Recorder, WindowBase>(Runtime::MetadataRegistry::CreateImage("NoticeTests.dll"), "Tests",
                                                                 "Window86Recorder");
        Window86QueueMgr::DestroyInstance();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        EXPECT_TRUE(ui->RegisterWindow(Window86QueueMgr::kWindowId, NewObject("Window86")->AddComponent<Window86Recorder>()));
        s_Shown.clear();
        s_OwnClosed = 0;
    }
    ~Window86QueueMgrTest() override { Window86QueueMgr::DestroyInstance(); }

    static Window86QueueMgr* Queue() { return Window86QueueMgr::get_Instance(); }
    UIMgr* ui = nullptr;
};
} // namespace

TEST_F(Window86QueueMgrTest, ThreePairsOneAfterAnotherThenHidden)
{
    Queue()->Enqueue(0x10005, 40);
    Queue()->Enqueue(6, 254);
    Queue()->Enqueue(7, -1);
    EXPECT_EQ(Queue()->IndexOf(5), 0);
    EXPECT_EQ(Queue()->IndexOf(7), 2);
    EXPECT_EQ(Queue()->IndexOf(0x10005), -1);

    Queue()->ShowNext();
    EXPECT_EQ(s_Shown, (std::vector<std::string>{"show 5,40"}));
    EXPECT_TRUE(Queue()->IsBusy());
    EXPECT_EQ(Queue()->GetCurrent()->Id, 5);
    Queue()->WindowClosed();
    Queue()->WindowClosed();
    EXPECT_EQ(s_Shown, (std::vector<std::string>{"show 5,40", "show 6,254", "show 7,-1"}));
    Queue()->WindowClosed();
    EXPECT_EQ(s_Shown, (std::vector<std::string>{"show 5,40", "show 6,254", "show 7,-1", "hide"}));
    EXPECT_FALSE(Queue()->IsBusy());
    EXPECT_EQ(Queue()->GetCurrent(), nullptr);
    EXPECT_EQ(Queue()->GetQueuedCount(), 0);
}

TEST_F(Window86QueueMgrTest, ShowDirectlyDuplicatesAndEmptyQueue)
{
    Queue()->Enqueue(9, 1);
    Queue()->Enqueue(9, 2);
    auto* own = static_cast<LoadDoneCallback*>(System::Delegate::Of<&OwnClosed>(Runtime::ClassOf<LoadDoneCallback>(), nullptr));

    // Not queued: [id, 255], the queue unchanged.
    Queue()->Show(3, own);
    EXPECT_EQ(s_Shown.back(), "show 3,255");
    EXPECT_EQ(Queue()->GetQueuedCount(), 2);

    // Not busy: closing hides the window, runs the caller's callback once, then forgets it.
    Queue()->WindowClosed();
    EXPECT_EQ(s_Shown.back(), "hide");
    Queue()->WindowClosed();
    EXPECT_EQ(s_OwnClosed, 1);

    // Two pairs of one id: the first shown and taken off, the second stays.
    Queue()->Show(9, own);
    EXPECT_EQ(s_Shown.back(), "show 9,1");
    EXPECT_EQ(Queue()->GetQueuedCount(), 1);
    EXPECT_EQ(Queue()->IndexOf(9), 0);

    // The empty queue: reset and hidden.
    Queue()->Reset();
    s_Shown.clear();
    Queue()->ShowNext();
    EXPECT_EQ(s_Shown, (std::vector<std::string>{"hide"}));
    EXPECT_FALSE(Queue()->IsBusy());
}

TEST_F(Window86QueueMgrTest, RowEventReplyQueuesTheMainUnit)
{
    PlayerRow main{};
    main.dataId = 310;
    PlayerDataMgr::get_Instance()->StoreUnit(0, main);
    auto* source = NewObject("Window132")->AddComponent<Window86Recorder>();
    ASSERT_TRUE(ui->RegisterWindow(Window86Handlers::kSourceWindowId, source));

    // Window 132 not shown, or a code but 0: nothing queued, nothing shown.
    source->SetVisible(false);
    const std::pair<uint8_t, bool> steps[] = {{0, false}, {1, true}, {2, true}};
    for (const auto& [code, shown] : steps)
    {
        source->SetVisible(shown);
        Packet packet = HandlerPacket(4, 135, {code});
        Window86Handlers::OnRowEventReply(packet);
        EXPECT_EQ(Queue()->GetQueuedCount(), 0) << int(code);
    }
    s_Shown.clear();
    source->SetVisible(true);
    Packet packet = HandlerPacket(4, 135, {0});
    Window86Handlers::OnRowEventReply(packet);
    // The main unit shown with 254 at once (the queue is left empty, the display busy).
    EXPECT_NE(std::find(s_Shown.begin(), s_Shown.end(), "show 310,254"), s_Shown.end());
    EXPECT_TRUE(Queue()->IsBusy());
    EXPECT_EQ(Queue()->GetQueuedCount(), 0);
    PlayerDataMgr::get_Instance()->AllocateUnits();
}
