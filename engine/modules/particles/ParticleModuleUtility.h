// Helpers the particle modules share: the matrix that carries a module's vectors into the
// simulation space, the speed-range mapping of the by-speed modules and the per-particle curve
// weight.
#pragma once

#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/modules/particles/ParticleSystemState.h"

// When exactly one of the simulation and the module works in world space: true, with
// localToWorld (world-space system, local module) or its affine inverse (local-space system,
// world module); otherwise false and the identity.
inline bool GetModuleSpaceTransform(const ParticleSystemState& state, bool simulationInWorld, bool moduleInWorld,
                                    Matrix4x4f& out)
{
    if (simulationInWorld == moduleInWorld)
    {
        out.SetIdentity();
        return false;
    }
    out = simulationInWorld ? state.localToWorld : state.worldToLocal;
    return true;
}

// speed x scale + offset maps range.x to 0 and range.y to 1.
inline void GetSpeedRangeMapping(const Vector2f& range, float& scale, float& offset)
{
    scale = 1.0f / (range.y - range.x);
    offset = -range.x * scale;
}

// Corner i (bits: x, y, z at their maximum) of a box.
inline Vector3f ParticleBoxCorner(const MinMaxAABB& box, int i)
{
    return Vector3f((i & 1) ? box.m_Max.x : box.m_Min.x, (i & 2) ? box.m_Max.y : box.m_Min.y,
                    (i & 4) ? box.m_Max.z : box.m_Min.z);
}

// The box around a box whose corners pass through the 3x3 part of m.
inline MinMaxAABB RotateParticleBox(const MinMaxAABB& box, const Matrix4x4f& m)
{
    MinMaxAABB out;
    for (int c = 0; c < 8; ++c)
        out.Encapsulate(m.MultiplyVector3(ParticleBoxCorner(box, c)));
    return out;
}
