// ForbiddenWordRow: one row of the forbidden-word table: an id (the key; ids run from 1 to the
// row count), a word that an entered text may not be, and the chat exemption (1: the chat-text
// check passes the word over). A plain value; a zero row has id 0 and a null word.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

#include <cstdint>

struct ForbiddenWordRow
{
    uint16_t id;
    System::String* word;
    uint8_t chatExempt;

    // id 0, word empty, chatExempt 0.
    void Init(int32_t ignored);

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const ForbiddenWordRow&) const = default;
    bool Equals(const ForbiddenWordRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<ForbiddenWordRow>& builder)
    {
        builder.Field("id", &ForbiddenWordRow::id, Runtime::kFieldPublic);
        builder.Field("word", &ForbiddenWordRow::word, Runtime::kFieldPublic);
        builder.Field("chatExempt", &ForbiddenWordRow::chatExempt, Runtime::kFieldPublic);
    }
};
