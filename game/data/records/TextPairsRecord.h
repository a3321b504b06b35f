// TextIntsRecord: a text and three values kept by a feature. TextPairsRecord: a text, values and
// five word pairs; Reset keeps its pairs array. Plain values.
#pragma once

#include "game/data/records/OwnedItemGroup.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

struct TextIntsRecord
{
    System::String* text;
    int32_t intA;
    int32_t intB;
    int32_t intC;

    // text empty, the values 0 (Init and Reset alike).
    void Init(int32_t ignored) { Reset(); }
    void Reset();

    static void RegisterClass(Runtime::ClassBuilder<TextIntsRecord>& builder);
};

struct TextPairsRecord
{
    static constexpr int32_t kPairCount = 5;

    System::String* text;
    uint16_t wordA;
    uint16_t wordB;
    uint16_t wordC;
    int32_t intA;
    System::ArrayOf<WordPairItem>* pairs;

    // text empty, numbers 0, pairs a new array of 5 zeroed pairs.
    void Init(int32_t ignored);
    // As Init, but the existing pairs are zeroed in place (missing pairs raise
    // NullReferenceException).
    void Reset();
    // Both values of every position of pairs from the source (a shorter source raises
    // IndexOutOfRangeException).
    void SetPairs(System::ArrayOf<WordPairItem>* source);

    static void RegisterClass(Runtime::ClassBuilder<TextPairsRecord>& builder);
};
