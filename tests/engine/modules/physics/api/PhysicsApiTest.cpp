/*
 * Checks the scripting-side physics API against a real physics manager and colliders made on the
 * engine side. The fixture builds a small scene along the x axis, and the tests then call the API
 * and compare the wrappers it returns with the wrappers of the engine objects. Values set through
 * a wrapper are read back from the engine object, and messages are read from the probe's static
 * log. The scripting manager has to be in place before the scene is built, and the objects have to
 * go before the managers do.
 */
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/modules/physics/PrimitiveColliders.h"
#include "engine/modules/physics/Rigidbody.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/physics/Physics.h"
#include "platform/runtime/System/ArrayOf.h"
#include "engine/modules/physics/CharacterController.h"
#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/engine/modules/physics/api/PhysicsApiScripts.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using NuvraEngine::Physics;
using NuvraEngine::RaycastHit;
using NuvraEngine::Vector3;

// A scripting manager with its class tables, a physics manager, and a scene made on the engine
// side: a box "Wall" at x = 5, a box "Hidden" on layer 2 at x = 10, and a sphere "Child" on a
// child of the body "Body" at x = 15.
class PhysicsApiTest : public testing::Test
{
protected:
    PhysicsApiTest()
    {
        SetScriptingManager(&m_Scripting);
        m_Scripting.FillCommonTable();
        m_Scripting.RebuildClassTables();
        m_Physics = static_cast<PhysicsManager*>(
            Nuvra::Object::Produce(PhysicsManager::kClassID, 0, kMemDefault, kCreateObjectDefault));
        // The manager is put in the context and initialised before the first collider is added.
        SetManagerInContext(ManagerContext::kPhysicsManager, m_Physics);
        m_Physics->OnAfterLoad(0);
        wall = &Add<BoxCollider>(Make("Wall", Vector3f(5, 0, 0)));
        Nuvra::GameObject& hidden = Make("Hidden", Vector3f(10, 0, 0));
        hidden.SetLayer(2);
        Add<BoxCollider>(hidden);
        body = &Make("Body", Vector3f(15, 0, 0));
        // Without gravity the body stays at y = 0 in a test that steps the simulation, so rays
        // along the x axis still meet its sphere.
        Add<Rigidbody>(*body).SetUseGravity(false);
        child = &Add<SphereCollider>(Make("Child", Vector3f(15, 0, 0), body));
    }
    ~PhysicsApiTest() override
    {
        // Newest objects go first, so "Child" goes before "Body". The list holds instance IDs, not
        // pointers, so an object that is already gone gives null here and is skipped.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
                DestroyObjectHighLevel(object, true);
        m_Physics->SimulateStep(0.02f);
        SetManagerInContext(ManagerContext::kPhysicsManager, nullptr);
        DestroySingleObject(m_Physics);
        // The manager is unset here, in the destructor's body, because m_Scripting itself is
        // destroyed only after the body ends.
        SetScriptingManager(nullptr);
    }
    Nuvra::GameObject& Make(const char* name, const Vector3f& position, Nuvra::GameObject* parent = nullptr)
    {
        Nuvra::GameObject* go = CreateGameObjectWithHideFlags(name, true, 0, nullptr);
        AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
        // The parent is attached before the position is set, so the position is applied to a
        // transform that already has its place in the hierarchy.
        if (parent != nullptr)
            go->GetTransform().SetParent(parent->GetTransformPtr());
        go->GetTransform().SetPosition(position);
        m_Objects.push_back(go->GetInstanceID());
        return *go;
    }
    template <class T>
    T& Add(Nuvra::GameObject& go)
    {
        return *static_cast<T*>(AddComponentWithClassID(go, T::kClassID, nullptr, nullptr, nullptr));
    }
    template <class T>
    static T* Wrapper(Nuvra::Object& object)
    {
        // The cast is unchecked: T must be the wrapper's class or one of its bases. The tests
        // compare these pointers directly with what the API returns.
        return reinterpret_cast<T*>(Scripting::WrapperForObject(&object));
    }

    // Points at the component, not its game object; it dangles once a test destroys the collider.
    BoxCollider* wall = nullptr;
    Nuvra::GameObject* body = nullptr;
    SphereCollider* child = nullptr;

private:
    ScriptingManager m_Scripting;
    PhysicsManager* m_Physics = nullptr;
    std::vector<int32_t> m_Objects;
};

