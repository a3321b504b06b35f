// Window 74's sell page over the frame's widgets and the loopback server: entering shows the two
// categories, the five slots and the usable slot count; the slots' locks by slot level and marks
// 27 and 28 (the purchase offer, window 80); the categories hand the bag's items to the market;
// the price typed is read strictly and a total past 32 bits posts nothing.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/RowHighlight.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/features/market/views/MarketBuyPage.h"
#include "game/features/market/views/MarketEntryCell.h"
#include "game/features/market/views/MarketListingRow.h"
#include "game/features/market/MarketMgr.h"
#include "game/features/market/views/MarketSellPage.h"
#include "game/features/market/views/MarketWindow.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/progress/TierTableMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::GameObject;
using UIImage = NuvraEngine::UI::Image;
using UIText = NuvraEngine::UI::Text;

namespace
{
// The tip handler is a plain function and cannot reach the fixture, so the tips it sees are
// collected in one function static vector. That vector outlives each test, which is why the
// fixture's constructor empties it.
std::vector<std::string>& SellTips()
{
    static std::vector<std::string> tips;
    return tips;
}

// Tips are kept in the order they are raised, as UTF-8, so a test can compare the whole sequence
// at once. The first argument plays no part in the checks.
void RecordSellTip(int32_t, System::String* text)
{
    SellTips().push_back(System::String::ToUtf8(text));
}

// The player holds two free equipment items (ids 51, 52, kind 105) and one material (id 61,
// kind 160, 40 of it) that may all be sold, and 500 of the currency; the bag holds 10.
class MarketSellPageTest : public ApiTest
{
protected:
    // The order matters. State left by an earlier test is dropped first, the server must run
    // before the client connects, and the UI manager must exist before windows are registered with
    // it.
    MarketSellPageTest()
    {
        Clear();
        SellTips().clear();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        ui = UIMgr::Attach(NewObject("UIMgr"));
        // Both windows start inactive, so one that is visible later was opened by the code under
        // test. The dialog has to be a real DialogWindow because a test presses its button; window
        // 80 is only checked for visibility, so a bare WindowBase is enough.
        for (int32_t id : {DialogWindow::kWindowId, MarketSellPage::kMarkShopWindow})
        {
            GameObject* holder = NewObject("Window");
            holder->SetActive(false);
            WindowBase* shown = id == DialogWindow::kWindowId ? static_cast<WindowBase*>(holder->AddComponent<DialogWindow>())
                                                              : holder->AddComponent<WindowBase>();
            EXPECT_TRUE(ui->RegisterWindow(id, shown));
        }
        EXPECT_TRUE(ui->TryGetWindow(DialogWindow::kWindowId, dialog));

        ScannedRows<ItemRow> rows{ItemFixtures::Row(51, 105, 2), ItemFixtures::Row(52, 105, 1), ItemFixtures::Row(61, 160, 1)};
        for (ItemRow& row : rows)
            row.flags = 0x0007; // may be sold
        rows[2].value8 = 99;    // the material stacks
        ItemFixtures::Store(rows);
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler(&RecordSellTip);
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        // Bag positions 0, 1 and 2 hold items 51, 52 and 61. The tests rely on these positions
        // when they pick items by slot and when they compare the sale frames.
        player->SetBagCapacity(10);
        player->SetItemRow(0, ItemFixtures::Slot(51));
        player->SetItemRow(1, ItemFixtures::Slot(52));
        player->SetItemRow(2, ItemFixtures::Slot(61, 40));
        player->SetResourceAmount(MarketMgr::kCurrencyKind, 500);
        // The bag is loaded from the player data, so the three item rows have to be set before
        // this call.
        BagMgr::get_Instance()->LoadFromPlayerData();
        RegisterMarketClasses();
        RegisterMarketPageClasses();
        RegisterMarketWindowClasses();

        // The window's widget fields are filled by hand from here on, since no layout is loaded
        // that would bind them. A field added to the window and used by its pages needs a widget
        // here too.
        GameObject* root = NewObject("Wi074Market");
        window = root->AddComponent<MarketWindow>();
        EXPECT_TRUE(ui->RegisterWindow(MarketWindow::kWindowId, window));
        window->money.text = NewObject("Money", root)->AddComponent<UIText>();
        // Tab 0 stands for the buy page and tab 1 for the sell page, the same numbers the market
        // manager reports as its tab index.
        window->pageTabs = System::ArrayOf<TabEntry*>::New(2);
        for (int32_t i = 0; i < 2; ++i)
        {
            TabEntry* tab = Runtime::New<TabEntry>();
            tab->image = NewObject("TabIcon", root)->AddComponent<UIImage>();
            tab->label = NewObject("TabLabel", root)->AddComponent<UIText>();
            tab->marker = NewObject("TabMark", root);
            window->pageTabs->At(i) = tab;
        }
        // The loop runs over the addresses of the fields, so every listed panel gets an object of
        // its own and its active state can be checked separately.
        for (GameObject** panel : {&window->buyPanelA, &window->sellPanelA, &window->buyPanelB, &window->sellPanelB,
                                   &window->postPanel, &window->emptyResultHint, &window->noSellableHint})
            *panel = NewObject("Panel", root);
        for (NuvraEngine::UI::Button** button : {&window->firstActionButton, &window->secondActionButton,
                                                 &window->withdrawButton, &window->postButton})
            *button = MakeButton(root, "Button");
        window->searchField = NewObject("Search", root)->AddComponent<NuvraEngine::UI::InputField>();
        window->priceField = NewObject("Price", root)->AddComponent<NuvraEngine::UI::InputField>();
        window->slotCountText = NewObject("Slots", root)->AddComponent<UIText>();
        window->titleImage = NewObject("Title", root)->AddComponent<UIImage>();
        window->titleText = NewObject("TitleText", root)->AddComponent<UIText>();
        // All kCategoryCount buttons are built although the sell page shows just the first two;
        // the tests also look at button 2 to see that it is hidden and to click it directly.
        window->categoryButtons = System::ArrayOf<ButtonEntry*>::New(MarketSellPage::kCategoryCount);
        for (int32_t i = 0; i < MarketSellPage::kCategoryCount; ++i)
        {
            ButtonEntry* entry = Runtime::New<ButtonEntry>();
            NuvraEngine::UI::Button* button = MakeButton(root, ("Tab" + std::to_string(i)).c_str());
            entry->button = button;
            // The label is the child text that MakeButton has just added, so this lookup depends
            // on MakeButton creating one.
            entry->label = button->GetComponentInChildren<UIText>();
            window->categoryButtons->At(i) = entry;
        }
    }
    ~MarketSellPageTest() override
    {
        // The client closes before the server it is connected to stops. Clear runs in the
        // destructor's body, while the member texts is still alive, so the text source pointer is
        // dropped before its target goes away.
        NetClient::Close();
        server.Stop();
        Clear();
    }
    // Used at both ends of a test. The managers are process-wide singletons, so slot counters,
    // marks, bag items or an open window would otherwise carry over into the next test. A further
    // manager that these tests fill belongs in this list as well.
    static void Clear()
    {
        RequestWaitMgr::get_Instance()->ClearAll();
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        PromptMgr::DestroyInstance();
        UIMgr::DestroyInstance();
        UIMgr::ClearNavigationStack();
        MarketMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        TierTableMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }

