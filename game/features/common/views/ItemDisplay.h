// ItemDisplay: one item shown in a slot's widgets: its root, button, icon, grade frame, amount and
// name texts and selection mark. The prefab stores a display's widgets with the component that
// holds it (a cloned list line gets its own display over its own widgets); any widget may be
// missing. Show puts a display record into the widgets through the item cells' filling
// (ItemCellUtil::FillFromDisplayItem over a cell view of the display's widgets, rebuilt from them
// on each use and not stored): the mark flag is the selection mark, the amount flag shows
// levelled kinds as a share of the level figure. ShowTableRecord puts an item-table row with an
// amount; ShowById the item-table item of an id with an amount (the mark as the highlight), or
// hides the display for an id without a row; Hide hides the root. FromBundle gives the displayable items of a bundle of item amounts
// (ids 0, 29, 30, 65535 and zero amounts dropped, in bundle order), leaving the reward window's
// list as it was. Main thread.
// Block 5 of the game's features.
#pragma once

#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine
class ItemCellView;

// The record a display shows: the reward lists' display entry.
using ItemDisplayRecord = ItemEntry;

class ItemDisplay final : public System::Object
{
public:
    ItemDisplay() {}

    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Image* gradeFrame = nullptr;
    NuvraEngine::UI::Text* amount = nullptr;
    NuvraEngine::UI::Text* name = nullptr;
    NuvraEngine::GameObject* mark = nullptr;

    void Show(const ItemDisplayRecord& record, bool markFlag, bool amountFlag);
    void ShowTableRecord(const ItemRow& row, int32_t count);
    void ShowById(uint16_t id, int32_t count, bool highlight);
    void Hide();
    NuvraEngine::GameObject* GetRoot() const { return root; }
    // The amount text emptied (nothing without one).
    void ClearAmount();
    // The button's click listeners all removed (nothing without a button).
    void ClearClicks();

    static System::ArrayOf<ItemDisplayRecord>* FromBundle(System::ArrayOf<ItemAmount>* bundle);

    static void RegisterClass(Runtime::ClassBuilder<ItemDisplay>& builder);

private:
    // The cell view over the display's widgets as they are now.
    ItemCellView* View();

    ItemCellView* view = nullptr;
};

// Registers the display (after the item cells); later calls do nothing.
void RegisterItemDisplayClasses();
