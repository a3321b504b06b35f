// `Effector2D` (class 248 "Effector2D", base Behaviour, abstract): changes how the colliders of its
// game object that are "m_UsedByEffector" act on others. It restricts the pairs they touch by a
// layer mask ("m_UseColliderMask", "m_ColliderMask"), sees their contacts begin, be solved and
// end (called by the contact listener before its own work), and, when the class tracks
// contacts, keeps them in a list that the 2D manager hands to `UpdateContacts` every fixed step
// before the world step. The concrete effectors are the area, point, platform and surface ones.
//
// Main thread only.
#pragma once

#include "engine/core/Math/Vector2f.h"
#include "engine/core/Objects/Behaviour.h"
#include "engine/modules/physics2d/internal/LinkList2D.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Contact;
class b2Fixture;
class Collider2D;

// One tracked contact seen from the effector's collider.
struct EffectorContact2D
{
    b2Body* colliderBody;
    Collider2D* collider;
    b2Fixture* fixture;
    int32_t childIndex;
    b2Body* otherBody;
    Collider2D* otherCollider;
    b2Fixture* otherFixture;
    int32_t otherChildIndex;
    b2Contact* contact;
    bool colliderIsA;
};

// Marsaglia's xorshift128, seeded from 0; draws in [0, 1).
class EffectorRandom
{
public:
    EffectorRandom();
    float Draw();

private:
    uint32_t m_X, m_Y, m_Z, m_W;
};

class Effector2D : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 248;

    Effector2D(MemLabel label, ObjectCreationMode mode);
    ~Effector2D() override;

    int32_t GetClassID() const override { return kClassID; }
    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    virtual void OnContactBegin(const EffectorContact2D& record) = 0;
    virtual void OnContactPreSolve(const EffectorContact2D& record) = 0;
    virtual void UpdateContacts(float dt) = 0;
    virtual bool TracksContacts() const = 0;
    virtual bool RejectsCollider(const Collider2D& other) const { return false; }

    // Refilters the enabled used colliders of the game object (when the effector is enabled).
    void RefreshColliders();
    bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;
    bool GetUseColliderMask() const { return m_UseColliderMask; }
    void SetUseColliderMask(bool use) { m_UseColliderMask = use; }
    uint32_t GetColliderMask() const { return m_ColliderMask; }
    void SetColliderMask(uint32_t mask) { m_ColliderMask = mask; }
    const std::vector<EffectorContact2D>& GetTrackedContacts() const { return m_Contacts; }

    // The contact listener's hooks.
    static void HandleBeginContact(b2Contact* contact);
    static void HandlePreSolve(b2Contact* contact);
    static void HandleEndContact(b2Contact* contact);
    // The cached effector of a used collider, or null.
    static Effector2D* EffectorOf(const Collider2D* collider);

    static void RegisterClassRecord();

protected:
    void SetEffectorDefaults();
    // The twist about z of the game object's world rotation.
    float GetWorldAngle() const;

    bool m_UseColliderMask;
    uint32_t m_ColliderMask;
    std::vector<EffectorContact2D> m_Contacts;

private:
    static bool AcceptsCollider(const Collider2D& collider, const Collider2D& other);
    static bool MakeRecord(b2Contact* contact, bool sideA, EffectorContact2D& record);

    LinkNode2D m_ManagerLink;
};

// Drag of one step: velocity × 1 / (drag × dt + 1), and likewise for the angular velocity.
void ApplyEffectorDrag(b2Body* body, float drag, float angularDrag, float dt);