    // The image sits on the button's own object and the text on a child, so callers can find the
    // label with GetComponentInChildren.
    NuvraEngine::UI::Button* MakeButton(GameObject* parent, const char* name)
    {
        GameObject* object = NewObject(name, parent);
        NuvraEngine::UI::Button* button = object->AddComponent<NuvraEngine::UI::Button>();
        button->set_image(object->AddComponent<UIImage>());
        NewObject("Label", object)->AddComponent<UIText>();
        return button;
    }

    // Shows the window with the page number as its only argument and returns the page that became
    // current. The check inside does not stop the test, so the result may be null and callers
    // assert it before use. Entering also sends the slot state request, which tests that compare
    // later frames must drain with Sent first.
    MarketSellPage* ShowSellPage()
    {
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = MarketWindow::kSellPage;
        window->OnShow(args);
        auto* page = dynamic_cast<MarketSellPage*>(window->GetCurrentPage());
        EXPECT_NE(page, nullptr);
        return page;
    }

    // Takes the waiting frames from the server in order until it answers "none". Each frame is
    // returned once, so calling this and ignoring the result discards whatever was sent up to that
    // point.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> frames;
        for (std::string frame = NetTest::NextSentFrame(server); frame != "none"; frame = NetTest::NextSentFrame(server))
            frames.push_back(frame);
        return frames;
    }

