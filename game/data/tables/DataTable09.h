// DataTable09: one row of the skill table as its file lays it out, keyed by id (the skill id a
// unit's skill list names): three text ids, category and battle bytes, five (uint16, uint8)
// pairs, icon number, effect id and a 16-bit flag word. A plain value; a read row holds
// exactly kPairCount pairs and kValues25Count values25.
#pragma once

#include "game/data/tables/WordByteEntry.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct DataTable09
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
    System::ArrayOf<WordByteEntry>* pairs;
    uint8_t value22;
    uint8_t value23;
    uint16_t iconNumber;
    System::ArrayOf<uint32_t>* values25;
    uint16_t effectId;
    uint8_t value27;
    uint16_t flags;

    static void RegisterClass(Runtime::ClassBuilder<DataTable09>& builder);
};
