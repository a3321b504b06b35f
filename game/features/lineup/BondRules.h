// BondRules: the rules of a hero's bonds, a plain singleton without state (Singleton<BondRules>).
// A roster hero (a row of the player's unit roster, joined with its unit template and that
// template's hero profile) lists up to eight bonds; a bond (BondRecord) holds when its condition
// does, and then its effect applies (attribute bonuses, or the replacement of one of the hero's
// two first skills). The rules evaluate which bonds of a hero are active into a bit mask (bit i:
// bond i of the list, through the game constants' flag masks), mark active bonds in the hero's
// stats record, and write the texts of a bond's condition and effect.
//
// "The lineup" of the conditions is the member array passed, else the player's active lineup;
// its hero queries (LineupMgr) answer the kinds 1, 3 and 4. The item fields the kinds 6 and 8
// read are the item row's category (value15), series (value16) and flags (bit 10 of flags).
// Main thread only.
#pragma once

#include "game/data/player/PlayerSlots.h"
#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
class String;
}

struct Lineup;

class BondRules final : public Singleton<BondRules>
{
public:
    static constexpr int32_t kBondCount = 8;
    static constexpr uint8_t kReplaceSkill0 = 103;
    static constexpr uint8_t kReplaceSkill1 = 102;
    static constexpr int32_t kMetColour = 19;
    static constexpr int32_t kUnmetColour = 45;

    BondRules() {}

    // Bond number n (1..8: bond n - 1 of the list) is active in the mask; false outside 1..8.
    static bool IsBondActive(uint8_t mask, int32_t number);
    static bool IsBitSet(uint8_t mask, int32_t position);

    // Updates the bond mask of the hero at the roster slot: a filter other than 0 evaluates only
    // bonds of that condition kind (the others are cleared); the kinds 1, 3 and 4 are cleared
    // for a hero outside the lineup. The attached items are the hero's item indices (-1: none;
    // null: no list). Nothing for an empty slot.
    void Evaluate(uint8_t& mask, uint8_t slot, uint8_t filter, const int16_t* attached, int32_t attachedCount,
                  const Lineup* lineup) const;
    // A copy of the stats with flag i set for each active bond i of the condition kind whose
    // flag was 0 (only for a hero in the lineup). The stats given show the same flags after it:
    // the copy shares its flags with them.
    UnitStats MarkLineupBonds(uint8_t slot, UnitStats& extra, uint8_t kind, const Lineup* lineup = nullptr) const;
    // The same for the bonds active in extra and not in older.
    UnitStats MarkNewBonds(uint8_t slot, UnitStats& extra, const UnitStats& older, uint8_t kind,
                           const Lineup* lineup = nullptr) const;
    // The skill of skill slot 0 or 1 with the bonds: the last active bond whose first effect
    // replaces that skill gives its id; else the hero's own skill; 0 for another slot or an
    // empty slot.
    uint16_t GetSkillWithBonds(int32_t skillSlot, uint8_t slot, const UnitStats& extra) const;
    // The condition's text (subject: the template id whose own class kind 1 leaves out; met:
    // the colour of the kinds that colour by it); empty for an unknown kind.
    System::String* DescribeCondition(uint16_t bondId, uint16_t subjectTemplateId, bool met) const;
    // The effect's text: one or two attribute bonuses, or the replaced skill; empty otherwise.
    System::String* DescribeEffect(uint16_t bondId) const;

    static void RegisterClass(Runtime::ClassBuilder<BondRules>&) {}
};

void RegisterBondRuleClasses();
