// The main component over the loopback game server: its start-up, the order of its frame step
// (a reply that arrives in a frame is handled before that frame's time-outs are tested) and the
// quit path (the leave request of a connected client, then the shutdown and the quit routine),
// and the back key's quit dialog of the Android player.
#include "game/world/main/GameMain.h"

#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/ui/UIMgr.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/net/RequestWaitMgr.h"
#include "platform/kits/nativedialogs/NativeDialogs.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::vector<std::string> g_QuitDialogs;
int32_t g_MainHandled = 0;
int32_t g_Quits = 0;

void CountMainHandled(Packet&)
{
    ++g_MainHandled;
}

void InstallMainHandlers()
{
    NetClient::RegisterHandler(7, 1, &CountMainHandled);
}

void RecordQuitDialog(System::String*, System::String* text, DialogCallback*, int32_t, DialogCallback*, int32_t,
                  System::String*, int32_t)
{
    g_QuitDialogs.push_back(System::String::ToUtf8(text));
}

void CountQuitRoutine()
{
    ++g_Quits;
}

std::string Shown(System::String* text)
{
    return text == nullptr ? "<none>" : System::String::ToUtf8(text);
}

class GameMainTest : public ApiTest
{
protected:
    GameMainTest()
    {
        auto* rows = System::ArrayOf<TextTable>::New(1);
        rows->At(0) = TextTable{28068, System::String::NewUtf8("No connection")};
        DataMgr::get_Instance()->StoreTextTable(rows);
        ResUpdateMgr::DialogHost host;
        host.showTwoButtonDialog = &RecordQuitDialog;
        ResUpdateMgr::SetDialogHost(host);
        NetClient::SetHandlerInstaller(&InstallMainHandlers);
        GameMain::SetQuitRoutine(&CountQuitRoutine);
        g_QuitDialogs.clear();
        g_MainHandled = 0;
        g_Quits = 0;
        ForgetUIMgr();
        NativeEventListener::ResetStatics();
        NativeDialogs::Reset();
        main = NewObject("Main")->AddComponent<GameMain>();
        EXPECT_TRUE(server.Start());
    }
    ~GameMainTest() override
    {
        NetClient::Shutdown();
        NetClient::SetHandlerInstaller(nullptr);
        GameMain::SetQuitRoutine(nullptr);
        RequestWaitMgr::get_Instance()->ClearAll();
        ForgetUIMgr();
        NativeEventListener::ResetStatics();
        NativeDialogs::Reset();
        server.Stop();
    }

    // The wait window's requests make the process's UI manager on an object of its own, which no
    // test tears down: it goes, so that each test attaches a fresh one.
    static void ForgetUIMgr()
    {
        if (UIMgr::HasInstance())
            NuvraEngine::Object::DestroyImmediate(UIMgr::get_Instance()->get_gameObject());
        UIMgr::ResetStatics();
    }

    GameMain* main = nullptr;
    LoopbackGameServer server;
};
} // namespace

TEST_F(GameMainTest, StartSetsTheFrameRateAndTheNetworkClientUp)
{
    SetTargetFrameRate(60);
    main->Start();
    EXPECT_EQ(GetTargetFrameRate(), GameMain::kTargetFrameRate);
    EXPECT_EQ(NetClient::GetHandlerCount(), 1);
    EXPECT_TRUE(NetClient::GetHandler(7, 1) != nullptr);
    // The native event listener lives on the main component's object and listens once.
    ASSERT_TRUE(NativeEventListener::HasInstance());
    EXPECT_EQ(NativeEventListener::get_Instance()->get_gameObject(), main->get_gameObject());
    EXPECT_EQ(NativeDialogs::GetHandlerCount(NativeDialogs::Event::PushRegistered), 1);
}

TEST_F(GameMainTest, AReplyOfTheFrameIsHandledBeforeItsTimeOutsAreTested)
{
    main->Start();
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    RequestWaitMgr* waits = RequestWaitMgr::get_Instance();

    // 0.5 s left when the reply arrives; the frame lasts a whole second.
    NetClient::Send(7, 1, true);
    GameMain::RunFrame(9.5f);
    ASSERT_TRUE(waits->HasPending(2, 7, 1));
    ASSERT_TRUE(server.SendFrame(7, 1, {}));
    ASSERT_TRUE(NetTest::WaitForAvailable(6));
    GameMain::RunFrame(1.0f);
    EXPECT_EQ(g_MainHandled, 1);
    EXPECT_FALSE(waits->HasPending(2, 7, 1));
    EXPECT_TRUE(g_QuitDialogs.empty());

    // Without the reply the same frame times the request out.
    NetClient::Send(7, 1, true);
    GameMain::RunFrame(9.5f);
    GameMain::RunFrame(1.0f);
    EXPECT_EQ(g_MainHandled, 1);
    EXPECT_FALSE(waits->HasPending(2, 7, 1));
    EXPECT_EQ(g_QuitDialogs, std::vector<std::string>{"No connection"});
}

