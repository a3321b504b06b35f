/*
 * Sets up and registers the item list, feature list, random name and category rows together with
 * their entry types. Each Init zeroes the plain fields, then makes the arrays or fills in empty
 * strings, so a new row's references are set before any data is read into it. Array lengths come
 * from constants used again in RegisterClass, which keeps the allocated and declared lengths
 * equal. The entry types have no Init, as they hold only numbers.
 */
#include "game/data/records/CategoryRow.h"

#include "game/data/records/GameConst.h"
#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

void ItemListRow::Init(int32_t)
{
    // Both fields are set one by one, so a new member of ItemListRow needs a line here.
    id = 0;
    items = System::ArrayOf<ItemRefEntry>::New(GameConst::ItemListLength);
}

void ItemListRow::RegisterClass(Runtime::ClassBuilder<ItemListRow>& builder)
{
    RECORD_FIELD(builder, ItemListRow, id);
    RECORD_FIELD_LENGTH(builder, ItemListRow, items, GameConst::ItemListLength);
}

void FeatureListEntry::RegisterClass(Runtime::ClassBuilder<FeatureListEntry>& builder)
{
    RECORD_FIELD(builder, FeatureListEntry, value1);
    RECORD_FIELD(builder, FeatureListEntry, value2);
    RECORD_FIELD(builder, FeatureListEntry, value3);
    RECORD_FIELD(builder, FeatureListEntry, value4);
}

void FeatureListRow::Init(int32_t)
{
    *this = FeatureListRow{};
    // Must follow the reset, which nulls entries. operator== compares this pointer, so two freshly
    // initialised rows are unequal even if their contents match.
    entries = System::ArrayOf<FeatureListEntry>::New(kEntryCount);
}

System::ArrayOf<uint32_t>* FeatureListRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(1);
    // Only value19 is reported; itemId is not, so a caller after the item has to read that field
    // itself.
    ids->At(0) = value19;
    return ids;
}

void FeatureListRow::RegisterClass(Runtime::ClassBuilder<FeatureListRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, FeatureListRow, id);
    RECORD_FIELD(builder, FeatureListRow, value2);
    RECORD_FIELD(builder, FeatureListRow, value3);
    RECORD_FIELD(builder, FeatureListRow, value4);
    RECORD_FIELD(builder, FeatureListRow, value5);
    RECORD_FIELD(builder, FeatureListRow, itemId);
    RECORD_FIELD(builder, FeatureListRow, value7);
    RECORD_FIELD(builder, FeatureListRow, value8);
    RECORD_FIELD(builder, FeatureListRow, value9);
    RECORD_FIELD(builder, FeatureListRow, value10);
    RECORD_FIELD(builder, FeatureListRow, value11);
    RECORD_FIELD(builder, FeatureListRow, value12);
    RECORD_FIELD(builder, FeatureListRow, value13);
    RECORD_FIELD(builder, FeatureListRow, value14);
    RECORD_FIELD(builder, FeatureListRow, value15);
    RECORD_FIELD(builder, FeatureListRow, value16);
    RECORD_FIELD(builder, FeatureListRow, value17);
    RECORD_FIELD(builder, FeatureListRow, value18);
    RECORD_FIELD(builder, FeatureListRow, value19);
    RECORD_FIELD(builder, FeatureListRow, value20);
    RECORD_FIELD_LENGTH(builder, FeatureListRow, entries, kEntryCount);
}

void RandomNameRow::Init(int32_t)
{
    id = 0;
    // An empty string instead of null lets the five parts be joined or measured before a reader
    // has filled them.
    part1 = System::String::GetEmpty();
    part2 = System::String::GetEmpty();
    part3 = System::String::GetEmpty();
    part4 = System::String::GetEmpty();
    part5 = System::String::GetEmpty();
}

void RandomNameRow::RegisterClass(Runtime::ClassBuilder<RandomNameRow>& builder)
{
    RECORD_FIELD(builder, RandomNameRow, id);
    RECORD_FIELD(builder, RandomNameRow, part1);
    RECORD_FIELD(builder, RandomNameRow, part2);
    RECORD_FIELD(builder, RandomNameRow, part3);
    RECORD_FIELD(builder, RandomNameRow, part4);
    RECORD_FIELD(builder, RandomNameRow, part5);
}

void CategoryItemEntry::RegisterClass(Runtime::ClassBuilder<CategoryItemEntry>& builder)
{
    RECORD_FIELD(builder, CategoryItemEntry, value1);
    RECORD_FIELD(builder, CategoryItemEntry, value2);
}

void CategoryStepEntry::RegisterClass(Runtime::ClassBuilder<CategoryStepEntry>& builder)
{
    RECORD_FIELD(builder, CategoryStepEntry, value1);
    RECORD_FIELD(builder, CategoryStepEntry, value2);
    RECORD_FIELD(builder, CategoryStepEntry, value3);
    RECORD_FIELD(builder, CategoryStepEntry, value4);
    RECORD_FIELD(builder, CategoryStepEntry, value5);
    RECORD_FIELD(builder, CategoryStepEntry, value6);
}

void CategoryRow::Init(int32_t)
{
    *this = CategoryRow{};
    // Both arrays hold plain number entries, so unlike a row with nested arrays no per-element
    // Init is needed. As in FeatureListRow, they come after the reset and make two new rows
    // compare unequal.
    entries = System::ArrayOf<CategoryItemEntry>::New(GameConst::CategoryEntryCount);
    steps = System::ArrayOf<CategoryStepEntry>::New(GameConst::CategoryStepCount);
}

void CategoryRow::RegisterClass(Runtime::ClassBuilder<CategoryRow>& builder)
{
    RECORD_FIELD(builder, CategoryRow, id);
    // The calls follow the struct's declaration order, which puts the arrays between id and
    // category1; keep new fields in step with it.
    RECORD_FIELD_LENGTH(builder, CategoryRow, entries, GameConst::CategoryEntryCount);
    RECORD_FIELD_LENGTH(builder, CategoryRow, steps, GameConst::CategoryStepCount);
    RECORD_FIELD(builder, CategoryRow, category1);
    RECORD_FIELD(builder, CategoryRow, category2);
    RECORD_FIELD(builder, CategoryRow, value4);
    RECORD_FIELD(builder, CategoryRow, value5);
}
