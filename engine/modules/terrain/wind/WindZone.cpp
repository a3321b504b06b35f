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
    if (head.next == nullptr)
        head.next = head.previous = &head;
    return head;
}

void Unlink(WindZoneListNode& node)
{
    if (!node.IsLinked())
        return;
    node.previous->next = node.next;
    node.next->previous = node.previous;
    node.previous = node.next = nullptr;
}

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
    return length > 0.0f ? forward / length : Vector3f(0, 0, 1);
}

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
    if (!(f > 0.0f))
        return false;
    const Vector3f q(c.x, c.y + ((c.y + e.y) - (c.y - e.y)) * 0.25f, c.z);
    direction = Normalize(q - p);
    return true;
}

Vector4f WindZone::ComputeWind(const AABB& box, float time) const
{
    const Vector3f c = box.m_Center, e = box.m_Extent;
    const float angle = c.z * 0.1f + (c.x * 0.1f + time * 3.1415927f * m_WindPulseFrequency);
    const float pulse = Pulse(*this, angle);
    if (m_Mode != kSpherical)
    {
        const Vector3f d = GetForward();
        return Vector4f(d.x * m_WindMain * pulse, d.y * m_WindMain * pulse, d.z * m_WindMain * pulse,
                        m_WindTurbulence * pulse);
    }
    const Vector3f p = GetPosition();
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

namespace
{
// The noise's permutation of 0..255, stored twice so that P[i + 1] and P[P[i] + j] need no wrap.
constexpr uint8_t kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

int Perm(int i)
{
    return kPermutation[i & 255];
}

float Fade(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float t, float a, float b)
{
    return a + t * (b - a);
}

// The gradient of hash h at (x, y, 0).
float Gradient(int hash, float x, float y)
{
    const int h = hash & 15;
    const float first = h < 8 ? x : y;
    const float second = h < 4 ? y : (h == 12 || h == 14 ? x : 0.0f);
    return ((h & 1) == 0 ? first : -first) + ((h & 2) == 0 ? second : -second);
}
} // namespace

float PerlinNoise2D(float x, float y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return 0.0f;
    x = std::fabs(x);
    y = std::fabs(y);
    // Beyond 2^31 the integer part no longer matters for the lattice cell (masked to 255 anyway).
    const float tx = std::trunc(x), ty = std::trunc(y);
    const int X = int(std::fmod(tx, 256.0f)) & 255;
    const int Y = int(std::fmod(ty, 256.0f)) & 255;
    const float xf = x - tx, yf = y - ty;
    const float u = Fade(xf), v = Fade(yf);
    const int A = Perm(X) + Y, B = Perm(X + 1) + Y;
    const float g00 = Gradient(Perm(Perm(A)), xf, yf);
    const float g10 = Gradient(Perm(Perm(B)), xf - 1.0f, yf);
    const float g01 = Gradient(Perm(Perm(A + 1)), xf, yf - 1.0f);
    const float g11 = Gradient(Perm(Perm(B + 1)), xf - 1.0f, yf - 1.0f);
    return Lerp(v, Lerp(u, g00, g10), Lerp(u, g01, g11));
}
