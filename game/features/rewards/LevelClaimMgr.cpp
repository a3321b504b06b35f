/*
 * Keeps the caller's level-row array by pointer, not as a copy, so later changes to it show
 * through GetLevels.
 */
#include "game/features/rewards/RewardListMgr.h"

#include "platform/runtime/ClassBuilder.h"

void LevelClaimMgr::Claim(System::ArrayOf<LevelRewardRecord>* levelRows, int32_t levelIndex)
{
    levels = levelRows;
    index = levelIndex;
}

void LevelClaimMgr::RegisterClass(Runtime::ClassBuilder<LevelClaimMgr>& builder)
{
    builder.Field("levels", &LevelClaimMgr::levels);
    builder.Field("index", &LevelClaimMgr::index);
}
