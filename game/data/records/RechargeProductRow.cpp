#include "game/data/records/RechargeProductRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Collections/Generic/List.h"

void RechargeProductRow::Init(int32_t)
{
    *this = RechargeProductRow{};
    values = System::ArrayOf<uint32_t>::New(kValueCount);
    flags = System::ArrayOf<uint8_t>::New(kFlagCount);
}

System::ArrayOf<uint32_t>* RechargeProductRow::GetReferencedIds()
{
    auto* ids = Runtime::New<System::Collections::Generic::List<uint32_t>>();
    ids->Add(value4);
    for (uint32_t value : *Runtime::Ref<System::ArrayOf<uint32_t>>(values))
        ids->Add(value);
    return ToReferencedIds(ids);
}

void RechargeProductRow::RegisterClass(Runtime::ClassBuilder<RechargeProductRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, RechargeProductRow, id);
    RECORD_FIELD(builder, RechargeProductRow, value2);
    RECORD_FIELD(builder, RechargeProductRow, value3);
    RECORD_FIELD(builder, RechargeProductRow, value4);
    RECORD_FIELD(builder, RechargeProductRow, value5);
    RECORD_FIELD(builder, RechargeProductRow, value6);
    RECORD_FIELD(builder, RechargeProductRow, value7);
    RECORD_FIELD(builder, RechargeProductRow, price);
    RECORD_FIELD(builder, RechargeProductRow, value9);
    RECORD_FIELD(builder, RechargeProductRow, value10);
    RECORD_FIELD_LENGTH(builder, RechargeProductRow, values, kValueCount);
    RECORD_FIELD_LENGTH(builder, RechargeProductRow, flags, kFlagCount);
    RECORD_FIELD(builder, RechargeProductRow, value13);
    RECORD_FIELD(builder, RechargeProductRow, value14);
}
