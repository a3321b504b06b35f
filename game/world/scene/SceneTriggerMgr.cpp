/*
 * Keeps staged triggers in two indexes and turns a trigger's stage into icons on the units of the
 * current map. Register fills both indexes, which OnInit must have created first. Stages arrive
 * either through Fire, for one trigger, or through RefreshMap, which rebuilds them from the
 * player's progress when the scene event comes in. Both paths pack id and stage into one number
 * and end in ApplyStage, which checks the conditions and lets MarkStage set or clear the icons.
 */
#include "game/world/scene/SceneTriggerMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/MapRow.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/progress/ProgressListMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"

using System::Collections::Generic::Dictionary;
using System::Collections::Generic::List;

void SceneTriggerMgr::OnInit()
{
    byMapKey = Runtime::New<Dictionary<uint16_t, List<StagedTrigger*>*>>();
    byId = Runtime::New<Dictionary<uint16_t, StagedTrigger*>>();
    sceneListener = static_cast<SceneEventCallback*>(
        System::Delegate::Of<&SceneTriggerMgr::OnSceneEvent>(Runtime::ClassOf<SceneEventCallback>(), this));
    GameEventHub::get_Instance()->AddSceneListener(sceneListener);
}

void SceneTriggerMgr::OnRelease()
{
    // Asks for the hub only while it exists, so that releasing this manager does not depend on the
    // hub still being there.
    if (GameEventHub::HasInstance() && sceneListener != nullptr)
        GameEventHub::get_Instance()->RemoveSceneListener(sceneListener);
}

void SceneTriggerMgr::Register(StagedTrigger* trigger)
{
    if (trigger == nullptr)
        return;
    // The first trigger registered under an id keeps it. A later one with the same id is still
    // listed under its map keys below, but GetTrigger goes on answering the first.
    if (!byId->ContainsKey(trigger->id))
        byId->Set(trigger->id, trigger);
    for (int32_t s = 0; trigger->stages != nullptr && s < trigger->stages->GetLength(); ++s)
    {
        const TriggerStage* stage = trigger->stages->At(s);
        for (int32_t m = 0; stage != nullptr && stage->marks != nullptr && m < stage->marks->GetLength(); ++m)
        {
            const uint16_t key = stage->marks->At(m).mapKey;
            // Key 0 is never indexed, so GetTriggers(0) answers null.
            if (key == 0)
                continue;
            List<StagedTrigger*>* list = nullptr;
            if (!byMapKey->TryGetValue(key, list))
            {
                list = Runtime::New<List<StagedTrigger*>>();
                byMapKey->Set(key, list);
            }
            // Several marks can name the same map. Listing the trigger once per map keeps
            // RefreshMap from applying it repeatedly.
            if (!list->Contains(trigger))
                list->Add(trigger);
        }
    }
}

List<StagedTrigger*>* SceneTriggerMgr::GetTriggers(uint16_t mapKey) const
{
    List<StagedTrigger*>* list = nullptr;
    byMapKey->TryGetValue(mapKey, list);
    return list;
}

StagedTrigger* SceneTriggerMgr::GetTrigger(uint16_t id) const
{
    StagedTrigger* trigger = nullptr;
    byId->TryGetValue(id, trigger);
    return trigger;
}

// True means that the trigger exists and has a mark on the map, not that an icon changed:
// ApplyStage can still stop at the flag, the level or the stage range.
bool SceneTriggerMgr::Fire(uint16_t mapId, uint32_t packed)
{
    StagedTrigger* trigger = GetTrigger(static_cast<uint16_t>(packed & 0xFFFF));
    List<StagedTrigger*>* list = GetTriggers(mapId);
    if (trigger == nullptr || list == nullptr || !list->Contains(trigger))
        return false;
    ApplyStage(trigger, packed);
    return true;
}

