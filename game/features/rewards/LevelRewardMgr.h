// LevelRewardMgr: the level rewards' rows (LevelRewardRecord), a plain singleton: one row per
// level, index 0 the first level. Whoever reads the rows stores them with SetLevelRecords (a copy
// is kept; null or an empty array leaves none); GetLevelRecord answers the row of an index, all
// zero for an index outside them. Main thread.
// Block 5 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/rewards/LevelRewardRecord.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class LevelRewardMgr final : public Singleton<LevelRewardMgr>
{
public:
    LevelRewardMgr() {}

    void SetLevelRecords(System::ArrayOf<LevelRewardRecord>* records);
    // The rows held (null when none are).
    System::ArrayOf<LevelRewardRecord>* GetLevelRecords() const { return levelRecords; }
    int32_t GetLevelCount() const { return levelRecords != nullptr ? levelRecords->GetLength() : 0; }
    LevelRewardRecord GetLevelRecord(int32_t index) const;

    static void RegisterClass(Runtime::ClassBuilder<LevelRewardMgr>& builder);

private:
    System::ArrayOf<LevelRewardRecord>* levelRecords = nullptr;
};

// Registers the level rewards' row and the level reward and level claim managers; later calls
// do nothing.
void RegisterLevelRewardClasses();
