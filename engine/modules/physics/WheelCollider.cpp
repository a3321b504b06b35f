/*
 * Turns each wheel component into a slot of a kit vehicle that belongs to the owning Rigidbody.
 * CreateShape finds the body, then either takes over a disabled slot or has AddWheel build a
 * vehicle with one more slot and move the old wheels across. SetupWheel fills the slot; after that
 * the setters store a value and, when AttachedVehicle finds a vehicle, write it through and wake
 * the body. Wheels of one body share its mass, so adding or moving one redistributes the sprung
 * masses of all enabled slots. The tire shader reads the friction curves through a pointer to
 * m_Curves, and RemoveShape frees the vehicle with its last enabled wheel.
 */
#include "engine/modules/physics/WheelCollider.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/modules/physics/Rigidbody.h"
#include "platform/kits/physics/VehicleKit.h"

#include <algorithm>
#include <cmath>

namespace
{
// Lower bound for the scaled radius and suspension distance, so a zero scale cannot bring either
// to zero.
constexpr float kMinScaled = 0.00001f;
constexpr float kMinWheelMass = 0.00001f;
constexpr float kMinDampingRate = 0.001f;
const WheelFrictionCurve kForwardReset{0.4f, 1, 0.8f, 0.5f, 1};
const WheelFrictionCurve kSidewaysReset{0.2f, 1, 0.5f, 0.75f, 1};
// Shared by Reset, SmartReset and the repair in CheckConsistency, so the three agree.
const JointSpring kSuspensionReset{35000, 4500, 0.5f};

void TransferCurve(Transfer& transfer, const char* name, WheelFrictionCurve& curve)
{
    // EndField belongs only to a field that was begun, hence the return before it.
    if (!transfer.BeginField(name, "WheelFrictionCurve", 0))
        return;
    TransferField(transfer, "m_ExtremumSlip", curve.extremumSlip, 2048);
    TransferField(transfer, "m_ExtremumValue", curve.extremumValue, 2048);
    TransferField(transfer, "m_AsymptoteSlip", curve.asymptoteSlip, 2048);
    TransferField(transfer, "m_AsymptoteValue", curve.asymptoteValue, 2048);
    TransferField(transfer, "m_Stiffness", curve.stiffness, 2048);
    transfer.EndField();
}

bool FiniteCurve(const WheelFrictionCurve& c)
{
    return std::isfinite(c.extremumSlip) && std::isfinite(c.extremumValue) && std::isfinite(c.asymptoteSlip) &&
           std::isfinite(c.asymptoteValue) && std::isfinite(c.stiffness);
}

// Zero counts as positive, so the result is never 0 and can be used as a plain factor.
float SlipSign(float slip)
{
    return slip >= 0 ? 1.0f : -1.0f;
}
} // namespace

// Gives the unsigned friction for a slip of either sign: a rise to the extremum, a smooth fall to
// the asymptote, then a constant. Callers put the sign back.
float EvaluateWheelFrictionCurve(const WheelFrictionCurve& curve, float slip)
{
    const float x = std::fabs(slip);
    if (x < curve.extremumSlip)
    {
        // An extremum slip of 0 never gets here, since no x is below it, so the division is by a
        // positive number. At u = 0.5 the factor is 0.5 + 0.25 - 0.125 = 0.625, and at u = 1 it is
        // exactly 1, which joins the next piece.
        const float u = x / curve.extremumSlip;
        return curve.extremumValue * (u + u * u - u * u * u);
    }
    if (x < curve.asymptoteSlip)
    {
        // Both tests together imply that the asymptote slip exceeds the extremum slip, so the
        // divisor is positive. With extremum 0.4 and 1, asymptote 0.8 and 0.5, a slip of 0.6 gives
        // u = 0.5 and 1 - 0.5 * 0.5 = 0.75.
        const float u = (x - curve.extremumSlip) / (curve.asymptoteSlip - curve.extremumSlip);
        return curve.extremumValue + (curve.asymptoteValue - curve.extremumValue) * (3 * u * u - 2 * u * u * u);
    }
    return curve.asymptoteValue;
}

