/*
 * Shared base of the effectors, which change how the colliders on their game object behave in
 * contact. A collider opts in with its used-by-effector flag and caches its effector, and the
 * static handlers go from a contact through each collider to that effector. Begin adds a record to
 * m_Contacts for effectors that track contacts, and End takes it out again, so the list follows
 * the live contacts. The hooks OnContactBegin and OnContactPreSolve run only while the effector is
 * enabled. Filtering is separate: ShouldCollide asks both colliders' effectors whether they accept
 * the other.
 */
#include "engine/modules/physics2d/Effector2D.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/physics2d/Collider2D.h"
#include "engine/modules/physics2d/Physics2DManager.h"
#include "engine/modules/physics2d/box2d/Box2DBridge.h"

#include <algorithm>

// Fills the four state words from a fixed seed, so every instance gives the same sequence. With
// m_X = 0, m_Y is 1 and m_Z is 1812433254.
EffectorRandom::EffectorRandom() : m_X(0)
{
    m_Y = m_X * 1812433253u + 1u;
    m_Z = m_Y * 1812433253u + 1u;
    m_W = m_Z * 1812433253u + 1u;
}

// A xorshift step: the words move down by one and the new m_W mixes the oldest with the newest.
float EffectorRandom::Draw()
{
    const uint32_t t = m_X ^ (m_X << 11);
    m_X = m_Y;
    m_Y = m_Z;
    m_Z = m_W;
    m_W = m_W ^ (m_W >> 19) ^ t ^ (t >> 8);
    // The low 23 bits are scaled by 2 to the power -23, so the result runs from 0 up to, but not
    // including, 1. Each such value fits a float exactly.
    return float(m_W & 0x7FFFFFu) * 1.1920929e-7f;
}

Effector2D::Effector2D(MemLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_UseColliderMask(true), m_ColliderMask(0xFFFFFFFFu)
{
    // The manager is handed only the link, so the link carries the way back to its effector.
    m_ManagerLink.owner = this;
}

Effector2D::~Effector2D() = default;

void Effector2D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::Behaviour::kClassID, &Nuvra::Behaviour::RegisterClassRecord, "Effector2D",
                          int32_t(sizeof(Effector2D)), nullptr, true);
}

void Effector2D::CleanupBeforeDestroy()
{
    // Unlinked before the base cleanup, so that no list keeps a link inside a destroyed object.
    m_ManagerLink.Unlink();
    Behaviour::CleanupBeforeDestroy();
}

void Effector2D::SetEffectorDefaults()
{
    m_UseColliderMask = true;
    m_ColliderMask = 0xFFFFFFFFu;
}

void Effector2D::Reset()
{
    Behaviour::Reset();
    SetEffectorDefaults();
}

void Effector2D::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    TransferField(transfer, "m_UseColliderMask", m_UseColliderMask, 1);
    transfer.Align();
    if (transfer.BeginField("m_ColliderMask", "BitField", 1))
    {
        // The version belongs to the nested BitField and must be set between BeginField and
        // EndField.
        transfer.SetVersion(2);
        TransferField(transfer, "m_Bits", m_ColliderMask, 0x400001);
        transfer.EndField();
    }
}

void Effector2D::OnAfterLoad(int mode)
{
    Behaviour::OnAfterLoad(mode);
    // Refreshes for mode 0 or when bit 4 or 16 is set: 4 and 20 do, 1 and 2 do not.
    if (mode == 0 || (mode & (4 | 16)) != 0)
        RefreshColliders();
}

void Effector2D::AddToManager()
{
    // Effectors that do not track contacts never join the manager. RemoveFromManager makes the
    // same test, so the two calls match.
    if (!TracksContacts())
        return;
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->AddEffector(m_ManagerLink);
}

void Effector2D::RemoveFromManager()
{
    if (!TracksContacts())
        return;
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->RemoveEffector(m_ManagerLink);
}

