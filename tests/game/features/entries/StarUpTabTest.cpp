// Window 22's star tab over unit rows and unit types against a loopback game server: whether the
// star-up asks first (the last placed material unit's stars against its type's grade + 1), the
// priced action of the star and its payload, no request at star 7, and the stored new star.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/StarUpTab.h"
#include "game/features/entries/views/TitleUpTab.h"
#include "game/features/entries/views/UnitUpgradeWindow.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string>& StarStageCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

System::Collections::IEnumerator* RecordStarLoad(int32_t slot, NuvraEngine::Transform* holder, uint16_t model)
{
    StarStageCalls().push_back("load " + std::to_string(slot) + " " +
                               System::String::ToUtf8(holder->get_gameObject()->get_name()) + " " + std::to_string(model));
    return nullptr;
}

System::Object* RecordStarEffect(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent, NuvraEngine::Vector3)
{
    StarStageCalls().push_back("fx " + std::to_string(kind) + " " + std::to_string(id) + (loop ? " loop " : " once ") +
                               System::String::ToUtf8(parent->get_gameObject()->get_name()));
    return parent;
}

void RecordStarState(int32_t slot, int32_t kind)
{
    StarStageCalls().push_back("state " + std::to_string(slot) + " " + std::to_string(kind));
}

class StarUpTabTest : public ApiTest
{
protected:
    StarUpTabTest() : texts("t")
    {
        Reset();
        TextUtil::SetTextSource(&texts);
        UIMgr::ResetStatics();
        UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
        window = NewObject("Window22")->AddComponent<UnitUpgradeWindow>();
        EXPECT_TRUE(ui->RegisterWindow(UnitUpgradeWindow::kWindowId, window));
        tab = Runtime::New<StarUpTab>();
        window->tab2 = tab;
        window->selectedUnit = 1;
        // Type 21 of grade 2.
        auto* types = System::ArrayOf<CharacterRow>::New(1);
        types->At(0).Init(0);
        types->At(0).id = 21;
        types->At(0).grade = 2;
        DataMgr::get_Instance()->StoreCharacterRows(types);
        RequestWaitMgr::get_Instance()->ClearAll();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        PaidActionMgr::RegisterHandlers();
    }
    ~StarUpTabTest() override
    {
        NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        Reset();
        TextUtil::SetTextSource(nullptr);
        UIMgr::ResetStatics();
    }
    static void Reset()
    {
        for (void (*destroy)() : {&DataMgr::DestroyInstance, &PlayerDataMgr::DestroyInstance, &PaidActionMgr::DestroyInstance,
                                  &PromptMgr::DestroyInstance, &EntryListMgr::DestroyInstance})
            destroy();
    }
    static void StoreRow(int32_t slot, uint8_t star)
    {
        PlayerRow row{};
        row.dataId = 21;
        row.valueA = 10;
        row.status = star;
        PlayerDataMgr::get_Instance()->StoreUnit(slot, row);
    }
    void AnswerPrice(uint8_t action)
    {
        const std::vector<uint8_t> entries = LoopbackGameWorld::PaidEntriesBody({{action, {1, 0}}});
        Packet packet = HandlerPacket(PaidActionMgr::kGroup, PaidActionMgr::kEntriesSubtype, entries);
        NetClient::GetHandler(PaidActionMgr::kGroup, PaidActionMgr::kEntriesSubtype)(packet);
    }

    EchoTextSource texts;
    UnitUpgradeWindow* window = nullptr;
    StarUpTab* tab = nullptr;
    LoopbackGameServer server;
};
} // namespace

// A material at grade + 1 stars (3 for grade 2) goes at once, one star more asks first; no
// material placed reads the empty row (star 0) and goes at once. The action is 111 + the unit's
// star, the payload the unit and the four places.
TEST_F(StarUpTabTest, TheMaterialsStarsDecideWhetherToAskFirst)
{
    struct Case
    {
        int32_t materialStar;
        bool asks;
    };
    for (const Case& c : {Case{3, false}, Case{4, true}, Case{-1, false}})
    {
        EntryListMgr::DestroyInstance();
        StoreRow(1, 2);
        if (c.materialStar >= 0)
        {
            StoreRow(2, static_cast<uint8_t>(c.materialStar));
            EntryListMgr::get_Instance()->SetReservedRow(255, 0);
            EntryListMgr::get_Instance()->SetReservedRow(2, 1);
        }
        else
            for (int32_t place = 0; place < 4; ++place)
                EntryListMgr::get_Instance()->SetReservedRow(255, place);
        tab->ConfirmStarUp();
        if (c.asks)
        {
            EXPECT_EQ(NetTest::NextSentFrame(server), "none") << c.materialStar;
            tab->OnConfirmed(nullptr, 0);
        }
        EXPECT_EQ(NetTest::NextSentFrame(server).substr(0, 12), "3/30: 01 71 ") << c.materialStar;
        AnswerPrice(113);
        const std::string places = c.materialStar >= 0 ? "ff 02 00 00" : "ff ff ff ff";
        EXPECT_EQ(NetTest::NextSentFrame(server), "3/31: 71 00 00 01 " + places) << c.materialStar;
        PaidActionMgr::DestroyInstance();
        PaidActionMgr::RegisterHandlers();
    }
}

