// ActivityDef: one row of the activity definition table: the byte key the server's activity
// records name (their kind), the activity's 16-bit id, whether the server keeps times for it,
// its category and tab, its value array (the first two name the entry's feature; the pack and
// reward activities read further ones), the level and privilege it needs, the key of its link
// row and its amount array. A zeroed row (id 0, arrays null) stands for a missing one. A plain
// value; Init allocates the arrays. ActivityConfig is its name where a row is an activity tile's
// configuration (id its kind, minPrivilege and minLevel its two requirements, values 0 and 1
// its notice condition, amounts 6 to 9 its title, picture, subtitle and shortcut).
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct ActivityDef
{
    static constexpr int32_t kValueCount = 8;
    static constexpr int32_t kAmountCount = 8;

    uint8_t key;
    uint16_t id;
    uint8_t serverTimed;
    uint8_t category;
    uint8_t tab;
    System::ArrayOf<uint16_t>* values;
    uint8_t minLevel;
    uint8_t minPrivilege;
    uint16_t linkId;
    System::ArrayOf<uint32_t>* amounts;

    void Init(int32_t ignored);
    // Element index of values / amounts; 0 outside the array (or without one).
    uint16_t ValueAt(int32_t index) const;
    uint32_t AmountAt(int32_t index) const;

    // Field by field (arrays by reference), as the collections compare values.
    bool operator==(const ActivityDef&) const = default;
    bool Equals(const ActivityDef& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<ActivityDef>& builder);
};

using ActivityConfig = ActivityDef;
