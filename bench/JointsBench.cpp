// 200 chains of 10 spheres, each hanging from the one above by a hinge about z (the top one from
// the world), started level so that they swing down, for 300 steps of 1/60 s: through the engine
// (game objects, transforms, sphere colliders, rigid bodies, hinge joints on the kit's joints, the
// manager's step with its write-back and break checks) against the same bodies and hinge
// constraints built and stepped with Bullet directly. Worlds are built and torn down outside the
// timing. Prints "ratio joints_vs_bullet_direct: <x> (target 1.3)". Run pinned to one processor;
// the job scheduler has no worker threads.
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
#include "engine/modules/physics/HingeJoint.h"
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
constexpr int kChains = 200;
constexpr int kLinks = 10;
constexpr int kSteps = 300;
constexpr float kStep = 1.0f / 60.0f;
PhysicsManager* g_Manager = nullptr;

// Link j of chain c: chains 3 apart along z (and in rows along y), links 1.2 apart along x.
Vector3f LinkPosition(int c, int j)
{
    return Vector3f(1.2f * float(j + 1), 20.0f + 25.0f * float(c / 100), 3.0f * float(c % 100));
}

void BM_EngineJoints(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<int32_t> made;
        for (int c = 0; c < kChains; ++c)
        {
            int32_t above = 0;
            for (int j = 0; j < kLinks; ++j)
            {
                Nuvra::GameObject* go = CreateGameObjectWithHideFlags("Link", true, 0, nullptr);
                AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
                go->GetTransform().SetPosition(LinkPosition(c, j));
                made.push_back(go->GetInstanceID());
                AddComponentWithClassID(*go, SphereCollider::kClassID, nullptr, nullptr, nullptr);
                auto* body =
                    static_cast<Rigidbody*>(AddComponentWithClassID(*go, Rigidbody::kClassID, nullptr, nullptr, nullptr));
                auto* hinge = static_cast<HingeJoint*>(
                    AddComponentWithClassID(*go, HingeJoint::kClassID, nullptr, nullptr, nullptr));
                hinge->SetConnectedBody(above);
                hinge->SetAxis(Vector3f(0, 0, 1));
                hinge->SetAnchor(Vector3f(-0.6f, 0, 0));
                hinge->Create();
                above = body->GetInstanceID();
            }
        }
        state.ResumeTiming();
        for (int step = 0; step < kSteps; ++step)
            g_Manager->SimulateStep(kStep);
        state.PauseTiming();
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
                DestroyObjectHighLevel(object, true);
        g_Manager->SimulateStep(kStep);
        state.ResumeTiming();
    }
}

void BM_BulletDirect(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto configuration = std::make_unique<btDefaultCollisionConfiguration>();
        auto dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
        auto broadphase = std::make_unique<btDbvtBroadphase>();
        auto solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        auto world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                               configuration.get());
        world->setGravity(btVector3(0, -9.81f, 0));
        btSphereShape shape(0.5f);
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        std::vector<std::unique_ptr<btHingeConstraint>> hinges;
        // Bullet's hinge turns about its frames' z axis: the joint axis.
        const btVector3 inertia(0.1f, 0.1f, 0.1f);
        for (int c = 0; c < kChains; ++c)
        {
            btRigidBody* above = nullptr;
            for (int j = 0; j < kLinks; ++j)
            {
                const Vector3f p = LinkPosition(c, j);
                btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &shape, inertia);
                info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
                bodies.push_back(std::make_unique<btRigidBody>(info));
                btRigidBody* body = bodies.back().get();
                // The engine's bodies under the default sleep threshold of its settings (0.005).
                body->setSleepingThresholds(0.4f, 0.4f);
                world->addRigidBody(body);
                const btTransform inBody(btQuaternion::getIdentity(), btVector3(-0.6f, 0, 0));
                const btTransform inAbove(btQuaternion::getIdentity(),
                                          above != nullptr ? btVector3(0.6f, 0, 0) : btVector3(p.x - 0.6f, p.y, p.z));
                hinges.push_back(std::make_unique<btHingeConstraint>(*body, above != nullptr ? *above
                                                                                             : btTypedConstraint::getFixedBody(),
                                                                     inBody, inAbove, false));
                world->addConstraint(hinges.back().get(), true);
                above = body;
            }
        }
        state.ResumeTiming();
        float sum = 0;
        for (int step = 0; step < kSteps; ++step)
        {
            world->stepSimulation(kStep, 0, kStep);
            // Read the poses back, as a game would.
            for (const auto& body : bodies)
                if (body->isActive())
                    sum += body->getWorldTransform().getOrigin().y();
        }
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        for (const auto& hinge : hinges)
            world->removeConstraint(hinge.get());
        for (const auto& body : bodies)
            world->removeRigidBody(body.get());
        hinges.clear();
        bodies.clear();
        world.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_EngineJoints)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_BulletDirect)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
} // namespace

int main(int argc, char** argv)
{
    g_Manager = StartPhysicsBench();

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const std::optional<double> ratio = reporter.Ratio("BM_EngineJoints", "BM_BulletDirect"))
        printf("ratio joints_vs_bullet_direct: %.2f (target 1.3)\n", *ratio);
    benchmark::Shutdown();
    return 0;
}
