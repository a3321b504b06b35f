// MainActorTracker: where the player's main actor stands (world x and z) and where it faces, for
// the windows, plus a display scale (1.0). A plain singleton (Singleton<MainActorTracker>). Its
// initialisation sets it active, registers with the game-event hub as a scene listener and as a
// move listener, and takes the main actor's position. Scene event 4 (the main actor is ready)
// refreshes the position, only while the main actor has a model; other kinds change nothing. A
// moved record sets the position to the record's new x and z. Every position change also sets
// the heading: minus the yaw (world Euler y, degrees) of the main actor's model. Releasing the
// singleton unregisters it from the hub when the hub exists. Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/Singleton.h"

#include <cstdint>

class PlayerMovedRecord;
class PlayerMovedCallback;
class SceneEventCallback;

class MainActorTracker final : public Singleton<MainActorTracker>
{
public:
    static constexpr int32_t kMainActorReady = 4;

    MainActorTracker() {}

    void OnInit();
    void OnRelease();
    void OnSceneEvent(int32_t kind);
    void OnActorMoved(PlayerMovedRecord* record);
    void SetPosition(float x, float z);

    NuvraEngine::Vector2 GetPosition() const { return position; }
    float GetHeading() const { return heading; }
    float GetScale() const { return scale; }
    void SetScale(float value) { scale = value; }
    NuvraEngine::Vector3 GetScaleVector() const { return NuvraEngine::Vector3{scale, scale, scale}; }
    bool GetActive() const { return active; }
    void SetActive(bool value) { active = value; }

    static void RegisterClass(Runtime::ClassBuilder<MainActorTracker>& builder);

private:
    NuvraEngine::Vector2 position{};
    float heading = 0.0f;
    float scale = 1.0f;
    bool active = false;
    SceneEventCallback* sceneListener = nullptr;
    PlayerMovedCallback* moveListener = nullptr;
};
