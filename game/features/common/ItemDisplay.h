// ItemDisplay: one item shown in a slot's widgets: the item cell's view (root, icon, grade frame,
// amount and name texts and the cell's other marks, ItemCellView) and the slot's button. The
// cells of the item, reward and action lists keep one per slot; the prefab, or the window that
// owns the slot, sets its view and button. Show puts a display record into the view
// (ItemCellUtil::FillFromDisplayItem: the mark flag is the selection mark, the amount flag shows
// levelled kinds as a share of the level figure); ShowTableRecord puts an item-table row with an
// amount; Hide hides the root. FromBundle gives the displayable items of a bundle of item amounts
// (ids 0, 29, 30, 65535 and zero amounts dropped, in bundle order), leaving the reward window's
// list as it was. A display without a view
// shows nothing. Main thread.
// Block 5 of the game's features.
#pragma once

#include "game/features/rewards/ItemEntry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
}
} // namespace NuvraEngine
class ItemCellView;

// The record a display shows: the reward lists' display entry.
using ItemDisplayRecord = ItemEntry;

class ItemDisplay final : public System::Object
{
public:
    ItemDisplay() {}

    ItemCellView* view = nullptr;
    NuvraEngine::UI::Button* button = nullptr;

    void Show(const ItemDisplayRecord& record, bool mark, bool amountFlag);
    void ShowTableRecord(const ItemRow& row, int32_t amount);
    void Hide();
    // The view's root; null without a view.
    NuvraEngine::GameObject* GetRoot() const;
    // The view's amount text emptied (nothing without a view or text).
    void ClearAmount();
    // The button's click listeners all removed (nothing without a button).
    void ClearClicks();

    static System::ArrayOf<ItemDisplayRecord>* FromBundle(System::ArrayOf<ItemAmount>* bundle);

    static void RegisterClass(Runtime::ClassBuilder<ItemDisplay>& builder);
};

// Registers the display (after the item cells); later calls do nothing.
void RegisterItemDisplayClasses();
