// GameRuleUtil: small static game rules that feature windows and managers call instead of
// asking the managers themselves, over the player's data and the data tables: the grade and name
// of an item, the name text of the five basic resources, whether the player holds enough of a
// resource, whether a requirement record (a key, a least level and a least tier) is unmet, the
// kind names of the equipment lists, the slot captions, the special flag and the item mask bits.
// Missing rows never fail: they read as zeroed records (names fall back to text 31844). The
// inventory shortcuts, icons and the map and feature checks come with their managers. Static;
// main thread.
#pragma once

#include <cstdint>

namespace System
{
class String;
}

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