    static MarketMgr* Market() { return MarketMgr::get_Instance(); }
    static std::string TextOf(UIText* text) { return System::String::ToUtf8(text->get_text()); }
    // Reads the input field itself, not the manager's stored price; the two are checked separately
    // after a post.
    std::string Price() const { return System::String::ToUtf8(window->priceField->get_text()); }

    LoopbackGameServer server;
    // Texts come back as "#" and their id, so the expectations name text ids and do not depend on
    // any wording.
    EchoTextSource texts{"#"};
    UIMgr* ui = nullptr;
    DialogWindow* dialog = nullptr;
    MarketWindow* window = nullptr;
};
} // namespace

TEST_F(MarketSellPageTest, EnteringShowsTwoCategoriesTheSlotsAndTheUsableCount)
{
    MarketSellPage* page = ShowSellPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"4/106: 01 6b"})) << "the slot state is asked for";
    // On the sell page the manager's result index is the chosen slot; on the buy page the same
    // index is the chosen search result. Entering the sell page starts it at slot 0.
    EXPECT_EQ(Market()->GetResultIndex(), 0);
    // Both sell panels are up, but the post panel stays closed until a free slot is chosen.
    EXPECT_TRUE(window->sellPanelA->get_activeSelf() && window->sellPanelB->get_activeSelf());
    EXPECT_FALSE(window->buyPanelA->get_activeSelf() || window->postPanel->get_activeSelf());
    EXPECT_FALSE(window->emptyResultHint->get_activeSelf());
    EXPECT_TRUE(window->categoryButtons->At(1)->button->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(window->categoryButtons->At(2)->button->get_gameObject()->get_activeSelf());
    EXPECT_EQ(TextOf(static_cast<UIText*>(window->categoryButtons->At(1)->label)), "#20474");
    // The echoed text shows only its id, so the number of usable slots is checked through
    // GetUsableSlotCount below.
    EXPECT_EQ(TextOf(window->slotCountText), "#20485");
    EXPECT_FALSE(window->withdrawButton->get_interactable()) << "no listing to withdraw";

    // The usable slots by slot level and marks.
    const struct
    {
        uint8_t level;
        bool mark27;
        bool mark28;
        // One slot is free from the start, the level adds up to two and each mark adds one. Level
        // 5 without marks gives 1 + 2 = 3, level 1 with mark 27 gives 1 + 1 + 1 = 3, and level 2
        // with both marks gives 1 + 2 + 2 = 5.
        int32_t usable;
    } cases[] = {{0, false, false, 1}, {1, false, false, 2}, {2, false, false, 3}, {5, false, false, 3},
                 {1, true, false, 3},  {0, true, true, 3},   {2, true, true, 5}};
    for (const auto& c : cases)
    {
        Market()->SetSlotCounters(c.level, 2);
        // Both marks are written for every case, also when false, so a mark set by an earlier row
        // does not count in a later one.
        PlayerDataMgr::get_Instance()->SetFlag(MarketSellPage::kMarkSlot3, c.mark27);
        PlayerDataMgr::get_Instance()->SetFlag(MarketSellPage::kMarkSlot4, c.mark28);
        EXPECT_EQ(page->GetUsableSlotCount(), c.usable) << "level " << int(c.level) << " marks " << c.mark27 << c.mark28;
    }
}

