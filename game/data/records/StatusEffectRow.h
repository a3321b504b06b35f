// StatusEffectRow: one status effect of the status-effect table, keyed by id: its name and
// description text ids, the timed event it plays (TimedEventRow id) and where, its icon, its
// skill effect (SkillEffectRow id) and a 16-bit option flag word, among values the client
// passes on. A plain value; the battle and feature code keep copies of rows.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct StatusEffectRow
{
    uint16_t id;
    uint32_t nameText;
    uint32_t descriptionText;
    uint16_t value4;
    uint8_t value5;
    uint16_t effectEventId;
    uint8_t attachPoint;
    uint16_t iconNumber;
    uint8_t value9;
    uint8_t value10;
    uint8_t value11;
    uint16_t skillEffectId;
    uint16_t optionFlags;

    void Clear() { *this = StatusEffectRow{}; }
    // nameText, descriptionText, zeros kept.
    System::ArrayOf<uint32_t>* GetReferencedIds();
    bool HasFlag1() const;
    bool HasFlag2() const;
    bool HasFlag3() const;
    bool HasFlag4() const;

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const StatusEffectRow&) const = default;
    bool Equals(const StatusEffectRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<StatusEffectRow>& builder);
};
