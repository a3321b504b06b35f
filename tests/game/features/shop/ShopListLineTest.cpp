// Window 80's list lines: the recycling list's line components hand their two cells to the current
// page, which draws goods rows into them (name with count in the grade colour, one price or the
// price beside the list price, the tag, the label red while the goods are locked, both marks for
// goods done) and binds the cells' buttons to the entry's index; kinds 7 to 10 fill from the first
// line, the others keep line 0 for the list header; the mystery shop draws its stock with each
// entry's bought flag. A cell without goods buys nothing. A buy through a cell's button goes to the
// scripted world from the kind-1 and the trade-in page, and its answer redraws the line.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "game/features/shop/views/ShopEntryView.h"
#include "game/features/shop/views/ShopTabRowPages.h"
#include "tests/game/features/shop/ShopTestFixture.h"

using namespace ShopTest;
using NuvraEngine::GameObject;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::Image;
using UIText = NuvraEngine::UI::Text;

namespace
{
class ShopListLineTest : public ShopFixture
{
protected:
    ShopListLineTest()
    {
        RegisterShopViewClasses();
        texts.formats[710] = " %112&0%";
        GameObject* area = NewObject("List", shop->get_gameObject());
        list = area->AddComponent<LoopScrollList>();
        header = NewObject("ListHeader", area);
        GameObject* line = NewObject("Line", area);
        line->AddComponent<ShopListLine>();
        for (const char* cell : {ShopListLayout::kCell1, ShopListLayout::kCell2})
            MakeCell(NewObject(cell, line));
        list->Configure(line, 4);
        shop->SetList(list, header);
    }
    void MakeCell(GameObject* cell)
    {
        using namespace ShopListLayout;
        GameObject* icon = NewObject(kIcon, cell);
        icon->AddComponent<Image>();
        NewObject(kIconCount, icon)->AddComponent<UIText>();
        for (const char* button : {kBuy, kDetail})
            NewObject(button, cell)->AddComponent<Button>();
        for (const char* text : {kName, kLabel})
            NewObject(text, cell)->AddComponent<UIText>();
        GameObject* single = NewObject(kSingle, cell);
        NewObject(kSinglePrice, single)->AddComponent<UIText>();
        NewObject(kSingleIcon, single)->AddComponent<Image>();
        GameObject* discount = NewObject(kDiscount, cell);
        for (const char* text : {kDiscountPrice, kListPrice})
            NewObject(text, discount)->AddComponent<UIText>();
        for (const char* image : {kDiscountIcon, kListIcon})
            NewObject(image, discount)->AddComponent<Image>();
        GameObject* tag = NewObject(kTagBack, cell);
        tag->AddComponent<Image>();
        NewObject(kTagText, tag)->AddComponent<UIText>();
        NewObject(kMarkA, cell);
        NewObject(kMarkB, cell);
    }
    void ShowShop(std::vector<int32_t> args)
    {
        auto* array = System::ArrayOf<int32_t>::New(static_cast<int32_t>(args.size()));
        for (size_t i = 0; i < args.size(); ++i)
            array->At(static_cast<int32_t>(i)) = args[i];
        shop->Show(array);
    }
    // The cell of pooled row p (the line it shows is list->LineOfRow(p)).
    ShopEntryView* Cell(int32_t row, int32_t cell) const
    {
        return list->GetRow(row)->GetComponent<ShopListLine>()->GetViews()->At(cell);
    }
    static bool Shown(NuvraEngine::Component* part) { return part->get_gameObject()->get_activeSelf(); }
    static bool Shown(GameObject* object) { return object->get_activeSelf(); }
    static std::string TextOf(UIText* text) { return Text(text->get_text()); }
    static NuvraEngine::Color Colour(const ShopColor& c) { return NuvraEngine::Color{c.r, c.g, c.b, c.a}; }
    // Goods of the page's kind filter on tab 1, each in its own slot, of stackable items 60 + i.
    static ShopGoodsRow Row(int32_t kind, uint16_t id, uint8_t slot, int32_t price)
    {
        ShopGoodsRow row = Goods(id, slot, static_cast<uint16_t>(60 + slot), price);
        row.value2 = static_cast<uint8_t>(kind);
        return row;
    }
    static ScannedRows<ItemRow> Items(int32_t count, uint8_t kind = 160)
    {
        ScannedRows<ItemRow> items;
        for (int32_t slot = 1; slot <= count; ++slot)
            items.push_back(GoodsItem(static_cast<uint16_t>(60 + slot), kind));
        return items;
    }

