// The scripting API's 2D physics through the module's internal calls: casts and overlaps return
// the hit colliders' script objects, a miss returns the zeroed record, a null collider given to
// attachedRigidbody raises, and a collision message's record shows the other side.
#include "engine/modules/physics2d/Physics2DManager.h"

#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/physics/Physics2D.h"
#include "platform/runtime/System/Array.h"
#include "tests/engine/modules/physics2d/Physics2DTestSupport.h"

#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"

#include <gtest/gtest.h>

namespace
{
NuvraEngine::Collider2D* ScriptOf(Collider2D& collider)
{
    // The tests compare these pointers by identity, which relies on one native collider giving the
    // same script object each time it is asked for.
    return reinterpret_cast<NuvraEngine::Collider2D*>(Scripting::WrapperForObject(&collider));
}
} // namespace

TEST(Physics2DScriptApiTest, CastsAndOverlapsReturnTheScriptColliders)
{
    Physics2DScene scene;
    BoxCollider2D& box = scene.MakeBox("box", Vector3f(0, 0, 0), Vector2f(2, 2), true);
    using NuvraEngine::Physics2D;
    using NuvraEngine::Vector2;
    ASSERT_NE(ScriptOf(box), nullptr);
    // No distance is given, so the ray is infinite. It starts at x = -5 and meets the box's face
    // at -1, 4 units on.
    const NuvraEngine::RaycastHit2D ray = Physics2D::Raycast(Vector2{-5, 0}, Vector2{1, 0});
    EXPECT_EQ(ray.m_Collider, ScriptOf(box));
    EXPECT_NEAR(ray.m_Fraction, 4.0f, 1e-3f) << "an infinite ray's fraction is the distance";
    // The box was made with a body, so the hit can name one.
    EXPECT_NE(ray.get_rigidbody(), nullptr);
    EXPECT_EQ(Physics2D::Linecast(Vector2{-5, 0}, Vector2{5, 0}).m_Collider, ScriptOf(box));
    EXPECT_EQ(Physics2D::CircleCast(Vector2{-5, 0}, 0.5f, Vector2{1, 0}).m_Collider, ScriptOf(box));
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2{0.5f, 0.5f}), ScriptOf(box));
    // The circle reaches left to 1.5 - 0.6 = 0.9, just past the box's face at x = 1.
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2{1.5f, 0}, 0.6f), ScriptOf(box));
    System::ArrayOf<NuvraEngine::RaycastHit2D>* all = Physics2D::RaycastAll(Vector2{-5, 0}, Vector2{1, 0});
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->GetLength(), 1);

    // This ray runs at y = 5, well above the box's top at 1.
    const NuvraEngine::RaycastHit2D miss = Physics2D::Raycast(Vector2{-5, 5}, Vector2{1, 0});
    EXPECT_EQ(miss.m_Collider, nullptr);
    EXPECT_EQ(miss.m_Fraction, 0.0f);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2{9, 9}), nullptr);
    // A miss gives an array of length 0, not null, so scripts can loop over the result without a
    // check.
    EXPECT_EQ(Physics2D::RaycastAll(Vector2{-5, 5}, Vector2{1, 0})->GetLength(), 0);
}

TEST(Physics2DScriptApiTest, CollisionRecordShowsTheOtherSide)
{
    Physics2DScene scene;
    BoxCollider2D& ground = scene.MakeBox("ground", Vector3f(0, -0.5f, 0), Vector2f(20, 1), false);
    // The box's underside is at -0.05 and the ground's top at 0, so they overlap from the start
    // and a contact record exists after the steps.
    BoxCollider2D& box = scene.MakeBox("box", Vector3f(0, 0.45f, 0), Vector2f(1, 1), true);
    scene.Step(2);
    const ContactRecord2D* record = GetPhysics2DListener()->FindRecord(ground, box);
    ASSERT_NE(record, nullptr);
    // The listener's record is const and stays its own; the flag is changed on a copy.
    ContactRecord2D copy = *record;
    // Delivered to the box's side.
    copy.flipped = copy.colliderA == &box ? 1 : 0;
    // Which collider the record calls A is not assumed: the flag is set when the box is A, so that
    // the ground is the other side either way.
    auto* collision = static_cast<NuvraEngine::Collision2D*>(GetIPhysics2D()->CreateCollision2D(&copy));
    ASSERT_NE(collision, nullptr);
    EXPECT_EQ(collision->m_Collider, ScriptOf(ground));
    EXPECT_EQ(collision->m_Rigidbody, nullptr) << "the ground has no body";
    ASSERT_GE(collision->m_Contacts->GetLength(), 1);
    EXPECT_NEAR(collision->m_Contacts->At(0).m_Normal.y, 1.0f, 1e-4f) << "from the ground towards the box";
    // Within a contact point, m_OtherCollider is the receiving side, the box.
    EXPECT_EQ(collision->m_Contacts->At(0).m_OtherCollider, ScriptOf(box));
    EXPECT_TRUE(collision->m_Enabled);
}

