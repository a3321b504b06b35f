// Window 73 over the draw pools: the showing's tabs, featured row, costs, balances, draws left
// and level from the scripted world; the draw buttons' ticket, bag and slot checks and their
// dialogs; the paid draws' cost check; the catalogue's lines; the draw results through the
// reward window or the tip panel, from a grant message of the loopback server.
#include "tests/game/features/shop/ShopTestFixture.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/records/CharacterRow.h"
#include "game/ui/CoroutineUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/shop/DrawPoolMgr.h"
#include "game/features/shop/views/DrawWindow.h"
#include "game/world/startup/GrantHandlers.h"
#include "platform/runtime/New.h"

using namespace ShopTest;
using NuvraEngine::GameObject;

namespace
{
using WidgetText = NuvraEngine::UI::Text;
using WidgetImage = NuvraEngine::UI::Image;
using WidgetButton = NuvraEngine::UI::Button;

class DrawWindowTest : public ShopFixture
{
protected:
    DrawWindowTest()
    {
        DrawPoolMgr::DestroyInstance();
        RewardListMgr::DestroyInstance();
        EntryListMgr::DestroyInstance();
        RegisterShopViewClasses();
        texts.formats[20546] = " %112&0% %112&1%";
        window = Register<DrawWindow>(DrawWindow::kWindowId);
        GameObject* root = window->get_gameObject();
        window->kindTabs = System::ArrayOf<DrawKindTab>::New(DrawWindow::kKindCount);
        for (int32_t i = 0; i < DrawWindow::kKindCount; ++i)
        {
            DrawKindTab* tab = &window->kindTabs->At(i);
            tab->button = MakeButton(root, "Tab");
            tab->picture = NewObject("Picture", root)->AddComponent<WidgetImage>();
            tab->lockMark = NewObject("Lock", root)->AddComponent<WidgetImage>();
            tab->label = NewObject("Label", root)->AddComponent<WidgetText>();
            tab->markA = NewObject("MarkA", root);
            tab->markB = NewObject("MarkB", root);
        }
        window->featuredSlots = System::ArrayOf<FeaturedSlot>::New(DrawWindow::kFeaturedCount);
        for (int32_t i = 0; i < DrawWindow::kFeaturedCount; ++i)
        {
            FeaturedSlot* slot = &window->featuredSlots->At(i);
            slot->root = NewObject("Slot", root);
            slot->name = NewObject("Name", slot->root)->AddComponent<WidgetText>();
            slot->button = MakeButton(slot->root, "Button");
        }
        window->staticLabels = System::ArrayOf<WidgetText*>::New(DrawWindow::kLabelCount);
        for (int32_t i = 0; i < DrawWindow::kLabelCount; ++i)
            window->staticLabels->At(i) = NewText(root);
        for (GameObject** object : {&window->overflowMarkA, &window->overflowMarkB, &window->mainPanel, &window->cataloguePanel,
                                    &window->levelPanel, &window->extraPanel, &window->tipPanel, &window->kindTitleObject,
                                    &window->featuredArea, &window->tenTicketMark, &window->ticketMarkA, &window->ticketMarkB,
                                    &window->resultMark})
            *object = NewObject("Part", root);
        for (WidgetButton** button : {&window->drawOnceButton, &window->drawTenButton, &window->paidOnceButton,
                                      &window->paidTenButton, &window->upgradeButton})
            *button = MakeButton(root, "DrawButton");
        for (WidgetText** text : {&window->drawOnceCountLabel, &window->drawTenCountLabel, &window->paidOnceCostLabel,
                                  &window->paidTenCostLabel, &window->unlockLabel, &window->ticketCountText,
                                  &window->currencyText, &window->tipTitle, &window->tipText, &window->tipDetail,
                                  &window->levelText, &window->levelItemName, &window->levelItemCount, &window->kindTitleText})
            *text = NewText(root);
        window->OnInit();
    }
    ~DrawWindowTest() override
    {
        DrawPoolMgr::DestroyInstance();
        DrawPoolMgr::SetPoolTable({});
        RewardListMgr::DestroyInstance();
        EntryListMgr::DestroyInstance();
    }

