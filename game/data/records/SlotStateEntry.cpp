#include "game/data/records/SlotStateEntry.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

void SlotStateEntry::RegisterClass(Runtime::ClassBuilder<SlotStateEntry>& builder)
{
    RECORD_FIELD(builder, SlotStateEntry, kind);
    RECORD_FIELD(builder, SlotStateEntry, value2);
    RECORD_FIELD(builder, SlotStateEntry, value3);
    RECORD_FIELD(builder, SlotStateEntry, value4);
    RECORD_FIELD(builder, SlotStateEntry, value5);
}

void SlotValueEntry::RegisterClass(Runtime::ClassBuilder<SlotValueEntry>& builder)
{
    RECORD_FIELD(builder, SlotValueEntry, value1);
    RECORD_FIELD(builder, SlotValueEntry, value2);
}

void TextHolderInfo::Init(int32_t)
{
    text = System::String::GetEmpty();
}

void TextHolderInfo::RegisterClass(Runtime::ClassBuilder<TextHolderInfo>& builder)
{
    RECORD_FIELD_LENGTH(builder, TextHolderInfo, text, kTextLength);
}

void SlotStateList::Init(int32_t)
{
    entries = System::ArrayOf<SlotStateEntry>::New(kEntryCount);
}

void SlotStateList::RegisterClass(Runtime::ClassBuilder<SlotStateList>& builder)
{
    RECORD_FIELD_LENGTH(builder, SlotStateList, entries, kEntryCount);
}

void SlotValueList::Init(int32_t)
{
    entries = System::ArrayOf<SlotValueEntry>::New(kEntryCount);
}

void SlotValueList::RegisterClass(Runtime::ClassBuilder<SlotValueList>& builder)
{
    RECORD_FIELD_LENGTH(builder, SlotValueList, entries, kEntryCount);
}
