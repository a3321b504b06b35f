// Window 133 over the bag store and the loopback server: raising an item's level takes a second
// free copy picked in window 71 and the price of its paid action; turning an item at level 7
// into its recipe's product needs the recipe's other materials; the button acts once until the
// confirmation, and level 7 ends the raising.
#include "tests/game/features/bag/BagWindowFixture.h"

#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/crafting/views/ItemAdvanceWindow.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/startup/EntryUpgradeEffectPlayer.h"
#include "platform/runtime/GCHandle.h"

namespace
{
class ItemAdvanceWindowTest : public BagWindowTest
{
protected:
    ItemAdvanceWindowTest()
    {
        tip = NewObject("Tip")->AddComponent<TipWindow>();
        EXPECT_TRUE(ui->RegisterWindow(TipWindow::kWindowId, tip));
        GameObject* root = Rect("Wi133Advance", nullptr);
        advance = root->AddComponent<ItemAdvanceWindow>();
        advance->titleText = NewText("Title", root);
        advance->secondText = NewText("Second", root);
        advance->itemSlot = Cell("Item", root);
        advance->targetSlot = Cell("Target", root);
        advance->materialSlot = Cell("Material", root);
        advance->costText = NewText("Cost", root);
        advance->advanceButton = NewButton("Advance", root);
        for (GameObject** object : {&advance->placement, &advance->evolveObject, &advance->refineObject,
                                    &advance->levelHint, &advance->materialPlaceholder, &advance->nextLevelA,
                                    &advance->nextLevelB, &advance->topLevelObject})
            *object = Rect("Part", root);
        advance->materialRows = System::ArrayOf<ItemCellView*>::New(ItemAdvanceWindow::kMaterialRows);
        advance->materialCounts = System::ArrayOf<UIText*>::New(ItemAdvanceWindow::kMaterialRows);
        for (int32_t i = 0; i < ItemAdvanceWindow::kMaterialRows; ++i)
        {
            advance->materialRows->At(i) = Cell("Row", root);
            advance->materialCounts->At(i) = NewText("RowCount", root);
        }
        advance->statTexts = System::ArrayOf<UIText*>::New(3 * ItemAdvanceWindow::kStatLines);
        for (int32_t i = 0; i < advance->statTexts->GetLength(); ++i)
            advance->statTexts->At(i) = NewText("Stat", root);
        EXPECT_TRUE(ui->RegisterWindow(ItemAdvanceWindow::kWindowId, advance));
        advance->OnInit();
        PlayerDataMgr::get_Instance()->SetBagCapacity(20);
        // Without the scene's effect player (the start installs one): an effect ends at once.
        ItemAdvanceWindow::SetEffectPlayer(nullptr, nullptr);
    }

    ItemCellView* Cell(const char* name, GameObject* parent)
    {
        auto* view = Runtime::New<ItemCellView>();
        view->root = Rect(name, parent);
        view->name = NewText("Name", view->root);
        view->icon = NewImage("Icon", view->root);
        return view;
    }

    // Item id at the item index, at the level (the first data byte).
    void OwnAt(uint16_t index, uint16_t id, uint8_t level, uint8_t count = 1)
    {
        PlayerRowRecord row = Slot(id, count);
        row.data[0] = level;
        PlayerDataMgr::get_Instance()->SetItemRow(index, row);
        Bag()->RefreshSlot(index);
    }

    std::vector<std::string> Sent()
    {
        std::vector<std::string> frames;
        for (std::string frame = NetTest::NextSentFrame(server); frame != "none"; frame = NetTest::NextSentFrame(server))
            frames.push_back(frame);
        return frames;
    }

    // The open window shown again for the entry at the index, as a new opening shows it.
    void ShowAgain(int32_t mode, uint16_t index)
    {
        EntryDetailMgr::get_Instance()->SelectSlot(index);
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = mode;
        advance->OnShow(args);
    }

    static std::string TextOf(UIText* text) { return ItemFixtures::Utf8(text->get_text()); }
    static void SetResource(uint32_t amount) { PlayerDataMgr::get_Instance()->SetResourceAmount(3, amount); }

    TipWindow* tip = nullptr;
    ItemAdvanceWindow* advance = nullptr;
};
} // namespace

