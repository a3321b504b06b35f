// SceneActor: one actor of the scene as the scene actor manager keeps it. Built so far: its data
// id (which names it among the actor names of the data tables), its model (the actor's game
// object, with or without an animated component) and the animation states played on it.
// PlayAnimatorState plays a state kind only while the model is alive and animated; otherwise it
// does nothing. The states played are recorded in order, and the walks, headings and speech
// bubbles asked of it (the animator, the path move and the bubble's drawing come with the world
// presentation). A managed object; main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

class SceneActor final : public System::Object
{
public:
    SceneActor() {}

    // The actor's data id; 0 until set.
    uint16_t GetDataId() const { return dataId; }
    void SetDataId(uint16_t value) { dataId = value; }

    // Null (or a destroyed object) for an actor whose model is not loaded.
    void SetModel(NuvraEngine::GameObject* value, bool isAnimated);
    NuvraEngine::GameObject* GetModel() const { return model; }
    bool HasModel() const;

    void PlayAnimatorState(int32_t stateKind);

    // A walk toward (x, y, z) that stops within the distance; the last one asked is kept with the
    // number asked so far (the path move comes with the world presentation).
    void WalkTo(float x, float y, float z, float distance);
    const float* GetWalkTarget() const { return walkTarget; }
    float GetWalkDistance() const { return walkDistance; }
    int32_t GetWalkCount() const { return walks; }

    // The heading in whole degrees the actor was last turned to, and the last speech bubble shown
    // over it (text, style, duration in milliseconds).
    void SetHeading(int32_t degrees) { heading = degrees; }
    // Places the model at (x, 0, z) (nothing without a live model).
    void PlaceAt(float x, float z);
    int32_t GetHeading() const { return heading; }
    void ShowBubble(System::String* text, int32_t style, int32_t durationMs);
    System::String* GetBubbleText() const { return bubbleText; }
    int32_t GetBubbleStyle() const { return bubbleStyle; }
    int32_t GetBubbleDuration() const { return bubbleDuration; }
    // The state kinds played, oldest first.
    System::Collections::Generic::List<int32_t>* GetPlayedStates();

    static void RegisterClass(Runtime::ClassBuilder<SceneActor>& builder);

private:
    uint16_t dataId = 0;
    NuvraEngine::GameObject* model = nullptr;
    bool animated = false;
    System::Collections::Generic::List<int32_t>* playedStates = nullptr;
    float walkTarget[3] = {};
    float walkDistance = 0.0f;
    int32_t walks = 0;
    int32_t heading = 0;
    System::String* bubbleText = nullptr;
    int32_t bubbleStyle = 0;
    int32_t bubbleDuration = 0;
};
