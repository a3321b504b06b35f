// Wheel colliders: the tire curve and shader, the 20-wheel limit and slot reuse, the vehicle's
// life with its wheels, and a four-wheeled box that rolls down a slope and brakes to rest.
#include "tests/engine/modules/physics/PhysicsTestSupport.h"

#include "engine/modules/physics/PrimitiveColliders.h"
#include "engine/modules/physics/WheelCollider.h"
#include "platform/kits/physics/VehicleKit.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(WheelColliderTest, TireCurveAndShader)
{
    const WheelFrictionCurve forward{0.4f, 1, 0.8f, 0.5f, 1};
    const WheelFrictionCurve sideways{0.2f, 1, 0.5f, 0.75f, 1};
    struct Case
    {
        float slip;
        float want;
    };
    const Case cases[] = {
        {0, 0},        {0.4f, 1},   {-0.4f, 1}, {0.2f, 0.625f}, // u = 0.5: 0.5 + 0.25 - 0.125
        {0.6f, 0.75f},                                          // halfway on the smooth step
        {0.8f, 0.5f},  {3, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EvaluateWheelFrictionCurve(forward, c.slip), c.want, 1e-6f) << "slip " << c.slip;

    const WheelFrictionCurve curves[2] = {forward, sideways};
    float longitudinal, lateral, torque;
    WheelTireForceShader(curves, 0, 0, 0.5f, 1000, longitudinal, lateral, torque);
    EXPECT_EQ(longitudinal, 0);
    EXPECT_EQ(lateral, 0);
    // One slip alone at its extremum: extremum value times the load; the lateral force opposes.
    WheelTireForceShader(curves, 0, 0.2f, 0.5f, 1000, longitudinal, lateral, torque);
    EXPECT_NEAR(lateral, -1000, 1e-2f);
    // Both at their extremum: e = 2, both divided by sqrt(2); the torque is -force * radius.
    WheelTireForceShader(curves, 0.4f, -0.2f, 0.5f, 1000, longitudinal, lateral, torque);
    EXPECT_NEAR(longitudinal, 1000 / std::sqrt(2.0f), 1e-2f);
    EXPECT_NEAR(lateral, 1000 / std::sqrt(2.0f), 1e-2f);
    EXPECT_NEAR(torque, -longitudinal * 0.5f, 1e-3f);
    // Stiffness scales the output.
    WheelFrictionCurve stiff[2] = {forward, sideways};
    stiff[0].stiffness = 2;
    WheelTireForceShader(stiff, 0.4f, 0, 0.5f, 1000, longitudinal, lateral, torque);
    EXPECT_NEAR(longitudinal, 2000, 1e-2f);
}

TEST(WheelColliderTest, TwentyWheelsPerBodyAndRemovedSlotsAreReused)
{
    PhysicsTestScene scene;
    Nuvra::GameObject& car = scene.MakeGameObject("Car", Vector3f(0, 50, 0));
    Rigidbody& body = scene.Add<Rigidbody>(car);
    body.SetVelocity(Vector3f(3, 0, 0));

    std::vector<WheelCollider*> wheels;
    for (int i = 0; i < 20; ++i)
    {
        Nuvra::GameObject& go = scene.MakeGameObject("Wheel", Vector3f(float(i), 49, 0), &car);
        wheels.push_back(&scene.Add<WheelCollider>(go));
        EXPECT_EQ(wheels.back()->GetWheelIndex(), i);
        EXPECT_EQ(wheels.back()->GetAttachedRigidbody(), &body);
    }
    EXPECT_EQ(body.GetVelocity().x, 0) << "adding a wheel puts the moving body at rest";
    ASSERT_NE(body.GetVehicle(), nullptr);
    EXPECT_EQ(body.GetVehicle()->GetWheelCount(), 20u);
    EXPECT_EQ(scene.manager.GetVehicleCount(), 1);

    Nuvra::GameObject& extra = scene.MakeGameObject("Wheel 21", Vector3f(0, 49, 1), &car);
    WheelCollider& refused = scene.Add<WheelCollider>(extra);
    EXPECT_EQ(refused.GetWheelIndex(), -1);
    LogCapture capture;
    refused.CreateShape(nullptr);
    EXPECT_EQ(CountMessages(capture, "Could not create wheel collider.  Maximum number of wheels per actor is 20."), 1);
    EXPECT_EQ(refused.GetWheelIndex(), -1);
    EXPECT_EQ(refused.GetAttachedRigidbody(), nullptr);

    // A removed wheel leaves its slot for the next one, in the same vehicle.
    physkit::Vehicle* vehicle = body.GetVehicle();
    wheels[7]->SetEnabled(false);
    EXPECT_TRUE(vehicle->IsWheelDisabled(7));
    EXPECT_EQ(vehicle->GetWheelUserData(7), nullptr);
    refused.SetEnabled(false);
    refused.SetEnabled(true);
    EXPECT_EQ(refused.GetWheelIndex(), 7);
    EXPECT_EQ(body.GetVehicle(), vehicle);
    EXPECT_EQ(vehicle->GetWheelUserData(7), &refused);

    // The vehicle goes with its last enabled wheel; the query results stay.
    for (WheelCollider* wheel : wheels)
        wheel->SetEnabled(false);
    refused.SetEnabled(false);
    EXPECT_EQ(body.GetVehicle(), nullptr);
    EXPECT_EQ(body.GetVehicleIndex(), -1);
    EXPECT_EQ(scene.manager.GetVehicleCount(), 0);
    EXPECT_EQ(body.GetWheelQueryResults().size(), 20u);
}

TEST(WheelColliderTest, RefusalsAndStoredValues)
{
    PhysicsTestScene scene;
    Nuvra::GameObject& lone = scene.MakeGameObject("Lone wheel", Vector3f(0, 5, 0));
    WheelCollider& loneWheel = scene.Add<WheelCollider>(lone);
    LogCapture capture;
    loneWheel.CreateShape(nullptr);
    EXPECT_EQ(CountMessages(capture, "WheelCollider requires an attached Rigidbody to function."), 1);
    EXPECT_EQ(loneWheel.GetWheelIndex(), -1);

    Nuvra::GameObject& car = scene.MakeGameObject("Cart", Vector3f(0, 5, 0));
    Rigidbody& body = scene.Add<Rigidbody>(car);
    body.SetMass(400);
    WheelCollider& wheel = scene.Add<WheelCollider>(car);
    ASSERT_EQ(wheel.GetWheelIndex(), 0);
    physkit::Vehicle& vehicle = *body.GetVehicle();
    wheel.SetMass(0);
    EXPECT_FLOAT_EQ(vehicle.GetWheelData(0).mass, 0.00001f);
    wheel.SetWheelDampingRate(0);
    EXPECT_FLOAT_EQ(vehicle.GetWheelData(0).dampingRate, 0.001f);
    // Rest point t = 0.25 of distance 0.4: compression 0.3, droop 0.1, the centre 0.3 below.
    wheel.SetSuspensionDistance(0.4f);
    wheel.SetSuspensionSpring(JointSpring{20000, 1000, 0.25f});
    EXPECT_FLOAT_EQ(vehicle.GetSuspensionData(0).maxCompression, 0.3f);
    EXPECT_FLOAT_EQ(vehicle.GetSuspensionData(0).maxDroop, 0.1f);
    EXPECT_NEAR(vehicle.GetWheelCentreOffset(0).y, -0.3f, 1e-5f);
    // One wheel carries the whole body; a second one at the other side halves it.
    EXPECT_FLOAT_EQ(vehicle.GetSuspensionData(0).sprungMass, 400);
    Nuvra::GameObject& other = scene.MakeGameObject("Other", Vector3f(0, 5, 2), &car);
    WheelCollider& second = scene.Add<WheelCollider>(other);
    wheel.SetCenter(Vector3f(0, 0, -2));
    physkit::Vehicle& two = *body.GetVehicle();
    EXPECT_NEAR(two.GetSuspensionData(0).sprungMass, 200, 1e-2f);
    EXPECT_NEAR(two.GetSuspensionData(1).sprungMass, 200, 1e-2f);
    EXPECT_FLOAT_EQ(two.GetWheelData(0).mass, 0.00001f) << "the old wheel's data is copied";
    (void)second;
}

namespace
{
// A 10 degree slope falling towards +z, flat ground from its foot on, and a 1000 kg box on four
// wheels standing on the slope.
struct SlopeRig
{
    explicit SlopeRig(PhysicsTestScene& scene)
    {
        const Quaternionf tilt(std::sin(kAngle / 2), 0, 0, std::cos(kAngle / 2));
        Nuvra::GameObject& slope = scene.MakeGameObject("Slope", Vector3f(0, 0, 0));
        slope.GetTransform().SetRotation(tilt);
        slopeCollider = &scene.Add<BoxCollider>(slope);
        slopeCollider->SetSize(Vector3f(20, 1, 40));
        Nuvra::GameObject& flat = scene.MakeGameObject("Flat", Vector3f(0, footY - 1, footZ + 40));
        scene.Add<BoxCollider>(flat).SetSize(Vector3f(20, 2, 80));

        Nuvra::GameObject& car = scene.MakeGameObject("Car", Vector3f(0, 1, 5));
        car.GetTransform().SetRotation(tilt);
        scene.Add<BoxCollider>(car).SetSize(Vector3f(1.6f, 0.5f, 3));
        body = &scene.Add<Rigidbody>(car);
        body->SetMass(1000);
        for (float x : {-0.8f, 0.8f})
            for (float z : {-1.2f, 1.2f})
            {
                Nuvra::GameObject& go = scene.MakeGameObject("Wheel", Vector3f(0, 0, 0), &car);
                go.GetTransform().SetLocalPosition(Vector3f(x, -0.3f, z));
                go.GetTransform().SetLocalRotation(Quaternionf(0, 0, 0, 1));
                WheelCollider& wheel = scene.Add<WheelCollider>(go);
                wheel.SetRadius(0.4f);
                wheels.push_back(&wheel);
            }
    }
    void Brake(float torque)
    {
        for (WheelCollider* wheel : wheels)
            wheel->SetBrakeTorque(torque);
    }
    static constexpr float kAngle = 10 * 3.14159265f / 180;
    const float footY = 0.5f * std::cos(kAngle) - 20 * std::sin(kAngle);
    const float footZ = 20 * std::cos(kAngle);
    BoxCollider* slopeCollider = nullptr;
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;
};
} // namespace

TEST(WheelColliderTest, AFourWheeledBoxRollsDownASlopeAndBrakesToRest)
{
    PhysicsTestScene scene;
    SlopeRig rig(scene);
    Rigidbody& body = *rig.body;
    const std::vector<WheelCollider*>& wheels = rig.wheels;
    const float footY = rig.footY, footZ = rig.footZ;
    ASSERT_NE(body.GetVehicle(), nullptr);
    EXPECT_EQ(body.GetVehicle()->GetWheelCount(), 4u);

    const Vector3f start = body.GetPosition();
    scene.Step(250);
    for (WheelCollider* wheel : wheels)
        EXPECT_TRUE(wheel->IsGrounded());
    const Vector3f rolled = body.GetPosition();
    EXPECT_GT(rolled.z, footZ) << "it rolls down to the flat";
    EXPECT_LT(rolled.y, start.y);
    EXPECT_GT(body.GetVelocity().z, 3);
    EXPECT_GT(wheels[0]->GetRotationSpeed(), 3) << "the wheels turn with the ground";
    EXPECT_LT(std::fabs(body.GetVelocity().x), 0.2f) << "it keeps its line";
    EXPECT_GT(rolled.y, footY + 0.3f) << "on its wheels, not on its belly";

    rig.Brake(1500);
    scene.Step(300);
    EXPECT_LT(Magnitude(body.GetVelocity()), 0.05f);
    EXPECT_EQ(wheels[0]->GetRotationSpeed(), 0) << "braked wheels stand";
    const Vector3f rest = body.GetPosition();
    scene.Step(50);
    EXPECT_LT(Magnitude(body.GetPosition() - rest), 0.05f) << "and stay";
    for (WheelCollider* wheel : wheels)
        EXPECT_TRUE(wheel->IsGrounded());
}

// Locked wheels grip: a car braked while it rolls slowly down the slope stops on it and stays,
// where a slip-only tire would let it creep down to the foot. Released, it rolls again.
TEST(WheelColliderTest, ABrakedCarHoldsOnTheSlope)
{
    PhysicsTestScene scene;
    SlopeRig rig(scene);
    Rigidbody& body = *rig.body;
    scene.Step(40);
    EXPECT_GT(body.GetVelocity().z, 0.5f) << "it set off";
    rig.Brake(1500);
    scene.Step(100);
    EXPECT_LT(Magnitude(body.GetVelocity()), 0.01f);
    const Vector3f parked = body.GetPosition();
    EXPECT_LT(parked.z, rig.footZ - 5) << "on the slope";
    scene.Step(250);
    EXPECT_LT(Magnitude(body.GetPosition() - parked), 0.01f) << "it does not creep";
    for (WheelCollider* wheel : rig.wheels)
    {
        EXPECT_TRUE(wheel->IsGrounded());
        EXPECT_EQ(wheel->GetRotationSpeed(), 0);
    }
    // A brake too weak for the slope's pull on the wheels does not lock them.
    rig.Brake(10);
    scene.Step(100);
    EXPECT_GT(body.GetPosition().z, parked.z + 1) << "a weak brake lets it roll";

    // The ground's shape goes: the wheels forget it at once, not at the next step.
    rig.slopeCollider->SetEnabled(false);
    for (WheelCollider* wheel : rig.wheels)
    {
        EXPECT_FALSE(wheel->IsGrounded());
        for (const physkit::WheelQueryResult& result : body.GetWheelQueryResults())
            EXPECT_EQ(result.hitShape, nullptr);
    }
}

TEST(WheelColliderTest, RecordsRoundTripAndBadValuesAreReplaced)
{
    EnsurePhysicsTestEnvironment();
    Nuvra::Object* source = MakeWheelColliderRecord();
    for (bool typeTrees : {true, false})
    {
        WheelCollider* copy = ReadRecordBytes<WheelCollider>(WritePhysicsRecord(*source, typeTrees, {}));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetCenter(), Vector3f(0, -0.2f, 0));
        EXPECT_FLOAT_EQ(copy->GetRadius(), 0.4f);
        EXPECT_FLOAT_EQ(copy->GetSuspensionSpring().spring, 20000);
        EXPECT_FLOAT_EQ(copy->GetSuspensionSpring().targetPosition, 0.25f);
        EXPECT_FLOAT_EQ(copy->GetSidewaysFriction().asymptoteValue, 0.75f);
        EXPECT_TRUE(copy->GetEnabled());
        DestroySingleObject(copy);
    }
    // Outside data: a radius that is not a number and a rest point past the travel.
    WheelCollider* bad = ReadRecordBytes<WheelCollider>(WritePhysicsRecord(
        *source, true,
        {PatchFloat(kWheelRadiusOffset, std::nanf("")), PatchFloat(kWheelTargetPositionOffset, 1.5f)}));
    ASSERT_NE(bad, nullptr);
    bad->CheckConsistency();
    EXPECT_FLOAT_EQ(bad->GetRadius(), 0.5f);
    EXPECT_FLOAT_EQ(bad->GetSuspensionSpring().targetPosition, 1);
    DestroySingleObject(bad);
    DestroySingleObject(source);
}

