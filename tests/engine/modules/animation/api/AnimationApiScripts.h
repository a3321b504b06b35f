// The test scripts of the animation API tests ("AnimationApiTests.dll", namespace "Tests"): a
// receiver of clip events whose handlers log what they were handed, one per kind of parameter the
// engine supports and a few it refuses; script playables with all, one or none of the playable
// callbacks. Registered once by the test program's main.
#pragma once

#include "engine/scripting/api/animation/Animation.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/animation/Playable.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/core/NativePointerReference.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

#include <string>
#include <vector>

enum class EventKind : int32_t
{
    Small = 0,
    Large = 7,
};

class EventReceiver : public NuvraEngine::MonoBehaviour
{
public:
    void OnPlain();
    void OnFloat(float value);
    void OnInt(int32_t value);
    void OnString(System::String* value);
    void OnKind(EventKind kind);
    void OnEvent(NuvraEngine::AnimationEvent* event);
    void OnTransform(NuvraEngine::Transform* transform);
    void OnBool(bool value);
    void OnTwo(int32_t a, int32_t b);
    // Runs as a coroutine that finishes in its first step.
    System::Collections::IEnumerator* OnRoutine();
    // Tries to destroy its own game object at once.
    void OnDestroyNow();
    static void RegisterClass(Runtime::ClassBuilder<EventReceiver>& builder);

    static std::vector<std::string>& Log();
};

namespace Director = NuvraEngine::Experimental::Director;

// A script playable defining all four callbacks; each logs what it was handed.
class LoggingPlayable : public Director::Playable
{
public:
    void PrepareFrame(Director::FrameData frame);
    void ProcessFrame(Director::FrameData frame, System::Object* playerData);
    void OnSetTime(float time);
    void OnSetPlayState(int32_t state);
    static void RegisterClass(Runtime::ClassBuilder<LoggingPlayable>& builder);
    static std::vector<std::string>& Log();
};

// Inherits the callbacks of its base.
class DerivedPlayable : public LoggingPlayable
{
public:
    static void RegisterClass(Runtime::ClassBuilder<DerivedPlayable>&) {}
};

// Only "OnSetTime".
class TimeOnlyPlayable : public Director::Playable
{
public:
    void OnSetTime(float time);
    static void RegisterClass(Runtime::ClassBuilder<TimeOnlyPlayable>& builder);
};

// None of the callbacks.
class SilentPlayable : public Director::Playable
{
public:
    static void RegisterClass(Runtime::ClassBuilder<SilentPlayable>&) {}
};

// A state machine behaviour logging the messages it gets: "OnStateEnter" with three parameters,
// "OnStateUpdate" with four (the controller playable last), "OnStateExit" raising, and
// "OnStateMachineEnter" with two.
class StateLogger : public NuvraEngine::StateMachineBehaviour
{
public:
    void OnStateEnter(NuvraEngine::Animator* animator, NuvraEngine::AnimatorStateInfo state, int32_t layer);
    void OnStateUpdate(NuvraEngine::Animator* animator, NuvraEngine::AnimatorStateInfo state, int32_t layer,
                       System::Object* playable);
    void OnStateExit(NuvraEngine::Animator* animator, NuvraEngine::AnimatorStateInfo state, int32_t layer);
    void OnStateMachineEnter(NuvraEngine::Animator* animator, int32_t pathHash);
    static void RegisterClass(Runtime::ClassBuilder<StateLogger>& builder);
    static std::vector<std::string>& Log();
};

// The same behaviour with SharedBetweenAnimatorsAttribute: one asset for every animator.
class SharedStateLogger : public StateLogger
{
public:
    static void RegisterClass(Runtime::ClassBuilder<SharedStateLogger>& builder);
};

void RegisterAnimationApiScripts();
