/*
 * Runs a small state machine for each pair of touching colliders and turns it into script
 * messages. During the world step the callbacks move a pair's record between states and count its
 * fixture contacts. DispatchMessages then copies what has to be told into m_Queue, settles or
 * erases the records, and hands the copies to Deliver one by one. Because the queue holds copies,
 * a receiver may destroy or change colliders without pulling a record from under the delivery. A
 * collision message carries a pointer to its queued copy, from which CreateCollision2D builds the
 * script object.
 */
#include "engine/modules/physics2d/CollisionListener2D.h"

#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/modules/physics2d/Collider2D.h"
#include "engine/modules/physics2d/Effector2D.h"
#include "engine/modules/physics2d/Physics2DManager.h"
#include "engine/modules/physics2d/Physics2DSettings.h"
#include "engine/modules/physics2d/Rigidbody2D.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/physics/Physics2D.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Array.h"

#include <algorithm>

namespace
{
// The null test must come first, as the other tests dereference the collider. EndContact uses this
// to decide whether an exit is still worth reporting.
bool ColliderLive(const Collider2D* collider)
{
    return collider != nullptr && collider->GetGameObjectPtr() != nullptr && collider->IsActive() &&
           collider->GetEnabled();
}

// The velocity at p of the body a fixture is on: the collider's rigid body's body, or the ground
// body for a collider without one (which does not move).
Vector2f PointVelocity(b2Fixture* fixture, Vector2f p)
{
    b2Body* body = Physics2DBox2D::GetFixtureBody(fixture);
    const Vector2f c = Physics2DBox2D::GetWorldCenter(body);
    const Vector2f v = Physics2DBox2D::GetLinearVelocity(body);
    const float w = Physics2DBox2D::GetAngularVelocity(body);
    // Adds the spin about the centre of mass to the linear velocity. With v = (1, 0), w = 2 and p
    // three units to the right of c, the result is (1, 6).
    return Vector2f(v.x - w * (p.y - c.y), v.y + w * (p.x - c.x));
}
} // namespace

// The smaller id goes first, so a pair has one key whichever collider is fixture A: ids 12 and -7
// give (-7, 12) in both orders.
CollisionListener2D::Key CollisionListener2D::MakeKey(const Collider2D& a, const Collider2D& b)
{
    const int32_t ia = a.GetInstanceID();
    const int32_t ib = b.GetInstanceID();
    return ia <= ib ? Key(ia, ib) : Key(ib, ia);
}

// The pointer refers into the map. It stays good when other records are added, but not once this
// record is erased.
ContactRecord2D* CollisionListener2D::Find(b2Contact* contact)
{
    const Collider2D* a = static_cast<Collider2D*>(Physics2DBox2D::GetFixtureUserData(Physics2DBox2D::GetContactFixtureA(contact)));
    const Collider2D* b = static_cast<Collider2D*>(Physics2DBox2D::GetFixtureUserData(Physics2DBox2D::GetContactFixtureB(contact)));
    if (a == nullptr || b == nullptr)
        return nullptr;
    auto it = m_Records.find(MakeKey(*a, *b));
    return it == m_Records.end() ? nullptr : &it->second;
}

const ContactRecord2D* CollisionListener2D::FindRecord(const Collider2D& a, const Collider2D& b) const
{
    auto it = m_Records.find(MakeKey(a, b));
    return it == m_Records.end() ? nullptr : &it->second;
}

bool CollisionListener2D::ShouldCollide(b2Fixture* a, b2Fixture* b)
{
    return ShouldCollide2D(a, b);
}

