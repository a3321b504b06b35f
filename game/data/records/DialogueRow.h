// DialogueRow: one dialogue of the dialogue table: 30 lines (DialogueLineEntry: a kind, 1 when
// new, three values and the seven text ids of the line and its choices). A plain value; Init
// allocates every line with its values.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct DialogueLineEntry
{
    static constexpr int32_t kValueCount = 7;

    uint8_t kind;
    uint8_t value2;
    uint8_t value3;
    uint8_t value4;
    System::ArrayOf<uint32_t>* values;

    // kind 1, the values 0, values 7 zeros.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<DialogueLineEntry>& builder);
};

struct DialogueRow
{
    static constexpr int32_t kLineCount = 30;

    uint32_t id;
    System::ArrayOf<DialogueLineEntry>* lines;

    void Init(int32_t ignored);
    // Every non-zero text id of the lines in order (lines without values skipped); null when
    // none is, or without lines.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const DialogueRow&) const = default;
    bool Equals(const DialogueRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<DialogueRow>& builder);
};
