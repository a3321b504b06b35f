// Window 80 on the window bench at 1136 x 640 on its kind-1 page: the shop's prefab shipped with
// the bench, two goods (one at its list price, one below it) under the list header, drawn through
// the OpenGL ES device and written as "window-080.png"; the header's two tab labels, the tab row's
// one mode label, both goods names and the two currency amounts are found by the pixels of their
// text colour inside their rectangles, and the unused labels draw nothing. After a purchase of a
// recharge product through the Alipay channel (signed with a key made here) the shop's frame is
// written as "window-080-alipay.png" with its goods names and prices drawn.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/RechargeProductRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/pay/AlipayPay.h"
#include "game/framework/pay/PayChannelMgr.h"
#include "game/framework/pay/PayGateMgr.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/shop/views/ShopEntryView.h"
#include "game/features/shop/views/ShopKind1Page.h"
#include "game/features/shop/ShopMgr.h"
#include "game/features/shop/views/ShopWindow.h"
#include "platform/kits/pay/PaySdks.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/FramePayKey.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/windows/SessionTexts.h"
#include "tools/windows/ShopPrefabs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr uint16_t kSwordItem = 3101;
constexpr uint16_t kShieldItem = 3102;
constexpr uint32_t kSwordName = 913101;
constexpr uint32_t kShieldName = 913102;

class ShopWindowFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    ShopWindowFrameGLESTest() : WindowBenchFrameFixture(ShopWindow::kWindowId)
    {
        RegisterShopViewClasses();
        ShopMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }
    ~ShopWindowFrameGLESTest() override
    {
        ShopMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }

    // The kind-1 page's first tab lists the goods of kind filter 0 and tab 1.
    static ShopGoodsRow Goods(uint16_t id, uint8_t slot, uint16_t item, int32_t listPrice, int32_t price)
    {
        ShopGoodsRow row{};
        row.Init(0);
        row.id = id;
        row.value2 = 0;
        row.value3 = 1;
        row.value4 = slot;
        row.value5 = 1;
        row.itemId = item;
        row.value7 = 1;
        row.value8 = 1;
        row.value9 = listPrice;
        row.value10 = price;
        return row;
    }
    static void StoreGoods()
    {
        auto* goods = System::ArrayOf<ShopGoodsRow>::New(2);
        goods->At(0) = Goods(801, 1, kSwordItem, 120, 120);
        goods->At(1) = Goods(802, 2, kShieldItem, 300, 240);
        DataMgr::get_Instance()->StoreFeatureListRows(goods);
        auto* items = System::ArrayOf<ItemRow>::New(2);
        for (int32_t i = 0; i < 2; ++i)
        {
            ItemRow& item = items->At(i);
            item.Init(0);
            item.id = i == 0 ? kSwordItem : kShieldItem;
            item.nameText = i == 0 ? kSwordName : kShieldName;
            item.type = 151;
            item.grade = 1;
        }
        DataMgr::get_Instance()->StoreItemRows(items);
    }
    // The path of a cell's name in the pooled row that shows list line `line`.
    static std::string CellName(LoopScrollList* list, int32_t line, const char* cell)
    {
        for (int32_t p = 0; p < list->GetRowCount(); ++p)
            if (list->LineOfRow(p) == line)
                return System::String::ToUtf8(list->GetRow(p)->get_name()) + "/" + cell + "/" + ShopListLayout::kName;
        return "(no row for line " + std::to_string(line) + ")";
    }
};
} // namespace