void CollisionListener2D::BeginContact(b2Contact* contact)
{
    b2Fixture* fixtureA = Physics2DBox2D::GetContactFixtureA(contact);
    b2Fixture* fixtureB = Physics2DBox2D::GetContactFixtureB(contact);
    Collider2D* a = static_cast<Collider2D*>(Physics2DBox2D::GetFixtureUserData(fixtureA));
    Collider2D* b = static_cast<Collider2D*>(Physics2DBox2D::GetFixtureUserData(fixtureB));
    if (a == nullptr || b == nullptr)
        return;
    // Effectors run before the record is filled, so the enabled flag stored below includes a
    // change made by their hooks.
    Effector2D::HandleBeginContact(contact);
    // A new record is zeroed, so it starts as None with a count of 0 and takes the full
    // initialisation below.
    auto [it, inserted] = m_Records.try_emplace(MakeKey(*a, *b), ContactRecord2D{});
    ContactRecord2D& record = it->second;
    bool continuing = false;
    if (!inserted)
    {
        record.enabled = Physics2DBox2D::IsContactEnabled(contact) ? 1 : 0;
        // Another fixture pair of the same two colliders has begun to touch. It only raises the
        // count; a box resting on two edge segments has one record with a count of 2, and one
        // Enter.
        if (record.state == kContactEnter || record.state == kContactStay)
        {
            ++record.contactCount;
            return;
        }
        // A pair whose shapes are being rebuilt touches again. It goes on as Stay with its
        // reported flag kept, so scripts see neither an exit nor a second enter. A record left in
        // None, Exit or EnterExit starts afresh as Enter.
        continuing = record.state == kContactRecreating;
    }
    record.rigidbodyA = a->GetAttachedRigidbody();
    record.rigidbodyB = b->GetAttachedRigidbody();
    if (!continuing)
        record.reported = 0;
    record.enabled = Physics2DBox2D::IsContactEnabled(contact) ? 1 : 0;
    record.contactCount = 1;
    record.colliderA = a;
    record.colliderB = b;
    record.flipped = 0;
    record.state = continuing ? kContactStay : kContactEnter;
    record.isTrigger = (Physics2DBox2D::IsSensor(fixtureA) || Physics2DBox2D::IsSensor(fixtureB)) ? 1 : 0;
    record.pointCount = 0;
    record.relativeVelocity = Vector2f(0, 0);
}

void CollisionListener2D::PreSolve(b2Contact* contact)
{
    ContactRecord2D* record = Find(contact);
    if (record == nullptr)
        return;
    // Box2D enables a contact again on each update, so a contact held disabled has to be switched
    // off here in every step. Effectors are not asked about such a contact.
    if (Physics2DBox2D::IsContactHeldDisabled(contact))
        Physics2DBox2D::SetContactEnabled(contact, false);
    else
        Effector2D::HandlePreSolve(contact);
    record->enabled = Physics2DBox2D::IsContactEnabled(contact) ? 1 : 0;
    if (record->state != kContactEnter && record->state != kContactStay && record->state != kContactRecreating)
        return;
    record->manifold = Physics2DBox2D::GetWorldManifold(contact);
    record->pointCount = record->manifold.pointCount;
    const Vector2f p = record->manifold.points[0];
    const Vector2f va = PointVelocity(Physics2DBox2D::GetContactFixtureA(contact), p);
    // PreSolve runs before the solver changes the velocities, so this is the approach speed at the
    // first contact point, B relative to A. With A moving at (3, 0) and B at rest it is (-3, 0).
    const Vector2f vb = PointVelocity(Physics2DBox2D::GetContactFixtureB(contact), p);
    record->relativeVelocity = Vector2f(vb.x - va.x, vb.y - va.y);
}

void CollisionListener2D::EndContact(b2Contact* contact)
{
    // Effectors drop their own record of the contact and the held-disabled mark is cleared before
    // the early returns below, so this happens even when the pair has no record.
    Effector2D::HandleEndContact(contact);
    Physics2DBox2D::SetContactHeldDisabled(contact, false);
    Physics2DBox2D::SetContactEnabled(contact, true);
    ContactRecord2D* record = Find(contact);
    if (record == nullptr)
        return;
    // The pair parts only when its last fixture contact ends. From a count of 2, the first end
    // leaves 1 and returns, and the second reaches 0 and goes on.
    if (--record->contactCount > 0)
        return;
    // A side that is destroyed, inactive or disabled gets no exit. The None record is left for
    // DispatchMessages to erase.
    if (!ColliderLive(record->colliderA) || !ColliderLive(record->colliderB))
    {
        record->state = kContactNone;
        return;
    }
    // Rebuilding shapes destroys fixtures and so lands here. The record must stay Recreating for
    // BeginContact to recognise the pair when the new fixtures touch.
    if (record->state == kContactNone || record->state == kContactRecreating)
        return;
    // If no dispatch has reported the pair yet, scripts have not heard of the enter, so both
    // messages are owed.
    record->state = record->reported ? kContactExit : kContactEnterExit;
}