    LoopScrollList* list = nullptr;
    GameObject* header = nullptr;
};
} // namespace

TEST_F(ShopListLineTest, CellsShowTheirGoodsPricesTagsLabelsAndMarks)
{
    ShopGoodsRow plain = Row(21, 100, 1, 10);
    plain.value7 = 2;
    ShopGoodsRow discounted = Row(21, 101, 2, 8);
    discounted.value9 = 12;
    discounted.value11 = 15;
    discounted.value19 = 700;
    discounted.value13 = 4; // locked below level 50
    discounted.value14 = 50;
    ShopGoodsRow done = Row(21, 102, 3, 5);
    done.value16 = 2; // done with flag 900
    done.value17 = 900;
    done.value19 = 701;
    StoreGoods({plain, discounted, done}, Items(3));
    PlayerDataMgr::get_Instance()->SetFlag(900, true);
    PlayerDataMgr::get_Instance()->SetResourceAmount(3, 500);
    ShowShop({7, 0, 1});
    ASSERT_EQ(list->GetLineCount(), 2) << "kind 7 fills from the first line";
    ASSERT_EQ(list->LineOfRow(0), 0);

    ShopEntryView* a = Cell(0, 0);
    EXPECT_TRUE(Shown(a->buyButton));
    EXPECT_TRUE(Shown(a->icon->root));
    EXPECT_EQ(TextOf(a->nameText), "t900061 x2");
    EXPECT_EQ(a->nameText->get_color(), ColorTable::GetGradeColor(1));
    EXPECT_TRUE(Shown(a->singlePriceGroup));
    EXPECT_FALSE(Shown(a->discountGroup));
    EXPECT_EQ(TextOf(a->singlePriceText), "10");
    EXPECT_FALSE(Shown(a->tagBack)) << "tag 0";
    EXPECT_FALSE(Shown(a->labelText)) << "label 0";
    EXPECT_FALSE(Shown(a->markA) || Shown(a->markB));

    ShopEntryView* b = Cell(0, 1);
    EXPECT_FALSE(Shown(b->singlePriceGroup));
    EXPECT_TRUE(Shown(b->discountGroup));
    EXPECT_EQ(TextOf(b->discountPriceText), "8");
    EXPECT_EQ(TextOf(b->listPriceText), "12");
    EXPECT_TRUE(Shown(b->tagBack));
    EXPECT_EQ(TextOf(b->tagText), Text(ShopMgr::GetTagText(15)));
    EXPECT_EQ(b->tagText->get_color(), Colour(Shop()->GetTagColor(15)));
    EXPECT_EQ(b->tagBack->get_color(), Colour(Shop()->GetTagBackColor(15)));
    EXPECT_EQ(TextOf(b->labelText), "t700");
    EXPECT_EQ(b->labelText->get_color(), ColorTable::FromBytes(187, 0, 0, 255)) << "locked";

    // Line 1: the third goods, done (both marks, a plain label); the empty cell hides its icon.
    ASSERT_EQ(list->LineOfRow(1), 1);
    ShopEntryView* c = Cell(1, 0);
    EXPECT_TRUE(Shown(c->markA) && Shown(c->markB));
    EXPECT_EQ(c->labelText->get_color(), ColorTable::FromBytes(255, 232, 193, 255));
    ShopEntryView* empty = Cell(1, 1);
    EXPECT_FALSE(Shown(empty->icon->root));

    // The buttons follow their entry: the tip of a cell's goods, a buy of it; the empty cell's
    // buttons (bound to index 3) buy nothing.
    b->buyButton->get_onClick()->Invoke();
    EXPECT_EQ(Tips(), (std::vector<std::string>{"t21150"})) << "locked goods";
    empty->buyButton->get_onClick()->Invoke();
    empty->detailButton->get_onClick()->Invoke();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(Shop()->SelectedIndex, 1);
    a->buyButton->get_onClick()->Invoke();
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(Shop()->SelectedIndex, 0);
}

