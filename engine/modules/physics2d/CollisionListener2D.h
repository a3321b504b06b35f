// `CollisionListener2D`: the 2D world's contact listener (and, through `ShouldCollide2D`, its
// contact filter). It condenses Box2D's per-fixture contact events into one `ContactRecord2D` per
// pair of colliders and, once after every world step (`DispatchMessages`), turns the records into
// the six collision and trigger messages. Colliders and rigid bodies that change under it tell it
// through `SetContactState`, `RemoveCollider` and `RemoveRigidbody`; those never reorder the
// dispatch queue, so scripts called from the dispatch may change anything.
//
// Owned by the module record. Main thread only; the Box2D callbacks run inside the world step
// (`EndContact` also when fixtures are destroyed) and touch only the records and the contact.
#pragma once

#include "engine/core/Math/Vector2f.h"
#include "engine/modules/physics2d/box2d/Box2DBridge.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class Collider2D;
class Rigidbody2D;

enum ContactState2D : int32_t
{
    kContactNone = 0,
    kContactEnter = 1,
    kContactExit = 2,
    kContactEnterExit = 3,
    kContactStay = 4,
    kContactRecreating = 5,
};

struct ContactRecord2D
{
    Rigidbody2D* rigidbodyA;
    Rigidbody2D* rigidbodyB;
    Collider2D* colliderA;
    Collider2D* colliderB;
    int32_t pointCount;
    int32_t contactCount;
    Physics2DBox2D::ContactManifold manifold;
    Vector2f relativeVelocity;
    int32_t state;
    uint8_t flipped;
    uint8_t isTrigger;
    uint8_t reported;
    uint8_t enabled;
};

class CollisionListener2D : public Physics2DBox2D::WorldEvents
{
public:
    CollisionListener2D() = default;
    ~CollisionListener2D() override = default;

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact) override;

    void SetContactState(Collider2D& collider, int32_t state);
    void RemoveCollider(Collider2D& collider);
    void RemoveRigidbody(Rigidbody2D& body);
    void DispatchMessages();
    // The script `Collision2D` of a queued record; null without the script classes.
    void* CreateCollision2D(const ContactRecord2D& record) const;

    // For tests: the record of a pair, or null.
    const ContactRecord2D* FindRecord(const Collider2D& a, const Collider2D& b) const;
    size_t GetRecordCount() const { return m_Records.size(); }

private:
    using Key = std::pair<int32_t, int32_t>;
    struct KeyHash
    {
        size_t operator()(const Key& key) const
        {
            return std::hash<uint64_t>()((uint64_t(uint32_t(key.first)) << 32) | uint32_t(key.second));
        }
    };
    static Key MakeKey(const Collider2D& a, const Collider2D& b);
    ContactRecord2D* Find(b2Contact* contact);
    void Deliver(ContactRecord2D& record, size_t queueIndex);

    std::unordered_map<Key, ContactRecord2D, KeyHash> m_Records;
    std::vector<ContactRecord2D> m_Queue;
};
