// CharacterRow: one character of the character table, keyed by id: its name and description
// text ids, grade, class and type, the ids of its three models (ModelRow) and the parameter an
// actor built from it carries, its linked item, five-value attribute blocks and the six sets
// the player can activate (values29), among values the client passes on. A plain value; a
// zero row (id 0, arrays null) stands for a missing character. Init allocates every array
// with its fixed length.
#pragma once

#include "game/data/records/AttributeFiveEntry.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct CharacterRow
{
    static constexpr int32_t kSetCount = 6;

    uint16_t id;
    uint16_t value2;
    uint8_t colorIndex;
    uint8_t value4;
    uint8_t value5;
    uint8_t value6;
    uint32_t value7;
    uint32_t nameText;
    uint8_t grade;
    uint8_t classKind;
    uint8_t typeKind;
    System::ArrayOf<uint16_t>* modelIds;
    uint16_t value13;
    uint16_t actorParam;
    uint8_t value15;
    AttributeFiveEntry valuesA;
    AttributeFiveEntry valuesB;
    uint16_t value18;
    uint8_t iconNumber;
    uint16_t linkedItemId;
    System::ArrayOf<uint16_t>* values21;
    System::ArrayOf<uint16_t>* values22;
    uint8_t value23;
    System::ArrayOf<uint16_t>* values24;
    uint8_t value25;
    System::ArrayOf<uint16_t>* values26;
    uint8_t value27;
    uint32_t descriptionText;
    System::ArrayOf<uint16_t>* values29;
    uint32_t value30;
    AttributeFiveEntry valuesC;
    uint16_t value32;
    uint8_t value33;
    System::ArrayOf<int32_t>* values34;
    uint16_t value35;
    uint16_t flags;

    void Init(int32_t ignored);
    // value7, nameText, value30, descriptionText, zeros kept.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const CharacterRow&) const = default;
    bool Equals(const CharacterRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<CharacterRow>& builder);
};
