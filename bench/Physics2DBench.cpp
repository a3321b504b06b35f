// 500 boxes falling on a ground edge for 300 fixed steps through the 2D physics module (game
// objects with Rigidbody2D and BoxCollider2D, the manager's step with its pose write-back to the
// transforms and its contact dispatch) against the same bodies and shapes in a Box2D world
// stepped directly through the module's Box2D bridge. Scene building is outside the timing.
// Prints "ratio physics2d_vs_box2d_direct: <x> (target 1.3)" (module time / direct time).
#include "bench/BenchmarkSupport.h"

#include "engine/core/Interfaces/IPhysics2D.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/modules/physics2d/BoxCollider2D.h"
#include "engine/modules/physics2d/EdgeCollider2D.h"
#include "engine/modules/physics2d/Physics2DClassRegistration.h"
#include "engine/modules/physics2d/Physics2DManager.h"
#include "engine/modules/physics2d/Physics2DSettings.h"
#include "engine/modules/physics2d/Rigidbody2D.h"
#include "engine/modules/physics2d/box2d/Box2DBridge.h"

#include <vector>

namespace
{
constexpr int kBoxes = 500;
constexpr int kColumns = 25;
constexpr int kSteps = 300;
// Only BM_Box2DDirect passes this step, as FixedUpdate takes no argument. The two times compare
// the same simulated span, 300 x 0.02 = 6 seconds, only while the module also steps by 0.02.
constexpr float kDt = 0.02f;

Vector2f BoxPosition(int i)
{
    return Vector2f(-15.0f + 1.25f * float(i % kColumns), 1.0f + 1.25f * float(i / kColumns));
}

// Runs once, before any benchmark. Both groups of classes are registered before
// InitializeClassRegistry, and the settings object is produced by its class ID only after that.
void SetUpEngine()
{
    RegisterCoreClassCallbacks();
    RegisterPhysics2DClasses();
    InitializeClassRegistry();
    InitializeManagerContext();
    InitializeMessageRegistry();
    SetIPhysics2D(new Physics2DManager());
    CallClassInitializationHooks();
    BuildMessageMasks();
    // No saved project is read here, so the settings object is made by hand, put into the manager
    // context, and then taken through Reset and OnAfterLoad before the first step.
    auto* settings = static_cast<Physics2DSettings*>(
        Nuvra::Object::Produce(Physics2DSettings::kClassID, 0, kMemPhysics2D, kCreateObjectDefault));
    SetManagerInContext(ManagerContext::kPhysics2DSettings, settings);
    settings->Reset();
    settings->OnAfterLoad(0);
}

Nuvra::GameObject* MakeObject(Vector2f position)
{
    Nuvra::GameObject* go = CreateGameObjectWithHideFlags("bench", true, 0, nullptr);
    // The Transform must be added before the next line asks the object for it.
    AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
    go->GetTransform().SetPosition(Vector3f(position.x, position.y, 0));
    return go;
}

void BM_Physics2DModule(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Each iteration builds a fresh scene with the clock stopped, so the 300 steps start from
        // the same poses and contacts do not carry over.
        state.PauseTiming();
        std::vector<Nuvra::GameObject*> objects;
        Nuvra::GameObject* ground = MakeObject(Vector2f(0, 0));
        auto* edge = static_cast<EdgeCollider2D*>(
            AddComponentWithClassID(*ground, EdgeCollider2D::kClassID, nullptr, nullptr, nullptr));
        // The edge runs 80 units along y = 0, well past the boxes' columns at -15 to 15, and the
        // ground gets no Rigidbody2D.
        const Vector2f line[] = {{-40, 0}, {40, 0}};
        edge->SetPoints(line, 2);
        objects.push_back(ground);
        for (int i = 0; i < kBoxes; ++i)
        {
            Nuvra::GameObject* go = MakeObject(BoxPosition(i));
            AddComponentWithClassID(*go, Rigidbody2D::kClassID, nullptr, nullptr, nullptr);
            AddComponentWithClassID(*go, BoxCollider2D::kClassID, nullptr, nullptr, nullptr);
            objects.push_back(go);
        }
        state.ResumeTiming();
        for (int step = 0; step < kSteps; ++step)
            GetPhysics2DManager()->FixedUpdate();
        state.PauseTiming();
        // Destroys in reverse order of making: the boxes go first and the ground last.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            DestroyObjectHighLevel(*it, true);
        // One untimed step on the emptied scene, so that any work the destroys leave for the
        // manager's next step does not fall into a timed one.
        GetPhysics2DManager()->FixedUpdate();
        state.ResumeTiming();
    }
}

void BM_Box2DDirect(benchmark::State& state)
{
    // Lets every pair collide and ignores the contacts, so this side pays for the callbacks but
    // for no dispatch. The object is declared outside the loop and so outlives each world that was
    // given its address.
    struct NoEvents final : Physics2DBox2D::WorldEvents
    {
        bool ShouldCollide(b2Fixture*, b2Fixture*) override { return true; }
        void BeginContact(b2Contact*) override {}
        void EndContact(b2Contact*) override {}
        void PreSolve(b2Contact*) override {}
    } events;
    for (auto _ : state)
    {
        state.PauseTiming();
        b2World* world = Physics2DBox2D::CreateWorld(Vector2f(0, -9.81f), &events);
        b2Body* ground = Physics2DBox2D::CreateBody(world, Physics2DBox2D::BodyDesc());
        // One description serves the edge and all the boxes, so friction and density are the same
        // everywhere. A 1 x 1 box at density 1 has a mass of 1.
        Physics2DBox2D::FixtureDesc fixture;
        fixture.friction = 0.4f;
        fixture.density = 1;
        Physics2DBox2D::CreateEdgeFixture(ground, fixture, Vector2f(-40, 0), Vector2f(40, 0), 0.01f);
        const Vector2f corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (int i = 0; i < kBoxes; ++i)
        {
            Physics2DBox2D::BodyDesc desc;
            desc.type = Physics2DBox2D::kDynamicBody;
            desc.position = BoxPosition(i);
            desc.angularDamping = 0.05f;
            b2Body* body = Physics2DBox2D::CreateBody(world, desc);
            Physics2DBox2D::CreatePolygonFixture(body, fixture, corners, 4, 0.01f);
        }
        state.ResumeTiming();
        for (int step = 0; step < kSteps; ++step)
            Physics2DBox2D::Step(world, kDt, 8, 3);
        state.PauseTiming();
        // A Box2D world owns its bodies and fixtures, so they are not destroyed one by one.
        Physics2DBox2D::DestroyWorld(world);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Physics2DModule)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Box2DDirect)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    InitializeRuntimeStatics();
    SetUpEngine();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Ratio may come back empty, and then no ratio line is printed.
    if (const std::optional<double> ratio = reporter.Ratio("BM_Physics2DModule", "BM_Box2DDirect"))
        printf("ratio physics2d_vs_box2d_direct: %.2f (target 1.3)\n", *ratio);
    benchmark::Shutdown();
    return 0;
}
