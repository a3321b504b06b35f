/*
 * Keeps registered wind zones in one circular intrusive list and evaluates their wind at a box.
 * AddToManager and RemoveFromManager move a zone's own node in and out of the ring, so membership
 * costs no allocation, and the destructor unlinks too, so a dying zone leaves no dangling
 * neighbour. SumTreeWindZones and ComputeWindAtBounds walk the ring from the shared head and add
 * up what ComputeTreeWind or ComputeWind returns for the zones.
 */
#include "engine/modules/terrain/wind/WindZone.h"

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"

#include <cmath>

namespace
{
WindZoneListNode& Head()
{
    static WindZoneListNode head;
    // The first call links the head to itself. From then on an empty ring is a head that points at
    // itself, so insertion and walking need no empty case.
    if (head.next == nullptr)
        head.next = head.previous = &head;
    return head;
}

void Unlink(WindZoneListNode& node)
{
    // An unlinked node has null neighbours. This test makes repeated unlinking harmless, as when
    // RemoveFromManager is followed by the destructor.
    if (!node.IsLinked())
        return;
    node.previous->next = node.next;
    node.next->previous = node.previous;
    node.previous = node.next = nullptr;
}

// Gives a factor that swings around 1. The three cosines add up to at most 3, and 0.333 brings
// that back to about 1, so a magnitude of 0.5 keeps the result between about 0.5 and 1.5; at angle
// 0 it is 1.4995.
float Pulse(const WindZone& zone, float angle)
{
    return zone.m_WindPulseMagnitude * ((std::cos(angle) + std::cos(angle * 0.375f) + std::cos(angle * 0.05f)) * 0.333f) +
           1.0f;
}
} // namespace

WindZone::WindZone(MemLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Mode(kDirectional), m_Radius(20.0f), m_WindMain(1.0f), m_WindTurbulence(1.0f),
      m_WindPulseMagnitude(0.5f), m_WindPulseFrequency(0.01f)
{
    m_Node.zone = this;
}

WindZone::~WindZone()
{
    Unlink(m_Node);
}

void WindZone::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::Behaviour::kClassID, &Nuvra::Behaviour::RegisterClassRecord, "WindZone",
                          int32_t(sizeof(WindZone)), &ProduceObjectOfClass<WindZone>, false);
}

void WindZone::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    TransferField(transfer, "m_Mode", m_Mode);
    TransferField(transfer, "m_Radius", m_Radius);
    TransferField(transfer, "m_WindMain", m_WindMain);
    TransferField(transfer, "m_WindTurbulence", m_WindTurbulence);
    TransferField(transfer, "m_WindPulseMagnitude", m_WindPulseMagnitude);
    TransferField(transfer, "m_WindPulseFrequency", m_WindPulseFrequency);
}

void WindZone::AddToManager()
{
    Unlink(m_Node);
    WindZoneListNode& head = Head();
    // The head's previous node is the tail, so linking between it and the head appends: head, A
    // becomes head, A, B.
    m_Node.previous = head.previous;
    m_Node.next = &head;
    head.previous->next = &m_Node;
    head.previous = &m_Node;
}

void WindZone::RemoveFromManager()
{
    Unlink(m_Node);
}

Vector3f WindZone::GetPosition() const
{
    const Nuvra::Transform* transform = GetTransformPtr();
    return transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
}

Vector3f WindZone::GetForward() const
{
    const Nuvra::Transform* transform = GetTransformPtr();
    const Vector3f forward = transform != nullptr ? transform->TransformDirection(Vector3f(0, 0, 1)) : Vector3f(0, 0, 1);
    const float length = Magnitude(forward);
    // The length test keeps a zero vector from being divided by its own length.
    return length > 0.0f ? forward / length : Vector3f(0, 0, 1);
}

// Adds up, per axis, the square of how far the point lies beyond the box face. With centre 0,
// extent 1 and point (3, 0.5, -2), x gives 4, y gives 0 and z gives 1, so the result is 5.
float SqrDistancePointToBox(const Vector3f& point, const Vector3f& center, const Vector3f& extent)
{
    float s = 0.0f;
    const float p[3] = {point.x, point.y, point.z};
    const float c[3] = {center.x, center.y, center.z};
    const float e[3] = {extent.x, extent.y, extent.z};
    for (int axis = 0; axis < 3; ++axis)
    {
        const float d = p[axis] - c[axis];
        if (d < -e[axis])
            s += (d + e[axis]) * (d + e[axis]);
        else if (d > e[axis])
            s += (d - e[axis]) * (d - e[axis]);
    }
    return s;
}

