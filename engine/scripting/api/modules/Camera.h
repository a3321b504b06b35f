// NuvraEngine.Camera: the script view of a camera component: its identity (canvases take it as
// their world camera) and its depth, the draw order of cameras (greater draws later). Registered
// in "NuvraEngine.dll" by `RegisterNuvraEngineCanvasClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Behaviour.h"

namespace NuvraEngine
{
class Camera final : public Behaviour
{
public:
    float get_depth();
    void set_depth(float depth);

    static void RegisterClass(Runtime::ClassBuilder<Camera>& builder);
};
} // namespace NuvraEngine