uint16_t SceneTriggerMgr::CurrentMap()
{
    // With no scene manager the answer is 0, for which RefreshMap finds no list and does nothing.
    return SceneMgr::HasInstance() ? SceneMgr::get_Instance()->GetSceneRecord().id : 0;
}

void SceneTriggerMgr::MarkStage(StagedTrigger* trigger, int32_t stage, bool clear)
{
    // Callers may pass an index outside the array: ApplyStage passes -1 as the last stage of a
    // trigger that has no stages.
    if (stage < 0 || trigger->stages == nullptr || stage >= trigger->stages->GetLength())
        return;
    const TriggerStage* entry = trigger->stages->At(stage);
    if (entry == nullptr || entry->marks == nullptr)
        return;
    const uint16_t map = CurrentMap();
    SceneObjectMgr* units = SceneObjectMgr::get_Instance();
    for (int32_t m = 0; m < entry->marks->GetLength(); ++m)
    {
        const TriggerMark& mark = entry->marks->At(m);
        // Marks of other kinds or other maps are passed over, so a stage spread over two maps
        // changes only the units of the current one.
        if (mark.GetKind() == TriggerMark::kMarkUnit && mark.mapKey == map)
            units->SelectUnitWithIcon(mark.GetUnitId(), clear ? 0 : mark.param);
    }
}

void SceneTriggerMgr::ApplyStage(StagedTrigger* trigger, uint32_t packed)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (trigger->requiredFlag != 0 && trigger->requiredFlag != StagedTrigger::kNoFlag &&
        !player->IsFlagSet(trigger->requiredFlag))
        return;
    if (trigger->minLevel != 0 && player->GetLevel() < trigger->minLevel)
        return;
    const int32_t count = trigger->stages != nullptr ? trigger->stages->GetLength() : 0;
    // Above 0xFFFF means a stage of at least 1. With three stages, 0x00020007 is trigger 7 at
    // stage 2: index 1 is cleared and index 2 is marked. 0x00030007 asks for index 3 and leaves
    // the icons as they are.
    if (packed > 0xFFFF && !player->IsFlagSet(trigger->doneFlag))
    {
        const int32_t stage = static_cast<int32_t>(packed >> 16);
        if (stage >= count)
            return;
        // Clearing comes first: a unit marked in both stages must end with the new icon, and the
        // reverse order would wipe it.
        MarkStage(trigger, stage - 1, true);
        MarkStage(trigger, stage, false);
        return;
    }
    // Reached with stage 0 or once the done flag is set. With three stages this clears index 2;
    // marks of earlier stages are not touched.
    MarkStage(trigger, count - 1, true);
}

void SceneTriggerMgr::RefreshMap(uint16_t mapId)
{
    List<StagedTrigger*>* list = GetTriggers(mapId);
    if (list == nullptr || list->GetCount() == 0)
        return;
    const ProgressListMgr* progress = ProgressListMgr::get_Instance();
    for (int32_t i = 0; i < list->GetCount(); ++i)
    {
        StagedTrigger* trigger = list->Get(i);
        uint32_t stage = 0;
        // A trigger without a progress value is skipped, while a value of 0 is applied and clears
        // the last stage. Only the low 16 bits of the value count as the stage: id 7 with value 2
        // gives 0x00020007.
        if (progress->TryGetValue(trigger->id, stage))
            ApplyStage(trigger, trigger->id | ((stage & 0xFFFF) << 16));
    }
}

void SceneTriggerMgr::OnSceneEvent(int32_t kind)
{
    if (kind == kRefreshEvent)
        RefreshMap(CurrentMap());
}

void SceneTriggerMgr::RegisterClass(Runtime::ClassBuilder<SceneTriggerMgr>& builder)
{
    builder.Field("byMapKey", &SceneTriggerMgr::byMapKey);
    builder.Field("byId", &SceneTriggerMgr::byId);
    builder.Field("sceneListener", &SceneTriggerMgr::sceneListener);
}
