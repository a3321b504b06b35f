// AnimatorEventScene: an animated presentation whose animation events call back by name. Start
// takes this object's animator, finds the turned object and the two shown objects by their names,
// hides both shown objects and fires kTrigger. Face turns the turned object to (0, 180, 0) while
// the facing flag is set, else (0, 0, 0); ToggleFacing flips the flag and logs; ShowFirst,
// ShowSecond and HideSecond switch the shown objects. Missing objects are skipped. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

namespace NuvraEngine
{
class Animator;
class GameObject;
} // namespace NuvraEngine

class AnimatorEventScene : public NuvraEngine::MonoBehaviour
{
public:
    static constexpr const char* kTurnedName = "Turner";
    static constexpr const char* kFirstName = "ShowFirst";
    static constexpr const char* kSecondName = "ShowSecond";
    static constexpr const char* kTrigger = "Play";
    static constexpr const char* kFacingLog = "Presentation facing switched";

    AnimatorEventScene() {}

    void Start();
    void Face();
    void ToggleFacing();
    void ShowFirst();
    void ShowSecond();
    void HideSecond();

    bool get_Facing() const { return facing; }

    static void RegisterClass(Runtime::ClassBuilder<AnimatorEventScene>& builder);

protected:
    // Everything of Start but the trigger.
    void FindObjects();
    void FireTrigger();

    NuvraEngine::Animator* animator = nullptr;
    NuvraEngine::GameObject* turned = nullptr;
    NuvraEngine::GameObject* first = nullptr;
    NuvraEngine::GameObject* second = nullptr;
    bool facing = false;
};
