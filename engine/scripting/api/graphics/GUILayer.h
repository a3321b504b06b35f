// NuvraEngine.GUILayer: the script face of a camera's GUI layer, the component that draws the
// legacy GUI elements after its camera has rendered; scripts (the mouse-event sender) ask it which
// element lies under a screen point. `HitTest` is the internal call
// "NuvraEngine.GUILayer::INTERNAL_CALL_HitTest", which the immediate-mode GUI registers.
// Registered in "NuvraEngine.dll" by `RegisterNuvraEngineCameraClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/math/Vector3.h"

namespace NuvraEngine
{
class GUIElement;

class GUILayer final : public Behaviour
{
public:
    // The element under the screen point (pixels; z ignored), or null.
    GUIElement* HitTest(Vector3 screenPosition);

    static void RegisterClass(Runtime::ClassBuilder<GUILayer>& builder);
};
} // namespace NuvraEngine
