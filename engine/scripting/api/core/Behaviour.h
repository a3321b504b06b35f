// NuvraEngine.Behaviour: the managed base of wrappers of components that can be enabled. It adds
// no fields to NuvraEngine.Component. Registered in "NuvraEngine.dll" by
// `RegisterNuvraEngineCoreClasses` (MonoBehaviour.h). Main thread.
#pragma once

#include "engine/scripting/api/core/Component.h"

namespace NuvraEngine
{
class Behaviour : public Component
{
public:
    bool get_enabled();
    void set_enabled(bool enabled);
    // Added to its managers: enabled on a game object active in the hierarchy.
    bool get_isActiveAndEnabled();

    static void RegisterClass(Runtime::ClassBuilder<Behaviour>& builder);
};
} // namespace NuvraEngine
