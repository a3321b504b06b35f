// `EdgeCollider2D` (class 68 "EdgeCollider2D"): an open line strip through "m_Points" (collider
// space, "m_Offset" added) that collides on both sides. Points that weld into their predecessor
// (within about 0.0071 in body space) are dropped; fewer than two distinct points give no
// fixture. On the installed Box2D the strip is one two-sided edge fixture per segment (the
// library's chains are one-sided). Main thread only.
#pragma once

#include "engine/modules/physics2d/Collider2D.h"

#include <vector>

class EdgeCollider2D : public Collider2D
{
public:
    static constexpr int32_t kClassID = 68;

    EdgeCollider2D(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    // A non-finite point makes the strip the default two points.
    void CheckConsistency() override;
    void Reset() override;
    // A strip across the renderer's world box, when there is a renderer.
    void SmartReset() override;
    void TransferFields(Transfer& transfer) override;
    void CreateShapes(Rigidbody2D* ignored) override;

    const std::vector<Vector2f>& GetPoints() const { return m_Points; }
    // False, changing nothing, for fewer than 2 points; else replaces them and rebuilds.
    bool SetPoints(const Vector2f* points, int count);
    // The welded body-space points the fixtures are made from.
    std::vector<Vector2f> TransformPoints(const Matrix4x4f& bodyMatrix) const;

    static void RegisterClassRecord();

private:
    std::vector<Vector2f> m_Points;
};

// Transfers a "vector" of "Vector2f" (each element node with meta flag 0x200000).
void TransferVector2fArray(Transfer& transfer, const char* name, std::vector<Vector2f>& points, uint32_t metaFlags);
