// The reward slots of the stage windows (window 42's stage cells and window 45's reward icons):
// a slot's parts below its root ("Icon", "GradeFrame", "Amount"), and the first three items of a
// reward pack shown in them. A slot with an item shows it and its button takes clicks; a slot past
// the items (all of them for a pack that is missing) shows the empty slot's sprite, its button not
// interactable and without listeners. Main thread.
// Block 7 of the game windows.
#pragma once

#include <cstdint>

class ItemCellView;
struct ItemEntry;
namespace NuvraEngine
{
class GameObject;
}
namespace System
{
template <class T>
class ArrayOf;
}

constexpr const char* kEmptyRewardSlotSprite = "item_slot_empty";
constexpr int32_t kStageRewardSlotCount = 3;

// The slot's view; null without the slot.
ItemCellView* GatherStageRewardSlot(NuvraEngine::GameObject* root);
// The display items the slots show, in slot order (null when the pack has none).
System::ArrayOf<ItemEntry>* ShowStageRewards(System::ArrayOf<ItemCellView*>* slots, uint16_t rewardId);
