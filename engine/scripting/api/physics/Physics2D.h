// NuvraEngine.Physics2D and NuvraEngine.RaycastHit2D: the 2D ray cast of the scripting API. The
// cast is one internal call that the 2D physics module registers. Registered in "NuvraEngine.dll"
// by `RegisterNuvraEngineCoreClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>
#include <limits>

namespace NuvraEngine
{
struct RaycastHit2D
{
    Vector2 m_Centroid;
    Vector2 m_Point;
    Vector2 m_Normal;
    float m_Distance;
    // The hit's position along the cast, 0 to 1 of its distance.
    float m_Fraction;
    // Null when nothing was hit.
    Component* m_Collider;

    Vector2 get_point() const { return m_Point; }
    Vector2 get_normal() const { return m_Normal; }
    float get_fraction() const { return m_Fraction; }
    Component* get_collider() const { return m_Collider; }

    static void RegisterClass(Runtime::ClassBuilder<RaycastHit2D>& builder);
};

class Physics2D : public System::Object
{
public:
    static constexpr int32_t kDefaultRaycastLayers = ~(1 << 2);
    // The first 2D collider along the ray within the distance and layer mask over the whole depth
    // range; a record with a null collider when none.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int32_t layerMask = kDefaultRaycastLayers);
};
} // namespace NuvraEngine