TEST_F(ItemAdvanceWindowTest, RaisingTakesAPickedCopyAndThePriceThenWaitsForTheConfirmation)
{
    // Item 1 (kind 105, grade 1: paid action 107) at level 2 in index 3; its price 40.
    OwnAt(3, 1, 2);
    PaidActionMgr::get_Instance()->SetEntry(107, 3, 40, 0, 0);
    SetResource(100);
    ASSERT_TRUE(EntryDetailMgr::get_Instance()->Open(1, 3));
    ASSERT_TRUE(advance->IsShown());
    EXPECT_EQ(advance->GetMode(), 1);
    EXPECT_TRUE(Active(advance->refineObject));
    EXPECT_FALSE(Active(advance->evolveObject));
    EXPECT_EQ(TextOf(advance->titleText), "Raise");
    EXPECT_EQ(advance->GetCost(), 40);
    EXPECT_EQ(TextOf(advance->costText), "40");
    EXPECT_FALSE(advance->CanAdvance()) << "no material picked";
    EXPECT_TRUE(Active(advance->materialPlaceholder));
    EXPECT_TRUE(Active(advance->nextLevelA) && !Active(advance->topLevelObject));
    advance->OnAdvanceButton();
    EXPECT_TRUE(Sent().empty());

    // No other copy: text 980016; a second free copy is picked in window 71 and handed back.
    advance->OnMaterialButton();
    EXPECT_EQ(ItemFixtures::Utf8(tip->GetTipText()), "no material");
    OwnAt(4, 1, 0);
    advance->OnMaterialButton();
    ASSERT_TRUE(ui->IsWindowVisible(BagWindow::kWindowId));
    auto* pick = dynamic_cast<BagWindow133PickPage*>(window->GetCurrentPage());
    ASSERT_NE(pick, nullptr);
    window->SelectIndex(0);
    pick->OnCardButton(1, nullptr);
    EXPECT_FALSE(ui->IsWindowVisible(BagWindow::kWindowId));
    EXPECT_EQ(advance->GetMaterial(), 4);
    EXPECT_TRUE(advance->CanAdvance());
    EXPECT_FALSE(Active(advance->materialPlaceholder));

    // Too little of resource 3: nothing sent; enough: the paid action with the material as its
    // payload, once while it is out.
    SetResource(39);
    advance->OnAdvanceButton();
    EXPECT_FALSE(advance->IsBusy());
    EXPECT_TRUE(Sent().empty());
    SetResource(100);
    advance->OnAdvanceButton();
    advance->OnAdvanceButton();
    EXPECT_TRUE(advance->IsBusy());
    EXPECT_FALSE(advance->advanceButton->get_interactable());
    EXPECT_EQ(Sent(), (std::vector<std::string>{"3/31: 6b 03 00 04 00"}));

    // Confirmed: without a scene effect player the effect ends at once; the window shows the
    // item again without a material and asks the price again.
    PlayerRowRecord raised = PlayerDataMgr::get_Instance()->GetItemRowAt(3);
    raised.data[0] = 3;
    PlayerDataMgr::get_Instance()->SetItemRow(3, raised);
    EntryDetailMgr::get_Instance()->OnRefined(true, 107);
    EXPECT_FALSE(advance->IsBusy());
    EXPECT_TRUE(advance->advanceButton->get_interactable());
    EXPECT_EQ(advance->GetMaterial(), -1);
    EXPECT_FALSE(advance->CanAdvance());
    EXPECT_EQ(ItemAdvanceWindow::EntryLevel(), 3);
}

