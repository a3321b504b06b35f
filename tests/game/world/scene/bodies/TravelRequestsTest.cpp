// The player's priced travel: the instance-entry request on the wire, the teleport dialog's texts
// and buttons (the teleport performing action 136 for the link after the pre-teleport action),
// the paid choice's price, travel or action 139 with its payload, and the travel over a travel
// link by its kind (the direct walks and instance requests, the priced options, the teleport
// dialog before a priced travel, the world map's travel button), against the loopback server;
// the walk is recorded in place of the main actor's.
#include "engine/scripting/api/events/EngineAction.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/ArrivalPoint.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/MapRow.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextSource.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/worldmap/WorldMapMgr.h"
#include "game/world/scene/LinkTravel.h"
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
#include <ostream>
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

namespace
{
// One walk of the player's travel: map, target kind and id, point.
struct LinkWalk
{
    int32_t map;
    uint16_t kind;
    uint16_t id;
    float x;
    float z;
    bool operator==(const LinkWalk&) const = default;
};

void PrintTo(const LinkWalk& walk, std::ostream* os)
{
    *os << "map " << walk.map << " target " << walk.kind << "/" << walk.id << " at (" << walk.x << ", " << walk.z << ")";
}

std::vector<LinkWalk>& LinkWalks()
{
    static std::vector<LinkWalk> walks;
    return walks;
}

TravelOption*& LastOption()
{
    static TravelOption* option = nullptr;
    return option;
}

void OptionArrived(TravelOption* option)
{
    LastOption() = option;
    TravelCalls().push_back(option == nullptr ? -1 : 1000 + option->cost);
}

// The price of action 136 as the server answers it: 25.
std::vector<uint8_t> TeleportPrice()
{
    std::vector<uint8_t> entry(27, 0);
    entry[0] = 136;
    entry[3] = 1;
    entry[4] = 25;
    return entry;
}

class LinkTravelTest : public TravelRequestsTest
{
protected:
    LinkTravelTest()
    {
        RegisterLinkTravelClasses();
        DataMgr::DestroyInstance();
        LinkWalks().clear();
        LastOption() = nullptr;
        PlayerTravel::SetWalker([](int32_t map, uint16_t kind, uint16_t id, bool, int32_t, float x, float z, float) {
            LinkWalks().push_back(LinkWalk{map, kind, id, x, z});
            return true;
        });
        // The player stands on map 5, the current scene; map 5 returns to map 12, map 6 nowhere.
        SceneMgr::get_Instance()->SetSceneValue(5);
        PlayerDataMgr::get_Instance()->SetMapId(5);
        auto* maps = System::ArrayOf<MapRow>::New(2);
        for (int32_t i = 0; i < 2; ++i)
        {
            maps->At(i).Init(0);
            maps->At(i).id = static_cast<uint16_t>(5 + i);
        }
        maps->At(0).value6 = 12;
        DataMgr::get_Instance()->StoreMapRows(maps);
        // The links: (id, kind, first map, x, z in thousandths, second map, x, z, angle, target
        // kind, target id).
        const std::vector<ArrivalPointRow> links = {
            {10, 0, 9, 1000, 2000, 0, 0, 0, 0, 1, 3},  {11, 1, 9, 0, 0, 0, 0, 0, 0, 0, 0},
            {12, 2, 5, 3000, 4000, 0, 0, 0, 0, 0, 0},  {13, 2, 9, 3000, 4000, 0, 0, 0, 0, 0, 0},
            {14, 3, 5, 0, 0, 0, 0, 0, 0, 0, 0},        {15, 4, 5, 3000, 4000, 6, 7000, 8000, 0, 0, 0},
            {16, 4, 9, 3000, 4000, 5, 7000, 8000, 0, 0, 0}, {17, 8, 5, 0, 0, 0, 0, 0, 0, 0, 0},
            {20, 5, 9, 0, 0, 0, 0, 0, 0, 0, 0},        {21, 6, 9, 1000, 2000, 0, 0, 0, 0, 1, 3},
            {22, 7, 9, 0, 0, 0, 0, 0, 0, 0, 0}};
        auto* rows = System::ArrayOf<ArrivalPointRow>::New(static_cast<int32_t>(links.size()));
        for (size_t i = 0; i < links.size(); ++i)
            rows->At(static_cast<int32_t>(i)) = links[i];
        DataMgr::get_Instance()->StoreArrivalPointRows(rows);
    }
    ~LinkTravelTest() override
    {
        SceneMgr::get_Instance()->SetSceneValue(0);
        DataMgr::DestroyInstance();
    }

