/*
 * Registers the link element and the row that holds an array of them, and prepares a row with key
 * 0.
 */
#include "game/data/records/LinkRow.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void LinkItem::RegisterClass(Runtime::ClassBuilder<LinkItem>& builder)
{
    RECORD_FIELD(builder, LinkItem, value);
    RECORD_FIELD(builder, LinkItem, captionText);
    RECORD_FIELD(builder, LinkItem, tableId);
    RECORD_FIELD(builder, LinkItem, flagId);
}

void LinkRow::Init(int32_t)
{
    key = 0;
    // After this GetItemCount answers 10 even though no element is filled in; it counts array
    // places, not used elements.
    items = System::ArrayOf<LinkItem>::New(kItemCount);
}

void LinkRow::RegisterClass(Runtime::ClassBuilder<LinkRow>& builder)
{
    RECORD_FIELD(builder, LinkRow, key);
    RECORD_FIELD_LENGTH(builder, LinkRow, items, kItemCount);
}