TEST_F(MarketSellPageTest, AnEmptySlotOffersCategoryZeroUnlessItIsLocked)
{
    MarketSellPage* page = ShowSellPage();
    ASSERT_NE(page, nullptr);
    Sent();
    Market()->SetSlotCounters(1, 2);
    // The entry for the slot action is in place before slot 2 is tried, because that slot is
    // expected to lead to the purchase dialog.
    PaidActionMgr::get_Instance()->SetEntry(MarketMgr::kSlotAction, MarketMgr::kCurrencyKind, 250, 0, 0);
    // slot, locked, what opened: "offer" the slot purchase dialog, "80" window 80.
    const struct
    {
        int32_t slot;
        bool locked;
        // Slot 2 depends on the slot level and leads to the dialog, slots 3 and 4 depend on the
        // marks and lead to window 80. Slots 5 and -1 lie outside the five slots: they count as
        // locked but open nothing.
        const char* opened;
    } cases[] = {{0, false, ""}, {1, false, ""}, {2, true, "offer"}, {3, true, "80"}, {4, true, "80"}, {5, true, ""},
                 {-1, true, ""}};
    for (const auto& c : cases)
    {
        // CheckSlotLocked may open a window as well as answer, so both are hidden before each
        // case; a window visible afterwards belongs to the slot just checked.
        ui->HideWindow(MarketSellPage::kMarkShopWindow, false);
        ui->HideWindow(DialogWindow::kWindowId, false);
        // CheckSlotLocked takes no argument and works on the slot held in the manager's result
        // index, which therefore has to be set first.
        Market()->SetResultIndex(c.slot);
        EXPECT_EQ(page->CheckSlotLocked(), c.locked) << "slot " << c.slot;
        EXPECT_EQ(ui->IsWindowVisible(MarketSellPage::kMarkShopWindow), std::string(c.opened) == "80") << c.slot;
        EXPECT_EQ(ui->IsWindowVisible(DialogWindow::kWindowId), std::string(c.opened) == "offer") << c.slot;
    }
    // Mark 27 frees slot 3 by itself, although slot 2 is still locked at level 1. The usable slots
    // need not be consecutive, so the usable count cannot stand in for a check of one slot.
    PlayerDataMgr::get_Instance()->SetFlag(MarketSellPage::kMarkSlot3, true);
    Market()->SetResultIndex(3);
    EXPECT_FALSE(page->CheckSlotLocked());

    // Slot 1 is usable at level 1: the equipment of category 0 is offered with the post panel.
    window->SetPriceText(System::String::NewUtf8("77"));
    // The 77 typed above is there to be removed: offering the default category must leave the
    // price field empty for the new sale.
    Market()->SetResultIndex(1);
    page->SelectDefaultCategory();
    EXPECT_TRUE(window->postPanel->get_activeSelf());
    EXPECT_FALSE(window->noSellableHint->get_activeSelf());
    // The two are items 51 and 52, both of kind 105; the material does not belong to category 0.
    // The first of them is chosen at once, so the post button is usable without a further click.
    EXPECT_EQ(Market()->GetSellableCount(), 2);
    EXPECT_EQ(Market()->GetSellIndex(), 0);
    EXPECT_EQ(Price(), "");
    EXPECT_TRUE(window->postButton->get_interactable());

    // Category 1 holds the material; the same category again changes nothing; category 2 (hidden,
    // no query behind it) offers nothing and dims the post button.
    page->OnCategoryClick(window->categoryButtons->At(1)->button->get_gameObject());
    EXPECT_EQ(page->GetCategory(), 1);
    ASSERT_EQ(Market()->GetSellableCount(), 1);
    TableEntryRecord* entry = nullptr;
    ASSERT_TRUE(Market()->TryGetSellable(0, entry));
    EXPECT_EQ(entry->get_Id(), 61);
    // Emptying the list behind the page's back makes a repeated query visible: had the second
    // click asked the bag again, the count would return to 1.
    Market()->SetSellable(nullptr);
    page->OnCategoryClick(window->categoryButtons->At(1)->button->get_gameObject());
    EXPECT_EQ(Market()->GetSellableCount(), 0) << "the same category is not asked again";
    page->OnCategoryClick(window->categoryButtons->At(2)->button->get_gameObject());
    // The list was already empty before this click, so the dimmed post button below is what shows
    // that the change of category was handled.
    EXPECT_EQ(Market()->GetSellableCount(), 0);
    EXPECT_FALSE(window->postButton->get_interactable());
}

