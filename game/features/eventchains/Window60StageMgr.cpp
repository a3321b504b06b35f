/*
 * Looks up the stored entries and their stages and derives each stage's state from them, asking
 * PlayerProgress for counters and flags on every call, so that no answer is kept here and the
 * pointers handed out last only until the stored entries are replaced or cleared.
 */
#include "game/features/eventchains/Window60StageMgr.h"

#include "game/data/player/PlayerProgress.h"
#include "game/framework/TextUtil.h"

const Window60StageEntry* Window60StageMgr::GetEntry(int32_t index)
{
    return index >= 0 && index < GetCount() ? &s_Entries[static_cast<size_t>(index)] : nullptr;
}

const Window60Stage* Window60StageMgr::GetStage(const Window60StageEntry& entry, int32_t k)
{
    return k >= 1 && k <= static_cast<int32_t>(entry.stages.size()) ? &entry.stages[static_cast<size_t>(k - 1)] : nullptr;
}

uint8_t Window60StageMgr::GetRemainingCount(const Window60StageEntry& entry)
{
    // Compared before subtracting, since the cast would wrap: a limit of 3 with 5 used gives 0,
    // not 254.
    const uint8_t used = PlayerProgress::get_Instance()->GetUseCounter(entry.counterId);
    return used >= entry.dailyLimit ? 0 : static_cast<uint8_t>(entry.dailyLimit - used);
}

bool Window60StageMgr::IsStageCleared(const Window60StageEntry& entry, int32_t k)
{
    const Window60Stage* stage = GetStage(entry, k);
    return stage != nullptr && PlayerProgress::get_Instance()->HasStageFlag(stage->clearFlag);
}

bool Window60StageMgr::IsStageOpen(const Window60StageEntry& entry, int32_t k)
{
    return GetStage(entry, k) != nullptr && (k == 1 || IsStageCleared(entry, k - 1));
}

bool Window60StageMgr::CheckStagePrerequisite(const Window60StageEntry& entry, int32_t k)
{
    if (k < 2 || IsStageCleared(entry, k - 1))
        return true;
    TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(kNotClearedText));
    return false;
}
