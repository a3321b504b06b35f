// GuidePageRow: one page of the guide, keyed by its id: the (key, step) pair the guide matches
// (a first of 0 applies to any request), values among sixteen signed ones, the next page of the
// chain and ten texts of its own. A plain value (no Init).
#pragma once

#include "game/data/records/ShortPairRecord.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

struct GuidePageRow
{
    static constexpr int32_t kTextCount = 10;

    uint16_t id;
    ShortPairEntry match;
    uint8_t value3;
    uint8_t value4;
    uint32_t value5;
    int32_t value6;
    int32_t value7;
    uint8_t value8;
    int32_t value9;
    int32_t value10;
    int32_t value11;
    int32_t value12;
    int32_t value13;
    int32_t value14;
    int32_t value15;
    int32_t value16;
    int32_t value17;
    int32_t value18;
    int32_t value19;
    int32_t value20;
    int32_t value21;
    int32_t value22;
    uint16_t nextId;
    uint8_t value24;
    System::String* text1;
    System::String* text2;
    System::String* text3;
    System::String* text4;
    System::String* text5;
    System::String* text6;
    System::String* text7;
    System::String* text8;
    System::String* text9;
    System::String* text10;

    // value5 (never null).
    System::ArrayOf<uint32_t>* GetReferencedIds();
    // A new array of the ten texts in field order (null texts stay null).
    System::ArrayOf<System::String*>* GetTexts() const;

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const GuidePageRow&) const = default;
    bool Equals(const GuidePageRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<GuidePageRow>& builder);
};
