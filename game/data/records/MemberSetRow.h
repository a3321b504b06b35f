// MemberSetRow: a set of six members (ids) under a text id. A plain value; Init allocates the
// members.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct MemberSetRow
{
    static constexpr int32_t kMemberCount = 6;

    uint16_t id;
    uint32_t text;
    uint8_t kind;
    System::ArrayOf<uint16_t>* members;
    uint8_t value5;
    uint16_t value6;
    uint8_t value7;
    uint16_t value8;

    void Init(int32_t ignored);
    // text.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const MemberSetRow&) const = default;
    bool Equals(const MemberSetRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<MemberSetRow>& builder);
};