void Effector2D::RefreshColliders()
{
    if (!GetEnabled() || GetGameObjectPtr() == nullptr)
        return;
    Nuvra::GameObject& go = GetGameObject();
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        if (!IsDerivedFrom(go.GetComponentClassIDAtIndex(i), Collider2D::kClassID))
            continue;
        auto* collider = static_cast<Collider2D*>(go.GetComponentPtrAtIndex(i));
        // Colliders without fixtures have nothing to filter again. For the others Box2D asks the
        // contact filter anew, so a changed mask also reaches contacts that already exist.
        if (collider->GetEnabled() && collider->GetUsedByEffector() && !collider->GetFixtures().empty())
            collider->RefilterFixtures();
    }
}

float Effector2D::GetWorldAngle() const
{
    const Quaternionf q = GetTransform().GetRotation();
    return ZAngleOfRotation(q.z, q.w);
}

Effector2D* Effector2D::EffectorOf(const Collider2D* collider)
{
    if (collider == nullptr)
        return nullptr;
    return static_cast<Effector2D*>(collider->GetCachedEffector());
}

// One-way test: may this collider, under its own effector, touch the other? A collider that does
// not use an effector accepts everything, while one that is flagged but has no effector accepts
// nothing.
bool Effector2D::AcceptsCollider(const Collider2D& collider, const Collider2D& other)
{
    if (!collider.GetUsedByEffector())
        return true;
    Effector2D* effector = EffectorOf(&collider);
    if (effector == nullptr || effector->RejectsCollider(other) || other.GetGameObjectPtr() == nullptr)
        return false;
    // The mask keeps the shift within 0 to 31, as shifting a 32-bit value further is undefined.
    // Layer 8 tests bit 0x100.
    const uint32_t layer = other.GetGameObject().GetLayer() & 31u;
    if ((effector->m_ColliderMask & (1u << layer)) == 0)
        return false;
    b2Body* body = other.GetBody();
    // Effectors act on things that can move, so a collider with no body or on a static body is
    // turned away.
    return body != nullptr && Physics2DBox2D::GetBodyType(body) != Physics2DBox2D::kStaticBody;
}

// Each side has its own say, so a pair of two effector colliders must pass both masks.
bool Effector2D::ShouldCollide(const Collider2D& a, const Collider2D& b) const
{
    return a.GetEnabled() && b.GetEnabled() && AcceptsCollider(a, b) && AcceptsCollider(b, a);
}

// Describes the contact as seen from one side: with sideA false, fixture B is the own side and A
// the other. False means a fixture has no collider, and the record is then only partly filled and
// must not be used.
bool Effector2D::MakeRecord(b2Contact* contact, bool sideA, EffectorContact2D& record)
{
    b2Fixture* own = sideA ? Physics2DBox2D::GetContactFixtureA(contact) : Physics2DBox2D::GetContactFixtureB(contact);
    b2Fixture* other = sideA ? Physics2DBox2D::GetContactFixtureB(contact) : Physics2DBox2D::GetContactFixtureA(contact);
    record.collider = static_cast<Collider2D*>(Physics2DBox2D::GetFixtureUserData(own));
    record.otherCollider = static_cast<Collider2D*>(Physics2DBox2D::GetFixtureUserData(other));
    if (record.collider == nullptr || record.otherCollider == nullptr)
        return false;
    record.colliderBody = Physics2DBox2D::GetFixtureBody(own);
    record.fixture = own;
    record.childIndex = sideA ? Physics2DBox2D::GetContactChildIndexA(contact) : Physics2DBox2D::GetContactChildIndexB(contact);
    record.otherBody = Physics2DBox2D::GetFixtureBody(other);
    record.otherFixture = other;
    record.otherChildIndex =
        sideA ? Physics2DBox2D::GetContactChildIndexB(contact) : Physics2DBox2D::GetContactChildIndexA(contact);
    record.contact = contact;
    record.colliderIsA = sideA;
    return true;
}

