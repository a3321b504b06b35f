// Window 12 after the slot messages (filled once, refreshed, reopened, given up for the main
// screen), the claim and exchange confirmations with the requests their buttons send to a
// loopback game server, and the rewards of claims and exchanges.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/characterslots/CharacterSlotMgr.h"
#include "game/features/characterslots/views/CharacterSlotWindow.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/world/startup/GrantHandlers.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Character 700 (name text 7700) links item 6000; the bag holds two of 6000 (bag capacity 5).
// Roster: units in slots 0 and 1 of the hundred.
class CharacterSlotWindowTest : public ApiTest
{
protected:
    CharacterSlotWindowTest() : texts("t")
    {
        Reset();
        RegisterCharacterSlotWindowClasses();
        RegisterBagClasses();
        ItemFixtures::Store({ItemFixtures::Row(6000, 200), ItemFixtures::Row(6001, 200)});
        TextUtil::SetTextSource(&texts);
        texts.Set(28023, "claim {0} for {1}");
        texts.Set(28025, "exchange {0}");
        texts.Set(28029, "{0} gave {1}");
        ui = UIMgr::Attach(NewObject("UIMgr"));
        tip = Register<TipWindow>(TipWindow::kWindowId);
        dialog = Register<DialogWindow>(DialogWindow::kWindowId);
        window = Register<CharacterSlotWindow>(CharacterSlotWindow::kWindowId);
        RequestWaitMgr::get_Instance()->ClearAll();

        CharacterRow character{};
        character.Init(0);
        character.id = 700;
        character.nameText = 7700;
        character.linkedItemId = 6000;
        auto* characters = System::ArrayOf<CharacterRow>::New(1);
        characters->At(0) = character;
        DataMgr::get_Instance()->StoreCharacterRows(characters);
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        player->SetBagCapacity(5);
        player->SetItemRow(0, ItemFixtures::Slot(6000, 1));
        player->SetItemRow(1, ItemFixtures::Slot(6000, 1));
        BagMgr::get_Instance()->LoadFromPlayerData();
        for (uint8_t slot = 0; slot < 2; ++slot)
        {
            PlayerRow unit{};
            unit.dataId = 1;
            player->StoreUnit(slot, unit);
        }
    }
    ~CharacterSlotWindowTest() override
    {
        if (connected)
            NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        CharacterSlotMgr::DestroyInstance();
        CharacterSlotMgr::SetSelectedIndex(-1);
        PromptMgr::DestroyInstance();
        RewardListMgr::DestroyInstance();
        // A UI manager an earlier test's requests made on the side would keep its windows.
        UIMgr::DestroyInstance();
    }

    template <class T>
    T* Register(int32_t id)
    {
        NuvraEngine::GameObject* holder = NewObject("Window");
        holder->SetActive(false);
        T* added = holder->AddComponent<T>();
        EXPECT_TRUE(ui->RegisterWindow(id, added));
        return added;
    }

    static CharacterSlotMgr* Slots() { return CharacterSlotMgr::get_Instance(); }

    // A 3/50 list with the one filled slot 0 (character 700) or none, then what its handler does.
    static void SlotMessage(bool filled, uint8_t last)
    {
        FrameWriter w;
        w.PutByte(3).PutByte(filled ? 1 : 0);
        if (filled)
            w.PutByte(0).PutUInt16(700).PutByte(0).PutByte(0);
        w.PutByte(last);
        Packet packet = HandlerPacket(3, 50, w.Body());
        Slots()->ReadSlots(packet);
        Slots()->OnSlotsReceived();
    }

    std::string Tip() const
    {
        System::String* text = tip->GetTipText();
        return text == nullptr ? "<none>" : text->ToUtf8();
    }

    void Connect()
    {
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(NetTest::ConnectLoopback(server));
        connected = true;
    }

    EchoTextSource texts;
    LoopbackGameServer server;
    bool connected = false;
    UIMgr* ui = nullptr;
    TipWindow* tip = nullptr;
    DialogWindow* dialog = nullptr;
    CharacterSlotWindow* window = nullptr;
};
} // namespace

