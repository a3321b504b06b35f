/*
 * Checks which callbacks RuntimeStaticRegistry runs, in what order and how often. Recorder objects
 * push their names into two logs owned by the fixture, so a test registers entries, runs
 * InitializeAll or DestroyAll and compares a whole log with the expected sequence. Each test gets
 * a fresh registry and empty logs, which is why exact counts can be asserted.
 */
#include "engine/core/Utilities/RuntimeStaticRegistry.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Each entry's object: records its name into a shared log when created or destroyed.
struct Recorder
{
    std::string name;
    std::vector<std::string>* created;
    std::vector<std::string>* destroyed;
};

void RecordCreate(void* object)
{
    Recorder* recorder = static_cast<Recorder*>(object);
    recorder->created->push_back(recorder->name);
}

void RecordDestroy(void* object)
{
    Recorder* recorder = static_cast<Recorder*>(object);
    recorder->destroyed->push_back(recorder->name);
}

class RuntimeStaticRegistryTest : public testing::Test
{
protected:
    // The registry is handed a raw pointer, so each Recorder gets its own heap allocation: growing
    // the vector moves the unique_ptrs but leaves the addresses already registered valid.
    Recorder* Add(const std::string& name, int order, bool withCreate = true)
    {
        recorders.push_back(std::make_unique<Recorder>(Recorder{name, &created, &destroyed}));
        registry->Register(withCreate ? &RecordCreate : nullptr, &RecordDestroy, order,
                           recorders.back().get());
        return recorders.back().get();
    }

    std::unique_ptr<RuntimeStaticRegistry> registry = std::make_unique<RuntimeStaticRegistry>();
    std::vector<std::unique_ptr<Recorder>> recorders;
    std::vector<std::string> created;
    std::vector<std::string> destroyed;
};

using Names = std::vector<std::string>;

TEST_F(RuntimeStaticRegistryTest, CreatesByOrderAndDestroysInReverse)
{
    Add("two", 2);
    Add("zero", 0);
    Add("minus one", -1);
    registry->InitializeAll();
    EXPECT_EQ(created, (Names{"minus one", "zero", "two"}));
    registry->DestroyAll();
    EXPECT_EQ(destroyed, (Names{"two", "zero", "minus one"}));
    EXPECT_EQ(registry->GetCount(), 3);
}

TEST_F(RuntimeStaticRegistryTest, EqualOrdersKeepRegistrationOrder)
{
    Add("a", 1);
    Add("b", 0);
    Add("c", 1);
    Add("d", 0);
    // The smallest int, written as a subtraction because 2147483648 does not fit an int literal.
    // Comparing orders by subtracting them would overflow on this entry; it has to come out first.
    Add("e", -2147483647 - 1);
    registry->InitializeAll();
    EXPECT_EQ(created, (Names{"e", "b", "d", "a", "c"}));
}

TEST_F(RuntimeStaticRegistryTest, EntryWithoutCreateIsStillDestroyed)
{
    Add("created", 0);
    Add("owner-made", 1, false);
    // With both callbacks null, this entry must be skipped by both passes. Its order of 5 makes it
    // the first one the destroy pass meets.
    registry->Register(nullptr, nullptr, 5, nullptr);
    registry->InitializeAll();
    EXPECT_EQ(created, (Names{"created"}));
    registry->DestroyAll();
    EXPECT_EQ(destroyed, (Names{"owner-made", "created"}));
}

TEST_F(RuntimeStaticRegistryTest, DestroyRunsForEntriesNeverCreated)
{
    Add("a", 0);
    Add("b", 1);
    // No create pass has run, so a destroy callback must itself cope with an object that was never
    // created.
    registry->DestroyAll();
    EXPECT_TRUE(created.empty());
    EXPECT_EQ(destroyed, (Names{"b", "a"}));
}

TEST_F(RuntimeStaticRegistryTest, SecondPassCreatesOnlyNewEntries)
{
    Add("first", 0);
    registry->InitializeAll();
    // In a single pass -5 would come before 0, but "first" is already created, so the log reads
    // "first", "late". The third pass finds nothing new and adds no names.
    Add("late", -5);
    registry->InitializeAll();
    registry->InitializeAll();
    EXPECT_EQ(created, (Names{"first", "late"}));
    // The second pass sorted the late entry before the first one.
    registry->DestroyAll();
    EXPECT_EQ(destroyed, (Names{"first", "late"}));
}

// A create callback that registers another entry: the pass reaches it too, after the sorted ones.
struct ChainingRecorder
{
    Recorder self;
    RuntimeStaticRegistry* registry;
    Recorder* child;
};

void CreateAndRegisterChild(void* object)
{
    ChainingRecorder* chaining = static_cast<ChainingRecorder*>(object);
    RecordCreate(&chaining->self);
    // Order -100 is lower than that of "parent" (3) and "after" (4), yet the child is created
    // last: an entry added during a pass does not move ahead of those already sorted.
    chaining->registry->Register(&RecordCreate, &RecordDestroy, -100, chaining->child);
}

TEST_F(RuntimeStaticRegistryTest, EntriesRegisteredDuringThePassAreCreatedInIt)
{
    Recorder child{"child", &created, &destroyed};
    ChainingRecorder parent{{"parent", &created, &destroyed}, registry.get(), &child};
    registry->Register(&CreateAndRegisterChild, nullptr, 3, &parent);
    Add("after", 4);
    registry->InitializeAll();
    EXPECT_EQ(created, (Names{"parent", "after", "child"}));
    EXPECT_EQ(registry->GetCount(), 3);
}

TEST_F(RuntimeStaticRegistryTest, RegistrationBeyondTheTableTraps)
{
    for (int i = 0; i < RuntimeStaticRegistry::kMaxEntries; ++i)
        registry->Register(nullptr, nullptr, i, nullptr);
    EXPECT_EQ(registry->GetCount(), 350);
    // The statement runs in a child process, so the trap ends only the child. The table is full at
    // this point, and this one extra registration must raise SIGILL.
    EXPECT_EXIT(registry->Register(nullptr, nullptr, 0, nullptr), testing::KilledBySignal(SIGILL), "");
}
} // namespace