    WidgetText* NewText(GameObject* parent) { return NewObject("Text", parent)->AddComponent<WidgetText>(); }
    WidgetButton* MakeButton(GameObject* parent, const char* name)
    {
        GameObject* object = NewObject(name, parent);
        object->AddComponent<WidgetImage>();
        WidgetButton* button = object->AddComponent<WidgetButton>();
        button->set_image(object->GetComponent<WidgetImage>());
        NewText(object);
        return button;
    }

    // Pools 2-5 open by flags 81-84; the characters of the rows by their grades (those from
    // nextPoolFrom on in the next pool).
    static void StorePools(const std::vector<std::pair<uint16_t, uint8_t>>& characters, uint8_t pool,
                           size_t nextPoolFrom = SIZE_MAX)
    {
        std::vector<DrawPoolRow> rows = {{1, 2, 0, 81, 1}, {2, 3, 0, 82, 0}, {3, 4, 0, 83, 0}, {4, 5, 0, 84, 0}};
        auto* table = System::ArrayOf<CharacterRow>::New(static_cast<int32_t>(characters.size()));
        for (size_t i = 0; i < characters.size(); ++i)
        {
            rows.push_back({static_cast<uint16_t>(100 + i), static_cast<uint8_t>(i < nextPoolFrom ? pool : pool + 1),
                            characters[i].first, 0, 0});
            CharacterRow& row = table->At(static_cast<int32_t>(i));
            row.Init(0);
            row.id = characters[i].first;
            row.grade = characters[i].second;
            row.nameText = 700000u + characters[i].first;
        }
        DrawPoolMgr::SetPoolTable(rows);
        DataMgr::get_Instance()->StoreCharacterRows(table);
    }
    static void HoldTickets(uint16_t item, uint8_t count, uint16_t slotId)
    {
        PlayerRowRecord slot = PlayerRowRecord::NewRow();
        slot.id = item;
        slot.byteA = count;
        slot.byteC = 255;
        PlayerDataMgr::get_Instance()->SetItemRow(slotId, slot);
        BagMgr::get_Instance()->CreateAndPut(slot, slotId);
    }
    // The next sent frame of that group and subtype (the others passed over).
    std::string NextFrameOf(const std::string& prefix)
    {
        for (int32_t i = 0; i < 16; ++i)
        {
            const std::string frame = NetTest::NextSentFrame(server);
            if (frame.rfind(prefix + ":", 0) == 0 || frame.empty())
                return frame;
        }
        return "";
    }
    static std::string Of(WidgetText* text) { return Text(text->get_text()); }
    static DrawPoolMgr* Pools() { return DrawPoolMgr::get_Instance(); }
    int32_t ShownFeatured() const
    {
        int32_t shown = 0;
        for (int32_t i = 0; i < DrawWindow::kFeaturedCount; ++i)
            shown += window->featuredSlots->At(i).root->get_activeSelf() ? 1 : 0;
        return shown;
    }

    // The catalogue list (pooled lines of eight cells) opened by button 8.
    LoopScrollList* OpenCatalogue()
    {
        GameObject* listObject = NewObject("Catalogue", window->get_gameObject());
        LoopScrollList* list = listObject->AddComponent<LoopScrollList>();
        GameObject* lineTemplate = NewObject("Line", listObject);
        lineTemplate->AddComponent<DrawCatalogueLine>();
        for (int32_t i = 1; i <= DrawWindow::kLineSlots; ++i)
        {
            GameObject* cell = NewObject(("Cell" + std::to_string(i)).c_str(), lineTemplate);
            MakeButton(cell, DrawWindowLayout::kSlotButton);
            NewObject(DrawWindowLayout::kSlotName, cell)->AddComponent<WidgetText>();
        }
        list->Configure(lineTemplate, 4);
        window->catalogueList = list;
        window->OnInit();
        window->OnButton(8);
        return list;
    }

    DrawWindow* window = nullptr;
};
} // namespace

