/*
 * Resets a member set to zeros with a new array of kMemberCount members, reports its text id as
 * the one id it refers to, and registers its fields and interface.
 */
#include "game/data/records/MemberSetRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void MemberSetRow::Init(int32_t)
{
    *this = MemberSetRow{};
    // Comes after the reset, which nulls members; the length is the one registered for the field
    // below.
    members = System::ArrayOf<uint16_t>::New(kMemberCount);
}

System::ArrayOf<uint32_t>* MemberSetRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(1);
    // Entered even when text is 0, so the result has one entry in each case.
    ids->At(0) = text;
    return ids;
}

void MemberSetRow::RegisterClass(Runtime::ClassBuilder<MemberSetRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, MemberSetRow, id);
    RECORD_FIELD(builder, MemberSetRow, text);
    RECORD_FIELD(builder, MemberSetRow, kind);
    RECORD_FIELD_LENGTH(builder, MemberSetRow, members, kMemberCount);
    RECORD_FIELD(builder, MemberSetRow, value5);
    RECORD_FIELD(builder, MemberSetRow, value6);
    RECORD_FIELD(builder, MemberSetRow, value7);
    RECORD_FIELD(builder, MemberSetRow, value8);
}
