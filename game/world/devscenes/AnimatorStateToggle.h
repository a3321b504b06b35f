// AnimatorStateToggle: every frame, shows its target exactly while the animator's current state
// on layer 0 is the one named kStateName. Main thread.
#pragma once

#include "engine/scripting/api/animation/Animation.h"
#include "engine/scripting/api/core/MonoBehaviour.h"

namespace NuvraEngine
{
class Animator;
class GameObject;
} // namespace NuvraEngine

class AnimatorStateToggle final : public NuvraEngine::MonoBehaviour
{
public:
    static constexpr const char* kStateName = "Show";

    AnimatorStateToggle() {}

    void Update();

    static void RegisterClass(Runtime::ClassBuilder<AnimatorStateToggle>& builder);

    NuvraEngine::Animator* animator = nullptr;
    NuvraEngine::AnimatorStateInfo lastState{};
    NuvraEngine::GameObject* target = nullptr;
};
