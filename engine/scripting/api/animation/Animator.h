// NuvraEngine::Animator ("NuvraEngine.Animator"): the script view of the animator component:
// parameters set by their identifiers (triggers also by name), states played by name or
// identifier, and its controller, each through one internal call (the animation module registers
// their engine side). StringToHash is the
// standard CRC-32 (IEEE 802.3, reflected) of the name's UTF-8 bytes up to the first zero byte; a
// null or empty name gives 0 (pure; any thread). Registered in "NuvraEngine.dll" by
// `RegisterNuvraEngineCoreClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Behaviour.h"

#include <cstdint>

namespace System
{
class String;
}

namespace NuvraEngine
{
// The controller asset an animator runs (its identity only).
class RuntimeAnimatorController : public Object
{
public:
    static void RegisterClass(Runtime::ClassBuilder<RuntimeAnimatorController>&) {}
};

class Animator : public Behaviour
{
public:
    static int32_t StringToHash(const System::String* name);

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
