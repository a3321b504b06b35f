// Window 91 over the crafting manager, in the UI scene: the material chain's layout by the number
// of materials (slot positions, straight and side arrows, the mirrored last one) and its counts
// red while short; the path walked down through the materials (a material without a recipe shows
// its detail and lengthens the path, one with a recipe becomes the current recipe, the path list's
// lines, first line and scrolling by depth, back out of the detail); the compose request to the
// loopback game server with a unit per batch for a kind-151 material and no entry for kind 150.
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/CraftTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/features/crafting/views/ComposeCells.h"
#include "game/features/crafting/views/ComposeRecipeCard.h"
#include "game/features/crafting/views/ComposeWindow.h"
#include "game/features/crafting/CraftMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/features/activities/ActivityFeatureTest.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::GameObject;
using NuvraEngine::UI::Image;

namespace
{
class ComposeWindowTest : public UIScriptTest
{
protected:
    ComposeWindowTest() : texts("#")
    {
        RegisterCraftClasses();
        RegisterComposeWindowClasses();
        ActivityFeatureTest::DestroyManagers();
        for (void (*destroy)() : {&CraftMgr::DestroyInstance, &CraftTables::DestroyInstance, &BagMgr::DestroyInstance,
                                  &LineupMgr::DestroyInstance})
            destroy();
        TextUtil::SetTextSource(&texts);
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        // Results 500 and 510; materials 300 (kind 120, no recipe), 301 (kind 105, grade 1), 302
        // (kind 151), 303 (kind 150), 304 (kind 105, grade 3), 510 (made by recipe 2).
        const uint16_t ids[] = {500, 510, 300, 301, 302, 303, 304};
        const uint8_t kinds[] = {110, 110, 120, 105, 151, 150, 105};
        auto* rows = System::ArrayOf<ItemRow>::New(7);
        for (int32_t i = 0; i < 7; ++i)
        {
            rows->At(i).Init(0);
            rows->At(i).id = ids[i];
            rows->At(i).type = kinds[i];
            rows->At(i).grade = ids[i] == 304 ? 3 : 1; // 304: a unit of the choice quality
        }
        rows->At(2).extraTexts->At(0) = 5001; // 300's sources: the first and the third line
        rows->At(2).extraTexts->At(2) = 5003;
        DataMgr::get_Instance()->StoreItemRows(rows);
        PlayerDataMgr::get_Instance()->SetBagCapacity(20);

        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* root = MakeElement("Wi091Compose", canvas, 0, 0, 1136, 640);
        for (int32_t k = 0; k < ComposeWindow::kModeCount; ++k)
            MakeElement((std::string(ComposeWindow::kModePrefix) + std::to_string(k)).c_str(), root, 0, 0, 10, 10);
        MakeElement(ComposeWindow::kResultName, root, 0, 0, 70, 70)->AddComponent<Image>();
        for (int32_t i = 1; i <= 4; ++i)
        {
            const std::string number = std::to_string(i);
            GameObject* slot = MakeElement((ComposeWindow::kMaterialPrefix + number).c_str(), root, 0, 0, 70, 70);
            slot->AddComponent<Image>();
            MakeElement((ComposeWindow::kCountPrefix + number).c_str(), slot, 0, 0, 70, 20)->AddComponent<NuvraEngine::UI::Text>();
            MakeElement((ComposeWindow::kArrowPrefix + number).c_str(), slot, 0, 0, 35, 68)->AddComponent<Image>();
        }
        GameObject* bar = MakeElement(ComposeWindow::kPathBarName, root, 0, 0, 400, 80);
        GameObject* list = MakeElement(ComposeWindow::kPathListName, bar, 0, 0, 400, 80);
        scroll = MakeElement(ComposeWindow::kPathScrollName, bar, 0, 0, 400, 80)->AddComponent<NuvraEngine::UI::ScrollRect>();
        GameObject* row = MakeElement("PathItem", list, 0, 0, 100, 80);
        row->AddComponent<NuvraEngine::UI::Text>();
        pathList = list->AddComponent<LoopScrollList>();
        pathList->Configure(row, ComposePath::kShownLines);
        for (int32_t i = 0; i < 5; ++i)
        {
            GameObject* filter = MakeElement((ComposeWindow::kFilterPrefix + std::to_string(i)).c_str(), root, 0, -15, 80, 30);
            filter->AddComponent<Image>();
            filter->AddComponent<NuvraEngine::UI::Button>();
        }
        MakeElement(ComposeWindow::kPanelTitleName, root, 0, 0, 200, 30)->AddComponent<NuvraEngine::UI::Text>();
        MakeElement(ComposeWindow::kPanelContentName, root, 0, 0, 300, 300);
        panelScroll = MakeElement(ComposeWindow::kPanelScrollName, root, 0, 0, 300, 300)->AddComponent<NuvraEngine::UI::ScrollRect>();
        GameObject* sources = MakeElement(ComposeWindow::kSourcesName, root, 0, 0, 300, 200);
        MakeElement(ComposeWindow::kSourcesHeaderName, sources, 0, 0, 300, 30)->AddComponent<NuvraEngine::UI::Text>();
        for (int32_t k = 1; k <= 3; ++k)
            MakeElement((ComposeWindow::kSourceLinePrefix + std::to_string(k)).c_str(), sources, 0, 0, 300, 30)
                ->AddComponent<NuvraEngine::UI::Text>();
        MakeElement(ComposeWindow::kSourcesBlockName, sources, 0, 0, 0, 150);
        for (int32_t i = 0; i < 3; ++i)
        {
            GameObject* tab = MakeElement((ComposeWindow::kCategoryPrefix + std::to_string(i)).c_str(), root, 0, 0, 80, 30);
            tab->AddComponent<Image>();
            tab->AddComponent<NuvraEngine::UI::Button>();
            MakeElement(ComposeWindow::kTabLabelName, tab, 0, 0, 80, 30)->AddComponent<NuvraEngine::UI::Text>();
        }
        extra = MakeElement(ComposeWindow::kCategoryExtraName, root, 0, 0, 10, 10);
        for (const char* image : {ComposeRecipeCard::kIconName, ComposeRecipeCard::kFrameName})
            MakeElement(image, root, 0, 0, 70, 70)->AddComponent<Image>();
        for (const char* text : {ComposeRecipeCard::kNameName, ComposeRecipeCard::kLevelName, ComposeRecipeCard::kTextAName,
                                 ComposeRecipeCard::kTextBName, ComposeRecipeCard::kFlagName})
            MakeElement(text, root, 0, 0, 200, 30)->AddComponent<NuvraEngine::UI::Text>();
        GameObject* cardContent = MakeElement(ComposeRecipeCard::kContentName, root, 0, 0, 300, 300);
        MakeElement(ComposeRecipeCard::kScrollName, root, 0, 0, 300, 300)->AddComponent<NuvraEngine::UI::ScrollRect>();
        for (int32_t i = 1; i <= 2; ++i)
        {
            GameObject* block = MakeElement((ComposeRecipeCard::kBlockPrefix + std::to_string(i)).c_str(), cardContent, 0, 0, 0, 10);
            MakeElement(ComposeRecipeCard::kBlockTextName, block, 0, 0, 280, 10)->AddComponent<NuvraEngine::UI::Text>();
        }
        window = root->AddComponent<ComposeWindow>();
        window->InitWidgets();
        window->OnInit();
    }
    ~ComposeWindowTest() override
    {
        NetClient::Close();
        server.Stop();
        CraftMgr::ClearView();
        for (void (*destroy)() : {&CraftMgr::DestroyInstance, &CraftTables::DestroyInstance, &BagMgr::DestroyInstance,
                                  &LineupMgr::DestroyInstance})
            destroy();
        ActivityFeatureTest::DestroyManagers();
        TextUtil::SetTextSource(nullptr);
    }

