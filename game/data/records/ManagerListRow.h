// ManagerListRow: one row of a feature manager's list, keyed by its id: two referenced ids
// (value3, value11) among values the manager passes on. NoticeTextRow: a notice's text id and
// the value handed with it to the floating-text display. Plain values; NoticeTextRow::Init
// zeroes its fields.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct ManagerListRow
{
    uint8_t id;
    uint8_t value2;
    uint32_t value3;
    uint8_t value4;
    uint16_t value5;
    uint16_t value6;
    uint8_t value7;
    uint16_t value8;
    uint16_t value9;
    uint32_t value10;
    uint32_t value11;
    uint8_t value12;
    uint32_t value13;

    // value3, value11 (zeros included).
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const ManagerListRow&) const = default;
    bool Equals(const ManagerListRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<ManagerListRow>& builder);
};

struct NoticeTextRow
{
    uint16_t id;
    uint32_t text;
    uint16_t parameter;

    void Init(int32_t ignored) { *this = NoticeTextRow{}; }
    // text (zero included).
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const NoticeTextRow&) const = default;
    bool Equals(const NoticeTextRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<NoticeTextRow>& builder);
};
