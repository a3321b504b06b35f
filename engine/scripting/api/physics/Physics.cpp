#include "engine/scripting/api/physics/Physics.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/ClassBuilder.h"

namespace NuvraEngine
{
namespace
{
InternalCall<int32_t(Collider*)> s_ColliderGetIsTrigger{"NuvraEngine.Collider::get_isTrigger()"};
InternalCall<int32_t(Vector3*, Vector3*, RaycastHit*, float, int32_t, int32_t)> s_PhysicsRaycast{
    "NuvraEngine.Physics::INTERNAL_CALL_Internal_Raycast(NuvraEngine.Vector3&,NuvraEngine.Vector3&,"
    "NuvraEngine.RaycastHit&,System.Single,System.Int32,NuvraEngine.QueryTriggerInteraction)"};
InternalCall<System::ArrayOf<RaycastHit>*(Vector3*, Vector3*, float, int32_t, int32_t)> s_PhysicsRaycastAll{
    "NuvraEngine.Physics::INTERNAL_CALL_RaycastAll(NuvraEngine.Vector3&,NuvraEngine.Vector3&,System.Single,"
    "System.Int32,NuvraEngine.QueryTriggerInteraction)"};
} // namespace

bool Collider::get_isTrigger()
{
    return s_ColliderGetIsTrigger(this) != 0;
}

void Collider::RegisterClass(Runtime::ClassBuilder<Collider>&)
{
}

void RaycastHit::RegisterClass(Runtime::ClassBuilder<RaycastHit>& builder)
{
    builder.Field("m_Point", &RaycastHit::m_Point);
    builder.Field("m_Normal", &RaycastHit::m_Normal);
    builder.Field("m_FaceID", &RaycastHit::m_FaceID);
    builder.Field("m_Distance", &RaycastHit::m_Distance);
    builder.Field("m_UV", &RaycastHit::m_UV);
    builder.Field("m_Collider", &RaycastHit::m_Collider);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers)
{
    hit = RaycastHit{};
    return s_PhysicsRaycast(&origin, &direction, &hit, maxDistance, layerMask, static_cast<int32_t>(triggers)) != 0;
}

System::ArrayOf<RaycastHit>* Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                                                 QueryTriggerInteraction triggers)
{
    return s_PhysicsRaycastAll(&origin, &direction, maxDistance, layerMask, static_cast<int32_t>(triggers));
}
} // namespace NuvraEngine