// The player the game's start-up installs: the confirmation's effect 62 is a kind-0 scene effect
// under the target slot; the window stays busy until the scene effect's end is reported, and a
// close stops it, whose end then changes nothing. The scene loop itself is not run here.
TEST_F(ItemAdvanceWindowTest, TheInstalledPlayerKeepsTheWindowBusyUntilTheSceneEffectEnds)
{
    RegisterSceneFxClasses();
    InstallItemAdvanceEffectPlayer();
    OwnAt(3, 1, 2);
    OwnAt(4, 1, 0);
    PaidActionMgr::get_Instance()->SetEntry(107, 3, 40, 0, 0);
    SetResource(100);
    ASSERT_TRUE(EntryDetailMgr::get_Instance()->Open(1, 3));
    const auto confirm = [this] {
        advance->SetMaterial(4);
        advance->OnAdvanceButton();
        EXPECT_EQ(Sent().size(), 1u);
        EntryDetailMgr::get_Instance()->OnRefined(true, 107);
        return static_cast<FxHandle*>(Runtime::GCHandle::GetTarget(static_cast<uint32_t>(advance->GetEffectHandle())));
    };
    FxHandle* fx = confirm();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->Kind, 0);
    EXPECT_EQ(fx->Id, ItemAdvanceWindow::kRefineEffect);
    EXPECT_EQ(fx->Parent, advance->targetSlot->root->get_transform());
    EXPECT_TRUE(advance->IsBusy());
    EXPECT_EQ(advance->GetMaterial(), 4) << "refilled only when the effect ends";
    fx->OnFinished->Invoke(fx);
    EXPECT_FALSE(advance->IsBusy());
    EXPECT_EQ(advance->GetMaterial(), -1);
    EXPECT_EQ(advance->GetEffectHandle(), 0);

    // Closed while it plays: the scene effect is stopped and its end leaves the window alone.
    FxHandle* stopped = confirm();
    ASSERT_NE(stopped, nullptr);
    advance->OnCloseButton();
    EXPECT_TRUE(stopped->IsStopped());
    advance->SetMaterial(4);
    stopped->OnFinished->Invoke(stopped);
    EXPECT_EQ(advance->GetMaterial(), 4);
    ItemAdvanceWindow::SetEffectPlayer(nullptr, nullptr);
}

TEST_F(ItemAdvanceWindowTest, AtLevelSevenRaisingEndsAndEvolvingNeedsEveryMaterial)
{
    // Recipe 9: item 1 and two of item 5 make item 2, for 30 of resource 3.
    RecipeRow recipe{};
    recipe.recipeId = 9;
    recipe.category = 91;
    recipe.productItemId = 2;
    recipe.materials[0] = RecipeMaterial{1, 1};
    recipe.materials[1] = RecipeMaterial{5, 2};
    recipe.surcharge = 30;
    auto* recipes = System::ArrayOf<RecipeRow>::New(1);
    recipes->At(0) = recipe;
    CraftTables::get_Instance()->StoreRecipes(recipes);
    OwnAt(3, 1, 7);
    OwnAt(4, 1, 0);
    OwnAt(6, 5, 0, 1);
    PaidActionMgr::get_Instance()->SetEntry(107, 3, 40, 0, 0);
    SetResource(100);

    // Raising at level 7: the price reads "-", the gains are empty, the material button does
    // nothing.
    ASSERT_TRUE(EntryDetailMgr::get_Instance()->Open(1, 3));
    EXPECT_EQ(TextOf(advance->costText), ItemAdvanceWindow::kTopCostText);
    EXPECT_TRUE(Active(advance->topLevelObject) && !Active(advance->nextLevelA));
    EXPECT_FALSE(Active(advance->materialPlaceholder));
    for (int32_t i = 2 * ItemAdvanceWindow::kStatLines; i < 3 * ItemAdvanceWindow::kStatLines; ++i)
        EXPECT_TRUE(!Active(advance->statTexts->At(i)) || TextOf(advance->statTexts->At(i)).empty()) << i;
    advance->OnMaterialButton();
    EXPECT_FALSE(ui->IsWindowVisible(BagWindow::kWindowId));

    // Evolving: one of two of item 5 is red and refuses; two are white and advance.
    struct Case
    {
        uint8_t held;
        uint8_t level;
        uint32_t resource;
        const char* count;
        bool red;
        bool canAdvance;
        bool hint;
    };
    for (const Case& c : {Case{1, 7, 100, "1/2", true, false, false}, Case{2, 7, 100, "2/2", false, true, false},
                          Case{2, 7, 29, "2/2", false, false, false}, Case{2, 6, 100, "2/2", false, false, true}})
    {
        SCOPED_TRACE(std::to_string(c.held) + " held at level " + std::to_string(c.level));
        OwnAt(3, 1, c.level);
        if (c.held == 2)
            OwnAt(7, 5, 0); // item 5 stacks to one a place
        SetResource(c.resource);
        ShowAgain(0, 3);
        EXPECT_EQ(advance->GetMode(), 0);
        EXPECT_EQ(TextOf(advance->titleText), "Evolve");
        EXPECT_EQ(TextOf(advance->materialCounts->At(0)), c.count);
        const NuvraEngine::Color colour = advance->materialCounts->At(0)->get_color();
        EXPECT_EQ(colour.g < 0.5f, c.red);
        EXPECT_FALSE(Active(advance->materialCounts->At(1))) << "the recipe lists one more material";
        EXPECT_EQ(advance->CanAdvance(), c.canAdvance);
        EXPECT_EQ(Active(advance->levelHint), c.hint);
        EXPECT_EQ(TextOf(advance->costText), "30");
    }
    advance->OnAdvanceButton();
    EXPECT_EQ(Sent(), (std::vector<std::string>{})) << "level 6 cannot evolve";
    OwnAt(3, 1, 7);
    ShowAgain(0, 3);
    advance->OnAdvanceButton();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"3/26: 85 09 00 01 01 00 01 00 03 00"}));
    EntryDetailMgr::OnMakeResult();
    EXPECT_FALSE(advance->IsBusy());
    EXPECT_EQ(TextOf(advance->secondText), "Evolved");
    EXPECT_FALSE(advance->advanceButton->get_interactable());
}

