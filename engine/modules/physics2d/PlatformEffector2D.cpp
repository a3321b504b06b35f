/*
 * Two effectors that alter what a contact does to a body touching their collider. The platform one
 * decides when a contact begins: it turns the contact off if the normal lies outside the surface
 * arc, or adjusts friction and bounce on the platform's sides. The surface one may zero friction
 * and bounce at that moment and then, on each update, gives the touching dynamic bodies an
 * impulse. Both work from a normal that points out of the effector's own collider.
 */
#include "engine/modules/physics2d/PlatformEffector2D.h"

#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/physics2d/Collider2D.h"
#include "engine/modules/physics2d/box2d/Box2DBridge.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr float kPlatformDegreesToRadians = 0.017453292f;

// Written as !(arc >= 0) so that NaN, which fails the comparison, is caught with the negatives.
// Positive infinity also gives 0, not the limit; with limit 360, 400 gives 360 and -5 gives 0.
float ClampArc(float arc, float limit)
{
    if (!(arc >= 0.0f) || !std::isfinite(arc))
        return 0.0f;
    return std::min(arc, limit);
}
} // namespace

// Box2D's manifold normal points from fixture A to fixture B. Flipping it when the effector's
// collider is B makes it point from that collider to the other body: a box resting on a flat
// platform gives (0, 1) either way.
Vector2f EffectorContactNormal(const EffectorContact2D& record)
{
    const Physics2DBox2D::ContactManifold manifold = Physics2DBox2D::GetWorldManifold(record.contact);
    return record.colliderIsA ? manifold.normal : Vector2f(-manifold.normal.x, -manifold.normal.y);
}

// ---- Platform ----

PlatformEffector2D::PlatformEffector2D(MemLabel label, ObjectCreationMode mode) : Effector2D(label, mode)
{
    SetDefaults();
}

void PlatformEffector2D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Effector2D::kClassID, &Effector2D::RegisterClassRecord, "PlatformEffector2D",
                          int32_t(sizeof(PlatformEffector2D)), &ProduceObjectOfClass<PlatformEffector2D>, false);
}

void PlatformEffector2D::InitializeClass()
{
    RegisterAllowNameConversion("PlatformEffector2D", "m_OneWay", "m_UseOneWay");
    RegisterAllowNameConversion("PlatformEffector2D", "m_SideFriction", "m_UseSideFriction");
    RegisterAllowNameConversion("PlatformEffector2D", "m_SideBounce", "m_UseSideBounce");
    RegisterAllowNameConversion("PlatformEffector2D", "m_SideAngleVariance", "m_SideArc");
}

void PlatformEffector2D::SetDefaults()
{
    m_UseOneWay = true;
    m_UseOneWayGrouping = false;
    m_SurfaceArc = 180;
    m_UseSideFriction = false;
    m_UseSideBounce = false;
    m_SideArc = 1;
}

void PlatformEffector2D::Reset()
{
    Effector2D::Reset();
    SetDefaults();
}

void PlatformEffector2D::CheckConsistency()
{
    Effector2D::CheckConsistency();
    m_SurfaceArc = ClampArc(m_SurfaceArc, 360);
    m_SideArc = ClampArc(m_SideArc, 180);
}

void PlatformEffector2D::TransferFields(Transfer& transfer)
{
    Effector2D::TransferFields(transfer);
    TransferField(transfer, "m_UseOneWay", m_UseOneWay);
    TransferField(transfer, "m_UseOneWayGrouping", m_UseOneWayGrouping);
    transfer.Align();
    TransferField(transfer, "m_SurfaceArc", m_SurfaceArc);
    TransferField(transfer, "m_UseSideFriction", m_UseSideFriction);
    TransferField(transfer, "m_UseSideBounce", m_UseSideBounce);
    transfer.Align();
    TransferField(transfer, "m_SideArc", m_SideArc);
}

