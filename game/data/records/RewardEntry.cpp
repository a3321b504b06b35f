#include "game/data/records/RewardEntry.h"

#include "game/data/records/RecordConventions.h"

void RewardEntry::RegisterClass(Runtime::ClassBuilder<RewardEntry>& builder)
{
    RECORD_FIELD(builder, RewardEntry, kind);
    RECORD_FIELD(builder, RewardEntry, amount);
}
