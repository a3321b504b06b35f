// NuvraEngine.Behaviour: the managed base of wrappers of components that can be enabled. It adds
// no fields to NuvraEngine.Component; the scripting API adds its members. Registered in
// "NuvraEngine.dll" by `RegisterNuvraEngineBehaviourClasses` (MonoBehaviour.h). Any attached
// thread may use it.
#pragma once

#include "engine/scripting/NuvraEngine/Component.h"

namespace NuvraEngine
{
class Behaviour : public Component
{
public:
    static void RegisterClass(Runtime::ClassBuilder<Behaviour>& builder);
};
} // namespace NuvraEngine
