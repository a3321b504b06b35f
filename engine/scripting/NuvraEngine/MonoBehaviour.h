// NuvraEngine.MonoBehaviour: the managed base of every game script attached to a game object.
// Script classes derive from it and declare their life-cycle methods ("Awake", "Start",
// "Update" ...) by name in their registration function; the engine's script behaviour calls them.
// It adds no fields to NuvraEngine.Behaviour; the scripting API adds its members.
//
// `RegisterNuvraEngineBehaviourClasses` registers NuvraEngine.Component, NuvraEngine.Behaviour
// and NuvraEngine.MonoBehaviour in "NuvraEngine.dll" (namespace "NuvraEngine"), each only when
// that name is not registered yet. Call it on the main thread after the managed runtime started
// and while the metadata registry is open; the engine's default registration does not call it.
#pragma once

#include "engine/scripting/NuvraEngine/Behaviour.h"

namespace NuvraEngine
{
class MonoBehaviour : public Behaviour
{
public:
    static void RegisterClass(Runtime::ClassBuilder<MonoBehaviour>& builder);
};
} // namespace NuvraEngine

void RegisterNuvraEngineBehaviourClasses();
