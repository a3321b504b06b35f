/*
 * Reports the three ids a category list row refers to and registers the row's fields, marking it
 * as an IReferencedIdSource. Nothing is cached: each GetReferencedIds call makes a new array from
 * the current values.
 */
#include "game/data/records/CategoryListRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

System::ArrayOf<uint32_t>* CategoryListRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(3);
    // value16 is a 32-bit value too but is not among the referenced ids.
    ids->At(0) = value13;
    ids->At(1) = value14;
    ids->At(2) = value15;
    return ids;
}

void CategoryListRow::RegisterClass(Runtime::ClassBuilder<CategoryListRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, CategoryListRow, id);
    RECORD_FIELD(builder, CategoryListRow, category);
    RECORD_FIELD(builder, CategoryListRow, value3);
    RECORD_FIELD(builder, CategoryListRow, value4);
    RECORD_FIELD(builder, CategoryListRow, value5);
    RECORD_FIELD(builder, CategoryListRow, value6);
    RECORD_FIELD(builder, CategoryListRow, value7);
    // This only declares the length 5; the row has no method that allocates values8, so code that
    // gets a fresh row must expect null.
    RECORD_FIELD_LENGTH(builder, CategoryListRow, values8, kValues8Count);
    RECORD_FIELD(builder, CategoryListRow, value9);
    RECORD_FIELD(builder, CategoryListRow, value10);
    RECORD_FIELD(builder, CategoryListRow, value11);
    RECORD_FIELD(builder, CategoryListRow, value12);
    RECORD_FIELD(builder, CategoryListRow, value13);
    RECORD_FIELD(builder, CategoryListRow, value14);
    RECORD_FIELD(builder, CategoryListRow, value15);
    RECORD_FIELD(builder, CategoryListRow, value16);
}
