// The shop's goods lists: upgrade chains collapsed to their first unfinished row, lock and done
// rules, time windows, the tab keys and the tier labels and colours, over goods rows written by
// the table writer.
#include "tests/game/features/shop/ShopTestFixture.h"

#include "game/ui/NavEntry.h"
#include "game/features/session/SessionResetList.h"
#include "game/features/shop/CountedPurchaseMgr.h"
#include "game/features/shop/DrawPoolMgr.h"
#include "game/features/shop/PickMgr.h"
#include "game/features/shop/TierRewardMgr.h"
#include "game/features/stepchain/StepChainMgr.h"

#include <string>

using namespace ShopTest;

namespace
{
class ShopGoodsTest : public ShopFixture
{
};

FeatureListEntry Point(uint16_t year, uint8_t month, uint8_t day, uint8_t hour)
{
    return FeatureListEntry{year, month, day, hour};
}
} // namespace

TEST_F(ShopGoodsTest, ChainsShowTheirFirstUnfinishedRowAndFinishedChainsDisappear)
{
    auto done = [](ShopGoodsRow row, uint16_t flag) {
        row.value17 = flag;
        return row;
    };
    ShopGoodsRow other = Goods(9, 1, 50, 10);
    other.value3 = 2; // another tab
    ShopGoodsRow off = Goods(8, 4, 50, 10);
    off.value5 = 0; // not offered
    StoreGoods({Goods(1, 1, 50, 10), done(Goods(2, 2, 50, 10), 5), done(Goods(3, 2, 50, 10), 6),
                done(Goods(4, 3, 50, 10), 5), done(Goods(5, 3, 50, 10), 7), other, off});
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetFlagByte(0, 0b01010000); // flags 5 and 7 set
    EXPECT_EQ(Ids(Shop()->BuildGoodsList(1, 1, false)), (std::vector<uint16_t>{1, 3}));
    // Tracked builds give the same list; a tab not chosen yet is tab 1.
    Shop()->ArgA = 1;
    EXPECT_EQ(Ids(Shop()->RebuildEntries()), (std::vector<uint16_t>{1, 3}));
    EXPECT_EQ(Shop()->ArgB, 1);
    // The selected index outside the list gives the zeroed row.
    Shop()->SelectedIndex = 5;
    EXPECT_EQ(Shop()->GetSelectedRow().id, 0);
    Shop()->SelectedIndex = 1;
    EXPECT_EQ(Shop()->GetSelectedRow().id, 3);
    EXPECT_EQ(Shop()->SelectedRow.id, 3);
}

TEST_F(ShopGoodsTest, LockAndDoneRules)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetFlagByte(0, 0b00000100); // flag 3
    player->AddCounter(40, 4);
    player->SetTier(15);
    struct Case
    {
        uint8_t unlockKind;
        uint16_t unlockParam;
        bool locked;
    };
    // Level 0 while the unit rows are empty.
    const Case locks[] = {{2, 3, false}, {2, 4, true}, {3, 40, false}, {3, 41, true}, {4, 1, true},
                          {4, 0, false}, {5, 15, false}, {5, 16, true}, {1, 99, false}, {7, 99, false}};
    for (const Case& c : locks)
    {
        ShopGoodsRow row = Goods(1, 1, 50, 10);
        row.value13 = c.unlockKind;
        row.value14 = c.unlockParam;
        EXPECT_EQ(ShopMgr::IsRequirementUnmet(row), c.locked) << int(c.unlockKind) << "/" << c.unlockParam;
    }
    struct DoneCase
    {
        uint8_t kind;
        uint16_t param;
        uint8_t target;
        bool done;
    };
    const DoneCase dones[] = {{3, 40, 4, true}, {3, 40, 5, false}, {3, 41, 0, true}, {2, 3, 0, true},
                              {2, 4, 0, false}, {1, 3, 0, false}};
    for (const DoneCase& c : dones)
    {
        ShopGoodsRow row = Goods(1, 1, 50, 10);
        row.value16 = c.kind;
        row.value17 = c.param;
        row.value18 = c.target;
        EXPECT_EQ(ShopMgr::IsEntryMarked(row), c.done) << int(c.kind) << "/" << c.param;
    }
}

