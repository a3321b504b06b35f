// NuvraEngine.UI.RectangularVertexClipper: a rect transform's rectangle in a canvas's local space,
// the box from the rect's bottom-left to its top-right corner (negative width or height when the
// rect is turned against the canvas). Owns two four-corner scratch arrays; one instance per rect
// mask. Main thread.
#pragma once

#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/System/Object.h"

namespace System
{
template <class T>
class ArrayOf;
}

namespace NuvraEngine
{
class Canvas;
class RectTransform;
} // namespace NuvraEngine

namespace Runtime
{
template <class T>
class ClassBuilder;
}

namespace NuvraEngine::UI
{
class RectangularVertexClipper : public System::Object
{
public:
    RectangularVertexClipper();
    // The all-zero rectangle when the rect or the canvas is missing.
    Rect GetCanvasRect(RectTransform* t, Canvas* c);

    static void RegisterClass(Runtime::ClassBuilder<RectangularVertexClipper>&) {}

private:
    System::ArrayOf<Vector3>* m_WorldCorners;
    System::ArrayOf<Vector3>* m_CanvasCorners;
};
} // namespace NuvraEngine::UI
