/*
 * Turns closed point paths into convex Box2D fixtures. The paths come from stored data, from
 * `SetPath` or from `CreatePrimitive`, which also supplies the default pentagon. `CreateShapes`
 * first finds the target body and its matrix, `DecomposePaths` then welds and tessellates the
 * paths in that body's space, and the resulting pieces go to `CreateFixtures`. Changing
 * `m_Polygon` alone leaves existing fixtures as they are: the shapes have to be recreated before
 * an edit takes effect.
 */
#include "engine/modules/physics2d/PolygonCollider2D.h"

#include "deps/tess/Tessellator.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/physics2d/BoxCollider2D.h"
#include "engine/modules/physics2d/EdgeCollider2D.h"

#include <algorithm>
#include <cmath>

namespace
{
// A squared length, so no square root is needed: points 0.0025 units apart or closer count as one,
// both in the input paths and in the tessellated pieces.
constexpr float kPathWeldSquared = 6.2499998e-6f;

// The path in body space, welded; empty when a point is not finite or lies too far away.
std::vector<Vector2f> TransformPath(const std::vector<Vector2f>& path, const Matrix4x4f& m, Vector2f offset)
{
    // Each point is compared with the last one kept, not with its direct neighbour. With points at
    // x = 0, 0.002 and 0.004 the second is dropped, but the third stays because it lies 0.004 from
    // the first.
    std::vector<Vector2f> taken;
    taken.reserve(path.size());
    for (const Vector2f& p : path)
    {
        // The offset is added before the matrix is applied, so it turns and scales along with the
        // collider.
        const float x = p.x + offset.x, y = p.y + offset.y;
        const float qx = m.Get(0, 0) * x + m.Get(0, 1) * y + m.Get(0, 3);
        const float qy = m.Get(1, 0) * x + m.Get(1, 1) * y + m.Get(1, 3);
        const float qz = m.Get(2, 0) * x + m.Get(2, 1) * y + m.Get(2, 3);
        // One bad point rejects the whole path, since leaving out just that point would change the
        // outline. A square that overflows to infinity also fails the limit test.
        if (!std::isfinite(qx) || !std::isfinite(qy) || !std::isfinite(qz) || qx * qx + qy * qy + qz * qz > 1e12f)
            return {};
        if (!taken.empty())
        {
            const float dx = qx - taken.back().x, dy = qy - taken.back().y;
            if (!(dx * dx + dy * dy > kPathWeldSquared))
                continue;
        }
        taken.push_back(Vector2f(qx, qy));
    }
    return taken;
}
} // namespace

void Polygon2D::SetPathCount(int count)
{
    // Shrinking drops paths from the end and growing appends empty ones; the paths that remain
    // keep their points. A negative count clears the polygon.
    paths.resize(size_t(count < 0 ? 0 : count));
}

void Polygon2D::SetPath(int index, const Vector2f* points, int count)
{
    if (paths.empty() && index == 0)
        paths.resize(1);
    if (index < 0 || size_t(index) >= paths.size())
    {
        ReportEngineMessage("Failed setting path. Index is out of bounds.", 0, "", __LINE__, kLogError);
        return;
    }
    // The old points are replaced, and a negative count leaves the path empty. `points` must not
    // point into this same path, because `assign` may release that storage while copying.
    paths[size_t(index)].assign(points, points + (count < 0 ? 0 : count));
}

PolygonCollider2D::PolygonCollider2D(MemLabel label, ObjectCreationMode mode) : Collider2D(label, mode)
{
    CreatePrimitive(5, false, Vector2f(1, 1), Vector2f(0, 0));
}

void PolygonCollider2D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Collider2D::kClassID, &Collider2D::RegisterClassRecord, "PolygonCollider2D",
                          int32_t(sizeof(PolygonCollider2D)), &ProduceObjectOfClass<PolygonCollider2D>, false);
}

void PolygonCollider2D::InitializeClass()
{
    // `TransferFields` asks for "m_Points"; this lets data that names the field "m_Poly" load as
    // well.
    RegisterAllowNameConversion("PolygonCollider2D", "m_Poly", "m_Points");
}

void PolygonCollider2D::Reset()
{
    Collider2D::Reset();
    CreatePrimitive(5, false, Vector2f(1, 1), Vector2f(0, 0));
}

void PolygonCollider2D::SmartReset()
{
    Collider2D::SmartReset();
    Vector3f c, e;
    if (!GetRendererWorldBox(c, e))
    {
        CreatePrimitive(5, false, Vector2f(1, 1), Vector2f(0, 0));
        return;
    }
    // The larger component serves both axes, so the pentagon stays regular: e = (2, 0.5) gives a
    // radius of 2.
    float r = std::max(e.x, e.y);
    // Written as a negated test so that NaN, like zero, falls back to 1.
    if (!(r > 0))
        r = 1;
    CreatePrimitive(5, false, Vector2f(r, r), Vector2f(c.x, c.y));
}

