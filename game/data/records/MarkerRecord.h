// MarkerRecord: a marker the world presentation shows: an id, a position, a colour (the first
// colour of the colour table by default), two texts and two bytes. SmallFlagRecord: two bytes,
// a word and a flag. Plain values.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace System
{
class String;
}

struct MarkerRecord
{
    uint16_t id;
    NuvraEngine::Vector2 position;
    NuvraEngine::Color32 color;
    System::String* textA;
    System::String* textB;
    uint8_t byteA;
    uint8_t byteB;

    // id 0, position (0, 0), the colour table's first colour, empty texts, byteA 255, byteB 1.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<MarkerRecord>& builder);
};

struct SmallFlagRecord
{
    uint8_t byteA;
    uint16_t word;
    uint8_t byteB;
    bool flag;

    void Clear() { *this = SmallFlagRecord{}; }

    static void RegisterClass(Runtime::ClassBuilder<SmallFlagRecord>& builder);
};
