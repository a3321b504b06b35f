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

    static void RegisterClass(Runtime::ClassBuilder<ItemRow>& builder)
    {
        builder.Field("id", &ItemRow::id, Runtime::kFieldPublic);
        builder.Field("nameText", &ItemRow::nameText, Runtime::kFieldPublic);
        builder.Field("descriptionText", &ItemRow::descriptionText, Runtime::kFieldPublic);
        builder.Field("type", &ItemRow::type, Runtime::kFieldPublic);
        builder.Field("grade", &ItemRow::grade, Runtime::kFieldPublic);
        builder.Field("value6", &ItemRow::value6, Runtime::kFieldPublic);
        builder.Field("value7", &ItemRow::value7, Runtime::kFieldPublic);
        builder.Field("value8", &ItemRow::value8, Runtime::kFieldPublic);
        builder.Field("refs", &ItemRow::refs, Runtime::kFieldPublic);
        builder.Field("bonuses", &ItemRow::bonuses, Runtime::kFieldPublic);
        builder.Field("bonus", &ItemRow::bonus, Runtime::kFieldPublic);
        builder.Field("value12", &ItemRow::value12, Runtime::kFieldPublic);
        builder.Field("value13", &ItemRow::value13, Runtime::kFieldPublic);
        builder.Field("extraTexts", &ItemRow::extraTexts, Runtime::kFieldPublic);
        builder.Field("value15", &ItemRow::value15, Runtime::kFieldPublic);
        builder.Field("value16", &ItemRow::value16, Runtime::kFieldPublic);
        builder.Field("value17", &ItemRow::value17, Runtime::kFieldPublic);
        builder.Field("value18", &ItemRow::value18, Runtime::kFieldPublic);
        builder.Field("extraTextA", &ItemRow::extraTextA, Runtime::kFieldPublic);
        builder.Field("extraTextB", &ItemRow::extraTextB, Runtime::kFieldPublic);
        builder.Field("flags", &ItemRow::flags, Runtime::kFieldPublic);
    }
};
