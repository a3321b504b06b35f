// The item and reward cells that fill themselves from a manager's list, each slot through an
// ItemDisplay (the owning window or the prefab sets the displays):
// - RewardGridLine: a line of the reward grid (RewardGridMgr, five items a line). Slot c of line
//   L shows entry L x 5 + c of the manager (both display flags off) and, while the manager
//   collects buttons (its reveal flag), puts the slot's button object at scale 0 into the
//   manager's pending views so that the grid pops it in; a slot past the entries is hidden.
// - BundleRewardRow: a reward row of BundleRewardMgr, filled by its window (SetEntry, or
//   ShowCurrent for the manager's current row). The title shows the row's title text formatted
//   with its value; a row whose bundle flag is 0, or without a bundle or items, hides the five
//   displays and shows only the title. Otherwise display d shows item d of the bundle (ItemDisplay::
//   FromBundle) with one click listener that opens the item's tip (window 84) unless the item is
//   of kind 15; the displays past the items are hidden.
// - ItemEntryCell: a line of ItemEntryListMgr's entries through the display its window hands in.
//   A line outside the entries deactivates the display's root and changes nothing else; a line
//   inside shows the entry's item-table row with the entry's amount, keeps the entry's key and
//   gives the button one listener: the detail popup (window 84, mode 0) of the table entry of the
//   key (the record made from the key's item-table row).
// - TimedRewardLine: a line of window 19's list of gained items. A line inside the items shows
//   the item of its index through its display: the item-table entry of the item's id with the
//   gained amount; a line outside deactivates the display's root. The items are the timed reward
//   manager's (TimedRewardMgr::GetItem), their reported kind being the item id.
// Main thread. With ItemDisplay, the face of the item displays to other features' views.
// Block 5 of the game's features.
#pragma once

#include "engine/ui/UIBehaviour.h"
#include "game/features/common/views/ItemDisplay.h"
#include "game/ui/IListItem.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Text;
}
class RewardListMgr;

// The reward grid's manager is the reward list's.
using RewardGridMgr = RewardListMgr;

class RewardGridLine final : public NuvraEngine::UI::UIBehaviour, public IListItem
{
public:
    static constexpr int32_t kSlotCount = 5;

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    // One per slot; a missing display skips its slot.
    System::ArrayOf<ItemDisplay*>* displays = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<RewardGridLine>& builder);
};

class BundleRewardRow final : public NuvraEngine::UI::UIBehaviour
{
public:
    static constexpr int32_t kSlotCount = 5;
    // The item kind whose press opens nothing (a character).
    static constexpr uint8_t kNoTipKind = 15;

    void SetEntry(int32_t index);
    void ShowCurrent();
    void Refresh();
    int32_t GetIndex() const { return index; }

    NuvraEngine::UI::Text* title = nullptr;
    System::ArrayOf<ItemDisplay*>* displays = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<BundleRewardRow>& builder);

private:
    void HideDisplays();

    int32_t index = 0;
};

class ItemEntryCell final : public NuvraEngine::UI::UIBehaviour, public IListItem
{
public:
    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    ItemDisplay* display = nullptr;
    // The key of the entry shown last; 0 before the first fill.
    int32_t GetKey() const { return key; }

    static void RegisterClass(Runtime::ClassBuilder<ItemEntryCell>& builder);

private:
    int32_t key = 0;
};

class TimedRewardLine final : public NuvraEngine::UI::UIBehaviour, public IListItem
{
public:
    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    ItemDisplay* display = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<TimedRewardLine>& builder);
};

// Registers the cells and their managers' records, the action list's line cells and its item
// line (after the item displays); later calls do nothing.
void RegisterItemRewardCellClasses();
