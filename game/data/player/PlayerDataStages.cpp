// PlayerDataMgr: the stars of every stage and chapter from the progress bits.
#include "game/data/player/PlayerDataMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/records/StageRow.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

namespace
{
constexpr uint8_t kUncountedStageType = 4;
constexpr uint8_t kStageMost = 3;

// Each stage of the stage table (none before the table is stored), with its key.
template <class Visit>
void EachStage(const DataMgr& data, Visit visit)
{
    System::Collections::Generic::Dictionary<uint32_t, StageRow>* stages = data.GetStageTable();
    if (stages == nullptr)
        return;
    for (auto& pair : *stages)
        visit(pair.key, pair.value);
}

// The stage key carries both chapter numbers: 1203004 gives 1203004 / 100000 = 12 and 1203 % 100 =
// 3. With three stars a stage, the byte has room for 85 stages (255).
uint8_t ChapterMost(const DataMgr& data, uint32_t stage)
{
    const int32_t count = data.CountChapterStages(static_cast<int32_t>(stage / 100000), static_cast<int32_t>(stage / 1000 % 100));
    return static_cast<uint8_t>(kStageMost * count);
}
} // namespace

void PlayerDataMgr::BuildStageStars()
{
    const DataMgr& data = *DataMgr::get_Instance();
    EachStage(data, [&](uint32_t key, const StageRow&) {
        SetStageStars(key, 0, kStageMost);
        const uint32_t chapter = ChapterKey(key);
        // Many stages share a chapter, so the first one met creates its entry. A chapter entry
        // that already exists keeps its stars and maximum.
        if (!HasStageStars(chapter))
            SetStageStars(chapter, 0, ChapterMost(data, key));
    });
}

namespace
{
uint8_t CountStars(const PlayerDataMgr& player, const StageRow& stage)
{
    // One star for each flag set, 0 to 3 in all. A flag number below 1 reads as not set and earns
    // nothing.
    return static_cast<uint8_t>((player.IsProgressFlagSet(stage.clearFlag) ? 1 : 0) +
                                (player.IsProgressFlagSet(stage.goalFlag2) ? 1 : 0) +
                                (player.IsProgressFlagSet(stage.goalFlag3) ? 1 : 0));
}
} // namespace

// Adds each stage's stars to its chapter, so existing chapter entries must be at 0 beforehand, as
// after ResetStageStars; a second run on top would count them twice.
void PlayerDataMgr::ComputeStageStars()
{
    const DataMgr& data = *DataMgr::get_Instance();
    EachStage(data, [&](uint32_t key, const StageRow& stage) {
        if (stage.stageType == kUncountedStageType)
            return;
        const uint8_t stars = CountStars(*this, stage);
        // Ends up as the last cleared stage in the table's own order, not the latest one played.
        if (IsProgressFlagSet(stage.clearFlag))
            lastStage = key;
        if (HasStageStars(key))
            UpdateStageStars(key, stars);
        else
            SetStageStars(key, stars, kStageMost);
        const uint32_t chapter = ChapterKey(key);
        // The mask drops the maximum before adding: stages with 3 and 2 stars take a chapter from
        // 0 to 3 to 5.
        if (HasStageStars(chapter))
            UpdateStageStars(chapter, static_cast<uint8_t>(stars + (GetStageStars(chapter) & 0xFF)));
        else
            SetStageStars(chapter, stars, ChapterMost(data, key));
    });
}

void PlayerDataMgr::RefreshStageStars()
{
    EachStage(*DataMgr::get_Instance(), [&](uint32_t key, const StageRow& stage) {
        if (stage.stageType == kUncountedStageType || !HasStageStars(key))
            return;
        // The cast keeps the low byte, the stars. It must be read before the update below, because
        // the chapter needs the difference.
        const uint8_t old = static_cast<uint8_t>(GetStageStars(key));
        const uint8_t stars = CountStars(*this, stage);
        if (IsProgressFlagSet(stage.clearFlag))
            lastStage = key;
        if (stars == old)
            return;
        UpdateStageStars(key, stars);
        const uint32_t chapter = ChapterKey(key);
        // Just the change is applied, so repeated calls don't add up: a chapter at 5 whose stage
        // goes from 1 to 3 becomes 5 + 3 - 1 = 7. A drop in stars lowers it the same way.
        UpdateStageStars(chapter, static_cast<uint8_t>((GetStageStars(chapter) & 0xFF) + stars - old));
    });
}