// The first showing starts on the highest open pool: its tab lit, the closed pools' locks shown,
// its grade-3 characters in the featured row (more than four: the overflow marks), the paid
// costs, the draws left and the pool's level from the scripted world, the balances, the
// first-visit mark set.
TEST_F(DrawWindowTest, TheFirstShowingFillsThePoolFromTheWorld)
{
    StorePools({{601, 3}, {602, 3}, {603, 3}, {604, 3}, {605, 3}, {606, 2}, {607, 1}}, 2);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetFlag(81, true);
    player->SetResourceAmount(1, 321);
    Connect(true);
    world->SetPaidAction(2, {1, 50, 0, 0});
    world->SetPaidAction(3, {1, 450, 0, 0});
    world->SetPairVariable(117, 17, 0);
    world->SetPairVariable(111, 3, 0);
    world->SetShortVariable(32, 14);
    StoreGoods({}, {GoodsItem(6332, 1)});
    HoldTickets(6332, 2, 1);

    window->OnVisible(true);
    EXPECT_EQ(Pools()->GetPool(), 2);
    EXPECT_EQ(Pools()->GetSelectedTab(), 2);
    EXPECT_EQ(Of(window->kindTitleText), "t20095");
    EXPECT_EQ(ShownFeatured(), 5);
    EXPECT_TRUE(window->overflowMarkA->get_activeSelf());
    for (int32_t i = 0; i < DrawWindow::kKindCount; ++i)
    {
        const DrawKindTab* tab = &window->kindTabs->At(i);
        EXPECT_EQ(Of(tab->label), "t" + std::to_string(20094 + i)) << i;
        EXPECT_EQ(tab->lockMark->get_gameObject()->get_activeSelf(), i >= 2) << i;
        EXPECT_EQ(tab->markA->get_activeSelf(), i == 1) << i;
    }
    EXPECT_TRUE(window->drawOnceButton->get_interactable());
    EXPECT_EQ(Of(window->unlockLabel), "t20091");
    EXPECT_EQ(Of(window->currencyText), "321");
    EXPECT_EQ(Of(window->ticketCountText), "0");
    EXPECT_TRUE(player->IsFlagSet(1008));
    EXPECT_TRUE(window->mainPanel->get_activeSelf());
    EXPECT_FALSE(window->cataloguePanel->get_activeSelf());

    ASSERT_TRUE(NetTest::PumpUntil([&] { return Of(window->paidTenCostLabel) == "450"; }, 3000));
    EXPECT_EQ(Of(window->paidOnceCostLabel), "50");
    ASSERT_TRUE(NetTest::PumpUntil([&] { return Of(window->staticLabels->At(6)) == "3"; }, 3000));
    ASSERT_TRUE(NetTest::PumpUntil([&] { return Of(window->levelText) == "Lv.3"; }, 3000));
    EXPECT_FALSE(window->levelPanel->get_activeSelf()); // asked without the level panel
    EXPECT_EQ(Of(window->levelItemCount), "2");
    EXPECT_TRUE(window->upgradeButton->get_interactable());

    // Button 9 asks again, with the level panel; button 5 goes back to the main view.
    window->OnButton(9);
    ASSERT_TRUE(NetTest::PumpUntil([&] { return window->levelPanel->get_activeSelf(); }, 3000));
    EXPECT_FALSE(window->featuredArea->get_activeSelf());
    window->OnButton(5);
    EXPECT_FALSE(window->levelPanel->get_activeSelf());
    EXPECT_TRUE(window->featuredArea->get_activeSelf());

    // A closed pool's tab shows its tip and keeps the draws on the highest open pool; the draw
    // buttons are blocked. The selected tab again does nothing.
    Tips().clear();
    window->SelectKind(4);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"t20872"}));
    EXPECT_EQ(Pools()->GetPool(), 2);
    EXPECT_FALSE(window->drawOnceButton->get_interactable());
    EXPECT_EQ(ShownFeatured(), 0);
    window->SelectKind(4);
    EXPECT_EQ(Tips().size(), 1u);
    // The server's 3/25 "taken" selects the selected tab again; another result does not.
    for (const uint8_t result : {uint8_t{2}, uint8_t{1}})
        DrawPoolMgr::OnSelectResult(result);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"t20872", "t20872"}));
    EXPECT_EQ(Pools()->GetSelectedTab(), 4);
    // Closing clears the first-showing state: the next showing starts on the highest open pool.
    window->OnButton(0);
    player->SetFlag(82, true);
    window->OnVisible(true);
    EXPECT_EQ(Pools()->GetPool(), 3);
}

