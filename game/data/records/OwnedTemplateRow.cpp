/*
 * Prepares an owned-object template row, registers its fields, and reports which of its 32-bit
 * values are referenced ids.
 */
#include "game/data/records/OwnedTemplateRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/framework/RefIdRange.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Collections/Generic/List.h"

void OwnedTemplateRow::Init(int32_t)
{
    *this = OwnedTemplateRow{};
    // The reset above nulls both array pointers, so the allocations have to come after it. Each
    // row gets its own arrays, so two freshly initialised rows do not compare equal.
    values6 = System::ArrayOf<uint16_t>::New(kValues6Count);
    values10 = System::ArrayOf<uint32_t>::New(kValues10Count);
}

System::ArrayOf<uint32_t>* OwnedTemplateRow::GetReferencedIds()
{
    auto* ids = Runtime::New<System::Collections::Generic::List<uint32_t>>();
    // Ref turns a null values10 into an exception before the loop starts. Values of 0, 25000, 300
    // and 25000 add 25000 twice: the loop drops what is out of range but not duplicates.
    for (uint32_t value : *Runtime::Ref<System::ArrayOf<uint32_t>>(values10))
        if (IsRefIdInRange(value))
            ids->Add(value);
    return ToReferencedIds(ids);
}

void OwnedTemplateRow::RegisterClass(Runtime::ClassBuilder<OwnedTemplateRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, OwnedTemplateRow, id);
    RECORD_FIELD(builder, OwnedTemplateRow, secondKey);
    RECORD_FIELD(builder, OwnedTemplateRow, value3);
    RECORD_FIELD(builder, OwnedTemplateRow, kind);
    RECORD_FIELD(builder, OwnedTemplateRow, category);
    RECORD_FIELD_LENGTH(builder, OwnedTemplateRow, values6, kValues6Count);
    RECORD_FIELD(builder, OwnedTemplateRow, value7);
    RECORD_FIELD(builder, OwnedTemplateRow, value8);
    RECORD_FIELD(builder, OwnedTemplateRow, levelTableId);
    RECORD_FIELD_LENGTH(builder, OwnedTemplateRow, values10, kValues10Count);
    RECORD_FIELD(builder, OwnedTemplateRow, value11);
}