void PolygonCollider2D::TransferFields(Transfer& transfer)
{
    Collider2D::TransferFields(transfer);
    if (!transfer.BeginField("m_Points", "Polygon2D", 16))
        return;
    std::vector<std::vector<Vector2f>>& paths = m_Polygon.paths;
    if (transfer.BeginField("m_Paths", "vector", 0))
    {
        // While the type tree is built, one placeholder path with one placeholder point is
        // visited. This describes the full nesting even for an empty polygon and leaves the real
        // paths alone.
        const bool building = transfer.IsBuildingTypeTree();
        int32_t size = building ? 1 : int32_t(paths.size());
        if (transfer.BeginArray(size, 0))
        {
            // All slots are made up front, so when reading, a path whose field cannot be opened
            // stays empty and the later paths keep their indexes.
            if (transfer.IsReading())
                paths.assign(size_t(size < 0 ? 0 : size), {});
            std::vector<Vector2f> prototype;
            const int32_t count = building ? 1 : int32_t(paths.size());
            for (int32_t k = 0; k < count; ++k)
            {
                std::vector<Vector2f>& path = building ? prototype : paths[size_t(k)];
                if (!transfer.BeginField("data", "vector", 0))
                    continue;
                int32_t points = building ? 1 : int32_t(path.size());
                if (transfer.BeginArray(points, 0))
                {
                    // Readers bound the stored count by the bytes left, so the resize is safe.
                    if (transfer.IsReading())
                        path.assign(size_t(points < 0 ? 0 : points), Vector2f(0, 0));
                    Vector2f one(0, 0);
                    const int32_t n = building ? 1 : int32_t(path.size());
                    for (int32_t i = 0; i < n; ++i)
                    {
                        Vector2f& point = building ? one : path[size_t(i)];
                        if (!transfer.BeginField("data", "Vector2f", 0x200000))
                            continue;
                        TransferField(transfer, "x", point.x);
                        TransferField(transfer, "y", point.y);
                        transfer.EndField();
                    }
                    transfer.EndArray();
                }
                transfer.EndField();
            }
            transfer.EndArray();
        }
        transfer.EndField();
    }
    transfer.EndField();
}

void PolygonCollider2D::CreatePrimitive(int sides, bool rebuild, Vector2f radius, Vector2f center)
{
    m_Polygon.paths.assign(1, {});
    std::vector<Vector2f>& path = m_Polygon.paths[0];
    float angle = 0;
    // For five sides the step is about 1.2566 radians: with radius 1 at the origin the first point
    // is (0, 1) and the second about (0.951, 0.309). Zero or negative sides leave one empty path.
    const float step = sides > 0 ? 6.2831855f / float(sides) : 0.0f;
    for (int i = 0; i < sides; ++i)
    {
        path.push_back(Vector2f(center.x + radius.x * std::sin(angle), center.y + radius.y * std::cos(angle)));
        angle += step;
    }
    if (rebuild)
        RecreateShapes(true, nullptr);
}

std::vector<ColliderShape2D> PolygonCollider2D::DecomposePaths(const Matrix4x4f& bodyMatrix) const
{
    std::vector<ColliderShape2D> pieces;
    // The bound counts raw points, before welding and including paths too short to be used.
    size_t total = 0;
    for (const std::vector<Vector2f>& path : m_Polygon.paths)
        total += path.size();
    if (total > kMaxTotalPoints)
        return pieces;
    Tessellator* tess = Tessellator::Create(nullptr);
    if (tess == nullptr)
        return pieces;
    std::vector<std::vector<Vector2f>> contours;
    for (const std::vector<Vector2f>& path : m_Polygon.paths)
        if (path.size() >= 3)
            contours.push_back(TransformPath(path, bodyMatrix, m_Offset));
    if (contours.empty())
    {
        Tessellator::Destroy(tess);
        return pieces;
    }
    for (const std::vector<Vector2f>& contour : contours)
        tess->AddContour(2, contour.data(), int(sizeof(Vector2f)), int(contour.size()));
    if (tess->Tessellate(kTessWindingOdd, kTessPolygons, 8, 2, nullptr) && tess->GetElementCount() > 0)
    {
        const float* vertices = tess->GetVertices();
        const int* elements = tess->GetElements();
        for (int e = 0; e < tess->GetElementCount(); ++e)
        {
            ColliderShape2D piece{};
            piece.kind = ColliderShape2D::kPolygon;
            int n = 0;
            for (int k = 0; k < 8; ++k)
            {
                // Each polygon owns eight slots and a shorter one is padded with `kTessUndef`. A
                // triangle at e = 2 fills slots 16 to 18, and slot 19 ends the loop.
                const int index = elements[e * 8 + k];
                if (index == kTessUndef)
                    break;
                const Vector2f v(vertices[index * 2], vertices[index * 2 + 1]);
                if (n > 0)
                {
                    const float dx = v.x - piece.points[n - 1].x, dy = v.y - piece.points[n - 1].y;
                    // Tessellation can yield vertices that nearly coincide. Dropping them may turn
                    // a quad into a triangle, or leave fewer than three points, which is why the
                    // count is tested afterwards.
                    if (dx * dx + dy * dy <= kPathWeldSquared)
                        continue;
                }
                piece.points[n++] = v;
            }
            if (n >= 3 && IsValidPolygon(piece.points, n))
            {
                piece.count = uint8_t(n);
                pieces.push_back(piece);
            }
        }
    }
    // The vertex and element arrays belong to the tessellator. The pieces hold copies of the
    // points, so they outlive it.
    Tessellator::Destroy(tess);
    return pieces;
}

void PolygonCollider2D::CreateShapes(Rigidbody2D* ignored)
{
    if (GetGameObjectPtr() == nullptr || !IsActive())
        return;
    if (m_Polygon.paths.empty() || m_Polygon.paths[0].size() < 3)
        return;
    Matrix4x4f matrix;
    // The matrix belongs to the body chosen here, and `ignored` takes one rigidbody out of that
    // choice. The pieces are valid for this body's space alone, so they have to be cut again when
    // the collider changes body.
    b2Body* body = CalculateBodyMatrix(ignored, matrix);
    const std::vector<ColliderShape2D> pieces = DecomposePaths(matrix);
    if (pieces.empty())
        return;
    CreateFixtures(matrix, body, pieces.data(), int(pieces.size()));
}