// Star 7 has no step: nothing is sent. A success stores the next star.
TEST_F(StarUpTabTest, StarSevenSendsNothingAndASuccessStoresTheStar)
{
    StoreRow(1, 7);
    tab->RequestStarUp(PlayerDataMgr::get_Instance()->GetUnitRow(1));
    EXPECT_EQ(NetTest::NextSentFrame(server), "none");
    StoreRow(1, 3);
    EntryListMgr::get_Instance()->SetReservedRow(2, 0);
    tab->OnStarUpResult(true, 114);
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetUnitRow(1).StarRank(), 4);
    EXPECT_EQ(EntryListMgr::get_Instance()->GetReservedRow(0), 255);
}

// The success display of the star tab (and of the title tab): the unit's model in preview slot 9 under the overlay's anchor, effects 51
// and 52 (kind 0, looping) under the two effect anchors with their handles kept, the overlay
// shown; closing the result stops both. An overlay without the anchor loads no model.
TEST_F(StarUpTabTest, ASuccessLoadsTheResultModelAndPlaysBothEffects)
{
    std::vector<System::Object*> stopped;
    static std::vector<System::Object*>* s_Stopped = nullptr;
    s_Stopped = &stopped;
    const UnitUpgradeHooks before = UnitUpgradeWindow::GetHooks();
    UnitUpgradeWindow::SetHooks({nullptr, nullptr, [](System::Object* handle) { s_Stopped->push_back(handle); },
                                 &RecordStarEffect, &RecordStarState, &RecordStarLoad});
    StarStageCalls().clear();
    window->resultOverlay = NewObject("Result");
    window->resultOverlay->SetActive(false);
    NuvraEngine::GameObject* holder = NewObject(UnitUpgradeWindow::kResultHolderName);
    holder->get_transform()->SetParent(window->resultOverlay->get_transform(), false);
    NuvraEngine::GameObject* anchor = NewObject(UnitUpgradeWindow::kResultAnchorName);
    anchor->get_transform()->SetParent(holder->get_transform(), false);
    window->effectAnchors = System::ArrayOf<NuvraEngine::GameObject*>::New(2);
    window->effectAnchors->At(0) = NewObject("FxA");
    window->effectAnchors->At(1) = NewObject("FxB");
    StoreRow(1, 3);
    tab->ShowResult();
    EXPECT_EQ(StarStageCalls(), (std::vector<std::string>{"load 9 Anchor 21", "fx 0 51 loop FxA", "fx 0 52 loop FxB"}));
    // The model in place (the world's load reports it) plays state 6.
    UnitUpgradeWindow::OnResultModelLoaded(UnitUpgradeWindow::kResultModelSlot);
    EXPECT_EQ(StarStageCalls().back(), "state 9 6");
    EXPECT_TRUE(window->resultOverlay->get_activeSelf());
    EXPECT_EQ(window->resultEffects->At(0), window->effectAnchors->At(0)->get_transform());
    EXPECT_EQ(window->resultEffects->At(1), window->effectAnchors->At(1)->get_transform());
    window->OnResultClosed();
    EXPECT_EQ(stopped, (std::vector<System::Object*>{window->resultEffects->At(0), window->resultEffects->At(1)}));

    StarStageCalls().clear();
    NuvraEngine::Object::DestroyImmediate(anchor);
    window->effectAnchors->At(1) = nullptr;
    tab->ShowResult();
    EXPECT_EQ(StarStageCalls(), (std::vector<std::string>{"fx 0 51 loop FxA"}));

    // The title tab's success shows the same way with effects 26 and 52.
    anchor = NewObject(UnitUpgradeWindow::kResultAnchorName);
    anchor->get_transform()->SetParent(holder->get_transform(), false);
    window->effectAnchors->At(1) = NewObject("FxB");
    StarStageCalls().clear();
    auto* title = Runtime::New<TitleUpTab>();
    window->tab1 = title;
    title->ShowResult(1);
    EXPECT_EQ(StarStageCalls(), (std::vector<std::string>{"load 9 Anchor 21", "fx 0 26 loop FxA", "fx 0 52 loop FxB"}));
    UnitUpgradeWindow::SetHooks(before);
    s_Stopped = nullptr;
}