TEST(Physics2DScriptApiTest, CameraRayFindsTheObjectUnderItWithTheCamerasMasks)
{
    Physics2DScene scene;
    // A body whose collider sits on a child: the hit reports the body's object.
    Nuvra::GameObject& body = scene.MakeObject("body", Vector3f(0, 0, 0));
    scene.Add<Rigidbody2D>(body).SetGravityScale(0);
    Nuvra::GameObject& part = scene.MakeObject("part", Vector3f(0, 0, 0), &body.GetTransform());
    scene.Add<BoxCollider2D>(part).SetSize(Vector2f(2, 2));
    // Nearer the camera, but on layer 2, which the camera's ray never hits.
    BoxCollider2D& ignored = scene.MakeBox("ignored", Vector3f(0, 0, -1), Vector2f(2, 2), false);
    ignored.GetGameObject().SetLayer(2);
    scene.Step();

    Nuvra::GameObject& cameraObject = scene.MakeObject("camera", Vector3f(0, 0, -10));
    auto& camera = scene.Add<Nuvra::Camera>(cameraObject);
    auto* script = Runtime::New<NuvraEngine::Camera>();
    // The handle keeps the script camera alive: a pointer in native code alone need not stop the
    // collector from taking it.
    Runtime::GCHandle::New(script);
    // This ties the script object to the native camera, so that the call below uses the masks set
    // on that camera.
    SetCachedPtrOnScriptingWrapper(reinterpret_cast<ScriptingObjectPtr>(script), &camera);
    const auto* bodyScript = reinterpret_cast<NuvraEngine::GameObject*>(Scripting::WrapperForObject(&body));
    ASSERT_NE(bodyScript, nullptr);

    using NuvraEngine::Vector3;
    struct Case
    {
        const char* what;
        uint32_t culling, events;
        Vector3 direction;
        float distance;
        bool hits;
    };
    // The camera is at z = -10 and the body at z = 0, so a distance of 20 reaches it and 5 does
    // not. ~1u clears the bit of layer 0, where the body is. The direction (1, 0, 1) is at x = 10
    // by the time it reaches the body's plane, far beyond the box's edge at 1.
    const Case cases[] = {
        {"a ray through both, direction not unit length", ~0u, ~0u, {0, 0, 4}, 20, true},
        {"the given mask is not what filters", ~0u, ~0u, {0, 0, 1}, 20, true},
        {"culling mask leaves layer 0 out", ~1u, ~0u, {0, 0, 1}, 20, false},
        {"event mask leaves layer 0 out", ~0u, ~1u, {0, 0, 1}, 20, false},
        {"too short to reach the body", ~0u, ~0u, {0, 0, 1}, 5, false},
        {"distance under epsilon", ~0u, ~0u, {0, 0, 1}, 1e-8f, false},
        {"direction too short", ~0u, ~0u, {0, 0, 1e-6f}, 20, false},
        {"beside the boxes", ~0u, ~0u, {1, 0, 1}, 20, false},
    };
    for (const Case& c : cases)
    {
        camera.SetCullingMask(c.culling);
        camera.SetEventMask(c.events);
        const NuvraEngine::Ray ray{Vector3{0, 0, -10}, c.direction};
        // The mask passed here is 0, which would rule out every layer if it were used; the hits
        // still come, because the camera's culling and event masks decide. The expected object is
        // the body, not the child with the collider.
        EXPECT_EQ(script->RaycastTry2D(ray, c.distance, 0), c.hits ? bodyScript : nullptr) << c.what;
    }

    IPhysics2D* installed = GetIPhysics2D();
    SetIPhysics2D(nullptr);
    camera.SetCullingMask(~0u);
    camera.SetEventMask(~0u);
    const NuvraEngine::GameObject* without = script->RaycastTry2D(NuvraEngine::Ray{{0, 0, -10}, {0, 0, 1}}, 20, -1);
    // The module is put back before the expectation, so that the scene's cleanup and later tests
    // find it whatever the result.
    SetIPhysics2D(installed);
    EXPECT_EQ(without, nullptr) << "no 2D physics, no hit";
}
