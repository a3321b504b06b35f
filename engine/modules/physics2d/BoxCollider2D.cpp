/*
 * Turns the box and circle settings into body-space shapes for the Collider2D base class. When the
 * base rebuilds a collider it calls CreateShapes, which gets the body and matrix from
 * CalculateBodyMatrix, maps the points into body space and hands one shape to CreateFixtures. Box
 * corners must first pass IsValidPolygon, while the circle's radius is clamped instead. The
 * setters store their value and go back through RecreateShapes, whereas the code here for
 * resetting and loading only writes fields.
 */
#include "engine/modules/physics2d/BoxCollider2D.h"

#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"

#include <algorithm>
#include <cmath>

namespace
{
// Both distance limits are squared so that they compare with LengthSquared without a square root;
// 0.0025 squared gives the first.
constexpr float kWeldDistanceSquared = 6.2499998e-6f;
constexpr float kEdgeEpsilonSquared = 1.4210855e-14f;
constexpr float kAreaEpsilon = 1.1920929e-7f;

float Cross(Vector2f a, Vector2f b)
{
    return a.x * b.y - a.y * b.x;
}

Vector2f Sub(Vector2f a, Vector2f b)
{
    return Vector2f(a.x - b.x, a.y - b.y);
}

float LengthSquared(Vector2f v)
{
    return v.x * v.x + v.y * v.y;
}

float ClampRadius(float radius)
{
    // A NaN fails the first test and becomes the minimum.
    if (!(radius >= 1e-4f))
        radius = 1e-4f;
    return std::min(radius, 1e6f);
}
} // namespace

// Welds near-duplicate points, wraps a counter-clockwise hull around the rest and measures its
// area. It works on copies and indices, so the caller's points keep their order, and the input
// winding does not affect the result.
bool IsValidPolygon(const Vector2f* points, int count)
{
    if (count < 3 || count > 8)
        return false;
    Vector2f taken[8];
    int n = 0;
    for (int i = 0; i < count; ++i)
    {
        bool unique = true;
        // The earliest point of a close group stays. A unit-scale box 0.001 wide welds into two
        // points and is rejected below.
        for (int j = 0; j < n && unique; ++j)
            unique = !(LengthSquared(Sub(points[i], taken[j])) < kWeldDistanceSquared);
        if (unique)
            taken[n++] = points[i];
    }
    if (n < 3)
        return false;
    // The rightmost point, the lowest one on a tie, is certain to be a hull corner, so the walk
    // can start and end there.
    int i0 = 0;
    for (int i = 1; i < n; ++i)
        if (taken[i].x > taken[i0].x || (taken[i].x == taken[i0].x && taken[i].y < taken[i0].y))
            i0 = i;
    int hull[8];
    int m = 0;
    int ih = i0;
    for (;;)
    {
        // Bounds the walk: without it, a walk that never returns to its start would write past
        // hull.
        if (m == 8)
            return false;
        hull[m] = ih;
        int ie = 0;
        for (int j = 1; j < n; ++j)
        {
            if (ie == ih)
            {
                ie = j;
                continue;
            }
            const Vector2f r = Sub(taken[ie], taken[hull[m]]);
            const Vector2f v = Sub(taken[j], taken[hull[m]]);
            const float c = Cross(r, v);
            // A negative cross product means j lies clockwise of the current candidate, so j
            // replaces it; on a tie the farther point wins, which drops points in the middle of a
            // side. For a unit box, from (0.5, -0.5) with candidate (-0.5, -0.5), point (0.5, 0.5)
            // gives -1 * 1 - 0 * 0 = -1 and is taken.
            if (c < 0.0f || (c == 0.0f && LengthSquared(v) > LengthSquared(r)))
                ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0)
            break;
    }
    // Points on one line wrap out and back, which leaves a hull of two.
    if (m < 3)
        return false;
    float area = 0;
    for (int i = 0; i < m; ++i)
    {
        const Vector2f a = taken[hull[i]];
        const Vector2f b = taken[hull[(i + 1) % m]];
        if (LengthSquared(Sub(b, a)) <= kEdgeEpsilonSquared)
            return false;
        area += Cross(a, b);
    }
    area *= 0.5f;
    return std::isfinite(area) && area > kAreaEpsilon;
}

// Call it after the base class has transferred "m_Offset", because the older value has to
// overwrite that one. One non-finite component clears both.
void TransferLegacyCenter(Transfer& transfer, Vector2f& offset)
{
    if (!transfer.IsReading() || !transfer.IsStoredVersionAtMost(1))
        return;
    TransferVector2f(transfer, "m_Center", offset, 0x200000);
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y))
        offset = Vector2f(0, 0);
}

// ---- Box ----

BoxCollider2D::BoxCollider2D(MemLabel label, ObjectCreationMode mode) : Collider2D(label, mode), m_Size(1, 1) {}

void BoxCollider2D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Collider2D::kClassID, &Collider2D::RegisterClassRecord, "BoxCollider2D",
                          int32_t(sizeof(BoxCollider2D)), &ProduceObjectOfClass<BoxCollider2D>, false);
}

