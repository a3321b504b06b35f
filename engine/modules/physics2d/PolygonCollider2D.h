// `PolygonCollider2D` (class 60 "PolygonCollider2D"): an area bounded by closed paths (collider
// space, "m_Offset" added). The paths are cut into convex pieces of at most 8 vertices by the
// engine's tessellator with the odd winding rule (a path inside another makes a hole); every
// piece that passes `IsValidPolygon` becomes one fixture. A path with a non-finite point or one
// beyond 10^6 from the body contributes nothing. Main thread only.
#pragma once

#include "engine/modules/physics2d/Collider2D.h"

#include <vector>

// The closed paths of a 2D polygon; a path's last point joins its first.
struct Polygon2D
{
    std::vector<std::vector<Vector2f>> paths;

    void SetPathCount(int count);
    // Copies the points into the path; an empty polygon gets its first path at index 0. A bad
    // index logs "Failed setting path. Index is out of bounds." and changes nothing.
    void SetPath(int index, const Vector2f* points, int count);
};

class PolygonCollider2D : public Collider2D
{
public:
    static constexpr int32_t kClassID = 60;
    // Paths with more points than this in all give no fixture (the decomposition's bound).
    static constexpr size_t kMaxTotalPoints = 16384;

    PolygonCollider2D(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    // A pentagon around the renderer's world box (radius 1 at the origin without a renderer).
    // (The sprite renderer's outline is not taken yet: sprites get the pentagon too.)
    void SmartReset() override;
    void TransferFields(Transfer& transfer) override;
    void CreateShapes(Rigidbody2D* ignored) override;

    Polygon2D& GetPolygon() { return m_Polygon; }
    // One path of `sides` points around the centre, the first straight above it, clockwise.
    void CreatePrimitive(int sides, bool rebuild, Vector2f radius, Vector2f center);
    // The convex pieces in body space (each 3 to 8 points); empty when nothing is usable.
    std::vector<ColliderShape2D> DecomposePaths(const Matrix4x4f& bodyMatrix) const;

    static void RegisterClassRecord();
    static void InitializeClass();

private:
    Polygon2D m_Polygon;
};
