/*
 * Brings a rect transform's world corners into a canvas's local space and spans a rectangle
 * between two opposite ones.
 */
#include "engine/ui/RectangularVertexClipper.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "platform/runtime/System/ArrayOf.h"

namespace NuvraEngine::UI
{
RectangularVertexClipper::RectangularVertexClipper()
    : m_WorldCorners(System::ArrayOf<Vector3>::New(4)), m_CanvasCorners(System::ArrayOf<Vector3>::New(4))
{
}

Rect RectangularVertexClipper::GetCanvasRect(RectTransform* t, Canvas* c)
{
    if (!NuvraEngine::Object::op_Implicit(t) || !NuvraEngine::Object::op_Implicit(c))
        return Rect{};
    t->GetWorldCorners(m_WorldCorners);
    Transform* canvasTransform = c->get_transform();
    for (int32_t i = 0; i < 4; ++i)
        m_CanvasCorners->Data()[i] = canvasTransform->InverseTransformPoint(m_WorldCorners->Data()[i]);
    // Corner 0 is the bottom-left and corner 2 the top-right. Corners at (-50, -20) and (50, 20)
    // give x -50, y -20, width 100 and height 40.
    const Vector3 bottomLeft = m_CanvasCorners->Data()[0];
    const Vector3 topRight = m_CanvasCorners->Data()[2];
    return Rect{bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
}
} // namespace NuvraEngine::UI
