// NuvraEngine::Animator ("NuvraEngine.Animator"): the script view of the animator component:
// parameters set by name or by identifier (the name's hash), states played or cross-faded by name
// or identifier (a name is hashed before the call; the short forms pass layer -1 and normalized
// time negative infinity), the current state info, the playback speed and its controller, each
// through one internal call (the animation module registers their engine side). StringToHash is
// the
// standard CRC-32 (IEEE 802.3, reflected) of the name's UTF-8 bytes up to the first zero byte; a
// null or empty name gives 0 (pure; any thread). Registered in "NuvraEngine.dll" by
// `RegisterNuvraEngineCoreClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Behaviour.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

namespace NuvraEngine
{
class AnimationClip;

// The controller asset an animator runs: its identity and the clips its states play.
class RuntimeAnimatorController : public Object
{
public:
    // One element per clip entry of the controller (null where the entry names no clip).
    System::ArrayOf<AnimationClip*>* get_animationClips();
    static void RegisterClass(Runtime::ClassBuilder<RuntimeAnimatorController>& builder);
};

struct AnimatorStateInfo;

class Animator : public Behaviour
{
public:
    static int32_t StringToHash(const System::String* name);

    bool get_isInitialized();
    void SetFloat(System::String* name, float value);
    void SetBool(System::String* name, bool value);
    int32_t GetInteger(System::String* name);
    void SetInteger(System::String* name, int32_t value);
    void ResetTriggerID(int32_t id);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layer);
    float get_speed();
    void set_speed(float speed);
    void CrossFade(System::String* stateName, float transitionDuration);
    void CrossFade(int32_t stateNameHash, float transitionDuration, int32_t layer, float normalizedTime);
    void Play(System::String* stateName);
    void StopPlayback();
    void set_runtimeAnimatorController(RuntimeAnimatorController* controller);

    // The controller, or null.
    RuntimeAnimatorController* get_runtimeAnimatorController();
    // Sets / clears the trigger parameter of that name.
    void SetTrigger(System::String* name);
    void ResetTrigger(System::String* name);

    void SetFloatID(int32_t id, float value);
    void SetBoolID(int32_t id, bool value);
    void SetIntegerID(int32_t id, int32_t value);
    void SetTriggerID(int32_t id);
    // Layer -1: the first layer holding the state; a normalized time of negative infinity keeps
    // the state's time.
    void Play(int32_t stateNameHash, int32_t layer, float normalizedTime);
    void Play(System::String* stateName, int32_t layer, float normalizedTime);

    static void RegisterClass(Runtime::ClassBuilder<Animator>& builder);
};
} // namespace NuvraEngine