// Plain draws: too few tickets refresh the counts with text 28020; a full bag offers the
// bag-full dialog, whose continue button draws with the button's mode; full character slots
// offer the slots-full dialog, whose draw button draws anyway.
TEST_F(DrawWindowTest, DrawButtonsCheckTicketsBagAndSlots)
{
    StorePools({}, 2);
    Connect(false);
    StoreGoods({}, {GoodsItem(6451, 1)});
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetBagCapacity(2);
    HoldTickets(6451, 9, 1);
    Pools()->SetPool(1);
    Tips().clear();
    window->OnButton(2);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"t28020"}));
    EXPECT_FALSE(window->tenTicketMark->get_activeSelf());
    window->OnButton(1);
    EXPECT_EQ(NextFrameOf("3/11"), "3/11: 01 00");
    Pools()->ClearBusy();

    HoldTickets(6451, 1, 2); // ten now, and the bag of two is full
    window->OnButton(2);
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(Text(dialog->GetTitle()), "t28097");
    EXPECT_EQ(Text(dialog->GetText()), "t38144");
    dialog->PressMessageButton(2);
    EXPECT_EQ(NextFrameOf("3/11"), "3/11: 01 01");
    Pools()->ClearBusy();

    player->SetBagCapacity(20);
    player->SetUnitCount(static_cast<uint16_t>(player->GetUnitCapacity()));
    window->OnButton(1);
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(Text(dialog->GetTitle()), "t28010");
    dialog->PressMessageButton(1);
    EXPECT_EQ(NextFrameOf("3/11"), "3/11: 01 00");
}

// A paid draw asks for its price first; too little of resource 1 offers the currency-short
// dialog and pays nothing; enough pays through the priced action with the draw as payload.
TEST_F(DrawWindowTest, PaidDrawsPayOnlyWhatThePlayerOwns)
{
    StorePools({}, 2);
    Connect(true);
    world->SetPaidAction(2, {1, 100, 0, 0});
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetResourceAmount(1, 99);
    Pools()->SetPool(1);
    window->OnButton(3);
    ASSERT_TRUE(NetTest::PumpUntil([&] { return dialog->IsShown(); }, 3000));
    EXPECT_EQ(Text(dialog->GetTitle()), "t28098");
    EXPECT_FALSE(Pools()->IsBusy());
    dialog->SetVisible(false);
    player->SetResourceAmount(1, 100);
    window->OnButton(3); // the price is known now: no second ask
    EXPECT_EQ(NextFrameOf("3/31"), "3/31: 02 00 00 01 02");
    EXPECT_TRUE(Pools()->IsBusy());
    // A completion for another action, or a failed one, does nothing.
    Pools()->ClearBusy();
    auto* other = System::ArrayOf<int32_t>::New(1);
    other->At(0) = 9;
    window->OnPaidDrawReady(true, other);
    window->OnPaidDrawReady(false, nullptr);
    EXPECT_FALSE(Pools()->IsBusy());
}

