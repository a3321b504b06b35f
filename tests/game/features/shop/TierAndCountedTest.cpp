// The tier reward list of window 107 over tier rows from the table writer, and the counted
// purchases of window 85 and the window itself against the scripted world (its price list and
// pair variables).
#include "tests/game/features/shop/ShopTestFixture.h"

#include "game/data/records/TemplateLevelRow.h"
#include "engine/ui/Text.h"
#include "game/features/shop/CountedPurchaseMgr.h"
#include "game/features/shop/views/ExtraAttemptWindow.h"
#include "game/features/shop/TierRewardMgr.h"
#include "game/features/progress/TierTableMgr.h"
#include "tests/support/ScannedRows.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace ShopTest;

namespace
{
class TierAndCountedTest : public ShopFixture
{
protected:
    ~TierAndCountedTest() override
    {
        TierRewardMgr::DestroyInstance();
        CountedPurchaseMgr::DestroyInstance();
        TierTableMgr::DestroyInstance();
    }
    static void StoreTiers(uint16_t id, std::vector<uint32_t> thresholds)
    {
        TemplateLevelRow row{};
        row.Init(0);
        row.id = id;
        for (size_t i = 0; i < thresholds.size(); ++i)
            row.levels->At(static_cast<int32_t>(i)) = TemplateLevelEntry{thresholds[i], static_cast<uint32_t>(100 + i), 0, 0};
        DataMgr::get_Instance()->StoreTemplateLevelRows(LoadedRows("DataTable54", ScannedRows<TemplateLevelRow>{row}));
    }
    static TierRewardMgr* Tiers() { return TierRewardMgr::get_Instance(); }
    static CountedPurchaseMgr* Counted() { return CountedPurchaseMgr::get_Instance(); }
};
} // namespace

TEST_F(TierAndCountedTest, TheNextTierIsTheFirstAtOrAboveTheCurrentValue)
{
    StoreTiers(4, {10, 0, 20, 30});
    struct Case
    {
        int32_t current;
        int32_t next;
    };
    for (const Case& c : {Case{20, 1}, Case{31, -1}, Case{1, 0}, Case{0, -1}})
    {
        Tiers()->Load(4, c.current, false);
        EXPECT_EQ(Tiers()->FindNextTier(), c.next) << c.current;
    }
    EXPECT_EQ(Tiers()->GetTierCount(), 3); // threshold 0 skipped
    EXPECT_EQ(Tiers()->GetTier(1).Threshold, 20);
    EXPECT_EQ(Tiers()->GetTier(1).Param, 102);
    EXPECT_EQ(Tiers()->GetTier(5).Threshold, 0);
    EXPECT_EQ(Tiers()->GetTierItem(0, 3).wordA, 0); // no reward items
    texts.formats[TierRewardMgr::kCurrentText] = " %112&0%";
    EXPECT_EQ(Text(Tiers()->GetCurrentText()), "t99258 t21132");
    Tiers()->Load(4, 25, false);
    EXPECT_EQ(Text(Tiers()->GetCurrentText()), "t99258 25");
    // All thresholds 0, or a row that is not there: no tiers.
    StoreTiers(5, {0, 0});
    Tiers()->Load(5, 3, false);
    EXPECT_EQ(Tiers()->GetTierCount(), 0);
    EXPECT_EQ(Tiers()->FindNextTier(), -1);
    Tiers()->Load(77, 3, false);
    EXPECT_EQ(Tiers()->GetTierCount(), 0);
}

TEST_F(TierAndCountedTest, CountedPurchasesLoadFromTheWorldAndOfferMoreWhenUsedUp)
{
    Connect(true);
    world->SetPairVariable(5, 3, 3);
    world->SetPairVariable(126, 0, 9);
    Register<WindowBase>(CountedPurchaseMgr::kWindowId);
    Counted()->RequestActionEntries();
    ASSERT_TRUE(NetTest::PumpUntil([] { return Counted()->MaxCount == 3; }, 3000));
    EXPECT_EQ(Counted()->UsedCount, 3);
    EXPECT_EQ(Counted()->ExtraValue, 9);
    EXPECT_EQ(Counted()->CostA, 100);
    EXPECT_EQ(Counted()->CostB, 200);
    EXPECT_EQ(Counted()->ValueA, 3);
    EXPECT_FALSE(Counted()->HasAttemptLeft());
    EXPECT_EQ(Counted()->GetRemaining(), 0);
    // Level 20: only the message; below it the offer of window 83.
    Counted()->OnTierForNoAttempt(20);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"t210167"}));
    EXPECT_FALSE(dialog->IsShown());
    Counted()->OnTierForNoAttempt(19);
    EXPECT_EQ(Text(dialog->GetText()), "t28087");
    EXPECT_EQ(Text(dialog->GetButtonLabel(2)), "t20004");
    // A success of the other action does nothing; a failed action 61 says so.
    Counted()->OnPerformedA(true, 61);
    Counted()->OnPerformedB(true, 5);
    EXPECT_EQ(Tips().back(), "t36203");
    // Action 5 performed at the world: the entries and counts are loaded again and window 85 redrawn.
    // (The counts come from the variable store, which the server's updates keep current.)
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 100);
    PacketCodec::WriteByte(7); // the window's payload
    Counted()->PerformAttempt();
    ASSERT_TRUE(NetTest::PumpUntil([] { return Counted()->GetRedrawCount() == 1; }, 3000));
    EXPECT_EQ(Counted()->CostA, 100 + static_cast<int32_t>(LoopbackGameWorld::kPaidPriceStep));
    EXPECT_EQ(world->GetLog()[2], "3/31 perform 5: result 1");
}

