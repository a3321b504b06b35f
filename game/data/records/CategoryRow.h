// List, name and category rows: ItemListRow (12 item references), FeatureListRow (a feature
// entry with two parts), RandomNameRow (five name parts), CategoryRow (two item entries and five
// steps with two categories). Plain values; Init allocates the arrays.
#pragma once

#include "game/data/tables/ItemRow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

struct ItemListRow
{
    uint16_t id;
    System::ArrayOf<ItemRefEntry>* items;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<ItemListRow>& builder);
};

struct FeatureListEntry
{
    uint16_t value1;
    uint8_t value2;
    uint8_t value3;
    uint8_t value4;

    static void RegisterClass(Runtime::ClassBuilder<FeatureListEntry>& builder);
};

struct FeatureListRow
{
    static constexpr int32_t kEntryCount = 2;

    uint16_t id;
    uint8_t value2;
    uint16_t value3;
    uint8_t value4;
    uint8_t value5;
    uint16_t itemId;
    uint8_t value7;
    uint16_t value8;
    int32_t value9;
    int32_t value10;
    uint8_t value11;
    uint8_t value12;
    uint8_t value13;
    uint16_t value14;
    uint16_t value15;
    uint8_t value16;
    uint16_t value17;
    uint8_t value18;
    uint32_t value19;
    uint8_t value20;
    System::ArrayOf<FeatureListEntry>* entries;

    void Init(int32_t ignored);
    // value19.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const FeatureListRow&) const = default;
    bool Equals(const FeatureListRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<FeatureListRow>& builder);
};

struct RandomNameRow
{
    uint16_t id;
    System::String* part1;
    System::String* part2;
    System::String* part3;
    System::String* part4;
    System::String* part5;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<RandomNameRow>& builder);
};

struct CategoryItemEntry
{
    uint16_t value1;
    uint8_t value2;

    void Clear() { *this = CategoryItemEntry{}; }

    static void RegisterClass(Runtime::ClassBuilder<CategoryItemEntry>& builder);
};

struct CategoryStepEntry
{
    uint8_t value1;
    uint8_t value2;
    uint32_t value3;
    uint32_t value4;
    uint32_t value5;
    uint16_t value6;

    void Clear() { *this = CategoryStepEntry{}; }

    static void RegisterClass(Runtime::ClassBuilder<CategoryStepEntry>& builder);
};

struct CategoryRow
{
    uint8_t id;
    System::ArrayOf<CategoryItemEntry>* entries;
    System::ArrayOf<CategoryStepEntry>* steps;
    uint8_t category1;
    uint8_t category2;
    uint16_t value4;
    uint8_t value5;

    void Init(int32_t ignored);

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const CategoryRow&) const = default;
    bool Equals(const CategoryRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<CategoryRow>& builder);
};
