#include "game/data/records/StateEntryInfo.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

void StateEntryInfo::Init(int32_t)
{
    *this = StateEntryInfo{};
    entries = System::ArrayOf<WordByteTriple>::New(kInitEntryCount);
    name = System::String::GetEmpty();
}

void StateEntryInfo::RegisterClass(Runtime::ClassBuilder<StateEntryInfo>& builder)
{
    RECORD_FIELD(builder, StateEntryInfo, id);
    RECORD_FIELD(builder, StateEntryInfo, value2);
    RECORD_FIELD(builder, StateEntryInfo, value3);
    RECORD_FIELD(builder, StateEntryInfo, value4);
    RECORD_FIELD(builder, StateEntryInfo, value5);
    RECORD_FIELD(builder, StateEntryInfo, value6);
    RECORD_FIELD(builder, StateEntryInfo, value7);
    RECORD_FIELD_LENGTH(builder, StateEntryInfo, entries, kEntryCount);
    RECORD_FIELD_LENGTH(builder, StateEntryInfo, name, kNameLength);
}

void StateEntryView::RegisterClass(Runtime::ClassBuilder<StateEntryView>& builder)
{
    RECORD_FIELD(builder, StateEntryView, info);
    RECORD_FIELD(builder, StateEntryView, value2);
}
