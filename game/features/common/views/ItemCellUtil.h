// ItemCellUtil: puts one item into an item cell (ItemCellView): name, amount, kind label, icon,
// grade frame, badges, markers and glow, from a table id with an amount, an item record
// (TableEntryRecord, four variants for different pages), an item-table row with an amount, a
// display record of the reward-list builders (ItemEntry), a named icon, and two empty states.
//
// Kinds: 101 to 115 are the grouped kinds (no amount text); kind 15 (a character) takes its icon
// and level from the character's own icon and level (the linked sources below); kinds 116 and
// 154 carry a kind badge; kind 151 shows text 21101 with 1 as its amount; kinds 11, 12 and 17
// show a share of the player's level figure with the percentage flag. The amount text is always
// coloured with palette entry 1, the comparison arrow with entries 23 (the item is better than
// the equipped one, or nothing is equipped) and 11 (worse; turned 180 degrees).
//
// The item's selection context is the bag's (BagMgr): the item equipped in the selected slot for
// the comparison arrow, the role's level for the level marker and its affinities for the extra
// marker, the multi-selection and its chosen amounts for the marked cells.
//
// Icons: a character's (kind 15) icon is the numbered sprite of its icon number (the fallback
// icon without a record or asset), its level byte its grade, from the character table. An item's
// icon is the icon of its first appearance (GameUtil::GetItemIconSprite over the item appearance
// tables; the default sprite for an item without one). SetSources replaces the sources.
//
// FillById keeps the record it creates as the scratch entry (replaced by every call, none when
// the id has no item-table row). Static; main thread. With the cell view, the face of the shared
// cells to other features' views.
#pragma once

#include "game/features/common/views/ItemCellView.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}
namespace NuvraEngine
{
class Sprite;
}
namespace NuvraEngine::UI
{
class Image;
}
class SpriteFrameAnimator;
class TableEntryRecord;
struct ItemAmount;
struct ItemEntry;
struct ItemRow;

// The icon and level sources of the cells (each may be null).
struct ItemCellSources
{
    // The icon of an item id (null for id 0).
    NuvraEngine::Sprite* (*itemIcon)(uint16_t id) = nullptr;
    // The icon of a character id (kind 15).
    NuvraEngine::Sprite* (*linkedIcon)(uint16_t id) = nullptr;
    // The level byte of a character id; false when the character has no record.
    bool (*linkedLevel)(uint16_t id, uint8_t& level) = nullptr;
};

class ItemCellUtil
{
public:
    static constexpr uint8_t kGroupedLow = 101;
    static constexpr uint8_t kGroupedHigh = 115;
    static constexpr uint8_t kLinkedKind = 15;
    static constexpr uint8_t kCountedKind = 116;
    static constexpr uint8_t kSecondBadgeKind = 154;
    static constexpr uint8_t kSetKind = 151;
    static constexpr uint8_t kAlwaysBadgedKind = 194;
    static constexpr uint16_t kNoSelection = 65535;
    static constexpr uint32_t kSetAmountText = 21101;
    static constexpr uint32_t kInUseText = 21148;
    static constexpr uint32_t kLevelTooLowText = 21535;
    static constexpr float kGlowSpeed = 2.0f;
    static constexpr int32_t kAmountColour = 1;
    static constexpr int32_t kBetterColour = 23;
    static constexpr int32_t kWorseColour = 11;
    // The UI assets shipped with the cells.
    static constexpr char kGlowSequence[] = "fx_glow_";
    static constexpr char kBadgeA[] = "cell_badge_ready";
    static constexpr char kBadgeB[] = "cell_badge_new";
    static constexpr char kKindBadgeC[] = "cell_kind_116";
    static constexpr char kKindBadgeD[] = "cell_kind_154";
    static constexpr char kPlaceholderIcon[] = "cell_icon_placeholder";

    // The item icons of the appearance tables, the character sources over the character table.
    static ItemCellSources DefaultSources();
    static void SetSources(const ItemCellSources& sources);

    static void FillById(ItemCellView* view, uint16_t id, int32_t amount, bool selected);
    static void Hide(ItemCellView* view);
    static void FillFromEntry(ItemCellView* view, TableEntryRecord* entry, bool selected);
    static void FillFromRow(ItemCellView* view, const ItemRow& row, int32_t amount, bool selected);
    static void FillFromDisplayItem(ItemCellView* view, const ItemEntry& item, bool selected, bool percentage);
    static void FillEntryWithRowLevel(ItemCellView* view, TableEntryRecord* entry, bool selected);
    static void FillEntryWithLevel(ItemCellView* view, TableEntryRecord* entry, bool selected);
    static void FillEntryMarked(ItemCellView* view, TableEntryRecord* entry);
    static void FillEntryCompared(ItemCellView* view, TableEntryRecord* entry, bool selected);
    static void Clear(ItemCellView* view);
    static void ShowIcon(ItemCellView* view, System::String* assetName);
    static void ShowPlaceholder(ItemCellView* view);

    static void ApplyGlow(TableEntryRecord* entry, SpriteFrameAnimator* glow);
    static void SetCornerBadge(TableEntryRecord* entry, NuvraEngine::UI::Image*& badge);
    static void SetCornerBadgeEx(TableEntryRecord* entry, NuvraEngine::UI::Image*& badge);
    static void SetKindBadge(uint8_t kind, NuvraEngine::UI::Image*& badge);
    static void SetCompareArrow(int32_t value, NuvraEngine::UI::Image*& arrow);
    static void SetRankBadge(TableEntryRecord* entry, NuvraEngine::UI::Image*& image);

    static System::ArrayOf<ItemEntry>* BuildDisplayItemsGrouped(System::ArrayOf<ItemAmount>* pairs);
    static System::ArrayOf<ItemEntry>* BuildDisplayItems(System::ArrayOf<ItemAmount>* pairs);

    // The record FillById made last; null when its id had no row.
    static TableEntryRecord* GetScratchEntry();
    // Whether the entry glows (kind above 2, glow mode 2) and the glow colour of its grade.
    static bool IsGlowing(const TableEntryRecord* entry);
    static bool IsGrouped(uint8_t kind) { return kind >= kGroupedLow && kind <= kGroupedHigh; }
};

// Registers the cell view; later calls do nothing.
void RegisterItemCellClasses();
