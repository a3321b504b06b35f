/*
 * Follows the lifetime of an object held by RuntimeStatic: empty after construction, filled by
 * Register, by a registry pass or by an explicit Create, and emptied by Destroy. Counted tallies
 * constructions and destructions in static counters, which shows whether an instance was made
 * twice or left alive. The fixture gives each test its own registry; the last test uses the
 * process-wide one and therefore runs in a child process.
 */
#include "engine/core/Utilities/RuntimeStatic.h"

#include "engine/core/Utilities/RuntimeStaticRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace
{
struct Counted
{
    static inline int constructed = 0;
    static inline int destroyed = 0;
    Counted() { ++constructed; }
    ~Counted() { ++destroyed; }
    int value = 17;
};

class RuntimeStaticTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The counters are static and outlive each test, so without this reset the exact counts
        // below would depend on which tests ran earlier.
        Counted::constructed = 0;
        Counted::destroyed = 0;
    }

    std::unique_ptr<RuntimeStaticRegistry> registry = std::make_unique<RuntimeStaticRegistry>();
};

TEST_F(RuntimeStaticTest, ModeOneIsCreatedInThePassAndDestroyedAfter)
{
    RuntimeStatic<Counted> holder(kMemUtility);
    holder.Register(*registry, "LogMessages", "Logging", kRuntimeStaticCreateInPass, 0);
    EXPECT_FALSE(holder.IsCreated());
    EXPECT_EQ(registry->GetCount(), 1);

    registry->InitializeAll();
    ASSERT_TRUE(holder.IsCreated());
    EXPECT_EQ(holder->value, 17);
    // Counted holds a single int, so the multiple of 16 comes from the holder's default alignment
    // and not from the type.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(holder.Get()) % 16, 0u);
    EXPECT_EQ(holder.GetLabel(), kMemUtility);
    EXPECT_EQ(holder.GetAlignment(), 16);

    registry->DestroyAll();
    EXPECT_FALSE(holder.IsCreated());
    EXPECT_EQ(Counted::constructed, 1);
    EXPECT_EQ(Counted::destroyed, 1);
}

TEST_F(RuntimeStaticTest, ModeOneCreatedEarlyByItsOwnerIsNotCreatedAgain)
{
    RuntimeStatic<Counted> holder(kMemUtility);
    holder.Register(*registry, "early", "", kRuntimeStaticCreateInPass, 0);
    // The entry is still in the registry, so the pass does reach this holder. It must keep the
    // existing instance: same pointer, one construction.
    holder.Create();
    Counted* early = holder.Get();
    registry->InitializeAll();
    EXPECT_EQ(holder.Get(), early);
    EXPECT_EQ(Counted::constructed, 1);
    registry->DestroyAll();
    EXPECT_EQ(Counted::destroyed, 1);
}

TEST_F(RuntimeStaticTest, ModeZeroCreatesAtOnceAndOtherModesLeaveItToTheOwner)
{
    RuntimeStatic<Counted> now(kMemShader);
    now.Register(*registry, "", "", kRuntimeStaticCreateNow, -1);
    EXPECT_TRUE(now.IsCreated());
    EXPECT_EQ(Counted::constructed, 1);

    RuntimeStatic<Counted> byOwner(kMemShader);
    // Mode 7 creates neither in Register nor in the pass, so the constructed count stays at the 1
    // that came from the first holder.
    byOwner.Register(*registry, "", "", 7, 0);
    registry->InitializeAll();
    EXPECT_FALSE(byOwner.IsCreated());
    EXPECT_EQ(Counted::constructed, 1);

    // Every mode registers the destroy callback.
    byOwner.Create();
    registry->DestroyAll();
    EXPECT_FALSE(now.IsCreated());
    EXPECT_FALSE(byOwner.IsCreated());
    EXPECT_EQ(Counted::destroyed, 2);
    // Destroying the instances does not remove their entries from the registry.
    EXPECT_EQ(registry->GetCount(), 2);
}

TEST_F(RuntimeStaticTest, DestroyWithoutInstanceDoesNothing)
{
    RuntimeStatic<Counted> holder(kMemUtility);
    // Destroy is called once before any instance exists and twice after Create; only the call that
    // finds an instance may run the destructor.
    holder.Destroy();
    holder.Create();
    holder.Destroy();
    holder.Destroy();
    EXPECT_EQ(Counted::constructed, 1);
    EXPECT_EQ(Counted::destroyed, 1);
}

TEST_F(RuntimeStaticTest, NamesAreCutTo31Characters)
{
    const struct
    {
        const char* given;
        std::string kept;
    } cases[] = {
        {"LogMessages", "LogMessages"},
        {"0123456789012345678901234567890", "0123456789012345678901234567890"},
        {"0123456789012345678901234567890123456789", "0123456789012345678901234567890"},
        {"", ""},
        {nullptr, ""},
    };
    // The second name has exactly 31 characters and stays whole, the 40-character one loses its
    // last nine, and a null name reads back as an empty string.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kept);
        RuntimeStatic<Counted> holder(kMemUtility);
        holder.Register(*registry, c.given, c.given, kRuntimeStaticCreateByOwner, 0);
        EXPECT_EQ(std::string(holder.GetName()), c.kept);
        EXPECT_EQ(std::string(holder.GetAreaName()), c.kept);
    }
}

// The free functions work on the process-wide table, which the rest of the process shares:
// exercised in a fresh child process.
int gChainedCreates = 0;
void CountChainedCreate(void*)
{
    ++gChainedCreates;
}

void RunProcessWideScenario()
{
    // Static storage keeps the holder's address valid for the process-wide table until the process
    // ends.
    static RuntimeStatic<Counted> holder(kMemUtility);
    holder.Register("ProcessWide", "Tests", kRuntimeStaticCreateInPass, 0);
    // The call returns its first argument, 42, so a registration can sit inside an expression that
    // yields a value.
    const int value = RegisterRuntimeStaticChained(42, &CountChainedCreate, nullptr, 1, nullptr);
    const int countBefore = GetRuntimeStaticRegistry().GetCount();
    InitializeRuntimeStatics();
    const bool created = holder.IsCreated() && gChainedCreates == 1;
    // A repeated pass must not run the chained callback again, hence the second check that
    // gChainedCreates is 1. The count before the pass is tested with >= 2 because other code in
    // the process may register entries too.
    InitializeRuntimeStatics();
    DestroyRuntimeStatics();
    const bool ok = value == 42 && countBefore >= 2 && created && gChainedCreates == 1 &&
                    !holder.IsCreated() && Counted::destroyed == 1;
    // The exit code carries the outcome to the parent, which cannot see the child's variables.
    exit(ok ? 0 : 1);
}

TEST_F(RuntimeStaticTest, ProcessWideRegistryServesTheFreeFunctions)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // The threadsafe style starts the test binary anew for the child and does not fork the current
    // state, so earlier tests cannot have touched the process-wide table. The previous style is
    // put back afterwards for the tests that follow.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunProcessWideScenario(), testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}
} // namespace
