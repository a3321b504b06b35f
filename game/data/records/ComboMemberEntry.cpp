/*
 * Registers the two numbers of a member entry, the element type of member arrays.
 */
#include "game/data/records/ComboMemberEntry.h"

#include "game/data/records/RecordConventions.h"

void ComboMemberEntry::RegisterClass(Runtime::ClassBuilder<ComboMemberEntry>& builder)
{
    RECORD_FIELD(builder, ComboMemberEntry, kind);
    RECORD_FIELD(builder, ComboMemberEntry, memberId);
}
