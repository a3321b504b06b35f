// InfoRecord: mixed numbers and two fixed texts (16 and 64 characters) as the server sends
// them. NamedInfoRecord: an id with two fixed texts of 16 characters among values several
// features read. Plain values; Init gives empty texts and every number 0.
#pragma once

#include "game/data/records/IntDuoEntry.h"
#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace System
{
class String;
}

struct InfoRecord
{
    static constexpr int32_t kTextALength = 16;
    static constexpr int32_t kTextBLength = 64;

    int32_t intA;
    System::String* textA;
    uint8_t byteA;
    uint8_t byteB;
    int32_t intB;
    int32_t intC;
    int32_t intD;
    int32_t intE;
    IntDuoEntry pair;
    int32_t intF;
    uint8_t byteC;
    int32_t intG;
    int32_t intH;
    int32_t intI;
    int32_t intJ;
    uint16_t wordA;
    uint8_t byteD;
    int32_t intK;
    int32_t intL;
    int32_t intM;
    int32_t intN;
    uint16_t wordB;
    System::String* textB;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<InfoRecord>& builder);
};

struct NamedInfoRecord
{
    static constexpr int32_t kTextLength = 16;

    int32_t intA;
    System::String* textA;
    uint8_t byteA;
    uint16_t wordA;
    uint16_t wordB;
    uint16_t wordC;
    uint8_t byteB;
    uint8_t byteC;
    System::String* textB;
    int32_t intB;
    uint8_t byteD;
    uint8_t byteE;
    bool flag;
    uint16_t wordD;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<NamedInfoRecord>& builder);
};