TEST_F(ShopWindowFrameGLESTest, KindOnesTabsGoodsAndCurrenciesAreDrawn)
{
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.prefabs.push_back(ShopWindowPrefab());
    fixtures.texts.push_back({static_cast<uint32_t>(ShopKind1Page::kTabLabels[0]), u"Daily"});
    fixtures.texts.push_back({static_cast<uint32_t>(ShopKind1Page::kTabLabels[1]), u"Rare"});
    fixtures.texts.push_back({static_cast<uint32_t>(ShopKind1Page::kModeLabels[0]), u"Goods"});
    fixtures.texts.push_back({kSwordName, u"Ash Sword"});
    fixtures.texts.push_back({kShieldName, u"Oak Shield"});
    // The captions and the rows the demo's text table gives the shop.
    AddSessionWindowTextRows(fixtures.texts);
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    StoreGoods();
    PlayerDataMgr::get_Instance()->SetResourceAmount(ShopKind1Page::kFirstCurrency, 5120);
    PlayerDataMgr::get_Instance()->SetResourceAmount(ShopKind1Page::kSecondCurrency, 37);

    ASSERT_TRUE(bench->Open(ShopWindow::kWindowId, {1, 0, 1}));
    ShopWindow* shop = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(ShopWindow::kWindowId, shop));
    bench->Frames(2);
    ASSERT_EQ(ShopMgr::get_Instance()->Entries->GetCount(), 2);
    LoopScrollList* list = shop->GetList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(shop->GetListCount(), 4) << "two goods under the list header";

    ASSERT_TRUE(bench->Draw());
    const std::string sword = CellName(list, 1, ShopListLayout::kCell1);
    const std::string shield = CellName(list, 1, ShopListLayout::kCell2);
    for (const std::string& label : {std::string("HeaderLabel0"), std::string("HeaderLabel1"), std::string("TabLabel0"),
                                     std::string("Amount1"), std::string("Amount2"), sword, shield})
        EXPECT_TRUE(bench->ExpectTextIn(label.c_str())) << label << " pixels " << bench->TextPixelsIn(label.c_str());
    // Slot 2 and the other tab buttons have no text: their labels are hidden.
    for (const char* hidden : {"HeaderLabel2", "TabLabel1", "TabLabel3"})
        EXPECT_EQ(bench->TextPixelsIn(hidden), -1) << hidden;

    // The first goods at its list price shows one price, the second both.
    int32_t row = 0;
    while (row < list->GetRowCount() && list->LineOfRow(row) != 1)
        ++row;
    ASSERT_LT(row, list->GetRowCount());
    ShopEntryView* first = list->GetRow(row)->GetComponent<ShopListLine>()->GetViews()->At(0);
    ShopEntryView* second = list->GetRow(row)->GetComponent<ShopListLine>()->GetViews()->At(1);
    EXPECT_TRUE(first->singlePriceGroup->get_activeSelf());
    EXPECT_FALSE(first->discountGroup->get_activeSelf());
    EXPECT_TRUE(second->discountGroup->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(second->listPriceText->get_text()), "300");
    EXPECT_EQ(System::String::ToUtf8(second->discountPriceText->get_text()), "240");

    // Key pixels within 2, placed from the amounts' rectangles (their centres at kAmountX, kAmountY)
    // and the goods' price labels: the header and tab row over the panel where no text is drawn,
    // the list header's plate, the first goods' one price icon with no list-price icon, the second
    // goods' list-price and price icons, both buy buttons.
    using Layout = ShopPrefabLayout;
    int a0 = 0, a1 = 0, top0 = 0, top1 = 0;
    ASSERT_TRUE(bench->LabelRect("Amount1", a0, top0, a1, top1));
    int c0 = 0, c1 = 0, unused0 = 0, unused1 = 0;
    ASSERT_TRUE(bench->LabelRect("Amount2", c0, unused0, c1, unused1));
    const float scale = ((c0 + c1) - (a0 + a1)) * 0.5f / (Layout::kAmountX[1] - Layout::kAmountX[0]);
    ASSERT_GT(scale, 0.5f);
    const float originX = (a0 + a1) * 0.5f - Layout::kAmountX[0] * scale;
    const float originY = (top0 + top1) * 0.5f - Layout::kAmountY * scale;
    const auto at = [&](float x, float y) { return std::pair<int, int>{int(std::lround(originX + x * scale)), int(std::lround(originY + y * scale))}; };
    const auto centreOf = [&](const std::string& label, float& x, float& y) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (!bench->LabelRect(label.c_str(), x0, y0, x1, y1))
            return false;
        x = (x0 + x1) * 0.5f;
        y = (y0 + y1) * 0.5f;
        return true;
    };
    struct KeyPixel
    {
        const char* what;
        std::pair<int, int> xy;
        const uint8_t* rgb;
    };
    std::vector<KeyPixel> keys = {
        {"panel left of the first coin", at(Layout::kAmountX[0] + Layout::kCoinOffset - Layout::kCoinSide, Layout::kAmountY), Layout::kPanel},
        {"the first amount's coin", at(Layout::kAmountX[0] + Layout::kCoinOffset, Layout::kAmountY), Layout::kCoin},
        {"panel right of the second amount", at(Layout::kAmountX[1] + Layout::kAmountWidth * 0.5f + 10.0f, Layout::kAmountY), Layout::kPanel},
        {"panel between the first two tab labels", at((Layout::kTabLabelX[0] + Layout::kTabLabelX[1]) * 0.5f, Layout::kTabLabelY), Layout::kPanel},
        {"the hidden second tab label", at(Layout::kTabLabelX[1], Layout::kTabLabelY), Layout::kPanel},
        {"the hidden fourth tab label", at(Layout::kTabLabelX[3], Layout::kTabLabelY), Layout::kPanel},
        {"the list header", at(-400.0f, Layout::LineY(0)), Layout::kBanner},
    };
    float sx = 0.0f, sy = 0.0f, lx = 0.0f, ly = 0.0f, nx1 = 0.0f, ny1 = 0.0f, nx2 = 0.0f, ny2 = 0.0f;
    const std::string swordLine = sword.substr(0, sword.rfind('/'));
    const std::string shieldLine = shield.substr(0, shield.rfind('/'));
    ASSERT_TRUE(centreOf(swordLine + "/" + ShopListLayout::kSingle + "/" + ShopListLayout::kSinglePrice, sx, sy));
    ASSERT_TRUE(centreOf(shieldLine + "/" + ShopListLayout::kDiscount + "/" + ShopListLayout::kListPrice, lx, ly));
    ASSERT_TRUE(centreOf(sword, nx1, ny1));
    ASSERT_TRUE(centreOf(shield, nx2, ny2));
    const auto px = [](float x, float y) { return std::pair<int, int>{int(std::lround(x)), int(std::lround(y))}; };
    // The single price sits 20 right of its group's centre, its icon 70 left; the list price 50
    // left, its icon 95 left and the price's icon at the centre; the name at (-20, 35) and the buy
    // button at (150, -30) of the cell.
    keys.push_back({"the first goods' price icon", px(sx - 90.0f * scale, sy), Layout::kHeader});
    keys.push_back({"no list-price icon on the first goods", px(sx - 115.0f * scale, sy), Layout::kCell});
    keys.push_back({"the second goods' list-price icon", px(lx - 45.0f * scale, ly), Layout::kHeader});
    keys.push_back({"the second goods' price icon", px(lx + 50.0f * scale, ly), Layout::kHeader});
    keys.push_back({"the first goods' buy button", px(nx1 + 170.0f * scale, ny1 - 65.0f * scale), Layout::kBuy});
    keys.push_back({"the second goods' buy button", px(nx2 + 170.0f * scale, ny2 - 65.0f * scale), Layout::kBuy});
    keys.push_back({"the second goods' cell", px(nx2 + 100.0f * scale, ny2 + 10.0f * scale), Layout::kCell});
    for (const KeyPixel& key : keys)
    {
        const size_t i = (static_cast<size_t>(key.xy.second) * WindowBench::kWidth + static_cast<size_t>(key.xy.first)) * 4;
        ASSERT_LT(i + 2, bench->Pixels().size()) << key.what;
        EXPECT_TRUE(bench->Near(key.xy.first, key.xy.second, key.rgb))
            << key.what << " at " << key.xy.first << "," << key.xy.second << ": " << int(bench->Pixels()[i]) << " "
            << int(bench->Pixels()[i + 1]) << " " << int(bench->Pixels()[i + 2]);
    }

    EXPECT_EQ(FrameRows(80), "");
    const std::string png = (std::filesystem::current_path() / "window-080.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(png));
}

