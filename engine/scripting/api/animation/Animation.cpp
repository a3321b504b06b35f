/*
 * Implements the script-facing animation types as thin wrappers over engine functions, together
 * with the metadata that makes them known to the runtime. Calls on clips, animations and states go
 * through the InternalCall objects at the top, while the Animator info structs and AnimationEvent
 * work on their own stored fields. Iterating an Animation creates an enumerator that asks the same
 * Animation for its state count and for states by index. The RegisterClass functions describe
 * fields and methods to a builder, and the registration function at the end adds the types to the
 * engine image, base classes before the classes derived from them.
 */
#include "engine/scripting/api/animation/Animation.h"

#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/animation/Playable.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/String.h"

#include <climits>
#include <cstring>


namespace NuvraEngine
{
namespace
{
// The receiver is the first C++ argument but is left out of the signature string. Enum and Boolean
// values cross as int32_t, so the wrappers below convert them; a change to a C++ signature has to
// stay in step with its string.
InternalCall<int32_t(Animation*, System::String*, int32_t)> s_AnimationPlay{
    "NuvraEngine.Animation::Play(System.String,NuvraEngine.PlayMode)"};
InternalCall<void(Animation*, System::String*)> s_AnimationRewind{
    "NuvraEngine.Animation::Internal_RewindByName(System.String)"};
// Unlike the other entries, this string lists the Animation itself as a parameter, since the
// INTERNAL_CALL_ form is named with its receiver spelled out.
InternalCall<void(Animation*)> s_AnimationSample{"NuvraEngine.Animation::INTERNAL_CALL_Sample(NuvraEngine.Animation)"};
InternalCall<AnimationState*(Animation*, System::String*)> s_AnimationGetState{
    "NuvraEngine.Animation::GetState(System.String)"};
InternalCall<void(Animation*, AnimationClip*, System::String*, int32_t, int32_t, int32_t)> s_AnimationAddClip{
    "NuvraEngine.Animation::AddClip(NuvraEngine.AnimationClip,System.String,System.Int32,System.Int32,System.Boolean)"};
InternalCall<int32_t(Animation*)> s_AnimationGetStateCount{"NuvraEngine.Animation::GetStateCount()"};
InternalCall<AnimationState*(Animation*, int32_t)> s_AnimationGetStateAtIndex{
    "NuvraEngine.Animation::GetStateAtIndex(System.Int32)"};
InternalCall<void(AnimationState*, int32_t)> s_StateSetEnabled{"NuvraEngine.AnimationState::set_enabled(System.Boolean)"};
InternalCall<void(AnimationState*, float)> s_StateSetWeight{"NuvraEngine.AnimationState::set_weight(System.Single)"};
InternalCall<void(AnimationState*, float)> s_StateSetNormalizedTime{
    "NuvraEngine.AnimationState::set_normalizedTime(System.Single)"};
InternalCall<void(AnimationState*, float)> s_StateSetSpeed{"NuvraEngine.AnimationState::set_speed(System.Single)"};
InternalCall<float(AnimationState*)> s_StateGetLength{"NuvraEngine.AnimationState::get_length()"};
InternalCall<float(AnimationClip*)> s_ClipGetLength{"NuvraEngine.AnimationClip::get_length()"};

// Logs and returns normally, so a getter that calls this still goes on to return its stored value.
void LogWrongSource(const char* text)
{
    Debug::LogError(System::String::NewUtf8(text));
}
} // namespace

float AnimationClip::get_length()
{
    return s_ClipGetLength(this);
}

void AnimationClip::RegisterClass(Runtime::ClassBuilder<AnimationClip>& builder)
{
    builder.Method<&AnimationClip::get_length>("get_length");
}

bool Animation::Play(System::String* animation, PlayMode mode)
{
    // The engine answers with an int32_t; any nonzero value counts as true.
    return s_AnimationPlay(this, animation, static_cast<int32_t>(mode)) != 0;
}

void Animation::Rewind(System::String* name)
{
    s_AnimationRewind(this, name);
}

void Animation::Sample()
{
    s_AnimationSample(this);
}

AnimationState* Animation::get_Item(System::String* name)
{
    // The engine's answer is handed back unchanged, so what comes back for an unknown name is
    // decided by the engine call.
    return s_AnimationGetState(this, name);
}

void Animation::AddClip(AnimationClip* clip, System::String* newName)
{
    // The full int32_t range leaves no frame number outside the limits, so this overload sets no
    // bound of its own at either end, and it asks for no loop frame.
    AddClip(clip, newName, INT32_MIN, INT32_MAX, false);
}

void Animation::AddClip(AnimationClip* clip, System::String* newName, int32_t firstFrame, int32_t lastFrame,
                        bool addLoopFrame)
{
    s_AnimationAddClip(this, clip, newName, firstFrame, lastFrame, addLoopFrame ? 1 : 0);
}

System::Collections::IEnumerator* Animation::GetEnumerator()
{
    // Each call creates a new enumerator with its own index, so nested loops over the same
    // Animation do not disturb one another. The enumerator is given this Animation and reads the
    // states from it as it goes, with no snapshot taken.
    return Runtime::New<AnimationStateEnumerator>(this);
}

int32_t Animation::GetStateCount()
{
    return s_AnimationGetStateCount(this);
}

AnimationState* Animation::GetStateAtIndex(int32_t index)
{
    return s_AnimationGetStateAtIndex(this, index);
}

// Play, both AddClip overloads, GetStateCount and GetStateAtIndex are not put on the builder here;
// the enumerator reaches the last two as direct C++ calls.
void Animation::RegisterClass(Runtime::ClassBuilder<Animation>& builder)
{
    builder.Method<&Animation::Rewind>("Rewind");
    builder.Method<&Animation::Sample>("Sample");
    builder.Method<&Animation::get_Item>("get_Item");
    builder.Method<&Animation::GetEnumerator>("GetEnumerator");
}

// Moves first and tests afterwards, so the index has to stand at -1 before the first call for
// state 0 to be visited. With two states, the calls move it to 0 and 1 and return true, then to 2
// and return false.
bool AnimationStateEnumerator::MoveNext()
{
    // The count is read again on each step, so states added or removed during a loop change where
    // it ends.
    const int32_t count = Runtime::Ref<Animation>(m_Outer)->GetStateCount();
    // The index also moves on when the end has been reached, so further calls keep raising it.
    ++m_CurrentIndex;
    return m_CurrentIndex < count;
}

System::Object* AnimationStateEnumerator::get_Current()
{
    // The index is passed on as it stands, without a range test here, so a MoveNext that returned
    // true has to come first.
    return Runtime::Ref<Animation>(m_Outer)->GetStateAtIndex(m_CurrentIndex);
}

void AnimationStateEnumerator::RegisterClass(Runtime::ClassBuilder<AnimationStateEnumerator>& builder)
{
    // The registered names are the strings, which here differ from the C++ member names. Renaming
    // a member leaves the metadata name alone, while changing the string changes what a lookup by
    // name finds.
    builder.Field("outer", &AnimationStateEnumerator::m_Outer);
    builder.Field("currentIndex", &AnimationStateEnumerator::m_CurrentIndex);
    builder.Implements<System::Collections::IEnumerator>();
    // The three methods implement the interface declared above, so they are marked virtual as well
    // as public.
    const uint16_t flags = Runtime::kMethodPublic | Runtime::kMethodVirtual;
    builder.Method<&AnimationStateEnumerator::MoveNext>("MoveNext", flags);
    builder.Method<&AnimationStateEnumerator::get_Current>("get_Current", flags);
    builder.Method<&AnimationStateEnumerator::Reset>("Reset", flags);
}

void AnimationState::set_enabled(bool value)
{
    // Converted to exactly 1 or 0, because the bound call takes an int32_t for the Boolean.
    s_StateSetEnabled(this, value ? 1 : 0);
}

void AnimationState::set_weight(float value)
{
    s_StateSetWeight(this, value);
}

void AnimationState::set_normalizedTime(float value)
{
    s_StateSetNormalizedTime(this, value);
}

void AnimationState::set_speed(float value)
{
    s_StateSetSpeed(this, value);
}

float AnimationState::get_length()
{
    return s_StateGetLength(this);
}

void AnimationState::RegisterClass(Runtime::ClassBuilder<AnimationState>& builder)
{
    // Of the type's data, this field alone is described to the runtime; the accessors below pass
    // the whole object to the engine and do not touch the field themselves.
    builder.Field("m_Ptr", &AnimationState::m_Ptr);
    builder.Method<&AnimationState::set_enabled>("set_enabled");
    builder.Method<&AnimationState::set_weight>("set_weight");
    builder.Method<&AnimationState::set_normalizedTime>("set_normalizedTime");
    builder.Method<&AnimationState::set_speed>("set_speed");
    builder.Method<&AnimationState::get_length>("get_length");
}

// The name, path, full path and tag fields hold int32_t hashes, not text, which is why the
// accessors end in Hash and the matching methods hash their argument first.
void AnimatorStateInfo::RegisterClass(Runtime::ClassBuilder<AnimatorStateInfo>& builder)
{
    builder.Field("m_Name", &AnimatorStateInfo::m_Name);
    builder.Field("m_Path", &AnimatorStateInfo::m_Path);
    builder.Field("m_FullPath", &AnimatorStateInfo::m_FullPath);
    builder.Field("m_NormalizedTime", &AnimatorStateInfo::m_NormalizedTime);
    builder.Field("m_Length", &AnimatorStateInfo::m_Length);
    builder.Field("m_Speed", &AnimatorStateInfo::m_Speed);
    builder.Field("m_SpeedMultiplier", &AnimatorStateInfo::m_SpeedMultiplier);
    builder.Field("m_Tag", &AnimatorStateInfo::m_Tag);
    builder.Field("m_Loop", &AnimatorStateInfo::m_Loop);
    builder.Method<&AnimatorStateInfo::HashMatchesAny>("HashMatchesAny");
    builder.Method<&AnimatorStateInfo::HashMatches>("HashMatches");
    builder.Method<&AnimatorStateInfo::get_fullPathHash>("get_fullPathHash");
    builder.Method<&AnimatorStateInfo::get_shortNameHash>("get_shortNameHash");
    builder.Method<&AnimatorStateInfo::get_nameHash>("get_nameHash");
    builder.Method<&AnimatorStateInfo::get_normalizedTime>("get_normalizedTime");
    builder.Method<&AnimatorStateInfo::get_length>("get_length");
    builder.Method<&AnimatorStateInfo::get_speed>("get_speed");
    builder.Method<&AnimatorStateInfo::get_speedMultiplier>("get_speedMultiplier");
    builder.Method<&AnimatorStateInfo::get_tagHash>("get_tagHash");
    builder.Method<&AnimatorStateInfo::get_loop>("get_loop");
}

// Hashes the text once and accepts a hit on any of three stored hashes. If the text hashes to 10
// and the fields hold full path 7, name 10 and path 4, the second comparison makes it true. Equal
// hashes count as a match, so two texts that share a hash cannot be told apart.
bool AnimatorStateInfo::HashMatchesAny(System::String* name)
{
    const int32_t hash = Animator::StringToHash(name);
    return hash == m_FullPath || hash == m_Name || hash == m_Path;
}

// Compares with the tag hash alone; a state's name or path does not match here.
bool AnimatorStateInfo::HashMatches(System::String* tag)
{
    return Animator::StringToHash(tag) == m_Tag;
}

// Tests the name and full-path hashes, but not the user name, which has its own method below. The
// text is hashed a second time only when the first comparison fails.
bool AnimatorTransitionInfo::HashMatchesAny(System::String* name)
{
    return Animator::StringToHash(name) == m_Name || Animator::StringToHash(name) == m_FullPath;
}

bool AnimatorTransitionInfo::UserNameHashMatches(System::String* name)
{
    return Animator::StringToHash(name) == m_UserName;
}

void AnimatorTransitionInfo::RegisterClass(Runtime::ClassBuilder<AnimatorTransitionInfo>& builder)
{
    builder.Field("m_FullPath", &AnimatorTransitionInfo::m_FullPath);
    builder.Field("m_UserName", &AnimatorTransitionInfo::m_UserName);
    builder.Field("m_Name", &AnimatorTransitionInfo::m_Name);
    builder.Field("m_NormalizedTime", &AnimatorTransitionInfo::m_NormalizedTime);
    builder.Field("m_AnyState", &AnimatorTransitionInfo::m_AnyState);
    builder.Field("m_TransitionType", &AnimatorTransitionInfo::m_TransitionType);
    builder.Method<&AnimatorTransitionInfo::HashMatchesAny>("HashMatchesAny");
    builder.Method<&AnimatorTransitionInfo::UserNameHashMatches>("UserNameHashMatches");
    builder.Method<&AnimatorTransitionInfo::get_fullPathHash>("get_fullPathHash");
    builder.Method<&AnimatorTransitionInfo::get_nameHash>("get_nameHash");
    builder.Method<&AnimatorTransitionInfo::get_userNameHash>("get_userNameHash");
    builder.Method<&AnimatorTransitionInfo::get_normalizedTime>("get_normalizedTime");
    builder.Method<&AnimatorTransitionInfo::get_anyState>("get_anyState");
    builder.Method<&AnimatorTransitionInfo::get_entry>("get_entry");
    builder.Method<&AnimatorTransitionInfo::get_exit>("get_exit");
}

// Registered without the m_ prefix of the C++ members, and with fields only, so script code reads
// and writes the data directly.
void SkeletonBone::RegisterClass(Runtime::ClassBuilder<SkeletonBone>& builder)
{
    builder.Field("name", &SkeletonBone::m_Name);
    builder.Field("position", &SkeletonBone::m_Position);
    builder.Field("rotation", &SkeletonBone::m_Rotation);
    builder.Field("scale", &SkeletonBone::m_Scale);
    builder.Field("transformModified", &SkeletonBone::m_TransformModified);
}

void HumanLimit::RegisterClass(Runtime::ClassBuilder<HumanLimit>& builder)
{
    builder.Field("m_Min", &HumanLimit::m_Min);
    builder.Field("m_Max", &HumanLimit::m_Max);
    builder.Field("m_Center", &HumanLimit::m_Center);
    builder.Field("m_AxisLength", &HumanLimit::m_AxisLength);
    builder.Field("m_UseDefaultValues", &HumanLimit::m_UseDefaultValues);
}

// The two names are registered with getter and setter pairs, while limit is registered as a plain
// field with no accessor.
void HumanBone::RegisterClass(Runtime::ClassBuilder<HumanBone>& builder)
{
    builder.Field("m_BoneName", &HumanBone::m_BoneName);
    builder.Field("m_HumanName", &HumanBone::m_HumanName);
    builder.Field("limit", &HumanBone::limit);
    builder.Method<&HumanBone::get_boneName>("get_boneName");
    builder.Method<&HumanBone::set_boneName>("set_boneName");
    builder.Method<&HumanBone::get_humanName>("get_humanName");
    builder.Method<&HumanBone::set_humanName>("set_humanName");
}

void AnimatorClipInfo::RegisterClass(Runtime::ClassBuilder<AnimatorClipInfo>& builder)
{
    builder.Field("m_ClipInstanceID", &AnimatorClipInfo::m_ClipInstanceID);
    builder.Field("m_Weight", &AnimatorClipInfo::m_Weight);
}

// Both strings start as the empty string object, not null. GetHashCode calls through
// m_FunctionName without a null test of its own, so it relies on this value until a setter
// replaces it.
AnimationEvent::AnimationEvent()
    : m_FunctionName(System::String::GetEmpty()), m_StringParameter(System::String::GetEmpty())
{
}

// A source other than the legacy one is reported, yet the stored sender is still returned, so
// callers that want no log entry should test get_isFiredByLegacy first.
AnimationState* AnimationEvent::get_animationState()
{
    if (m_Source != kSourceLegacy)
        LogWrongSource("AnimationEvent was not fired by an Animation component: it has no AnimationState.");
    return m_StateSender;
}

// Checks for the Animator source, and returns a copy of the stored struct whether or not the check
// passes; changing the copy leaves the event as it was.
AnimatorStateInfo AnimationEvent::get_animatorStateInfo()
{
    if (m_Source != kSourceAnimator)
        LogWrongSource("AnimationEvent was not fired by an Animator: it has no AnimatorStateInfo.");
    return m_AnimatorStateInfo;
}

AnimatorClipInfo AnimationEvent::get_animatorClipInfo()
{
    if (m_Source != kSourceAnimator)
        LogWrongSource("AnimationEvent was not fired by an Animator: it has no AnimatorClipInfo.");
    return m_AnimatorClipInfo;
}

// Combines the function name and the time; the other parameters do not affect the result. With a
// name hash of 2 and a time of 1.0, whose bits are 1065353216, the result is 2 * 33 + 1065353216 =
// 1065353282.
int32_t AnimationEvent::GetHashCode()
{
    uint32_t timeBits = 0;
    // Copying the bytes reads the float's bit pattern without breaking the aliasing rules. Since
    // bits are used and not the numeric value, 0.0 and -0.0 give different hashes.
    std::memcpy(&timeBits, &m_Time, sizeof(timeBits));
    const uint32_t nameHash = static_cast<uint32_t>(Runtime::Ref<System::String>(m_FunctionName)->GetHashCode());
    // The arithmetic is unsigned so that a large name hash wraps around; the same overflow in
    // int32_t would be undefined behaviour.
    return static_cast<int32_t>(nameHash * 33u + timeBits);
}

void AnimationEvent::RegisterClass(Runtime::ClassBuilder<AnimationEvent>& builder)
{
    builder.Field("m_Time", &AnimationEvent::m_Time);
    builder.Field("m_FunctionName", &AnimationEvent::m_FunctionName);
    builder.Field("m_StringParameter", &AnimationEvent::m_StringParameter);
    builder.Field("m_ObjectReferenceParameter", &AnimationEvent::m_ObjectReferenceParameter);
    builder.Field("m_FloatParameter", &AnimationEvent::m_FloatParameter);
    builder.Field("m_IntParameter", &AnimationEvent::m_IntParameter);
    builder.Field("m_MessageOptions", &AnimationEvent::m_MessageOptions);
    // This value decides which of the sender and Animator getters answer without logging an error.
    builder.Field("m_Source", &AnimationEvent::m_Source);
    builder.Field("m_StateSender", &AnimationEvent::m_StateSender);
    builder.Field("m_AnimatorStateInfo", &AnimationEvent::m_AnimatorStateInfo);
    builder.Field("m_AnimatorClipInfo", &AnimationEvent::m_AnimatorClipInfo);
    builder.Method<&AnimationEvent::get_time>("get_time");
    builder.Method<&AnimationEvent::get_functionName>("get_functionName");
    builder.Method<&AnimationEvent::get_stringParameter>("get_stringParameter");
    builder.Method<&AnimationEvent::get_floatParameter>("get_floatParameter");
    builder.Method<&AnimationEvent::get_intParameter>("get_intParameter");
    builder.Method<&AnimationEvent::get_objectReferenceParameter>("get_objectReferenceParameter");
    builder.Method<&AnimationEvent::set_time>("set_time");
    builder.Method<&AnimationEvent::set_functionName>("set_functionName");
    builder.Method<&AnimationEvent::set_stringParameter>("set_stringParameter");
    builder.Method<&AnimationEvent::set_objectReferenceParameter>("set_objectReferenceParameter");
    builder.Method<&AnimationEvent::set_floatParameter>("set_floatParameter");
    builder.Method<&AnimationEvent::set_intParameter>("set_intParameter");
    builder.Method<&AnimationEvent::get_messageOptions>("get_messageOptions");
    builder.Method<&AnimationEvent::set_messageOptions>("set_messageOptions");
    // Both data accessors stay registered although the table below lists them as obsolete, so
    // lookups by name still find them.
    builder.Method<&AnimationEvent::get_data>("get_data");
    builder.Method<&AnimationEvent::set_data>("set_data");
    builder.Method<&AnimationEvent::get_isFiredByLegacy>("get_isFiredByLegacy");
    builder.Method<&AnimationEvent::get_isFiredByAnimator>("get_isFiredByAnimator");
    builder.Method<&AnimationEvent::get_animationState>("get_animationState");
}
} // namespace NuvraEngine

