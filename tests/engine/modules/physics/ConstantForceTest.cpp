// The constant force: its error without a body, force over mass per step (world and body frame),
// kinematic bodies, the fixed-update pass.
#include "tests/engine/modules/physics/PhysicsTestSupport.h"

#include "engine/core/Objects/FixedBehaviourManager.h"
#include "engine/modules/physics/ConstantForce.h"
#include "engine/modules/physics/PrimitiveColliders.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ConstantForceTest, WithoutABodyItComplainsEveryFixedStep)
{
    PhysicsTestScene scene;
    Nuvra::GameObject& go = scene.MakeGameObject("Floating", Vector3f(0, 0, 0));
    ConstantForce& force = scene.Add<ConstantForce>(go);
    EXPECT_TRUE(force.IsInFixedUpdatePass());
    LogCapture capture;
    Nuvra::GetFixedBehaviourManager().Update();
    Nuvra::GetFixedBehaviourManager().Update();
    int errors = 0;
    for (const CapturedMessage& m : capture.Messages())
        if (m.text == "ConstantForce requires a Rigidbody component, but non is present.")
            ++errors;
    EXPECT_EQ(errors, 2);
    force.SetEnabled(false);
    EXPECT_FALSE(force.IsInFixedUpdatePass());
}

TEST(ConstantForceTest, ABodyAcceleratesAtForceOverMassAndKinematicBodiesStay)
{
    PhysicsTestScene scene;
    struct Case
    {
        bool kinematic;
        float wantVelocityX;
    };
    // World force 10 along x plus 4 along the body's z, which a quarter turn about y points along
    // world x: 14 N on 2 kg for one 0.02 s step.
    const Case cases[] = {{false, 14.0f / 2 * 0.02f}, {true, 0}};
    float z = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kinematic);
        Nuvra::GameObject& go = scene.MakeGameObject("Pushed", Vector3f(0, 0, z += 10));
        go.GetTransform().SetRotation(Quaternionf(0, std::sin(0.7853982f), 0, std::cos(0.7853982f)));
        scene.Add<SphereCollider>(go);
        Rigidbody& body = scene.Add<Rigidbody>(go);
        body.SetUseGravity(false);
        body.SetMass(2);
        body.SetIsKinematic(c.kinematic);
        ConstantForce& force = scene.Add<ConstantForce>(go);
        force.m_Force = Vector3f(10, 0, 0);
        force.m_RelativeForce = Vector3f(0, 0, 4);
        Nuvra::GetFixedBehaviourManager().Update();
        scene.Step(1);
        EXPECT_NEAR(body.GetVelocity().x, c.wantVelocityX, 1e-4f);
        EXPECT_NEAR(body.GetVelocity().z, 0, 1e-4f);
        force.m_Force = Vector3f(NAN, 1, 0);
        force.CheckConsistency();
        EXPECT_EQ(force.m_Force.x, 0);
        // Nothing at all: the velocity stays.
        force.m_Force = force.m_RelativeForce = Vector3f(0, 0, 0);
        Nuvra::GetFixedBehaviourManager().Update();
        scene.Step(1);
        EXPECT_NEAR(body.GetVelocity().x, c.wantVelocityX, 1e-4f);
    }
}
