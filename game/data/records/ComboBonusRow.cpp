/*
 * Describes the bonus row to the class builder, with its member array at a fixed length of two,
 * and reports its name text as the single referenced id.
 */
#include "game/data/records/ComboBonusRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

// Neither the members nor conditionValue are listed, so a null members array does no harm here. A
// nameText of 0 is passed on as it is.
System::ArrayOf<uint32_t>* ComboBonusRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(1);
    ids->At(0) = nameText;
    return ids;
}

void ComboBonusRow::RegisterClass(Runtime::ClassBuilder<ComboBonusRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, ComboBonusRow, id);
    RECORD_FIELD(builder, ComboBonusRow, nameText);
    RECORD_FIELD(builder, ComboBonusRow, tier);
    RECORD_FIELD_LENGTH(builder, ComboBonusRow, members, kMemberCount);
    RECORD_FIELD(builder, ComboBonusRow, conditionKind);
    RECORD_FIELD(builder, ComboBonusRow, conditionValue);
}
