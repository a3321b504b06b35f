/*
 * Answers the chapter screens by joining stored table rows with the flags, records and counters of
 * the player's progress singleton. Exists guards the stage lookups of IsOpen and IsCleared, and
 * the window gate builds on IsCleared. The only visible effect is the tip the gate shows when it
 * refuses; the other methods just read.
 */
#include "game/data/tables/StageRules.h"

#include "game/data/DataMgr.h"
#include "game/data/records/CategoryRow.h"
#include "game/data/records/StageRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/data/player/PlayerProgress.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

using System::Collections::Generic::List;

bool StageRules::Exists(const DataMgr& data, uint32_t stageId)
{
    return Runtime::Ref<DataMgr::Dictionary<uint32_t, StageRow>>(data.GetStageTable())->ContainsKey(stageId);
}

bool StageRules::IsOpen(const DataMgr& data, uint32_t stageId)
{
    if (!Exists(data, stageId))
        return false;
    const StageRow stage = data.GetStage(stageId);
    return stage.requiredFlag == 0 || PlayerProgress::get_Instance()->HasStageFlag(stage.requiredFlag);
}

bool StageRules::IsCleared(const DataMgr& data, uint32_t stageId)
{
    // Without the Exists test a missing stage would be judged by the clearFlag of whatever row
    // GetStage answers.
    return Exists(data, stageId) && PlayerProgress::get_Instance()->HasStageFlag(data.GetStage(stageId).clearFlag);
}

bool StageRules::PassesWindow42Gate(const DataMgr& data)
{
    if (IsCleared(data, kGateStageId))
        return true;
    System::String* name = TextUtil::GetText(data.GetStage(kGateStageId).nameText);
    TextUtil::ShowTip(kGateStyle, System::String::Concat(TextUtil::GetText(kGateText), name));
    return false;
}

bool StageRules::HasUnclaimedChapterReward(const DataMgr& data)
{
    PlayerProgress* player = PlayerProgress::get_Instance();
    // The reference check raises on a table that was not stored, before the loop starts.
    for (auto& pair : *Runtime::Ref<DataMgr::Dictionary<uint32_t, ChapterStageRow>>(data.GetChapterStageTable()))
    {
        const ChapterStageRow& entry = pair.value;
        if (entry.stage != 0 || entry.mode == 0 || entry.chapter == 0 || entry.value6 == 0)
            continue;
        for (int32_t step = 1; step <= entry.value6; ++step)
        {
            // Mode 2, chapter 3, step 4 gives 200000 + 3000 + 4 = 203004.
            const uint32_t key = entry.mode * 100000u + entry.chapter * 1000u + static_cast<uint32_t>(step);
            uint8_t first = 0;
            uint8_t second = 0;
            // A missing record or two different bytes means this step has nothing to claim, so the
            // search goes on with the next step.
            if (!player->TryGetChapterStepRecord(key, first, second) || first != second)
                continue;
            // The reward flag is looked up by mode and chapter without the step: mode 2, chapter 3
            // gives 203, and the step is passed beside it.
            const uint16_t flag = data.GetChapterRewardFlag(entry.mode * 100u + entry.chapter, step);
            if (!player->HasRewardFlag(flag))
                return true;
        }
    }
    return false;
}

int32_t StageRules::AttemptsLeft(const StageRow& stage)
{
    if (stage.attemptLimit == 0)
        return kUnlimitedAttempts;
    // The result is not clamped: a limit of 3 with a counter of 255 gives -252, so callers should
    // test for values above 0.
    return stage.attemptLimit - PlayerProgress::get_Instance()->GetUseCounter(stage.attemptCounterId);
}

bool StageRules::IsItemHighlighted(const DataMgr& data, uint16_t listId, uint8_t kind, uint16_t itemId)
{
    const ItemListRow list = data.GetItemList(listId);
    // Both a row with id 0 and a row without an item array count as an empty list.
    if (list.id == 0 || list.items == nullptr)
        return false;
    for (const ItemRefEntry& entry : *list.items)
    {
        if (entry.kind == kind && entry.itemId == itemId)
            return true;
    }
    return false;
}

List<uint8_t>* StageRules::CategoryList(const DataMgr& data, bool second)
{
    // A new list is made on each call, and a missing table gives an empty list, not null.
    auto* categories = Runtime::New<List<uint8_t>>();
    List<CategoryRow>* rows = data.GetDataTable44Records();
    if (rows == nullptr)
        return categories;
    for (const CategoryRow& row : *rows)
    {
        const uint8_t category = second ? row.category2 : row.category1;
        if (category != 0)
            categories->Add(category);
    }
    return categories;
}
