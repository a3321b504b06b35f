// The kit's vehicles: a vehicle of our own (not Bullet's raycast vehicle) on one dynamic actor,
// with up to `kMaxVehicleWheels` wheel slots. Before each step `UpdateVehicles` casts one
// suspension ray per enabled wheel through the scene (the actor's own shapes and triggers are
// passed over), turns the compression into a spring and damper force along the travel direction,
// and asks the vehicle's tire-force shader for the longitudinal and lateral tire forces from the
// slips and the tire load; the forces are applied to the actor at the force application points
// and the wheels spin under the tire torque, the drive torque, the brake and their damping. A
// wheel its brake holds still grips the ground once its contact is slow (within its tire's
// largest forces), so a braked vehicle stands on a slope instead of creeping down it.
// Offsets are in the actor's frame (its centre of mass) without scale. A slot that is disabled
// keeps its data and casts nothing.
//
// Vehicles change on the scene's thread, never during a step.
#pragma once

#include "platform/kits/physics/PhysicsKit.h"

namespace physkit
{
constexpr uint32_t kMaxVehicleWheels = 20;

struct SuspensionData
{
    float springStrength = 35000;
    float springDamperRate = 4500;
    float maxCompression = 0.3f;
    float maxDroop = 0.1f;
    float sprungMass = 0;
    float camberAtRest = 0, camberAtMaxCompression = 0, camberAtMaxDroop = 0;
};

struct WheelData
{
    float radius = 0;
    float width = 0;
    float mass = 20;
    float momentOfInertia = 0;
    float dampingRate = 0.25f;
    float maxBrakeTorque = 1500;
    float maxHandBrakeTorque = 0;
    float maxSteer = 0;
    float toeAngle = 0;
};

struct TireData
{
    float lateralStiffnessX = 2;
    float lateralStiffnessY = 17.90493f;
    float longitudinalStiffnessPerUnitGravity = 1000;
    float camberStiffnessPerUnitGravity = 5.729578f;
    float frictionVsSlip[3][2] = {{0, 1}, {0.1f, 1}, {1, 1}};
    uint32_t type = 0;
};

// The tire load handed to the tire-force shader: the suspension's load divided by the wheel's rest
// load (sprung mass times gravity) is held to minFiltered below minNormalised and to maxFiltered
// above maxNormalised, straight between the two; the result times the rest load is the tire load.
struct TireLoadFilter
{
    float minNormalisedLoad = 0, minFilteredNormalisedLoad = 0.2308f;
    float maxNormalisedLoad = 3, maxFilteredNormalisedLoad = 3;
};

// What the last update found for one wheel.
struct WheelQueryResult
{
    bool isInAir = true;
    int surfaceType = -1;
    Pose localPose;
    Shape* hitShape = nullptr;
    Actor* hitActor = nullptr;
    Vec3 contactPoint, contactNormal;
    float suspensionJounce = 0;
    float suspensionSpringForce = 0;
    float tireLoad = 0;
    float longitudinalSlip = 0, lateralSlip = 0;
    float longitudinalForce = 0, lateralForce = 0;
};

// The tire model: from the wheel's shader data, the slips, the wheel radius and the tire load,
// the longitudinal and lateral forces and the torque the tire puts on the wheel.
using TireForceShader = void (*)(const void* shaderData, float longitudinalSlip, float lateralSlip, float radius,
                                 float load, float& longitudinalForce, float& lateralForce, float& wheelTorque);

class Vehicle
{
public:
    uint32_t GetWheelCount() const { return m_WheelCount; }
    void EnableWheel(uint32_t wheel);
    void DisableWheel(uint32_t wheel);
    bool IsWheelDisabled(uint32_t wheel) const;
    // Below `thresholdSpeed` the update takes `below` sub-steps, else `above`.
    void SetSubStepCount(float thresholdSpeed, uint32_t below, uint32_t above);
    void SetMinLongitudinalSlipDenominator(float denominator) { m_MinSlipDenominator = denominator; }
    float GetMinLongitudinalSlipDenominator() const { return m_MinSlipDenominator; }
    // Copies slot `from` of `source` (its data, not its dynamic state) into slot `to`.
    void CopyWheelData(const Vehicle& source, uint32_t from, uint32_t to);
    // Refused unless every value is finite and maxNormalisedLoad is above minNormalisedLoad.
    void SetTireLoadFilter(const TireLoadFilter& filter);
    const TireLoadFilter& GetTireLoadFilter() const { return m_TireLoadFilter; }

