/*
 * Applies per-step forces and drag to the 2D bodies touching an effector: the area kind pushes
 * along one shared direction, the point kind pushes or pulls along the line from a source point.
 * Both work from the contact list and random generator they inherit, and UpdateContacts turns the
 * serialized settings into box2d calls. Those settings start from SetDefaults, are read or written
 * by TransferFields and are brought into range by CheckConsistency. The update does no range
 * checks of its own, so it relies on that clamping.
 */
#include "engine/modules/physics2d/AreaEffector2D.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/physics2d/Collider2D.h"
#include "engine/modules/physics2d/box2d/Box2DBridge.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kEffectorDegreesToRadians = 0.017453292f;

float ClampEffectorValue(float value)
{
    return std::clamp(value, -1000000.0f, 1000000.0f);
}

float ClampEffectorDrag(float value)
{
    return std::clamp(value, 0.0f, 1000000.0f);
}
} // namespace

// ---- Area ----

AreaEffector2D::AreaEffector2D(MemLabel label, ObjectCreationMode mode) : Effector2D(label, mode)
{
    SetDefaults();
}

void AreaEffector2D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Effector2D::kClassID, &Effector2D::RegisterClassRecord, "AreaEffector2D",
                          int32_t(sizeof(AreaEffector2D)), &ProduceObjectOfClass<AreaEffector2D>, false);
}

void AreaEffector2D::InitializeClass()
{
    // Data stored under the older field name m_ForceDirection still loads into m_ForceAngle.
    RegisterAllowNameConversion("AreaEffector2D", "m_ForceDirection", "m_ForceAngle");
}

void AreaEffector2D::SetDefaults()
{
    m_UseGlobalAngle = false;
    m_ForceAngle = 0;
    m_ForceMagnitude = 10;
    m_ForceVariation = 0;
    m_Drag = 0;
    m_AngularDrag = 0;
    m_ForceTarget = 0;
}

void AreaEffector2D::Reset()
{
    Effector2D::Reset();
    SetDefaults();
}

void AreaEffector2D::CheckConsistency()
{
    Effector2D::CheckConsistency();
    // Clamps rather than wraps, and keeps the sign: 720 becomes 359.9999, not 0.
    m_ForceAngle = std::clamp(m_ForceAngle, -359.9999f, 359.9999f);
    m_ForceMagnitude = ClampEffectorValue(m_ForceMagnitude);
    m_ForceVariation = ClampEffectorValue(m_ForceVariation);
    m_Drag = ClampEffectorDrag(m_Drag);
    m_AngularDrag = ClampEffectorDrag(m_AngularDrag);
    if (m_ForceTarget >= 2)
        m_ForceTarget = 0;
}

void AreaEffector2D::TransferFields(Transfer& transfer)
{
    Effector2D::TransferFields(transfer);
    transfer.SetVersion(kClassVersion);
    // Version 1 data had its angle in world space, so the check here decides whether the flag is
    // forced on after the fields are read.
    const bool olderThanGlobalAngle = transfer.IsReading() && transfer.IsStoredVersionAtMost(1);
    TransferField(transfer, "m_UseGlobalAngle", m_UseGlobalAngle);
    transfer.Align();
    TransferField(transfer, "m_ForceAngle", m_ForceAngle);
    TransferField(transfer, "m_ForceMagnitude", m_ForceMagnitude);
    TransferField(transfer, "m_ForceVariation", m_ForceVariation);
    TransferField(transfer, "m_Drag", m_Drag);
    TransferField(transfer, "m_AngularDrag", m_AngularDrag);
    TransferField(transfer, "m_ForceTarget", m_ForceTarget);
    transfer.Align();
    // Must come after the transfer of m_UseGlobalAngle, so that it overrides whatever the read
    // left there. Without it, an old angle would start turning with the object.
    if (olderThanGlobalAngle)
        m_UseGlobalAngle = true;
}

void AreaEffector2D::UpdateContacts(float dt)
{
    // Drawn before the empty check, so the generator advances once per call whether or not
    // anything is touching. The one draw is shared by all contacts of the step.
    const float r = m_Random.Draw();
    float theta = m_ForceAngle * kEffectorDegreesToRadians;
    // A local angle turns with the object, so its world rotation is added, in radians like theta.
    if (!m_UseGlobalAngle && GetGameObjectPtr() != nullptr)
        theta += GetWorldAngle();
    if (m_Contacts.empty())
        return;
    // With magnitude 10, variation 4 and a draw of 0.5 the force is 12; at an angle of 90 degrees
    // that is about (0, 12).
    const float magnitude = m_ForceMagnitude + m_ForceVariation * r;
    const Vector2f force(magnitude * std::cos(theta), magnitude * std::sin(theta));
    for (const EffectorContact2D& record : m_Contacts)
    {
        b2Body* body = record.otherBody;
        const bool dynamic = Physics2DBox2D::GetBodyType(body) == Physics2DBox2D::kDynamicBody;
        if (dynamic)
        {
            Physics2DBox2D::SetAwake(body, true);
            // A force at the centre of the fixture's box can also spin the body, while one through
            // the centre of mass only moves it.
            if (m_ForceTarget != 0)
                Physics2DBox2D::ApplyForce(body, force,
                                           Physics2DBox2D::GetFixtureBoxCenter(record.otherFixture, record.otherChildIndex));
            else
                Physics2DBox2D::ApplyForceToCenter(body, force);
        }
        // Outside the dynamic test, so drag is requested for each record whatever the body type.
        ApplyEffectorDrag(body, m_Drag, m_AngularDrag, dt);
    }
}

