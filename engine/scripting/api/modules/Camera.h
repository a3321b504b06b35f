// NuvraEngine.Camera: the script view of a camera component. Only its identity and the behaviour
// members are built yet: canvases take it as their world camera. Registered in "NuvraEngine.dll"
// by `RegisterNuvraEngineCanvasClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Behaviour.h"

namespace NuvraEngine
{
class Camera final : public Behaviour
{
public:
    static void RegisterClass(Runtime::ClassBuilder<Camera>&) {}
};
} // namespace NuvraEngine
