// The script view of legacy animation: NuvraEngine.Animation (the component), its state
// enumerator, NuvraEngine.AnimationState (a record of the component, reached through the address
// in "m_Ptr"), NuvraEngine.Motion and NuvraEngine.AnimationClip (identity and length), and
// NuvraEngine.AnimationEvent, the record the engine fills and hands to script methods named in
// clips, with the animator's two records it can carry (AnimatorStateInfo, AnimatorClipInfo); the
// animator's transition record (AnimatorTransitionInfo) and the avatar description records
// (SkeletonBone, HumanBone with its HumanLimit). Names compare with the records' hashes through
// Animator.StringToHash.
// Every member that reaches the engine is one internal call that the animation module registers.
// Registered in "NuvraEngine.dll" by `RegisterNuvraEngineAnimationClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/math/Vector3.h"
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

    // The name's hash against the full path, then the short name, then the path.
    bool HashMatchesAny(System::String* name);
    bool HashMatches(System::String* tag);
    int32_t get_fullPathHash() const { return m_FullPath; }
    int32_t get_shortNameHash() const { return m_Name; }
    // Obsolete: the path hash ("Use AnimatorStateInfo.fullPathHash instead.").
    int32_t get_nameHash() const { return m_Path; }
    float get_normalizedTime() const { return m_NormalizedTime; }
    float get_length() const { return m_Length; }
    float get_speed() const { return m_Speed; }
    float get_speedMultiplier() const { return m_SpeedMultiplier; }
    int32_t get_tagHash() const { return m_Tag; }
    bool get_loop() const { return m_Loop != 0; }
    static void RegisterClass(Runtime::ClassBuilder<AnimatorStateInfo>& builder);
};

struct AnimatorTransitionInfo
{
    int32_t m_FullPath = 0;
    int32_t m_UserName = 0;
    int32_t m_Name = 0;
    float m_NormalizedTime = 0.0f;
    uint8_t m_AnyState = 0;
    int32_t m_TransitionType = 0;

    // The name's hash against the name hash, else against the full path hash.
    bool HashMatchesAny(System::String* name);
    bool UserNameHashMatches(System::String* name);
    int32_t get_fullPathHash() const { return m_FullPath; }
    int32_t get_nameHash() const { return m_Name; }
    int32_t get_userNameHash() const { return m_UserName; }
    float get_normalizedTime() const { return m_NormalizedTime; }
    bool get_anyState() const { return m_AnyState != 0; }
    // Bits 1 and 2 of the type word: the transition passes an entry or an exit selector.
    bool get_entry() const { return (m_TransitionType & 2) != 0; }
    bool get_exit() const { return (m_TransitionType & 4) != 0; }
    static void RegisterClass(Runtime::ClassBuilder<AnimatorTransitionInfo>& builder);
};

struct SkeletonBone
{
    System::String* m_Name = nullptr;
    Vector3 m_Position{};
    Quaternion m_Rotation{0.0f, 0.0f, 0.0f, 1.0f};
    Vector3 m_Scale{1.0f, 1.0f, 1.0f};
    int32_t m_TransformModified = 0;
    static void RegisterClass(Runtime::ClassBuilder<SkeletonBone>& builder);
};

struct HumanLimit
{
    Vector3 m_Min{};
    Vector3 m_Max{};
    Vector3 m_Center{};
    float m_AxisLength = 0.0f;
    int32_t m_UseDefaultValues = 1;
    static void RegisterClass(Runtime::ClassBuilder<HumanLimit>& builder);
};

struct HumanBone
{
    System::String* m_BoneName = nullptr;
    System::String* m_HumanName = nullptr;
    HumanLimit limit;

    System::String* get_boneName() const { return m_BoneName; }
    void set_boneName(System::String* name) { m_BoneName = name; }
    System::String* get_humanName() const { return m_HumanName; }
    void set_humanName(System::String* name) { m_HumanName = name; }
    static void RegisterClass(Runtime::ClassBuilder<HumanBone>& builder);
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
    void set_time(float value) { m_Time = value; }
    void set_functionName(System::String* value) { m_FunctionName = value; }
    void set_stringParameter(System::String* value) { m_StringParameter = value; }
    void set_objectReferenceParameter(Object* value) { m_ObjectReferenceParameter = value; }
    void set_floatParameter(float value) { m_FloatParameter = value; }
    void set_intParameter(int32_t value) { m_IntParameter = value; }
    void set_messageOptions(int32_t value) { m_MessageOptions = value; }
    // Obsolete alias of stringParameter ("Use stringParameter instead").
    System::String* get_data() const { return m_StringParameter; }
    void set_data(System::String* value) { m_StringParameter = value; }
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
// The text naming the replacement of a member kept for old scripts (the obsolete members of these
// classes: AnimatorStateInfo.nameHash, AnimationEvent.data), else null. Any thread.
const char* FindObsoleteAnimationMember(const char* className, const char* member);
