// The demo's animator: "Demo Humanoid" stands in front of the lit cube on the right, the animation writer's
// skinned humanoid (its Animator plays the locomotion controller on the avatar's skeleton, its
// SkinnedMeshRenderer draws the body in our "Standard"). It idles; `Demo::AnimatorTapper`
// ("NuvraGameScript.dll", namespace "Demo", base NuvraEngine.MonoBehaviour) beside it watches the
// touches: a touch that begins on the humanoid (the main camera's ray through it passes within
// `kTapRadius` of the body's upright axis, from its feet to `kTapHeight` above them) sets the
// controller's "Walk" trigger through the script's Animator, once; from then on it reads the base
// layer's state each update, and the first time it is "Walk" it logs "Demo animator: state Walk
// at frame N" (N: its update count) through the engine's log, once. Without a tap it idles and
// logs nothing. The humanoid walks in place (root motion not applied).
//
// `RegisterDemoAnimatorScripts` registers the class (main thread, after the scripting API,
// idempotent); the demo's scripts registration calls it.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>

extern const char* const kAnimatorTapperClassName;

namespace Demo
{
class AnimatorTapper : public NuvraEngine::MonoBehaviour
{
public:
    static constexpr float kTapRadius = 0.35f;
    static constexpr float kTapHeight = 1.8f;
    void Update();
    static void RegisterClass(Runtime::ClassBuilder<AnimatorTapper>& builder);

private:
    // Whether a touch beginning this frame lies on the humanoid.
    bool TappedThisFrame();

    int32_t m_Frames = 0;
    bool m_Tapped = false;
    bool m_Reported = false;
};
} // namespace Demo

void RegisterDemoAnimatorScripts();

// ---- The writer's part (not in the script assembly) ----
#include <functional>
#include <string>
#include <vector>

namespace Nuvra
{
class GameObject;
class Object;
} // namespace Nuvra

// The humanoid and its assets (avatar, controller, clips, mesh and a material of the scene file
// in the "Standard" shader of `standardShaderID`), appended to `scene`; `attach` puts the tapper
// on its game object.
bool AddDemoAnimator(const std::function<Nuvra::Object*(int32_t)>& make,
                     const std::function<Nuvra::GameObject*(const char*)>& makeGameObject,
                     const std::function<bool(Nuvra::GameObject&)>& attach, int32_t standardShaderID,
                     std::vector<Nuvra::Object*>& scene, std::string& error);
