// PlayerDataMgr: the stars of every stage and chapter from the progress bits.
#include "game/data/player/PlayerDataMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/records/StageRow.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

namespace
{
constexpr uint8_t kUncountedStageType = 4;
constexpr uint8_t kStageMost = 3;

uint8_t ChapterMost(const DataMgr& data, uint32_t stage)
{
    const int32_t count = data.CountChapterStages(static_cast<int32_t>(stage / 100000), static_cast<int32_t>(stage / 1000 % 100));
    return static_cast<uint8_t>(kStageMost * count);
}
} // namespace

void PlayerDataMgr::BuildStageStars()
{
    const DataMgr* data = DataMgr::get_Instance();
    System::Collections::Generic::Dictionary<uint32_t, StageRow>* stages = data->GetStageTable();
    if (stages == nullptr)
        return;
    for (auto& pair : *stages)
    {
        SetStageStars(pair.key, 0, kStageMost);
        const uint32_t chapter = ChapterKey(pair.key);
        if (!HasStageStars(chapter))
            SetStageStars(chapter, 0, ChapterMost(*data, pair.key));
    }
}

namespace
{
uint8_t CountStars(const PlayerDataMgr& player, const StageRow& stage)
{
    return static_cast<uint8_t>((player.IsProgressFlagSet(stage.clearFlag) ? 1 : 0) +
                                (player.IsProgressFlagSet(stage.goalFlag2) ? 1 : 0) +
                                (player.IsProgressFlagSet(stage.goalFlag3) ? 1 : 0));
}
} // namespace

void PlayerDataMgr::ComputeStageStars()
{
    const DataMgr* data = DataMgr::get_Instance();
    System::Collections::Generic::Dictionary<uint32_t, StageRow>* stages = data->GetStageTable();
    if (stages == nullptr)
        return;
    for (auto& pair : *stages)
    {
        const StageRow& stage = pair.value;
        if (stage.stageType == kUncountedStageType)
            continue;
        const uint8_t stars = CountStars(*this, stage);
        if (IsProgressFlagSet(stage.clearFlag))
            lastStage = pair.key;
        if (HasStageStars(pair.key))
            UpdateStageStars(pair.key, stars);
        else
            SetStageStars(pair.key, stars, kStageMost);
        const uint32_t chapter = ChapterKey(pair.key);
        if (HasStageStars(chapter))
            UpdateStageStars(chapter, static_cast<uint8_t>(stars + (GetStageStars(chapter) & 0xFF)));
        else
            SetStageStars(chapter, stars, ChapterMost(*data, pair.key));
    }
}

void PlayerDataMgr::RefreshStageStars()
{
    System::Collections::Generic::Dictionary<uint32_t, StageRow>* stages = DataMgr::get_Instance()->GetStageTable();
    if (stages == nullptr)
        return;
    for (auto& pair : *stages)
    {
        const StageRow& stage = pair.value;
        if (stage.stageType == kUncountedStageType || !HasStageStars(pair.key))
            continue;
        const uint8_t old = static_cast<uint8_t>(GetStageStars(pair.key));
        const uint8_t stars = CountStars(*this, stage);
        if (IsProgressFlagSet(stage.clearFlag))
            lastStage = pair.key;
        if (stars == old)
            continue;
        UpdateStageStars(pair.key, stars);
        const uint32_t chapter = ChapterKey(pair.key);
        UpdateStageStars(chapter, static_cast<uint8_t>((GetStageStars(chapter) & 0xFF) + stars - old));
    }
}
