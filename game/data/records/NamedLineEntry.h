// NamedLineEntry: one named line as the server sends it (94 bytes on the wire; both texts are
// fixed texts of 16 characters): an id, two texts, three marks (MarkEntry) and values carried
// for the feature that shows it. Plain values; Init gives empty texts and 3 zeroed marks.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

struct MarkEntry
{
    uint16_t word;
    uint8_t byteA;
    uint8_t byteB;

    void Clear() { *this = MarkEntry{}; }

    static void RegisterClass(Runtime::ClassBuilder<MarkEntry>& builder);
};

struct NamedLineEntry
{
    static constexpr int32_t kTextLength = 16;
    static constexpr int32_t kMarkCount = 3;
    static constexpr int32_t kWireSize = 94;

    int32_t id;
    System::String* textA;
    uint8_t byteA;
    int32_t valueA;
    int32_t valueB;
    uint16_t wordA;
    System::ArrayOf<MarkEntry>* marks;
    System::String* textB;
    uint8_t byteB;
    uint16_t wordB;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<NamedLineEntry>& builder);
};
