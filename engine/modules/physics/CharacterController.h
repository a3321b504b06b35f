// `CharacterController` (class 143 "CharacterController", base Collider): moves a character as a
// kinematic capsule with the kit's controller, sliding along obstacles, climbing steps up to
// `m_StepOffset` and refusing slopes steeper than `m_SlopeLimit` (degrees). It writes the result
// into its transform, keeps the last collision flags (1 sides, 2 above, 4 below: grounded),
// derives a velocity, and sends each touch as "OnControllerColliderHit" to its game object when
// some component there handles it. Refused settings leave it without a kit controller, with the
// reasons logged ("Skin Width must be positive." ...).
//
// The kit controller manager of the scene lives here. Main thread only.
#pragma once

#include "engine/modules/physics/Collider.h"

namespace physkit
{
class Controller;
}

// One touch of a move, the data of "OnControllerColliderHit" once converted for scripts.
struct ControllerHitRecord
{
    Collider* collider;
    Vector3f point;
    Vector3f normal;
    Vector3f moveDirection;
    float moveLength;
};

class CharacterController : public Collider
{
public:
    static constexpr int32_t kClassID = 143;

    CharacterController(MemLabel label, ObjectCreationMode mode);
    ~CharacterController() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnAfterLoad(int mode) override;
    void Reset() override;
    // Radius and height from the renderer's bounds (0.5 and 2 without one); the centre stays.
    void SmartReset() override;
    // Version 2; older data limits the slope to 45 degrees.
    void TransferFields(Transfer& transfer) override;
    // A controller is never a trigger: "A Character Controller cannot be a trigger."
    void SetIsTrigger(bool trigger) override;
    void GetWorldBounds(Vector3f& centre, Vector3f& extents) const override;
    void CreateShape(Rigidbody* ignore) override;
    void RefreshSize() override;
    void RemoveShape() override;
    void ForgetShape() override;
    void TransformChanged(int32_t mask) override;

    // Returns the collision flags; 0 without a kit controller.
    int32_t Move(const Vector3f& motion);
    // Moves at `speed` with gravity; returns grounded.
    bool SimpleMove(const Vector3f& speed);
    bool IsGrounded() const { return (m_LastCollisionFlags & 4) != 0; }
    Vector3f GetVelocity() const { return m_Velocity; }
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    Vector3f GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    float GetStepOffset() const { return m_StepOffset; }
    void SetStepOffset(float offset) { m_StepOffset = offset; }
    float GetSlopeLimit() const { return m_SlopeLimit; }
    void SetSlopeLimit(float degrees) { m_SlopeLimit = degrees; }
    float GetSkinWidth() const { return m_SkinWidth; }
    void SetSkinWidth(float width) { m_SkinWidth = width; }
    physkit::Controller* GetKitController() const { return m_Controller; }
    // Scaled radius and the distance between the capsule's sphere centres.
    void GetScaledDimensions(float& radius, float& cylinderHeight) const;
    // The kit's slope value of a limit in degrees: its cosine, 0 when negative.
    static float KitSlopeLimit(float degrees);

    // What turns a hit into the message's data (the scripts' hit object); installed by the
    // scripting bindings. Without one the message carries null.
    using HitConverter = void* (*)(CharacterController& controller, const ControllerHitRecord& hit);
    static void SetHitConverter(HitConverter converter);

    static void RegisterClassRecord();
    static void InitializeClass();

private:
    bool Validate(float radius, float cylinderHeight) const;

    physkit::Controller* m_Controller;
    float m_MinMoveDistance;
    float m_SkinWidth;
    float m_SlopeLimit;
    float m_StepOffset;
    float m_Height;
    float m_Radius;
    Vector3f m_Center;
    float m_VerticalSpeed;
    Vector3f m_Velocity;
    Vector3f m_GroundedSpeed;
    uint8_t m_LastCollisionFlags;
    double m_LastMoveTime;
    bool m_WritingTransform;
};
