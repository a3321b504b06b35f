// The line cells of window 91's two lists, filled from the loaded window (ComposeWindow::GetLoaded)
// and the crafting manager's shown list.
//
// ComposeRecipeRow: three recipe slots a line; slot i of line r shows entry 3r + i (its product,
// highlighted when it is the window's selected entry; its flag mark while flag 10 of the product's
// flag word is set, its composable mark while the recipe can be made) or is hidden past the list.
// A slot's button selects its entry and redraws the rows.
//
// ComposePathItem: step a of the window's path, shown while a lies on the path up to its depth
// (its arrow for every step but the first, highlighted at the depth); its button makes the step
// the current one. Widgets are set by the prefab; a missing one is left alone. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class ItemCellView;
namespace NuvraEngine::UI
{
class Button;
}

class ComposeRecipeRow final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr int32_t kSlots = 3;
    static constexpr int32_t kFlagNumber = 10;

    ComposeRecipeRow();
    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    System::ArrayOf<ItemCellView*>* views = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* flagMarks = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* composableMarks = nullptr;
    System::ArrayOf<NuvraEngine::UI::Button*>* buttons = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ComposeRecipeRow>& builder);
};

class ComposePathItem final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    ComposePathItem() {}
    void Fill(int32_t step) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    NuvraEngine::GameObject* arrow = nullptr;
    ItemCellView* view = nullptr;
    NuvraEngine::UI::Button* button = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ComposePathItem>& builder);
};

// Window 91's two line cells: the recipe grid's line of three and the path's line.
using Window91TripleLineCell = ComposeRecipeRow;
using Window91LineCell = ComposePathItem;

// Registers the cells (ComposeWindow's registration calls it); later calls do nothing.
void RegisterComposeCellClasses();