TEST_F(CharacterSlotWindowTest, SlotMessagesFillWindow12OnceAndReopenItWhenAsked)
{
    SlotMessage(true, 0);
    EXPECT_TRUE(ui->IsWindowVisible(CharacterSlotWindow::kWindowId)) << "opened on first use";
    EXPECT_EQ(window->captionText, CharacterSlotMgr::kCaptionText);
    EXPECT_FALSE(window->headerShown);
    EXPECT_FALSE(window->secondPanelShown);
    EXPECT_TRUE(window->listPanelShown);
    EXPECT_EQ(window->slotRebuilds, 1);
    EXPECT_EQ(window->currencyRebuilds, 1);
    EXPECT_EQ(window->listRefreshes, 1);
    EXPECT_TRUE(Slots()->GetWindowFilled());

    // Filled: the next message only refreshes the list; with the content inactive not even that.
    SlotMessage(true, 0);
    EXPECT_EQ(window->slotRebuilds, 1);
    EXPECT_EQ(window->listRefreshes, 2);
    window->contentActive = false;
    SlotMessage(true, 0);
    EXPECT_EQ(window->listRefreshes, 2);
    window->contentActive = true;

    // Hidden: a last byte other than 0 leaves it; 0 opens it again in mode 2 and fills it anew.
    window->get_gameObject()->SetActive(false);
    SlotMessage(true, 1);
    EXPECT_FALSE(window->get_isActiveAndEnabled());
    SlotMessage(true, 0);
    EXPECT_TRUE(window->get_isActiveAndEnabled());
    EXPECT_EQ(window->displayMode, 2);
    EXPECT_EQ(window->slotRebuilds, 2);

    // No filled slot: window 12 gives way to window 2.
    Packet empty = HandlerPacket(3, 50, {3, 0, 0});
    Slots()->ReadSlots(empty);
    Slots()->RefreshWindow(true);
    EXPECT_FALSE(ui->IsWindowVisible(CharacterSlotWindow::kWindowId));
}

TEST_F(CharacterSlotWindowTest, AnEmptyListGoesBackToTheMainScreenWithATipUnlessARequestWasAnswered)
{
    SlotMessage(false, 0);
    EXPECT_EQ(Tip(), "t21397");
    EXPECT_EQ(window->listRefreshes, 0);
    Connect();
    Slots()->RequestClaim(0);
    NetTest::NextSentFrame(server, false);
    tip->HideAll();
    const std::string before = Tip();
    SlotMessage(false, 0);
    EXPECT_EQ(Tip(), before) << "request mode 1: no tip";
}

TEST_F(CharacterSlotWindowTest, ClaimAndExchangeAreConfirmedBeforeTheirRequests)
{
    Connect();
    SlotMessage(true, 0);
    Slots()->ConfirmClaim(0);
    EXPECT_EQ(dialog->GetTitle()->ToUtf8(), "t20168");
    EXPECT_EQ(dialog->GetText()->ToUtf8(), "claim t906000 for t7700\nt906000: 2\nt28024");
    EXPECT_EQ(Slots()->GetOwnedLinkedItems(), 2);
    dialog->PressMessageButton(2);
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/52: 0");
    EXPECT_EQ(Slots()->GetRequestMode(), CharacterSlotMgr::kClaimMode);

    Slots()->ConfirmExchange(0);
    EXPECT_EQ(dialog->GetTitle()->ToUtf8(), "t20169");
    EXPECT_EQ(dialog->GetText()->ToUtf8(), "exchange t7700\nt28026");
    dialog->PressMessageButton(2);
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/53: 0");

    // A slot without a character row shows nothing.
    Slots()->ConfirmClaim(5);
    EXPECT_EQ(dialog->GetTitle()->ToUtf8(), "t20169");
}

TEST_F(CharacterSlotWindowTest, NoRoomGivesTheRoomDialogs)
{
    SlotMessage(true, 0);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t slot = 0; slot < player->GetUnitCapacity(); ++slot)
    {
        PlayerRow unit{};
        unit.dataId = 1;
        player->StoreUnit(slot, unit);
    }
    Slots()->ConfirmClaim(0);
    EXPECT_EQ(dialog->GetTitle()->ToUtf8(), "t28010");
    EXPECT_EQ(dialog->GetText()->ToUtf8(), "t21566");
    player->SetBagCapacity(2);
    Slots()->ConfirmExchange(0);
    EXPECT_EQ(dialog->GetTitle()->ToUtf8(), "t28097");
    EXPECT_EQ(dialog->GetText()->ToUtf8(), "t38144");
}

