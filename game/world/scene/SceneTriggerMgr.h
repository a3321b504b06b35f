// SceneTriggerMgr: a plain singleton that indexes the staged triggers registered (StagedTrigger)
// by the map keys their marks name and by their ids, and applies a stage: nothing without the
// required flag or below the least level; a packed value (trigger id in the low 16 bits, stage in
// the high ones) with a stage, while the done flag is clear, clears the previous stage's marks on
// the current map (icon 0) and puts the stage's (a stage past the last changes nothing);
// otherwise (no stage, or the done flag set) only the last stage's marks are cleared. RefreshMap
// applies every trigger of the map that the player's progress values hold (the value is the
// stage). Scene event 4 refreshes the current map. Loading the table's records into triggers
// comes with the trigger table. Main thread.
#pragma once

#include "game/framework/Singleton.h"
#include "game/world/scene/StagedTrigger.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
} // namespace System::Collections::Generic
class SceneEventCallback;

class SceneTriggerMgr final : public Singleton<SceneTriggerMgr>
{
public:
    static constexpr int32_t kRefreshEvent = 4;

    SceneTriggerMgr() {}
    void OnInit();
    void OnRelease();

    void Register(StagedTrigger* trigger);
    // Null for a key without triggers.
    System::Collections::Generic::List<StagedTrigger*>* GetTriggers(uint16_t mapKey) const;
    StagedTrigger* GetTrigger(uint16_t id) const;
    bool Fire(uint16_t mapId, uint32_t packed);
    void ApplyStage(StagedTrigger* trigger, uint32_t packed);
    void RefreshMap(uint16_t mapId);
    void OnSceneEvent(int32_t kind);

    static void RegisterClass(Runtime::ClassBuilder<SceneTriggerMgr>& builder);

private:
    static uint16_t CurrentMap();
    static void MarkStage(StagedTrigger* trigger, int32_t stage, bool clear);

    System::Collections::Generic::Dictionary<uint16_t, System::Collections::Generic::List<StagedTrigger*>*>* byMapKey =
        nullptr;
    System::Collections::Generic::Dictionary<uint16_t, StagedTrigger*>* byId = nullptr;
    SceneEventCallback* sceneListener = nullptr;
};
