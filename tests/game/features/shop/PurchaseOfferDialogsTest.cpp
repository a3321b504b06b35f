// The offer of one more use: the quote requests, the 6/7 and 19/8 replies choosing between the
// price dialog, the limit dialog (or its tip from tier 20) and the shortage, the dialogs' buttons
// forgetting the request or buying it, and the affordability check by cost type.
#include "game/features/activities/TimedActivityHandlers.h"
#include "game/features/playerdata/PlayerFlagHandlers.h"
#include "game/features/shop/views/PurchaseOfferDialogs.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "tests/game/features/shop/ShopTestFixture.h"

using namespace ShopTest;

namespace
{
class PurchaseOfferDialogsTest : public ShopFixture
{
protected:
    // The price format appends the price as argument 0, so a cost text for 10 reads "t28128 10"; a
    // text without a format shows as its bare id.
    PurchaseOfferDialogsTest()
    {
        PurchaseOfferDialogs::Install();
        texts.formats[PurchaseOfferDialogs::kCostText] = " %112&0%";
    }
    ~PurchaseOfferDialogsTest() override
    {
        // The presenter, the step chain manager and the navigation stack are global, so they are
        // cleared here to keep one test's dialogs and windows out of the next.
        PurchaseOfferMgr::SetPresenter({});
        StepChainMgr::DestroyInstance();
        UIMgr::ClearNavigationStack();
    }
    static PurchaseOfferMgr* Offers() { return PurchaseOfferMgr::get_Instance(); }
    // A quote reply: cost type, price, used, limit.
    static void Quote(void (*handler)(Packet&), uint8_t group, uint8_t subtype, uint8_t type, uint32_t price,
                      uint8_t used, uint8_t limit)
    {
        // The price goes out low byte first, so 10 is sent as 10 0 0 0 between the cost type and
        // the use counts.
        Packet packet = HandlerPacket(group, subtype,
                                      {type, static_cast<uint8_t>(price), static_cast<uint8_t>(price >> 8),
                                       static_cast<uint8_t>(price >> 16), static_cast<uint8_t>(price >> 24), used, limit});
        handler(packet);
    }
    // A visible dialog wins over any tip, and of several tips only the last is reported.
    std::string Shown() const
    {
        if (!dialog->IsShown())
            return Tips().empty() ? "nothing" : "tip " + Tips().back();
        return Text(dialog->GetTitle());
    }
};
} // namespace