// Called by the kit for a wheel, with the data pointer SetupWheel registered: element 0 is the
// forward curve and element 1 the sideways one. The outputs are zeroed first, so null data yields
// no force.
void WheelTireForceShader(const void* curves, float longitudinalSlip, float lateralSlip, float radius, float load,
                          float& longitudinalForce, float& lateralForce, float& wheelTorque)
{
    longitudinalForce = lateralForce = wheelTorque = 0;
    if (curves == nullptr)
        return;
    const auto* curve = static_cast<const WheelFrictionCurve*>(curves);
    const float a = SlipSign(longitudinalSlip) * EvaluateWheelFrictionCurve(curve[0], longitudinalSlip);
    // The lateral force points against the slip, while the longitudinal one above keeps the slip's
    // sign.
    const float b = -SlipSign(lateralSlip) * EvaluateWheelFrictionCurve(curve[1], lateralSlip);
    const float ea = a / curve[0].extremumValue;
    const float eb = b / curve[1].extremumValue;
    // Sum of the squared shares of each curve's peak. Above 1 the two demands together leave the
    // friction ellipse.
    const float e = ea * ea + eb * eb;
    float longitudinal = a * load;
    float lateral = b * load;
    if (e > 1)
    {
        // Scales both forces back onto the ellipse, keeping their ratio. With both shares at 1, e
        // is 2, so for peaks of 1 and a load of 4000 each force drops to about 2828.
        const float root = std::sqrt(e);
        longitudinal /= root;
        lateral /= root;
    }
    // Stiffness is applied after the limit, so it scales the final force without changing when the
    // limit sets in.
    longitudinalForce = longitudinal * curve[0].stiffness;
    lateralForce = lateral * curve[1].stiffness;
    // The ground's reaction on the wheel: a forward force of 2000 at radius 0.5 gives a torque of
    // -1000.
    wheelTorque = -longitudinalForce * radius;
}

// Same values as Reset except for the suspension spring, which stays at zero until Reset or
// loading fills it.
WheelCollider::WheelCollider(MemLabel label, ObjectCreationMode mode)
    : Collider(label, mode), m_Center(0, 0, 0), m_Radius(0.5f), m_SuspensionSpring{0, 0, 0},
      m_SuspensionDistance(0.3f), m_ForceAppPointDistance(0), m_Mass(20), m_WheelDampingRate(0.25f)
{
    m_Curves[0] = kForwardReset;
    m_Curves[1] = kSidewaysReset;
}

void WheelCollider::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Collider::kClassID, &Collider::RegisterClassRecord, "WheelCollider",
                          int32_t(sizeof(WheelCollider)), &ProduceObjectOfClass<WheelCollider>, false);
}

// Writes the fields alone and does not touch a vehicle; SmartReset goes through the setters for
// that.
void WheelCollider::Reset()
{
    Collider::Reset();
    m_Center = Vector3f(0, 0, 0);
    m_Radius = 0.5f;
    m_SuspensionSpring = kSuspensionReset;
    m_SuspensionDistance = 0.3f;
    m_ForceAppPointDistance = 0;
    m_Mass = 20;
    m_WheelDampingRate = 0.25f;
    m_Curves[0] = kForwardReset;
    m_Curves[1] = kSidewaysReset;
}

// Uses the setters so that an attached vehicle takes each value at once.
void WheelCollider::SmartReset()
{
    Collider::SmartReset();
    SetCenter(Vector3f(0, 0, 0));
    SetRadius(0.5f);
    SetSuspensionSpring(kSuspensionReset);
    SetSuspensionDistance(0.3f);
    SetForceAppPointDistance(0);
    SetMass(20);
    SetWheelDampingRate(0.25f);
    SetForwardFriction(kForwardReset);
    SetSidewaysFriction(kSidewaysReset);
}

void WheelCollider::CheckConsistency()
{
    Collider::CheckConsistency();
    // Outside data: what is not finite takes the reset value before it reaches the kit.
    if (!std::isfinite(m_Center.x) || !std::isfinite(m_Center.y) || !std::isfinite(m_Center.z))
        m_Center = Vector3f(0, 0, 0);
    auto finiteOr = [](float& value, float fallback) {
        if (!std::isfinite(value))
            value = fallback;
    };
    finiteOr(m_Radius, 0.5f);
    finiteOr(m_SuspensionSpring.spring, kSuspensionReset.spring);
    finiteOr(m_SuspensionSpring.damper, kSuspensionReset.damper);
    finiteOr(m_SuspensionSpring.targetPosition, kSuspensionReset.targetPosition);
    finiteOr(m_SuspensionDistance, 0.3f);
    finiteOr(m_ForceAppPointDistance, 0);
    finiteOr(m_Mass, 20);
    finiteOr(m_WheelDampingRate, 0.25f);
    if (!FiniteCurve(m_Curves[0]))
        m_Curves[0] = kForwardReset;
    if (!FiniteCurve(m_Curves[1]))
        m_Curves[1] = kSidewaysReset;
    // The position is a fraction of the suspension distance. Outside 0 to 1, WriteSuspension would
    // compute a negative compression or droop.
    m_SuspensionSpring.targetPosition = std::clamp(m_SuspensionSpring.targetPosition, 0.0f, 1.0f);
}