// Catalogue lines of eight: grade 3 first, then grade 2; grade 1 never listed. Nine grade-3 and
// three grade-2 characters make 2 + 1 lines; the second line shows one character and seven
// empty frames of its grade.
TEST_F(DrawWindowTest, TheCatalogueListsGradeThreeThenGradeTwoEightALine)
{
    std::vector<std::pair<uint16_t, uint8_t>> characters;
    for (uint16_t id = 1; id <= 9; ++id)
        characters.emplace_back(static_cast<uint16_t>(600 + id), 3);
    for (uint16_t id = 1; id <= 3; ++id)
        characters.emplace_back(static_cast<uint16_t>(700 + id), 2);
    characters.emplace_back(800, 1);
    StorePools(characters, 1);
    Pools()->SetPool(1);
    EXPECT_EQ(window->CountCatalogueLines(), 3);
    auto* slots = System::ArrayOf<CatalogueSlot>::New(DrawWindow::kLineSlots);
    GameObject* line = NewObject("Line");
    for (int32_t i = 0; i < DrawWindow::kLineSlots; ++i)
    {
        CatalogueSlot* slot = &slots->At(i);
        slot->button = MakeButton(line, "Cell");
        slot->name = NewText(line);
        slot->tintA = NewObject("Tint", line)->AddComponent<WidgetImage>();
    }
    window->FillCatalogueLine(1, slots);
    EXPECT_EQ(Of(slots->At(0).name), "t700609");
    EXPECT_TRUE(slots->At(0).name->get_gameObject()->get_activeSelf());
    for (int32_t i = 1; i < DrawWindow::kLineSlots; ++i)
    {
        EXPECT_FALSE(slots->At(i).name->get_gameObject()->get_activeSelf()) << i;
        EXPECT_TRUE(slots->At(i).button->get_gameObject()->get_activeSelf()) << i;
        EXPECT_EQ(slots->At(i).tintA->get_color().r, DrawWindow::ClassColor(1).r) << i;
    }
    window->FillCatalogueLine(2, slots);
    EXPECT_EQ(Of(slots->At(2).name), "t700703");
    EXPECT_EQ(slots->At(2).name->get_color().r, DrawWindow::ClassColor(5).r);
    EXPECT_FALSE(slots->At(3).name->get_gameObject()->get_activeSelf());
    // Through the catalogue list (button 8): its pooled lines gather their cells and fill them.
    LoopScrollList* list = OpenCatalogue();
    EXPECT_TRUE(window->cataloguePanel->get_activeSelf());
    EXPECT_EQ(list->GetLineCount(), 3);
    System::ArrayOf<CatalogueSlot>* second = list->GetRow(1)->GetComponent<DrawCatalogueLine>()->GetSlots();
    EXPECT_EQ(Of(second->At(0).name), "t700609");
    EXPECT_TRUE(second->At(0).name->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(second->At(1).name->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(list->GetRow(3)->get_activeSelf()); // three lines only

    // A cell opens the character's detail (window 17).
    slots->At(2).button->Press();
    EXPECT_EQ(EntryListMgr::get_Instance()->GetDetailValue(), 703);

    // A featured character: its detail while the selected pool's row allows it (the featured
    // area away until the detail closes), else text 39125.
    Pools()->SetSelectedTab(1);
    window->OnFeaturedClick(601);
    EXPECT_EQ(EntryListMgr::get_Instance()->GetDetailValue(), 601);
    EXPECT_FALSE(window->featuredArea->get_activeSelf());
    EntryListMgr::get_Instance()->InvokeDetailCallback();
    EXPECT_TRUE(window->featuredArea->get_activeSelf());
    Pools()->SetSelectedTab(2);
    Tips().clear();
    window->OnFeaturedClick(601);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"t39125"}));

    for (const auto& [n, left] : std::vector<std::pair<int32_t, int32_t>>{{0, 10}, {10, 10}, {17, 3}, {123, 7}})
        EXPECT_EQ(DrawWindow::DrawsToNextTen(n), left) << n;
    EXPECT_EQ(DrawWindow::KindNameId(6), 36204u);
    EXPECT_EQ(DrawWindow::LineCount(8), 1);
    EXPECT_EQ(DrawWindow::LineCount(9), 2);
}

