// Window 91 on the window bench from its prefab at 1136 x 640: one recipe whose product's texts are
// the demo text table's rows; opened, the window selects it and its card shows the product's name
// in its grade's colour, its two further texts and the description block, each
// drawn in the shipped font inside its label; written as "window-091.png".
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/CraftTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/crafting/views/ComposeRecipeCard.h"
#include "game/features/crafting/views/ComposeWindow.h"
#include "game/features/crafting/CraftMgr.h"
#include "game/framework/ColorTable.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/windows/ComposePrefabs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
using Compose = ComposePrefabLayout;

std::string ComposeTextOf(NuvraEngine::UI::Text* text)
{
    return text != nullptr && text->get_text() != nullptr ? System::String::ToUtf8(text->get_text()) : std::string();
}

class ComposeFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    ComposeFrameGLESTest()
    {
        RegisterComposePrefabClasses();
        for (void (*destroy)() : {&CraftMgr::DestroyInstance, &CraftTables::DestroyInstance, &BagMgr::DestroyInstance})
            destroy();
    }
    ~ComposeFrameGLESTest() override
    {
        bench.reset();
        DestroyUI(ComposeWindow::kWindowId);
        CraftMgr::ClearView();
        for (void (*destroy)() : {&CraftMgr::DestroyInstance, &CraftTables::DestroyInstance, &BagMgr::DestroyInstance,
                                  &PlayerDataMgr::DestroyInstance})
            destroy();
    }
};
} // namespace

TEST_F(ComposeFrameGLESTest, TheSelectedRecipesCardShowsItsProductsTexts)
{
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.prefabs.push_back(ComposeWindowPrefab());
    for (auto& row : ComposeDemoTextRows())
        fixtures.texts.push_back(row);
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;

    // The product (a grade-3 weapon) and its one material, an item of no recipe.
    auto* items = System::ArrayOf<ItemRow>::New(2);
    for (int32_t i = 0; i < 2; ++i)
        items->At(i).Init(0);
    items->At(0).id = Compose::kSwordItem;
    items->At(0).type = 110;
    items->At(0).grade = 3;
    items->At(0).nameText = Compose::kSwordName;
    items->At(0).extraTextA = Compose::kSwordTextA;
    items->At(0).extraTextB = Compose::kSwordTextB;
    items->At(0).descriptionText = Compose::kSwordDescription;
    items->At(1).id = 602;
    items->At(1).type = 120;
    DataMgr::get_Instance()->StoreItemRows(items);
    auto* recipes = System::ArrayOf<RecipeRow>::New(1);
    recipes->At(0) = RecipeRow{};
    recipes->At(0).recipeId = 1;
    recipes->At(0).category = CraftMgr::kCraftCategory;
    recipes->At(0).productItemId = Compose::kSwordItem;
    recipes->At(0).productCount = 1;
    recipes->At(0).materials[0] = RecipeMaterial{602, 3};
    CraftTables::get_Instance()->StoreRecipes(recipes);

    ASSERT_TRUE(bench->Open(ComposeWindow::kWindowId));
    ComposeWindow* window = ComposeWindow::GetLoaded();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetCurrentRecipe(), 1);
    EXPECT_EQ(window->GetMode(), 0);
    ComposeRecipeCard* card = window->GetCard();
    EXPECT_EQ(ComposeTextOf(card->name), "Tempered Sword");
    EXPECT_EQ(ComposeTextOf(card->textA), "Attack +40");
    const NuvraEngine::Color grade = ColorTable::GetGradeColor(3);
    EXPECT_NEAR(card->name->get_color().r, grade.r, 1e-3f);
    EXPECT_NEAR(card->name->get_color().g, grade.g, 1e-3f);
    // The description's block takes the height of its text in the font the first frame gave it.
    ASSERT_TRUE(bench->Draw());
    window->SelectEntry(0);
    bench->Frames(1);
    EXPECT_GT(card->blocks->At(0).rect->get_sizeDelta().y, 0.0f);

    ASSERT_TRUE(bench->Draw());
    for (const char* label : {ComposeRecipeCard::kNameName, ComposeRecipeCard::kTextAName, ComposeRecipeCard::kTextBName,
                              "CardBlock1/BlockText"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    EXPECT_EQ(FrameRows(91), "");
    const std::string png = (std::filesystem::current_path() / "window-091.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(png));
}