// Starts from Component and not from Collider, so Collider's own transfer does not run and
// m_Enabled has to be streamed here.
void WheelCollider::TransferFields(Transfer& transfer)
{
    Component::TransferFields(transfer);
    transfer.SetVersion(1);
    if (transfer.IsRemapping())
        return;
    TransferVector3f(transfer, "m_Center", m_Center, 0x200000);
    TransferField(transfer, "m_Radius", m_Radius, 2048);
    if (transfer.BeginField("m_SuspensionSpring", "JointSpring", 2048))
    {
        TransferField(transfer, "spring", m_SuspensionSpring.spring, 2048);
        TransferField(transfer, "damper", m_SuspensionSpring.damper, 2048);
        TransferField(transfer, "targetPosition", m_SuspensionSpring.targetPosition, 2048);
        transfer.EndField();
    }
    TransferField(transfer, "m_SuspensionDistance", m_SuspensionDistance, 2048);
    TransferField(transfer, "m_ForceAppPointDistance", m_ForceAppPointDistance, 2048);
    TransferField(transfer, "m_Mass", m_Mass, 2048);
    TransferField(transfer, "m_WheelDampingRate", m_WheelDampingRate, 2048);
    TransferCurve(transfer, "m_ForwardFriction", m_Curves[0]);
    TransferCurve(transfer, "m_SidewaysFriction", m_Curves[1]);
    TransferField(transfer, "m_Enabled", m_Enabled, 257);
    transfer.Align();
}

void WheelCollider::OnAfterLoad(int mode)
{
    // The wheel already has a slot, so the fields just loaded are pushed into the vehicle by
    // setting each to its own value. This is why the setters must write through even when nothing
    // changed.
    if (m_WheelIndex >= 0)
    {
        SetCenter(m_Center);
        SetRadius(m_Radius);
        SetSuspensionSpring(m_SuspensionSpring);
        SetSuspensionDistance(m_SuspensionDistance);
        SetForceAppPointDistance(m_ForceAppPointDistance);
        SetMass(m_Mass);
        SetWheelDampingRate(m_WheelDampingRate);
        SetForwardFriction(m_Curves[0]);
        SetSidewaysFriction(m_Curves[1]);
    }
    Component::OnAfterLoad(mode);
    // Brings the slot in line with the loaded state: an inactive or disabled wheel gives it up, an
    // active one without a slot gets one.
    if (GetGameObjectPtr() == nullptr || !IsActive() || !m_Enabled)
        RemoveShape();
    else if (m_WheelIndex < 0)
        CreateShape(nullptr);
}

void WheelCollider::CleanupBeforeDestroy()
{
    // Goes before the base cleanup, while the body can still be reached to disable the slot or
    // free the vehicle.
    RemoveShape();
    Component::CleanupBeforeDestroy();
}

void WheelCollider::Deactivate(int operation)
{
    Collider::Deactivate(operation);
    RemoveShape();
}

void WheelCollider::ComputeWorldPose(Vector3f& position, Quaternionf& rotation) const
{
    position = GetTransform().TransformPoint(m_Center);
    rotation = GetTransform().GetRotation();
}

// Only the vertical world scale counts, and its sign is dropped: radius 0.5 under a y scale of -2
// gives 1.
float WheelCollider::GetScaledRadius() const
{
    const float sy = GetTransformPtr() != nullptr ? GetTransform().GetWorldScaleLossy().y : 1;
    return std::max(std::fabs(m_Radius * sy), kMinScaled);
}

float WheelCollider::GetScaledSuspensionDistance() const
{
    const float sy = GetTransformPtr() != nullptr ? GetTransform().GetWorldScaleLossy().y : 1;
    return std::max(std::fabs(m_SuspensionDistance * sy), kMinScaled);
}

