// LabelledValueEntry: a value with the label a feature shows for it, kept by feature code: three
// bytes, three words, the label text and two 32-bit values (the second the labelled value). A
// plain value; Init allocates values.
#pragma once

#include "game/data/records/IntDuoEntry.h"
#include "game/data/records/OwnedEntryInfo.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

struct LabelledValueEntry
{
    static constexpr int32_t kValueCount = 2;

    uint8_t byteA;
    uint8_t byteB;
    uint8_t byteC;
    uint16_t wordA;
    System::String* label;
    uint16_t wordB;
    System::ArrayOf<uint32_t>* values;
    uint16_t wordC;
    int32_t valueA;

    // Every number 0, label empty, values a new array of 2 zeros.
    void Init(int32_t ignored);
    // valuePair is (value, text id), wordPair two words. values[1] = the value; when the text of
    // the text id is not empty, label = that text formatted with values[1] and byteB (an empty
    // text keeps the label); wordB and wordC = the two words. A values array shorter than 2 raises
    // IndexOutOfRangeException; a text that is not a valid format raises FormatException.
    void SetLabel(IntDuoEntry valuePair, WordPairEntry wordPair);

    static void RegisterClass(Runtime::ClassBuilder<LabelledValueEntry>& builder);
};