// ---- Point ----

PointEffector2D::PointEffector2D(MemLabel label, ObjectCreationMode mode) : Effector2D(label, mode)
{
    SetDefaults();
}

void PointEffector2D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Effector2D::kClassID, &Effector2D::RegisterClassRecord, "PointEffector2D",
                          int32_t(sizeof(PointEffector2D)), &ProduceObjectOfClass<PointEffector2D>, false);
}

void PointEffector2D::SetDefaults()
{
    // Negative means attraction, because the update's direction runs from the source to the
    // target.
    m_ForceMagnitude = -10;
    m_ForceVariation = 0;
    m_DistanceScale = 1;
    m_Drag = 0;
    m_AngularDrag = 0;
    m_ForceSource = 0;
    m_ForceTarget = 0;
    m_ForceMode = 0;
}

void PointEffector2D::Reset()
{
    Effector2D::Reset();
    SetDefaults();
}

void PointEffector2D::CheckConsistency()
{
    Effector2D::CheckConsistency();
    m_ForceMagnitude = ClampEffectorValue(m_ForceMagnitude);
    m_ForceVariation = ClampEffectorValue(m_ForceVariation);
    // The lower bound keeps the scale positive, so scaled distance always grows with real
    // distance.
    m_DistanceScale = std::clamp(m_DistanceScale, 0.0001f, 1000000.0f);
    m_Drag = ClampEffectorDrag(m_Drag);
    m_AngularDrag = ClampEffectorDrag(m_AngularDrag);
    if (m_ForceSource >= 2)
        m_ForceSource = 0;
    if (m_ForceTarget >= 2)
        m_ForceTarget = 0;
    // Too large a mode falls back to 2, the inverse-square falloff, not to 0 as the two selectors
    // above do.
    if (m_ForceMode >= 3)
        m_ForceMode = 2;
}

void PointEffector2D::TransferFields(Transfer& transfer)
{
    Effector2D::TransferFields(transfer);
    TransferField(transfer, "m_ForceMagnitude", m_ForceMagnitude);
    TransferField(transfer, "m_ForceVariation", m_ForceVariation);
    TransferField(transfer, "m_DistanceScale", m_DistanceScale);
    TransferField(transfer, "m_Drag", m_Drag);
    TransferField(transfer, "m_AngularDrag", m_AngularDrag);
    TransferField(transfer, "m_ForceSource", m_ForceSource);
    TransferField(transfer, "m_ForceTarget", m_ForceTarget);
    TransferField(transfer, "m_ForceMode", m_ForceMode);
    transfer.Align();
}

void PointEffector2D::UpdateContacts(float dt)
{
    const float r = m_Random.Draw();
    if (m_Contacts.empty())
        return;
    const float magnitude = m_ForceMagnitude + m_ForceVariation * r;
    for (const EffectorContact2D& record : m_Contacts)
    {
        b2Body* body = record.otherBody;
        Vector2f source;
        // A nonzero source selector uses the centre of the effector's own fixture box. Otherwise
        // the source is the position of the collider's body, or for a static body the x and y of
        // the collider's transform.
        if (m_ForceSource != 0)
            source = Physics2DBox2D::GetFixtureBoxCenter(record.fixture, record.childIndex);
        else if (Physics2DBox2D::GetBodyType(record.colliderBody) != Physics2DBox2D::kStaticBody)
            source = Physics2DBox2D::GetPosition(record.colliderBody);
        else
        {
            const Vector3f p = record.collider->GetTransform().GetPosition();
            source = Vector2f(p.x, p.y);
        }
        const Vector2f target = m_ForceTarget != 0
                                    ? Physics2DBox2D::GetFixtureBoxCenter(record.otherFixture, record.otherChildIndex)
                                    : Physics2DBox2D::GetWorldCenter(body);
        const Vector2f d(target.x - source.x, target.y - source.y);
        float dist = std::sqrt(d.x * d.x + d.y * d.y);
        Vector2f n = d;
        // Skips the division when the points practically coincide. The direction then stays the
        // tiny raw offset, so the force is close to zero, and exactly zero at zero distance.
        if (dist < 1.1920929e-7f)
            dist = 0;
        else
            n = Vector2f(d.x / dist, d.y / dist);
        // Never below 1, so the falloff cannot amplify the force near the source. With magnitude
        // -10, scale 1 and distance 4, mode 0 gives -10, mode 1 gives -2.5 and mode 2 gives
        // -0.625; at distance 0.5 all three give -10.
        const float s = std::max(dist * m_DistanceScale, 1.0f);
        Vector2f force = n;
        if (m_ForceMode == 0)
            force = Vector2f(n.x * magnitude, n.y * magnitude);
        else if (m_ForceMode == 1)
            force = Vector2f(n.x * (magnitude / s), n.y * (magnitude / s));
        else if (m_ForceMode == 2)
            force = Vector2f(n.x * (magnitude / (s * s)), n.y * (magnitude / (s * s)));
        if (Physics2DBox2D::GetBodyType(body) == Physics2DBox2D::kDynamicBody)
        {
            Physics2DBox2D::SetAwake(body, true);
            // Applied at the same point the direction was measured to, so a target at the centre
            // of mass adds no spin.
            Physics2DBox2D::ApplyForce(body, force, target);
        }
        ApplyEffectorDrag(body, m_Drag, m_AngularDrag, dt);
    }
}