// The gate for everything that touches the vehicle. Null covers a wheel without a slot, a body
// without an actor and a body without a vehicle, so a non-null result also means that m_WheelIndex
// and m_AttachedBody can be used.
physkit::Vehicle* WheelCollider::AttachedVehicle() const
{
    if (m_WheelIndex < 0 || m_AttachedBody == nullptr || m_AttachedBody->GetActor() == nullptr)
        return nullptr;
    return m_AttachedBody->GetVehicle();
}

// Kinematic bodies are left alone; a sleeping dynamic body would otherwise not react to the
// changed wheel.
void WheelCollider::WakeBody() const
{
    if (m_AttachedBody != nullptr && m_AttachedBody->GetActor() != nullptr && !m_AttachedBody->GetIsKinematic())
        m_AttachedBody->GetActor()->WakeUp();
}

// Does not look at the active or enabled state; OnAfterLoad and TransformChanged test that before
// calling.
void WheelCollider::CreateShape(Rigidbody* ignore)
{
    // Gives back the slot held so far, which may be on another body.
    if (m_WheelIndex >= 0)
        RemoveShape();
    Rigidbody* body = FindOwningRigidbody(ignore);
    if (body == nullptr)
    {
        ReportEngineMessage("WheelCollider requires an attached Rigidbody to function.", 0, "", 237, kLogError,
                            GetInstanceID());
        return;
    }
    // The wheel may be set up before its body, so the actor is created on demand and then checked
    // again.
    if (body->GetActor() == nullptr)
        body->CreateActor(true);
    if (body->GetActor() == nullptr)
    {
        ReportEngineMessage("Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?",
                            0, "", 481, kLogError, GetInstanceID());
        return;
    }
    // Set before SetupWheel and AddWheel, which read the body's mass and actor through it.
    // AddWheel clears it again when it fails.
    m_AttachedBody = body;
    // A slot left behind by a removed wheel is taken over first, which avoids building a new
    // vehicle.
    if (physkit::Vehicle* vehicle = body->GetVehicle())
        for (uint32_t slot = 0; slot < vehicle->GetWheelCount(); ++slot)
            if (vehicle->IsWheelDisabled(slot))
            {
                SetupWheel(*vehicle, int(slot), body->GetVehicleIndex());
                if (PhysicsManager* manager = GetPhysicsManagerPtr())
                    manager->MarkVehicleChanged(body->GetVehicleIndex());
                return;
            }
    AddWheel(*body);
}

// The vehicle's slot count is fixed at allocation, so a wheel is added by building a vehicle of n
// + 1 slots, copying the old n over and freeing the old one last. Old wheels keep their slot
// numbers, so their m_WheelIndex stays valid.
void WheelCollider::AddWheel(Rigidbody& body)
{
    physkit::Vehicle* old = body.GetVehicle();
    const uint32_t n = old != nullptr ? old->GetWheelCount() : 0;
    if (n >= uint32_t(kMaxWheelsPerBody))
    {
        ReportEngineMessage("Could not create wheel collider.  Maximum number of wheels per actor is 20.", 0, "", 396,
                            kLogError, GetInstanceID());
        // Without a body AttachedVehicle returns null, so the setters only store their values from
        // here on.
        m_AttachedBody = nullptr;
        return;
    }
    PhysicsManager* manager = GetPhysicsManagerPtr();
    physkit::Vehicle* vehicle = physkit::AllocateVehicle(n + 1);
    if (vehicle == nullptr || manager == nullptr)
    {
        physkit::FreeVehicle(vehicle);
        m_AttachedBody = nullptr;
        return;
    }
    std::vector<physkit::WheelQueryResult>& results = body.GetWheelQueryResults();
    // Keeps the results of the existing wheels, and the next line clears the entry of the new one
    // in case the list was longer before.
    results.resize(n + 1);
    results[n] = physkit::WheelQueryResult{};
    const int oldIndex = body.GetVehicleIndex();
    // The new vehicle is listed while the old one is still there, so its index is known before the
    // filters that carry it are written.
    const int index = manager->AddVehicle(vehicle, &body);
    body.SetVehicle(vehicle, index);
    vehicle->SetMinLongitudinalSlipDenominator(4);
    if (old != nullptr)
    {
        vehicle->SetTireLoadFilter(old->GetTireLoadFilter());
        for (uint32_t i = 0; i < n; ++i)
        {
            vehicle->CopyWheelData(*old, i, i);
            vehicle->SetWheelUserData(i, old->GetWheelUserData(i));
            physkit::FilterData filter = old->GetSceneQueryFilterData(i);
            // The upper half of word 2 holds the vehicle index plus one, and it must follow the
            // new index while the lower half is kept. Index 2 gives 0x30000.
            filter.word2 = (uint32_t(index + 1) << 16) | (filter.word2 & 0xFFFFu);
            vehicle->SetSceneQueryFilterData(i, filter);
        }
    }
    SetupWheel(*vehicle, int(n), index);
    vehicle->Setup(body.GetActor());
    vehicle->SetToRestState();
    if (old != nullptr)
        for (uint32_t i = 0; i < n; ++i)
        {
            // Written after SetToRestState so that the rest state cannot replace them: wheels
            // already rolling keep their speed and angle when another wheel joins.
            vehicle->SetWheelRotationSpeed(i, old->GetWheelRotationSpeed(i));
            vehicle->SetWheelRotationAngle(i, old->GetWheelRotationAngle(i));
            vehicle->SetTireForceShaderData(i, old->GetTireForceShaderData(i));
        }
    vehicle->SetTireForceShaderData(n, m_Curves);
    vehicle->SetTireForceShader(&WheelTireForceShader);
    if (old != nullptr)
    {
        // Only now is the old vehicle no longer read from. It leaves the manager's list before it
        // is freed, so the list never holds a dangling pointer.
        manager->RemoveVehicle(old, oldIndex);
        physkit::FreeVehicle(old);
    }
}