TEST_F(ShopGoodsTest, TimeWindowsIncludeBothEnds)
{
    using System::DateTime;
    const FeatureListEntry ten = Point(0, 0, 0, 10);
    const FeatureListEntry noon = Point(0, 0, 0, 12);
    struct Case
    {
        uint8_t kind;
        FeatureListEntry start, end;
        DateTime now;
        bool open;
    };
    const Case cases[] = {
        {1, ten, noon, DateTime::Create(2026, 5, 3, 10), true},
        {1, ten, noon, DateTime::Create(2026, 5, 3, 12), true},
        {1, ten, noon, DateTime::Create(2026, 5, 3, 12, 0, 1), false},
        {1, ten, noon, DateTime::Create(2026, 5, 3, 9, 59, 59), false},
        {2, Point(0, 0, 2, 0), Point(0, 0, 9, 0), DateTime::Create(2026, 5, 9), true},
        {2, Point(0, 0, 2, 0), Point(0, 0, 9, 0), DateTime::Create(2026, 5, 9, 0, 0, 1), false},
        {2, Point(0, 0, 2, 0), Point(0, 0, 31, 0), DateTime::Create(2026, 6, 5), false}, // June has no 31st
        {3, Point(2026, 1, 1, 0), Point(2026, 2, 1, 6), DateTime::Create(2026, 2, 1, 6), true},
        {3, Point(2026, 1, 1, 0), Point(2026, 13, 1, 6), DateTime::Create(2026, 2, 1, 6), false},
        {0, {}, {}, DateTime::Create(2026, 2, 1, 6), true},
        {4, {}, {}, DateTime::Create(2026, 2, 1, 6), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShopMgr::IsInTimeWindow(c.kind, c.start, c.end, c.now), c.open)
            << int(c.kind) << " at " << c.now.GetHour() << ":" << c.now.GetSecond();
    // Untracked builds leave rows outside their window out; tracked builds remember them and a
    // change of the window rebuilds the list and redraws window 80's goods.
    ShopGoodsRow closed = Goods(2, 2, 50, 10);
    closed.value20 = 3;
    closed.entries->At(0) = Point(2000, 1, 1, 0);
    closed.entries->At(1) = Point(2000, 1, 2, 0);
    StoreGoods({Goods(1, 1, 50, 10), closed});
    EXPECT_EQ(Ids(Shop()->BuildGoodsList(1, 1, false)), (std::vector<uint16_t>{1}));
    Shop()->ArgA = 1;
    Shop()->ArgB = 1;
    EXPECT_EQ(Ids(Shop()->RebuildEntries()), (std::vector<uint16_t>{1}));
    ASSERT_EQ(Shop()->TimedGoods->GetCount(), 1);
    EXPECT_FALSE(Shop()->TimedGoods->Get(0).Available);
    Shop()->RecheckEntries();
    EXPECT_EQ(shop->GetGoodsRefreshCount(), 0);
    ShopGoodsEntry changed = Shop()->TimedGoods->Get(0);
    changed.Available = true;
    Shop()->TimedGoods->Set(0, changed);
    Shop()->RecheckEntries();
    EXPECT_EQ(shop->GetGoodsRefreshCount(), 1);
}

TEST_F(ShopGoodsTest, TabKeysTierLabelsAndColours)
{
    auto tab = [](uint16_t id, uint8_t slot, uint16_t key) {
        ShopGoodsRow row = Goods(id, slot, 50, 10);
        row.value2 = ShopMgr::kTabKeysKind;
        row.value3 = key;
        return row;
    };
    StoreGoods({tab(1, 3, 7), tab(2, 1, 9), tab(3, 2, 7)});
    EXPECT_TRUE(Shop()->HasTabKey(7));
    EXPECT_EQ(Shop()->TabKeys->Get(0), 9); // slot order
    EXPECT_FALSE(Shop()->HasTabKey(8));
    StoreGoods({tab(1, 3, 8)});
    EXPECT_FALSE(Shop()->HasTabKey(8)); // built once
    Shop()->Reset();
    EXPECT_TRUE(Shop()->HasTabKey(8));
    EXPECT_FALSE(Shop()->HasTabKey(7));

    EXPECT_EQ(Text(ShopMgr::GetTagText(1)), "t36132");
    EXPECT_EQ(Text(ShopMgr::GetTagText(6)), "t36137 1");
    EXPECT_EQ(Text(ShopMgr::GetTagText(15)), "t36138 2");
    EXPECT_EQ(Text(ShopMgr::GetTagText(21)), "t36138 500");
    EXPECT_EQ(Text(ShopMgr::GetTagText(22)), "");
    EXPECT_EQ(Text(ShopMgr::GetTagText(0)), "");
    EXPECT_EQ(Shop()->GetTagColor(3), Shop()->GetTagColor(2));
    EXPECT_EQ(Shop()->GetTagColor(1), (ShopColor{1.0f, 229 / 255.0f, 46 / 255.0f, 1.0f}));
    EXPECT_EQ(Shop()->GetTagBackColor(21), Shop()->Palette[14]);
    EXPECT_EQ(Shop()->GetTagColor(22), (ShopColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1.0f}));
}

