// BagCell: one cell of the bag window's grid (window 71): its item view (drawn by ItemCellUtil),
// its button, the entry index it shows and what its click does (select the entry, select and
// pick or unpick it for window 80, or offer the capacity expansion for a locked cell). BagGridLine: the component on each pooled line of the
// grid; it gathers its cells once from its children "Cell1".."Cell4" (each with an "Icon" and a
// "Frame" image, a "Count" text and a "Selected" object; a missing part stays null and the cell
// view leaves it alone) and, as a row of the recycling list, hands its line and cells to the
// bag window's current page. Main thread. Block 8 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class IBagGridSource;
class IBagPage;
class ItemCellView;

namespace NuvraEngine::UI
{
class Button;
}

class BagCell final : public System::Object
{
public:
    enum class Click : int32_t
    {
        None,
        Select,
        Expand,
        Pick,
    };

    // What the cell's click does. The first call removes every runtime listener of the button's
    // click and adds the cell's own; later calls keep it (a click of None does nothing).
    void SetClick(Click click);
    void OnClick();

    ItemCellView* view = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    int32_t index = -1;
    Click click = Click::None;
    bool listening = false;

    static void RegisterClass(Runtime::ClassBuilder<BagCell>& builder);
};

class BagGridLine final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr int32_t kCellsPerLine = 4;

    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    // The cells from the line's children; later calls do nothing.
    System::ArrayOf<BagCell*>* GetCells();

    static void RegisterClass(Runtime::ClassBuilder<BagGridLine>& builder);

private:
    System::ArrayOf<BagCell*>* cells = nullptr;
    // The page the line last filled from, and that page as a grid source (null: none).
    IBagPage* lastPage = nullptr;
    IBagGridSource* lastSource = nullptr;
};

// The line adapter of window 71's grid (the current page fills the line).
using Window71PageLine = BagGridLine;

// Registers the cell and the grid line; later calls do nothing.
void RegisterBagCellClasses();