TEST_F(PurchaseOfferDialogsTest, QuoteRepliesChooseTheirDialog)
{
    struct Case
    {
        const char* name;
        bool activity; // 19/8, else 6/7
        uint32_t price;
        uint8_t used;
        uint8_t limit;
        uint32_t owned;
        // Set as the player's tier for both reply kinds; the rows test 20 for 6/7 and both sides
        // of 12 for 19/8.
        uint8_t tierOrByteA;
        const char* shown;
    };
    // The fifth row is both short (5 owned, price 10) and used up (3 of 3), and expects the
    // shortage, so for 19/8 the price is checked before the limit.
    const Case cases[] = {
        {"6/7 affordable", false, 10, 1, 3, 50, 0, "t28127"},
        {"6/7 used up though affordable", false, 10, 3, 3, 50, 0, "t28125"},
        {"6/7 used up at tier 20", false, 10, 3, 3, 50, 20, "tip t20662"},
        {"6/7 short", false, 10, 1, 3, 5, 0, "t28098"},
        {"19/8 short before the limit", true, 10, 3, 3, 5, 0, "t28098"},
        {"19/8 uses left", true, 10, 1, 3, 50, 0, "t28127"},
        {"19/8 used up below 12", true, 10, 3, 3, 50, 11, "t28125"},
        {"19/8 used up from 12", true, 10, 3, 3, 50, 12, "tip t21042"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The dialog and tips outlive a case, and Shown would report a leftover as this case's
        // result.
        dialog->SetVisible(false);
        Tips().clear();
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        player->SetResourceAmount(1, c.owned);
        player->SetTier(c.tierOrByteA);
        if (c.activity)
            Quote(&TimedActivityHandlers::OnPurchaseOffer, 19, 8, 1, c.price, c.used, c.limit);
        else
            Quote(&PlayerFlagHandlers::OnPurchaseOffer, 6, 7, 1, c.price, c.used, c.limit);
        EXPECT_EQ(Shown(), c.shown);
    }
    // The price dialog: its text carries the price, its first button is hidden.
    Quote(&PlayerFlagHandlers::OnPurchaseOffer, 6, 7, 1, 10, 0, 3);
    // The last case left 50 owned, so a price of 10 with 0 of 3 used reaches the price dialog even
    // at tier 12.
    EXPECT_EQ(Text(dialog->GetText()), "t28128 10");
    EXPECT_EQ(Text(dialog->GetButtonLabel(1)), "t20002");
    EXPECT_EQ(Text(dialog->GetButtonLabel(2)), "t28129");
}

TEST_F(PurchaseOfferDialogsTest, ButtonsClearBuyOrOpenTheTierWindow)
{
    Connect(false);
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 100);
    struct Case
    {
        uint8_t kind;
        const char* query;
        const char* buy;
    };
    // The target id 0x01020304 has four different bytes, so "4 3 2 1" proves the low byte is sent
    // first.
    for (const Case& c : {Case{0, "6/7: 4 3 2 1", "6/8: 4 3 2 1"}, Case{1, "19/8: 4 3 2 1", "19/9: 4 3 2 1"}})
    {
        SCOPED_TRACE(c.query);
        Offers()->SetRequest(c.kind, 0x01020304);
        if (c.kind == 0)
            Offers()->SendQuery6();
        else
            Offers()->SendQuery19();
        EXPECT_EQ(NetTest::NextSentFrame(server, false), c.query);
        // Sets the quote directly, in place of a server reply: cost type 1, price 10, 0 of 2 used.
        Offers()->SetOffer(1, 10, 0, 2);
        Offers()->ShowConfirm();
        dialog->PressMessageButton(2);
        EXPECT_EQ(NetTest::NextSentFrame(server, false), c.buy);
        // The cancel button forgets request and quote.
        Offers()->ShowConfirm();
        // A frame sent by cancelling would be read by the next NextSentFrame and fail that
        // comparison.
        dialog->PressMessageButton(1);
        // Kind 0 is also a real request kind, so this line only tells something in the second
        // pass, which starts from kind 1.
        EXPECT_EQ(Offers()->GetRequestKind(), 0);
        EXPECT_EQ(Offers()->GetTargetId(), 0u);
        EXPECT_EQ(Offers()->GetOffer().price, 0u);
    }
    // Had kind 2 sent a frame, it would be read first and carry target 7 instead of 8.
    Offers()->SetRequest(2, 7);
    Offers()->SendAction();
    Offers()->SetRequest(0, 8);
    Offers()->SendAction();
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "6/8: 8 0 0 0"); // kind 2 sent nothing
    // The limit dialog's second choice opens window 78 onto the navigation stack.
    UIMgr::ClearNavigationStack();
    Register<ShopWindow>(StepChainMgr::kWindow78);
    Offers()->SetOffer(1, 10, 2, 2);
    Offers()->ShowLimitOffer();
    EXPECT_EQ(Text(dialog->GetButtonLabel(2)), "t20004");
    dialog->PressMessageButton(2);
    EXPECT_TRUE(ui->IsWindowVisible(StepChainMgr::kWindow78));
    // Flag 0 is the opening that goes onto the navigation stack; flag 1 shows the window without
    // it.
    EXPECT_EQ(StepChainMgr::get_Instance()->GetWindow78Flag(), 0);
}

TEST_F(PurchaseOfferDialogsTest, CanAffordByCostType)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetResourceAmount(1, 9);
    player->SetResourceAmount(3, 20);
    struct Case
    {
        uint8_t type;
        uint32_t price;
        bool afford;
        // The resource that ran short, not the cost type: type 2 is paid from resource 3.
        int32_t shortageKind;
    };
    // Owning exactly the price is enough, and type 7, tied to neither resource set above, counts
    // as affordable.
    const Case cases[] = {{1, 9, true, 0}, {1, 10, false, 1}, {2, 20, true, 0}, {2, 21, false, 3}, {7, 1000, true, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.price);
        // CanAfford also reports the shortage when it fails, and the count adds up over the cases,
        // so only the difference is compared.
        const int32_t before = Offers()->GetShortageCount();
        Offers()->SetOffer(c.type, c.price, 0, 1);
        EXPECT_EQ(Offers()->CanAfford(), c.afford);
        EXPECT_EQ(Offers()->GetShortageCount(), before + (c.afford ? 0 : 1));
        if (!c.afford)
        {
            EXPECT_EQ(Offers()->GetShortageKind(), c.shortageKind);
        }
    }
    // The loop's last offer is still set, with 0 of 1 used.
    EXPECT_FALSE(Offers()->IsUsedUp());
    Offers()->SetOffer(1, 1, 4, 4);
    EXPECT_TRUE(Offers()->IsUsedUp());
}