namespace
{
// A row applies to one class and member pair, which is why the getter and setter of the same
// property need separate rows.
const struct
{
    const char* className;
    const char* member;
    const char* message;
} kObsoleteMembers[] = {
    {"AnimatorStateInfo", "get_nameHash", "Use AnimatorStateInfo.fullPathHash instead."},
    {"AnimationEvent", "get_data", "Use stringParameter instead"},
    {"AnimationEvent", "set_data", "Use stringParameter instead"},
};
} // namespace

// Both names must match within one row, with case counting: "AnimationEvent" with "get_data" gives
// the second row's message, while "AnimationEvent" with "get_nameHash" gives null. The arguments
// must not be null, as strcmp reads them. The returned text is a string literal, so callers must
// not free it.
const char* FindObsoleteAnimationMember(const char* className, const char* member)
{
    for (const auto& entry : kObsoleteMembers)
        if (std::strcmp(entry.className, className) == 0 && std::strcmp(entry.member, member) == 0)
            return entry.message;
    return nullptr;
}

// Each type registered directly here is looked up first, so one that is already in the image is
// left as it is. A new type needs the same guard, and has to come after its base class if that is
// registered here too.
void RegisterNuvraEngineAnimationClasses()
{
    using namespace NuvraEngine;
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    // The image pointer is captured by value and the lookup runs at the moment of each call, so it
    // also sees types registered by earlier steps of this function.
    auto missing = [engine](const char* name)
    { return Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", name) == nullptr; };
    // Motion goes first because AnimationClip, registered next, names it as its base.
    if (missing("Motion"))
        Runtime::RegisterClass<Motion, Object>(engine, "NuvraEngine", "Motion");
    if (missing("AnimationClip"))
        Runtime::RegisterClass<AnimationClip, Motion>(engine, "NuvraEngine", "AnimationClip",
                                                      Runtime::kClassPublic | Runtime::kClassSealed);
    if (missing("Animation"))
        Runtime::RegisterClass<Animation, Behaviour>(engine, "NuvraEngine", "Animation");
    if (missing("AnimationStateEnumerator"))
        Runtime::RegisterClass<AnimationStateEnumerator, System::Object>(engine, "NuvraEngine",
                                                                         "AnimationStateEnumerator");
    if (missing("AnimationState"))
        Runtime::RegisterClass<AnimationState, System::Object>(engine, "NuvraEngine", "AnimationState",
                                                               Runtime::kClassPublic | Runtime::kClassSealed);
    // The Animator info structs and the bone types are registered as value types, which takes no
    // base class argument, unlike the class registrations around them.
    if (missing("AnimatorStateInfo"))
        Runtime::RegisterValueType<AnimatorStateInfo>(engine, "NuvraEngine", "AnimatorStateInfo");
    if (missing("AnimatorClipInfo"))
        Runtime::RegisterValueType<AnimatorClipInfo>(engine, "NuvraEngine", "AnimatorClipInfo");
    if (missing("AnimatorTransitionInfo"))
        Runtime::RegisterValueType<AnimatorTransitionInfo>(engine, "NuvraEngine", "AnimatorTransitionInfo");
    if (missing("SkeletonBone"))
        Runtime::RegisterValueType<SkeletonBone>(engine, "NuvraEngine", "SkeletonBone");
    if (missing("HumanLimit"))
        Runtime::RegisterValueType<HumanLimit>(engine, "NuvraEngine", "HumanLimit");
    if (missing("HumanBone"))
        Runtime::RegisterValueType<HumanBone>(engine, "NuvraEngine", "HumanBone");
    if (missing("AnimationEvent"))
        Runtime::RegisterClass<AnimationEvent, System::Object>(engine, "NuvraEngine", "AnimationEvent",
                                                               Runtime::kClassPublic | Runtime::kClassSealed);
    // Called without a guard at this level, so it runs on each call, even when all the types above
    // were already present.
    RegisterNuvraEngineDirectorClasses();
}