TEST_F(PhysicsApiTest, RaysFillTheHitWithTheColliderWrapperAndMissesLeaveItNull)
{
    RaycastHit hit{};
    // The direction has length 2, yet the distance is in world units: the wall's near face is at 5
    // - 0.5 = 4.5, where a count of direction lengths would give 2.25.
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 0, 0}, Vector3{2, 0, 0}, hit));
    EXPECT_EQ(hit.get_collider(), Wrapper<NuvraEngine::Collider>(*wall));
    EXPECT_NEAR(hit.get_distance(), 4.5f, 1e-3f);
    EXPECT_EQ(hit.get_transform(), Wrapper<NuvraEngine::BoxCollider>(*wall)->get_transform());
    EXPECT_EQ(hit.get_rigidbody(), nullptr);

    // The hit is filled with the wall first, so the null after the miss must have been written by
    // the call.
    hit.m_Collider = Wrapper<NuvraEngine::Collider>(*wall);
    EXPECT_FALSE(Physics::Raycast(Vector3{0, 0, 0}, Vector3{0, 1, 0}, hit));
    EXPECT_EQ(hit.get_collider(), nullptr) << "a miss leaves the collider null";

    // A zero direction is answered without a query.
    NuvraEngine::Ray zero{Vector3{0, 0, 0}, Vector3{0, 0, 0}};
    System::ArrayOf<RaycastHit>* none = Physics::RaycastAll(zero);
    // The result is an empty array, not null, so a caller can read its length without a check.
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetLength(), 0);
    EXPECT_FALSE(Physics::Raycast(Vector3{0, 0, 0}, Vector3{0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Linecast(Vector3{1, 0, 0}, Vector3{1, 0, 0}));
}

TEST_F(PhysicsApiTest, OverloadDefaultsSkipLayerTwoAndFormsAgree)
{
    // The ray form with only a distance uses every layer but layer 2: the hidden box is skipped.
    RaycastHit hit{};
    // The ray starts at x = 6, past the wall's far face at 5.5. The hidden box begins at 9.5 and
    // the sphere at 14.5, so the collider returned shows whether layer 2 was searched.
    ASSERT_TRUE(Physics::Raycast(NuvraEngine::Ray{Vector3{6, 0, 0}, Vector3{1, 0, 0}}, hit, 100));
    EXPECT_EQ(hit.get_collider(), Wrapper<NuvraEngine::Collider>(*child));
    ASSERT_TRUE(Physics::Raycast(Vector3{6, 0, 0}, Vector3{1, 0, 0}, hit, 100, -1));
    EXPECT_NE(hit.get_collider(), Wrapper<NuvraEngine::Collider>(*child)) << "all layers: the hidden box first";

    // A collider on a child of a body: the hit's transform is the body's.
    ASSERT_TRUE(Physics::Raycast(Vector3{12, 0, 0}, Vector3{1, 0, 0}, hit));
    // The start at x = 12 is past the hidden box. The sphere's own object has no body, so the hit
    // reports the one on its parent.
    EXPECT_EQ(hit.get_transform(), Scripting::WrapperForObject(body->GetTransformPtr()));
    EXPECT_NE(hit.get_rigidbody(), nullptr);

    System::ArrayOf<RaycastHit>* all = Physics::RaycastAll(NuvraEngine::Ray{Vector3{0, 0, 0}, Vector3{1, 0, 0}});
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->GetLength(), 2) << "the wall and the child, not the hidden box";

    RaycastHit fromOrigin{}, fromRay{};
    const bool a = Physics::SphereCast(Vector3{0, 0, 0}, 0.25f, Vector3{1, 0, 0}, fromOrigin);
    const bool b = Physics::SphereCast(NuvraEngine::Ray{Vector3{0, 0, 0}, Vector3{1, 0, 0}}, 0.25f, fromRay);
    EXPECT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(fromOrigin.get_collider(), fromRay.get_collider());
    EXPECT_FLOAT_EQ(fromOrigin.get_distance(), fromRay.get_distance());

    // The wall's near face is at x = 4.5: a line ending at 6 crosses it, one ending at 3 stops
    // short.
    EXPECT_TRUE(Physics::Linecast(Vector3{0, 0, 0}, Vector3{6, 0, 0}));
    EXPECT_FALSE(Physics::Linecast(Vector3{0, 0, 0}, Vector3{3, 0, 0}));
    EXPECT_TRUE(Physics::CheckSphere(Vector3{5, 0, 0}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3{10, 0, 0}, 0.1f)) << "layer 2 by default";
    // The capsule's axis is at x = 4, so a radius of 0.6 reaches 4.6 and overlaps the face at 4.5
    // by 0.1.
    EXPECT_TRUE(Physics::CheckCapsule(Vector3{4, -2, 0}, Vector3{4, 2, 0}, 0.6f));
}

