#include "game/data/records/StatusEffectRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"

System::ArrayOf<uint32_t>* StatusEffectRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(2);
    ids->At(0) = nameText;
    ids->At(1) = descriptionText;
    return ids;
}

bool StatusEffectRow::HasFlag1() const { return HasRecordFlag(optionFlags, 1); }
bool StatusEffectRow::HasFlag2() const { return HasRecordFlag(optionFlags, 2); }
bool StatusEffectRow::HasFlag3() const { return HasRecordFlag(optionFlags, 3); }
bool StatusEffectRow::HasFlag4() const { return HasRecordFlag(optionFlags, 4); }

void StatusEffectRow::RegisterClass(Runtime::ClassBuilder<StatusEffectRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, StatusEffectRow, id);
    RECORD_FIELD(builder, StatusEffectRow, nameText);
    RECORD_FIELD(builder, StatusEffectRow, descriptionText);
    RECORD_FIELD(builder, StatusEffectRow, value4);
    RECORD_FIELD(builder, StatusEffectRow, value5);
    RECORD_FIELD(builder, StatusEffectRow, effectEventId);
    RECORD_FIELD(builder, StatusEffectRow, attachPoint);
    RECORD_FIELD(builder, StatusEffectRow, iconNumber);
    RECORD_FIELD(builder, StatusEffectRow, value9);
    RECORD_FIELD(builder, StatusEffectRow, value10);
    RECORD_FIELD(builder, StatusEffectRow, value11);
    RECORD_FIELD(builder, StatusEffectRow, skillEffectId);
    RECORD_FIELD(builder, StatusEffectRow, optionFlags);
}
