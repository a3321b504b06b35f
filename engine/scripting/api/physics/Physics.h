// NuvraEngine.Physics, NuvraEngine.RaycastHit and NuvraEngine.Collider: the ray casts of the
// scripting API and the collider they report. Each cast is one internal call that the physics
// module registers; the managed overloads fill in the defaults (the layer mask of every layer but
// layer 2, unlimited length, trigger handling by the global setting). Registered in
// "NuvraEngine.dll" by `RegisterNuvraEngineCoreClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>
#include <limits>

namespace NuvraEngine
{
class Collider : public Component
{
public:
    bool get_isTrigger();

    static void RegisterClass(Runtime::ClassBuilder<Collider>& builder);
};

// How a query treats trigger colliders: 0 by the global setting, 1 never, 2 always.
enum class QueryTriggerInteraction : int32_t
{
    UseGlobal = 0,
    Ignore = 1,
    Collide = 2,
};

struct RaycastHit
{
    Vector3 m_Point;
    Vector3 m_Normal;
    int32_t m_FaceID;
    float m_Distance;
    Vector2 m_UV;
    Collider* m_Collider;

    Vector3 get_point() const { return m_Point; }
    Vector3 get_normal() const { return m_Normal; }
    float get_distance() const { return m_Distance; }
    Collider* get_collider() const { return m_Collider; }

    static void RegisterClass(Runtime::ClassBuilder<RaycastHit>& builder);
};

class Physics : public System::Object
{
public:
    // Every layer but layer 2 (the ignore-ray-cast layer).
    static constexpr int32_t kDefaultRaycastLayers = ~(1 << 2);

    // The nearest hit along the ray within the distance and layer mask; false when none.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, in the engine's order.
    static System::ArrayOf<RaycastHit>* RaycastAll(Vector3 origin, Vector3 direction,
                                                   float maxDistance = std::numeric_limits<float>::infinity(),
                                                   int32_t layerMask = kDefaultRaycastLayers,
                                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};
} // namespace NuvraEngine
