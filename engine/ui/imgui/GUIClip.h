// NuvraEngine.GUIClip: pushes and pops the clip rectangles inside which GUI controls draw and
// hit-test (the native GUI state's clip stack): every push in a pass is matched by one pop in the
// same pass; the native side reports a mismatch. Registered in "NuvraEngine.dll" by
// RegisterNuvraEngineGUIEventClass (Event.h). Main thread, inside GUI passes.
#pragma once

#include "engine/scripting/api/math/Geometry.h"
#include "platform/runtime/System/Object.h"

namespace NuvraEngine
{
class GUIClip : public System::Object
{
public:
    // screenRect in the enclosing clip's coordinates; scrollOffset shifts the content;
    // renderOffset is where it renders; resetOffset drops the enclosing offsets.
    static void Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset);
    static void Pop();

    static void RegisterClass(Runtime::ClassBuilder<GUIClip>& builder);
};
} // namespace NuvraEngine
