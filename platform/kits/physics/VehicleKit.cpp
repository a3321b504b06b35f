// The kit's vehicles: the wheel slots, the sprung-mass split and the suspension and tire update.
#include "platform/kits/physics/VehicleKit.h"

#include "platform/kits/physics/KitInternal.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace physkit
{
using internal::FromBt;
using internal::ToBt;

// One slot's settings, its inputs (drive, brake and steer) and its spin state. rotationSpeed, in
// radians per second, and rotationAngle carry over from one update to the next; the inputs hold
// until they are set again. Vectors are along the actor's axes, with the offsets measured from its
// centre of mass.
struct Vehicle::Wheel
{
    bool enabled = true;
    SuspensionData suspension;
    WheelData wheel;
    TireData tire;
    // Kept at unit length by its setter, because the update measures ray length and compression as
    // distances along it.
    Vec3 travelDirection{0, -1, 0};
    Vec3 centreOffset;
    Vec3 suspensionForcePoint;
    Vec3 tireForcePoint;
    int shapeMapping = -1;
    FilterData queryFilter;
    void* userData = nullptr;
    float rotationSpeed = 0;
    float rotationAngle = 0;
    // Borrowed, not owned: the pointer goes to the tire shader in each update, so what it points
    // to must outlive its use there.
    const void* shaderData = nullptr;
    float driveTorque = 0;
    float brakeTorque = 0;
    float steerAngle = 0;
};

namespace
{
// Passes over the vehicle's own shapes and triggers.
class WheelRayFilter : public QueryFilterCallback
{
public:
    explicit WheelRayFilter(const Actor* own) : m_Own(own) {}
    int PreFilter(const FilterData&, const Shape& shape, const Actor& actor) override
    {
        // Shapes without the simulation flag are passed over too: a ray that stopped on a
        // query-only shape would carry the wheel on something the body itself falls through.
        if (&actor == m_Own || (shape.GetFlags() & kShapeTrigger) != 0 || (shape.GetFlags() & kShapeSimulation) == 0)
            return kHitNone;
        return kHitBlock;
    }
    int PostFilter(const QueryHit&) override { return kHitBlock; }

private:
    const Actor* m_Own;
};

// Gives v at unit length, or fallback as it stands when v is too short to have a usable direction.
// A NaN length fails the comparison and so gives fallback as well. The caller must pass a unit
// fallback.
btVector3 Unit(const btVector3& v, const btVector3& fallback)
{
    const btScalar length = v.length();
    return length > btScalar(1e-6) ? v / length : fallback;
}
} // namespace

// Returns from the enclosing method itself, so value is that method's result and stays empty in
// void methods. The index is compared with this vehicle's own m_WheelCount, so the macro can't vet
// an index into another vehicle.
#define PHYSKIT_WHEEL_OR(wheel, value)                                                                                 \
    if ((wheel) >= m_WheelCount)                                                                                       \
    {                                                                                                                  \
        ReportError(kErrorInvalidParameter, "Vehicle: wheel index out of range", __FILE__, __LINE__);                  \
        return value;                                                                                                  \
    }

void Vehicle::EnableWheel(uint32_t wheel)
{
    PHYSKIT_WHEEL_OR(wheel, )
    m_Wheels[wheel].enabled = true;
}

void Vehicle::DisableWheel(uint32_t wheel)
{
    PHYSKIT_WHEEL_OR(wheel, )
    m_Wheels[wheel].enabled = false;
}

bool Vehicle::IsWheelDisabled(uint32_t wheel) const
{
    // An index out of range counts as disabled and reports no error, unlike in the setters.
    return wheel >= m_WheelCount || !m_Wheels[wheel].enabled;
}

void Vehicle::SetSubStepCount(float thresholdSpeed, uint32_t below, uint32_t above)
{
    m_SubStepThreshold = thresholdSpeed;
    // At least one sub-step must remain, since UpdateVehicle divides dt by this count.
    m_SubStepsBelow = std::clamp(below, 1u, 255u);
    m_SubStepsAbove = std::clamp(above, 1u, 255u);
}

void Vehicle::SetTireLoadFilter(const TireLoadFilter& filter)
{
    const float values[4] = {filter.minNormalisedLoad, filter.minFilteredNormalisedLoad, filter.maxNormalisedLoad,
                             filter.maxFilteredNormalisedLoad};
    // The strict comparison keeps the divisor in FilterNormalisedTireLoad above zero. A refused
    // filter leaves the earlier one in force.
    if (!std::all_of(values, values + 4, [](float v) { return std::isfinite(v); }) ||
        !(filter.maxNormalisedLoad > filter.minNormalisedLoad))
    {
        ReportError(kErrorInvalidParameter, "Vehicle: the tire load filter is not valid", __FILE__, __LINE__);
        return;
    }
    m_TireLoadFilter = filter;
}

float FilterNormalisedTireLoad(const TireLoadFilter& filter, float normalisedLoad)
{
    // Written as a negated comparison so that a NaN load also ends here and gives the lower bound
    // instead of spreading into the tire forces.
    if (!(normalisedLoad > filter.minNormalisedLoad))
        return filter.minFilteredNormalisedLoad;
    if (normalisedLoad >= filter.maxNormalisedLoad)
        return filter.maxFilteredNormalisedLoad;
    // With the default filter (0 to 0.2308, 3 to 3) a load of 1.5 gives 0.2308 + 1.5 * 2.7692 / 3
    // = 1.6154, so a lightly loaded tire gets more than its raw load, and the two meet at 3.
    return filter.minFilteredNormalisedLoad + (normalisedLoad - filter.minNormalisedLoad) *
                                                  (filter.maxFilteredNormalisedLoad - filter.minFilteredNormalisedLoad) /
                                                  (filter.maxNormalisedLoad - filter.minNormalisedLoad);
}

// The query filter, user data and shader data are not copied, nor are torques, steer angle and
// spin; a caller that wants them in the new slot sets them itself. The source may be this same
// vehicle.
void Vehicle::CopyWheelData(const Vehicle& source, uint32_t from, uint32_t to)
{
    // The source index needs its own check because the macro tests against this vehicle's wheel
    // count, which may differ from the source's.
    if (from >= source.m_WheelCount)
    {
        ReportError(kErrorInvalidParameter, "Vehicle: wheel index out of range", __FILE__, __LINE__);
        return;
    }
    PHYSKIT_WHEEL_OR(to, )
    const Wheel& s = source.m_Wheels[from];
    Wheel& d = m_Wheels[to];
    d.enabled = s.enabled;
    d.suspension = s.suspension;
    d.wheel = s.wheel;
    d.tire = s.tire;
    d.travelDirection = s.travelDirection;
    d.centreOffset = s.centreOffset;
    d.suspensionForcePoint = s.suspensionForcePoint;
    d.tireForcePoint = s.tireForcePoint;
    d.shapeMapping = s.shapeMapping;
}

void Vehicle::SetSuspensionData(uint32_t wheel, const SuspensionData& data)
{
    // All or nothing: one value that is not finite leaves the whole slot's suspension as it was.
    // Signs are not checked here.
    PHYSKIT_WHEEL_OR(wheel, )
    if (!CheckFinite(data.springStrength, "Vehicle::SetSuspensionData") ||
        !CheckFinite(data.springDamperRate, "Vehicle::SetSuspensionData") ||
        !CheckFinite(data.maxCompression, "Vehicle::SetSuspensionData") ||
        !CheckFinite(data.maxDroop, "Vehicle::SetSuspensionData") ||
        !CheckFinite(data.sprungMass, "Vehicle::SetSuspensionData"))
        return;
    m_Wheels[wheel].suspension = data;
}

const SuspensionData& Vehicle::GetSuspensionData(uint32_t wheel) const
{
    // A reference must refer to something, so an index out of range gives the last slot's data
    // without an error. This relies on there being at least one slot, which AllocateVehicle sees
    // to. The other getters that clamp the index work the same way.
    return m_Wheels[std::min(wheel, m_WheelCount - 1)].suspension;
}

void Vehicle::SetWheelData(uint32_t wheel, const WheelData& data)
{
    // The tests are negated comparisons, so NaN fails them too. Radius and inertia start at 0 in
    // WheelData, which means a caller must fill in both before the data is accepted. A brake
    // torque already set is not clamped again when maxBrakeTorque changes here.
    PHYSKIT_WHEEL_OR(wheel, )
    if (!CheckFinite(data.radius, "Vehicle::SetWheelData") || !CheckFinite(data.mass, "Vehicle::SetWheelData") ||
        !CheckFinite(data.momentOfInertia, "Vehicle::SetWheelData") ||
        !CheckFinite(data.dampingRate, "Vehicle::SetWheelData") || !(data.momentOfInertia > 0) || !(data.radius > 0))
    {
        ReportError(kErrorInvalidParameter, "Vehicle::SetWheelData: radius and inertia must be positive", __FILE__,
                    __LINE__);
        return;
    }
    m_Wheels[wheel].wheel = data;
}

const WheelData& Vehicle::GetWheelData(uint32_t wheel) const
{
    return m_Wheels[std::min(wheel, m_WheelCount - 1)].wheel;
}

void Vehicle::SetTireData(uint32_t wheel, const TireData& data)
{
    PHYSKIT_WHEEL_OR(wheel, )
    m_Wheels[wheel].tire = data;
}

void Vehicle::SetSuspensionTravelDirection(uint32_t wheel, const Vec3& direction)
{
    // The direction is normalised before it is stored; one that is too short to normalise becomes
    // straight down in the actor's axes.
    PHYSKIT_WHEEL_OR(wheel, )
    if (CheckFinite(direction, "Vehicle::SetSuspensionTravelDirection"))
        m_Wheels[wheel].travelDirection = FromBt(Unit(ToBt(direction), btVector3(0, -1, 0)));
}

Vec3 Vehicle::GetSuspensionTravelDirection(uint32_t wheel) const
{
    return m_Wheels[std::min(wheel, m_WheelCount - 1)].travelDirection;
}

void Vehicle::SetWheelCentreOffset(uint32_t wheel, const Vec3& offset)
{
    PHYSKIT_WHEEL_OR(wheel, )
    if (CheckFinite(offset, "Vehicle::SetWheelCentreOffset"))
        m_Wheels[wheel].centreOffset = offset;
}

Vec3 Vehicle::GetWheelCentreOffset(uint32_t wheel) const
{
    return m_Wheels[std::min(wheel, m_WheelCount - 1)].centreOffset;
}

void Vehicle::SetSuspensionForceApplicationPointOffset(uint32_t wheel, const Vec3& offset)
{
    PHYSKIT_WHEEL_OR(wheel, )
    if (CheckFinite(offset, "Vehicle::SetSuspensionForceApplicationPointOffset"))
        m_Wheels[wheel].suspensionForcePoint = offset;
}

void Vehicle::SetTireForceApplicationPointOffset(uint32_t wheel, const Vec3& offset)
{
    PHYSKIT_WHEEL_OR(wheel, )
    if (CheckFinite(offset, "Vehicle::SetTireForceApplicationPointOffset"))
        m_Wheels[wheel].tireForcePoint = offset;
}

Vec3 Vehicle::GetTireForceApplicationPointOffset(uint32_t wheel) const
{
    return m_Wheels[std::min(wheel, m_WheelCount - 1)].tireForcePoint;
}

void Vehicle::SetWheelShapeMapping(uint32_t wheel, int shape)
{
    PHYSKIT_WHEEL_OR(wheel, )
    m_Wheels[wheel].shapeMapping = shape;
}

void Vehicle::SetSceneQueryFilterData(uint32_t wheel, const FilterData& data)
{
    PHYSKIT_WHEEL_OR(wheel, )
    m_Wheels[wheel].queryFilter = data;
}

const FilterData& Vehicle::GetSceneQueryFilterData(uint32_t wheel) const
{
    return m_Wheels[std::min(wheel, m_WheelCount - 1)].queryFilter;
}

void Vehicle::SetWheelUserData(uint32_t wheel, void* data)
{
    PHYSKIT_WHEEL_OR(wheel, )
    m_Wheels[wheel].userData = data;
}

void* Vehicle::GetWheelUserData(uint32_t wheel) const
{
    // Unlike the getters that return references, those for pointers and spin have a neutral
    // answer, null or 0, for an index out of range.
    return wheel < m_WheelCount ? m_Wheels[wheel].userData : nullptr;
}

void Vehicle::SetWheelRotationSpeed(uint32_t wheel, float speed)
{
    // A speed of exactly 0 matters: with a brake torque set, it is how HoldLockedWheels recognises
    // a locked wheel.
    PHYSKIT_WHEEL_OR(wheel, )
    if (CheckFinite(speed, "Vehicle::SetWheelRotationSpeed"))
        m_Wheels[wheel].rotationSpeed = speed;
}

float Vehicle::GetWheelRotationSpeed(uint32_t wheel) const
{
    return wheel < m_WheelCount ? m_Wheels[wheel].rotationSpeed : 0;
}

void Vehicle::SetWheelRotationAngle(uint32_t wheel, float angle)
{
    PHYSKIT_WHEEL_OR(wheel, )
    if (CheckFinite(angle, "Vehicle::SetWheelRotationAngle"))
        m_Wheels[wheel].rotationAngle = angle;
}

float Vehicle::GetWheelRotationAngle(uint32_t wheel) const
{
    return wheel < m_WheelCount ? m_Wheels[wheel].rotationAngle : 0;
}

void Vehicle::SetTireForceShaderData(uint32_t wheel, const void* data)
{
    PHYSKIT_WHEEL_OR(wheel, )
    m_Wheels[wheel].shaderData = data;
}

const void* Vehicle::GetTireForceShaderData(uint32_t wheel) const
{
    return wheel < m_WheelCount ? m_Wheels[wheel].shaderData : nullptr;
}

void Vehicle::SetDriveTorque(uint32_t wheel, float torque)
{
    // The torque is not cleared by the update, so it acts in every later one until it is set
    // again.
    PHYSKIT_WHEEL_OR(wheel, )
    if (CheckFinite(torque, "Vehicle::SetDriveTorque"))
        m_Wheels[wheel].driveTorque = torque;
}

void Vehicle::SetBrakeTorque(uint32_t wheel, float torque)
{
    // The limit is the maxBrakeTorque in force at this moment, so SetWheelData should come first.
    // With the default limit of 1500, a request for 2000 stores 1500 and one for -50 stores 0. The
    // outer max keeps the clamp's bounds in order if the limit is negative.
    PHYSKIT_WHEEL_OR(wheel, )
    if (CheckFinite(torque, "Vehicle::SetBrakeTorque"))
        m_Wheels[wheel].brakeTorque = std::clamp(torque, 0.0f, std::max(m_Wheels[wheel].wheel.maxBrakeTorque, 0.0f));
}

void Vehicle::SetSteerAngle(uint32_t wheel, float angle)
{
    PHYSKIT_WHEEL_OR(wheel, )
    if (CheckFinite(angle, "Vehicle::SetSteerAngle"))
        m_Wheels[wheel].steerAngle = angle;
}

#undef PHYSKIT_WHEEL_OR

// Keeps the pointer without taking ownership, so the actor must stay alive for as long as the
// vehicle is updated. A refused actor leaves the earlier one in place. Kinematic actors pass,
// since they are dynamic actors with a body flag; UpdateVehicle then applies no forces to them.
bool Vehicle::Setup(Actor* actor)
{
    if (actor == nullptr || actor->GetType() != ActorType::kDynamic)
    {
        ReportError(kErrorInvalidParameter, "Vehicle::Setup: a vehicle needs a dynamic actor", __FILE__, __LINE__);
        return false;
    }
    m_Actor = actor;
    return true;
}

// Torques and steer angles are kept, so a wheel with drive torque starts to turn again in the next
// update unless the caller clears it.
void Vehicle::SetToRestState()
{
    for (uint32_t i = 0; i < m_WheelCount; ++i)
    {
        m_Wheels[i].rotationSpeed = 0;
        m_Wheels[i].rotationAngle = 0;
    }
    // The wheels are already reset by now, so a vehicle without an actor still gets still wheels.
    if (m_Actor == nullptr || (m_Actor->GetBodyFlags() & kBodyKinematic) != 0)
        return;
    if (btRigidBody* body = internal::BulletBody(m_Actor))
    {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->clearForces();
    }
}

Vehicle* AllocateVehicle(uint32_t wheelCount)
{
    if (wheelCount == 0 || wheelCount > kMaxVehicleWheels)
    {
        ReportError(kErrorInvalidParameter, "AllocateVehicle: 1 to 20 wheels", __FILE__, __LINE__);
        return nullptr;
    }
    auto* vehicle = new (std::nothrow) Vehicle();
    if (vehicle == nullptr)
        return nullptr;
    // The slots are a separate allocation; if it fails, the half-built vehicle is deleted, so the
    // caller gets either a complete vehicle or null.
    vehicle->m_Wheels = new (std::nothrow) Vehicle::Wheel[wheelCount];
    if (vehicle->m_Wheels == nullptr)
    {
        delete vehicle;
        return nullptr;
    }
    vehicle->m_WheelCount = wheelCount;
    return vehicle;
}

// Vehicles must be released here: Vehicle has no destructor that frees the slot array, so a plain
// delete would leak it. Null is accepted.
void FreeVehicle(Vehicle* vehicle)
{
    if (vehicle == nullptr)
        return;
    delete[] vehicle->m_Wheels;
    delete vehicle;
}

// Writes an even split first, then corrects it so that the moments about the centre of mass
// cancel. The code subtracts centreOfMass from each offset, so both must be given in the same
// frame. out needs room for count values.
void ComputeSprungMasses(uint32_t count, const Vec3* offsets, const Vec3& centreOfMass, float totalMass,
                         uint32_t gravityAxis, float* out)
{
    if (count == 0)
        return;
    const double even = double(totalMass) / count;
    for (uint32_t i = 0; i < count; ++i)
        out[i] = float(even);
    // A single wheel carries the whole mass wherever it stands, as there is no second wheel to
    // balance it.
    if (count == 1)
        return;
    // Rows: the mass sum and the moments about the centre along the two horizontal axes. The
    // smallest change from the even split that meets them: m = m0 + A^T (A A^T)^+ (b - A m0).
    const uint32_t axisA = gravityAxis == 0 ? 1 : 0;
    // Gravity along axis 1 gives axes 0 and 2, along axis 0 gives 1 and 2, and along axis 2 gives
    // 0 and 1.
    const uint32_t axisB = gravityAxis == 2 ? 1 : 2;
    auto component = [](const Vec3& v, uint32_t axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
    double rows[3][kMaxVehicleWheels] = {};
    for (uint32_t i = 0; i < count && i < kMaxVehicleWheels; ++i)
    {
        rows[0][i] = 1;
        rows[1][i] = double(component(offsets[i], axisA)) - component(centreOfMass, axisA);
        rows[2][i] = double(component(offsets[i], axisB)) - component(centreOfMass, axisB);
    }
    const uint32_t n = std::min(count, kMaxVehicleWheels);
    // What the even split misses: the target is the total mass for row 0 and zero moment for rows
    // 1 and 2. Wheels placed evenly around the centre leave all three at about zero, and the even
    // split stands.
    double residual[3] = {};
    for (int r = 0; r < 3; ++r)
    {
        double sum = 0;
        for (uint32_t i = 0; i < n; ++i)
            sum += rows[r][i] * even;
        residual[r] = (r == 0 ? double(totalMass) : 0.0) - sum;
    }
    // The 3 by 3 matrix A A^T. Its size doesn't grow with the wheel count, so the solve below
    // costs the same for 2 wheels as for 20.
    double gram[3][3] = {};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (uint32_t i = 0; i < n; ++i)
                gram[r][c] += rows[r][i] * rows[c][i];
    // Solve gram * y = residual by Gauss-Jordan, leaving out dependent rows (wheels in a line).
    double y[3] = {};
    bool used[3] = {};
    double a[3][4];
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
            a[r][c] = gram[r][c];
        a[r][3] = residual[r];
    }
    double scale = 0;
    for (int r = 0; r < 3; ++r)
        scale = std::max(scale, std::fabs(gram[r][r]));
    // The threshold follows the largest diagonal entry because the moment entries grow with the
    // square of the offsets; a fixed one would misjudge rounding noise as a pivot on long
    // vehicles.
    const double tiny = std::max(scale, 1.0) * 1e-9;
    int pivotRow[3] = {-1, -1, -1};
    // Each column takes the largest entry left among the unused rows as its pivot and clears the
    // column in all other rows, above and below. A column without a usable pivot is skipped, and
    // its y stays 0.
    for (int c = 0; c < 3; ++c)
    {
        int best = -1;
        for (int r = 0; r < 3; ++r)
            if (!used[r] && std::fabs(a[r][c]) > tiny && (best < 0 || std::fabs(a[r][c]) > std::fabs(a[best][c])))
                best = r;
        if (best < 0)
            continue;
        used[best] = true;
        pivotRow[c] = best;
        for (int r = 0; r < 3; ++r)
            if (r != best)
            {
                const double f = a[r][c] / a[best][c];
                for (int k = 0; k < 4; ++k)
                    a[r][k] -= f * a[best][k];
            }
    }
    // Example: 900 kg on two wheels at +1 and -2 along axis A, both at 0 along axis B. The even
    // split is 450 each and the residual is (0, 450, 0). The third column has no pivot, and the
    // others give y = (50, 100, 0). The masses become 450 + 50 + 100 = 600 and 450 + 50 - 200 =
    // 300, whose moments cancel.
    for (int c = 0; c < 3; ++c)
        if (pivotRow[c] >= 0)
            y[c] = a[pivotRow[c]][3] / a[pivotRow[c]][c];
    for (uint32_t i = 0; i < n; ++i)
        out[i] = float(even + rows[0][i] * y[0] + rows[1][i] * y[1] + rows[2][i] * y[2]);
}

namespace
{
// Below this speed at its contact a wheel the brake holds still grips the ground (both ways).
constexpr btScalar kStickySpeed = 1;

// The largest forward and sideways forces the tire gives under `load`, sampled from its shader.
void TireGrip(const Vehicle& vehicle, const Vehicle::Wheel& wheel, float load, btScalar& forward, btScalar& sideways)
{
    // Each direction is probed with the other slip at 0, and the largest finite magnitude over the
    // samples counts as the limit. A peak between two samples is missed, so the result can lie
    // slightly under the tire's true maximum. Without a shader both limits are 0 and the wheel
    // holds nothing.
    forward = sideways = 0;
    if (vehicle.m_Shader == nullptr)
        return;
    for (float slip : {0.05f, 0.1f, 0.2f, 0.3f, 0.4f, 0.6f, 0.8f, 1.0f, 2.0f})
    {
        float longitudinal = 0, lateral = 0, torque = 0;
        vehicle.m_Shader(wheel.shaderData, slip, 0, wheel.wheel.radius, load, longitudinal, lateral, torque);
        if (std::isfinite(longitudinal))
            forward = std::max(forward, btScalar(std::fabs(longitudinal)));
        vehicle.m_Shader(wheel.shaderData, 0, slip, wheel.wheel.radius, load, longitudinal, lateral, torque);
        if (std::isfinite(lateral))
            sideways = std::max(sideways, btScalar(std::fabs(lateral)));
    }
}

// What the raycast found for one wheel, kept for all sub-steps of the update and for
// HoldLockedWheels after them.
struct WheelContact
{
    bool touching = false;
    // point is a world position, while suspensionPoint and tirePoint are offsets from the centre
    // of mass in world axes, as Bullet's applyImpulse expects. forward and lateral have no value
    // until a sub-step computes them for a touching wheel of a body that is not kinematic.
    btVector3 point, normal, direction, suspensionPoint, tirePoint, forward, lateral;
    btScalar jounce = 0;
    // Null means that the ground counts as standing still.
    btRigidBody* ground = nullptr;
};

// A slip-based tire gives no force without slip, so a car its brakes lock would creep down a
// slope at the speed whose slip holds it. A locked wheel slower than kStickySpeed at its contact
// grips instead: impulses at its tire force point (sequential, each wheel's total held within its
// tire's grip) make the contacts' ground-plane velocities what gravity will undo in the step.
void HoldLockedWheels(float dt, Vehicle& vehicle, const WheelContact* contacts,
                      const WheelQueryResult* results, uint32_t count, btRigidBody* body)
{
    // One locked wheel's constraint along its two tire axes. grip and total are impulses, not
    // forces: a limit of 4000 N over a dt of 0.01 s is 40 N s.
    struct Hold
    {
        uint32_t wheel;
        btVector3 axes[2];
        btScalar grip[2];
        btScalar total[2];
    };
    Hold holds[kMaxVehicleWheels];
    uint32_t held = 0;
    const btVector3 gravity = body->getGravity();
    auto groundVelocity = [](const WheelContact& c) {
        return c.ground != nullptr ? c.ground->getVelocityInLocalPoint(c.point - c.ground->getCenterOfMassPosition())
                                   : btVector3(0, 0, 0);
    };
    for (uint32_t i = 0; i < count; ++i)
    {
        const Vehicle::Wheel& wheel = vehicle.m_Wheels[i];
        const WheelContact& c = contacts[i];
        // The exact comparison with 0 works because the brake step in UpdateVehicle sets the speed
        // to exactly 0 when it stops a wheel. The test for a positive load also ensures that a
        // sub-step has filled in the contact's forward and lateral axes.
        if (!wheel.enabled || !c.touching || !(wheel.brakeTorque > 0) || wheel.rotationSpeed != 0 ||
            !(results[i].tireLoad > 0))
            continue;
        // This reads the velocity after the sub-steps' suspension and tire impulses, relative to
        // the ground, so a car parked on a moving platform is held to the platform.
        const btVector3 velocity = body->getVelocityInLocalPoint(c.tirePoint) - groundVelocity(c);
        const btVector3 planar = velocity - c.normal * velocity.dot(c.normal);
        if (planar.length() >= kStickySpeed)
            continue;
        Hold& hold = holds[held++];
        hold.wheel = i;
        hold.axes[0] = c.forward;
        hold.axes[1] = c.lateral;
        TireGrip(vehicle, wheel, results[i].tireLoad, hold.grip[0], hold.grip[1]);
        hold.grip[0] *= btScalar(dt);
        hold.grip[1] *= btScalar(dt);
        hold.total[0] = hold.total[1] = 0;
    }
    const btScalar inverseMass = body->getInvMass();
    const btMatrix3x3& inverseInertia = body->getInvInertiaTensorWorld();
    // An impulse at one wheel changes the velocity at the others, so the wheels are solved in turn
    // over several passes, which bring them closer to agreement.
    for (int iteration = 0; iteration < 8 && held > 0; ++iteration)
        for (uint32_t h = 0; h < held; ++h)
        {
            Hold& hold = holds[h];
            const WheelContact& c = contacts[hold.wheel];
            const btVector3 r = c.tirePoint;
            for (int a = 0; a < 2; ++a)
            {
                const btVector3& axis = hold.axes[a];
                const btVector3 arm = r.cross(axis);
                // The velocity change along the axis per unit of impulse at this point: the linear
                // part plus the part from the turn that the impulse causes. Dividing a velocity
                // error by it gives the impulse that removes the error.
                const btScalar k = inverseMass + (inverseInertia * arm).cross(r).dot(axis);
                if (!(k > 0))
                    continue;
                const btScalar now = (body->getVelocityInLocalPoint(r) - groundVelocity(c)).dot(axis);
                // The step still adds gravity * dt after this, so the target is its opposite, not
                // zero. If gravity along the axis is -2 and dt is 0.01, the target is +0.02, and
                // the step's gravity brings it to 0.
                const btScalar wanted = -gravity.dot(axis) * btScalar(dt);
                // The running total is clamped, not the single correction, so a later pass can
                // take back what an earlier one gave. With a grip of 40 and a total of 30, a
                // correction of +25 applies only 10; a following -15 is applied in full and leaves
                // 25.
                const btScalar total =
                    std::clamp(hold.total[a] + (wanted - now) / k, -hold.grip[a], hold.grip[a]);
                body->applyImpulse(axis * (total - hold.total[a]), r);
                hold.total[a] = total;
            }
        }
}

// Runs in a fixed order: one raycast per enabled wheel, the sub-steps for forces and spin, the
// rotation angles, and last the hold on locked wheels, which needs the speeds, loads and axes that
// the sub-steps leave. results must have an entry for each wheel. Without a Bullet body it returns
// with results untouched.
void UpdateVehicle(Scene& scene, float dt, Vehicle& vehicle, WheelQueryResult* results)
{
    Actor* actor = vehicle.GetActor();
    btRigidBody* body = internal::BulletBody(actor);
    if (body == nullptr)
        return;
    // The actor's axes at the centre of mass.
    const btTransform frame(ToBt(actor->GetGlobalPose()).getBasis(), body->getCenterOfMassPosition());
    const btMatrix3x3& basis = frame.getBasis();
    const btScalar gravity = ToBt(scene.GetGravity()).length();
    const bool kinematic = (actor->GetBodyFlags() & kBodyKinematic) != 0;
    WheelRayFilter rayFilter(actor);
    QueryFilter filter;
    filter.flags = kQueryStatic | kQueryDynamic | kQueryPreFilter;
    filter.callback = &rayFilter;

    WheelContact contacts[kMaxVehicleWheels];
    const uint32_t count = std::min(vehicle.GetWheelCount(), kMaxVehicleWheels);
    bool anyTouching = false;
    for (uint32_t i = 0; i < count; ++i)
    {
        Vehicle::Wheel& wheel = vehicle.m_Wheels[i];
        WheelQueryResult& result = results[i];
        // Cleared before the enabled test, so a disabled wheel reads as in the air and not as its
        // last contact.
        result = WheelQueryResult{};
        if (!wheel.enabled)
            continue;
        const SuspensionData& s = wheel.suspension;
        const btScalar radius = wheel.wheel.radius;
        const btVector3 direction = basis * ToBt(wheel.travelDirection);
        // The ray starts at the wheel centre's position under full compression, so a wheel pushed
        // up to its limit still finds the ground.
        const btVector3 top = frame(ToBt(wheel.centreOffset) - ToBt(wheel.travelDirection) * s.maxCompression);
        // The ray reaches the bottom of the tire at full droop. With maxCompression 0.3, maxDroop
        // 0.1 and radius 0.35 it is 0.75 long.
        const btScalar length = std::max(s.maxCompression + s.maxDroop, 0.0f) + radius;
        // Without a hit the wheel hangs at full droop, which makes the jounce below equal to
        // -maxDroop.
        btScalar centreDistance = s.maxCompression + s.maxDroop;
        QueryHit hit;
        filter.data = wheel.queryFilter;
        WheelContact& contact = contacts[i];
        if (length > 0 && scene.Raycast(FromBt(top), FromBt(direction), float(length), filter, hit))
        {
            // The ray meets the ground one radius below the wheel centre. In the example of the
            // ray above, a hit at 0.55 puts the centre 0.2 from the top and gives a jounce of 0.3
            // - 0.2 = 0.1. The floor at 0 limits the jounce to maxCompression when the ground is
            // nearer than one radius.
            centreDistance = std::max(btScalar(hit.distance) - radius, btScalar(0));
            contact.touching = true;
            contact.point = ToBt(hit.position);
            contact.normal = Unit(ToBt(hit.normal), -direction);
            contact.ground = internal::BulletBody(hit.actor);
            result.hitShape = hit.shape;
            result.hitActor = hit.actor;
            result.contactPoint = hit.position;
            result.contactNormal = FromBt(contact.normal);
            result.isInAir = false;
            result.surfaceType = 0;
            anyTouching = true;
        }
        contact.jounce = s.maxCompression - centreDistance;
        contact.direction = direction;
        contact.suspensionPoint = basis * ToBt(wheel.suspensionForcePoint);
        contact.tirePoint = basis * ToBt(wheel.tireForcePoint);
        result.suspensionJounce = float(contact.jounce);
        const btVector3 centre = ToBt(wheel.centreOffset) - ToBt(wheel.travelDirection) * contact.jounce;
        // The wheel spins about its own x axis first and is then steered. The angle is the one
        // from before this update, since rotationAngle advances only at the end.
        btQuaternion spin(btVector3(1, 0, 0), wheel.rotationAngle);
        // The sign is turned because the axis normally points down: minus the angle about down is
        // plus the angle about up. The tire's forward axis in the sub-steps turns the same way, so
        // the drawn wheel and the forces agree.
        btQuaternion steer(ToBt(wheel.travelDirection), -wheel.steerAngle);
        result.localPose = FromBt(btTransform(steer * spin, centre));
    }
    // Bullet doesn't move a sleeping body, so without this the impulses below would have no
    // visible effect on it.
    if (!kinematic && anyTouching)
        body->activate(true);

    const btScalar speed = body->getLinearVelocity().length();
    // The count is chosen once from the speed at the start. Low speeds get more sub-steps because
    // the slip reacts most strongly to the wheel speed there. By default a dt of 0.03 below speed
    // 5 runs as three steps of 0.01.
    const uint32_t subSteps = speed < vehicle.m_SubStepThreshold ? vehicle.m_SubStepsBelow : vehicle.m_SubStepsAbove;
    const btScalar h = btScalar(dt) / subSteps;
    for (uint32_t step = 0; step < subSteps; ++step)
        for (uint32_t i = 0; i < count; ++i)
        {
            Vehicle::Wheel& wheel = vehicle.m_Wheels[i];
            if (!wheel.enabled)
                continue;
            const WheelData& w = wheel.wheel;
            // The floor covers a slot whose WheelData was never set, where the inertia is still 0
            // and would be divided by.
            const btScalar inertia = std::max(w.momentOfInertia, 1e-6f);
            btScalar tireTorque = 0;
            const WheelContact& contact = contacts[i];
            WheelQueryResult& result = results[i];
            // A kinematic actor's wheels still find the ground and report their jounce, and they
            // turn under their torques, but no force is computed or applied.
            if (contact.touching && !kinematic)
            {
                const SuspensionData& s = wheel.suspension;
                const btVector3 groundVelocity =
                    contact.ground != nullptr
                        ? contact.ground->getVelocityInLocalPoint(contact.point - contact.ground->getCenterOfMassPosition())
                        : btVector3(0, 0, 0);
                // Read anew in each sub-step, since the impulses of earlier sub-steps and wheels
                // have already changed the body's velocity. The contact itself stays as the
                // raycast found it.
                const btVector3 relative = body->getVelocityInLocalPoint(contact.point - frame.getOrigin()) - groundVelocity;
                const btScalar jounceSpeed = relative.dot(contact.direction);
                // The rest load is part of the sum, so a wheel at zero jounce carries exactly its
                // sprung mass. With 300 kg, gravity 10, a jounce of 0.05, a speed of -0.2 and
                // default rates this is 3000 + 1750 - 900 = 3850. The floor at 0 keeps the
                // suspension from pulling the body down to the ground.
                const btScalar springForce =
                    std::max(btScalar(s.sprungMass) * gravity + btScalar(s.springStrength) * contact.jounce +
                                 btScalar(s.springDamperRate) * jounceSpeed,
                             btScalar(0));
                body->applyImpulse(-contact.direction * springForce * h, contact.suspensionPoint);
                // The shader sees the filtered load; a wheel without a rest load takes the spring's.
                const btScalar restLoad = btScalar(s.sprungMass) * gravity;
                // Continuing that example, 3850 / 3000 = 1.283 passes the default filter as 1.415,
                // and the tire load is about 4246. The body still gets the unfiltered 3850; only
                // the tire sees the filtered value.
                const btScalar load =
                    restLoad > 0 ? btScalar(FilterNormalisedTireLoad(vehicle.m_TireLoadFilter, float(springForce / restLoad))) *
                                       restLoad
                                 : springForce;

                // The tire's axes on the ground plane.
                const btVector3 axle = basis * ToBt(wheel.travelDirection);
                btVector3 forward = (basis * btVector3(0, 0, 1)).rotate(axle, -wheel.steerAngle);
                // The steered axis is flattened onto the ground plane so that the tire forces
                // don't push into or off the slope. The fallback serves when the axis stands along
                // the normal and nothing is left after flattening.
                forward = Unit(forward - contact.normal * forward.dot(contact.normal), basis * btVector3(0, 0, 1));
                const btVector3 lateral = Unit(contact.normal.cross(forward), basis * btVector3(1, 0, 0));
                contacts[i].forward = forward;
                contacts[i].lateral = lateral;
                const btScalar vLong = relative.dot(forward);
                const btScalar vLat = relative.dot(lateral);
                const btScalar rolling = wheel.rotationSpeed * w.radius;
                // Positive when the tire surface runs faster than the ground passes, as under
                // drive: 12 against 10 gives 0.2. The minimum denominator keeps the slip finite
                // near standstill, where a difference of 0.5 over the default 4 gives 0.125.
                const btScalar longitudinalSlip =
                    (rolling - vLong) / std::max({std::fabs(vLong), btScalar(vehicle.m_MinSlipDenominator)});
                // The slip angle in radians. The floor of 1 under the forward speed keeps small
                // sideways drift at standstill from reading as a slip of 90 degrees.
                const btScalar lateralSlip = std::atan2(vLat, std::max(std::fabs(vLong), btScalar(1)));
                float longitudinalForce = 0, lateralForce = 0, wheelTorque = 0;
                if (vehicle.m_Shader != nullptr)
                    vehicle.m_Shader(wheel.shaderData, float(longitudinalSlip), float(lateralSlip), w.radius,
                                     float(load), longitudinalForce, lateralForce, wheelTorque);
                // One value that is not finite discards the shader's whole answer for this
                // sub-step, as a NaN impulse would spoil the body's velocity for good.
                if (std::isfinite(longitudinalForce) && std::isfinite(lateralForce) && std::isfinite(wheelTorque))
                {
                    body->applyImpulse((forward * longitudinalForce + lateral * lateralForce) * h, contact.tirePoint);
                    tireTorque = wheelTorque;
                }
                result.suspensionSpringForce = float(springForce);
                result.tireLoad = float(load);
                result.longitudinalSlip = float(longitudinalSlip);
                result.lateralSlip = float(lateralSlip);
                result.longitudinalForce = longitudinalForce;
                result.lateralForce = lateralForce;
            }
            btScalar omega = wheel.rotationSpeed;
            omega += (wheel.driveTorque + tireTorque - w.dampingRate * omega) * h / inertia;
            const btScalar brake = btScalar(wheel.brakeTorque) * h / inertia;
            // The brake takes off at most what is left of the speed, so it stops the wheel at
            // exactly 0 and never turns it backwards. With a torque of 1500, h 0.01 and inertia 1
            // it can remove 15: a speed of 20 becomes 5, and one of 10 becomes 0.
            omega = std::fabs(omega) <= brake ? 0 : omega - std::copysign(brake, omega);
            wheel.rotationSpeed = std::isfinite(omega) ? float(omega) : 0.0f;
        }
    for (uint32_t i = 0; i < count; ++i)
    {
        Vehicle::Wheel& wheel = vehicle.m_Wheels[i];
        // Wrapped to within one turn so that the float keeps its precision on long drives. fmod
        // keeps the sign, so a wheel rolling backwards has a negative angle.
        if (wheel.enabled)
            wheel.rotationAngle = std::fmod(wheel.rotationAngle + wheel.rotationSpeed * dt, 6.2831853f);
    }
    if (!kinematic)
        HoldLockedWheels(dt, vehicle, contacts, results, count, body);
}
} // namespace

void UpdateVehicles(Scene& scene, float dt, Vehicle* const* vehicles, WheelQueryResult* const* results,
                    uint32_t count)
{
    // The negated test refuses zero, negative and NaN steps, and infinity is tested apart. The
    // call then changes nothing, so results keep their earlier contents.
    if (!(dt > 0) || !std::isfinite(dt))
        return;
    // Null entries and vehicles whose actor is missing or in another scene are skipped, and their
    // results are not cleared. Vehicles run in array order, and each one sees the velocities that
    // the earlier ones left.
    for (uint32_t v = 0; v < count; ++v)
        if (vehicles[v] != nullptr && results[v] != nullptr && vehicles[v]->GetActor() != nullptr &&
            vehicles[v]->GetActor()->GetScene() == &scene)
            UpdateVehicle(scene, dt, *vehicles[v], results[v]);
}
} // namespace physkit
