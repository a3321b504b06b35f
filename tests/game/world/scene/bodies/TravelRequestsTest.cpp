// The player's priced travel: the instance-entry request on the wire, the teleport dialog's texts
// and buttons (the teleport performing action 136 for the link after the pre-teleport action),
// and the paid choice's price, travel or action 139 with its payload, against the loopback
// server; the walk is recorded in place of the main actor's.
#include "engine/scripting/api/events/EngineAction.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextSource.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/world/scene/PlayerTravel.h"
#include "game/world/scene/TravelClosures.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace
{
// Answers every id with its digits and keeps the ids asked for.
class TravelTextSource final : public TextSource
{
public:
    std::vector<uint32_t> asked;
    bool Asked(std::initializer_list<uint32_t> ids) const
    {
        for (uint32_t id : ids)
            if (std::find(asked.begin(), asked.end(), id) == asked.end())
                return false;
        return true;
    }
    bool TryGetText(uint32_t id, System::String*& text) override
    {
        asked.push_back(id);
        text = System::String::NewUtf8(std::to_string(id).c_str());
        return true;
    }
    System::String* GetTableText(uint32_t id) override
    {
        System::String* text = nullptr;
        TryGetText(id, text);
        return text;
    }
    void PlayTextVoice(uint32_t) override {}
    void StopSound(uint16_t) override {}
    int32_t GetForbiddenNameCount() override { return 0; }
    System::String* GetForbiddenName(int32_t, uint8_t&) override { return nullptr; }
};

std::vector<int32_t>& TravelCalls()
{
    static std::vector<int32_t> calls;
    return calls;
}

void TravelPreTeleport() { TravelCalls().push_back(1); }
void TravelCancelled() { TravelCalls().push_back(2); }
void TravelDone() { TravelCalls().push_back(3); }
void TravelMiddle(System::Object*, int32_t value) { TravelCalls().push_back(value); }
PaidChoiceRequest*& LastTravelRequest()
{
    static PaidChoiceRequest* request = nullptr;
    return request;
}
void TravelPriced(PaidChoiceRequest* request)
{
    LastTravelRequest() = request;
    TravelCalls().push_back(1000 + request->cost);
}

template <auto F, class Delegate>
Delegate* TravelBound()
{
    return static_cast<Delegate*>(System::Delegate::Of<F>(Runtime::ClassOf<Delegate>(), nullptr));
}

NuvraEngine::Events::EngineAction* TravelAction(void (*f)())
{
    if (f == &TravelPreTeleport)
        return TravelBound<&TravelPreTeleport, NuvraEngine::Events::EngineAction>();
    if (f == &TravelCancelled)
        return TravelBound<&TravelCancelled, NuvraEngine::Events::EngineAction>();
    return TravelBound<&TravelDone, NuvraEngine::Events::EngineAction>();
}

class TravelRequestsTest : public SceneTest
{
protected:
    TravelRequestsTest()
    {
        RegisterTravelClosureClasses();
        PlayerDataMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        PromptMgr::DestroyInstance();
        TravelCalls().clear();
        LastTravelRequest() = nullptr;
        ui = UIMgr::Attach(NewObject("UIMgr"));
        keptSource = TextUtil::GetTextSource();
        TextUtil::SetTextSource(&texts);
        PlayerTravel::SetWalker([](int32_t map, uint16_t, uint16_t, bool pending, int32_t, float, float, float) {
            TravelCalls().push_back(pending ? 500000 + map : -map);
            return true;
        });
        EXPECT_TRUE(server.Start());
        NetClient::Init();
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~TravelRequestsTest() override
    {
        NetClient::Shutdown();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        PlayerTravel::SetWalker(nullptr);
        TextUtil::SetTextSource(keptSource);
        PaidActionMgr::DestroyInstance();
        PromptMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }

    DialogWindow* RegisterDialog()
    {
        NuvraEngine::GameObject* holder = NewObject("Dialog");
        holder->SetActive(false);
        DialogWindow* window = holder->AddComponent<DialogWindow>();
        EXPECT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, window));
        return window;
    }

    // A 3/30 reply: its entries (27 bytes each) after their count.
    static void Entries(const std::vector<uint8_t>& entries)
    {
        std::vector<uint8_t> body{static_cast<uint8_t>(entries.size() / 27)};
        body.insert(body.end(), entries.begin(), entries.end());
        Packet packet = HandlerPacket(3, 30, body);
        PaidActionMgr::get_Instance()->OnEntries(packet.body);
    }

    // The next frame the client sent, as (group, subtype, body).
    LoopbackGameServer::ReceivedFrame Next()
    {
        auto frame = server.ReadFrame(1000);
        EXPECT_TRUE(frame.has_value());
        return frame.value_or(LoopbackGameServer::ReceivedFrame{});
    }

    LoopbackGameServer server;
    TravelTextSource texts;
    TextSource* keptSource = nullptr;
    UIMgr* ui = nullptr;
};
} // namespace

TEST_F(TravelRequestsTest, TheInstanceRequestCarriesItsId)
{
    TravelRequests::SendInstanceRequest(0x1234);
    const auto frame = Next();
    EXPECT_EQ(frame.group, 2);
    EXPECT_EQ(frame.subtype, 27);
    EXPECT_EQ(frame.body, (std::vector<uint8_t>{0x34, 0x12}));
}