// The target slot's tip in mode 0: the product with the item's first two base values carried
// from the item's ranges to the product's (a range narrower than 1 keeps the value).
TEST_F(ItemAdvanceWindowTest, TheTargetSlotsTipPreviewsWhatTheItemBecomes)
{
    const struct
    {
        int32_t value, min, max, minTo, maxTo, mapped;
    } maps[] = {{150, 100, 200, 300, 500, 400}, {199, 100, 200, 300, 500, 498}, {25, 10, 10, 40, 60, 25},
                {25, 30, 10, 40, 60, 25}, {0, 0, 65535, 0, 65535, 0}, {65535, 0, 65535, 0, 65535, 65535}};
    for (const auto& m : maps)
        EXPECT_EQ(ItemAdvanceWindow::MapBaseValue(m.value, m.min, m.max, m.minTo, m.maxTo), m.mapped)
            << m.value << " in " << m.min << ".." << m.max;

    // Recipe 9 turns item 1 into item 2; item 1's ranges 100..200 and 10..10, item 2's 300..500
    // and 40..60.
    RecipeRow recipe{};
    recipe.recipeId = 9;
    recipe.category = 91;
    recipe.productItemId = 2;
    recipe.materials[0] = RecipeMaterial{1, 1};
    auto* recipes = System::ArrayOf<RecipeRow>::New(1);
    recipes->At(0) = recipe;
    CraftTables::get_Instance()->StoreRecipes(recipes);
    EditItems([](ItemRow& row) {
        if (row.id != 1 && row.id != 2)
            return;
        row.refs = System::ArrayOf<ItemRefEntry>::New(2);
        row.refs->At(0) = row.id == 1 ? ItemRefEntry{1, 100, 200} : ItemRefEntry{1, 300, 500};
        row.refs->At(1) = row.id == 1 ? ItemRefEntry{2, 10, 10} : ItemRefEntry{2, 40, 60};
    });
    const auto ownWithValues = [this](uint16_t first, uint16_t second) {
        PlayerRowRecord row = Slot(1, 1);
        row.data[0] = 7;
        row.pair[0] = first;
        row.pair[1] = second;
        PlayerDataMgr::get_Instance()->SetItemRow(3, row);
        Bag()->RefreshSlot(3);
    };
    // The larger base value is the record's main value: the first mapped, the second kept.
    for (const auto& c : {std::pair<uint16_t, uint16_t>{150, 25}, std::pair<uint16_t, uint16_t>{150, 600}})
    {
        SCOPED_TRACE(std::to_string(c.first) + ", " + std::to_string(c.second));
        ownWithValues(c.first, c.second);
        ShowAgain(0, 3);
        ItemTipMgr::DestroyInstance();
        advance->OnTargetButton();
        TableEntryRecord* tip = ItemTipMgr::get_Instance()->get_Record();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->get_Id(), 2);
        EXPECT_EQ(tip->get_MainValue(), c.second == 25 ? 400 : 600);
    }

    // Mode 1 shows nothing.
    ShowAgain(1, 3);
    EXPECT_EQ(advance->BuildTargetPreview(), nullptr);
}
