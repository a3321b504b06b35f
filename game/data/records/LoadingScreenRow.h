// LoadingScreenRow: one loading-screen picture (its number) and the character (CharacterRow id)
// shown with it, keyed by a one-byte id. A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct LoadingScreenRow
{
    uint8_t id;
    uint8_t pictureNumber;
    uint16_t characterId;

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const LoadingScreenRow&) const = default;
    bool Equals(const LoadingScreenRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<LoadingScreenRow>& builder);
};
