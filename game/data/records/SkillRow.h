// SkillRow: one skill of the skill table, keyed by id: its three text ids, category, the
// battle flags and the counter value it needs to be offered, five value pairs, its icon and
// effect (SkillEffectRow id) and a 16-bit flag word, among values the client passes on. A plain
// value; Init allocates the arrays with their fixed lengths.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

// A 16-bit value and an 8-bit one, as the skill table stores them.
struct SkillPairEntry
{
    uint16_t value1;
    uint8_t value2;

    static void RegisterClass(Runtime::ClassBuilder<SkillPairEntry>& builder);
};

struct SkillRow
{
    static constexpr int32_t kPairCount = 5;
    static constexpr int32_t kValues25Count = 2;

    uint16_t id;
    uint32_t nameText;
    uint32_t descriptionText;
    uint32_t extraText;
    uint32_t value5;
    uint8_t value6;
    uint8_t value7;
    uint8_t value8;
    uint8_t category;
    uint8_t value10;
    uint8_t value11;
    uint8_t value12;
    uint8_t battleFlags;
    uint8_t value14;
    uint8_t value15;
    uint16_t requiredValue;
    uint8_t value17;
    uint16_t value18;
    uint8_t value19;
    uint8_t value20;
    System::ArrayOf<SkillPairEntry>* pairs;
    uint8_t value22;
    uint8_t value23;
    uint16_t iconNumber;
    System::ArrayOf<uint32_t>* values25;
    uint16_t effectId;
    uint8_t value27;
    uint16_t flags;

    void Init(int32_t ignored);
    // nameText, descriptionText, extraText, value5, zeros kept.
    System::ArrayOf<uint32_t>* GetReferencedIds();
    bool HasFlag1() const;
    bool HasFlag2() const;
    bool HasFlag3() const;
    bool HasFlag4() const;
    bool HasFlag5() const;

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const SkillRow&) const = default;
    bool Equals(const SkillRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<SkillRow>& builder);
};
