#include "tests/engine/modules/physics/PhysicsTestSupport.h"

#include "engine/core/Objects/EngineCallbacks.h"

#include <gtest/gtest.h>

namespace
{
// What a level load does once the previous level's objects are gone.
void UnloadedScene()
{
    const CallbackArray& list = GetEngineCallbacks().sceneUnloaded();
    for (uint32_t i = 0; i < list.count; ++i)
        reinterpret_cast<void (*)(int32_t)>(list.functions[i])(1);
}

TEST(PhysicsSceneTest, ALevelLoadRemakesTheSceneOnlyWhenNoActorIsLeftInIt)
{
    PhysicsTestScene scene;
    PhysicsManager& manager = scene.manager;
    const Vector3f gravity = manager.GetGravity();
    auto* material = static_cast<PhysicMaterial*>(
        Nuvra::Object::Produce(PhysicMaterial::kClassID, 0, kMemDefault, kCreateObjectDefault));
    material->bounciness = 0.25f;
    material->OnAfterLoad(0);
    manager.SetGravity(Vector3f(0, -3, 0));
    manager.SetEnableAdaptiveForce(true);

    // A collider keeps the scene: adaptive force waits for an empty one.
    {
        PhysicsTestScene occupied;
        occupied.Add<BoxCollider>(occupied.MakeGameObject("Floor", Vector3f(0, 0, 0)));
        physkit::Scene* before = GetPhysicsScene();
        UnloadedScene();
        EXPECT_EQ(GetPhysicsScene(), before);
        EXPECT_EQ(GetPhysicsScene()->GetFlags() & 0x10u, 0u);
    }

    // Empty: the level-load callback remakes it with the settings pushed in again.
    UnloadedScene();
    physkit::Scene* remade = GetPhysicsScene();
    ASSERT_NE(remade, nullptr);
    EXPECT_EQ(remade->GetFlags() & 0x10u, 0x10u) << "adaptive force from the settings";
    EXPECT_EQ(remade->GetGravity().y, -3.0f);
    EXPECT_EQ(remade->GetSimulationEventCallback(), &manager);
    ASSERT_NE(material->GetKitMaterial(), nullptr) << "the material's kit material was made again";
    EXPECT_FLOAT_EQ(material->GetKitMaterial()->restitution, 0.25f);

    // The new scene simulates and reports as the old one did.
    {
        PhysicsTestScene level;
        Nuvra::GameObject& floor = level.MakeGameObject("Floor", Vector3f(0, -0.5f, 0));
        level.Add<BoxCollider>(floor).SetSize(Vector3f(10, 1, 10));
        Nuvra::GameObject& ball = level.MakeGameObject("Ball", Vector3f(0, 1, 0));
        level.Add<SphereCollider>(ball);
        level.Add<Rigidbody>(ball);
        PhysicsTestScene::Listener(ball).Want(3);
        level.Step(60);
        EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0.5f, 0.05f);
        const std::vector<std::string> messages = PhysicsTestScene::Messages("Ball");
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.front(), "OnCollisionEnter:Floor");
    }

    // Left as the other tests expect it.
    manager.SetEnableAdaptiveForce(false);
    manager.SetGravity(gravity);
    EXPECT_TRUE(manager.RecreateSceneIfEmpty());
    EXPECT_EQ(GetPhysicsScene()->GetFlags() & 0x10u, 0u);
    DestroySingleObject(material);
}
} // namespace

namespace
{
// While the step writes poses back, "OnTransformChanged" does not reach the collider classes at
// all: a static collider moved then keeps its shape where it was.
TEST(PhysicsSceneTest, TheWriteBackMutesTheTransformMessageForEveryColliderClass)
{
    PhysicsTestScene scene;
    Nuvra::GameObject& wall = scene.MakeGameObject("Wall", Vector3f(0, 0, 0), nullptr, false);
    scene.Add<BoxCollider>(wall);
    const int32_t message = kOnTransformChanged.messageID;
    const int32_t colliders[] = {BoxCollider::kClassID, SphereCollider::kClassID, CapsuleCollider::kClassID,
                                 MeshCollider::kClassID, CharacterController::kClassID};
    RaycastHit hit;
    scene.manager.SetCollidersReceiveTransformChanges(false);
    for (int32_t classID : colliders)
        EXPECT_FALSE(HandlesMessage(classID, message)) << classID;
    wall.GetTransform().SetPosition(Vector3f(10, 0, 0));
    EXPECT_TRUE(scene.manager.Raycast(Vector3f(0, 5, 0), Vector3f(0, -1, 0), hit, -1, 0, 10)) << "not moved";
    scene.manager.SetCollidersReceiveTransformChanges(true);
    for (int32_t classID : colliders)
        EXPECT_TRUE(HandlesMessage(classID, message)) << classID;
    wall.GetTransform().SetPosition(Vector3f(20, 0, 0));
    EXPECT_TRUE(scene.manager.Raycast(Vector3f(20, 5, 0), Vector3f(0, -1, 0), hit, -1, 0, 10)) << "heard again";
    EXPECT_FALSE(scene.manager.Raycast(Vector3f(0, 5, 0), Vector3f(0, -1, 0), hit, -1, 0, 10));
}
} // namespace