    static void SetSide(uint8_t side)
    {
        PlayerBaseRecord record = PlayerDataMgr::get_Instance()->GetBaseRecord();
        record.byte4 = side;
        PlayerDataMgr::get_Instance()->SetBaseRecord(record);
    }

    // The next frame is the ask for the price of action 136 for the link.
    void ExpectPriceAsk(uint16_t link)
    {
        const auto ask = Next();
        EXPECT_EQ(ask.group, 3);
        EXPECT_EQ(ask.subtype, 30);
        EXPECT_EQ(ask.body, (std::vector<uint8_t>{1, 136, static_cast<uint8_t>(link), 0}));
    }
    // The next frame performs action 136 for the link.
    void ExpectTeleport(uint16_t link)
    {
        const auto perform = Next();
        EXPECT_EQ(perform.group, 3);
        EXPECT_EQ(perform.subtype, 31);
        ASSERT_GE(perform.body.size(), 3u);
        EXPECT_EQ(perform.body[0], 136);
        EXPECT_EQ(perform.body[1] | (perform.body[2] << 8), link);
    }
    void ExpectInstanceRequest(uint16_t link)
    {
        const auto frame = Next();
        EXPECT_EQ(frame.group, 2);
        EXPECT_EQ(frame.subtype, 27);
        EXPECT_EQ(frame.body, (std::vector<uint8_t>{static_cast<uint8_t>(link), 0}));
    }
};
} // namespace

TEST_F(LinkTravelTest, ADirectLinkWalksOrAsksForTheInstanceByItsKindTheSceneAndTheSide)
{
    const struct
    {
        uint16_t link;
        uint8_t side;
        std::vector<LinkWalk> walks;
        bool instance;
    } cases[] = {
        {10, 0, {{9, 1, 3, 1.0f, 2.0f}}, false},  // walks to the first place with its target
        {11, 0, {}, true},
        {12, 0, {{5, 0, 0, 3.0f, 4.0f}}, false},  // its map is the current scene
        {13, 0, {}, true},                        // another map: the instance
        {14, 0, {}, true},                        // always the instance, even on its map
        {15, 1, {{5, 0, 0, 3.0f, 4.0f}}, false},  // side 1 on the first map
        {15, 2, {}, true},                        // side 2, the second map is elsewhere
        {16, 2, {{5, 0, 0, 7.0f, 8.0f}}, false},  // side 2 on the second map
        {16, 1, {}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "link " << c.link << " side " << int(c.side));
        SetSide(c.side);
        LinkWalks().clear();
        TravelCalls().clear();
        LinkTravel::StartLink(c.link, TravelAction(&TravelDone));
        EXPECT_EQ(LinkWalks(), c.walks);
        if (c.instance)
            ExpectInstanceRequest(c.link);
        EXPECT_EQ(TravelCalls(), (std::vector<int32_t>{3})) << "the completion runs after the travel started";
    }
    // Kind 8 gives no travel: nothing runs, nothing is sent.
    TravelCalls().clear();
    LinkWalks().clear();
    LinkTravel::StartLink(17, TravelAction(&TravelDone));
    LinkTravel::CreateLinkTravelOption(17, TravelBound<&OptionArrived, TravelOptionCallback>());
    EXPECT_EQ(TravelCalls(), (std::vector<int32_t>{-1})) << "only the null option";
    EXPECT_TRUE(LinkWalks().empty());
    EXPECT_FALSE(server.ReadFrame(100).has_value());
}