// A ten-draw's grant (kind 11) from the loopback server: the window keeps every item but the
// note item 17, builds the message of item 17's count and shows the reward window with text
// 20109. The tip panel's button shows the kept results with the same message.
TEST_F(DrawWindowTest, DrawResultsGoToTheRewardWindowOrTheTip)
{
    StorePools({}, 2);
    DrawPoolMgr::RegisterHandlers();
    GrantHandlers::Register();
    StoreGoods({}, {GoodsItem(17, 1), GoodsItem(50, 1)});
    Connect(false);
    server.SetScriptedReply(3, 11, {FrameWriter::Frame(3, 11, {1}),
                                    FrameWriter::Frame(3, 100, {11, 3, 50, 0, 1, 0, 0, 0, 17, 0, 4, 0, 0, 0, 15, 0, 1, 0, 0, 0})});
    Pools()->RequestDraw(1, 1);
    RewardListMgr* rewards = RewardListMgr::get_Instance();
    // The 3/11 answer ends the wait; the grant follows it.
    ASSERT_TRUE(NetTest::PumpUntil([&] { return rewards->GetTitle() != nullptr; }, 3000));
    EXPECT_FALSE(Pools()->IsBusy());
    EXPECT_EQ(Text(window->GetResultMessage()), "t20546 t900017 4");
    EXPECT_EQ(Text(rewards->GetSubtitle()), "t20546 t900017 4");
    EXPECT_EQ(Text(rewards->GetTitle()), "t20109");
    EXPECT_TRUE(Pools()->GetResults().empty());

    window->ShowTip();
    EXPECT_TRUE(window->tipPanel->get_activeSelf());
    EXPECT_EQ(Of(window->tipTitle), "t20111");
    const int32_t tip = std::stoi(Of(window->tipText).substr(1));
    EXPECT_GE(tip, 21049);
    EXPECT_LT(tip, 21054);
    EXPECT_EQ(Of(window->tipDetail), "t" + std::to_string(tip - 937));
    // Nothing kept: the reward window is not shown again.
    rewards->ShowRewardsWithSubtitle(nullptr, nullptr, 0);
    window->OnTipClosed();
    EXPECT_EQ(rewards->GetSubtitle(), nullptr);
    auto* results = System::ArrayOf<ItemAmount>::New(2);
    results->At(0) = ItemAmount{50, 2};
    results->At(1) = ItemAmount{17, 1};
    window->StoreResults(results);
    window->OnTipClosed();
    EXPECT_EQ(Text(rewards->GetSubtitle()), "t20546 t900017 4");
}

// A layout with the templates only: the one-time build clones five tabs and ten featured slots
// beside them (the templates hidden), each with its named widgets; a second build clones nothing.
TEST_F(DrawWindowTest, TheOneTimeBuildClonesTabsAndSlotsFromTheirTemplates)
{
    using namespace DrawWindowLayout;
    GameObject* root = NewObject("Wi073Layout");
    DrawWindow* built = root->AddComponent<DrawWindow>();
    GameObject* row = NewObject("Row", root);
    built->kindTabTemplate = NewObject("TabTemplate", row);
    built->kindTabTemplate->AddComponent<WidgetImage>();
    built->kindTabTemplate->AddComponent<WidgetButton>();
    for (const char* name : {kTabPicture, kTabLock, kTabImage})
        NewObject(name, built->kindTabTemplate)->AddComponent<WidgetImage>();
    NewObject(kTabLabel, built->kindTabTemplate)->AddComponent<WidgetText>();
    NewObject(kTabMarkA, built->kindTabTemplate);
    NewObject(kTabMarkB, built->kindTabTemplate);
    built->featuredSlotTemplate = NewObject("SlotTemplate", row);
    NewObject(kSlotName, built->featuredSlotTemplate)->AddComponent<WidgetText>();
    MakeButton(built->featuredSlotTemplate, kSlotButton);
    built->BuildOnce();
    ASSERT_NE(built->kindTabs, nullptr);
    ASSERT_NE(built->featuredSlots, nullptr);
    EXPECT_FALSE(built->kindTabTemplate->get_activeSelf());
    EXPECT_FALSE(built->featuredSlotTemplate->get_activeSelf());
    EXPECT_EQ(row->get_transform()->get_childCount(), 2 + DrawWindow::kKindCount + DrawWindow::kFeaturedCount);
    for (int32_t i = 0; i < DrawWindow::kKindCount; ++i)
    {
        const DrawKindTab* tab = &built->kindTabs->At(i);
        ASSERT_NE(tab->button, nullptr) << i;
        ASSERT_NE(tab->label, nullptr) << i;
        EXPECT_NE(tab->lockMark, nullptr) << i;
        EXPECT_NE(tab->markB, nullptr) << i;
        EXPECT_EQ(Of(tab->label), "t" + std::to_string(20094 + i)) << i;
        EXPECT_TRUE(tab->button->get_gameObject()->get_activeSelf()) << i;
    }
    EXPECT_NE(built->featuredSlots->At(9).name, nullptr);
    EXPECT_NE(built->featuredSlots->At(9).button, nullptr);
    // The tab's click selects its pool.
    StorePools({}, 1);
    PlayerDataMgr::get_Instance()->SetFlag(81, true);
    built->kindTabs->At(1).button->Press();
    EXPECT_EQ(Pools()->GetSelectedTab(), 2);
    built->BuildOnce();
    EXPECT_EQ(row->get_transform()->get_childCount(), 2 + DrawWindow::kKindCount + DrawWindow::kFeaturedCount);
}

