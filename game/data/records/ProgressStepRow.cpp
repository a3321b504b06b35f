#include "game/data/records/ProgressStepRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"

System::ArrayOf<uint32_t>* ProgressStepRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(3);
    ids->At(0) = tierValue;
    ids->At(1) = stepValue;
    ids->At(2) = value5;
    return ids;
}

void ProgressStepRow::RegisterClass(Runtime::ClassBuilder<ProgressStepRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, ProgressStepRow, id);
    RECORD_FIELD(builder, ProgressStepRow, tierValue);
    RECORD_FIELD(builder, ProgressStepRow, tier);
    RECORD_FIELD(builder, ProgressStepRow, stepValue);
    RECORD_FIELD(builder, ProgressStepRow, value5);
    RECORD_FIELD(builder, ProgressStepRow, value6);
}
