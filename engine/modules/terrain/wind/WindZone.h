// `WindZone` (class 182 "WindZone", base Behaviour): a component that makes wind, directional
// (along its forward axis everywhere) or spherical (away from its position within `m_Radius`).
// Every zone that is active and enabled stands in the `WindZoneList`, in the order in which the
// zones were enabled; consumers walk the list when they need wind (`GetWindZones`): tree wind
// (`SumTreeWindZones`), pulsed wind at a box (`ComputeWindAtBounds`) and the particle systems'
// external forces, which read the zones' fields themselves.
//
// Stored form: the Behaviour fields, then "m_Mode" ("int"), "m_Radius", "m_WindMain",
// "m_WindTurbulence", "m_WindPulseMagnitude", "m_WindPulseFrequency" ("float"). Main thread only;
// the queries neither allocate nor change anything.
#pragma once

#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/Behaviour.h"

#include <cstdint>

struct AABB;
class WindZone;

// A node of the ring of zones; the head's `zone` is null.
struct WindZoneListNode
{
    WindZoneListNode* previous = nullptr;
    WindZoneListNode* next = nullptr;
    WindZone* zone = nullptr;

    bool IsLinked() const { return next != nullptr; }
};

class WindZone : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 182;
    enum Mode : int32_t
    {
        kDirectional = 0,
        kSpherical = 1,
    };

    WindZone(MemLabel label, ObjectCreationMode mode);
    ~WindZone() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;
    // Unlinks the zone when linked, then appends it at the end of the list.
    void AddToManager() override;
    void RemoveFromManager() override;
    bool IsInList() const { return m_Node.IsLinked(); }

    Vector3f GetPosition() const;
    // The world direction of the local (0, 0, 1), normalised.
    Vector3f GetForward() const;
    // Tree wind of the zone at a box: a unit direction and the main strength; false when a
    // spherical zone does not reach the box.
    bool ComputeTreeWind(const AABB& box, Vector3f& direction, float& strength) const;
    // The pulsed wind at a box and a time: the wind vector and the turbulence.
    Vector4f ComputeWind(const AABB& box, float time) const;

    static void RegisterClassRecord();

    int32_t m_Mode;
    float m_Radius;
    float m_WindMain;
    float m_WindTurbulence;
    float m_WindPulseMagnitude;
    float m_WindPulseFrequency;

private:
    WindZoneListNode m_Node;
};

// The head of the ring: walk from its next node until back at the head.
WindZoneListNode& GetWindZones();
// The number of zones in the list.
int CountWindZones();
// Per mode: the sum of direction times strength of every zone of that mode that reaches the box.
Vector3f SumTreeWindZones(const AABB& box, int mode);
// The sum in list order of every zone's pulsed wind at the time since level load.
Vector4f ComputeWindAtBounds(const AABB& box);
// The squared distance from a point to a box (0 inside).
float SqrDistancePointToBox(const Vector3f& point, const Vector3f& center, const Vector3f& extent);
