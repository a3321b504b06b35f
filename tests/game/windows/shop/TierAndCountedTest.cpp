// The tier reward list of window 107 over tier rows from the table writer, and the counted
// purchases of window 85 against the scripted world (its price list and pair variables).
#include "tests/game/windows/shop/ShopTestFixture.h"

#include "game/data/records/TemplateLevelRow.h"
#include "game/windows/shop/CountedPurchaseMgr.h"
#include "game/windows/shop/TierRewardMgr.h"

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
    }
    static void StoreTiers(uint16_t id, std::vector<uint32_t> thresholds)
    {
        TemplateLevelRow row{};
        row.Init(0);
        row.id = id;
        for (size_t i = 0; i < thresholds.size(); ++i)
            row.levels->At(static_cast<int32_t>(i)) = TemplateLevelEntry{thresholds[i], static_cast<uint32_t>(100 + i), 0, 0};
        DataMgr::get_Instance()->StoreTemplateLevelRows(LoadedRows("DataTable54", std::vector<TemplateLevelRow>{row}));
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
    EXPECT_FALSE(Counted()->CanBuyMore());
    EXPECT_EQ(Counted()->GetRemaining(), 0);
    // Level 20: only the message; below it the offer of window 83.
    Counted()->OnLevelInfo(20);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"t210167"}));
    EXPECT_FALSE(dialog->IsShown());
    Counted()->OnLevelInfo(19);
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
    Counted()->PerformA();
    ASSERT_TRUE(NetTest::PumpUntil([] { return Counted()->GetRedrawCount() == 1; }, 3000));
    EXPECT_EQ(Counted()->CostA, 100 + static_cast<int32_t>(LoopbackGameWorld::kPaidPriceStep));
    EXPECT_EQ(world->GetLog()[2], "3/31 perform 5: result 1");
}
