// ItemTipUtil: the item tip opened for an item id, a reward entry or a prepared entry, as the
// windows of every feature ask for it. An id the item table lacks (or an item of id 0) shows
// nothing. An item whose type is a reward list (194) lists the rewards of the list its first
// reference names in window 89 (its name, or text 28042, as the title; its description as the
// message); any other item opens window 84 through the item-tip manager with the amount the
// player holds: the resource amount for types below 50, else the count in the bag; items of type
// 116 open it in its contained mode. Main thread. Block 1 of the game's features.
#pragma once

#include <cstdint>

class TableEntryRecord;
struct ItemAmount;

class ItemTipUtil
{
public:
    static constexpr uint8_t kRewardListType = 194;
    static constexpr uint8_t kContainedType = 116;
    static constexpr uint32_t kRewardListTitle = 28042;
    // Item types below this one are resources: their amount is the player's.
    static constexpr uint8_t kResourceTypeBound = 50;

    // True when a tip or window 89 was shown.
    static bool ShowItemTip(uint16_t id);
    // The reward's item with the reward's amount, in the normal mode; false when its id is 0 or
    // not in the item table.
    static bool ShowRewardTip(const ItemAmount& reward);
    // The entry handed to the item-tip manager and shown in the normal mode.
    static void ShowTipEntry(TableEntryRecord* entry);
    // A new record of (id, amount) when the item table holds the id; else false and null.
    static bool TryMakeTipEntry(uint16_t id, int64_t amount, TableEntryRecord*& entry);
    static bool TryMakeTipEntryFromReward(const ItemAmount& reward, TableEntryRecord*& entry);
};
