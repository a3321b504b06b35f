/*
 * Describes the row to the runtime's class builder and reports the one id it refers to.
 * RegisterClass declares IReferencedIdSource for the type, and GetReferencedIds is the method that
 * answers for it. Neither method changes a row.
 */
#include "game/data/records/ClassAttributeRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"

// Builds a new one-element array on each call. value2 goes in unfiltered, so a row with value2 0
// yields an array holding 0, not null or an empty array.
System::ArrayOf<uint32_t>* ClassAttributeRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(1);
    ids->At(0) = value2;
    return ids;
}

void ClassAttributeRow::RegisterClass(Runtime::ClassBuilder<ClassAttributeRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, ClassAttributeRow, id);
    RECORD_FIELD(builder, ClassAttributeRow, value2);
    // The percentages are separate byte fields, not an array, so each one is registered by its own
    // line and none carries a length.
    RECORD_FIELD(builder, ClassAttributeRow, percent1);
    RECORD_FIELD(builder, ClassAttributeRow, percent2);
    RECORD_FIELD(builder, ClassAttributeRow, percent3);
    RECORD_FIELD(builder, ClassAttributeRow, percent4);
    RECORD_FIELD(builder, ClassAttributeRow, percent5);
    RECORD_FIELD(builder, ClassAttributeRow, percent6);
    RECORD_FIELD(builder, ClassAttributeRow, percent7);
    RECORD_FIELD(builder, ClassAttributeRow, percent8);
    RECORD_FIELD(builder, ClassAttributeRow, percent9);
    RECORD_FIELD(builder, ClassAttributeRow, percent10);
    RECORD_FIELD(builder, ClassAttributeRow, percent11);
    RECORD_FIELD(builder, ClassAttributeRow, percent12);
    RECORD_FIELD(builder, ClassAttributeRow, percent13);
    RECORD_FIELD(builder, ClassAttributeRow, percent14);
    RECORD_FIELD(builder, ClassAttributeRow, percent15);
    RECORD_FIELD(builder, ClassAttributeRow, percent16);
    RECORD_FIELD(builder, ClassAttributeRow, percent17);
    RECORD_FIELD(builder, ClassAttributeRow, percent18);
    RECORD_FIELD(builder, ClassAttributeRow, percent19);
}
