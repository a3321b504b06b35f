// `Collider` (class 56 "Collider", base Component, abstract): the base of every 3D collider. A
// collider owns at most one kit shape, on the dynamic actor of the nearest active `Rigidbody` of
// its game object or an ancestor (placed relative to that body), else on a static actor of its
// own at the collider's world pose. The base keeps the shape's flags (trigger: query only;
// otherwise simulation and query), material, filter words (layer and wanted contact reports in
// word 0, the collider's address in words 1 and 3, actor kind and disabled bit in word 2) and
// pose in step with the component and its transform. The shape exists only while the collider is
// enabled and its game object active.
//
// Main thread only.
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/Component.h"
#include "platform/kits/physics/PhysicsKit.h"

#include <string>
#include <vector>

class Rigidbody;

class Collider : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 56;

    Collider(MemLabel label, ObjectCreationMode mode);
    ~Collider() override;

    int32_t GetClassID() const override { return kClassID; }
    // Removes the shape on the main thread, before the destructor runs on any thread.
    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    void Deactivate(int operation) override;
    void SupportedMessagesDidChange(uint32_t mask) override;
    // "m_Material" (PPtr<PhysicMaterial>), "m_IsTrigger", "m_Enabled", aligned.
    void TransferFields(Transfer& transfer) override;

    // ---- Subclass contract ----
    // Nothing when unchanged; else stores it and removes or creates the shape.
    virtual void SetEnabled(bool enabled);
    bool GetEnabled() const { return m_Enabled; }
    virtual bool AllowsMaterial() const { return true; }
    virtual bool AllowsTrigger() const { return true; }
    virtual void SetIsTrigger(bool trigger);
    virtual bool GetIsTrigger() const { return m_IsTrigger; }
    // The body whose actor carries the shape; null without a shape or on a static actor.
    virtual Rigidbody* GetAttachedRigidbody() const;
    // World bounds as centre and extents.
    virtual void GetWorldBounds(Vector3f& centre, Vector3f& extents) const;
    // Builds the geometry and the shape (removing an existing one first); `ignore` is a body
    // that must not own it.
    virtual void CreateShape(Rigidbody* ignore) = 0;
    virtual void RefreshSize() = 0;
    virtual void RemoveShape();
    void RebuildShape();
    void CreateShapeIfNeeded();
    // The collider's world pose (rotation and translation).
    virtual void ComputeWorldPose(Vector3f& position, Quaternionf& rotation) const;
    // Mask bits: 1 position, 2 rotation, 8 scale, 0x20 parent, 0x80000000 geometry changed.
    virtual void TransformChanged(int32_t mask);
    virtual void PlaceStaticActor();

    // ---- Shared operations ----
    void SetMaterial(int32_t materialID);
    int32_t GetMaterialReference() const { return m_Material; }
    physkit::Shape* GetShape() const { return m_Shape; }
    // The scene went away with the shape in it: forget it without touching it.
    virtual void ForgetShape()
    {
        m_Shape = nullptr;
        m_StaticActor = nullptr;
    }
    Rigidbody* FindOwningRigidbody(Rigidbody* ignore) const;
    bool IgnoresCollider(const Collider* other) const;
    void SetCollisionsDisabledBit(bool disabled);
    void RefreshBodyMass();
    // The layer byte of word 0 from the game object.
    virtual void LayersChanged();
    // Word 0's report bits for a message mask (0x21C00, 0x21400 or 0).
    static uint32_t ReportBitsForMask(uint32_t mask);
    // Pointer <-> filter words 1 and 3.
    static void SplitPointer(const void* pointer, uint32_t& low, uint32_t& high);
    static Collider* JoinPointer(uint32_t low, uint32_t high);

    // "Scene hierarchy path \"<path>\"" (and a mesh collider's mesh after it) for messages.
    virtual std::string GetContextText() const;

    static void RegisterClassRecord();
    static void InitializeClass();

protected:
    // Finds or makes the actor and sets up the shape with the geometry.
    void CreateActorAndShape(const physkit::Geometry& geometry, Rigidbody* ignore);
    // The kit material of `m_Material`, else the kit's default.
    physkit::Material* ChooseKitMaterial() const;
    uint32_t ComputeShapeFlags(physkit::GeometryType type, const physkit::Actor& actor) const;
    bool ComputePoseRelativeToBody(const Rigidbody& body, physkit::Pose& pose) const;
    void ApplyShapeLocalPose(const physkit::Pose& pose);
    // The common transform handling of the concrete colliders (after the base form).
    void ApplyTransformChange(int32_t mask);

    int32_t m_Material;
    bool m_IsTrigger;
    bool m_Enabled;
    physkit::Shape* m_Shape;
    physkit::Actor* m_StaticActor;
    std::vector<Collider*> m_IgnoreList;
    float m_ContactOffset;
};

// Kit pose of an engine position and rotation, and back.
physkit::Pose ToKitPose(const Vector3f& position, const Quaternionf& rotation);
Vector3f FromKit(const physkit::Vec3& v);
physkit::Vec3 ToKit(const Vector3f& v);
Quaternionf FromKit(const physkit::Quat& q);
