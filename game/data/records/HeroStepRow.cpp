/*
 * Answers the ids the row refers to and registers its fields with the runtime. The struct has no
 * base class, so RegisterClass declares the interface that GetReferencedIds fulfils.
 */
#include "game/data/records/HeroStepRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"

// Zeros are kept, so the array has two elements even for a zeroed row: value11 = 0 and value12 = 7
// give {0, 7}.
System::ArrayOf<uint32_t>* HeroStepRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(2);
    ids->At(0) = value11;
    ids->At(1) = value12;
    return ids;
}

void HeroStepRow::RegisterClass(Runtime::ClassBuilder<HeroStepRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, HeroStepRow, id);
    RECORD_FIELD(builder, HeroStepRow, step);
    RECORD_FIELD(builder, HeroStepRow, ownerId);
    RECORD_FIELD(builder, HeroStepRow, value4);
    RECORD_FIELD(builder, HeroStepRow, stepValue);
    RECORD_FIELD(builder, HeroStepRow, value6);
    RECORD_FIELD(builder, HeroStepRow, value7);
    RECORD_FIELD(builder, HeroStepRow, value8);
    RECORD_FIELD(builder, HeroStepRow, value9);
    RECORD_FIELD(builder, HeroStepRow, value10);
    RECORD_FIELD(builder, HeroStepRow, value11);
    RECORD_FIELD(builder, HeroStepRow, value12);
    RECORD_FIELD(builder, HeroStepRow, value13);
}
