// The refill counter's dialogs in the dialog window (window 1): the refill item's use dialog and
// the three purchase dialogs (not enough money, the offer, the way to the shop), their titles,
// texts and labels, the close button that only closes, and what the action button does (uses the
// item with the smallest count, buys through paid action 1 against the loopback game server, or
// opens window 78).
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/refill/RefillCounterMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Checks what the refill manager puts into the dialog window and what its action button then does.
// The fixture registers a real DialogWindow with a UIMgr and connects NetClient to a loopback
// server. A test calls UseOrBuy or OnBuyVars, reads the dialog back as one string through Shown
// and presses button 2. The effect is then read from the bag, the next sent frame or the
// visibility of window 78. The managers are singletons that outlive a test, so the fixture
// destroys them on both sides of it.
std::string DialogText(System::String* text)
{
    return text != nullptr ? System::String::ToUtf8(text) : "(null)";
}

class RefillDialogsTest : public ApiTest
{
protected:
    RefillDialogsTest()
    {
        // Managers left by an earlier test would bring their money, bag and variables along, so
        // set-up starts with the same reset as tear-down.
        Reset();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* holder = NewObject("Dialog");
        holder->SetActive(false);
        dialog = holder->AddComponent<DialogWindow>();
        EXPECT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
        NetClient::Init();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~RefillDialogsTest() override
    {
        // The client closes before the server stops, and ClearAll then drops requests that got no
        // reply, such as the purchase request.
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        UIMgr::ClearNavigationStack();
        NuvraEngine::Object::DestroyImmediate(ui->get_gameObject());
        Reset();
    }
    void Reset()
    {
        // The echo source is a member of the fixture and dies right after the destructor body, so
        // the static pointer to it must be cleared here.
        TextUtil::SetTextSource(nullptr);
        RefillCounterMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }
    static RefillCounterMgr* Mgr() { return RefillCounterMgr::get_Instance(); }
    std::string NextSent() { return NetTest::NextSentFrame(server, false); }
    // The dialog as "title|text|label 1|label 2" (an empty label shows the dialog's own, text
    // 210388), its close button without an action.
    std::string Shown() const
    {
        EXPECT_EQ(dialog->GetButtonCallback(0), nullptr);
        EXPECT_EQ(dialog->GetButtonCallback(1), nullptr) << "the close button only closes";
        return DialogText(dialog->GetTitle()) + "|" + DialogText(dialog->GetText()) + "|" +
               DialogText(dialog->GetButtonLabel(1)) + "|" + DialogText(dialog->GetButtonLabel(2));
    }

    EchoTextSource texts{"t"};
    LoopbackGameServer server;
    UIMgr* ui = nullptr;
    DialogWindow* dialog = nullptr;
};
} // namespace

TEST_F(RefillDialogsTest, TheRefillItemsDialogUsesTheItemWithTheSmallestCount)
{
    ItemFixtures::Store({ItemFixtures::Row(RefillCounterMgr::kRefillItem, 2)});
    TextUtil::SetTextSource(&texts);
    PlayerDataMgr::get_Instance()->SetBagCapacity(20);
    BagMgr* bag = BagMgr::get_Instance();
    // The count of 4 goes in before the count of 2, so insertion order and count order differ.
    bag->CreateAndPut(ItemFixtures::Slot(RefillCounterMgr::kRefillItem, 4), 10);
    bag->CreateAndPut(ItemFixtures::Slot(RefillCounterMgr::kRefillItem, 2), 11);

    RefillCounterMgr::UseOrBuy();
    EXPECT_TRUE(dialog->IsShown());
    // The echo source turns a text id into "t" plus the id; the bag's count follows the text
    // without a separator.
    EXPECT_EQ(Shown(), "t28116|t161489" + std::to_string(bag->CountOfId(RefillCounterMgr::kRefillItem)) + "|t20002|t20133");
    EXPECT_EQ(dialog->GetAlignment(), 4);
    EXPECT_EQ(NextSent(), "none") << "the item dialog asks nothing";
    // Showing the dialog must not use anything yet; the button press below sets the current item.
    EXPECT_EQ(bag->GetCurrentItem(), nullptr);
    dialog->PressMessageButton(2);
    ASSERT_NE(bag->GetCurrentItem(), nullptr);
    EXPECT_EQ(bag->GetCurrentItem(), bag->GetById(RefillCounterMgr::kRefillItem)->Data()[0]) << "the first in count order";
}

TEST_F(RefillDialogsTest, ThePurchaseDialogsNameTheirWayAndTheirButtonsTakeIt)
{
    TextUtil::SetTextSource(&texts);
    // Other ids are echoed, but this one gets placeholders so that its arguments can be checked:
    // the price of 50 and the purchases left, 3 allowed minus 1 used, give "50 for 2 left".
    texts.Set(20923, "{0} for {1} left");
    PaidActionMgr::get_Instance()->SetEntry(RefillCounterMgr::kRefillAction, 1, 50, 0, 0);
    NuvraEngine::GameObject* shopHolder = NewObject("Shop");
    shopHolder->SetActive(false);
    WindowBase* shop = shopHolder->AddComponent<WindowBase>();
    ASSERT_TRUE(ui->RegisterWindow(78, shop));
    struct Case
    {
        // With a price of 50, money of 49 is one short and 50 is just enough; 3 of 3 used rules
        // out a purchase even with enough money.
        uint8_t used, allowed;
        uint32_t money;
        uint8_t level;
        const char* shown;
        const char* pressed; // the first request sent by the action button, or "shop"
    } cases[] = {
        {0, 3, 49, 1, "t28098|t28002|t210388|t20004", "shop"},
        {1, 3, 50, 1, "t28116|50 for 2 left|t210388|t20005", "3/31"},
        {3, 3, 50, 8, "t28116|t28121|t210388|t20004", "shop"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shown);
        PlayerDataMgr::get_Instance()->SetResourceAmount(RefillCounterMgr::kMoneyKind, c.money);
        PlayerDataMgr::get_Instance()->SetTier(c.level);
        auto* vars = Runtime::New<PairVarEntries>(2);
        vars->Add(RefillCounterMgr::kBuysVar, PairVarEntry{RefillCounterMgr::kBuysVar, c.used, c.allowed});
        vars->Add(RefillCounterMgr::kCountVar, PairVarEntry{RefillCounterMgr::kCountVar, 1, 5});
        // The first case leaves the shop open and the second expects it closed, so it is hidden
        // again before each case.
        shopHolder->SetActive(false);
        shop->SetVisible(false);
        Mgr()->OnBuyVars(true, vars);
        EXPECT_EQ(Shown(), c.shown);
        dialog->PressMessageButton(2);
        if (std::string(c.pressed) == "shop")
        {
            EXPECT_TRUE(ui->IsWindowVisible(78));
            EXPECT_EQ(NextSent(), "none");
        }
        else
        {
            // The first four characters hold the group and subtype; the rest of the frame is not
            // compared.
            EXPECT_EQ(NextSent().substr(0, 4), c.pressed);
            EXPECT_FALSE(ui->IsWindowVisible(78));
        }
    }
}
