// `BoxCollider2D` (class 61 "BoxCollider2D") and `CircleCollider2D` (class 58
// "CircleCollider2D"): the colliders with one fixed primitive shape, a four-corner polygon of
// "m_Size" around "m_Offset" or a circle of "m_Radius" scaled by the larger lossy world scale.
// A box whose corners do not make a valid convex polygon in body space gets no fixture; circles
// are clamped instead. Main thread only.
#pragma once

#include "engine/modules/physics2d/Collider2D.h"

// True when the points make a proper convex Box2D polygon: 3 to 8 points, welded within 0.0025,
// a closed hull of at least 3 points with no degenerate edge and an area above the float epsilon.
bool IsValidPolygon(const Vector2f* points, int count);

class BoxCollider2D : public Collider2D
{
public:
    static constexpr int32_t kClassID = 61;
    static constexpr int32_t kClassVersion = 2;

    BoxCollider2D(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    // A non-finite size becomes (1, 1); otherwise each component at least 1e-4.
    void CheckConsistency() override;
    void Reset() override;
    // Size and offset from the renderer's world box, when there is a renderer.
    void SmartReset() override;
    void TransferFields(Transfer& transfer) override;
    void CreateShapes(Rigidbody2D* ignored) override;

    Vector2f GetSize() const { return m_Size; }
    void SetSize(Vector2f size);

    static void RegisterClassRecord();

private:
    Vector2f m_Size;
};

class CircleCollider2D : public Collider2D
{
public:
    static constexpr int32_t kClassID = 58;
    static constexpr int32_t kClassVersion = 2;

    CircleCollider2D(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    // The radius clamped to [1e-4, 1e6] (a NaN stays).
    void CheckConsistency() override;
    void Reset() override;
    // Radius and offset from the renderer's world box, when there is a renderer.
    void SmartReset() override;
    void TransferFields(Transfer& transfer) override;
    void CreateShapes(Rigidbody2D* ignored) override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);

    static void RegisterClassRecord();

private:
    float m_Radius;
};

// Reads the older files' "m_Center" (class version 1 and below) into the offset.
void TransferLegacyCenter(Transfer& transfer, Vector2f& offset);