void CollisionListener2D::SetContactState(Collider2D& collider, int32_t state)
{
    const int32_t id = collider.GetInstanceID();
    // Records already in None are skipped, so a pair that was dropped cannot be brought back to
    // life by a later state change.
    for (auto& [key, record] : m_Records)
        if (record.state != kContactNone && (key.first == id || key.second == id))
            record.state = state;
    // Queued copies are marked, not erased: Deliver addresses them by index and messages hold
    // pointers to them.
    for (ContactRecord2D& queued : m_Queue)
        if (queued.colliderA == &collider || queued.colliderB == &collider)
            queued.state = kContactNone;
}

// Erasing the records here matters because they hold raw pointers to the collider. The queued
// copies are only marked, as in SetContactState.
void CollisionListener2D::RemoveCollider(Collider2D& collider)
{
    const int32_t id = collider.GetInstanceID();
    for (auto it = m_Records.begin(); it != m_Records.end();)
        it = (it->first.first == id || it->first.second == id) ? m_Records.erase(it) : std::next(it);
    for (ContactRecord2D& queued : m_Queue)
        if (queued.colliderA == &collider || queued.colliderB == &collider)
            queued.state = kContactNone;
}

void CollisionListener2D::RemoveRigidbody(Rigidbody2D& body)
{
    // The map is keyed by collider ids, so records of a body are found by comparing the stored
    // pointers.
    for (auto it = m_Records.begin(); it != m_Records.end();)
        it = (it->second.rigidbodyA == &body || it->second.rigidbodyB == &body) ? m_Records.erase(it) : std::next(it);
    for (ContactRecord2D& queued : m_Queue)
        if (queued.rigidbodyA == &body || queued.rigidbodyB == &body)
            queued.state = kContactNone;
}

void CollisionListener2D::DispatchMessages()
{
    m_Queue.clear();
    m_Queue.reserve(m_Records.size() + 8);
    for (auto it = m_Records.begin(); it != m_Records.end();)
    {
        ContactRecord2D& record = it->second;
        switch (record.state)
        {
        case kContactNone:
            it = m_Records.erase(it);
            continue;
        case kContactEnter:
            // The copy is queued while the state still reads Enter; the map's record then moves on
            // to Stay for the next dispatch.
            record.reported = 1;
            m_Queue.push_back(record);
            record.state = kContactStay;
            break;
        case kContactStay:
            record.reported = 1;
            // Stay is silent while both bodies sleep. A side without a rigid body does not count
            // as asleep, so such a pair is queued at every dispatch.
            if (!(record.rigidbodyA != nullptr && record.rigidbodyB != nullptr && record.rigidbodyA->IsSleeping() &&
                  record.rigidbodyB->IsSleeping()))
                m_Queue.push_back(record);
            break;
        case kContactExit:
            m_Queue.push_back(record);
            it = m_Records.erase(it);
            continue;
        case kContactEnterExit:
            // The pair touched and parted between two dispatches, so two copies are queued, enter
            // before exit.
            record.state = kContactEnter;
            m_Queue.push_back(record);
            record.state = kContactExit;
            m_Queue.push_back(record);
            it = m_Records.erase(it);
            continue;
        // Still Recreating at dispatch means the rebuilt shapes did not touch again, so the
        // contact ends here.
        case kContactRecreating:
            record.state = kContactExit;
            m_Queue.push_back(record);
            it = m_Records.erase(it);
            continue;
        default:
            break;
        }
        ++it;
    }
    // Receivers may change the map and mark queued records None; the queue itself never moves.
    for (size_t i = 0; i < m_Queue.size(); ++i)
        Deliver(m_Queue[i], i);
    // Swapping with an empty vector also frees the storage, which clear would keep.
    std::vector<ContactRecord2D>().swap(m_Queue);
}