namespace
{
// Most contacts involve no effector: a look at the two colliders' flags first.
bool EitherUsedByEffector(b2Contact* contact)
{
    const auto* a = static_cast<const Collider2D*>(Physics2DBox2D::GetFixtureUserData(Physics2DBox2D::GetContactFixtureA(contact)));
    const auto* b = static_cast<const Collider2D*>(Physics2DBox2D::GetFixtureUserData(Physics2DBox2D::GetContactFixtureB(contact)));
    return (a != nullptr && a->GetUsedByEffector()) || (b != nullptr && b->GetUsedByEffector());
}
} // namespace

void Effector2D::HandleBeginContact(b2Contact* contact)
{
    if (!EitherUsedByEffector(contact))
        return;
    // Both colliders may use an effector, so each side is handled in turn with its own view of the
    // contact.
    for (bool sideA : {true, false})
    {
        EffectorContact2D record;
        if (!MakeRecord(contact, sideA, record) || !record.collider->GetUsedByEffector())
            continue;
        Effector2D* effector = EffectorOf(record.collider);
        if (effector == nullptr)
            continue;
        // Recorded even while the effector is disabled, so the list is complete if it is enabled
        // during the contact. The push comes before the hook, which can already find the contact
        // in m_Contacts.
        if (effector->TracksContacts())
            effector->m_Contacts.push_back(record);
        if (effector->GetEnabled())
            effector->OnContactBegin(record);
    }
}

void Effector2D::HandlePreSolve(b2Contact* contact)
{
    if (!EitherUsedByEffector(contact))
        return;
    for (bool sideA : {true, false})
    {
        EffectorContact2D record;
        if (!MakeRecord(contact, sideA, record) || !record.collider->GetUsedByEffector())
            continue;
        Effector2D* effector = EffectorOf(record.collider);
        if (effector != nullptr && effector->GetEnabled())
            effector->OnContactPreSolve(record);
    }
}

// The used-by-effector flag is not tested here. A contact recorded while the flag was set is still
// removed after it is cleared, as long as the collider still caches that effector.
void Effector2D::HandleEndContact(b2Contact* contact)
{
    for (b2Fixture* fixture : {Physics2DBox2D::GetContactFixtureA(contact), Physics2DBox2D::GetContactFixtureB(contact)})
    {
        Effector2D* effector = EffectorOf(static_cast<Collider2D*>(Physics2DBox2D::GetFixtureUserData(fixture)));
        if (effector == nullptr)
            continue;
        // One record is erased per fixture. If both colliders share an effector, Begin added two
        // records and the two passes remove both.
        auto it = std::find_if(effector->m_Contacts.begin(), effector->m_Contacts.end(),
                               [contact](const EffectorContact2D& record) { return record.contact == contact; });
        if (it != effector->m_Contacts.end())
            effector->m_Contacts.erase(it);
    }
}

void ApplyEffectorDrag(b2Body* body, float drag, float angularDrag, float dt)
{
    if (Physics2DBox2D::GetBodyType(body) == Physics2DBox2D::kStaticBody)
        return;
    if (drag > 0)
    {
        const Vector2f v = Physics2DBox2D::GetLinearVelocity(body);
        // Dividing by 1 + drag * dt slows the body but cannot reverse it, however large the drag.
        // With drag 100 and dt 0.02, k is 1/3 and a speed of 9 becomes 3, where a factor of 1 -
        // drag * dt would give -9.
        const float k = 1.0f / (drag * dt + 1.0f);
        const Vector2f slowed(v.x * k, v.y * k);
        Physics2DBox2D::SetLinearVelocity(body, slowed);
        // A body brought to rest is not woken, so drag alone does not keep a still body from
        // sleeping.
        if (slowed.x != 0 || slowed.y != 0)
            Physics2DBox2D::SetAwake(body, true);
    }
    // Spin is damped in the same way, but not on a body whose rotation is locked.
    if (angularDrag > 0 && !Physics2DBox2D::IsFixedRotation(body))
    {
        const float w = Physics2DBox2D::GetAngularVelocity(body) * (1.0f / (angularDrag * dt + 1.0f));
        Physics2DBox2D::SetAngularVelocity(body, w);
        if (w != 0)
            Physics2DBox2D::SetAwake(body, true);
    }
}