// Fills one slot, new or reused, from this component's fields. The order matters, since several
// steps read what earlier ones wrote.
void WheelCollider::SetupWheel(physkit::Vehicle& vehicle, int index, int vehicleIndex)
{
    const uint32_t i = uint32_t(index);
    vehicle.EnableWheel(i);
    vehicle.SetSubStepCount(5, 5, 1);
    // The write functions below address the slot through this member, not through the parameter.
    m_WheelIndex = index;
    WriteSuspension(vehicle);
    WriteWheelData(vehicle, m_Mass);
    vehicle.SetTireData(i, physkit::TireData{});
    // ComputeOffsets reads this direction back, so it has to be set first.
    vehicle.SetSuspensionTravelDirection(i, physkit::Vec3{0, -1, 0});
    ComputeOffsets(vehicle);
    // Must precede DistributeWheelSprungMasses, which finds the component of each slot through
    // this pointer to refresh its offsets.
    vehicle.SetWheelUserData(i, this);
    vehicle.SetWheelShapeMapping(i, -1);
    physkit::FilterData filter;
    filter.word0 = GetGameObjectPtr() != nullptr ? GetGameObject().GetLayer() : 0;
    // Words 1 and 3 carry this component's pointer, leaving word 0 for the layer and word 2 for
    // the vehicle index.
    SplitPointer(this, filter.word1, filter.word3);
    filter.word2 = uint32_t(vehicleIndex + 1) << 16;
    vehicle.SetSceneQueryFilterData(i, filter);
    // Runs for all enabled wheels, since one more wheel changes the share each of them carries.
    DistributeWheelSprungMasses(vehicle, m_AttachedBody->GetMass());
    // The vehicle gets a pointer to the member array, so later friction changes take effect
    // without another call.
    vehicle.SetTireForceShaderData(i, m_Curves);
}

// Starts from the slot's current data so that a sprung mass already distributed survives a change
// of spring or distance.
void WheelCollider::WriteSuspension(physkit::Vehicle& vehicle) const
{
    const uint32_t i = uint32_t(m_WheelIndex);
    physkit::SuspensionData data = vehicle.GetSuspensionData(i);
    const float d = GetScaledSuspensionDistance();
    const float t = m_SuspensionSpring.targetPosition;
    data.springStrength = m_SuspensionSpring.spring;
    data.springDamperRate = m_SuspensionSpring.damper;
    // The target position splits the travel. With distance 0.3 and target 0.25, compression is
    // 0.225 and droop 0.075; their sum is always the full distance.
    data.maxCompression = d * (1 - t);
    data.maxDroop = d * t;
    // A slot without a positive sprung mass takes the whole body mass for now; in SetupWheel the
    // distribution then replaces it. The negated test also catches NaN.
    if (m_AttachedBody != nullptr && !(data.sprungMass > 0))
        data.sprungMass = m_AttachedBody->GetMass();
    data.camberAtRest = data.camberAtMaxCompression = data.camberAtMaxDroop = 0;
    vehicle.SetSuspensionData(i, data);
}