TEST_F(MarketSellPageTest, ThePriceTypedIsReadStrictlyAndATooLargeTotalPostsNothing)
{
    // Text, parsed, value.
    const struct
    {
        const char* text;
        bool parsed;
        // Only plain decimal digits within 32 bits are accepted: 4294967295 is the largest value
        // and 4294967296 is one too many. Signs, spaces, a fraction or trailing letters refuse the
        // whole text, so "5a" does not become 5, and a refused text leaves the value at 0.
        uint32_t value;
    } parses[] = {{"0", true, 0},          {"5", true, 5},           {"4294967295", true, 4294967295u},
                  {"4294967296", false, 0}, {"99999999999999999999", false, 0}, {"", false, 0},
                  {"+5", false, 0},        {"-5", false, 0},         {" 5", false, 0},
                  {"5a", false, 0},        {"abc", false, 0},        {"1.5", false, 0}};
    for (const auto& c : parses)
    {
        uint32_t value = 0;
        EXPECT_EQ(MarketSellPage::ParsePrice(System::String::NewUtf8(c.text), value), c.parsed) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }

    MarketSellPage* page = ShowSellPage();
    ASSERT_NE(page, nullptr);
    // The slot and its category are chosen first so that the list holds items to sell; the frames
    // sent so far are then dropped, leaving only those of the posts below.
    Market()->SetResultIndex(0);
    page->SelectDefaultCategory();
    Sent();

    // The refusals in their order.
    Market()->SetSellIndex(-1);
    // The price field is empty here too, yet the tip is 20171 and not 20490: the missing item is
    // noticed before the price is looked at.
    page->Post();
    Market()->SetSellIndex(0);
    window->SetPriceText(System::String::NewUtf8(""));
    page->Post();
    window->SetPriceText(System::String::NewUtf8("abc"));
    page->Post();
    window->SetPriceText(System::String::NewUtf8("4294967296"));
    page->Post();
    // One tip for each of the four posts: no item chosen, no price typed, a text that is no
    // number, and a number past 32 bits. The last two share a tip because both fail in ParsePrice.
    EXPECT_EQ(SellTips(), (std::vector<std::string>{"#20171", "#20490", "#28107", "#28107"}));
    EXPECT_FALSE(ui->IsWindowVisible(DialogWindow::kWindowId));

    // A price of 5 is raised to 10 in the field and in the post: the equipment's sale of one.
    window->SetPriceText(System::String::NewUtf8("5"));
    page->Post();
    EXPECT_EQ(Price(), "10");
    EXPECT_EQ(Market()->GetPrice(), 10u);
    // An accepted price opens the dialog, and the sale is confirmed with its button 2. The list of
    // frames then holds exactly one sale, so the refused posts above sent nothing.
    ASSERT_TRUE(ui->IsWindowVisible(DialogWindow::kWindowId));
    dialog->PressMessageButton(2);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"9/1: 01 00 00 00 00 01 00 00 00 0a 00 00 00"}));

    // The material: 40 pieces at a price whose total passes 32 bits shows 28107 and sends nothing;
    // one piece at the same price goes out.
    SellTips().clear();
    page->OnCategoryClick(window->categoryButtons->At(1)->button->get_gameObject());
    Market()->SetSellIndex(0);
    // At this price 40 pieces come to 8000000000, above the 32-bit limit of 4294967295, while one
    // piece stays well below it. The price is set on the manager directly, so the check in
    // SendSell is tested apart from the one on the typed text.
    Market()->SetPrice(200000000u);
    EXPECT_FALSE(Market()->SendSell(40));
    EXPECT_EQ(SellTips(), (std::vector<std::string>{"#28107"}));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Market()->SendSell(1));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"9/1: 01 02 00 00 00 01 00 00 00 00 c2 eb 0b"}));
}