// One contact already held disabled between the other body and a collider of this effector is
// enough to disable the new one too, so a body passing through is not caught by a second collider.
void PlatformEffector2D::ApplyOneWayGrouping(const EffectorContact2D& record)
{
    std::vector<b2Contact*> contacts(static_cast<size_t>(Physics2DBox2D::GetBodyContacts(record.otherBody, nullptr, 0)));
    Physics2DBox2D::GetBodyContacts(record.otherBody, contacts.data(), int32_t(contacts.size()));
    for (b2Contact* contact : contacts)
    {
        if (!Physics2DBox2D::IsContactHeldDisabled(contact))
            continue;
        for (b2Fixture* fixture : {Physics2DBox2D::GetContactFixtureA(contact), Physics2DBox2D::GetContactFixtureB(contact)})
        {
            auto* collider = static_cast<Collider2D*>(Physics2DBox2D::GetFixtureUserData(fixture));
            if (collider != nullptr && collider->GetUsedByEffector() && EffectorOf(collider) == this)
            {
                // Box2D enables a contact again on each update, so SetContactEnabled alone would
                // not last; the held mark is what this function and OnContactBegin look for later.
                Physics2DBox2D::SetContactHeldDisabled(record.contact, true);
                Physics2DBox2D::SetContactEnabled(record.contact, false);
                return;
            }
        }
    }
}

void PlatformEffector2D::OnContactBegin(const EffectorContact2D& record)
{
    if (!m_UseOneWay && m_UseSideFriction && m_UseSideBounce)
        return;
    // Has to run before the held test, since it may set that mark on this very contact and the
    // rest must then be skipped.
    if (m_UseOneWayGrouping)
        ApplyOneWayGrouping(record);
    if (Physics2DBox2D::IsContactHeldDisabled(record.contact))
        return;
    const Vector2f n = EffectorContactNormal(record);
    float phi = 0;
    // A body that can move gives its simulated angle; a static one takes it from the transform.
    // Both are used as radians.
    if (Physics2DBox2D::GetBodyType(record.colliderBody) != Physics2DBox2D::kStaticBody)
        phi = Physics2DBox2D::GetAngle(record.colliderBody);
    else
        phi = QuaternionToEuler(record.collider->GetTransform().GetRotation()).z;
    // The platform's own y and x axes turned by phi: at 0 up is (0, 1), at 90 degrees it is (-1,
    // 0).
    const Vector2f up(-std::sin(phi), std::cos(phi));
    const Vector2f side(std::cos(phi), std::sin(phi));
    // Half the arc lies on each side of up. With 180 the limit is cos 90 = 0: a body above (dot 1)
    // stays solid, one below (dot -1) passes through. With 90 the limit is about 0.707.
    if (m_UseOneWay && n.x * up.x + n.y * up.y < std::cos(m_SurfaceArc * 0.5f * kPlatformDegreesToRadians))
    {
        Physics2DBox2D::SetContactHeldDisabled(record.contact, true);
        Physics2DBox2D::SetContactEnabled(record.contact, false);
        return;
    }
    if (m_UseSideFriction && m_UseSideBounce)
        return;
    const float c = std::cos(m_SideArc * 0.5f * kPlatformDegreesToRadians);
    const float e = n.x * side.x + n.y * side.y;
    // A side hit has its normal within half the arc of either side direction. The default arc of 1
    // gives a limit of cos 0.5, about 0.99996, so only nearly square side hits count.
    if (e < -c || e > c)
    {
        if (!m_UseSideFriction)
            Physics2DBox2D::SetContactFriction(record.contact, 0);
        if (!m_UseSideBounce)
            Physics2DBox2D::SetContactRestitution(record.contact, 0);
        return;
    }
    // Puts back the values mixed from the two fixtures, so a contact that is not on a side does
    // not keep an earlier zero.
    Physics2DBox2D::SetContactFriction(record.contact, Physics2DBox2D::MixedFriction(record.fixture, record.otherFixture));
    Physics2DBox2D::SetContactRestitution(record.contact,
                                          Physics2DBox2D::MixedRestitution(record.fixture, record.otherFixture));
}

