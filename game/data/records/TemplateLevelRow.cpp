#include "game/data/records/TemplateLevelRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/framework/RefIdRange.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Collections/Generic/List.h"

void TemplateLevelEntry::RegisterClass(Runtime::ClassBuilder<TemplateLevelEntry>& builder)
{
    RECORD_FIELD(builder, TemplateLevelEntry, value1);
    RECORD_FIELD(builder, TemplateLevelEntry, value2);
    RECORD_FIELD(builder, TemplateLevelEntry, value3);
    RECORD_FIELD(builder, TemplateLevelEntry, value4);
}

void TemplateLevelRow::Init(int32_t)
{
    id = 0;
    levels = System::ArrayOf<TemplateLevelEntry>::New(kLevelCount);
}

System::ArrayOf<uint32_t>* TemplateLevelRow::GetReferencedIds()
{
    auto* ids = Runtime::New<System::Collections::Generic::List<uint32_t>>();
    for (const TemplateLevelEntry& level : *Runtime::Ref<System::ArrayOf<TemplateLevelEntry>>(levels))
        if (IsRefIdInRange(level.value2))
            ids->Add(level.value2);
    return ToReferencedIds(ids);
}

void TemplateLevelRow::RegisterClass(Runtime::ClassBuilder<TemplateLevelRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, TemplateLevelRow, id);
    RECORD_FIELD_LENGTH(builder, TemplateLevelRow, levels, kLevelCount);
}
