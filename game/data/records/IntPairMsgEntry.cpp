/*
 * Registers the two int32 values of the message pair in their declared order.
 */
#include "game/data/records/IntPairMsgEntry.h"

#include "game/data/records/RecordConventions.h"

void IntPairMsgEntry::RegisterClass(Runtime::ClassBuilder<IntPairMsgEntry>& builder)
{
    RECORD_FIELD(builder, IntPairMsgEntry, first);
    RECORD_FIELD(builder, IntPairMsgEntry, second);
}
