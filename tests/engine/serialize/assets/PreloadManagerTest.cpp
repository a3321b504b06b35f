/*
 * Tests the preload manager with scripted operations whose answers the test sets and whose steps
 * go into a shared log. An operation is enqueued, performed on the loading thread and then
 * integrated and completed on the main thread, either frame by frame or inside WaitForAll. The
 * log, the operation states and the reference counts show order, budgets, blocking and what a stop
 * leaves behind. Further tests cover the global manager and the procedural system's steps.
 */
#include "engine/serialize/assets/PreloadManager.h"

#include "engine/core/Objects/Object.h"
#include "engine/serialize/assets/PreloadManagerOperation.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>

namespace
{
// Events of both threads, in the order they happened.
class EventLog
{
public:
    void Add(const std::string& event)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Events.push_back(event);
    }
    // Returns a copy made under the lock, so the caller can go through it while the loading thread
    // adds more events.
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Events;
    }

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Events;
};

// An operation whose every step is logged and whose answers the test chooses.
class ScriptedOperation : public PreloadManagerOperation
{
public:
    // The log is held by reference and has to outlive the operation. The fixture owns it, so it
    // does.
    ScriptedOperation(const char* name, EventLog& log) : m_Name(name), m_Log(log) {}
    // The flag lives outside the operation, so a test can still read it after the last release has
    // deleted the object.
    ~ScriptedOperation() override
    {
        if (destroyed != nullptr)
            *destroyed = true;
    }