// The featured characters' models: each loads into the model slot of its place under the slot's
// model container; closing hides as many slots as the containers hold models.
TEST_F(DrawWindowTest, FeaturedModelsLoadIntoTheirSlotsAndTheCloseHidesThem)
{
    static std::vector<std::string> s_Calls;
    s_Calls.clear();
    DrawWindow::SetModelHooks({[](int32_t slot, NuvraEngine::Transform* parent, uint16_t id) -> System::Collections::IEnumerator* {
                                   s_Calls.push_back("load " + std::to_string(slot) + " " + std::to_string(id));
                                   // The model arrives under the container.
                                   auto* model = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Model"));
                                   model->get_transform()->SetParent(parent, false);
                                   return nullptr;
                               },
                               [](int32_t slot) { s_Calls.push_back("hide " + std::to_string(slot)); }});
    for (int32_t i = 0; i < DrawWindow::kFeaturedCount; ++i)
        window->featuredSlots->At(i).model = NewObject(DrawWindowLayout::kSlotModel, window->featuredSlots->At(i).root)->get_transform();
    Connect(false);
    StorePools({{601, 3}, {602, 2}, {603, 3}}, 1);
    window->OnVisible(true);
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"load 0 601", "load 1 603"}));
    s_Calls.clear();
    window->OnButton(0);
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"hide 0", "hide 1"}));
    DrawWindow::SetModelHooks({});
}

// A load still running when the kind changes or the window closes is stopped (its model would
// show under the other kind's figure, or after the close); each slot's old models are hidden
// before its next load, so a figure without a model shows none of the last kind's.
namespace
{
bool s_Loaded = false;
int32_t s_Finished = 0; // loads that ran to their end
bool LoadEnds()
{
    if (s_Loaded)
        ++s_Finished;
    return s_Loaded;
}
} // namespace

