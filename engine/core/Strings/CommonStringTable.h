// `CommonStringTable`: the hash table that finds a text in the common-strings buffer. Every text
// of the buffer (the 99 names and the trailing empty text) is an entry {ELF hash, pointer into the
// buffer}; the entries sit in 19 packed buckets (hash modulo 19), each in buffer order.
//
// One global table, made by `CreateCommonStringTable` in the run-time static creation pass and
// freed by `DestroyCommonStringTable` at shutdown (both on the main thread). Between the two, any
// thread may look texts up; before and after, lookups scan the buffer itself with the same result.
#pragma once

#include "engine/core/Containers/DynamicArray.h"

#include <cstdint>

struct CommonStringEntry
{
    uint32_t hash;
    const char* text;
};

class CommonStringTable
{
public:
    static constexpr uint32_t kBucketCount = 19;

    // Builds the buckets from the buffer and shrinks each to its size.
    CommonStringTable();

    const DynamicArray<CommonStringEntry>& GetBucket(uint32_t index) const { return m_Buckets[index]; }
    // Null for null; a pointer already inside the buffer as it is; else the first entry of the
    // text's bucket with an equal hash and equal bytes, or null.
    const char* Find(const char* text) const;

private:
    DynamicArray<CommonStringEntry> m_Buckets[kBucketCount];
};

// The ELF hash over the text's bytes, each taken as a signed 8-bit value.
uint32_t HashCommonString(const char* text);

void CreateCommonStringTable(void* = nullptr);
void DestroyCommonStringTable(void* = nullptr);
// The global table, or null outside its lifetime.
const CommonStringTable* GetCommonStringTable();
