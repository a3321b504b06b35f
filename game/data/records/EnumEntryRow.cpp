/*
 * Builds the unset form of an enumeration row, lists the text ids it refers to and describes row
 * and parts to the runtime. Init has to run before the parts are used, because a zeroed row has a
 * null array.
 */
#include "game/data/records/EnumEntryRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void EnumEntryPart::RegisterClass(Runtime::ClassBuilder<EnumEntryPart>& builder)
{
    RECORD_FIELD(builder, EnumEntryPart, value1);
    RECORD_FIELD(builder, EnumEntryPart, value2);
    RECORD_FIELD(builder, EnumEntryPart, value3);
    RECORD_FIELD(builder, EnumEntryPart, value4);
    RECORD_FIELD(builder, EnumEntryPart, value5);
    RECORD_FIELD(builder, EnumEntryPart, value6);
}

void EnumEntryRow::Init(int32_t)
{
    *this = EnumEntryRow{};
    // This has to follow the reset, which sets the pointer to null.
    entries = System::ArrayOf<EnumEntryPart>::New(kEntryCount);
}

System::ArrayOf<uint32_t>* EnumEntryRow::GetReferencedIds()
{
    // The length is 2 for every row: a zero id is listed too, with no range check.
    auto* ids = System::ArrayOf<uint32_t>::New(2);
    ids->At(0) = nameText;
    ids->At(1) = value3;
    return ids;
}

void EnumEntryRow::RegisterClass(Runtime::ClassBuilder<EnumEntryRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, EnumEntryRow, id);
    RECORD_FIELD(builder, EnumEntryRow, nameText);
    RECORD_FIELD(builder, EnumEntryRow, value3);
    RECORD_FIELD(builder, EnumEntryRow, value4);
    RECORD_FIELD_LENGTH(builder, EnumEntryRow, entries, kEntryCount);
}