TEST_F(TravelRequestsTest, TheTeleportDialogsButtonsAndTexts)
{
    PaidActionMgr::get_Instance()->SetEntry(136, 1, 0, 0, 0);
    EXPECT_FALSE(TravelRequests::ShowTeleportDialog(7, nullptr, nullptr, nullptr, nullptr)) << "no dialog window";

    DialogWindow* dialog = RegisterDialog();
    texts.asked.clear();
    ASSERT_TRUE(TravelRequests::ShowTeleportDialog(0x0207, nullptr, nullptr, TravelAction(&TravelPreTeleport), TravelAction(&TravelCancelled)));
    EXPECT_TRUE(texts.Asked({21702, 21701, 21699, 20674}));
    EXPECT_FALSE(texts.Asked({21700}) || texts.Asked({21698}));
    EXPECT_EQ(dialog->GetShownPanel(), DialogWindow::kItemNoticePanel);
    EXPECT_EQ(dialog->GetRecord(DialogWindow::kItemNoticePanel, 0)->value, 10);
    EXPECT_EQ(dialog->GetRecord(DialogWindow::kItemNoticePanel, 1)->callback, nullptr) << "no middle button";
    EXPECT_EQ(dialog->GetRecord(DialogWindow::kItemNoticePanel, 2)->value, 999);

    dialog->PressItemNoticeButton(0);
    EXPECT_EQ(TravelCalls(), (std::vector<int32_t>{2})) << "cancel runs the cancel action only";
    EXPECT_FALSE(server.ReadFrame(100).has_value());
    dialog->PressItemNoticeButton(2);
    EXPECT_EQ(TravelCalls(), (std::vector<int32_t>{2, 1})) << "then the pre-teleport action";
    const auto perform = Next();
    EXPECT_EQ(perform.group, 3);
    EXPECT_EQ(perform.subtype, 31);
    ASSERT_GE(perform.body.size(), 3u);
    EXPECT_EQ(perform.body[0], 136);
    EXPECT_EQ(perform.body[1] | (perform.body[2] << 8), 0x0207) << "the link id is the parameter";

    // With a middle button: its own titles, the caller's callback and value 11.
    TravelCalls().clear();
    texts.asked.clear();
    ASSERT_TRUE(TravelRequests::ShowTeleportDialog(3, System::String::NewUtf8("Walk"),
                                                   TravelBound<&TravelMiddle, DialogCallback>(), nullptr, nullptr));
    EXPECT_TRUE(texts.Asked({21700, 21698, 21699, 20674}));
    EXPECT_FALSE(texts.Asked({21702}) || texts.Asked({21701}));
    dialog->PressItemNoticeButton(1);
    EXPECT_EQ(TravelCalls(), (std::vector<int32_t>{11}));
    dialog->PressItemNoticeButton(0);
    EXPECT_EQ(TravelCalls(), (std::vector<int32_t>{11})) << "no cancel action: nothing";
}

TEST_F(TravelRequestsTest, APaidChoiceIsPricedThenTravelsOrPerformsItsAction)
{
    PaidTravelChoice perform;
    perform.value = 0x0102;
    perform.byteValue = 9;
    perform.secondValue = 0x0304;
    // A failed price ask hands nothing over.
    TravelRequests::CreatePaidChoiceRequest(perform, TravelBound<&TravelPriced, PaidChoiceCallback>());
    const auto ask = Next();
    EXPECT_EQ(ask.group, 3);
    EXPECT_EQ(ask.subtype, 30);
    EXPECT_EQ(ask.body, (std::vector<uint8_t>{1, 139, 0, 0}));
    Entries({});
    EXPECT_TRUE(TravelCalls().empty());

    // TravelPriced: the request with its cost reaches the caller; its choice performs action 139 with
    // the three values, then the completion action.
    TravelRequests::CreatePaidChoiceRequest(perform, TravelBound<&TravelPriced, PaidChoiceCallback>());
    (void)Next();
    Entries({139, 0, 0, 1, 25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(TravelCalls(), (std::vector<int32_t>{1025}));
    ASSERT_NE(LastTravelRequest(), nullptr);
    PaidActionMgr::get_Instance()->SetEntry(139, 1, 0, 0, 0); // affordable
    LastTravelRequest()->Choose(TravelAction(&TravelDone));
    const auto performed = Next();
    EXPECT_EQ(performed.group, 3);
    EXPECT_EQ(performed.subtype, 31);
    EXPECT_EQ(performed.body, (std::vector<uint8_t>{139, 0, 0, 0x02, 0x01, 9, 0x04, 0x03}));
    EXPECT_EQ(TravelCalls(), (std::vector<int32_t>{1025, 3}));
    // Chosen again (a second press before the dialog closes): nothing is performed or run twice.
    LastTravelRequest()->Choose(TravelAction(&TravelDone));
    EXPECT_FALSE(server.ReadFrame(100).has_value());
    EXPECT_EQ(TravelCalls(), (std::vector<int32_t>{1025, 3}));

    // A travelling choice walks to its target, pending, and performs nothing.
    PaidTravelChoice travel;
    travel.travel = true;
    travel.target = TravelTargetValue{44, 1.0f, 2.0f, (5u << 16) | 1u};
    TravelRequests::CreatePaidChoiceRequest(travel, TravelBound<&TravelPriced, PaidChoiceCallback>());
    (void)Next();
    Entries({139, 0, 0, 1, 25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    TravelCalls().clear();
    LastTravelRequest()->Choose(nullptr);
    EXPECT_EQ(TravelCalls(), (std::vector<int32_t>{500044}));
    EXPECT_FALSE(server.ReadFrame(100).has_value());
}