// Follows the switch in both directions: refused while function 10 is off, allowed once the mask
// turns it on, and back again.
TEST_F(MarketSellPageTest, TabsSwitchPagesAndTheSellTabIsGatedOnTheBuyPage)
{
    // A new array holds zeros, so the single argument is page 0, the buy page.
    window->OnShow(System::ArrayOf<int32_t>::New(1));
    auto* buy = dynamic_cast<MarketBuyPage*>(window->GetCurrentPage());
    ASSERT_NE(buy, nullptr);
    // These two objects are not the window's tabs and differ only in their names, so the name is
    // what tells the page which tab was clicked.
    GameObject* sellTab = NewObject("Tab1");
    GameObject* buyTab = NewObject("Tab0");
    buy->OnTabClick(buyTab);
    EXPECT_EQ(window->GetCurrentPage(), buy) << "the tab already chosen";
    buy->OnTabClick(sellTab);
    EXPECT_EQ(window->GetCurrentPage(), buy) << "buying locked: the dialog, no switch";
    EXPECT_TRUE(ui->IsWindowVisible(DialogWindow::kWindowId));

    FrameWriter mask;
    // Functions are counted from 1 and bits from 0, so function 10 is bit 9, a mask of 512.
    mask.PutUInt16(1 << 9); // function 10
    Packet packet = HandlerPacket(TierTableMgr::kMaskGroup, TierTableMgr::kMaskSubtype, mask.Body());
    // The packet goes straight to the handler and not through the loopback server, so the mask is
    // in force before the next click.
    TierTableMgr::OnFlagMaskMessage(packet);
    buy->OnTabClick(sellTab);
    auto* sell = dynamic_cast<MarketSellPage*>(window->GetCurrentPage());
    ASSERT_NE(sell, nullptr);
    // The keep state is set when a tab click changes the page, and the tab index follows the page
    // now shown.
    EXPECT_TRUE(Market()->GetKeepState());
    EXPECT_EQ(Market()->GetTabIndex(), 1);
    // A show without its page number raises in the window; the window base catches it and the
    // page stays.
    ui->ShowWindow(MarketWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
    EXPECT_EQ(window->GetCurrentPage(), sell);
    EXPECT_EQ(Market()->GetTabIndex(), 1);

    sell->OnTabClick(buyTab);
    // The same page object comes back, not a new one, so what a page holds in its fields survives
    // a switch of tabs.
    EXPECT_EQ(window->GetCurrentPage(), buy);
    EXPECT_EQ(Market()->GetTabIndex(), 0);
}

// The cells of window 74's third list: an item past the list hides; equipment hides its count,
// other items show it; the line button chooses the line, which the next fill highlights.
TEST_F(MarketSellPageTest, TheSellableCellsShowTheirEntryAndTheLineButtonChoosesIt)
{
    MarketSellPage* page = ShowSellPage();
    ASSERT_NE(page, nullptr);
    auto* offered = Runtime::New<MarketMgr::Sellable>();
    for (uint16_t slot : {0, 2}) // item 51 (kind 105) and item 61 (kind 160, 40 of it)
        offered->Add(BagMgr::get_Instance()->GetItem(slot));
    Market()->SetSellable(offered);
    Market()->SetSellIndex(0);

    GameObject* root = NewObject("Line");
    MarketEntryCell* cell = root->AddComponent<MarketEntryCell>();
    cell->lineButton = MakeButton(root, "LineButton");
    cell->itemButton = MakeButton(root, "ItemButton");
    cell->levelText = NewObject("Level", root)->AddComponent<UIText>();
    cell->numberText = NewObject("Number", root)->AddComponent<UIText>();
    cell->valueText = NewObject("Value", root)->AddComponent<UIText>();
    cell->item = Runtime::New<ItemCellView>();
    cell->item->root = NewObject("Item", root);
    cell->item->amount = NewObject("Amount", cell->item->root)->AddComponent<UIText>();
    cell->item->selectionMarker = NewObject("Selected", cell->item->root);
    // A cell that has not been filled yet reports -1, which is no valid line.
    EXPECT_EQ(cell->GetLine(), -1);

    // line, item shown, count shown, count text, highlighted
    const struct
    {
        int32_t line;
        bool shown;
        bool countShown;
        const char* count;
        bool selected;
    } cases[] = {{0, true, false, "", true}, {1, true, true, "40", false}, {2, false, false, "", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("line " + std::to_string(c.line));
        // One cell serves all cases, as a scrolling list reuses its cells. Count text and
        // visibility are reset so that a result cannot be left over from the previous line.
        cell->levelText->get_gameObject()->SetActive(false);
        cell->levelText->set_text(System::String::NewUtf8(""));
        cell->FillItem(c.line);
        EXPECT_EQ(cell->GetLine(), c.line);
        EXPECT_EQ(cell->item->root->get_activeSelf(), c.shown);
        // For a line past the list only the hidden item matters; what the other widgets hold then
        // is not part of the check.
        if (!c.shown)
            continue;
        EXPECT_EQ(cell->levelText->get_gameObject()->get_activeSelf(), c.countShown);
        EXPECT_EQ(TextOf(cell->levelText), c.count);
        EXPECT_EQ(TextOf(cell->numberText), "#20008");
        EXPECT_EQ(cell->item->selectionMarker->get_activeSelf(), c.selected);
    }
    cell->FillItem(1);
    cell->lineButton->get_onClick()->Invoke();
    EXPECT_EQ(Market()->GetSellIndex(), 1);
    cell->FillItem(1);
    EXPECT_TRUE(cell->item->selectionMarker->get_activeSelf());
}

// The listing lines: the buy page's results (the row at or past the rows shown asks the next page:
// row 18 with page 0 asks page 0 and counts 1, row 17 asks nothing) and the sell page's slots,
// empty ones with their lock texts, the empty slot 3 without mark 27 opening window 80.
TEST_F(MarketSellPageTest, ListingLinesDrawResultsAndSlotsAndAskTheNextPage)
{
    window->OnShow(System::ArrayOf<int32_t>::New(1));
    auto* buy = dynamic_cast<MarketBuyPage*>(window->GetCurrentPage());
    ASSERT_NE(buy, nullptr);
    Sent();
    // A single row is reused for the buy page's results and the sell page's slots, so each fill
    // has to overwrite what the previous one drew and bound to the button.
    GameObject* root = NewObject("Row");
    MarketListingRowWidgets* row = Runtime::New<MarketListingRowWidgets>();
    row->rowButton = MakeButton(root, "RowButton");
    row->iconButton = MakeButton(root, "IconButton");
    row->shareButton = MakeButton(root, "Share");
    row->emptyPanel = NewObject("Empty", root);
    row->filledPanel = NewObject("Filled", root);
    row->emptyLabel = NewObject("EmptyLabel", root)->AddComponent<UIText>();
    row->countLabel = NewObject("CountLabel", root)->AddComponent<UIText>();
    row->priceLabel = NewObject("PriceLabel", root)->AddComponent<UIText>();
    row->levelLabel = NewObject("LevelLabel", root)->AddComponent<UIText>();
    row->timeLabel = NewObject("TimeLabel", root)->AddComponent<UIText>();
    row->icon = Runtime::New<ItemCellView>();
    row->icon->root = NewObject("Icon", root);

    // 19 results of item 61 (40 a listing) at 7 each.
    for (uint32_t id = 1; id <= 19; ++id)
    {
        // The listings get the result indexes 0 to 18, so index 18 is the last one with data and
        // also the first that asks for another page.
        MarketListing listing{};
        listing.listingId = id;
        listing.goods = ItemFixtures::Slot(61, 40);
        listing.price = 7;
        Market()->AddResult(listing);
    }
    Market()->SetFilterValue(257);
    Market()->ResetPage();
    buy->FillListingRow(17, row);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(row->filledPanel->get_activeSelf() && !row->emptyPanel->get_activeSelf());
    EXPECT_EQ(TextOf(row->priceLabel), "7");
    EXPECT_EQ(TextOf(row->countLabel), "40");
    EXPECT_FALSE(row->shareButton->get_gameObject()->get_activeSelf());
    buy->FillListingRow(18, row);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"9/4: 6e 73 00"}));
    // Filling a row can send a request and move the page on, so the order in which rows are filled
    // matters here.
    EXPECT_EQ(Market()->GetPage(), 1);
    // The row was last filled for result 18, so the click chooses 18.
    row->rowButton->get_onClick()->Invoke();
    EXPECT_EQ(Market()->GetResultIndex(), 18);
    // Row 30 lies past the 19 results and falls back to the empty panel with its text.
    buy->FillListingRow(30, row);
    EXPECT_TRUE(row->emptyPanel->get_activeSelf() && !row->filledPanel->get_activeSelf());
    EXPECT_EQ(TextOf(row->emptyLabel), "#20494");

    // The sell page's slots at slot level 1 without marks: 0 and 1 free, 2 to 4 locked.
    MarketSellPage* sell = ShowSellPage();
    ASSERT_NE(sell, nullptr);
    Market()->SetSlotCounters(1, 2);
    // Slots 0 and 1 share the text of a free slot. Slot 2 has the text for the slot level, and
    // slots 3 and 4 each have their own for the mark they need.
    const char* labels[] = {"#20484", "#20484", "#20483", "#21062", "#21063"};
    for (int32_t slot = 0; slot < 5; ++slot)
    {
        sell->FillListingRow(slot, row);
        EXPECT_EQ(TextOf(row->emptyLabel), labels[slot]) << "slot " << slot;
    }
    // Window 80 is hidden first so that its visibility after the click comes from that click. The
    // loop left the row on slot 4, so it is filled again for slot 3.
    ui->HideWindow(MarketSellPage::kMarkShopWindow, false);
    sell->FillListingRow(3, row);
    row->rowButton->get_onClick()->Invoke();
    EXPECT_EQ(Market()->GetResultIndex(), 3);
    EXPECT_TRUE(ui->IsWindowVisible(MarketSellPage::kMarkShopWindow)) << "window 80 for the marks";
    EXPECT_FALSE(window->postPanel->get_activeSelf());
    sell->FillListingRow(0, row);
    row->rowButton->get_onClick()->Invoke();
    EXPECT_TRUE(window->postPanel->get_activeSelf()) << "a free slot offers category 0";

    // A listing in the first slot: drawn with its share button.
    MarketListing own{};
    // Slot 0 was free a moment ago. Once the listing is stored, the next fill must switch the same
    // row from the empty to the filled panel. The share button appears for the player's own
    // listing, while it stayed hidden for the search results above.
    own.listingId = 44;
    own.goods = ItemFixtures::Slot(51, 1);
    own.price = 300;
    Market()->SetOwnListing(0, own);
    sell->FillListingRow(0, row);
    EXPECT_TRUE(row->filledPanel->get_activeSelf());
    EXPECT_TRUE(row->shareButton->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(row->countLabel->get_gameObject()->get_activeSelf()) << "equipment shows no count";
    EXPECT_EQ(TextOf(row->priceLabel), "300");
}