TEST_F(TierAndCountedTest, Window85ShowsTheAttemptsAndItsButtonsFollowThem)
{
    Connect(true);
    world->SetPairVariable(5, 1, 3);
    world->SetPairVariable(126, 0, 9);
    texts.formats[ExtraAttemptWindow::kCountText] = " %112&0%";
    texts.formats[ExtraAttemptWindow::kRemainingText] = " %112&0%";
    texts.formats[ExtraAttemptWindow::kTierText] = " %112&0%/%112&1%";
    texts.formats[21282] = " %112&0%/%112&1%";
    auto* window = Register<ExtraAttemptWindow>(ExtraAttemptWindow::kWindowId);
    std::map<std::string, NuvraEngine::UI::Text*> shown;
    for (const char* name : {ExtraAttemptWindow::kCountName, ExtraAttemptWindow::kPriceName, ExtraAttemptWindow::kValueName,
                             ExtraAttemptWindow::kRemainingName, ExtraAttemptWindow::kTierName})
        shown[name] = NewObject(name, window->get_gameObject())->AddComponent<NuvraEngine::UI::Text>();
    window->InitWidgets();
    auto textOf = [&](const char* name) { return Text(shown[name]->get_text()); };

    // Opening: the entries and counts from the world, then window 85 drawn from them. The tier
    // text waits for the tier table (the world answers the request after the show).
    Counted()->RequestActionEntries();
    ASSERT_TRUE(NetTest::PumpUntil([&] { return window->IsShown(); }, 3000));
    EXPECT_EQ(textOf(ExtraAttemptWindow::kCountName), "t28089 1/3");
    EXPECT_EQ(textOf(ExtraAttemptWindow::kPriceName), "100");
    EXPECT_EQ(textOf(ExtraAttemptWindow::kValueName), "3");
    EXPECT_EQ(textOf(ExtraAttemptWindow::kRemainingName), "t21283 2");
    EXPECT_EQ(textOf(ExtraAttemptWindow::kTierName), "");
    // The world's answer to the show's tier request comes in before the purchase below, whose
    // request is the next the world logs.
    const auto answered = [&] {
        const std::vector<std::string> log = world->GetLog();
        return std::find(log.begin(), log.end(), "3/101 tiers: 20") != log.end();
    };
    ASSERT_TRUE(NetTest::PumpUntil(answered, 3000));
    window->OnTierData(4, 0, 0, 0);
    EXPECT_EQ(textOf(ExtraAttemptWindow::kTierName), "t38232 4/9");

    // Buying asks the world for action 61's price even though it is known, then confirms with
    // that price and the attempts left; a refused price request shows nothing.
    const size_t logged = world->GetLog().size();
    window->OnBuy();
    ASSERT_TRUE(NetTest::PumpUntil([&] { return dialog->IsShown(); }, 3000));
    EXPECT_EQ(world->GetLog()[logged], "3/30 prices 61: 1 entries");
    EXPECT_EQ(Text(dialog->GetText()), "t21282 200/2");
    EXPECT_EQ(Counted()->LastAction, ExtraAttemptWindow::kPurchaseMode);
    dialog->SetVisible(false);
    window->OnBuyPrice(false, nullptr);
    EXPECT_FALSE(dialog->IsShown());

    // An attempt performs action 5 at the world; the manager redraws the window with the new price.
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 100);
    window->OnAttempt();
    EXPECT_EQ(Counted()->LastAction, ExtraAttemptWindow::kAttemptMode);
    ASSERT_TRUE(NetTest::PumpUntil([] { return Counted()->GetRedrawCount() == 1; }, 3000));
    EXPECT_EQ(textOf(ExtraAttemptWindow::kPriceName), std::to_string(100 + LoopbackGameWorld::kPaidPriceStep));

    // Every attempt used: both buttons lead to the offer (below tier 20), the buy after its price.
    // The tier is the tier table's: while it is not in (a fresh table), the offer waits for the
    // world's reply.
    Counted()->UsedCount = 3;
    Tips().clear();
    TierTableMgr::DestroyInstance();
    window->OnAttempt();
    EXPECT_FALSE(dialog->IsShown());
    ASSERT_TRUE(NetTest::PumpUntil([&] { return dialog->IsShown(); }, 3000));
    EXPECT_EQ(world->GetLog().back(), "3/101 tiers: 20");
    EXPECT_EQ(Text(dialog->GetText()), "t28087");
    dialog->SetVisible(false);
    window->OnBuy();
    ASSERT_TRUE(NetTest::PumpUntil([&] { return dialog->IsShown(); }, 3000));
    EXPECT_EQ(Text(dialog->GetText()), "t28087");
    EXPECT_TRUE(Tips().empty());
    EXPECT_EQ(world->GetLog().back(), "3/30 prices 61: 1 entries");
    // At tier 20 only the message, whatever the second level value says.
    dialog->SetVisible(false);
    PlayerDataMgr::get_Instance()->SetTier(20);
    window->OnAttempt();
    EXPECT_EQ(Tips(), (std::vector<std::string>{"t210167"}));
    EXPECT_FALSE(dialog->IsShown());
}
