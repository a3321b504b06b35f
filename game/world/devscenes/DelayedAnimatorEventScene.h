// DelayedAnimatorEventScene: AnimatorEventScene whose start also widens the scaled object to
// (1.086, 1, 1), hides the delayed object and, after the trigger, shows it 3 seconds later
// (ShowDelayed, invoked by name). Main thread.
#pragma once

#include "game/world/devscenes/AnimatorEventScene.h"

class DelayedAnimatorEventScene final : public AnimatorEventScene
{
public:
    static constexpr const char* kScaledName = "Backdrop";
    static constexpr const char* kDelayedName = "Delayed";
    static constexpr float kDelay = 3.0f;

    DelayedAnimatorEventScene() {}

    void Start();
    void ShowDelayed();

    static void RegisterClass(Runtime::ClassBuilder<DelayedAnimatorEventScene>& builder);

private:
    NuvraEngine::GameObject* scaled = nullptr;
    NuvraEngine::GameObject* delayed = nullptr;
};