TEST_F(GameMainTest, TheFrameStepAdvancesTheServerClock)
{
    main->Start();
    DataMgr* data = DataMgr::get_Instance();
    data->SetServerTime(45000.0);
    const double set = data->GetServerNow().ToOADate();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // Between frames every reader sees the same server time.
    EXPECT_EQ(data->GetServerNow().ToOADate(), set);
    GameMain::RunFrame(0.0f);
    const double advanced = (data->GetServerNow().ToOADate() - set) * 86400.0;
    EXPECT_GE(advanced, 0.025);
    EXPECT_LT(advanced, 5.0) << "a guard against a clock of another unit, not a measure of the sleep";
}

TEST_F(GameMainTest, QuittingTellsAConnectedServerThenShutsDown)
{
    main->Start();
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    PlayerDataMgr::get_Instance()->SetPlayerId(16909060);
    main->OnQuit();
    const std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->group, GameMain::kLeaveGroup);
    EXPECT_EQ(frame->subtype, GameMain::kLeaveSubtype);
    EXPECT_EQ(frame->body, (std::vector<uint8_t>{0x04, 0x03, 0x02, 0x01}));
    // The leave request is not tracked, and nothing is left of the client.
    EXPECT_EQ(RequestWaitMgr::get_Instance()->GetPendingCount(), 0);
    EXPECT_FALSE(NetClient::HasSocket());
    EXPECT_EQ(NetClient::GetHandlerCount(), 0);
    EXPECT_EQ(g_Quits, 1);
    EXPECT_TRUE(g_QuitDialogs.empty());

    // Without a connection nothing is sent; the shutdown and the quit routine still run.
    main->Start();
    main->OnQuit();
    EXPECT_FALSE(server.ReadFrame(50).has_value());
    EXPECT_EQ(g_Quits, 2);
    EXPECT_TRUE(g_QuitDialogs.empty());
}

TEST_F(GameMainTest, TheBackKeyAsksToQuitOnlyOnTheAndroidPlayer)
{
    const std::pair<uint32_t, const char*> texts[] = {
        {21477, "Leave"}, {21308, "Quit the game?"}, {21309, "Stay"}, {21310, "Quit"}};
    auto* rows = System::ArrayOf<TextTable>::New(static_cast<int32_t>(std::size(texts)));
    for (int32_t i = 0; i < rows->GetLength(); ++i)
        rows->At(i) = TextTable{texts[i].first, System::String::NewUtf8(texts[i].second)};
    DataMgr::get_Instance()->StoreTextTable(rows);
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    NuvraEngine::GameObject* holder = NewObject("Dialog");
    holder->SetActive(false);
    DialogWindow* dialog = holder->AddComponent<DialogWindow>();
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
    Nuvra::InputManager input(kMemBaseObject, kCreateObjectDefault);
    input.Reset();
    Nuvra::Object* previousInput = GetManagerPtrFromContext(ManagerContext::kInputManager);
    SetManagerInContext(ManagerContext::kInputManager, &input);

    struct Case
    {
        int32_t platform;
        bool escape;
        bool asks;
    };
    // 11 the Android player, 8 the iPhone player, 0 the editor.
    const Case cases[] = {{11, false, false}, {8, true, false}, {0, true, false}, {11, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "platform " << c.platform << " escape " << c.escape);
        NetTest::TestPlatformId() = c.platform;
        input.SetKeyState(GameMain::kBackKey, c.escape);
        GameMain::RunFrame(0.0f);
        EXPECT_EQ(dialog->IsShown(), c.asks);
    }
    EXPECT_EQ(Shown(dialog->GetTitle()), "Leave");
    EXPECT_EQ(Shown(dialog->GetText()), "Quit the game?");
    EXPECT_EQ(dialog->GetAlignment(), 4);
    EXPECT_TRUE(dialog->IsMiddleButtonShown());
    EXPECT_EQ(dialog->GetButtonCallback(0), nullptr);
    EXPECT_EQ(dialog->GetButtonCallback(1), nullptr);
    EXPECT_EQ(Shown(dialog->GetButtonLabel(1)), "Stay");
    EXPECT_EQ(Shown(dialog->GetButtonLabel(2)), "Quit");
    // Staying does not quit; the third button asks the engine to quit.
    dialog->PressMessageButton(1);
    EXPECT_FALSE(input.GetShouldQuit());
    dialog->PressMessageButton(2);
    EXPECT_TRUE(input.GetShouldQuit());

    NetTest::TestPlatformId() = 8;
    SetManagerInContext(ManagerContext::kInputManager, previousInput);
}
