/*
 * Holds its own copy of the level reward rows and answers lookups by index from it.
 * SetLevelRecords replaces the whole array, and GetLevelRecord checks its index against that
 * array's length.
 */
#include "game/features/rewards/RewardListMgr.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void LevelRewardMgr::SetLevelRecords(System::ArrayOf<LevelRewardRecord>* records)
{
    if (records == nullptr || records->GetLength() == 0)
    {
        levelRecords = nullptr;
        return;
    }
    // The array is new on every filling call, so one handed out earlier by GetLevelRecords keeps
    // its old rows.
    levelRecords = System::ArrayOf<LevelRewardRecord>::New(records->GetLength());
    for (int32_t i = 0; i < records->GetLength(); ++i)
        levelRecords->At(i) = records->At(i);
}

LevelRewardRecord LevelRewardMgr::GetLevelRecord(int32_t index) const
{
    // With no rows the count is 0, so every index fails here before the null array is read.
    if (index < 0 || index >= GetLevelCount())
        return LevelRewardRecord{};
    return levelRecords->At(index);
}

void LevelRewardMgr::RegisterClass(Runtime::ClassBuilder<LevelRewardMgr>& builder)
{
    builder.Field("levelRecords", &LevelRewardMgr::levelRecords);
}

void RegisterLevelRewardClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<LevelRewardRecord>(game, "", "LevelRewardRecord");
    Runtime::RegisterClass<LevelRewardMgr, System::Object>(game, "", "LevelRewardMgr");
    Runtime::RegisterClass<LevelClaimMgr, System::Object>(game, "", "LevelClaimMgr");
}