    static RecipeRow Recipe(uint16_t id, uint16_t product, std::vector<RecipeMaterial> materials)
    {
        RecipeRow row{};
        row.recipeId = id;
        row.category = CraftMgr::kCraftCategory;
        row.productItemId = product;
        row.productCount = 1;
        for (size_t i = 0; i < materials.size() && i < 4; ++i)
            row.materials[i] = materials[i];
        return row;
    }
    static void StoreRecipes(const std::vector<RecipeRow>& rows)
    {
        auto* array = System::ArrayOf<RecipeRow>::New(static_cast<int32_t>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            array->At(static_cast<int32_t>(i)) = rows[i];
        CraftTables::get_Instance()->StoreRecipes(array);
    }
    static void HoldAt(uint16_t slot, uint16_t itemId, uint8_t count)
    {
        PlayerRowRecord row = PlayerRowRecord::NewRow();
        row.id = itemId;
        row.byteA = count;
        PlayerDataMgr::get_Instance()->SetItemRow(slot, row);
        BagMgr::get_Instance()->RefreshItemEntry(row, slot);
    }
    NuvraEngine::Vector3 SlotAt(int32_t slot) { return window->GetChain()->slots->At(slot)->get_transform()->get_localPosition(); }
    Image* Arrow(int32_t i) { return window->GetChain()->arrows->At(i); }

    EchoTextSource texts;
    LoopbackGameServer server;
    ComposeWindow* window = nullptr;
    NuvraEngine::UI::ScrollRect* scroll = nullptr;
    NuvraEngine::UI::ScrollRect* panelScroll = nullptr;
    GameObject* extra = nullptr;
    LoopScrollList* pathList = nullptr;
};
} // namespace

TEST_F(ComposeWindowTest, TheChainPlacesItsMaterialsAndArrowsByTheirNumber)
{
    StoreRecipes({Recipe(1, 500, {{300, 5}, {301, 1}, {302, 1}}), Recipe(2, 510, {{300, 1}}),
                                       Recipe(3, 500, {{300, 1}, {300, 1}, {301, 1}, {302, 1}})});
    HoldAt(0, 300, 3);
    ComposeMaterialChain* chain = window->GetChain();
    chain->Show(1);
    for (int32_t i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(SlotAt(i + 1).x, -90.0f + 90.0f * i) << i;
        EXPECT_FLOAT_EQ(SlotAt(i + 1).y, -57.0f) << i;
    }
    EXPECT_FALSE(chain->slots->At(4)->get_activeSelf());
    EXPECT_FALSE(Arrow(3)->get_gameObject()->get_activeSelf());
    struct ArrowCase
    {
        int32_t arrow;
        float x, y, width, yaw;
    };
    const ArrowCase three[] = {{0, 46, 42, 106, 0}, {1, 0, 35, 35, 0}, {2, -46, 42, 106, 180}};
    for (const ArrowCase& c : three)
    {
        auto* rect = Arrow(c.arrow)->get_rectTransform();
        EXPECT_FLOAT_EQ(rect->get_anchoredPosition().x, c.x) << c.arrow;
        EXPECT_FLOAT_EQ(rect->get_anchoredPosition().y, c.y) << c.arrow;
        EXPECT_FLOAT_EQ(rect->get_sizeDelta().x, c.width) << c.arrow;
        EXPECT_NEAR(rect->get_localEulerAngles().y, c.yaw, 1e-3f) << c.arrow;
    }
    // Held 3 of 5: red; held 0 of 1 also red; a met count white.
    EXPECT_EQ(chain->counts->At(0)->get_color(), ComposeMaterialChain::ShortColor());

    chain->Show(2);
    EXPECT_FLOAT_EQ(SlotAt(1).x, 0.0f);
    EXPECT_FLOAT_EQ(Arrow(0)->get_rectTransform()->get_anchoredPosition().y, 50.0f) << "one material: straight";
    EXPECT_FLOAT_EQ(Arrow(0)->get_rectTransform()->get_sizeDelta().x, 35.0f);
    EXPECT_EQ(chain->counts->At(0)->get_color(), (NuvraEngine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    chain->Show(3);
    EXPECT_FLOAT_EQ(SlotAt(4).x, -135.0f + 270.0f);
    EXPECT_FLOAT_EQ(Arrow(3)->get_rectTransform()->get_anchoredPosition().x, -68.0f);
    chain->Show(99); // no such recipe: nothing changes
    EXPECT_FLOAT_EQ(SlotAt(4).x, 135.0f);
}

TEST_F(ComposeWindowTest, ThePathWalksDownTheMaterialsAndItsListFollowsTheDepth)
{
    StoreRecipes({Recipe(1, 500, {{300, 5}, {510, 1}}), Recipe(2, 510, {{510, 1}, {300, 1}})});
    window->Refresh();
    EXPECT_EQ(window->GetCurrentRecipe(), 1);
    EXPECT_EQ(window->GetMode(), 0);
    EXPECT_EQ(window->GetChoice(1, 0), -1);

    // A material without a recipe: its detail, one step deeper; back returns to the recipe.
    window->OnMaterialClick(0);
    EXPECT_EQ(window->GetMode(), 2);
    EXPECT_EQ(window->GetPath().GetDepth(), 1);
    EXPECT_EQ(window->GetPath().GetItem(1), 300);
    window->OnPathBack();
    EXPECT_EQ(window->GetMode(), 1);
    EXPECT_EQ(window->GetPath().GetDepth(), 0);
    EXPECT_EQ(window->GetCurrentRecipe(), 1);

    // A material with a recipe becomes the current one; recipe 2 names itself, so the path
    // lengthens on every click.
    LoopScrollList* list = pathList;
    struct Step
    {
        int32_t depth, lines, firstLine;
        bool scrollable;
    };
    const Step steps[] = {{1, 4, 0, false}, {2, 4, 0, false}, {3, 4, 0, false}, {4, 5, 1, true}, {5, 6, 2, true}};
    // Through the chain's slots, as the player clicks them (the path bar gave them their listeners).
    const auto click = [this](int32_t material) {
        auto* button = window->GetChain()->slots->At(material + 1)->GetComponent<NuvraEngine::UI::Button>();
        ASSERT_NE(button, nullptr);
        button->get_onClick()->Invoke();
    };
    click(1);
    for (const Step& s : steps)
    {
        if (s.depth > 1)
            click(0);
        EXPECT_EQ(window->GetMode(), 1);
        EXPECT_EQ(window->GetCurrentRecipe(), 2);
        EXPECT_EQ(window->GetPath().GetDepth(), s.depth);
        EXPECT_EQ(list->GetLineCount(), s.lines) << s.depth;
        EXPECT_EQ(list->GetFirstLine(), s.firstLine) << s.depth;
        EXPECT_EQ(scroll->get_enabled(), s.scrollable) << s.depth;
    }
    window->OnPathItem(1);
    EXPECT_EQ(window->GetPath().GetDepth(), 1);
    window->OnPathItem(4);
    EXPECT_EQ(window->GetPath().GetDepth(), 1) << "a step past the depth is not taken";
    window->SelectEntry(0);
    EXPECT_EQ(window->GetMode(), 0);
    EXPECT_EQ(window->GetPath().GetDepth(), 0);
}

TEST_F(ComposeWindowTest, ComposeSendsAUnitPerBatchForKind151AndNoneForKind150)
{
    StoreRecipes({Recipe(1, 500, {{300, 1}, {302, 1}, {303, 1}})});
    HoldAt(0, 300, 5);
    HoldAt(4, 302, 1);
    HoldAt(6, 302, 1);
    HoldAt(8, 303, 2);
    window->Refresh();
    window->Compose(2);
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/26: 5b 01 00 02 01 01 2e 01 04 00 01 2e 01 06 00");
    window->Compose(0);
    EXPECT_EQ(NetTest::NextSentFrame(server), "none");
}

// The compose button: a recipe that cannot be made sends nothing (tip 21696); one the held
// materials make once is composed at once; a rare one (a unit of the choice quality) waits for
// the dialog.
TEST_F(ComposeWindowTest, TheComposeButtonChecksTheRecipeFirst)
{
    StoreRecipes({Recipe(1, 500, {{300, 5}}), Recipe(2, 510, {{300, 9}}), Recipe(3, 500, {{304, 1}})});
    HoldAt(0, 300, 5);
    HoldAt(2, 304, 1);
    window->Refresh();
    ASSERT_EQ(window->GetCurrentRecipe(), 1);
    window->OnComposeClick();
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/26: 5b 01 00 01") << "kind 120 spends no unit";
    CraftMgr* mgr = CraftMgr::get_Instance();
    for (int32_t i = 0; i < mgr->GetShownCount(); ++i)
    {
        window->SelectEntry(i);
        if (window->GetCurrentRecipe() != 1)
            window->OnComposeClick();
    }
    EXPECT_EQ(NetTest::NextSentFrame(server), "none") << "recipe 2 is short, recipe 3 asks first";
}

// The filter menu folds out to y = 25, 65, 105, 145 (the first button stays) and back in to -15;
// a button's click folds and chooses its kind; an empty kind or category gives tip 21244.
TEST_F(ComposeWindowTest, TheFilterMenuFoldsOutFortyApartAndChoosesItsKind)
{
    StoreRecipes({Recipe(1, 500, {{300, 1}}), Recipe(2, 510, {{300, 1}})});
    window->Refresh();
    auto y = [&](int32_t i) { return window->GetFilterButton(i)->get_transform()->get_localPosition().y; };
    window->ToggleFilterMenu();
    EXPECT_TRUE(window->IsFilterMenuOpen());
    DG::Tweening::DOTween::ManualUpdate(0.2f);
    const float out[] = {-15, 25, 65, 105, 145};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(y(i), out[i]) << i;
    window->ToggleFilterMenu();
    DG::Tweening::DOTween::ManualUpdate(0.2f);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(y(i), -15.0f) << i;

    // Button 4 is kind 110: both products; its click folds the menu out and shows them.
    window->GetFilterButton(4)->get_onClick()->Invoke();
    EXPECT_TRUE(window->IsFilterMenuOpen());
    EXPECT_EQ(CraftMgr::get_Instance()->GetShownCount(), 2);
    window->OnFilterClick(0); // kind 114: none
    EXPECT_EQ(CraftMgr::get_Instance()->GetShownCount(), 2) << "an empty kind changes nothing";
    window->OnCategoryClick(2); // kind 158: none
    EXPECT_EQ(window->GetCategory(), 0);
    // Category 1 by its tab's click: its tab lit (image entry 1, label entry 9), the others dim
    // (entry 45), the category's extra object shown.
    GameObject* tab = window->get_gameObject()->get_transform()->Find(System::String::NewUtf8("Category1"))->get_gameObject();
    tab->GetComponent<NuvraEngine::UI::Button>()->get_onClick()->Invoke();
    EXPECT_EQ(window->GetCategory(), 1);
    EXPECT_FALSE(window->IsFilterMenuOpen()) << "a category folds the menu in";
    EXPECT_TRUE(extra->get_activeSelf());
    for (int32_t i = 0; i < 3; ++i)
    {
        GameObject* each = window->get_gameObject()->get_transform()->Find(System::String::NewUtf8(("Category" + std::to_string(i)).c_str()))->get_gameObject();
        EXPECT_EQ(each->GetComponent<Image>()->get_color(), ColorTable::Entry(i == 1 ? 1 : 45)) << i;
        EXPECT_EQ(each->get_transform()->Find(System::String::NewUtf8(ComposeWindow::kTabLabelName))
                      ->GetComponent<NuvraEngine::UI::Text>()->get_color(),
                  ColorTable::Entry(i == 1 ? 9 : 45)) << i;
    }
    window->Refresh();
    EXPECT_FALSE(extra->get_activeSelf()) << "a refresh starts at category 0";
}

// The recipe rows show three entries a line (hidden past the list, the composable mark while the
// recipe can be made) and select on a click; the path items show the steps up to the depth (the
// arrow from the second on) and take a step back on a click.
TEST_F(ComposeWindowTest, TheRecipeRowsAndPathItemsFillFromTheWindow)
{
    UIMgr::ResetStatics();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    ASSERT_TRUE(ui->RegisterWindow(ComposeWindow::kWindowId, window));
    StoreRecipes({Recipe(1, 500, {{300, 1}, {510, 0}}), Recipe(2, 510, {{300, 9}})});
    HoldAt(0, 300, 1);
    window->Refresh();

    GameObject* rowObject = NewObject("RecipeRow");
    auto* row = rowObject->AddComponent<ComposeRecipeRow>();
    for (int32_t i = 0; i < ComposeRecipeRow::kSlots; ++i)
    {
        row->views->At(i) = Runtime::New<ItemCellView>();
        row->views->At(i)->root = NewObject("Slot", rowObject);
        row->composableMarks->At(i) = NewObject("Ready", rowObject);
        row->buttons->At(i) = NewObject("Press", rowObject)->AddComponent<NuvraEngine::UI::Button>();
    }
    row->Fill(0);
    const bool shown[] = {true, true, false};
    for (int32_t i = 0; i < ComposeRecipeRow::kSlots; ++i)
        EXPECT_EQ(row->views->At(i)->root->get_activeSelf(), shown[i]) << i;
    CraftEntry* first = nullptr;
    ASSERT_TRUE(CraftMgr::get_Instance()->TryGetShown(0, first));
    const int32_t makeable = first->id == 1 ? 0 : 1;
    EXPECT_TRUE(row->composableMarks->At(makeable)->get_activeSelf());
    EXPECT_FALSE(row->composableMarks->At(1 - makeable)->get_activeSelf()) << "recipe 2 needs 9";
    row->buttons->At(1)->get_onClick()->Invoke();
    EXPECT_EQ(window->GetSelectedIndex(), 1);

    window->SelectEntry(makeable);
    window->OnMaterialClick(1); // 510 has recipe 2: one step deeper
    ASSERT_EQ(window->GetPath().GetDepth(), 1);
    GameObject* itemObject = NewObject("PathItem");
    auto* item = itemObject->AddComponent<ComposePathItem>();
    item->arrow = NewObject("Arrow", itemObject);
    item->button = itemObject->AddComponent<NuvraEngine::UI::Button>();
    struct StepCase
    {
        int32_t step;
        bool shown, arrow;
    };
    for (const StepCase& c : {StepCase{0, true, false}, StepCase{1, true, true}, StepCase{2, false, true}, StepCase{-1, false, true}})
    {
        item->Fill(c.step);
        EXPECT_EQ(itemObject->get_activeSelf(), c.shown) << c.step;
        if (c.shown)
        {
            EXPECT_EQ(item->arrow->get_activeSelf(), c.arrow) << c.step;
        }
        itemObject->SetActive(true);
    }
    item->Fill(0);
    item->button->get_onClick()->Invoke();
    EXPECT_EQ(window->GetPath().GetDepth(), 0);
    EXPECT_EQ(window->GetMode(), 1);
    UIMgr::ResetStatics();
}

// A material without a recipe shows its sources: the lines of its non-zero source texts, the
// content as high as the sources block less 30 a hidden line; without any source the sources
// object is hidden.
TEST_F(ComposeWindowTest, TheMaterialPanelShowsTheSourcesOfAMaterial)
{
    texts.Set(5001, "the mines");
    StoreRecipes({Recipe(1, 500, {{300, 5}, {301, 1}})});
    window->Refresh();
    window->OnMaterialClick(0);
    ComposeMaterialPanel* panel = window->GetMaterialPanel();
    EXPECT_TRUE(panel->sources->get_activeSelf());
    const bool lines[] = {true, false, true};
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_EQ(panel->sourceLines->At(k)->get_gameObject()->get_activeSelf(), lines[k]) << k;
    EXPECT_EQ(panel->sourceLines->At(0)->get_text()->ToUtf8(), "the mines");
    EXPECT_FLOAT_EQ(panel->content->get_sizeDelta().y, 120.0f);
    EXPECT_FALSE(panelScroll->get_enabled()) << "below 195";
    EXPECT_FLOAT_EQ(panel->sourcesBlock->get_anchoredPosition().y, -10.0f);

    window->OnPathBack();
    window->OnMaterialClick(1);
    EXPECT_FALSE(panel->sources->get_activeSelf()) << "301 has no sources";
}

// The coins: a recipe whose cost is more than the player's coins sends nothing; with enough it is
// composed.
TEST_F(ComposeWindowTest, ACostAboveTheCoinsSendsNothing)
{
    RecipeRow costly = Recipe(1, 500, {{300, 1}});
    costly.surcharge = 50;
    StoreRecipes({costly});
    HoldAt(0, 300, 1);
    window->Refresh();
    PlayerDataMgr::get_Instance()->SetProgressValue(49);
    window->OnComposeClick();
    EXPECT_EQ(NetTest::NextSentFrame(server), "none");
    PlayerDataMgr::get_Instance()->SetProgressValue(50);
    window->OnComposeClick();
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/26: 5b 01 00 01");
}

// An open mode other than 0 leaves the window as it was; hidden, the window keeps its state, so
// the next show keeps the category and the selection and only redraws the rows; the back button
// and a fresh open clear the flag, and the next refresh starts over at the first entry.
TEST_F(ComposeWindowTest, TheOpenModeAndTheKeepStateDecideWhatARefreshRebuilds)
{
    StoreRecipes({Recipe(1, 500, {{300, 1}}), Recipe(2, 510, {{300, 1}})});
    CraftMgr* mgr = CraftMgr::get_Instance();
    auto open = [this](int32_t mode) {
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = mode;
        window->OnShow(args);
    };
    open(0);
    ASSERT_EQ(window->GetSelectedIndex(), 0);
    window->SelectEntry(1);
    open(2);
    EXPECT_EQ(mgr->GetOpenMode(), 2);
    EXPECT_EQ(window->GetSelectedIndex(), 1) << "open mode 2: nothing refreshed";

    window->OnVisible(false);
    EXPECT_TRUE(mgr->GetKeepState());
    open(0);
    EXPECT_EQ(window->GetSelectedIndex(), 1) << "kept";
    EXPECT_EQ(mgr->GetShownCount(), 2);

    ComposeWindow::OnBackClick();
    EXPECT_FALSE(mgr->GetKeepState());
    window->OnVisible(true);
    EXPECT_EQ(window->GetSelectedIndex(), 0);

    mgr->SetKeepState(true);
    CraftMgr::OpenFresh(false);
    EXPECT_FALSE(mgr->GetKeepState());
    UIMgr::ResetStatics();
}

// The card of the selected entry's item: its name in the grade's colour, its two further texts,
// the flag line by flag 10; the description blocks stack from -10 down and size the content, an
// empty second description hiding block 1.
TEST_F(ComposeWindowTest, TheRecipeCardShowsTheSelectedItem)
{
    ItemRow sword{};
    sword.Init(0);
    sword.id = 520;
    sword.type = 110;
    sword.grade = 3;
    sword.nameText = 7001;
    sword.extraTextA = 7002;
    sword.extraTextB = 7003;
    sword.descriptionText = 7004;
    sword.flags = 1u << 9;
    auto* rows = System::ArrayOf<ItemRow>::New(1);
    rows->At(0) = sword;
    DataMgr::get_Instance()->StoreItemRows(rows);
    texts.Set(7004, "A fine blade\nof old");
    StoreRecipes({Recipe(1, 520, {{300, 1}}), Recipe(2, 500, {{300, 1}})});
    window->Refresh();
    ComposeRecipeCard* card = window->GetCard();
    for (int32_t i = 0; i < ComposeRecipeCard::kBlocks; ++i)
        card->blocks->At(i).text->set_font(StaticFont(20));
    window->SelectEntry(CraftMgr::get_Instance()->IndexOfShown(1));
    EXPECT_EQ(card->name->get_text()->ToUtf8(), "#7001");
    const NuvraEngine::Color32 shown = NuvraEngine::Color32::FromColor(card->name->get_color());
    const NuvraEngine::Color32 grade = NuvraEngine::Color32::FromColor(ColorTable::GetGradeColor(3));
    EXPECT_EQ((std::vector<int32_t>{shown.r, shown.g, shown.b}), (std::vector<int32_t>{grade.r, grade.g, grade.b}));
    EXPECT_EQ(card->textA->get_text()->ToUtf8(), "#7002");
    EXPECT_EQ(card->textB->get_text()->ToUtf8(), "#7003");
    EXPECT_EQ(card->flagText->get_text()->ToUtf8(), "#20137");
    EXPECT_EQ(card->blocks->At(0).text->get_text()->ToUtf8(), "A fine blade\nof old");
    EXPECT_FALSE(card->blocks->At(1).root->get_activeSelf());
    const float first = card->blocks->At(0).text->get_preferredHeight();
    EXPECT_GT(first, 0.0f);
    EXPECT_FLOAT_EQ(card->blocks->At(0).rect->get_sizeDelta().y, first);
    EXPECT_FLOAT_EQ(card->content->get_sizeDelta().y, 20.0f + first);

    window->SelectEntry(CraftMgr::get_Instance()->IndexOfShown(2));
    EXPECT_EQ(card->flagText->get_text()->ToUtf8(), "#20136") << "500 has no flag 10";

    struct Case
    {
        const char* second;
        bool shown;
    };
    for (const Case& c : {Case{"More", true}, Case{"", false}})
    {
        card->LayOutDescriptions(System::String::NewUtf8("One"), System::String::NewUtf8(c.second));
        const float h0 = card->blocks->At(0).text->get_preferredHeight();
        const float h1 = c.shown ? card->blocks->At(1).text->get_preferredHeight() : 0.0f;
        EXPECT_EQ(card->blocks->At(1).root->get_activeSelf(), c.shown);
        EXPECT_FLOAT_EQ(card->blocks->At(0).rect->get_anchoredPosition().y, -10.0f);
        if (c.shown)
        {
            EXPECT_FLOAT_EQ(card->blocks->At(1).rect->get_anchoredPosition().y, -10.0f - h0);
        }
        EXPECT_FLOAT_EQ(card->GetContentHeight(), 20.0f + h0 + (c.shown ? h1 + 30.0f : 0.0f)) << c.second;
        EXPECT_FLOAT_EQ(card->content->get_sizeDelta().y, card->GetContentHeight());
    }
}

// A unit material of the choice quality held in the required count: window 71 is asked for the
// player's units of it (the slot's current choice first) and the path stays where it is.
TEST_F(ComposeWindowTest, AUnitMaterialAsksWindow71ForTheUnitToSpend)
{
    // The game's start installed window 91's list of a material's units.
    StoreRecipes({Recipe(3, 500, {{304, 1}})});
    HoldAt(2, 304, 1);
    HoldAt(5, 304, 1);
    window->Refresh();
    ASSERT_EQ(window->GetCurrentRecipe(), 3);
    BagMgr* bag = BagMgr::get_Instance();
    const auto listed = [bag] {
        std::vector<int32_t> slots;
        for (int32_t i = 0; i < bag->GetCandidateCount(); ++i)
        {
            TableEntryRecord* entry = nullptr;
            bag->TryGetCandidate(i, entry);
            slots.push_back(entry->get_SlotId());
        }
        return slots;
    };
    window->OnMaterialClick(0);
    EXPECT_EQ(listed(), (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(window->GetPath().GetDepth(), 0);
    EXPECT_EQ(window->GetMode(), 0);
    window->SetChoice(5);
    window->OnMaterialClick(0);
    EXPECT_EQ(listed(), (std::vector<int32_t>{5, 2}));
    EXPECT_EQ(bag->GetListSourceA(), 5);
}
