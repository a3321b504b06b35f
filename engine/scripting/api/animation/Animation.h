// The script view of legacy animation: NuvraEngine.Animation (the component), its state
// enumerator, NuvraEngine.AnimationState (a record of the component, reached through the address
// in "m_Ptr"), NuvraEngine.Motion and NuvraEngine.AnimationClip (identity and length), and
// NuvraEngine.AnimationEvent, the record the engine fills and hands to script methods named in
// clips, with the animator's two records it can carry (AnimatorStateInfo, AnimatorClipInfo).
// Every member that reaches the engine is one internal call that the animation module registers.
// Registered in "NuvraEngine.dll" by `RegisterNuvraEngineAnimationClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Behaviour.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

#include <cstdint>

namespace System
{
class String;
}

namespace NuvraEngine
{
class AnimationState;

class Motion : public Object
{
public:
    static void RegisterClass(Runtime::ClassBuilder<Motion>&) {}
};

class AnimationClip : public Motion
{
public:
    float get_length();
    static void RegisterClass(Runtime::ClassBuilder<AnimationClip>& builder);
};

enum class PlayMode : int32_t
{
    StopSameLayer = 0,
    StopAll = 4,
};

class Animation : public Behaviour
{
public:
    bool Play(System::String* animation, PlayMode mode = PlayMode::StopSameLayer);
    void Rewind(System::String* name);
    void Sample();
    // The state of that name, or null.
    AnimationState* get_Item(System::String* name);
    void AddClip(AnimationClip* clip, System::String* newName);
    void AddClip(AnimationClip* clip, System::String* newName, int32_t firstFrame, int32_t lastFrame,
                 bool addLoopFrame = false);
    System::Collections::IEnumerator* GetEnumerator();
    int32_t GetStateCount();
    // NuvraException "Animation State out of bounds!" outside [0, count).
    AnimationState* GetStateAtIndex(int32_t index);

    static void RegisterClass(Runtime::ClassBuilder<Animation>& builder);
};

// Steps over the component's states without caching them: the count is asked on every step.
class AnimationStateEnumerator : public System::Object, public System::Collections::IEnumerator
{
public:
    AnimationStateEnumerator() = default;
    explicit AnimationStateEnumerator(Animation* outer) : m_Outer(outer) {}

    bool MoveNext() override;
    System::Object* get_Current() override;
    void Reset() override { m_CurrentIndex = -1; }

    static void RegisterClass(Runtime::ClassBuilder<AnimationStateEnumerator>& builder);

private:
    Animation* m_Outer = nullptr;
    int32_t m_CurrentIndex = -1;
};

// First field: the native state's address (cleared when the state goes away).
class AnimationState : public System::Object
{
public:
    void set_enabled(bool value);
    void set_weight(float value);
    void set_normalizedTime(float value);
    void set_speed(float value);
    float get_length();

    void* GetNativePtr() const { return m_Ptr; }
    static void RegisterClass(Runtime::ClassBuilder<AnimationState>& builder);

private:
    void* m_Ptr = nullptr;
};

struct AnimatorStateInfo
{
    int32_t m_Name = 0;
    int32_t m_Path = 0;
    int32_t m_FullPath = 0;
    float m_NormalizedTime = 0.0f;
    float m_Length = 0.0f;
    float m_Speed = 0.0f;
    float m_SpeedMultiplier = 0.0f;
    int32_t m_Tag = 0;
    int32_t m_Loop = 0;
    static void RegisterClass(Runtime::ClassBuilder<AnimatorStateInfo>& builder);
};

struct AnimatorClipInfo
{
    int32_t m_ClipInstanceID = 0;
    float m_Weight = 0.0f;
    static void RegisterClass(Runtime::ClassBuilder<AnimatorClipInfo>& builder);
};

class AnimationEvent : public System::Object
{
public:
    enum Source : int32_t
    {
        kSourceNone = 0,
        kSourceLegacy = 1,
        kSourceAnimator = 2,
    };

    AnimationEvent();

    float get_time() const { return m_Time; }
    System::String* get_functionName() const { return m_FunctionName; }
    System::String* get_stringParameter() const { return m_StringParameter; }
    Object* get_objectReferenceParameter() const { return m_ObjectReferenceParameter; }
    float get_floatParameter() const { return m_FloatParameter; }
    int32_t get_intParameter() const { return m_IntParameter; }
    int32_t get_messageOptions() const { return m_MessageOptions; }
    bool get_isFiredByLegacy() const { return m_Source == kSourceLegacy; }
    bool get_isFiredByAnimator() const { return m_Source == kSourceAnimator; }
    // Each logs an error when the event did not come from that source, then answers the stored
    // value anyway.
    AnimationState* get_animationState();
    AnimatorStateInfo get_animatorStateInfo();
    AnimatorClipInfo get_animatorClipInfo();
    // (hash of the function name) x 33 + the bits of the time; a null name raises.
    int32_t GetHashCode() override;

    static void RegisterClass(Runtime::ClassBuilder<AnimationEvent>& builder);

    // Filled by the engine before delivery.
    float m_Time = 0.0f;
    System::String* m_FunctionName = nullptr;
    System::String* m_StringParameter = nullptr;
    Object* m_ObjectReferenceParameter = nullptr;
    float m_FloatParameter = 0.0f;
    int32_t m_IntParameter = 0;
    int32_t m_MessageOptions = 0;
    int32_t m_Source = kSourceNone;
    AnimationState* m_StateSender = nullptr;
    AnimatorStateInfo m_AnimatorStateInfo;
    AnimatorClipInfo m_AnimatorClipInfo;
};
} // namespace NuvraEngine

void RegisterNuvraEngineAnimationClasses();
