/*
 * Collects a guide step's three referenced ids and registers the row's ten fields along with its
 * interface.
 */
#include "game/data/records/GuideStepRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"

// The new array always has three elements in field order, and repeats are kept: values 7, 0 and 7
// give 7, 0, 7.
System::ArrayOf<uint32_t>* GuideStepRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(3);
    ids->At(0) = value5;
    ids->At(1) = value6;
    ids->At(2) = value7;
    return ids;
}

void GuideStepRow::RegisterClass(Runtime::ClassBuilder<GuideStepRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, GuideStepRow, id);
    RECORD_FIELD(builder, GuideStepRow, value2);
    RECORD_FIELD(builder, GuideStepRow, value3);
    // Fourth in the list, between value3 and value5.
    RECORD_FIELD(builder, GuideStepRow, doneFlag);
    RECORD_FIELD(builder, GuideStepRow, value5);
    RECORD_FIELD(builder, GuideStepRow, value6);
    RECORD_FIELD(builder, GuideStepRow, value7);
    RECORD_FIELD(builder, GuideStepRow, value8);
    RECORD_FIELD(builder, GuideStepRow, value9);
    RECORD_FIELD(builder, GuideStepRow, value10);
}
