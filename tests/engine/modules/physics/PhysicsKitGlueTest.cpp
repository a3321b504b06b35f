/*
 * Checks the points where the kit calls back into the engine: memory, error reports and task
 * dispatch. The allocator and the error stream are called directly, then the allocator and the
 * dispatcher are observed through a running PhysicsTestScene. Live block counts and captured log
 * messages serve as evidence.
 */
#include "tests/engine/modules/physics/PhysicsTestSupport.h"
#include "tests/engine/scripting/LogCapture.h"

#include "engine/core/Allocator/MemoryManager.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
TEST(PhysicsKitGlueTest, KitAllocationsAreSixteenByteAlignedWhateverTheKitAsks)
{
    NovodexAllocator& allocator = GetPhysicsAllocator();
    // Sizes such as 3 and 17 are not multiples of 16, so alignment can't come from the request
    // itself.
    for (size_t size : {1u, 3u, 17u, 100u, 4096u})
    {
        void* p = allocator.Allocate(size, "any", __FILE__, __LINE__);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << size;
        allocator.Deallocate(p);
    }
}

TEST(PhysicsKitGlueTest, TheKitsOwnMemoryComesThroughTheEnginesPhysicsAllocator)
{
    PhysicsTestScene scene;
    // Counted after the scene is set up, so a rise comes from the ten bodies alone.
    const int64_t before = GetPhysicsAllocator().GetLiveBlockCount();
    std::vector<Nuvra::GameObject*> made;
    for (int i = 0; i < 10; ++i)
    {
        Nuvra::GameObject& go = scene.MakeGameObject("Body", Vector3f(float(i) * 3, 0, 0), nullptr, false);
        scene.Add<BoxCollider>(go);
        scene.Add<Rigidbody>(go);
        made.push_back(&go);
    }
    const int64_t during = GetPhysicsAllocator().GetLiveBlockCount();
    EXPECT_GT(during, before) << "the bodies and shapes the kit made live in the physics label's memory";
    for (Nuvra::GameObject* go : made)
        DestroyObjectHighLevel(go, true);
    // The count is compared after a step that follows the destruction, and only against the peak,
    // not the starting value.
    scene.Step(1);
    EXPECT_LT(GetPhysicsAllocator().GetLiveBlockCount(), during) << "and go back through it";
}

TEST(PhysicsKitGlueTest, WarningsAreDroppedAndOtherReportsBecomeErrors)
{
    LogCapture capture;
    ErrorStream& errors = GetPhysicsErrorStream();
    errors.ReportError(physkit::kErrorDebugWarning, "debug warning", "kit.cpp", 1);
    errors.ReportError(physkit::kErrorPerfWarning, "performance warning", "kit.cpp", 2);
    errors.ReportError(physkit::kErrorInvalidParameter, "invalid parameter", "kit.cpp", 3);
    errors.ReportError(physkit::kErrorInternal, "internal error", "kit.cpp", 4);
    // Two of four reports remain, in the order they were sent. ASSERT guards the indexing below.
    ASSERT_EQ(capture.Messages().size(), 2u);
    EXPECT_EQ(capture.Messages()[0].text, "invalid parameter");
    EXPECT_NE(capture.Messages()[0].mode & kLogError, 0);
    EXPECT_EQ(capture.Messages()[1].text, "internal error");
}

TEST(PhysicsKitGlueTest, AStepCompletesWhenTheWaitingThreadRunsTheKitsTasks)
{
    // Without workers, the step finishes only if the thread waiting for it runs the queued tasks
    // itself.
    PhysicsTestScene scene;
    // The test scheduler has no workers (the scripting API's tests run the kit on one).
    ASSERT_EQ(GetPhysicsDispatcher().GetWorkerCount(), 0u);
    Nuvra::GameObject& go = scene.MakeGameObject("Falling", Vector3f(0, 10, 0));
    scene.Add<SphereCollider>(go);
    scene.Add<Rigidbody>(go);
    const double before = scene.manager.GetSimulationTime();
    scene.Step(10);
    // Ten steps of 0.02 seconds make 0.2.
    EXPECT_NEAR(scene.manager.GetSimulationTime() - before, 0.2, 1e-6);
    EXPECT_LT(go.GetTransform().GetPosition().y, 10.0f) << "gravity moved the body";
}
} // namespace