void CollisionListener2D::Deliver(ContactRecord2D& queuedRecord, size_t index)
{
    const Physics2DSettings* settings = GetPhysics2DSettings();
    const bool stopOnChange = settings != nullptr && settings->m_ChangeStopsCallbacks;
    // Take the fields once: the queued copy is what the notifications mark, read it by index.
    const ContactRecord2D snapshot = queuedRecord;
    // Looks at the live queue entry, not at the snapshot, since a receiver's changes show up only
    // there. With the setting on, a mark of None ends the remaining receivers of this record.
    auto stopped = [&]() { return stopOnChange && m_Queue[index].state == kContactNone; };

    const MessageIdentifier* message;
    const bool trigger = snapshot.isTrigger != 0;
    if (snapshot.state == kContactEnter)
        message = trigger ? &kOnTriggerEnter2D : &kOnCollisionEnter2D;
    else if (snapshot.state == kContactExit)
        message = trigger ? &kOnTriggerExit2D : &kOnCollisionExit2D;
    else
        message = trigger ? &kOnTriggerStay2D : &kOnCollisionStay2D;

    // A message goes to a whole game object, so a collider on the same object as its rigid body is
    // left out, or that object would be told twice. A collider on a child object is told as well
    // as the body's object.
    Nuvra::Component* receivers[4] = {
        snapshot.rigidbodyA,
        (snapshot.rigidbodyA != nullptr &&
         snapshot.rigidbodyA->GetGameObjectPtr() == snapshot.colliderA->GetGameObjectPtr())
            ? nullptr
            : snapshot.colliderA,
        snapshot.rigidbodyB,
        (snapshot.rigidbodyB != nullptr &&
         snapshot.rigidbodyB->GetGameObjectPtr() == snapshot.colliderB->GetGameObjectPtr())
            ? nullptr
            : snapshot.colliderB,
    };
    for (int slot = 0; slot < 4; ++slot)
    {
        if (slot > 0 && stopped())
            return;
        // Every object a queued record names stays alive through the dispatch (immediate
        // destruction is refused while it runs).
        if (receivers[slot] == nullptr)
            continue;
        const bool sideA = slot < 2;
        MessageData data;
        if (trigger)
            data = MessageData::FromPointer(Collider2D::kClassID, sideA ? snapshot.colliderB : snapshot.colliderA);
        else
        {
            // Both sides share one queue entry, so the side is written just before each send. A
            // Collision2D built during the send then describes the contact from that receiver's
            // view.
            m_Queue[index].flipped = sideA ? 1 : 0;
            data = MessageData::FromPointer(kMessageArgumentCollision2D, &m_Queue[index]);
        }
        receivers[slot]->SendMessageToGameObject(*message, data);
    }
}

void* CollisionListener2D::CreateCollision2D(const ContactRecord2D& record) const
{
    // Receivers on A's side (flipped) see B as the other side, and the reverse.
    const bool flipped = record.flipped != 0;
    Rigidbody2D* otherBody = flipped ? record.rigidbodyB : record.rigidbodyA;
    Collider2D* other = flipped ? record.colliderB : record.colliderA;
    Collider2D* own = flipped ? record.colliderA : record.colliderB;
    auto* collision = Runtime::New<NuvraEngine::Collision2D>();
    collision->m_Rigidbody = reinterpret_cast<NuvraEngine::Rigidbody2D*>(Scripting::WrapperForObject(otherBody));
    collision->m_Collider = reinterpret_cast<NuvraEngine::Collider2D*>(Scripting::WrapperForObject(other));
    auto* ownWrapper = reinterpret_cast<NuvraEngine::Collider2D*>(Scripting::WrapperForObject(own));
    // The clamp bounds the loop to the two points a Box2D manifold can hold; a pair that has had
    // no PreSolve gives an empty array.
    const int32_t count = std::clamp(record.pointCount, 0, 2);
    collision->m_Contacts = System::ArrayOf<NuvraEngine::ContactPoint2D>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        NuvraEngine::ContactPoint2D& point = collision->m_Contacts->At(i);
        point.m_Point = NuvraEngine::Vector2{record.manifold.points[i].x, record.manifold.points[i].y};
        // Box2D's normal runs from A to B. Negating it for receivers on A's side makes it point
        // toward the receiver on both sides.
        const Vector2f n = flipped ? Vector2f(-record.manifold.normal.x, -record.manifold.normal.y) : record.manifold.normal;
        point.m_Normal = NuvraEngine::Vector2{n.x, n.y};
        point.m_Collider = collision->m_Collider;
        point.m_OtherCollider = ownWrapper;
    }
    // The stored value is B minus A, so after the sign change it is the receiver's own velocity
    // minus the other's on both sides.
    const Vector2f v = flipped ? Vector2f(-record.relativeVelocity.x, -record.relativeVelocity.y) : record.relativeVelocity;
    collision->m_RelativeVelocity = NuvraEngine::Vector2{v.x, v.y};
    collision->m_Enabled = record.enabled != 0;
    return collision;
}
