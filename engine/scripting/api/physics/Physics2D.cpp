#include "engine/scripting/api/physics/Physics2D.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/ClassBuilder.h"

#include <limits>

namespace NuvraEngine
{
namespace
{
InternalCall<void(Vector2*, Vector2*, float, int32_t, float, float, RaycastHit2D*)> s_Physics2DRaycast{
    "NuvraEngine.Physics2D::INTERNAL_CALL_Internal_Raycast(NuvraEngine.Vector2&,NuvraEngine.Vector2&,System.Single,"
    "System.Int32,System.Single,System.Single,NuvraEngine.RaycastHit2D&)"};
} // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask)
{
    RaycastHit2D hit{};
    s_Physics2DRaycast(&origin, &direction, distance, layerMask, -std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::infinity(), &hit);
    return hit;
}

void RaycastHit2D::RegisterClass(Runtime::ClassBuilder<RaycastHit2D>& builder)
{
    builder.Field("m_Centroid", &RaycastHit2D::m_Centroid);
    builder.Field("m_Point", &RaycastHit2D::m_Point);
    builder.Field("m_Normal", &RaycastHit2D::m_Normal);
    builder.Field("m_Distance", &RaycastHit2D::m_Distance);
    builder.Field("m_Fraction", &RaycastHit2D::m_Fraction);
    builder.Field("m_Collider", &RaycastHit2D::m_Collider);
}
} // namespace NuvraEngine
