// ComposeWindow: window 91, where the player composes items from materials, over CraftMgr (the
// recipes, the shown list, the held counts and units, the 3/26 request) and ComposePath (the
// recipes walked down through).
//
// Modes: 0 the selected recipe's card, 1 the recipe view (the material chain of the path's current
// recipe), 2 the detail of a material that has no recipe; mode panel k ("Mode<k>") is shown in
// mode k and the path bar in modes 1 and 2. Selecting an entry of the shown list restarts the
// path at its recipe and resets the material choices. A material click lengthens the path by
// one step (at most ComposePath::kMostDepth: a further click does nothing): a material with a
// recipe of its own becomes the current recipe (mode 1), one without shows mode 2; a unit
// material (kinds 101 to 115) of at least the choice quality that is held in the required count
// instead asks for the unit to spend and leaves the path alone: window 71 lists the player's units
// of the material (the slot's current choice first) and its pick becomes the slot's choice. The
// path back button leaves
// mode 2 one step up.
//
// The material chain (ComposeMaterialChain) lays out the recipe's materials: slot 0 the result,
// slot i + 1 material i, placed at (first x + 90 i, -57) by the number n of materials shown, each
// with its held / required count (red while short) and an arrow from it to the result: straight
// for n = 1 (at (0, 50)) and for the middle ones (at (0, 35)), the side arrow for the first (at
// (offset, 42)) and, mirrored, for the last (at (-offset, 42)).
//
// Compose: a recipe that cannot be made gives tip 21696; one whose cost (the recipe's surcharge)
// exceeds the player's coins (PlayerDataMgr's progress value) the coin shortage notice (kind 3);
// a rare one (a unit material of at least the choice quality) composes once after the
// three-button dialog's third button; else the most
// that the held materials make decides: 1 composes once, more asks for the count (the number
// dialog, 1 to n). The batches
// name, per composed unit, the units spent (CraftMgr::BuildBatches over the choices) and go out
// as 3/26 from window 91. The path bar's scroll switch is the scroll rect of
// kPathScrollName. Widgets are the prefab's children by name (see the constants); a
// missing one is left alone. Main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "game/data/records/CraftRows.h"
#include "game/features/crafting/ComposePath.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/System/ArrayOf.h"

#include <array>
#include <cstdint>
#include <map>

class LoopScrollList;
class ComposeWindow;
class ComposeRecipeCard;
namespace NuvraEngine
{
class Behaviour;
class GameObject;
class RectTransform;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

// The listener a filter button's clicks call: the menu folded in or out, then its filter chosen.
class ComposeFilterListener final : public System::Object
{
public:
    ComposeWindow* window = nullptr;
    int32_t index = 0;

    void Toggle();
    void Choose();
    void ChooseCategory();
    // A material slot of the chain: OnMaterialClick with the slot's material index.
    void ChooseMaterial();

    static void RegisterClass(Runtime::ClassBuilder<ComposeFilterListener>& builder);
};

// The recipe view's chain of materials (see above).
class ComposeMaterialChain final : public System::Object
{
public:
    static constexpr int32_t kMaterials = RecipeRow::kMaterialCount;
    static constexpr float kSlotY = -57.0f;
    static constexpr float kSlotStep = 90.0f;
    static constexpr const char* kStraightArrow = "compose_arrow_straight";
    static constexpr const char* kSideArrow = "compose_arrow_side";
    static constexpr const char* kComposableSprite = "compose_ready";
    static constexpr const char* kNotComposableSprite = "compose_not_ready";
    static constexpr uint32_t kCountText = 20146;
    static constexpr uint32_t kCostText = 20536;

    struct Layout
    {
        float firstX;
        float arrowOffset;
        float sideArrowWidth;
    };
    // n = 2, 3, 4 their own; any other count (0, 0, 0).
    static Layout LayoutOf(int32_t shown);
    static NuvraEngine::Color ShortColor() { return NuvraEngine::Color{248 / 255.0f, 35 / 255.0f, 35 / 255.0f, 1.0f}; }

    ComposeMaterialChain();
    // Nothing for a recipe the table lacks.
    void Show(uint16_t recipeId);