// The startup layer adds the shop family to the logout reset list, before the waits are cleared:
// after it runs, no account's refresh guard or counts, purchase, picks or draw state remain. The
// shop manager is reset in place (the windows that listen to it keep listening).
TEST_F(ShopGoodsTest, TheLogoutResetForgetsTheAccountsShopState)
{
    int32_t count = 0;
    const SessionResetStep* steps = GetSessionResetSteps(count);
    int32_t shopStep = -1;
    for (int32_t i = 0; i < count; ++i)
    {
        if (std::string(steps[i].name) == "Shop managers")
            shopStep = i;
    }
    ASSERT_GE(shopStep, 0);
    EXPECT_LT(shopStep, count - 1);
    EXPECT_STREQ(steps[count - 1].name, "RequestWaitMgr::ClearAll");
    // Adding it again (a second startup) keeps one step.
    AddSessionResetStep({"Shop managers", &ResetShopManagers});
    int32_t again = 0;
    GetSessionResetSteps(again);
    EXPECT_EQ(again, count);

    ShopMgr* shop = ShopMgr::get_Instance();
    // The account's mystery-shop refresh went out and its reply never came (logged out first).
    shop->RequestStock();
    ASSERT_TRUE(shop->RefreshRequested);
    shop->FreeRefreshes = 2;
    shop->RefreshBaseTime = 5.0;
    shop->RefreshSecondsLeft = 40;
    shop->PurchasePending = true;
    shop->SelectedIndex = 3;
    shop->KeepState = true;
    StoreGoods({Goods(1, 1, 50, 10)});
    shop->ArgA = 1;
    shop->ArgB = 1;
    shop->RebuildEntries();
    ASSERT_GT(shop->Entries->GetCount(), 0);
    const PickMgr* pick = PickMgr::get_Instance();
    const DrawPoolMgr* draws = DrawPoolMgr::get_Instance();
    steps[shopStep].run();
    EXPECT_EQ(ShopMgr::get_Instance(), shop);
    EXPECT_EQ(shop->Entries->GetCount(), 0);
    EXPECT_EQ(shop->FreeRefreshes, 0);
    EXPECT_EQ(shop->RefreshBaseTime, 0.0);
    EXPECT_EQ(shop->RefreshSecondsLeft, 0);
    EXPECT_FALSE(shop->PurchasePending);
    EXPECT_EQ(shop->SelectedIndex, -1);
    EXPECT_FALSE(shop->KeepState);
    // The next account's refresh goes out again.
    EXPECT_FALSE(shop->RefreshRequested);
    shop->RequestStock();
    EXPECT_TRUE(shop->RefreshRequested);
    EXPECT_NE(PickMgr::get_Instance(), pick);
    EXPECT_NE(DrawPoolMgr::get_Instance(), draws);
    DrawPoolMgr::DestroyInstance();
    CountedPurchaseMgr::DestroyInstance();
    TierRewardMgr::DestroyInstance();
}

namespace
{
bool StackHolds(int32_t id)
{
    System::ArrayOf<NavEntry>* stack = UIMgr::GetNavigationStack();
    for (int32_t i = 0; stack != nullptr && i < stack->GetLength(); ++i)
        if (stack->At(i).id == id)
            return true;
    return false;
}
} // namespace

// The shop opens window 78 through the step chain with its flag cleared: onto the navigation
// stack. A flag set shows it without the stack.
TEST_F(ShopGoodsTest, Window78OpensThroughTheStepChain)
{
    UIMgr::ClearNavigationStack();
    Register<ShopWindow>(StepChainMgr::kWindow78);
    StepChainMgr::get_Instance()->SetWindow78Shown(1);
    EXPECT_TRUE(ui->IsWindowVisible(78));
    EXPECT_FALSE(StackHolds(78));
    EXPECT_EQ(StepChainMgr::get_Instance()->GetWindow78Flag(), 1);
    ShopMgr::OpenWindow78();
    EXPECT_TRUE(ui->IsWindowVisible(78));
    EXPECT_TRUE(StackHolds(78));
    EXPECT_EQ(StepChainMgr::get_Instance()->GetWindow78Flag(), 0);
    StepChainMgr::DestroyInstance();
    UIMgr::ClearNavigationStack();
}
