// GameRuleUtil: small static game rules that feature windows and managers call instead of
// asking the managers themselves, over the player's data and the data tables: the grade and name
// of an item, the name text of the five basic resources, whether the player holds enough of a
// resource, whether a requirement record (a key, a least level and a least tier) is unmet, the
// kind names of the equipment lists, the slot captions, the special flag and the item mask bits.
// Whether the player is free to act on the current map, an item's icon, an entry's grade colour
// and whether a feature entry shows in a main screen mode read the layers above through the
// sources the game installs at start (SetSources; a source not installed reads "no", an asset
// source not installed finds no asset). Missing rows never fail: they read as zeroed records
// (names fall back to text 31844, icons to the default icon). The inventory shortcuts come with
// the inventory manager. Static; main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "platform/runtime/Throw.h"

#include <cstdint>

namespace System
{
class String;
}

namespace NuvraEngine
{
class Sprite;
}

struct FeatureEntry;

// What the rules read of the layers above the data.
struct GameRuleSources
{
    // An event script holds the player (its run blocks or the script manager is busy).
    bool (*scriptHoldsPlayer)() = nullptr;
    // The battle manager reports a battle in progress.
    bool (*inBattle)() = nullptr;
    // The step chain's alternative mode (the server's 11/1) is on.
    bool (*altModeOn)() = nullptr;
    // The special feature of kind 33 is open.
    bool (*specialFeatureOpen)() = nullptr;
    // The main screen's current mode (0 without the source).
    int32_t (*mainScreenMode)() = nullptr;
    // The UI asset of that name; null when there is none.
    NuvraEngine::Sprite* (*uiAsset)(System::String* name) = nullptr;
    // A unit's icon by unit id.
    NuvraEngine::Sprite* (*unitIcon)(uint16_t unitId) = nullptr;
};

// A requirement: a 16-bit key (0: no record), a least player level and a least tier.
struct RequirementRecord
{
    uint16_t key = 0;
    uint8_t minLevel = 0;
    uint8_t minTier = 0;
};

class GameRuleUtil
{
public:
    static constexpr uint32_t kUnknownItemText = 31844;
    static constexpr uint32_t kRequirementText = 20376;
    static constexpr int32_t kSpecialFlag = 1996;
    static constexpr int32_t kKindNameCount = 8;
    static constexpr int32_t kCaptionCount = 10;
    static constexpr int32_t kFreeMapType = 7;
    static constexpr uint8_t kUnitItemKind = 154;
    static constexpr uint8_t kContainerItemKind = 116;
    static constexpr uint8_t kLinkedIconItemKind = 151;
    static constexpr uint8_t kSpecialFeatureKind = 33;

    static void SetSources(const GameRuleSources& sources);
    static const GameRuleSources& GetSources();

    // True on a map of type 7; else false while a script holds the player, and otherwise true only
    // on a known map (id not 0) of a type other than 2, 3 and 5 outside a battle.
    static bool IsFreeOnMap();
    // Id 0: a new empty sprite (never null; it compares equal to null as an engine object). Else
    // by the item's kind: 154 with a unit in its first reference, or 116 whose first reference is
    // of kind 1: that unit's icon; 151: the icon numbered by the value of the enumeration entry
    // its value15 names; any other: the icon of its icon number (value18). Without that asset the
    // default icon (null when that is missing too).
    static NuvraEngine::Sprite* GetItemIcon(uint16_t itemId);
    // An entry of kind 3 or more at quality 2: its grade's colour (ColorTable::GetColorByIndex),
    // true; else the colour of 0, false. A null entry raises NullReferenceException. Entry: the
    // item entry record (get_Kind, get_Quality, get_Grade).
    template <class Entry>
    static bool GetEntryColor(const Entry* entry, NuvraEngine::Color& colour)
    {
        if (entry == nullptr)
            Runtime::ThrowNullReference();
        return GetEntryColor(entry->get_Kind(), entry->get_Quality(), entry->get_Grade(), colour);
    }
    static bool GetEntryColor(uint8_t kind, uint8_t quality, uint8_t grade, NuvraEngine::Color& colour);
    // Whether the entry shows in a main screen mode: hidden while the alternative mode is on when
    // its hide byte is 1; modes 0, 1 and 2 need mask position 1, 2 or 3 of its mode mask (other
    // modes show it); then the player's level must reach its least level and its flag (when not
    // 0) be set; kind 33 in mode 0 also needs the special feature open.
    static bool CheckFeatureEntry(const FeatureEntry& entry, int32_t mode);
    // CheckFeatureEntry of the feature's entry (DataMgr::GetFeatureEntry) in the main screen's
    // current mode.
    static bool IsFeatureVisible(uint16_t featureId);

    // 0 for an unknown item.
    static uint8_t GetItemGrade(uint16_t itemId);
    // The item's name text; text 31844 for an unknown item.
    static System::String* GetItemName(uint16_t itemId);
    // 21440-21444 for kinds 1-5; 0 for every other kind.
    static uint32_t GetBasicResourceNameId(int32_t kind);
    static bool HasEnoughResource(int32_t kind, uint32_t amount);
    // True for a missing record (key 0, no message), a level below the least level or a tier
    // below the least tier; with show set, the unmet level or tier is shown (text 20376 with
    // the wanted number, style 7).
    static bool IsRequirementUnmet(const RequirementRecord& requirement, bool show);
    // 1-7 for the second to eighth kind names; 0 for the first and for any other text.
    static int32_t ParseKindName(System::String* text);
    static const char* KindName(int32_t index);
    // "No. <index + 1>".
    static System::String* FormatIndexText(int32_t index);
    static bool IsSpecialFlagSet();
    // Variant 0: captions 1-5, variant 1: captions 6-10; index 1-4 picks the first four, any
    // other index the fifth.
    static System::String* GetSlotCaption(int32_t variant, int32_t index);
    // The amount (as UInt16) with the name of its kind (the amount kinds' names): kind 0
    // "<name> x<amount>", 1 "<amount> <name>", 2 "<name>: <amount>" up to 9999 and else as kind
    // 1, 3 and 4 "<name> +<amount>", 5 "<amount> <name> left"; any other kind the empty text.
    static System::String* FormatAmountText(int32_t kind, uint32_t amount);
    static const char* AmountKindName(int32_t kind);
    // Bit `index` of the item's 16-bit mask word.
    static bool TestItemMask(uint16_t itemId, int32_t index);
    static void AddFlags(int32_t value, int32_t& flags) { flags |= value; }
    static void ToggleFlags(int32_t value, int32_t& flags) { flags ^= value; }
    static bool AlwaysFalse() { return false; }
};