// The tire load the shader sees goes through the vehicle's load filter: the filter's curve, and a
// car at rest whose wheels report the filtered share of their rest load.
TEST(WheelColliderTest, TireLoadFilter)
{
    const physkit::TireLoadFilter filter{0.5f, 0.25f, 2.5f, 2};
    struct Case
    {
        float normalised, want;
    };
    const Case cases[] = {{-1, 0.25f}, {0.5f, 0.25f}, {1.5f, 1.125f}, {2.5f, 2}, {9, 2}};
    for (const Case& c : cases)
        EXPECT_NEAR(physkit::FilterNormalisedTireLoad(filter, c.normalised), c.want, 1e-6f) << c.normalised;

    PhysicsTestScene scene;
    Nuvra::GameObject& ground = scene.MakeGameObject("Ground", Vector3f(0, -1, 0));
    scene.Add<BoxCollider>(ground).SetSize(Vector3f(20, 2, 20));
    Nuvra::GameObject& car = scene.MakeGameObject("Car", Vector3f(0, 0.9f, 0));
    scene.Add<BoxCollider>(car).SetSize(Vector3f(1.6f, 0.5f, 3));
    Rigidbody& body = scene.Add<Rigidbody>(car);
    body.SetMass(1000);
    for (float x : {-0.8f, 0.8f})
        for (float z : {-1.2f, 1.2f})
        {
            Nuvra::GameObject& go = scene.MakeGameObject("Wheel", Vector3f(0, 0, 0), &car);
            go.GetTransform().SetLocalPosition(Vector3f(x, -0.3f, z));
            scene.Add<WheelCollider>(go).SetRadius(0.4f);
        }
    physkit::Vehicle* vehicle = body.GetVehicle();
    ASSERT_NE(vehicle, nullptr);
    scene.Step(150);
    const float g = 9.81f;
    auto check = [&](const physkit::TireLoadFilter& f, const char* what) {
        const auto& results = body.GetWheelQueryResults();
        for (uint32_t i = 0; i < vehicle->GetWheelCount(); ++i)
        {
            ASSERT_FALSE(results[i].isInAir) << what;
            const float rest = vehicle->GetSuspensionData(i).sprungMass * g;
            ASSERT_GT(rest, 0) << what;
            const float want = physkit::FilterNormalisedTireLoad(f, results[i].suspensionSpringForce / rest) * rest;
            EXPECT_NEAR(results[i].tireLoad, want, 1e-2f * rest) << what << " wheel " << i;
        }
    };
    check(vehicle->GetTireLoadFilter(), "default filter");
    // A flat filter hands every tire the same share of its rest load, whatever the spring holds.
    const physkit::TireLoadFilter flat{0, 0.5f, 3, 0.5f};
    vehicle->SetTireLoadFilter(flat);
    scene.Step(2);
    check(flat, "flat filter");
    for (const auto& result : body.GetWheelQueryResults())
        EXPECT_NEAR(result.tireLoad, 0.5f * 250 * g, 25) << "a quarter of the car's weight, halved";
    // A filter whose range is empty or not finite is refused and the last one kept.
    LogCapture log;
    vehicle->SetTireLoadFilter(physkit::TireLoadFilter{1, 1, 1, 1});
    vehicle->SetTireLoadFilter(physkit::TireLoadFilter{0, NAN, 3, 3});
    EXPECT_EQ(vehicle->GetTireLoadFilter().minFilteredNormalisedLoad, 0.5f);
    EXPECT_EQ(log.Messages().size(), 2u);
}