TEST_F(PhysicsApiTest, ComponentMembersReachTheEngineAndDestroyedOnesRaise)
{
    auto* box = Wrapper<NuvraEngine::BoxCollider>(*wall);
    box->set_size(Vector3{2, 4, 6});
    EXPECT_EQ(wall->GetSize(), Vector3f(2, 4, 6));
    // Extents are half sizes, so a height of 4 gives 2.
    EXPECT_FLOAT_EQ(box->get_bounds().extents.y, 2.0f);
    box->set_isTrigger(true);
    EXPECT_TRUE(wall->GetIsTrigger());
    box->set_enabled(false);
    // Disabling the collider takes its shape away at once, with no simulation step needed.
    EXPECT_EQ(wall->GetShape(), nullptr);
    EXPECT_FALSE(box->get_enabled());

    auto* sphere = Wrapper<NuvraEngine::SphereCollider>(*child);
    EXPECT_FLOAT_EQ(sphere->get_radius(), 0.5f);
    NuvraEngine::Rigidbody* rigidbody = sphere->get_attachedRigidbody();
    ASSERT_NE(rigidbody, nullptr);
    rigidbody->AddForce(Vector3{0, 0, 0});
    rigidbody->set_isKinematic(true);
    EXPECT_TRUE(body->QueryComponentExact<Rigidbody>()->GetIsKinematic());

    // Only the collider is destroyed, not its game object. The wrapper outlives it, and each call
    // below must throw a NullReferenceException pointer. The fixture's teardown is unaffected, as
    // it goes by the game objects' IDs.
    DestroyObjectHighLevel(wall, true);
    EXPECT_THROW(box->set_enabled(true), System::NullReferenceException*);
    EXPECT_THROW(box->get_size(), System::NullReferenceException*);
}
} // namespace

namespace
{
TEST_F(PhysicsApiTest, ScriptsReceiveTheCollisionAndTheControllersHitsAsObjects)
{
    // The log is static and may hold lines from an earlier use.
    CollisionProbe::Log().clear();
    Nuvra::GameObject& ball = Make("Ball", Vector3f(5, 2, 0));
    Add<SphereCollider>(ball);
    Add<Rigidbody>(ball);
    Wrapper<NuvraEngine::GameObject>(ball)->AddComponent<CollisionProbe>();
    PhysicsManager& manager = *GetPhysicsManagerPtr();
    // The ball's centre starts at y = 2 and touches the wall's top at 0.5 + 0.5 = 1, so it falls 1
    // unit; 100 steps of 0.02 give it 2 seconds.
    for (int i = 0; i < 100; ++i)
        manager.SimulateStep(0.02f);
    ASSERT_FALSE(CollisionProbe::Log().empty());
    EXPECT_EQ(CollisionProbe::Log().front().rfind("enter Wall contacts ", 0), 0u) << CollisionProbe::Log().front();
    EXPECT_NE(CollisionProbe::Log().front().find(" this Ball"), std::string::npos) << CollisionProbe::Log().front();
    // This rules out an empty contact array. A null one would read "contacts -1 this none" and
    // fail the check for " this Ball".
    EXPECT_EQ(CollisionProbe::Log().front().find("contacts 0"), std::string::npos);

    CollisionProbe::Log().clear();
    Nuvra::GameObject& floor = Make("Floor", Vector3f(30, -0.5f, 0));
    Add<BoxCollider>(floor).SetSize(Vector3f(4, 1, 4));
    Nuvra::GameObject& walker = Make("Walker", Vector3f(30, 1.5f, 0));
    CharacterController& controller = Add<CharacterController>(walker);
    Wrapper<NuvraEngine::GameObject>(walker)->AddComponent<CollisionProbe>();
    // The floor's top is at -0.5 + 0.5 = 0, and the move would take the walker's centre from 1.5
    // to 0.5. No simulation step follows, so the hit has to be sent during Move itself.
    controller.Move(Vector3f(0, -1, 0));
    ASSERT_FALSE(CollisionProbe::Log().empty());
    EXPECT_EQ(CollisionProbe::Log().front(), "hit Floor");
}
} // namespace
