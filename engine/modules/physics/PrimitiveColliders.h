// The primitive colliders over `Collider`: `BoxCollider` (class 65, `m_Center`, `m_Size`),
// `SphereCollider` (class 135, `m_Center`, `m_Radius`) and `CapsuleCollider` (class 136,
// `m_Center`, `m_Radius`, `m_Height`, `m_Direction` 0 x, 1 y, 2 z). Each turns its dimensions into
// kit geometry with the transform's lossy world scale (negative scale folds into positive
// dimensions; half extents at least 1.1920929e-7, radii at least 1e-5) and keeps its centre in
// the game object's local space. Sizes that are not finite are refused through the kit's
// invalid-parameter report and change nothing. Added at run time, each fits itself to the game
// object's renderer bounds (the reset values without a renderer).
//
// Main thread only.
#pragma once

#include "engine/modules/physics/Collider.h"

class BoxCollider : public Collider
{
public:
    static constexpr int32_t kClassID = 65;
    BoxCollider(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    void OnAfterLoad(int mode) override;
    void Reset() override;
    // Fit to the game object's renderer bounds (taken as they are, world values as local ones).
    void SmartReset() override;
    // Version 2; older data's "m_Extents" loads doubled into the size.
    void TransferFields(Transfer& transfer) override;
    void CreateShape(Rigidbody* ignore) override;
    void RefreshSize() override;
    void ComputeWorldPose(Vector3f& position, Quaternionf& rotation) const override;
    void TransformChanged(int32_t mask) override;

    Vector3f GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    Vector3f GetSize() const { return m_Size; }
    void SetSize(const Vector3f& size);
    Vector3f GetScaledHalfExtents(const Vector3f& multiplier) const;

    static void RegisterClassRecord();

private:
    Vector3f m_Center;
    Vector3f m_Size;
};

class SphereCollider : public Collider
{
public:
    static constexpr int32_t kClassID = 135;
    SphereCollider(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    void OnAfterLoad(int mode) override;
    void Reset() override;
    // Fit to the game object's renderer bounds (taken as they are, world values as local ones).
    void SmartReset() override;
    void TransferFields(Transfer& transfer) override;
    void CreateShape(Rigidbody* ignore) override;
    void RefreshSize() override;
    void ComputeWorldPose(Vector3f& position, Quaternionf& rotation) const override;
    void TransformChanged(int32_t mask) override;
    void GetWorldBounds(Vector3f& centre, Vector3f& extents) const override;

    Vector3f GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetScaledRadius(const Vector3f& multiplier) const;

    static void RegisterClassRecord();

private:
    Vector3f m_Center;
    float m_Radius;
};

class CapsuleCollider : public Collider
{
public:
    static constexpr int32_t kClassID = 136;
    CapsuleCollider(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    void OnAfterLoad(int mode) override;
    void Reset() override;
    // Fit to the game object's renderer bounds (taken as they are, world values as local ones).
    void SmartReset() override;
    void TransferFields(Transfer& transfer) override;
    void CreateShape(Rigidbody* ignore) override;
    void RefreshSize() override;
    void ComputeWorldPose(Vector3f& position, Quaternionf& rotation) const override;
    void TransformChanged(int32_t mask) override;
    void GetWorldBounds(Vector3f& centre, Vector3f& extents) const override;

    Vector3f GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    int32_t GetDirection() const { return m_Direction; }
    void SetDirection(int32_t direction);
    // The kit radius and cylinder height under the lossy scale times `multiplier`.
    void GetScaledDimensions(const Vector3f& multiplier, float& radius, float& cylinderHeight) const;

    static void RegisterClassRecord();

private:
    Vector3f m_Center;
    float m_Radius;
    float m_Height;
    int32_t m_Direction;
};
