// ItemRow: one row of the item table, keyed by id: the item's name and description text ids,
// type, grade (1 to 5), references (for a pack item the first names its pack row), attribute
// bonuses, extra text ids and its 16 flags, among values the client passes on. A plain value;
// a zero row (id 0) stands for a missing item, its arrays null.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct ItemRefEntry
{
    uint8_t kind;
    uint16_t itemId;
    uint16_t amount;

    static void RegisterClass(Runtime::ClassBuilder<ItemRefEntry>& builder)
    {
        builder.Field("kind", &ItemRefEntry::kind, Runtime::kFieldPublic);
        builder.Field("itemId", &ItemRefEntry::itemId, Runtime::kFieldPublic);
        builder.Field("amount", &ItemRefEntry::amount, Runtime::kFieldPublic);
    }
};

struct AttributeBonusEntry
{
    uint8_t attribute;
    uint16_t value;

    static void RegisterClass(Runtime::ClassBuilder<AttributeBonusEntry>& builder)
    {
        builder.Field("attribute", &AttributeBonusEntry::attribute, Runtime::kFieldPublic);
        builder.Field("value", &AttributeBonusEntry::value, Runtime::kFieldPublic);
    }
};

// The same layout as AttributeBonusEntry, held once in an item row.
struct ItemBonusEntry
{
    uint8_t attribute;
    uint16_t value;

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const ItemBonusEntry&) const = default;
    bool Equals(const ItemBonusEntry& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<ItemBonusEntry>& builder)
    {
        builder.Field("attribute", &ItemBonusEntry::attribute, Runtime::kFieldPublic);
        builder.Field("value", &ItemBonusEntry::value, Runtime::kFieldPublic);
    }
};

struct ItemRow
{
    static constexpr int32_t kRefCount = 2;
    static constexpr int32_t kBonusCount = 4;
    static constexpr int32_t kExtraTextCount = 3;

    uint16_t id;
    uint32_t nameText;
    uint32_t descriptionText;
    uint8_t type;
    uint8_t grade;
    uint16_t value6;
    uint8_t value7;
    uint8_t value8;
    System::ArrayOf<ItemRefEntry>* refs;
    System::ArrayOf<AttributeBonusEntry>* bonuses;
    ItemBonusEntry bonus;
    uint16_t value12;
    uint16_t value13;
    System::ArrayOf<uint32_t>* extraTexts;
    uint16_t value15;
    uint16_t value16;
    uint32_t value17;
    uint16_t value18;
    uint32_t extraTextA;
    uint32_t extraTextB;
    uint16_t flags;

    // Every number 0, the bonus zeroed; refs 2, bonuses 4 and extraTexts 3 zeroed elements (the
    // three extra texts the file carries and GetReferencedIds walks).
    void Init(int32_t ignored);
    // nameText, descriptionText, the three extraTexts, extraTextA, extraTextB; fewer than three
    // extra texts raise IndexOutOfRangeException, none NullReferenceException.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const ItemRow&) const = default;
    bool Equals(const ItemRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<ItemRow>& builder);
};