    // Slot 0 the result, 1 to 4 the materials (made with their lengths by the constructor).
    System::ArrayOf<NuvraEngine::GameObject*>* slots = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* icons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* counts = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* arrows = nullptr;
    NuvraEngine::UI::Text* cost = nullptr;
    NuvraEngine::UI::Image* composable = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ComposeMaterialChain>& builder);
};

// The detail of a material that has no recipe: its sources (the item's three extra text ids):
// the sources object shown while any id is not 0, then the header (text 20500 in its colour) and
// one line per id (hidden for 0); the content as high as the sources block less 30 for every
// hidden line (20 without sources), scrolling from 195 up. The window sets the title.
class ComposeMaterialPanel final : public System::Object
{
public:
    static constexpr int32_t kSourceLines = 3;
    static constexpr uint32_t kSourcesText = 20500;
    static constexpr float kScrollHeight = 195.0f;

    ComposeMaterialPanel();
    void Show(uint16_t itemId);

    NuvraEngine::UI::Text* title = nullptr;
    NuvraEngine::RectTransform* content = nullptr;
    NuvraEngine::Behaviour* scroll = nullptr;
    NuvraEngine::GameObject* sources = nullptr;
    NuvraEngine::UI::Text* sourcesHeader = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* sourceLines = nullptr;
    NuvraEngine::RectTransform* sourcesBlock = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ComposeMaterialPanel>& builder);
};

class ComposeWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 91;
    static constexpr int32_t kModeCount = 3;
    static constexpr int32_t kPerLine = 3;
    static constexpr uint8_t kChoiceQuality = 3;
    static constexpr uint32_t kCannotComposeText = 21696;
    static constexpr uint32_t kCountTitleText = 20501;
    static constexpr uint32_t kCountText = 20173;
    static constexpr uint32_t kRareTitleText = 20336;
    static constexpr uint32_t kRareText = 21752;
    static constexpr int32_t kRareDialogStyle = 4;
    static constexpr int32_t kTipStyle = 7;
    static constexpr int32_t kCoinShortageKind = 3;
    static constexpr const char* kRecipeListName = "RecipeList";
    static constexpr const char* kPathBarName = "PathBar";
    static constexpr const char* kPathListName = "PathList";
    static constexpr const char* kPathScrollName = "PathScroll";
    static constexpr const char* kModePrefix = "Mode";
    static constexpr const char* kResultName = "ChainResult";
    static constexpr const char* kMaterialPrefix = "ChainMaterial";
    static constexpr const char* kCountPrefix = "ChainCount";
    static constexpr const char* kArrowPrefix = "ChainArrow";
    static constexpr const char* kCostName = "ChainCost";
    static constexpr const char* kComposableName = "ChainComposable";
    static constexpr const char* kPanelTitleName = "MaterialTitle";
    static constexpr const char* kPanelContentName = "MaterialContent";
    static constexpr const char* kPanelScrollName = "MaterialScroll";
    static constexpr const char* kSourcesName = "Sources";
    static constexpr const char* kSourcesHeaderName = "SourcesHeader";
    static constexpr const char* kSourceLinePrefix = "SourceLine";
    static constexpr const char* kSourcesBlockName = "SourcesBlock";
    // The filter menu: buttons "Filter0" to "Filter6" (the first stays in place); folded out,
    // button i moves to (0, kFoldedY + kFilterStep i), folded in, to (0, kFoldedY).
    static constexpr const char* kFilterPrefix = "Filter";
    static constexpr int32_t kFilterCount = 7;
    static constexpr float kFoldedY = -15.0f;
    static constexpr float kFilterStep = 40.0f;
    static constexpr float kFoldSeconds = 0.15f;
    static constexpr uint32_t kEmptyListText = 21244;
    // The category tabs "Category0" to "Category4" (each an image with a button and its label
    // child kTabLabelName): all in palette entry 45, the current one's image in entry 1 and its
    // label in entry 9; kCategoryExtraName is shown only while category 1 is current.
    static constexpr const char* kCategoryPrefix = "Category";
    static constexpr const char* kTabLabelName = "Label";
    static constexpr const char* kCategoryExtraName = "CategoryExtra";
    // The recipe kinds filter button i (0 to 5) selects (the crafting manager's kind tab 5 - i).
    static constexpr uint8_t kFilterKinds[6] = {114, 113, 112, 111, 110, 0};

    ComposeWindow() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnInit() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnVisible(bool visible) override;

    // Nothing while the manager's open mode is not 0. Else CraftMgr's list afresh for the current
    // category (kept while the keep-state flag is set, else 0); with the flag set only the rows
    // are redrawn, else the tabs, the filters, the first entry selected and the recipe list from
    // its start.
    void Refresh();
    // The back button: back through the navigation stack, then the keep-state flag cleared.
    static void OnBackClick();
    void SelectEntry(int32_t index);
    void SetMode(int32_t mode);
    // Shown: the path list laid out by the path's depth, and each material slot of the chain (a
    // button added when it has none) clicks with one listener, OnMaterialClick of its index.
    void ShowPathBar(bool show);
    // Material slot 0 to 3 of the current recipe (see above); other slots keep the last one.
    void OnMaterialClick(int32_t slot);
    void OnPathBack();
    // A path item: the step becomes the current one (recipe view).
    void OnPathItem(int32_t step);
    void OnComposeClick();
    void Compose(int32_t count);
    void RefreshRecipeList();
    void RefreshListRows();
    // Category tab: the crafting manager's main tab (0 to 4); an empty list gives tip 21244 and
    // changes nothing.
    void OnCategoryClick(int32_t category);
    // Each filter button's two listeners, replaced.
    void SetupFilterButtons();
    void ToggleFilterMenu();
    // Button 6 does nothing; buttons 0 to 5 show their kind's list (tip 21244 when empty).
    void OnFilterClick(int32_t index);
    bool IsFilterMenuOpen() const { return filterMenuOpen; }
    NuvraEngine::UI::Button* GetFilterButton(int32_t index) const;
    int32_t GetCategory() const { return category; }
    void HighlightTabs();
    // The recipe's choices back to none (-1 each).
    void ResetChoices(uint16_t recipeId);
    void ClearChoices() { choices.clear(); }
    // The unit chosen for the last clicked material slot of the current recipe.
    void SetChoice(int32_t unit);

    int32_t GetMode() const { return mode; }
    uint16_t GetCurrentRecipe() const { return currentRecipe; }
    int32_t GetSelectedIndex() const { return selectedIndex; }
    const ComposePath& GetPath() const { return path; }
    ComposeMaterialChain* GetChain() const { return chain; }
    ComposeMaterialPanel* GetMaterialPanel() const { return panel; }
    ComposeRecipeCard* GetCard() const { return card; }
    int32_t GetChoice(uint16_t recipeId, int32_t slot) const;

    // Window 91 as the UI manager holds it (null when it is not loaded).
    static ComposeWindow* GetLoaded();

    static void RegisterClass(Runtime::ClassBuilder<ComposeWindow>& builder);

private:
    ComposeMaterialChain* chain = nullptr;
    ComposeMaterialPanel* panel = nullptr;
    ComposeRecipeCard* card = nullptr;
    LoopScrollList* recipeList = nullptr;
    NuvraEngine::GameObject* pathBar = nullptr;
    LoopScrollList* pathList = nullptr;
    NuvraEngine::Behaviour* pathScroll = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* modePanels = nullptr;
    System::ArrayOf<NuvraEngine::UI::Button*>* filterButtons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* tabImages = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* tabLabels = nullptr;
    NuvraEngine::GameObject* categoryExtra = nullptr;
    int32_t filterCount = 0;
    bool filterMenuOpen = false;
    int32_t category = 0;
    uint16_t currentRecipe = 0;
    int32_t mode = 0;
    int32_t selectedIndex = 0;
    int32_t materialSlot = 0;
    ComposePath path;
    std::map<uint16_t, std::array<int32_t, RecipeRow::kMaterialCount>> choices;
};

// Registers window 91's classes in the game's assembly; later calls do nothing.
void RegisterComposeWindowClasses();
