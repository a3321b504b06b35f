// `Collider2D` (class 53 "Collider2D", base Behaviour, abstract): a collision shape of a game
// object in the 2D world. It owns the Box2D fixtures its concrete class builds
// (`CreateShapes`), attaches them to the body of the nearest active `Rigidbody2D` on itself or
// an ancestor (else to the world's ground body, in world space) and rebuilds them whenever its
// transform, enabled state or data change; fixtures are never edited in place. Each fixture's
// user data is the collider. Material values are copied at build time.
//
// A collider has fixtures exactly while it is enabled, its game object is active in the
// hierarchy and its concrete class could build at least one valid shape. Main thread only;
// fixtures are never built or destroyed inside a world step.
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/Behaviour.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;
class Rigidbody2D;
class PhysicsMaterial2D;

namespace Physics2DBox2D
{
struct FixtureDesc;
}

// A shape a concrete collider built, in body space, before it becomes a fixture.
struct ColliderShape2D
{
    enum Kind : uint8_t
    {
        kPolygon,
        kCircle,
        kEdge,
    };
    Kind kind;
    uint8_t count;
    Vector2f points[8];
    float radius;
};

class Collider2D : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 53;

    Collider2D(MemLabel label, ObjectCreationMode mode);
    ~Collider2D() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnAfterLoad(int mode) override;
    // A non-finite "m_Offset" becomes (0, 0).
    void CheckConsistency() override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    void Deactivate(int operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // The concrete class's shapes, built with `CalculateBodyMatrix`; `CreateFixtures` turns them
    // into fixtures.
    virtual void CreateShapes(Rigidbody2D* ignored) = 0;

    // ---- Rebuilding ----
    void RecreateShapes(bool keepContacts, Rigidbody2D* ignored);
    void DestroyFixtures(bool keepContacts);
    // The body the shapes attach to and the matrix from collider space to that body's space.
    b2Body* CalculateBodyMatrix(Rigidbody2D* ignored, Matrix4x4f& bodyMatrix) const;
    void CreateFixtures(const Matrix4x4f& bodyMatrix, b2Body* body, const ColliderShape2D* shapes, int count);
    void RefilterFixtures();

    // ---- Queries ----
    // The non-static body's rigid body, or null (also without fixtures).
    Rigidbody2D* GetAttachedRigidbody() const;
    b2Body* GetBody() const { return m_Fixtures.empty() ? nullptr : GetFixtureBody(); }
    bool OverlapPoint(Vector2f point) const;
    const std::vector<b2Fixture*>& GetFixtures() const { return m_Fixtures; }
    const Matrix4x4f& GetBodyMatrix() const { return m_BodyMatrix; }

    // ---- Fields ----
    bool GetIsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    bool GetUsedByEffector() const { return m_UsedByEffector; }
    // Refilters the fixtures so that the new rule applies to existing pairs.
    void SetUsedByEffector(bool used);
    Vector2f GetOffset() const { return m_Offset; }
    void SetOffset(Vector2f offset);
    int32_t GetMaterial() const { return m_Material; }
    void SetMaterial(int32_t materialID);
    Nuvra::Component* GetCachedEffector() const { return m_Effector; }
    // The world box of the game object's renderer; false without one.
    bool GetRendererWorldBox(Vector3f& center, Vector3f& extents) const;

    // Friction and bounciness from the material, the settings' default material, or (0.4, 0).
    void GetFrictionAndBounciness(float& friction, float& bounciness) const;

    // Message handlers.
    void HandleTransformChanged(int32_t flags);
    void OnDidAddComponent(Nuvra::Component* component);
    void OnDidRemoveComponent(Nuvra::Component* component);

    static void RegisterClassRecord();
    static void InitializeClass();

protected:
    void SetColliderDefaults();

    int32_t m_Material;
    bool m_IsTrigger;
    bool m_UsedByEffector;
    Vector2f m_Offset;

private:
    b2Body* GetFixtureBody() const;
    Vector3f CurrentBodyScale(b2Body* body) const;

    std::vector<b2Fixture*> m_Fixtures;
    Matrix4x4f m_BodyMatrix;
    Vector3f m_BodyScale;
    Nuvra::Component* m_Effector;
};

// Maps a collider-space point through the first two rows of a body matrix.
Vector2f MapColliderPoint(const Matrix4x4f& bodyMatrix, Vector2f point);
// 2 atan2(z, w) of a rotation, after negating z and w when w is negative.
float ZAngleOfRotation(float z, float w);
