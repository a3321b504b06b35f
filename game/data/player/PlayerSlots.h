// The small records of the player's tables: a counter slot (an id, 0 = free, and its value), a
// keyed slot (a key and the values stored with it, kept and returned whole), a stage's star
// entry (stars earned and the most possible) and the last counter-slot change. Plain values.
#pragma once

#include "game/data/AttributeSets.h"

#include <cstdint>

struct CounterSlot
{
    uint16_t id = 0;
    uint16_t value = 0;
};

struct KeyedSlot
{
    uint16_t key = 0;
    uint16_t valueA = 0;
    uint32_t valueB = 0;
};

struct StarEntry
{
    uint8_t stars = 0;
    uint8_t maxStars = 0;
};

struct CounterChange
{
    // 2: a slot was set to a nonzero id; 0: a slot was cleared.
    static constexpr uint8_t kSet = 2;
    static constexpr uint8_t kCleared = 0;

    uint16_t id = 0;
    uint16_t value = 0;
    uint8_t kind = 0;
};

// One of the player's timed effects: its kind, the value it adds and the value it takes away,
// two attribute blocks and its effect key. A zeroed slot holds no effect.
struct EffectSlot
{
    uint8_t effectKind = 0;
    int32_t plusValue = 0;
    int32_t minusValue = 0;
    AttributeBonus effectBlockA{};
    AttributeBonus effectBlockB{};
    uint16_t effectKey = 0;
};

// The values derived for one unit slot: its computed attributes (the attribute calculation's
// result, kept without its equipment list; the unlocked bonus slots' mask goes in with the next
// calculation), its power, its equipment table (ten item indices, -1 = empty, by equipment slot)
// and its equipment bonus (the worn items' bonus bytes, wrapping), six flags of its own, and its
// bonds: the mask of the active ones (bit i: bond i of its template's list) and a flag per bond
// position that the lineup rules set for bonds they announced.
struct UnitStats
{
    static constexpr int32_t kEquipSlotCount = 10;

    FinalAttributes values{};
    int32_t power = 0;
    static constexpr int32_t kFlagCount = 6;

    int16_t equipSlots[kEquipSlotCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    uint8_t equipBonus = 0;
    // The model size class the unit's battle record takes (0, the ordinary size, until what
    // dresses the unit sets another).
    uint8_t sizeClass = 0;
    bool flags[kFlagCount] = {};
    static constexpr int32_t kBondCount = 8;
    uint8_t bondMask = 0;
    uint8_t bondFlags[kBondCount] = {};
};