bool WindZone::ComputeTreeWind(const AABB& box, Vector3f& direction, float& strength) const
{
    strength = m_WindMain;
    if (m_Mode != kSpherical)
    {
        direction = GetForward();
        return true;
    }
    const Vector3f p = GetPosition();
    const Vector3f c = box.m_Center, e = box.m_Extent;
    const float f = 1.0f - SqrDistancePointToBox(p, c, e) / (m_Radius * m_Radius);
    // The negated comparison also rejects NaN, which a radius of 0 gives for a position inside the
    // box (0 / 0). The direction is left unwritten then.
    if (!(f > 0.0f))
        return false;
    // Aims at a point a quarter of the box height above its centre: centre 4 and extent 2 in y
    // give 5.
    const Vector3f q(c.x, c.y + ((c.y + e.y) - (c.y - e.y)) * 0.25f, c.z);
    direction = Normalize(q - p);
    return true;
}

Vector4f WindZone::ComputeWind(const AABB& box, float time) const
{
    const Vector3f c = box.m_Center, e = box.m_Extent;
    // The position shifts the phase, so neighbouring boxes do not pulse together: 10 units along x
    // or z add 1 radian. At frequency 0.01 the first cosine repeats after 200 seconds.
    const float angle = c.z * 0.1f + (c.x * 0.1f + time * 3.1415927f * m_WindPulseFrequency);
    const float pulse = Pulse(*this, angle);
    if (m_Mode != kSpherical)
    {
        const Vector3f d = GetForward();
        return Vector4f(d.x * m_WindMain * pulse, d.y * m_WindMain * pulse, d.z * m_WindMain * pulse,
                        m_WindTurbulence * pulse);
    }
    const Vector3f p = GetPosition();
    // Falls off with the squared distance: 10 units away at radius 20 leaves 1 - 100 / 400 = 0.75.
    // Here it scales the wind, while ComputeTreeWind uses it just as a reach test.
    const float f = 1.0f - SqrDistancePointToBox(p, c, e) / (m_Radius * m_Radius);
    if (!(f > 0.0f))
        return Vector4f(0, 0, 0, 0);
    const Vector3f q(c.x, c.y + ((c.y + e.y) - (c.y - e.y)) * 0.25f, c.z);
    const Vector3f d = Normalize(q - p);
    const float k = pulse * f;
    return Vector4f(d.x * m_WindMain * k, d.y * m_WindMain * k, d.z * m_WindMain * k, m_WindTurbulence * k);
}

WindZoneListNode& GetWindZones()
{
    return Head();
}

int CountWindZones()
{
    int n = 0;
    WindZoneListNode& head = Head();
    for (WindZoneListNode* node = head.next; node != &head; node = node->next)
        ++n;
    return n;
}

Vector3f SumTreeWindZones(const AABB& box, int mode)
{
    Vector3f sum(0, 0, 0);
    WindZoneListNode& head = Head();
    for (WindZoneListNode* node = head.next; node != &head; node = node->next)
    {
        if (node->zone->m_Mode != mode)
            continue;
        Vector3f direction;
        float strength;
        if (node->zone->ComputeTreeWind(box, direction, strength))
            sum += direction * strength;
    }
    return sum;
}

Vector4f ComputeWindAtBounds(const AABB& box)
{
    Vector4f sum(0, 0, 0, 0);
    float time = 0.0f;
    if (Nuvra::TimeManager* manager = Nuvra::GetTimeManagerPtr())
        time = float(manager->GetTimeSinceLevelLoad());
    WindZoneListNode& head = Head();
    for (WindZoneListNode* node = head.next; node != &head; node = node->next)
    {
        const Vector4f w = node->zone->ComputeWind(box, time);
        sum = Vector4f(sum.x + w.x, sum.y + w.y, sum.z + w.z, sum.w + w.w);
    }
    return sum;
}
