// StepFollowMgr: the follows a staged scene's steps start (command 8). StartFollow starts an
// endless tween whose every update is FollowTick for the actor, the transform it follows and the
// step's interval: the follow timer (one for all follows) gathers the fixed frame time while it is
// below the larger of the interval and 0.3 s; once there it starts again from 0 and, when the
// actor stands more than 2 units from the followed transform, the actor walks to it. StopFollows
// points the camera's follow target at the main actor, sets the timer to 0 and kills every
// follow. A follow belongs to the show whose sequence started it: when that show ends (its
// sequence completes or is killed, OnShowEnded) its follows end with StopFollows, so none
// outlives its scene. Plain singleton; main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace NuvraEngine
{
class Transform;
}
namespace DG::Tweening
{
class Tween;
}
namespace System::Collections::Generic
{
template <class T>
class List;
}
class SceneActor;
class SequencePlayer;

class StepFollowMgr final : public Singleton<StepFollowMgr>
{
public:
    static constexpr float kShortestInterval = 0.3f;
    static constexpr float kFollowDistance = 2.0f;

    StepFollowMgr() {}
    void OnInit();
    void OnRelease();

    void StartFollow(SceneActor* actor, NuvraEngine::Transform* followed, float interval, SequencePlayer* owner);
    void FollowTick(SceneActor* actor, NuvraEngine::Transform* followed, float interval);
    void StopFollows();
    // Nothing when the show started no follow.
    void OnShowEnded(SequencePlayer* owner);
    int32_t GetFollowCount() const;
    float GetFollowTimer() const { return followTimer; }

    static void RegisterClass(Runtime::ClassBuilder<StepFollowMgr>& builder);

private:
    float followTimer = 0.0f;
    System::Collections::Generic::List<DG::Tweening::Tween*>* followTweens = nullptr;
    System::Collections::Generic::List<SequencePlayer*>* owners = nullptr;
};

// The target of one follow's tween: what its updates pass to FollowTick.
class StepFollow final : public System::Object
{
public:
    StepFollow() {}

    static StepFollow* New(SceneActor* actor, NuvraEngine::Transform* followed, float interval);
    // The tween's setter: one update of the follow.
    static void Tick(System::Object* target, const float* values);

    static void RegisterClass(Runtime::ClassBuilder<StepFollow>& builder);

private:
    SceneActor* actor = nullptr;
    NuvraEngine::Transform* followed = nullptr;
    float interval = 0.0f;
};

// Registers the two classes; later calls do nothing.
void RegisterStepFollowClasses();