void BoxCollider2D::CheckConsistency()
{
    Collider2D::CheckConsistency();
    // The finite test has to come first, since std::max would let a NaN or an infinity through. A
    // size of (-2, 3) becomes (1e-4, 3).
    if (!std::isfinite(m_Size.x) || !std::isfinite(m_Size.y))
        m_Size = Vector2f(1, 1);
    else
        m_Size = Vector2f(std::max(m_Size.x, 1e-4f), std::max(m_Size.y, 1e-4f));
}

void BoxCollider2D::Reset()
{
    Collider2D::Reset();
    m_Size = Vector2f(1, 1);
}

void BoxCollider2D::SmartReset()
{
    Collider2D::SmartReset();
    Vector3f c, e;
    // Without a box the values left by the base call stay. Extents are half sizes, so (0.5, 1)
    // gives a size of (1, 2).
    if (!GetRendererWorldBox(c, e))
        return;
    // The world values are stored as local ones.
    m_Size = Vector2f(2 * e.x, 2 * e.y);
    m_Offset = Vector2f(c.x, c.y);
}

void BoxCollider2D::TransferFields(Transfer& transfer)
{
    Collider2D::TransferFields(transfer);
    transfer.SetVersion(kClassVersion);
    TransferVector2f(transfer, "m_Size", m_Size, 0x200000);
    TransferLegacyCenter(transfer, m_Offset);
}

void BoxCollider2D::SetSize(Vector2f size)
{
    m_Size = size;
    RecreateShapes(true, nullptr);
}

void BoxCollider2D::CreateShapes(Rigidbody2D* ignored)
{
    if (GetGameObjectPtr() == nullptr || !IsActive())
        return;
    Matrix4x4f matrix;
    b2Body* body = CalculateBodyMatrix(ignored, matrix);
    const Vector2f h(m_Size.x * 0.5f, m_Size.y * 0.5f);
    const Vector2f o = m_Offset;
    ColliderShape2D shape{};
    shape.kind = ColliderShape2D::kPolygon;
    shape.count = 4;
    const Vector2f corners[4] = {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y},
                                 {o.x - h.x, o.y + h.y}};
    // Each corner is mapped on its own, so rotation, mirroring and skew in the matrix all reach
    // the polygon.
    for (int i = 0; i < 4; ++i)
        shape.points[i] = MapColliderPoint(matrix, corners[i]);
    if (!IsValidPolygon(shape.points, 4))
        return;
    CreateFixtures(matrix, body, &shape, 1);
}

// ---- Circle ----

CircleCollider2D::CircleCollider2D(MemLabel label, ObjectCreationMode mode) : Collider2D(label, mode), m_Radius(0.5f)
{
}

void CircleCollider2D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Collider2D::kClassID, &Collider2D::RegisterClassRecord, "CircleCollider2D",
                          int32_t(sizeof(CircleCollider2D)), &ProduceObjectOfClass<CircleCollider2D>, false);
}

void CircleCollider2D::CheckConsistency()
{
    Collider2D::CheckConsistency();
    if (m_Radius < 1e-4f)
        m_Radius = 1e-4f;
    else if (m_Radius > 1e6f)
        m_Radius = 1e6f;
}

void CircleCollider2D::Reset()
{
    Collider2D::Reset();
    m_Radius = 0.5f;
}

void CircleCollider2D::SmartReset()
{
    Collider2D::SmartReset();
    Vector3f c, e;
    if (!GetRendererWorldBox(c, e))
        return;
    // The larger half extent wins: extents (0.5, 2) give a radius of 2.
    m_Radius = std::min(std::max(std::max(e.x, e.y), 1e-4f), 1e6f);
    m_Offset = Vector2f(c.x, c.y);
}

void CircleCollider2D::TransferFields(Transfer& transfer)
{
    Collider2D::TransferFields(transfer);
    transfer.SetVersion(kClassVersion);
    TransferField(transfer, "m_Radius", m_Radius);
    TransferLegacyCenter(transfer, m_Offset);
}

void CircleCollider2D::SetRadius(float radius)
{
    m_Radius = radius;
    RecreateShapes(true, nullptr);
}

void CircleCollider2D::CreateShapes(Rigidbody2D* ignored)
{
    if (GetGameObjectPtr() == nullptr || !IsActive())
        return;
    Matrix4x4f matrix;
    b2Body* body = CalculateBodyMatrix(ignored, matrix);
    const Vector3f scale = GetTransform().GetWorldScaleLossy();
    // A circle cannot become an ellipse, so the larger axis scales it, and the absolute values
    // make mirroring harmless: scale (-3, 2) with radius 0.5 gives 1.5.
    const float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
    ColliderShape2D shape{};
    shape.kind = ColliderShape2D::kCircle;
    shape.count = 1;
    shape.points[0] = MapColliderPoint(matrix, m_Offset);
    shape.radius = ClampRadius(m_Radius * s);
    CreateFixtures(matrix, body, &shape, 1);
}