// Fields not assigned here, such as the damping rate, keep the value the slot already has.
void WheelCollider::WriteWheelData(physkit::Vehicle& vehicle, float mass) const
{
    physkit::WheelData data = vehicle.GetWheelData(uint32_t(m_WheelIndex));
    const float r = GetScaledRadius();
    data.radius = r;
    data.width = 0.1f;
    data.mass = std::max(mass, kMinWheelMass);
    // Moment of a solid cylinder about its axle: mass 20 and radius 0.5 give 0.5 * 20 * 0.25 =
    // 2.5.
    data.momentOfInertia = 0.5f * data.mass * r * r;
    data.maxBrakeTorque = 1500;
    data.maxHandBrakeTorque = 0;
    data.maxSteer = 0;
    data.toeAngle = 0;
    vehicle.SetWheelData(uint32_t(m_WheelIndex), data);
}

// Places the wheel centre and the points where its forces act. Depends on the radius, suspension
// distance, target position, force point distance, scale and the body's mass centre, so a change
// to one of them calls for a new run.
void WheelCollider::ComputeOffsets(physkit::Vehicle& vehicle) const
{
    if (m_AttachedBody == nullptr || m_AttachedBody->GetActor() == nullptr || m_WheelIndex < 0)
        return;
    const uint32_t i = uint32_t(m_WheelIndex);
    // Offsets from the centre of mass, along the actor's axes.
    const physkit::Pose pose = m_AttachedBody->GetActor()->GetGlobalPose();
    const Vector3f com = FromKit(pose.p) + RotateVectorByQuat(FromKit(pose.q), m_AttachedBody->GetMassCenter());
    const Vector3f c = GetTransform().TransformPoint(m_Center);
    // World offset turned into the actor's frame by the inverse of its rotation.
    const Vector3f o = RotateVectorByQuat(Conjugate(FromKit(pose.q)), c - com);
    const Vector3f dir = FromKit(vehicle.GetSuspensionTravelDirection(i));
    const float d = GetScaledSuspensionDistance();
    const float t = m_SuspensionSpring.targetPosition;
    // The component's centre is the fully compressed position. The wheel rests (1 - t) * d further
    // along the travel direction: with t 0.5 and d 0.3 that is 0.15 below.
    const Vector3f centre = o + dir * ((1 - t) * d);
    const float f = m_ForceAppPointDistance * std::fabs(GetTransform().GetWorldScaleLossy().y);
    // At distance 0 the forces act at the bottom of the tire; a larger distance moves the point up
    // towards the body.
    const Vector3f point = centre + dir * (GetScaledRadius() - f);
    vehicle.SetWheelCentreOffset(i, ToKit(centre));
    vehicle.SetTireForceApplicationPointOffset(i, ToKit(point));
    vehicle.SetSuspensionForceApplicationPointOffset(i, ToKit(point));
}

// Splits the body's mass over the enabled wheels according to where they sit, refreshing the
// offsets first. Disabled slots are left out and keep their data.
void DistributeWheelSprungMasses(physkit::Vehicle& vehicle, float mass)
{
    physkit::Vec3 offsets[physkit::kMaxVehicleWheels];
    uint32_t slots[physkit::kMaxVehicleWheels];
    uint32_t count = 0;
    for (uint32_t i = 0; i < vehicle.GetWheelCount() && count < physkit::kMaxVehicleWheels; ++i)
    {
        if (vehicle.IsWheelDisabled(i))
            continue;
        if (auto* wheel = static_cast<WheelCollider*>(vehicle.GetWheelUserData(i)))
            wheel->ComputeOffsets(vehicle);
        offsets[count] = vehicle.GetWheelCentreOffset(i);
        slots[count++] = i;
    }
    if (count == 0)
        return;
    float masses[physkit::kMaxVehicleWheels];
    // The offsets are measured from the centre of mass, so that centre is the origin here.
    physkit::ComputeSprungMasses(count, offsets, physkit::Vec3{0, 0, 0}, mass, 1, masses);
    // A negative share arises when the wheels do not surround the centre of mass. All wheels then
    // carry the same: 1500 over 4 wheels is 375 each.
    if (std::any_of(masses, masses + count, [](float m) { return m < 0; }))
        std::fill(masses, masses + count, mass / float(count));
    for (uint32_t k = 0; k < count; ++k)
    {
        physkit::SuspensionData data = vehicle.GetSuspensionData(slots[k]);
        data.sprungMass = std::max(masses[k], 0.00001f);
        vehicle.SetSuspensionData(slots[k], data);
    }
}

