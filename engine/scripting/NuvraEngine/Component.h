// NuvraEngine.Component: the managed base of every wrapper of an engine component. It adds no
// fields to NuvraEngine.Object; the scripting API adds its members. Registered in
// "NuvraEngine.dll" by `RegisterNuvraEngineBehaviourClasses` (MonoBehaviour.h); wrappers are
// collected objects kept alive by their engine object. Any attached thread may use it.
#pragma once

#include "engine/scripting/NuvraEngine/Object.h"

namespace NuvraEngine
{
class Component : public Object
{
public:
    static void RegisterClass(Runtime::ClassBuilder<Component>& builder);
};
} // namespace NuvraEngine
