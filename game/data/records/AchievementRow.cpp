/*
 * Registers the achievement row's fields with the managed runtime, one entry for each member, in
 * the order the struct declares them. A member added to the struct needs its own line here as
 * well, while the defaulted comparison in the header picks it up by itself.
 */
#include "game/data/records/AchievementRow.h"

#include "game/data/records/RecordConventions.h"

void AchievementRow::RegisterClass(Runtime::ClassBuilder<AchievementRow>& builder)
{
    RECORD_FIELD(builder, AchievementRow, id);
    RECORD_FIELD(builder, AchievementRow, category);
    RECORD_FIELD(builder, AchievementRow, sortKey);
    RECORD_FIELD(builder, AchievementRow, frameKind);
    RECORD_FIELD(builder, AchievementRow, reachedFlag);
    RECORD_FIELD(builder, AchievementRow, rewardId);
    RECORD_FIELD(builder, AchievementRow, claimedFlag);
    RECORD_FIELD(builder, AchievementRow, kind);
    RECORD_FIELD(builder, AchievementRow, value1);
    RECORD_FIELD(builder, AchievementRow, value2);
    RECORD_FIELD(builder, AchievementRow, value3);
    RECORD_FIELD(builder, AchievementRow, value4);
    RECORD_FIELD(builder, AchievementRow, value5);
    RECORD_FIELD(builder, AchievementRow, spare);
    RECORD_FIELD(builder, AchievementRow, mode);
}
