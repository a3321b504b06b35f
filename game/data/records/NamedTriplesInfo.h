// The named triple lists of the (6, 6) and (19, 7) server messages: TripleEntry (three 16-bit
// values), NamedTriplesInfo (a name, six triple slots of which a message fills the first n, a
// value), NamedTriplesEntry (a name and two triples) and TripleGroupInfo (three named entries
// and a value). Plain values. Init allocates new arrays; Reset empties the texts, zeroes the
// values and clears the entries of the arrays the record already holds, keeping those arrays
// (NullReferenceException when an array is missing).
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

struct TripleEntry
{
    uint16_t value1;
    uint16_t value2;
    uint16_t value3;

    void Init(int32_t ignored) { *this = TripleEntry{}; }
    void Clear() { *this = TripleEntry{}; }

    static void RegisterClass(Runtime::ClassBuilder<TripleEntry>& builder);
};

struct NamedTriplesInfo
{
    static constexpr int32_t kTripleCount = 6;
    // The name travels as a fixed text of this many characters.
    static constexpr int32_t kNameLength = 16;

    System::String* name;
    System::ArrayOf<TripleEntry>* triples;
    uint32_t value3;

    void Init(int32_t ignored);
    void Reset();

    static void RegisterClass(Runtime::ClassBuilder<NamedTriplesInfo>& builder);
};

struct NamedTriplesEntry
{
    static constexpr int32_t kTripleCount = 2;

    System::String* name;
    System::ArrayOf<TripleEntry>* triples;

    void Init(int32_t ignored);
    void Reset();

    static void RegisterClass(Runtime::ClassBuilder<NamedTriplesEntry>& builder);
};

struct TripleGroupInfo
{
    static constexpr int32_t kMemberCount = 3;

    System::ArrayOf<NamedTriplesEntry>* members;
    uint32_t value2;

    // value2 0, three members each after its Init.
    void Init(int32_t ignored);
    // value2 0 and Reset of each of the three members in place.
    void Reset();

    static void RegisterClass(Runtime::ClassBuilder<TripleGroupInfo>& builder);
};
