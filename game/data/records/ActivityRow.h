// ActivityRow: one activity of the activity table: its category (1 when new), kind, name
// texts, the flags that mark it done, unlock and require it, its level, use limit and counter,
// and its tracking texts. A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct ActivityRow
{
    uint32_t id;
    uint16_t value2;
    uint8_t category;
    uint8_t kind;
    uint32_t nameText;
    uint32_t value6;
    uint32_t altNameText;
    uint16_t value8;
    uint16_t value9;
    int32_t value10;
    int32_t value11;
    uint16_t value12;
    uint16_t value13;
    uint16_t doneFlag;
    uint16_t value15;
    uint16_t requiredLevel;
    uint8_t useLimit;
    uint16_t counterSlot;
    uint8_t value19;
    uint8_t value20;
    uint8_t value21;
    uint16_t unlockFlag;
    uint16_t requiredFlagA;
    uint16_t requiredFlagB;
    uint32_t trackText;
    uint16_t requiredFlagC;
    uint32_t trackText2;
    uint8_t edition;

    // category 1, every other field 0.
    void Init(int32_t ignored);
    // nameText, value6, altNameText, trackText, trackText2.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const ActivityRow&) const = default;
    bool Equals(const ActivityRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<ActivityRow>& builder);
};