    void SetSuspensionData(uint32_t wheel, const SuspensionData& data);
    const SuspensionData& GetSuspensionData(uint32_t wheel) const;
    void SetWheelData(uint32_t wheel, const WheelData& data);
    const WheelData& GetWheelData(uint32_t wheel) const;
    void SetTireData(uint32_t wheel, const TireData& data);
    void SetSuspensionTravelDirection(uint32_t wheel, const Vec3& direction);
    Vec3 GetSuspensionTravelDirection(uint32_t wheel) const;
    void SetWheelCentreOffset(uint32_t wheel, const Vec3& offset);
    Vec3 GetWheelCentreOffset(uint32_t wheel) const;
    void SetSuspensionForceApplicationPointOffset(uint32_t wheel, const Vec3& offset);
    void SetTireForceApplicationPointOffset(uint32_t wheel, const Vec3& offset);
    Vec3 GetTireForceApplicationPointOffset(uint32_t wheel) const;
    void SetWheelShapeMapping(uint32_t wheel, int shape);
    void SetSceneQueryFilterData(uint32_t wheel, const FilterData& data);
    const FilterData& GetSceneQueryFilterData(uint32_t wheel) const;

    void SetWheelUserData(uint32_t wheel, void* data);
    void* GetWheelUserData(uint32_t wheel) const;
    void SetWheelRotationSpeed(uint32_t wheel, float speed);
    float GetWheelRotationSpeed(uint32_t wheel) const;
    void SetWheelRotationAngle(uint32_t wheel, float angle);
    float GetWheelRotationAngle(uint32_t wheel) const;
    void SetTireForceShader(TireForceShader shader) { m_Shader = shader; }
    void SetTireForceShaderData(uint32_t wheel, const void* data);
    const void* GetTireForceShaderData(uint32_t wheel) const;
    // Drive and brake torques (brakes held within the wheel's maximum), and the steer angle in
    // radians about the travel direction.
    void SetDriveTorque(uint32_t wheel, float torque);
    void SetBrakeTorque(uint32_t wheel, float torque);
    void SetSteerAngle(uint32_t wheel, float angle);

    // Puts the vehicle on the dynamic actor; null or static actors are refused.
    bool Setup(Actor* actor);
    Actor* GetActor() const { return m_Actor; }
    // Wheels still and, unless the actor is kinematic, the actor's velocities and forces zeroed.
    void SetToRestState();

    // Internal.
    struct Wheel;
    Wheel* m_Wheels = nullptr;
    uint32_t m_WheelCount = 0;
    Actor* m_Actor = nullptr;
    TireForceShader m_Shader = nullptr;
    float m_MinSlipDenominator = 4;
    float m_SubStepThreshold = 5;
    uint32_t m_SubStepsBelow = 3, m_SubStepsAbove = 1;
    TireLoadFilter m_TireLoadFilter;
};

// A vehicle of `wheelCount` slots (1 to kMaxVehicleWheels, all enabled with default data); null
// beyond that.
Vehicle* AllocateVehicle(uint32_t wheelCount);
void FreeVehicle(Vehicle* vehicle);

// The filtered normalised load for `normalisedLoad`.
float FilterNormalisedTireLoad(const TireLoadFilter& filter, float normalisedLoad);

// Splits `totalMass` over wheels at `offsets` (relative to `centreOfMass`) so that their loads
// balance about it along the horizontal axes (gravity along axis `gravityAxis`): exact for up to
// three wheels not in a line, the least change from an even split for more. Results may be
// negative for a centre of mass outside the wheels.
void ComputeSprungMasses(uint32_t count, const Vec3* offsets, const Vec3& centreOfMass, float totalMass,
                         uint32_t gravityAxis, float* out);

// Suspension raycasts and the vehicle update of `dt` for every vehicle in the scene's actors;
// `results[i]` holds one entry per wheel of `vehicles[i]`.
void UpdateVehicles(Scene& scene, float dt, Vehicle* const* vehicles, WheelQueryResult* const* results,
                    uint32_t count);
} // namespace physkit