// ---- Surface ----

SurfaceEffector2D::SurfaceEffector2D(MemLabel label, ObjectCreationMode mode) : Effector2D(label, mode)
{
    SetDefaults();
}

void SurfaceEffector2D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Effector2D::kClassID, &Effector2D::RegisterClassRecord, "SurfaceEffector2D",
                          int32_t(sizeof(SurfaceEffector2D)), &ProduceObjectOfClass<SurfaceEffector2D>, false);
}

void SurfaceEffector2D::SetDefaults()
{
    m_Speed = 1;
    m_SpeedVariation = 0;
    m_ForceScale = 0.1f;
    m_UseContactForce = false;
    m_UseFriction = true;
    m_UseBounce = true;
}

void SurfaceEffector2D::Reset()
{
    Effector2D::Reset();
    SetDefaults();
}

void SurfaceEffector2D::CheckConsistency()
{
    Effector2D::CheckConsistency();
    m_Speed = std::clamp(m_Speed, -1000000.0f, 1000000.0f);
    m_SpeedVariation = std::clamp(m_SpeedVariation, -1000000.0f, 1000000.0f);
    // At most 1, because on a flat top the factor is the share of the speed gap closed per update;
    // more would overshoot.
    m_ForceScale = std::clamp(m_ForceScale, 0.0f, 1.0f);
}

void SurfaceEffector2D::TransferFields(Transfer& transfer)
{
    Effector2D::TransferFields(transfer);
    TransferField(transfer, "m_Speed", m_Speed);
    TransferField(transfer, "m_SpeedVariation", m_SpeedVariation);
    TransferField(transfer, "m_ForceScale", m_ForceScale);
    TransferField(transfer, "m_UseContactForce", m_UseContactForce);
    TransferField(transfer, "m_UseFriction", m_UseFriction);
    TransferField(transfer, "m_UseBounce", m_UseBounce);
    transfer.Align();
}

void SurfaceEffector2D::OnContactBegin(const EffectorContact2D& record)
{
    if (!m_UseFriction)
        Physics2DBox2D::SetContactFriction(record.contact, 0);
    if (!m_UseBounce)
        Physics2DBox2D::SetContactRestitution(record.contact, 0);
}

void SurfaceEffector2D::UpdateContacts(float)
{
    for (const EffectorContact2D& record : m_Contacts)
    {
        const Physics2DBox2D::ContactManifold manifold = Physics2DBox2D::GetWorldManifold(record.contact);
        const Vector2f n = record.colliderIsA ? manifold.normal : Vector2f(-manifold.normal.x, -manifold.normal.y);
        // Drawn before the body type test, so each record uses one number and later bodies'
        // numbers do not depend on which were skipped.
        const float r = m_Random.Draw();
        b2Body* body = record.otherBody;
        if (Physics2DBox2D::GetBodyType(body) != Physics2DBox2D::kDynamicBody)
            continue;
        Physics2DBox2D::SetAwake(body, true);
        const float speed = m_Speed + m_SpeedVariation * r;
        const Vector2f v = Physics2DBox2D::GetLinearVelocity(body);
        const float m = Physics2DBox2D::GetMass(body);
        // On a flat top, n = (0, 1), this is scale * mass * (speed - v.x) along x. At the defaults
        // a body of mass 2 at rest gets 0.1 * 2 * 1 = 0.2 and gains 0.1 in speed. The step time
        // plays no part.
        const Vector2f impulse(m_ForceScale * m * (n.y * (speed - v.x)), m_ForceScale * m * (n.x * (v.y - speed)));
        // An impulse at the contact point can also spin the body; at the centre of mass it only
        // moves it.
        const Vector2f point = m_UseContactForce ? manifold.points[0] : Physics2DBox2D::GetWorldCenter(body);
        Physics2DBox2D::ApplyLinearImpulseAt(body, impulse, point);
    }
}