// Disables the slot instead of closing the gap, so the other wheels keep their indices and
// CreateShape can reuse it. A second call finds no vehicle and only resets the members again.
void WheelCollider::RemoveShape()
{
    if (physkit::Vehicle* vehicle = AttachedVehicle())
    {
        const uint32_t i = uint32_t(m_WheelIndex);
        // Cleared so that the vehicle no longer leads to this component.
        vehicle->SetWheelUserData(i, nullptr);
        vehicle->DisableWheel(i);
        vehicle->SetSceneQueryFilterData(i, physkit::FilterData{});
        bool anyEnabled = false;
        for (uint32_t slot = 0; slot < vehicle->GetWheelCount(); ++slot)
            anyEnabled = anyEnabled || !vehicle->IsWheelDisabled(slot);
        if (!anyEnabled)
        {
            // The manager forgets the vehicle before it is freed, and the body's index is still
            // valid at this point.
            if (PhysicsManager* manager = GetPhysicsManagerPtr())
                manager->RemoveVehicle(vehicle, m_AttachedBody->GetVehicleIndex());
            physkit::FreeVehicle(vehicle);
            m_AttachedBody->SetVehicle(nullptr, -1);
        }
    }
    // Last, because AttachedVehicle and the code above need both members.
    m_WheelIndex = -1;
    m_AttachedBody = nullptr;
}

void WheelCollider::ForgetShape()
{
    Collider::ForgetShape();
    ForgetWheel();
}

// Drops the slot without touching the vehicle, for when the vehicle is going away by itself.
void WheelCollider::ForgetWheel()
{
    m_WheelIndex = -1;
    m_AttachedBody = nullptr;
}

void WheelCollider::TransformChanged(int32_t mask)
{
    // With bit 0x20 the owning body is looked up again. If it differs, CreateShape moves the wheel
    // over and writes all its data, so the updates below are not needed.
    if ((mask & 0x20) != 0 && FindOwningRigidbody(nullptr) != m_AttachedBody)
    {
        if (IsActive() && m_Enabled)
            CreateShape(nullptr);
        return;
    }
    physkit::Vehicle* vehicle = AttachedVehicle();
    if (vehicle == nullptr)
        return;
    // Also recomputes the offsets of every enabled wheel on the body, this one included.
    DistributeWheelSprungMasses(*vehicle, m_AttachedBody->GetMass());
    if ((mask & 8) != 0)
    {
        // Passes the slot's own mass back in, so only what depends on the scaled radius changes.
        WriteWheelData(*vehicle, vehicle->GetWheelData(uint32_t(m_WheelIndex)).mass);
        WriteSuspension(*vehicle);
    }
    WakeBody();
}

void WheelCollider::LayersChanged()
{
    if (physkit::Vehicle* vehicle = AttachedVehicle())
    {
        // Reads the filter first because the other words hold the component pointer and the
        // vehicle index.
        physkit::FilterData filter = vehicle->GetSceneQueryFilterData(uint32_t(m_WheelIndex));
        filter.word0 = GetGameObjectPtr() != nullptr ? GetGameObject().GetLayer() : 0;
        vehicle->SetSceneQueryFilterData(uint32_t(m_WheelIndex), filter);
    }
}

void WheelCollider::SetCenter(const Vector3f& centre)
{
    if (!physkit::CheckFinite(ToKit(centre), "WheelCollider::SetCenter"))
        return;
    m_Center = centre;
    // Mask 3 contains neither 0x20 nor 8, so this refreshes offsets and sprung masses and wakes
    // the body, without a search for the body or a rewrite of wheel and suspension data.
    if (AttachedVehicle() != nullptr)
        TransformChanged(3);
}

void WheelCollider::SetRadius(float radius)
{
    if (!physkit::CheckFinite(radius, "WheelCollider::SetRadius"))
        return;
    m_Radius = radius;
    if (physkit::Vehicle* vehicle = AttachedVehicle())
    {
        // The force application point lies at the tire's bottom and moves with the radius; the
        // inertia is renewed by the write that follows.
        ComputeOffsets(*vehicle);
        WriteWheelData(*vehicle, vehicle->GetWheelData(uint32_t(m_WheelIndex)).mass);
        WakeBody();
    }
}

