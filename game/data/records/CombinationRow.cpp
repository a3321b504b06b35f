/*
 * Prepares, describes and reads out the combination rows. Init gives a CombinationRow its two
 * arrays, and RegisterClass declares those arrays with the same constants, so allocated and
 * declared lengths agree. GetReferencedIds needs no Init, as it reads only a number. PairSetRow
 * holds plain numbers and has only its registration here.
 */
#include "game/data/records/CombinationRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void CombinationRow::Init(int32_t)
{
    *this = CombinationRow{};
    // Must follow the reset above, which sets both pointers to null; allocating first would lose
    // the arrays. A second Init gives the row new arrays and leaves the old ones untouched for
    // whoever still holds them.
    members = System::ArrayOf<ComboMemberEntry>::New(kMemberCount);
    costs = System::ArrayOf<CostItemEntry>::New(kCostCount);
}

// Lists the name text only; the ids inside members and costs are not reported. A nameText of 0 is
// still listed.
System::ArrayOf<uint32_t>* CombinationRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(1);
    ids->At(0) = nameText;
    return ids;
}

void CombinationRow::RegisterClass(Runtime::ClassBuilder<CombinationRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, CombinationRow, id);
    RECORD_FIELD(builder, CombinationRow, value2);
    RECORD_FIELD(builder, CombinationRow, kind);
    RECORD_FIELD(builder, CombinationRow, nameText);
    RECORD_FIELD_LENGTH(builder, CombinationRow, members, kMemberCount);
    RECORD_FIELD_LENGTH(builder, CombinationRow, costs, kCostCount);
    RECORD_FIELD(builder, CombinationRow, value7);
}

void PairSetRow::RegisterClass(Runtime::ClassBuilder<PairSetRow>& builder)
{
    RECORD_FIELD(builder, PairSetRow, id);
    RECORD_FIELD(builder, PairSetRow, value2);
    RECORD_FIELD(builder, PairSetRow, value3);
    RECORD_FIELD(builder, PairSetRow, value4);
    RECORD_FIELD(builder, PairSetRow, value5);
    RECORD_FIELD(builder, PairSetRow, value6);
    RECORD_FIELD(builder, PairSetRow, value7);
    // The pairs are flat fields, id before value, so no array or length is involved.
    RECORD_FIELD(builder, PairSetRow, pair1Id);
    RECORD_FIELD(builder, PairSetRow, pair1Value);
    RECORD_FIELD(builder, PairSetRow, pair2Id);
    RECORD_FIELD(builder, PairSetRow, pair2Value);
    RECORD_FIELD(builder, PairSetRow, pair3Id);
    RECORD_FIELD(builder, PairSetRow, pair3Value);
    RECORD_FIELD(builder, PairSetRow, pair4Id);
    RECORD_FIELD(builder, PairSetRow, pair4Value);
    RECORD_FIELD(builder, PairSetRow, value16);
}