TEST_F(ShopListLineTest, HeaderPagesKeepLineZeroAndTheMysteryShopMarksItsBoughtStock)
{
    std::vector<ShopGoodsRow> goods;
    for (uint8_t slot = 1; slot <= 10; ++slot)
        goods.push_back(Row(21, static_cast<uint16_t>(100 + slot), slot, slot));
    ShopGoodsRow stockA = Row(0, 301, 11, 40);
    stockA.value19 = 710;
    ShopGoodsRow stockB = Row(0, 302, 12, 50);
    stockB.value19 = 710;
    goods.push_back(stockA);
    goods.push_back(stockB);
    StoreGoods(goods, Items(12));

    // Kind 4: line 0 is the header's (no buy buttons), line 1 draws goods 0 and 1; past line 4
    // the header hides.
    ShowShop({4, 0, 1});
    ASSERT_EQ(list->GetLineCount(), 6);
    EXPECT_TRUE(shop->IsListHeaderVisible());
    EXPECT_FALSE(Shown(Cell(0, 0)->buyButton) || Shown(Cell(0, 1)->buyButton));
    EXPECT_EQ(TextOf(Cell(1, 0)->singlePriceText), "1");
    EXPECT_EQ(TextOf(Cell(1, 1)->singlePriceText), "2");
    list->ScrollToLine(5);
    EXPECT_FALSE(shop->IsListHeaderVisible());
    EXPECT_FALSE(header->get_activeSelf());

    // Kind 6: the stock under the header; the bought entry has both marks and its label in red,
    // formatted with 1.
    Connect(false);
    Register<WindowBase>(ShopKind6Page::kTopBarWindowId);
    for (uint16_t id : {301, 302})
    {
        Shop()->StockIds->Add(id);
        Shop()->StockSold->Add(id == 302);
    }
    ShowShop({6, 0, 1});
    ASSERT_EQ(list->GetLineCount(), 2);
    ShopEntryView* open = Cell(1, 0);
    ShopEntryView* bought = Cell(1, 1);
    EXPECT_EQ(TextOf(open->singlePriceText), "40");
    EXPECT_EQ(TextOf(open->labelText), "t710 0");
    EXPECT_FALSE(Shown(open->markA) || Shown(open->markB));
    EXPECT_EQ(TextOf(bought->labelText), "t710 1");
    EXPECT_EQ(bought->labelText->get_color(), ColorTable::FromBytes(187, 0, 0, 255));
    EXPECT_TRUE(Shown(bought->markA) && Shown(bought->markB));
    // Its buttons are the stock's: the bought entry is sold out.
    bought->buyButton->get_onClick()->Invoke();
    EXPECT_EQ(Tips(), (std::vector<std::string>{"t21042"}));
}

