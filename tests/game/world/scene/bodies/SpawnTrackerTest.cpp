// Spawn tracking against a recording spawner: requests join the set at state 1 with their
// settings and a callback bound to the tracker; a finished request leaves it at state 2 and the
// done action hears it; a request cancelled meanwhile, or one the tracker never started, hands its
// object back and the done action hears nothing; CancelAll reaches every running request through
// its own cancel; without a spawner nothing starts.
#include "game/world/scene/SpawnTracker.h"

#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using NuvraEngine::Vector3;

// A request class of its own that counts its cancels.
class CountedArgs final : public SpawnArgs
{
public:
    CountedArgs() {}
    void Cancel() override
    {
        ++cancels;
        SpawnArgs::Cancel();
    }
    int32_t cancels = 0;

    static void RegisterClass(Runtime::ClassBuilder<CountedArgs>& builder) { builder.Field("cancels", &CountedArgs::cancels); }
};

class RecordingSpawner final : public ISpawnService
{
public:
    CoroutineEx* Spawn(int32_t modelKey, SpawnArgs* request, NuvraEngine::Transform* parent) override
    {
        keys.push_back(modelKey);
        requests.push_back(request);
        parents.push_back(parent);
        return nullptr;
    }
    void Despawn(NuvraEngine::GameObject* object) override { despawned.push_back(object); }

    std::vector<int32_t> keys;
    std::vector<SpawnArgs*> requests;
    std::vector<NuvraEngine::Transform*> parents;
    std::vector<NuvraEngine::GameObject*> despawned;
};

std::vector<SpawnArgs*>& Done()
{
    static std::vector<SpawnArgs*> done;
    return done;
}

void RecordDone(SpawnArgs* request)
{
    Done().push_back(request);
}

class SpawnTrackerTest : public SceneTest
{
protected:
    SpawnTrackerTest()
    {
        if (!Runtime::ClassOf<CountedArgs>()->IsRegistered())
            Runtime::RegisterClass<CountedArgs, SpawnArgs>(Runtime::MetadataRegistry::CreateImage("BodiesTests.dll"), "Tests",
                                                           "CountedArgs");
        Done().clear();
        SetSpawnService(&spawner);
        tracker = NewSpawnTracker<CountedArgs>(static_cast<SpawnDoneCallback*>(
            System::Delegate::Of<&RecordDone>(Runtime::ClassOf<SpawnDoneCallback>(), nullptr)));
    }
    ~SpawnTrackerTest() override { SetSpawnService(nullptr); }

    SpawnArgs* Start(int32_t key, float x)
    {
        SpawnSettings settings;
        settings.setting = key * 10;
        settings.position = Vector3{x, 0, 0};
        tracker->Spawn(key, settings, parent);
        return spawner.requests.back();
    }

    RecordingSpawner spawner;
    SpawnTracker* tracker = nullptr;
    NuvraEngine::Transform* parent = nullptr;
};
} // namespace

TEST_F(SpawnTrackerTest, FinishedRequestsAreDoneCancelledOnesHandTheirObjectBack)
{
    parent = NewObject("Parent")->get_transform();
    SpawnArgs* first = Start(6, 1.5f);
    SpawnArgs* second = Start(2, 2.5f);
    ASSERT_NE(Runtime::As<CountedArgs>(first), nullptr) << "the tracker's request class";
    EXPECT_EQ(spawner.keys, (std::vector<int32_t>{6, 2}));
    EXPECT_EQ(spawner.parents, (std::vector<NuvraEngine::Transform*>{parent, parent}));
    EXPECT_EQ(first->state, SpawnArgs::kSpawning);
    EXPECT_EQ(first->modelKey, 6);
    EXPECT_EQ(first->setting, 60);
    EXPECT_EQ(second->position, (Vector3{2.5f, 0, 0}));
    EXPECT_EQ(tracker->GetCount(), 2);

    NuvraEngine::GameObject* model = NewObject("Model");
    first->Finish(model);
    EXPECT_EQ(first->spawned, model);
    EXPECT_EQ(first->state, SpawnArgs::kDone);
    EXPECT_EQ(Done(), (std::vector<SpawnArgs*>{first}));
    EXPECT_FALSE(tracker->IsTracking(first));
    EXPECT_TRUE(spawner.despawned.empty());

    // Cancelled while it loads: its object goes back, the owner hears nothing.
    tracker->CancelAll();
    EXPECT_EQ(static_cast<CountedArgs*>(second)->cancels, 1);
    EXPECT_EQ(static_cast<CountedArgs*>(first)->cancels, 0) << "only running requests";
    EXPECT_EQ(tracker->GetCount(), 1) << "they leave the set as they end";
    NuvraEngine::GameObject* late = NewObject("Late");
    second->Finish(late);
    EXPECT_EQ(spawner.despawned, (std::vector<NuvraEngine::GameObject*>{late}));
    EXPECT_EQ(Done().size(), 1u);
    EXPECT_EQ(tracker->GetCount(), 0);

    // A request the tracker does not hold (here: one already done) hands its object back too.
    first->Finish(model);
    EXPECT_EQ(spawner.despawned.back(), model);
    EXPECT_EQ(Done().size(), 1u);
    tracker->OnHandleDone(nullptr);
}

TEST_F(SpawnTrackerTest, WithoutASpawnerNothingStarts)
{
    SetSpawnService(nullptr);
    SpawnSettings settings;
    EXPECT_EQ(tracker->Spawn(1, settings, nullptr), nullptr);
    EXPECT_EQ(tracker->GetCount(), 0);
    SpawnArgs* made = tracker->CreateHandle(settings);
    EXPECT_EQ(made->state, SpawnArgs::kIdle);
    ASSERT_NE(made->callback, nullptr);
    // Its callback reaches the tracker: an untracked, objectless request changes nothing.
    made->Finish(nullptr);
    EXPECT_TRUE(Done().empty());
}
