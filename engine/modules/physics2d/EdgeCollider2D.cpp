/*
 * Turns a list of points into a strip of edge fixtures on a body. CreateShapes gets the body and
 * matrix from Collider2D, has TransformPoints map and thin the points, and makes one edge from
 * each neighbouring pair that is left. m_Points keeps the full list as it was given, so points
 * dropped under one scale can come back under another. SetPoints rebuilds the shapes after it
 * replaces the list.
 */
#include "engine/modules/physics2d/EdgeCollider2D.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/TransferSequence.h"

#include <cmath>

namespace
{
constexpr float kEdgeWeldSquared = 5.0249997e-5f;
} // namespace

void TransferVector2fArray(Transfer& transfer, const char* name, std::vector<Vector2f>& points, uint32_t metaFlags)
{
    // Each element is written as two named floats, x then y. The names and their order are part of
    // the stored format.
    TransferSequence(
        transfer, name, "vector", "Vector2f", points,
        [](Transfer& t, Vector2f& point) {
            TransferField(t, "x", point.x);
            TransferField(t, "y", point.y);
        },
        metaFlags, 0x200000);
}

EdgeCollider2D::EdgeCollider2D(MemLabel label, ObjectCreationMode mode)
    : Collider2D(label, mode), m_Points{Vector2f(-0.5f, 0), Vector2f(0.5f, 0)}
{
}

void EdgeCollider2D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Collider2D::kClassID, &Collider2D::RegisterClassRecord, "EdgeCollider2D",
                          int32_t(sizeof(EdgeCollider2D)), &ProduceObjectOfClass<EdgeCollider2D>, false);
}

void EdgeCollider2D::CheckConsistency()
{
    Collider2D::CheckConsistency();
    for (const Vector2f& point : m_Points)
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
        {
            // One bad point discards the whole strip. The assignment invalidates the loop's
            // iterators, so the return has to follow at once.
            m_Points = {Vector2f(-0.5f, 0), Vector2f(0.5f, 0)};
            return;
        }
}

void EdgeCollider2D::Reset()
{
    Collider2D::Reset();
    m_Points = {Vector2f(-0.5f, 0), Vector2f(0.5f, 0)};
}

void EdgeCollider2D::SmartReset()
{
    Collider2D::SmartReset();
    Vector3f c, e;
    if (!GetRendererWorldBox(c, e))
        return;
    // A box with almost no width would give two points on top of each other, so the default strip
    // is used instead.
    if (e.x < 5.0249997e-5f)
    {
        m_Points = {Vector2f(-0.5f, 0), Vector2f(0.5f, 0)};
        return;
    }
    // The strip runs through the middle height of the box: centre (2, 1) and half-width 0.5 give
    // (1.5, 1) to (2.5, 1).
    const Vector2f points[2] = {Vector2f(c.x - e.x, c.y), Vector2f(c.x + e.x, c.y)};
    SetPoints(points, 2);
}

void EdgeCollider2D::TransferFields(Transfer& transfer)
{
    Collider2D::TransferFields(transfer);
    TransferVector2fArray(transfer, "m_Points", m_Points, 16);
}

bool EdgeCollider2D::SetPoints(const Vector2f* points, int count)
{
    if (count < 2 || points == nullptr)
        return false;
    // The source must not lie inside m_Points itself, because assign overwrites that storage while
    // reading.
    m_Points.assign(points, points + count);
    RecreateShapes(true, nullptr);
    return true;
}

std::vector<Vector2f> EdgeCollider2D::TransformPoints(const Matrix4x4f& bodyMatrix) const
{
    std::vector<Vector2f> taken;
    taken.reserve(m_Points.size());
    for (const Vector2f& point : m_Points)
    {
        const Vector2f q = MapColliderPoint(bodyMatrix, Vector2f(point.x + m_Offset.x, point.y + m_Offset.y));
        // A point Box2D cannot hold (not finite, or beyond 10^6 from the body) refuses the strip.
        if (!std::isfinite(q.x) || !std::isfinite(q.y) || q.x * q.x + q.y * q.y > 1e12f)
            return {};
        if (!taken.empty())
        {
            const float dx = q.x - taken.back().x, dy = q.y - taken.back().y;
            // The distance is measured from the last point kept, not the last one seen, so a run
            // of close points cannot vanish altogether. For x = 0, 0.005 and 0.01, the second is
            // dropped (0.000025) and the third is kept (0.0001).
            if (!(dx * dx + dy * dy > kEdgeWeldSquared))
                continue;
        }
        taken.push_back(q);
    }
    return taken;
}

void EdgeCollider2D::CreateShapes(Rigidbody2D* ignored)
{
    if (GetGameObjectPtr() == nullptr || !IsActive() || m_Points.size() < 2)
        return;
    Matrix4x4f matrix;
    b2Body* body = CalculateBodyMatrix(ignored, matrix);
    const std::vector<Vector2f> points = TransformPoints(matrix);
    // The count is tested again, as welding may leave one point and a refused strip leaves none.
    if (points.size() < 2)
        return;
    // Neighbouring edges share an end point, so four points make three edges.
    std::vector<ColliderShape2D> shapes(points.size() - 1);
    for (size_t i = 0; i + 1 < points.size(); ++i)
    {
        shapes[i] = ColliderShape2D{};
        shapes[i].kind = ColliderShape2D::kEdge;
        shapes[i].count = 2;
        shapes[i].points[0] = points[i];
        shapes[i].points[1] = points[i + 1];
    }
    CreateFixtures(matrix, body, shapes.data(), int(shapes.size()));
}
