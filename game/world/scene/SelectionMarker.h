// SelectionMarker: the component that shows the marker under the selected object. Built so far:
// EnsureMarker, which the end of the start-up loading runs: without a marker, a new inactive
// object kMarkerName under this component's transform becomes the marker, its local rotation is
// kept (GetMarkerRotation) and scene effect kind 2, id 4031 plays on it on layer 9, looping; with
// a live marker it does nothing. Its object survives scene loads (Awake), the marker with it
// until a target takes it. Placing the marker under a selection comes with the selection.
// Main thread.
#pragma once

#include "engine/scripting/api/math/Quaternion.h"
#include "game/framework/CachedBehaviour.h"
#include "game/features/events/HubChannel.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

class FxHandle;
class SceneTarget;
class SceneEventCallback;

class SelectionMarker final : public CachedBehaviour, public IGameEventListener<SceneTarget*>
{
public:
    static constexpr int32_t kFollowOnEvent = 4;
    static constexpr int32_t kFollowOffEvent = 5;

    static constexpr const char* kMarkerName = "SelectionMarker";
    static constexpr int32_t kEffectKind = 2;
    static constexpr uint16_t kEffectId = 4031;
    static constexpr int32_t kEffectLayer = 9;

    SelectionMarker() {}

    void Awake();
    void OnDestroy();
    void EnsureMarker();
    void OnSceneEvent(int32_t kind);
    void OnTargetChanged(SceneTarget* target);
    void OnGameEvent(SceneTarget* target) override { OnTargetChanged(target); }
    void Hide();
    bool IsFollowing() const { return following; }
    NuvraEngine::GameObject* GetMarker() const { return marker; }
    NuvraEngine::Quaternion GetMarkerRotation() const { return markerRotation; }
    FxHandle* GetEffect() const { return effect; }

    static void RegisterClass(Runtime::ClassBuilder<SelectionMarker>& builder);

private:
    NuvraEngine::GameObject* marker = nullptr;
    NuvraEngine::Quaternion markerRotation{};
    FxHandle* effect = nullptr;
    bool following = false;
    SceneEventCallback* sceneListener = nullptr;
};