// The kind-1 page (goods of kind filter 0) and the trade-in page of kind 2 (filter 31) buy the
// same way: the cell's button, the single-unit dialog, the purchase request, the world's answer.
TEST_F(ShopListLineTest, ABuyThroughACellGoesToTheWorldAndItsAnswerRedrawsTheLineAndTheAmount)
{
    PlayerDataHandlers::Register();
    ShopMgr::RegisterHandlers();
    Connect(true);
    // The world answers the purchase with the goods' done flag and the player's money left, then
    // the result.
    uint16_t doneCounter = 0;
    server.SetReplyRule(3, 10, [&doneCounter](const LoopbackGameServer::ReceivedFrame& request) {
        std::vector<std::vector<uint8_t>> frames;
        frames.push_back(FrameWriter().PutByte(1).PutUInt16(doneCounter).Frame(4, 103));
        frames.push_back(FrameWriter().PutByte(13).PutUInt32(490).Frame(4, 101));
        frames.push_back(FrameWriter().PutByte(request.body.size() == 4 ? 1 : 0).Frame(3, 10));
        return frames;
    });
    struct Case
    {
        const char* page;
        int32_t kindFilter;
        std::vector<int32_t> show;
        uint16_t goods;
        uint16_t counter;
        // The frames showing the page sent (the kind-1 page asks for state 127 on entering and
        // again in its refresh); the purchase request.
        std::vector<std::string> onShow;
        const char* request;
        // The page's first currency slot shows the money (resource 3).
        bool showsMoney;
    };
    const Case cases[] = {{"kind 1, first tab", 0, {1, 0, 1}, 100, 900, {"4/106: 1 127", "4/106: 1 127"}, "3/10: 1 100 0 1", false},
                          {"kind 2, trade-in", 31, {2, 0, 1}, 101, 901, {}, "3/10: 1 101 0 1", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        Tips().clear();
        doneCounter = c.counter;
        ShopGoodsRow row = Row(c.kindFilter, c.goods, 1, 10);
        row.value16 = 2;
        row.value17 = c.counter;
        StoreGoods({row}, Items(1, 105));
        PlayerDataMgr::get_Instance()->SetResourceAmount(3, 500);
        ShowShop(c.show); // the page's list, paid in money (resource 3), under the header
        EXPECT_EQ(Shop()->PageKind, c.show[0]);
        std::vector<std::string> sent;
        for (std::string frame = NetTest::NextSentFrame(server, false); frame != "none"; frame = NetTest::NextSentFrame(server, false))
            sent.push_back(frame);
        EXPECT_EQ(sent, c.onShow);
        if (c.showsMoney)
        {
            EXPECT_EQ(shop->GetCurrencyAmount(1), 500u);
        }
        ShopEntryView* cell = Cell(1, 0);
        EXPECT_TRUE(Shown(cell->buyButton));
        EXPECT_FALSE(Shown(cell->markA));
        const int32_t redraws = shop->GetGoodsRefreshCount();

        cell->buyButton->get_onClick()->Invoke();
        ASSERT_TRUE(dialog->IsShown()) << "the single-unit dialog of a single-buy kind";
        dialog->PressMessageButton(2);
        EXPECT_EQ(NetTest::NextSentFrame(server, false), c.request);
        ASSERT_TRUE(NetTest::PumpUntil([&] { return shop->GetGoodsRefreshCount() == redraws + 1; }, 3000));
        EXPECT_TRUE(Shown(cell->markA) && Shown(cell->markB)) << "the line drawn again: done";
        if (c.showsMoney)
        {
            EXPECT_EQ(shop->GetCurrencyAmount(1), 490u) << "the money the server gave";
        }
        else
        {
            EXPECT_EQ(PlayerDataMgr::get_Instance()->GetResourceAmount(3), 490u) << "the money the server gave";
        }
        cell->buyButton->get_onClick()->Invoke();
        EXPECT_EQ(Tips(), (std::vector<std::string>{"t28085", "t28092"})) << "the purchase's tip; done goods are not bought twice";
    }
}

namespace
{
// The fixture's texts, counting the lookups of each id.
class CountingTexts final : public TextSource
{
public:
    explicit CountingTexts(TextSource& source) : base(source) {}
    bool TryGetText(uint32_t id, System::String*& text) override
    {
        ++asked[id];
        return base.TryGetText(id, text);
    }
    System::String* GetTableText(uint32_t id) override
    {
        ++asked[id];
        return base.GetTableText(id);
    }
    void PlayTextVoice(uint32_t id) override { base.PlayTextVoice(id); }
    void StopSound(uint16_t id) override { base.StopSound(id); }
    int32_t GetForbiddenNameCount() override { return base.GetForbiddenNameCount(); }
    System::String* GetForbiddenName(int32_t row, uint8_t& flag) override { return base.GetForbiddenName(row, flag); }

    TextSource& base;
    std::map<uint32_t, int32_t> asked;
};
} // namespace

// Two items a line; the pages that keep line 0 for the list header count two items more.
TEST_F(ShopListLineTest, TheListCountsTheHeadersTwoItemsExceptForKindsSevenToTen)
{
    Connect(false);
    struct Case
    {
        int32_t kind;
        int32_t kindFilter;
        int32_t lines;
    };
    const Case cases[] = {{7, 21, 5}, {9, 25, 5}, {10, 14, 5}, {1, 0, 6}, {4, 21, 6}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        std::vector<ShopGoodsRow> goods;
        for (uint8_t slot = 1; slot <= 10; ++slot)
            goods.push_back(Row(c.kindFilter, static_cast<uint16_t>(100 + slot), slot, slot));
        StoreGoods(goods, Items(10));
        ShowShop({c.kind, 0, 1});
        ASSERT_EQ(Shop()->Entries->GetCount(), 10);
        EXPECT_EQ(list->GetLineCount(), c.lines);
    }
}

// A goods redraw draws each shown line once (a cell's goods name is read once per draw).
TEST_F(ShopListLineTest, AGoodsRedrawDrawsEachLineOnce)
{
    StoreGoods({Row(21, 100, 1, 10), Row(21, 101, 2, 10), Row(21, 102, 3, 10)}, Items(3));
    ShowShop({7, 0, 1});
    ASSERT_EQ(list->GetLineCount(), 2);
    CountingTexts counting(texts);
    TextUtil::SetTextSource(&counting);
    list->RefreshItems(); // one draw of each line
    const std::map<uint32_t, int32_t> oneDraw = counting.asked;
    counting.asked.clear();
    shop->RefreshGoods();
    TextUtil::SetTextSource(&texts);
    EXPECT_EQ(TextOf(Cell(0, 0)->nameText), "t900061 x1");
    ASSERT_GT(oneDraw.count(900063), 0u);
    EXPECT_EQ(counting.asked, oneDraw);
}

// A timed goods going off sale while the list is scrolled down: the window's own per-frame step
// rebuilds the entries, the list keeps its place with one line fewer to show and the header comes
// back for a chosen entry among the first three.
TEST_F(ShopListLineTest, GoodsGoingOffSaleRedrawTheListInPlaceAndShowTheHeaderForAnEarlyChoice)
{
    std::vector<ShopGoodsRow> goods;
    for (uint8_t slot = 1; slot <= 12; ++slot)
        goods.push_back(Row(21, static_cast<uint16_t>(100 + slot), slot, slot));
    // Goods 103 is on sale on 1 January 2000 only.
    goods[2].value20 = 3;
    goods[2].entries->At(0) = FeatureListEntry{2000, 1, 1, 0};
    goods[2].entries->At(1) = FeatureListEntry{2000, 1, 2, 0};
    StoreGoods(goods, Items(12));
    DataMgr::get_Instance()->SetServerTime(36526.5); // noon, 1 January 2000
    ShowShop({4, 0, 1});
    ASSERT_EQ(list->GetLineCount(), 7);
    list->ScrollToLine(5);
    ASSERT_FALSE(shop->IsListHeaderVisible());
    const int32_t first = list->GetFirstLine();
    ASSERT_GT(first, 0);

    Shop()->SelectedIndex = 1;
    DataMgr::get_Instance()->SetServerTime(36528.0); // 3 January: goods 103 is off sale
    shop->Update();
    ASSERT_EQ(Shop()->Entries->GetCount(), 11);
    EXPECT_EQ(list->GetLineCount(), 7);
    EXPECT_EQ(list->GetFirstLine(), first);
    EXPECT_TRUE(shop->IsListHeaderVisible());
}

// Window 80's line adapter: a kind-7 page of 100 goods scrolled through its 50 lines has both
// cells of each pooled line show the goods of their places (line x 2 + cell); with window 80 not
// registered a fill leaves the line alone.
TEST_F(ShopListLineTest, Window80LinesScrolledThrough50LinesShowTheGoodsOfTheirCells)
{
    std::vector<ShopGoodsRow> goods;
    for (int32_t slot = 1; slot <= 100; ++slot)
        goods.push_back(Row(21, static_cast<uint16_t>(1000 + slot), static_cast<uint8_t>(slot), slot));
    StoreGoods(goods, Items(100));
    ShowShop({7, 0, 1});
    ASSERT_EQ(list->GetLineCount(), 50);
    for (int32_t first = 0; first + 4 <= 50; ++first)
    {
        list->ScrollToLine(first);
        for (int32_t row = 0; row < 4; ++row)
        {
            const int32_t line = list->LineOfRow(row);
            ASSERT_EQ(line, first + row);
            for (int32_t cell = 0; cell < Window80PageLine::kCellsPerLine; ++cell)
                ASSERT_EQ(TextOf(Cell(row, cell)->singlePriceText), std::to_string(line * 2 + cell + 1)) << "line " << line;
        }
    }

    // Without window 80 in the registry a fill leaves the line alone.
    UIMgr::ResetStatics();
    UIMgr::Attach(NewObject("OtherUIMgr"));
    Cell(0, 0)->singlePriceText->set_text(System::String::NewUtf8("kept"));
    list->GetRow(0)->GetComponent<Window80PageLine>()->Fill(9);
    EXPECT_EQ(TextOf(Cell(0, 0)->singlePriceText), "kept");
    UIMgr::ResetStatics();
}
