/*
 * Sets the starting values of an owned-item group and its nested slots, items and parts, and
 * registers the fields of each level with the runtime's class builder.
 */
#include "game/data/records/OwnedItemGroup.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

void WordPairItem::RegisterClass(Runtime::ClassBuilder<WordPairItem>& builder)
{
    RECORD_FIELD(builder, WordPairItem, wordA);
    RECORD_FIELD(builder, WordPairItem, wordB);
}

void OwnedItemInfo::Init(int32_t)
{
    *this = OwnedItemInfo{};
    // Must follow the reset above, which sets parts to null; in the other order the new array
    // would be lost.
    parts = System::ArrayOf<WordPairItem>::New(kPartCount);
}

void OwnedItemInfo::RegisterClass(Runtime::ClassBuilder<OwnedItemInfo>& builder)
{
    RECORD_FIELD(builder, OwnedItemInfo, id);
    RECORD_FIELD(builder, OwnedItemInfo, wordA);
    RECORD_FIELD(builder, OwnedItemInfo, byteA);
    RECORD_FIELD(builder, OwnedItemInfo, byteB);
    RECORD_FIELD(builder, OwnedItemInfo, byteC);
    RECORD_FIELD(builder, OwnedItemInfo, wordB);
    RECORD_FIELD(builder, OwnedItemInfo, attrs);
    // Uses the same constant as Init, so the registered length and the allocated length stay
    // equal.
    RECORD_FIELD_LENGTH(builder, OwnedItemInfo, parts, kPartCount);
}

void OwnedItemSlot::Init(int32_t)
{
    state = 255;
    item.Init(0);
}

void OwnedItemSlot::RegisterClass(Runtime::ClassBuilder<OwnedItemSlot>& builder)
{
    RECORD_FIELD(builder, OwnedItemSlot, state);
    RECORD_FIELD(builder, OwnedItemSlot, item);
}

void OwnedItemGroup::Init(int32_t)
{
    state = 255;
    value = 0;
    name = System::String::GetEmpty();
    // These slots start zeroed, so state is 0 here, not 255, and item.parts is null until the slot
    // is filled or given its own Init.
    slots = System::ArrayOf<OwnedItemSlot>::New(kSlotCount);
}

void OwnedItemGroup::RegisterClass(Runtime::ClassBuilder<OwnedItemGroup>& builder)
{
    RECORD_FIELD(builder, OwnedItemGroup, state);
    RECORD_FIELD(builder, OwnedItemGroup, value);
    RECORD_FIELD_LENGTH(builder, OwnedItemGroup, name, kNameLength);
    RECORD_FIELD_LENGTH(builder, OwnedItemGroup, slots, kSlotCount);
}
