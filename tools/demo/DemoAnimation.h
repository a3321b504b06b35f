// The demo's legacy animation: the lit cube "Cube" sits below "Cube Animation", whose `Animation`
// plays the demo writer's bob-and-spin clip on it in a loop (up 0.25 and back, one turn a second
// about y; the component is above the cube so that the cube's copies elsewhere in the demo do not
// play it too), and `Demo::AnimationEventListener` ("NuvraGameScript.dll", namespace "Demo",
// base NuvraEngine.MonoBehaviour) beside it receives the clip's event at 1.0 s, which logs
// "Demo animation: event at 1.00" (the event's float parameter) through the engine's log.
//
// `RegisterDemoAnimationScripts` registers the class (main thread, idempotent); the demo's scripts
// registration calls it. `AddDemoAnimation` (the demo writer) makes the clip and the component on
// the cube. Main thread.
#pragma once

#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

extern const char* const kAnimationEventListenerClassName;

namespace Nuvra
{
class GameObject;
class Object;
} // namespace Nuvra
class AnimationClip;

namespace Demo
{
class AnimationEventListener : public NuvraEngine::MonoBehaviour
{
public:
    void OnDemoAnimationEvent(float time);
    static void RegisterClass(Runtime::ClassBuilder<AnimationEventListener>& builder);
};
} // namespace Demo

void RegisterDemoAnimationScripts();

// The clip (on the cube at `cubePath` below `holder`, around its resting place and turn) and the
// holder's Animation, both made by `make` (the writer's factory, which destroys what it made) and
// appended to `made` (written into the scene). False when they cannot be made.
bool AddDemoAnimation(const std::function<Nuvra::Object*(int32_t)>& make, Nuvra::GameObject& holder,
                      const char* cubePath, const Vector3f& base, const Quaternionf& baseRotation,
                      std::vector<Nuvra::Object*>& made, std::string& error);