TEST_F(LinkTravelTest, APricedLinksOptionCarriesTheTeleportPriceAndGoesByTheChoice)
{
    // A failed price ask hands nothing over.
    LinkTravel::CreateLinkTravelOption(20, TravelBound<&OptionArrived, TravelOptionCallback>());
    ExpectPriceAsk(20);
    Entries({});
    EXPECT_TRUE(TravelCalls().empty());

    const auto priced = [&](uint16_t link) {
        TravelCalls().clear();
        LastOption() = nullptr;
        LinkTravel::CreateLinkTravelOption(link, TravelBound<&OptionArrived, TravelOptionCallback>());
        ExpectPriceAsk(link);
        EXPECT_TRUE(TravelCalls().empty()) << "nothing before the price";
        Entries(TeleportPrice());
        EXPECT_EQ(TravelCalls(), (std::vector<int32_t>{1025}));
        PaidActionMgr::get_Instance()->SetEntry(136, 1, 0, 0, 0); // affordable
        return LastOption();
    };
    TravelOption* teleport = priced(20);
    ASSERT_NE(teleport, nullptr);
    EXPECT_EQ(teleport->linkId, 20);
    TravelCalls().clear();
    teleport->Go(0, 0, false, TravelAction(&TravelDone));
    ExpectTeleport(20);
    EXPECT_EQ(TravelCalls(), (std::vector<int32_t>{3}));

    // Kind 6: the walk flag walks to the first place; a choice teleports; else the first map.
    TravelOption* walkOrTeleport = priced(21);
    ASSERT_NE(walkOrTeleport, nullptr);
    LinkWalks().clear();
    walkOrTeleport->Go(0, 0, true, nullptr);
    walkOrTeleport->Go(0, 0, false, nullptr);
    EXPECT_EQ(LinkWalks(), (std::vector<LinkWalk>{{9, 1, 3, 1.0f, 2.0f}, {9, 0, 0, 0.0f, 0.0f}}));
    EXPECT_FALSE(server.ReadFrame(100).has_value()) << "walking costs nothing";
    walkOrTeleport->Go(0, 1, false, nullptr);
    ExpectTeleport(21);

    // Kind 7 goes to the return map of the player's map (12), and gives no option on a map
    // without one (no price is asked).
    TravelOption* back = priced(22);
    ASSERT_NE(back, nullptr);
    LinkWalks().clear();
    back->Go(0, 0, true, nullptr);
    EXPECT_EQ(LinkWalks(), (std::vector<LinkWalk>{{12, 0, 0, 0.0f, 0.0f}}));
    back->Go(0, 7, false, nullptr);
    ExpectTeleport(22);
    PlayerDataMgr::get_Instance()->SetMapId(6);
    TravelCalls().clear();
    LinkTravel::CreateLinkTravelOption(22, TravelBound<&OptionArrived, TravelOptionCallback>());
    EXPECT_EQ(TravelCalls(), (std::vector<int32_t>{-1}));
    EXPECT_FALSE(server.ReadFrame(100).has_value());
}

