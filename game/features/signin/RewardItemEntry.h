// RewardItemEntry: the display record of one reward item: the item id with its item row copied in,
// a count text, an optional privilege requirement (the player's tier) with its text and the bonus
// flag that marks the bonus held, and the marks and status text of the sign-in page. The owner
// (the sign-in manager keeps one per day) sets the count and status texts and the marks. Managed
// object; main thread.
// A hero card is an item of kind 116 whose first use entry (the row's first reference) has kind
// 1: its hero is that entry's 16-bit amount, its hero template the data manager's battle unit row
// of that id with the lineup tables' hero profile of it (its value list and its card's icon id,
// frame byte and grade value). What a cell shows of the entry: the icon ids (a hero card: the
// card's icon id, the profile's first level value (0 for none), 0; else 50001, 10003, 0), the
// grade value and the frame byte (a hero card: its profile's; else the item row's grade, which is
// also the byte the item's frame is drawn by).
// Block 2 of the game's features.
#pragma once

#include "game/data/records/BattleUnitRow.h"
#include "game/data/records/LineupRows.h"
#include "game/data/tables/ItemRow.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

class RewardItemEntry final : public System::Object
{
public:
    static constexpr uint32_t kRequirementText = 21022;
    // Fixed prefixes of the requirement value: one digit, then two or more.
    static constexpr const char* kShortNumberPrefix = "V";
    static constexpr const char* kLongNumberPrefix = "V.";

    RewardItemEntry() {}

    static constexpr uint8_t kHeroCardKind = 116;
    static constexpr uint8_t kHeroUse = 1;

    // The item row of the id (the zeroed row when the table lacks it), and whether it is a hero
    // card (then its hero and template; else no hero, the template kept).
    void SetItem(uint16_t id);
    bool IsHeroCard() const { return heroCard; }
    uint16_t GetHeroId() const { return heroId; }
    const BattleUnitRow& GetHeroTemplate() const { return heroTemplate; }
    const HeroProfileRow& GetHeroProfile() const { return heroProfile; }
    static constexpr uint16_t kItemIconIds[3] = {50001, 10003, 0};
    // Three ids, a new array each call.
    System::ArrayOf<uint16_t>* GetIconIds() const;
    int32_t GetGradeValue() const;
    uint8_t GetFrameByte() const;
    // has requirement: value > 0; met: the player's tier reaches it; the text for a positive value.
    void SetRequirement(int32_t value);
    // True without a requirement or without a bonus flag, else whether the player holds the flag.
    bool IsBonusHeld() const;

    uint16_t GetItemId() const { return itemId; }
    const ItemRow& GetItemRecord() const { return itemRecord; }
    int32_t GetRequirement() const { return requirement; }
    bool HasRequirement() const { return hasRequirement; }
    bool IsRequirementMet() const { return requirementMet; }
    System::String* GetRequirementText() const { return requirementText; }
    uint16_t GetBonusFlagId() const { return bonusFlagId; }
    void SetBonusFlagId(uint16_t id) { bonusFlagId = id; }

    int32_t index = 0;
    System::String* countText = nullptr;
    System::String* statusText = nullptr;
    bool multiItem = false;
    bool makeUpMark = false;
    bool signMark = false;
    bool signedMark = false;

    static void RegisterClass(Runtime::ClassBuilder<RewardItemEntry>& builder);

private:
    uint16_t itemId = 0;
    int32_t requirement = 0;
    uint16_t bonusFlagId = 0;
    bool hasRequirement = false;
    bool requirementMet = false;
    ItemRow itemRecord{};
    System::String* requirementText = nullptr;
    bool heroCard = false;
    uint16_t heroId = 0;
    BattleUnitRow heroTemplate{};
    HeroProfileRow heroProfile{};
};
