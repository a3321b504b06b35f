/*
 * Writes the compose window as a tree of named nodes and supplies the texts of its demo recipe.
 * Only mode 0's panel is given content, the recipe card; the other mode panels are empty stretched
 * nodes. Most node names come from constants of the window and card classes, and the window
 * component is added without a setup, so no references are handed to it here and those names must
 * keep coming from the constants.
 */
#include "tools/windows/ComposePrefabs.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "game/features/crafting/views/ComposeRecipeCard.h"
#include "game/features/crafting/views/ComposeWindow.h"
#include "tools/ui/UIPrefab.h"
#include "tools/windows/PrefabParts.h"

#include <string>

namespace
{
using Compose = ComposePrefabLayout;
namespace UI = NuvraEngine::UI;
} // namespace

void RegisterComposePrefabClasses()
{
    RegisterComposeWindowClasses();
}

std::vector<std::pair<uint32_t, std::u16string>> ComposeDemoTextRows()
{
    return {{Compose::kSwordName, u"Tempered Sword"},
            {Compose::kSwordTextA, u"Attack +40"},
            {Compose::kSwordTextB, u"Made at the forge"},
            {Compose::kSwordDescription, u"A blade folded from iron ore and oak."}};
}

UIPrefabSpec ComposeWindowPrefab()
{
    UIPrefabSpec prefab;
    prefab.name = Compose::kWindowName;
    prefabparts::NodeTable table{prefab};
    const int root = table.AddRect(prefab.name, -1, UIStretch());
    table.AddRect("Panel", root, UIStretch({30.0f, 30.0f}, {-30.0f, -30.0f}), {prefabparts::Plate(Compose::kPanel)});
    // Holds node indices, one per mode; modes are numbered from 0, whereas the card's blocks start
    // at 1.
    int modes[ComposeWindow::kModeCount];
    for (int32_t k = 0; k < ComposeWindow::kModeCount; ++k)
        modes[k] = table.AddRect(ComposeWindow::kModePrefix + std::to_string(k), root, UIStretch());
    const int card = modes[0];
    const int frame = table.Add(ComposeRecipeCard::kFrameName, card, Compose::kIconCentre, Compose::kIconSize,
                                {prefabparts::Plate(Compose::kFrame)});
    table.Add(ComposeRecipeCard::kIconName, frame, {0.0f, 0.0f}, {80.0f, 80.0f}, {prefabparts::Plate(Compose::kIcon)});
    table.Add(ComposeRecipeCard::kNameName, card, Compose::kNameCentre, Compose::kNameSize, {prefabparts::Caption(30)});
    const char* const lines[] = {ComposeRecipeCard::kTextAName, ComposeRecipeCard::kTextBName, ComposeRecipeCard::kFlagName};
    // The lines step down from the name's centre at 175 by 34 each: 141, 107 and 73. Being 30
    // high, they keep a gap of 4.
    for (int32_t i = 0; i < 3; ++i)
        table.At(lines[i], card, Compose::kNameCentre.x, Compose::kNameCentre.y - Compose::kCardTextStep * float(i + 1),
                 Compose::kNameSize.x, 30.0f, {prefabparts::Caption(22, Compose::kText)});
    const int scroll = table.Add(ComposeRecipeCard::kScrollName, card, Compose::kScrollCentre, Compose::kScrollSize,
                                 {UIComponent<UI::ScrollRect>()});
    table.AddRect("CardBack", scroll, UIStretch(), {prefabparts::Plate(Compose::kScroll)});
    // The content hangs from the scroll's top; the blocks from the content's top.
    UIRectSpec top = UIStretch();
    // Raising the lower anchor to the parent's top edge keeps the full width but ties the height
    // to no parent size, and the pivot at the top middle makes the rectangle grow downwards. The
    // content and its blocks share this rectangle, so all blocks start at the same place until
    // something moves them.
    top.anchorMin = {0.0f, 1.0f};
    top.pivot = {0.5f, 1.0f};
    const int content = table.AddRect(ComposeRecipeCard::kContentName, scroll, top);
    for (int32_t i = 1; i <= ComposeRecipeCard::kBlocks; ++i)
    {
        const int block = table.AddRect(ComposeRecipeCard::kBlockPrefix + std::to_string(i), content, top);
        // The text is 640 - 40 = 600 wide, which leaves 20 free on each side of the scroll.
        table.At(ComposeRecipeCard::kBlockTextName, block, 0.0f, 0.0f, Compose::kScrollSize.x - 40.0f, 30.0f,
                 {prefabparts::Caption(22, Compose::kText)});
    }
    prefab.nodes[static_cast<size_t>(root)].components.push_back(UIComponent<ComposeWindow>());
    return prefab;
}
