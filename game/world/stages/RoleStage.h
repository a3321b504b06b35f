// RoleStage: the 3D stage behind the character creation (window 102), where the player picks one
// of two characters, models A and B.
// - PlayIntroMovie (the login reply's hook when a character is to be made): window 101 hidden
//   (reported), the intro movie kIntroMovie full screen on black, controls hidden, aspect fit,
//   then window 102 shown with no arguments.
// - StartLoad starts the load routine; once loading has been set (until Clear) it ends at once.
//   It loads kStageAsset under the singleton's object, takes the stage animator and the two
//   model animators from the children named kStageChild, kModelChildA and kModelChildB (direct
//   children first, UIUtil::FindChildByName), slows the models' animators to 0.5 and gives their
//   objects the models' animator component (CharacterAnimCtrl). Then, also without an asset,
//   busy is cleared and SetState(0) runs.
// - SetState(s) does nothing without a stage, while busy or when s is the state; else the state
//   becomes s and the swap runs: the leaving model (A for 1, B for 0) plays state kind 5 and
//   walks to the out position, then plays kind 15 on the selected model; the selected model
//   walks to the in position and plays kind 6. The swap is one sequence (the tween, null when
//   it ends); ApplyPending runs at the callback time: the stage animator fires kStageTrigger,
//   busy ends, and a pending state other than 255 is set. A swap sets the started flag and the
//   swap deadline (server time + 4.5 s). A missing model child keeps its walk's time as a wait.
// - RefreshWindow: the login scene's refresh of window 102 (LoginSceneMgr::RefreshCreationWindow,
//   which the quick-account reply runs): a registered, visible window 102 gets the stored
//   account's issued-account flag.
// - Clear destroys the stage, kills the tween without completing it and forgets loading, both
//   model animators and the stage; state 255.
// A component singleton (MonoSingleton<RoleStage>). Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/MonoSingleton.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

namespace NuvraEngine
{
class Animator;
}
namespace DG::Tweening
{
class Sequence;
}
class Window102;

class RoleStage final : public MonoSingleton<RoleStage>
{
public:
    static constexpr const char* kIntroMovie = "intro.mp4";
    static constexpr const char* kStageAsset = "RoleStage";
    static constexpr const char* kStageChild = "Stage";
    static constexpr const char* kModelChildA = "RoleA";
    static constexpr const char* kModelChildB = "RoleB";
    static constexpr const char* kStageTrigger = "Swap";
    static constexpr uint8_t kNoState = 255;
    static constexpr double kSwapHoldSeconds = 4.5;
    static constexpr int32_t kLeaveStateKind = 5;
    static constexpr int32_t kIdleStateKind = 6;
    static constexpr int32_t kShowStateKind = 15;

    RoleStage();

    static void PlayIntroMovie();
    void Configure(int32_t outEaseType, int32_t inEaseType, float outX, float outY, float outZ, float inX, float inY,
                   float inZ, float seconds, float callbackSeconds);
    static void StartLoad();
    void SetState(uint8_t value);
    void PlayState(int32_t kind);
    void PlayStateIdle() { PlayState(kIdleStateKind); }
    void PlayStateShow() { PlayState(kShowStateKind); }
    bool IsLoaded() const;
    void Clear();
    static void RefreshWindow();
    void ApplyPending();

    uint8_t GetState() const { return state; }
    bool IsLoading() const { return loading; }
    bool IsBusy() const { return busy; }
    bool HasStarted() const { return started; }
    void SetPendingState(uint8_t value) { pendingState = value; }
    System::DateTime GetSwapDeadline() const { return swapDeadline; }
    DG::Tweening::Sequence* GetTween() const { return tween; }
    NuvraEngine::GameObject* GetStageObject() const { return stageObject; }
    NuvraEngine::Animator* GetModelAnimator(bool modelB) const { return modelB ? animatorB : animatorA; }

    static void RegisterClass(Runtime::ClassBuilder<RoleStage>& builder);

private:
    static bool BeginLoad();
    static void FinishLoad(NuvraEngine::GameObject* stage);
    void Animate(NuvraEngine::Animator* leaving, NuvraEngine::Animator* selected);
    NuvraEngine::Animator* Selected() const { return state != 0 ? animatorB : animatorA; }
    // The three completions of a swap's steps.
    void OnSwapEnded();
    void OnLeft();
    void OnArrived();

    uint8_t state = kNoState;
    bool loading = false;
    NuvraEngine::GameObject* stageObject = nullptr;
    NuvraEngine::Animator* stageAnimator = nullptr;
    NuvraEngine::Animator* animatorA = nullptr;
    NuvraEngine::Animator* animatorB = nullptr;
    NuvraEngine::Vector3 outPosition{};
    NuvraEngine::Vector3 inPosition{};
    int32_t outEase = 0;
    int32_t inEase = 0;
    float duration = 0.0f;
    float callbackTime = 0.0f;
    DG::Tweening::Sequence* tween = nullptr;
    bool busy = false;
    uint8_t pendingState = kNoState;
    Window102* window102 = nullptr;
    bool started = false;
    System::DateTime swapDeadline{};
};
