// 1,000 unit boxes falling in a 10 x 10 x 10 grid onto a plane for 300 steps of 1/60 s: through
// the engine (game objects, transforms, box colliders, rigid bodies, the manager's step with its
// write-back and reports) against the same world built and stepped with Bullet directly. Worlds
// are built and torn down outside the timing. Prints "ratio physics_vs_bullet_direct: <x>
// (target 1.3)". Run pinned to one processor; the job scheduler has no worker threads.
#include "bench/BenchmarkSupport.h"
#include "bench/PhysicsBenchSetup.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/modules/physics/Collider.h"
#include "engine/modules/physics/PhysicMaterial.h"
#include "engine/modules/physics/PhysicsClassRegistration.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/modules/physics/PrimitiveColliders.h"
#include "engine/modules/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kSide = 10;
constexpr int kSteps = 300;
constexpr float kStep = 1.0f / 60.0f;
// Benchmark functions receive nothing but the state, so main leaves the manager here before it
// runs them.
PhysicsManager* g_Manager = nullptr;

// Takes i apart as x, then z, then y, so layers fill from the bottom. Box 123 has x = 3, z = 2, y
// = 1 and sits at (-3, 2.5, -4.5). kSide / 2 is 5, so x and z run from -7.5 to 6 and heights from
// 1 to 14.5. A unit box in the lowest layer starts half a unit above the ground, and neighbours
// are half a unit apart.
Vector3f BoxPosition(int i)
{
    const int x = i % kSide, z = (i / kSide) % kSide, y = i / (kSide * kSide);
    return Vector3f((x - kSide / 2) * 1.5f, 1.0f + y * 1.5f, (z - kSide / 2) * 1.5f);
}

// Records the instance ID and not the pointer, so that the teardown can look each object up again
// and skip one that no longer exists.
Nuvra::GameObject& MakeObject(const Vector3f& position, std::vector<int32_t>& made)
{
    Nuvra::GameObject* go = CreateGameObjectWithHideFlags("Box", true, 0, nullptr);
    AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
    go->GetTransform().SetPosition(position);
    made.push_back(go->GetInstanceID());
    return *go;
}

void BM_EnginePhysics(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<int32_t> made;
        Nuvra::GameObject& ground = MakeObject(Vector3f(0, -0.5f, 0), made);
        // The box is 1 high and centred at y = -0.5, which puts its top face at y = 0. It has no
        // Rigidbody, so it stays in place.
        static_cast<BoxCollider*>(AddComponentWithClassID(ground, BoxCollider::kClassID, nullptr, nullptr, nullptr))
            ->SetSize(Vector3f(200, 1, 200));
        for (int i = 0; i < kSide * kSide * kSide; ++i)
        {
            Nuvra::GameObject& box = MakeObject(BoxPosition(i), made);
            AddComponentWithClassID(box, BoxCollider::kClassID, nullptr, nullptr, nullptr);
            AddComponentWithClassID(box, Rigidbody::kClassID, nullptr, nullptr, nullptr);
        }
        state.ResumeTiming();
        for (int step = 0; step < kSteps; ++step)
            g_Manager->SimulateStep(kStep);
        state.PauseTiming();
        benchmark::DoNotOptimize(ground.GetTransform().GetPosition());
        for (int32_t id : made)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(id))
                DestroyObjectHighLevel(object, true);
        // An untimed step after the teardown takes up whatever the destroys leave for the manager,
        // so that it is not charged to a later timed step.
        g_Manager->SimulateStep(kStep);
        state.ResumeTiming();
    }
}

void BM_BulletDirect(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        // The world keeps plain pointers to these four objects and does not own them. They are
        // declared before it and must outlive it.
        auto configuration = std::make_unique<btDefaultCollisionConfiguration>();
        auto dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
        auto broadphase = std::make_unique<btDbvtBroadphase>();
        auto solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        auto world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                               configuration.get());
        world->setGravity(btVector3(0, -9.81f, 0));
        // Bullet takes half extents, so this is the same 200 x 1 x 200 ground as in
        // BM_EnginePhysics, with its top at y = 0.
        btBoxShape groundShape(btVector3(100, 0.5f, 100));
        btCollisionObject ground;
        ground.setCollisionShape(&groundShape);
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        // Puts the ground in the static group and lets it meet everything but other static
        // objects.
        world->addCollisionObject(&ground, btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        std::vector<std::unique_ptr<btBoxShape>> shapes;
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        for (int i = 0; i < kSide * kSide * kSide; ++i)
        {
            // Each box owns its shape. The body keeps a plain pointer to it, which stays valid
            // when the vector grows because only the unique_ptr moves.
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
            const Vector3f p = BoxPosition(i);
            // The inertia of a solid unit cube of mass 1 about each axis: (1 + 1) / 12 = 1/6.
            btVector3 inertia(1.0f / 6, 1.0f / 6, 1.0f / 6);
            // There is no motion state (the null argument), so the start pose is given through
            // m_startWorldTransform and the loop below reads poses from the body itself.
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shapes.back().get(), inertia);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            bodies.push_back(std::make_unique<btRigidBody>(info));
            world->addRigidBody(bodies.back().get());
        }
        state.ResumeTiming();
        float sum = 0;
        for (int step = 0; step < kSteps; ++step)
        {
            // With zero substeps allowed, Bullet advances by exactly the time given, once per
            // call. With substeps it would gather time and could take no step or two in a call
            // through rounding.
            world->stepSimulation(kStep, 0, kStep);
            // Read the poses back, as a game would.
            for (const auto& body : bodies)
                if (body->isActive())
                    sum += body->getWorldTransform().getOrigin().y();
        }
        // Gives the sum a use, so that the compiler can't drop the pose reads.
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        // The world holds plain pointers to the bodies, so they must be taken out before
        // bodies.clear() frees them.
        for (const auto& body : bodies)
            world->removeRigidBody(body.get());
        world->removeCollisionObject(&ground);
        bodies.clear();
        // Ends the world here by hand: the ground and its shape are declared after it and would
        // otherwise be destroyed first.
        world.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_EnginePhysics)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_BulletDirect)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
} // namespace

int main(int argc, char** argv)
{
    // Must come before the benchmarks run, since BM_EnginePhysics uses the manager without a
    // check.
    g_Manager = StartPhysicsBench();

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const std::optional<double> ratio = reporter.Ratio("BM_EnginePhysics", "BM_BulletDirect"))
        printf("ratio physics_vs_bullet_direct: %.2f (target 1.3)\n", *ratio);
    benchmark::Shutdown();
    return 0;
}