void WheelCollider::SetSuspensionSpring(const JointSpring& spring)
{
    if (!std::isfinite(spring.spring) || !std::isfinite(spring.damper) || !std::isfinite(spring.targetPosition))
    {
        physkit::ReportError(physkit::kErrorInvalidParameter, "WheelCollider::SetSuspensionSpring: not finite",
                             __FILE__, __LINE__);
        return;
    }
    m_SuspensionSpring = spring;
    // Clamped like in CheckConsistency, so 1.5 is stored as 1.
    m_SuspensionSpring.targetPosition = std::clamp(spring.targetPosition, 0.0f, 1.0f);
    if (physkit::Vehicle* vehicle = AttachedVehicle())
    {
        ComputeOffsets(*vehicle);
        WriteSuspension(*vehicle);
        WakeBody();
    }
}

void WheelCollider::SetSuspensionDistance(float distance)
{
    if (!physkit::CheckFinite(distance, "WheelCollider::SetSuspensionDistance"))
        return;
    m_SuspensionDistance = distance;
    if (physkit::Vehicle* vehicle = AttachedVehicle())
    {
        // The rest position of the wheel is a share of the distance, so the offsets change along
        // with the travel limits.
        ComputeOffsets(*vehicle);
        WriteSuspension(*vehicle);
        WakeBody();
    }
}

void WheelCollider::SetForceAppPointDistance(float distance)
{
    if (!physkit::CheckFinite(distance, "WheelCollider::SetForceAppPointDistance"))
        return;
    m_ForceAppPointDistance = distance;
    if (physkit::Vehicle* vehicle = AttachedVehicle())
    {
        ComputeOffsets(*vehicle);
        WakeBody();
    }
}

void WheelCollider::SetMass(float mass)
{
    if (!physkit::CheckFinite(mass, "WheelCollider::SetMass"))
        return;
    // Only a new value is clamped, so -5 is stored as 0.00001. The vehicle is written either way,
    // which OnAfterLoad needs.
    if (mass != m_Mass)
        m_Mass = std::max(mass, kMinWheelMass);
    if (physkit::Vehicle* vehicle = AttachedVehicle())
    {
        WriteWheelData(*vehicle, m_Mass);
        WakeBody();
    }
}

void WheelCollider::SetWheelDampingRate(float rate)
{
    if (!physkit::CheckFinite(rate, "WheelCollider::SetWheelDampingRate"))
        return;
    if (rate != m_WheelDampingRate)
        m_WheelDampingRate = std::max(rate, kMinDampingRate);
    if (physkit::Vehicle* vehicle = AttachedVehicle())
    {
        physkit::WheelData data = vehicle->GetWheelData(uint32_t(m_WheelIndex));
        data.dampingRate = m_WheelDampingRate;
        vehicle->SetWheelData(uint32_t(m_WheelIndex), data);
        WakeBody();
    }
}

void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve)
{
    // A curve with a value that is not finite is dropped without a report and the old one stays.
    if (!FiniteCurve(curve))
        return;
    // No write to the vehicle is needed: the tire shader reads this array through the pointer
    // given in SetupWheel.
    m_Curves[0] = curve;
    WakeBody();
}

void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve)
{
    if (!FiniteCurve(curve))
        return;
    m_Curves[1] = curve;
    WakeBody();
}

// The torque lives only in the vehicle and not in the component, so a call without a vehicle has
// no effect.
void WheelCollider::SetMotorTorque(float torque)
{
    if (physkit::Vehicle* vehicle = AttachedVehicle())
    {
        vehicle->SetDriveTorque(uint32_t(m_WheelIndex), torque);
        WakeBody();
    }
}

void WheelCollider::SetBrakeTorque(float torque)
{
    if (physkit::Vehicle* vehicle = AttachedVehicle())
    {
        vehicle->SetBrakeTorque(uint32_t(m_WheelIndex), torque);
        WakeBody();
    }
}

// Reads the live value from the slot; a wheel without a vehicle reports 0.
float WheelCollider::GetRotationSpeed() const
{
    physkit::Vehicle* vehicle = AttachedVehicle();
    return vehicle != nullptr ? vehicle->GetWheelRotationSpeed(uint32_t(m_WheelIndex)) : 0;
}

bool WheelCollider::IsGrounded() const
{
    if (AttachedVehicle() == nullptr)
        return false;
    const auto& results = m_AttachedBody->GetWheelQueryResults();
    // The results are stored on the body by slot number. The size test covers a slot that has no
    // entry, which counts as not grounded.
    return size_t(m_WheelIndex) < results.size() && !results[size_t(m_WheelIndex)].isInAir;
}