TEST_F(ShopWindowFrameGLESTest, AfterAnAlipayPurchaseTheShopShowsItsGoodsAndPrices)
{
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.prefabs.push_back(ShopWindowPrefab());
    fixtures.texts.push_back({static_cast<uint32_t>(ShopKind1Page::kTabLabels[0]), u"Daily"});
    fixtures.texts.push_back({kSwordName, u"Ash Sword"});
    fixtures.texts.push_back({kShieldName, u"Oak Shield"});
    // The captions and the rows the demo's text table gives the shop.
    AddSessionWindowTextRows(fixtures.texts);
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    StoreGoods();

    // Recharge product 5: 60 gems for 12.
    RechargeProductRow product{};
    product.Init(0);
    product.id = 5;
    product.value2 = 60;
    product.price = 12;
    auto* products = System::ArrayOf<RechargeProductRow>::New(1);
    products->At(0) = product;
    DataMgr::get_Instance()->StoreDataTable78(products);
    PayChannelSettings alipay;
    alipay.appId = "pass-one";
    alipay.partnerId = "2088000000000001";
    alipay.sellerId = "seller@example.test";
    alipay.notifyUrl = "https://notify.example.test/alipay";
    alipay.signKey = MakeFramePayKey();
    ASSERT_FALSE(alipay.signKey.empty()) << "openssl genrsa";
    PaySettings::configs[PaySettings::kAlipayConfigId - 1] = alipay;
    AlipayPayHandler::SetChargeLookup(
        [](int32_t id, ChargeRecord& record) { return DataMgr::get_Instance()->TryGetChargeRecord(id, record); });
    const int32_t orders = AlipaySDK::defaultService().orderCount;
    PayChannelMgr::Get().Pay(5, PayChannelMgr::kAlipayKind);
    AlipayPayHandler::SetChargeLookup(nullptr);
    PaySettings::configs[PaySettings::kAlipayConfigId - 1] = PayChannelSettings{};
    PayChannelMgr::ResetForTests();
    ASSERT_EQ(AlipaySDK::defaultService().orderCount - orders, 1);
    const std::string order = AlipaySDK::defaultService().lastOrder;
    for (const char* part : {"subject=\"60 gems\"", "total_fee=\"12.00\"", "&sign=\"", "sign_type=\"RSA\""})
        EXPECT_NE(order.find(part), std::string::npos) << part << " in " << order;
    EXPECT_TRUE(PayGateMgr::get_Instance()->IsPayAllowed());

    PlayerDataMgr::get_Instance()->SetResourceAmount(ShopKind1Page::kFirstCurrency, 5120);
    PlayerDataMgr::get_Instance()->SetResourceAmount(ShopKind1Page::kSecondCurrency, 37);
    ASSERT_TRUE(bench->Open(ShopWindow::kWindowId, {1, 0, 1}));
    ShopWindow* shop = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(ShopWindow::kWindowId, shop));
    bench->Frames(2);
    LoopScrollList* list = shop->GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(bench->Draw());
    const std::string sword = CellName(list, 1, ShopListLayout::kCell1);
    const std::string shield = CellName(list, 1, ShopListLayout::kCell2);
    for (const std::string& label : {sword, shield, std::string("Amount1"), std::string("Amount2")})
        EXPECT_TRUE(bench->ExpectTextIn(label.c_str())) << label << " pixels " << bench->TextPixelsIn(label.c_str());
    // The goods' prices: one on the first goods, list price and price on the second.
    int32_t row = 0;
    while (row < list->GetRowCount() && list->LineOfRow(row) != 1)
        ++row;
    ASSERT_LT(row, list->GetRowCount());
    ShopEntryView* first = list->GetRow(row)->GetComponent<ShopListLine>()->GetViews()->At(0);
    ShopEntryView* second = list->GetRow(row)->GetComponent<ShopListLine>()->GetViews()->At(1);
    EXPECT_EQ(System::String::ToUtf8(first->singlePriceText->get_text()), "120");
    EXPECT_EQ(System::String::ToUtf8(second->listPriceText->get_text()), "300");
    EXPECT_EQ(System::String::ToUtf8(second->discountPriceText->get_text()), "240");
    const std::string png = (std::filesystem::current_path() / "window-080-alipay.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(png));
}