TEST_F(CharacterSlotWindowTest, RewardsShowTheListForACharacterAndATipAfterAnExchange)
{
    Connect();
    SlotMessage(true, 0);
    Slots()->ConfirmExchange(0);
    Slots()->RequestExchange(0);
    NetTest::NextSentFrame(server, false);
    auto* rewards = System::ArrayOf<RewardItem>::New(1);
    rewards->At(0) = RewardItem{6001, 0, 1};
    Slots()->OnRewards(rewards);
    EXPECT_EQ(Tip(), "t7700 gave t906001");

    rewards = System::ArrayOf<RewardItem>::New(2);
    rewards->At(0) = RewardItem{15, 0, 700};
    rewards->At(1) = RewardItem{6001, 0, 1};
    Slots()->OnRewards(rewards);
    EXPECT_EQ(RewardListMgr::get_Instance()->GetItems(), rewards);
    EXPECT_EQ(RewardListMgr::get_Instance()->GetTitle()->ToUtf8(), "t20109");
}

// The server's grant pushes (3/100) reach the feature their kind names: the reward list with
// its title, window 12's slots; a count past the body keeps the whole items there are, a body
// without a count routes an empty list, a kind whose feature is not built changes nothing.
TEST_F(CharacterSlotWindowTest, GrantPushesReachTheFeatureOfTheirKind)
{
    auto grants = [](uint8_t kind, int count, std::vector<std::pair<uint16_t, uint32_t>> items, int cut = 0) {
        FrameWriter w;
        w.PutByte(kind);
        if (count >= 0)
            w.PutByte(uint8_t(count));
        for (const auto& [id, amount] : items)
            w.PutUInt16(id).PutUInt32(amount);
        std::vector<uint8_t> body = w.Body();
        body.resize(body.size() - size_t(cut));
        Packet packet = HandlerPacket(3, 100, body);
        GrantHandlers::OnGrants(packet);
    };
    RewardListMgr* rewards = RewardListMgr::get_Instance();
    auto listed = [&] {
        std::vector<std::pair<uint16_t, uint32_t>> items;
        for (int32_t i = 0; rewards->GetItems() != nullptr && i < rewards->GetItems()->GetLength(); ++i)
            items.push_back({rewards->GetItems()->At(i).first, rewards->GetItems()->At(i).amount});
        return items;
    };
    using Items = std::vector<std::pair<uint16_t, uint32_t>>;

    grants(3, 2, {{6001, 3}, {14, 70000}});
    EXPECT_EQ(listed(), (Items{{6001, 3}, {14, 70000}}));
    EXPECT_EQ(rewards->GetTitle()->ToUtf8(), "t20634");
    grants(12, 1, {{6000, 1}});
    EXPECT_EQ(listed(), (Items{{6000, 1}}));
    EXPECT_EQ(rewards->GetTitle()->ToUtf8(), "t20181");
    // Window 12's rewards: a character among them shows the list under its own title.
    grants(22, 2, {{15, 700}, {6001, 1}});
    EXPECT_EQ(listed(), (Items{{15, 700}, {6001, 1}}));
    EXPECT_EQ(rewards->GetTitle()->ToUtf8(), "t20109");

    // Three items counted, one and a half sent: the whole one is kept.
    grants(20, 3, {{6000, 5}, {6001, 9}}, 3);
    EXPECT_EQ(listed(), (Items{{6000, 5}}));
    grants(3, -1, {});
    EXPECT_EQ(listed(), Items{});
    // A kind without its feature: the reward list stays as it was.
    grants(20, 1, {{6001, 2}});
    grants(11, 1, {{6000, 4}});
    EXPECT_EQ(listed(), (Items{{6001, 2}}));
}

TEST_F(CharacterSlotWindowTest, AHiddenOrDestroyedWindow12HearsNoMoreOfTheSlots)
{
    SlotMessage(true, 0);
    window->Show(System::ArrayOf<int32_t>::New(1));
    EXPECT_EQ(Slots()->Changes().GetListenerCount(), 1) << "shown twice, listed once";
    window->SetVisible(false);
    EXPECT_EQ(Slots()->Changes().GetListenerCount(), 0);
    SlotMessage(true, 1);
    EXPECT_EQ(window->listRefreshes, 1) << "a hidden window 12 is not redrawn";

    // Destroyed while listening: nothing reaches it, and nothing breaks.
    window->Show(System::ArrayOf<int32_t>::New(1));
    EXPECT_EQ(Slots()->Changes().GetListenerCount(), 1);
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
    EXPECT_EQ(Slots()->Changes().GetListenerCount(), 0);
    SlotMessage(true, 0);
    EXPECT_EQ(window->listRefreshes, 1);
}
