/*
 * Exercises the Singleton base through three small managers: one counts constructions and inits,
 * one asks for its own instance during init, and one throws from its first init. get_Instance
 * creates the object on demand and runs OnInit, and DestroyInstance runs OnRelease and forgets the
 * object. Instances and counters are static, so the fixture clears them around each case.
 */
#include "game/framework/Singleton.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <gtest/gtest.h>

namespace
{
class CountingManager final : public Singleton<CountingManager>
{
public:
    // Static, so the counts survive the instance they describe.
    static inline int constructed = 0;
    static inline int initialised = 0;

    CountingManager() { ++constructed; }
    void OnInit() { ++initialised; }
};

// Reads its own getter from OnInit and counts releases.
class ReentrantManager final : public Singleton<ReentrantManager>
{
public:
    static inline ReentrantManager* seenInInit = nullptr;
    static inline int inits = 0;
    static inline int releases = 0;

    void OnInit()
    {
        Singleton<ReentrantManager>::OnInit();
        ++inits;
        // This works only because the instance is stored before the hook runs; otherwise the
        // nested call would find none and create another, without end.
        seenInInit = get_Instance();
    }
    void OnRelease()
    {
        ++releases;
        Singleton<ReentrantManager>::OnRelease();
    }
};

// Its init hook fails the first time.
class FailingInitManager final : public Singleton<FailingInitManager>
{
public:
    static inline int inits = 0;

    void OnInit()
    {
        ++inits;
        // Only the first run throws, so a repeated init would succeed and show up as a count of 2.
        if (inits == 1)
            Runtime::ThrowInvalidOperation("not ready");
    }
};

// Each case starts with no instance and fresh counters, and leaves no instance behind. The
// classes register once for the whole run: a second registration is an error.
class SingletonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A function-local static runs its initialiser once, however many cases call SetUp.
        // Registration has to come before any case creates an instance.
        static const bool registered = [] {
            Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("GameFrameworkTests.dll");
            Runtime::RegisterClass<CountingManager, System::Object>(image, "Tests", "CountingManager");
            Runtime::RegisterClass<ReentrantManager, System::Object>(image, "Tests", "ReentrantManager");
            Runtime::RegisterClass<FailingInitManager, System::Object>(image, "Tests", "FailingInitManager");
            return true;
        }();
        (void)registered;
        Forget();
    }
    void TearDown() override { Forget(); }

    static void Forget()
    {
        // Instances go first and counters second: destroying a ReentrantManager runs OnRelease,
        // which would raise a count that had already been zeroed.
        CountingManager::DestroyInstance();
        ReentrantManager::DestroyInstance();
        FailingInitManager::DestroyInstance();
        CountingManager::constructed = 0;
        CountingManager::initialised = 0;
        ReentrantManager::seenInInit = nullptr;
        ReentrantManager::inits = 0;
        ReentrantManager::releases = 0;
        FailingInitManager::inits = 0;
    }
};
} // namespace

TEST_F(SingletonTest, CreatesOneInstanceOnFirstUseAndKeepsIt)
{
    EXPECT_EQ(CountingManager::constructed, 0);
    CountingManager* first = CountingManager::get_Instance();
    // A collection between the two calls checks that the stored instance is kept alive; a count of
    // 1 afterwards shows that it was not built anew.
    Runtime::GarbageCollector::Collect();
    EXPECT_EQ(CountingManager::get_Instance(), first);
    EXPECT_EQ(CountingManager::constructed, 1);
    EXPECT_EQ(CountingManager::initialised, 1);
}

TEST_F(SingletonTest, InitSeesTheInstanceAndDestroyForgetsIt)
{
    EXPECT_FALSE(ReentrantManager::HasInstance());
    // Nothing to destroy: no hook runs.
    ReentrantManager::DestroyInstance();
    EXPECT_EQ(ReentrantManager::releases, 0);

    ReentrantManager* first = ReentrantManager::get_Instance();
    EXPECT_EQ(ReentrantManager::seenInInit, first);
    EXPECT_EQ(ReentrantManager::inits, 1);
    EXPECT_TRUE(ReentrantManager::HasInstance());
    ReentrantManager::DestroyInstance();
    EXPECT_EQ(ReentrantManager::releases, 1);
    EXPECT_FALSE(ReentrantManager::HasInstance());
    // A fresh instance, initialised again.
    ReentrantManager* second = ReentrantManager::get_Instance();
    // DestroyInstance leaves the counters alone, so 2 means one init for each of the two
    // instances.
    EXPECT_EQ(ReentrantManager::inits, 2);
    EXPECT_EQ(ReentrantManager::seenInInit, second);
}

TEST_F(SingletonTest, AFailingInitHookLeavesTheInstanceStoredAndIsNotRunAgain)
{
    // The exception from the hook passes through get_Instance to the caller. Managed exceptions
    // are thrown as pointers, hence the pointer type.
    EXPECT_THROW(FailingInitManager::get_Instance(), System::InvalidOperationException*);
    EXPECT_TRUE(FailingInitManager::HasInstance());
    // The second call finds the stored object and returns it without running the hook, so code
    // that catches the first failure gets an instance whose init never finished.
    FailingInitManager* kept = FailingInitManager::get_Instance();
    EXPECT_NE(kept, nullptr);
    EXPECT_EQ(FailingInitManager::get_Instance(), kept);
    EXPECT_EQ(FailingInitManager::inits, 1);
}