TEST_F(LinkTravelTest, APricedLinkAsksInTheTeleportDialogBeforeItTravels)
{
    DialogWindow* dialog = RegisterDialog();
    const auto confirm = [&](uint16_t link) {
        TravelCalls().clear();
        LinkWalks().clear();
        texts.asked.clear();
        LinkTravel::StartLink(link, TravelAction(&TravelDone));
        ExpectPriceAsk(link);
        Entries(TeleportPrice());
        PaidActionMgr::get_Instance()->SetEntry(136, 1, 0, 0, 0); // affordable
    };
    // Kind 6: the walk is the middle button (text 21697); it runs the completion, then walks to
    // the first place without paying.
    confirm(21);
    EXPECT_TRUE(texts.Asked({21697, 21700, 21698}));
    ASSERT_NE(dialog->GetRecord(DialogWindow::kItemNoticePanel, 1)->callback, nullptr);
    dialog->PressItemNoticeButton(1);
    EXPECT_EQ(TravelCalls(), (std::vector<int32_t>{3}));
    EXPECT_EQ(LinkWalks(), (std::vector<LinkWalk>{{9, 1, 3, 1.0f, 2.0f}}));
    EXPECT_FALSE(server.ReadFrame(100).has_value());
    // Its teleport button: the completion, then action 136 for the link.
    confirm(21);
    dialog->PressItemNoticeButton(2);
    EXPECT_EQ(TravelCalls(), (std::vector<int32_t>{3}));
    ExpectTeleport(21);
    // Kind 7's walk goes to the return map.
    confirm(22);
    dialog->PressItemNoticeButton(1);
    EXPECT_EQ(LinkWalks(), (std::vector<LinkWalk>{{12, 0, 0, 0.0f, 0.0f}}));

    // Kind 5: no middle button; declining runs nothing and sends nothing.
    confirm(20);
    EXPECT_TRUE(texts.Asked({21702, 21701}));
    EXPECT_EQ(dialog->GetRecord(DialogWindow::kItemNoticePanel, 1)->callback, nullptr);
    dialog->PressItemNoticeButton(0);
    EXPECT_TRUE(TravelCalls().empty());
    EXPECT_FALSE(server.ReadFrame(100).has_value());

    // A failed price ask shows no dialog and runs the cancel action only.
    texts.asked.clear();
    LinkTravel::TravelToLinkConfirmed(20, TravelAction(&TravelPreTeleport), TravelAction(&TravelCancelled));
    ExpectPriceAsk(20);
    Entries({});
    EXPECT_EQ(TravelCalls(), (std::vector<int32_t>{2}));
    EXPECT_FALSE(texts.Asked({21702}));
    // A direct link needs no confirming: the pre-teleport action, then its travel.
    TravelCalls().clear();
    LinkTravel::TravelToLinkConfirmed(11, TravelAction(&TravelPreTeleport), TravelAction(&TravelCancelled));
    EXPECT_EQ(TravelCalls(), (std::vector<int32_t>{1}));
    ExpectInstanceRequest(11);
}

TEST_F(LinkTravelTest, TheWorldMapsTravelButtonStartsTheSelectedPointsLink)
{
    const WorldMapMgr::Hooks kept = WorldMapMgr::GetHooks();
    auto* points = System::ArrayOf<MapPointRecord>::New(2);
    points->At(0) = MapPointRecord{};
    points->At(0).sceneId = 9;
    points->At(0).walkTarget = 11;
    points->At(1) = MapPointRecord{};
    points->At(1).sceneId = 9;
    points->At(1).walkTarget = 21;
    ActivityTables::get_Instance()->StoreMapPoints(points);
    WorldMapMgr::DestroyInstance();
    WorldMapMgr* map = WorldMapMgr::get_Instance();
    // What the game's start-up installs for window 41's travel button.
    LinkTravel::InstallWorldMapTravel();
    ASSERT_TRUE(map->TrySelect(0, 1));
    EXPECT_TRUE(map->WalkToSelected());
    ExpectInstanceRequest(11);
    // A priced point asks before it travels.
    DialogWindow* dialog = RegisterDialog();
    ASSERT_TRUE(map->TrySelect(1, 1));
    EXPECT_TRUE(map->WalkToSelected());
    ExpectPriceAsk(21);
    Entries(TeleportPrice());
    EXPECT_TRUE(dialog->get_gameObject()->get_activeSelf());
    ASSERT_NE(dialog->GetRecord(DialogWindow::kItemNoticePanel, 1)->callback, nullptr);

    WorldMapMgr::SetHooks(kept);
    WorldMapMgr::DestroyInstance();
    ActivityTables::DestroyInstance();
}
