// MixedRecord and MixedRecordExt: texts, flags and 64-bit values kept by feature code (the
// extension adds an int, a byte, a text and more bytes). FixedNameRecord (handed to native code
// as a fixed buffer of 17 one-byte characters) and NameRecord hold one name. Plain values.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

struct FixedNameRecord
{
    static constexpr int32_t kNativeLength = 17;

    System::String* name;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<FixedNameRecord>& builder);
};

struct NameRecord
{
    System::String* name;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<NameRecord>& builder);
};

struct MixedRecord
{
    System::String* textA;
    bool flagA;
    bool flagB;
    int64_t longA;
    int64_t longB;
    int64_t longC;
    int64_t longD;
    System::String* textB;
    int64_t longE;
    System::String* textC;
    uint8_t byteA;
    System::ArrayOf<uint8_t>* bytes;

    static void RegisterClass(Runtime::ClassBuilder<MixedRecord>& builder);
};

struct MixedRecordExt
{
    MixedRecord base;
    int32_t intA;
    uint8_t byteB;
    System::String* textD;
    System::ArrayOf<uint8_t>* moreBytes;

    static void RegisterClass(Runtime::ClassBuilder<MixedRecordExt>& builder);
};