TEST_F(DrawWindowTest, AKindChangeOrTheCloseStopsTheRunningModelLoads)
{
    static std::vector<std::string> s_Calls;
    s_Calls.clear();
    s_Loaded = false;
    s_Finished = 0;
    DrawWindow::SetModelHooks({[](int32_t slot, NuvraEngine::Transform* parent, uint16_t id) -> System::Collections::IEnumerator* {
                                   s_Calls.push_back("load " + std::to_string(slot) + " " + std::to_string(id));
                                   if (id == 611)
                                       return nullptr; // a figure without a model
                                   Runtime::New<GameObject>(System::String::NewUtf8("Model"))->get_transform()->SetParent(parent, false);
                                   return CoroutineUtil::PollUntil(static_cast<PollCondition*>(
                                       System::Delegate::Of<&LoadEnds>(Runtime::ClassOf<PollCondition>(), nullptr)));
                               },
                               [](int32_t) {}});
    for (int32_t i = 0; i < DrawWindow::kFeaturedCount; ++i)
        window->featuredSlots->At(i).model = NewObject(DrawWindowLayout::kSlotModel, window->featuredSlots->At(i).root)->get_transform();
    NuvraEngine::Transform* firstModels = window->featuredSlots->At(0).model;
    auto settle = [this] {
        for (int32_t i = 0; i < 4; ++i)
            Frame(0.5);
    };
    Connect(false);
    StorePools({{601, 3}, {603, 3}, {611, 3}}, 1, 2);
    window->OnVisible(true);
    ASSERT_EQ(s_Calls, (std::vector<std::string>{"load 0 601", "load 1 603"}));
    window->SelectKind(2);
    EXPECT_EQ(s_Calls.back(), "load 0 611");
    ASSERT_EQ(firstModels->get_childCount(), 1);
    EXPECT_FALSE(firstModels->GetChild(0)->get_gameObject()->get_activeSelf()) << "601's model under 611";
    s_Loaded = true;
    settle();
    EXPECT_EQ(s_Finished, 0) << "kind 1's loads ran on under kind 2";

    s_Loaded = false;
    window->SelectKind(1);
    settle();
    window->OnButton(0);
    s_Loaded = true;
    settle();
    EXPECT_EQ(s_Finished, 0) << "loads ran on after the close";
    DrawWindow::SetModelHooks({});
}

// The buttons without an action (6, 7, 10, 11, 14 and past, and below 0) change no panel and send
// nothing.
TEST_F(DrawWindowTest, ButtonsWithoutAnActionChangeNothing)
{
    StorePools({}, 2);
    Connect(false);
    Pools()->SetPool(1);
    GameObject* panels[] = {window->mainPanel, window->cataloguePanel, window->levelPanel, window->extraPanel,
                            window->tipPanel, window->featuredArea};
    for (GameObject* panel : panels)
        panel->SetActive(true);
    window->cataloguePanel->SetActive(false);
    window->levelPanel->SetActive(false);
    std::vector<bool> before;
    for (GameObject* panel : panels)
        before.push_back(panel->get_activeSelf());
    for (int32_t button : {6, 7, 10, 11, 14, 15, 99, -1})
    {
        SCOPED_TRACE("button " + std::to_string(button));
        window->OnButton(button);
        for (size_t i = 0; i < std::size(panels); ++i)
            EXPECT_EQ(panels[i]->get_activeSelf(), before[i]) << "panel " << i;
        EXPECT_FALSE(Pools()->IsBusy());
    }
    EXPECT_EQ(NetTest::NextSentFrame(server), "none");
}

// Window 73's line adapter over 50 scrolled lines: 400 grade-3 characters, eight to a line.
TEST_F(DrawWindowTest, Window73LinesScrolledThrough50LinesShowTheirCharacters)
{
    std::vector<std::pair<uint16_t, uint8_t>> characters;
    for (uint16_t id = 1; id <= 400; ++id)
        characters.emplace_back(static_cast<uint16_t>(1000 + id), 3);
    StorePools(characters, 1);
    Pools()->SetPool(1);
    LoopScrollList* list = OpenCatalogue();
    ASSERT_EQ(list->GetLineCount(), 50);
    const DrawPoolMgr::PoolRows& rows = Pools()->GetGradeRows(2);
    for (int32_t first = 0; first + 4 <= 50; ++first)
    {
        list->ScrollToLine(first);
        for (int32_t row = 0; row < 4; ++row)
        {
            const int32_t line = list->LineOfRow(row);
            ASSERT_EQ(line, first + row);
            System::ArrayOf<CatalogueSlot>* slots = list->GetRow(row)->GetComponent<Window73Line>()->GetSlots();
            for (int32_t i = 0; i < DrawWindow::kLineSlots; ++i)
                ASSERT_EQ(Of(slots->At(i).name), "t" + std::to_string(700000 + rows[line * 8 + i].characterId)) << "line " << line;
        }
    }
}