    void Perform() override
    {
        char threadName[32] = {};
        pthread_getname_np(pthread_self(), threadName, sizeof(threadName));
        performThread = threadName;
        // Logged before the wait below, so a held operation already shows as performed in the log
        // while its Perform has not returned.
        m_Log.Add("perform " + m_Name);
        while (holdPerform.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    bool IntegrateMainThread(int timeBudgetMs) override
    {
        // Records every slice, including those that report unfinished, so a test can count slices
        // as well as check their size.
        budgets.push_back(timeBudgetMs);
        return integrateFinished.load();
    }
    void CompleteMainThread() override { m_Log.Add("complete " + m_Name); }
    bool GetAllowSceneActivation() const override { return allowActivation.load(); }
    void SetAllowSceneActivation(bool allow) override { allowActivation.store(allow); }
    bool MustCompleteNextFrame() const override { return mustCompleteNextFrame; }
    bool CanLoadingThreadContinue() const override { return canContinue; }

    // Cleared by a test thread while the loading thread spins on it, hence atomic.
    std::atomic<bool> holdPerform{false};
    std::atomic<bool> integrateFinished{true};
    std::atomic<bool> allowActivation{true};
    // Plain flags, because the tests set them before the operation is enqueued and leave them
    // alone afterwards.
    bool mustCompleteNextFrame = false;
    bool canContinue = true;
    std::vector<int> budgets;
    std::string performThread;
    bool* destroyed = nullptr;

private:
    std::string m_Name;
    EventLog& m_Log;
};

// Runs frames until `done` holds (false after about five seconds).
bool RunFramesUntil(PreloadManager& manager, const std::function<bool()>& done)
{
    for (int frame = 0; frame < 5000; ++frame)
    {
        if (done())
            return true;
        manager.UpdatePerFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

class PreloadManagerTest : public ::testing::Test
{
protected:
    // Runs after the test body, when operations on its stack are already gone. A test must
    // therefore have its operations completed or abandoned before it returns.
    void TearDown() override
    {
        m_Manager.Stop();
        EXPECT_FALSE(m_Manager.IsLoadingThreadRunning());
    }
    PreloadManager m_Manager;
    EventLog m_Log;
};

TEST_F(PreloadManagerTest, EqualPrioritiesRunInQueueOrderAndARaisedPriorityOvertakes)
{
    ScriptedOperation first("first", m_Log), second("second", m_Log), third("third", m_Log);
    m_Manager.Enqueue(&first);
    m_Manager.Enqueue(&second);
    m_Manager.Enqueue(&third);
    // One reference is the test's own and one the queue's. The test's is never released for
    // operations on the stack, so the manager's release brings the count to 1 and does not delete
    // them.
    EXPECT_EQ(first.GetReferenceCount(), 2);
    // Raised after queueing and before the thread took anything.
    third.SetPriority(5);
    // Enqueue does not start the thread, which is why the priority can be raised above without a
    // race. WaitForAll starts it.
    EXPECT_FALSE(m_Manager.IsLoadingThreadRunning());
    m_Manager.WaitForAll();

    // Completed in the order taken, whatever the interleaving with the loading thread.
    std::vector<std::string> performed, completed;
    // The two threads interleave freely, so the log is split by prefix and each half is compared
    // by itself. rfind with position 0 matches only at the start of the event.
    for (const std::string& event : m_Log.Events())
        (event.rfind("perform", 0) == 0 ? performed : completed).push_back(event);
    EXPECT_EQ(performed, (std::vector<std::string>{"perform third", "perform first", "perform second"}));
    EXPECT_EQ(completed, (std::vector<std::string>{"complete third", "complete first", "complete second"}));
    EXPECT_EQ(first.performThread, "NuvraPreload");
    for (ScriptedOperation* operation : {&first, &second, &third})
    {
        EXPECT_TRUE(operation->IsDone());
        EXPECT_EQ(operation->GetReferenceCount(), 1);
    }
    // Waiting raised the priority only while it waited.
    EXPECT_EQ(m_Manager.GetThreadPriority(), int(kBelowNormalPriority));
}

TEST_F(PreloadManagerTest, FrameBudgetFollowsThePriorityAndAnUnfinishedSliceEndsTheFrame)
{
    // Priorities 0, 1, 2 and 4 have budgets of their own. The value 3 and the values outside the
    // range, -1 and 5, get 4, the same as priority 1.
    const struct
    {
        int priority;
        int budget;
    } cases[] = {{0, 2}, {1, 4}, {2, 10}, {3, 4}, {4, 50}, {-1, 4}, {5, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(PreloadManager::FrameBudgetForPriority(c.priority), c.budget) << c.priority;

    ScriptedOperation slow("slow", m_Log);
    slow.integrateFinished = false;
    m_Manager.Enqueue(&slow);
    ASSERT_TRUE(RunFramesUntil(m_Manager, [&] { return slow.GetState() == PreloadManagerOperation::kPerformed; }));
    // Frames run while waiting may already have integrated a slice, so the list is emptied to
    // count exactly the next two frames.
    slow.budgets.clear();
    m_Manager.UpdatePerFrame();
    m_Manager.UpdatePerFrame();
    // One slice per frame, each with the whole budget of the default priority.
    EXPECT_EQ(slow.budgets, (std::vector<int>{4, 4}));
    m_Manager.SetThreadPriority(kHighPriority);
    m_Manager.UpdatePerFrame();
    EXPECT_EQ(slow.budgets.back(), 50);
    EXPECT_FALSE(slow.IsDone());

    slow.integrateFinished = true;
    // One frame is enough to integrate the last slice and complete the operation.
    m_Manager.UpdatePerFrame();
    EXPECT_TRUE(slow.IsDone());
}

TEST_F(PreloadManagerTest, HeldActivationKeepsLaterOperationsFromCompleting)
{
    ScriptedOperation held("held", m_Log), later("later", m_Log);
    held.allowActivation = false;
    m_Manager.Enqueue(&held);
    m_Manager.Enqueue(&later);
    // The loading thread goes on performing; the main thread completes nothing past the head.
    ASSERT_TRUE(RunFramesUntil(m_Manager, [&] { return later.GetState() == PreloadManagerOperation::kPerformed; }));
    // Extra frames in which a manager that skipped the held head would complete the later
    // operation.
    for (int frame = 0; frame < 5; ++frame)
        m_Manager.UpdatePerFrame();
    EXPECT_EQ(held.GetState(), PreloadManagerOperation::kPerformed);
    EXPECT_EQ(later.GetState(), PreloadManagerOperation::kPerformed);
    EXPECT_EQ(m_Log.Events(), (std::vector<std::string>{"perform held", "perform later"}));

    held.SetAllowSceneActivation(true);
    ASSERT_TRUE(RunFramesUntil(m_Manager, [&] { return later.IsDone(); }));
    EXPECT_EQ(m_Log.Events(),
              (std::vector<std::string>{"perform held", "perform later", "complete held", "complete later"}));
}

TEST_F(PreloadManagerTest, AnOperationThatMustCompleteNextFrameCompletesEverythingInOneFrame)
{
    ScriptedOperation held("held", m_Log), urgent("urgent", m_Log);
    // The operation at the head refuses activation, yet the urgent one queued behind it overrides
    // that and completes both.
    held.allowActivation = false;
    urgent.mustCompleteNextFrame = true;
    m_Manager.Enqueue(&held);
    m_Manager.Enqueue(&urgent);
    // This single call also has to wait for the loading thread, as nothing has been performed when
    // it starts.
    m_Manager.UpdatePerFrame();
    EXPECT_TRUE(held.IsDone());
    EXPECT_TRUE(urgent.IsDone());
    EXPECT_FALSE(m_Manager.HasWork());
}

TEST_F(PreloadManagerTest, AnOperationThatHoldsTheLoadingThreadIsCompletedBeforeTheNextIsPerformed)
{
    ScriptedOperation exclusive("exclusive", m_Log), next("next", m_Log);
    // The loading thread takes nothing more until this operation is completed. With the default,
    // as in the held-activation test, both operations are performed before the first completes.
    exclusive.canContinue = false;
    m_Manager.Enqueue(&exclusive);
    m_Manager.Enqueue(&next);
    ASSERT_TRUE(RunFramesUntil(m_Manager, [&] { return next.IsDone(); }));
    EXPECT_EQ(m_Log.Events(),
              (std::vector<std::string>{"perform exclusive", "complete exclusive", "perform next", "complete next"}));
}

TEST_F(PreloadManagerTest, StoppingFinishesWhatWasTakenAndAbandonsTheRest)
{
    TestThing* owner = CreateTestObject<TestThing>();
    ASSERT_NE(owner, nullptr);
    struct Waiter
    {
        std::vector<std::string> calls;
    } takenWaiter, abandonedWaiter;
    // The lambdas capture nothing, so they can be passed as plain functions. The waiter reaches
    // them through the user pointer.
    auto completion = [](Nuvra::Object&, void* user) { static_cast<Waiter*>(user)->calls.push_back("completion"); };
    auto cleanup = [](void* user) { static_cast<Waiter*>(user)->calls.push_back("cleanup"); };

    ScriptedOperation taken("taken", m_Log), abandoned("abandoned", m_Log);
    // Keeps the loading thread inside Perform, so it cannot take the second operation before the
    // stop begins.
    taken.holdPerform = true;
    taken.SetCoroutineCallback(completion, owner, &takenWaiter, cleanup);
    abandoned.SetCoroutineCallback(completion, owner, &abandonedWaiter, cleanup);
    m_Manager.Enqueue(&taken);
    m_Manager.Enqueue(&abandoned);
    // The count reaches 1 as soon as the operation is taken, while its Perform is still waiting.
    ASSERT_TRUE(RunFramesUntil(m_Manager, [&] { return m_Manager.GetLoadedCount() == 1; }));

    // Let the taken operation finish only once the stop is under way.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        taken.holdPerform = false;
    });
    m_Manager.Stop();
    release.join();

    EXPECT_FALSE(m_Manager.IsLoadingThreadRunning());
    EXPECT_TRUE(taken.IsDone());
    // Cleanup runs in both cases, completion only for the operation that finished. User data can
    // therefore be freed in the cleanup without leaking when a load is abandoned.
    EXPECT_EQ(takenWaiter.calls, (std::vector<std::string>{"completion", "cleanup"}));
    EXPECT_EQ(abandoned.GetState(), PreloadManagerOperation::kQueued);
    EXPECT_EQ(abandonedWaiter.calls, std::vector<std::string>{"cleanup"});
    EXPECT_EQ(abandoned.GetReferenceCount(), 1);
    EXPECT_EQ(taken.GetReferenceCount(), 1);
    EXPECT_FALSE(m_Manager.HasWork());

    // A later load starts the thread again.
    ScriptedOperation again("again", m_Log);
    m_Manager.Enqueue(&again);
    m_Manager.WaitForAll();
    EXPECT_TRUE(again.IsDone());
    DestroyObjectWithInstanceID(owner->GetInstanceID());
}

TEST_F(PreloadManagerTest, TheGlobalManagerIsCreatedOnFirstUseAndDeleted)
{
    // Asking for the pointer does not create the manager. The check needs a process in which no
    // global manager is alive at this point.
    EXPECT_EQ(GetPreloadManagerPtr(), nullptr);
    PreloadManager& manager = GetPreloadManager();
    EXPECT_EQ(&GetPreloadManager(), &manager);
    bool destroyed = false;
    // Made on the heap, unlike the other operations, because the last release deletes it. After
    // the test's own Release below, only the `destroyed` flag may be used.
    ScriptedOperation* operation = new ScriptedOperation("owned", m_Log);
    operation->destroyed = &destroyed;
    manager.Enqueue(operation);
    operation->Release();
    manager.WaitForAll();
    // The manager's reference was the last one.
    EXPECT_TRUE(destroyed);
    DeletePreloadManager();
    EXPECT_EQ(GetPreloadManagerPtr(), nullptr);
}
} // namespace

namespace
{
int gProceduralBusyFor = 0;
std::vector<bool> gProceduralUpdates;
// Together with the update below this models a fixed amount of work: the system is busy until the
// counter has been stepped down to 0.
bool FakeProceduralBusy()
{
    return gProceduralBusyFor > 0;
}
void FakeProceduralUpdate(bool integrateEverything)
{
    gProceduralUpdates.push_back(integrateEverything);
    --gProceduralBusyFor;
}
} // namespace

// Each integration step updates a busy procedural system: with the integrate-everything flag
// while waiting for all, without it in a frame's integration, and not at all once it is idle.
TEST_F(PreloadManagerTest, IntegrationStepsUpdateABusyProceduralSystem)
{
    const PreloadManager::ProceduralSteps steps{&FakeProceduralBusy, &FakeProceduralUpdate};
    PreloadManager::SetProceduralSteps(&steps);
    // Two updates' worth of work: the waited operation uses the first, the framed one the second,
    // and the idle one finds the counter at 0.
    gProceduralBusyFor = 2;
    gProceduralUpdates.clear();
    ScriptedOperation waited("waited", m_Log), framed("framed", m_Log), idle("idle", m_Log);
    m_Manager.Enqueue(&waited);
    m_Manager.WaitForAll();
    EXPECT_EQ(gProceduralUpdates, std::vector<bool>{true});
    m_Manager.Enqueue(&framed);
    EXPECT_TRUE(RunFramesUntil(m_Manager, [&] { return framed.IsDone(); }));
    EXPECT_EQ(gProceduralUpdates, (std::vector<bool>{true, false}));
    m_Manager.Enqueue(&idle);
    m_Manager.WaitForAll();
    EXPECT_EQ(gProceduralUpdates.size(), 2u);
    EXPECT_FALSE(PreloadManager::IsProceduralSystemBusy());
    PreloadManager::SetProceduralSteps(nullptr);
    // The fake would answer busy with this value, so a false result shows that it is no longer
    // asked.
    gProceduralBusyFor = 1;
    EXPECT_FALSE(PreloadManager::IsProceduralSystemBusy()) << "no system installed";
}
