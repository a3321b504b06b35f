/*
 * Covers the life of an object: its instance ID, its entry in the ID table, its flag word,
 * destruction, events, and the hooks to the persistent manager and the scripting wrapper. An
 * object gets an ID, is entered in the table at once or later by RegisterInstanceID, is found
 * through IDToPointer or Dereference, and leaves the table when destroyed. The ID counter, the
 * table and the hooks belong to the process, so tests that expect exact run-time IDs run in a
 * fresh one, and tests that install hooks take them out again.
 */
#include "engine/core/Objects/Object.h"

#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/core/Objects/ObjectHooks.h"
#include "engine/core/Threads/Thread.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unordered_map>
#include <vector>

using Nuvra::Object;

namespace
{
// Calls Produce alone, without the reset and wake-up that the log of CreateTestObject shows. An
// instance ID of 0 asks for a run-time ID. The classes are registered on each call so that a fresh
// child process has them too.
Object* ProduceThing(ObjectCreationMode mode = kCreateObjectDefault, int32_t instanceID = 0)
{
    RegisterObjectTestClasses();
    return Object::Produce(TestThing::kClassID, instanceID, kMemBaseObject, mode);
}

// Runs `body` in a fresh process (the run-time ID counter is process-wide and only falls).
template <class Body>
void InFreshProcess(Body body)
{
    // The "threadsafe" style starts the test binary again and runs up to this statement, so the
    // counter is untouched; the "fast" style forks and would inherit IDs already used by earlier
    // tests. The style is a global flag and is put back afterwards.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            body();
            exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}
} // namespace

TEST(ObjectInstanceID, RunTimeIDsStartAtMinus12AndFallByTwo)
{
    InFreshProcess([] {
        Object* a = ProduceThing();
        Object* b = ProduceThing();
        // Creation without the lock draws from the same counter.
        Object* c = ProduceThing(kCreateObjectDefaultNoLock);
        EXPECT_EQ(a->GetInstanceID(), -12);
        EXPECT_EQ(b->GetInstanceID(), -14);
        EXPECT_EQ(c->GetInstanceID(), -16);
        // The counter holds the last ID given out, not the next one.
        EXPECT_EQ(Object::GetRuntimeInstanceIDCounter(), -16);
        EXPECT_EQ(Object::IDToPointer(-14), b);
        // The engine's table is made for 131072 buckets.
        EXPECT_EQ(Object::GetInstanceIDTable().bucket_count(), 131072u);
        DestroySingleObject(a);
        DestroySingleObject(b);
        DestroySingleObject(c);
    });
}

TEST(ObjectInstanceID, RaisedFloorContinuesFromMinus10000)
{
    struct Case
    {
        int createdBefore;
        int32_t nextID;
    };
    // The counter is lowered to -10000 only while it is -9999 or higher.
    static const Case kCases[] = {{0, -10002}, {4995, -10002}, {4996, -10004}};
    // The n-th run-time ID is -10 - 2n. After 4995 objects the counter is exactly -10000, below
    // the limit, so raising changes nothing and -10002 follows. After 4996 it is at -10002, so the
    // next is -10004. With none created it jumps to -10000 first. The two cases around the limit
    // catch an off-by-one there.
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.createdBefore);
        InFreshProcess([&c] {
            std::vector<Object*> made;
            for (int i = 0; i < c.createdBefore; ++i)
                made.push_back(ProduceThing());
            Object::RaiseRuntimeInstanceIDFloor();
            Object* next = ProduceThing();
            EXPECT_EQ(next->GetInstanceID(), c.nextID);
            EXPECT_EQ(ProduceThing()->GetInstanceID(), c.nextID - 2);
        });
    }
}

TEST(ObjectInstanceIDTable, StartsWith131072BucketsAndKeepsFirstEntry)
{
    InstanceIDTable table;
    EXPECT_EQ(table.bucket_count(), 131072u);
    // The constructor takes an element count: one more doubles the buckets.
    EXPECT_EQ(InstanceIDTable(65536).bucket_count(), 262144u);

    // Made-up addresses, used as values to store and compare. They must not be dereferenced.
    Object* first = reinterpret_cast<Object*>(uintptr_t(0x1000));
    Object* second = reinterpret_cast<Object*>(uintptr_t(0x2000));
    EXPECT_TRUE(table.Insert(-12, first));
    // Insert refuses a key that is present and reports it by false; it does not overwrite.
    EXPECT_FALSE(table.Insert(-12, second));
    EXPECT_EQ(table.Find(-12), first);
    EXPECT_EQ(table.Find(-14), nullptr);
    EXPECT_TRUE(table.Erase(-12));
    EXPECT_FALSE(table.Erase(-12));
    EXPECT_EQ(table.Find(-12), nullptr);
    EXPECT_EQ(table.size(), 0u);
    // Many inserts after the erase still find every key.
    for (int32_t id = 2; id < 2000; id += 2)
        table.Insert(id, first);
    // All 999 keys are checked after the last insert, so entries lost in a later move to other
    // buckets would show up.
    for (int32_t id = 2; id < 2000; id += 2)
        ASSERT_EQ(table.Find(id), first) << id;
}

TEST(ObjectInstanceIDTable, FindAgreesWithAModelThroughCollisionsErasuresGrowthAndShrinking)
{
    // A small table so that probe chains are long, run past deleted buckets, grow and shrink.
    InstanceIDTable table(8);
    std::unordered_map<int32_t, Object*> model;
    // A fixed seed makes every run repeat the same steps, so a failing step number can be
    // reproduced. The seed must not be 0, since this generator would then return 0 forever.
    uint32_t x = 12345u;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    // Compares every key that the steps can use, present or absent, with the model. An ASSERT in
    // here leaves the lambda but not the test, so later steps still run after a mismatch.
    auto check = [&](int step) {
        for (int32_t id = -400; id <= 400; ++id)
        {
            auto it = model.find(id);
            ASSERT_EQ(table.Find(id), it == model.end() ? nullptr : it->second) << "id " << id << " step " << step;
        }
        // The keys reserved for empty and deleted buckets must not match such buckets, or a lookup
        // would return whatever pointer lies there.
        for (int32_t id : {INT32_MIN, INT32_MAX, InstanceIDTable::kEmptyKey, InstanceIDTable::kDeletedKey})
            ASSERT_EQ(table.Find(id), nullptr) << id;
    };
    check(0);
    for (int step = 1; step <= 3000; ++step)
    {
        // The remainder 0 to 800 becomes -400 to 400, the range check() covers. With so few keys,
        // repeated inserts and erasures of missing keys are common. The two reserved keys are
        // skipped, as a stored entry would look like a free bucket.
        int32_t id = int32_t(next() % 801) - 400;
        if (id == InstanceIDTable::kEmptyKey || id == InstanceIDTable::kDeletedKey || id == 0)
            continue;
        // Mostly inserts at first, mostly erasures later, so the table both grows and shrinks.
        const bool insert = next() % 100 < (step < 1500 ? 70u : 25u);
        // Each step has its own address, 16 bytes apart, so an insert that wrongly replaced an
        // existing entry would be seen as a different pointer.
        Object* object = reinterpret_cast<Object*>(uintptr_t(0x1000) + uintptr_t(step) * 16);
        if (insert)
            ASSERT_EQ(table.Insert(id, object), model.emplace(id, object).second);
        else
            ASSERT_EQ(table.Erase(id), model.erase(id) != 0);
        ASSERT_EQ(table.size(), model.size());
        // A full comparison takes over 800 lookups, so it runs every 250 steps, while the size is
        // compared after each operation.
        if (step % 250 == 0)
            check(step);
    }
    // The negative numbers only label the last two comparisons in a failure message.
    check(-1);
    // Every object erased: nothing is found, deleted buckets included.
    for (const auto& entry : model)
        table.Erase(entry.first);
    // Cleared after the loop, not inside it, because the loop walks the model itself.
    model.clear();
    check(-2);
}

TEST(ObjectTableLock, WorkerLookupTakesLockMainThreadLookupDoesNot)
{
    Object* thing = ProduceThing();
    const int32_t id = thing->GetInstanceID();

    // The test looks at the change in the count, since earlier tests have already taken the lock.
    const uint64_t beforeMain = Object::GetObjectTableLockCount();
    EXPECT_EQ(Object::IDToPointer(id), thing);
    EXPECT_EQ(PPtrBase::Dereference(id), thing);
    EXPECT_EQ(Object::GetObjectTableLockCount(), beforeMain);

    // Carries the ID to the worker and the results back. Expectations are checked on the main
    // thread, after the worker has finished.
    struct WorkerResult
    {
        int32_t id;
        Object* found;
        Object* dereferenced;
        uint64_t locksTaken;
    } result{id, nullptr, nullptr, 0};
    Thread worker;
    // The lambda captures nothing and gets its data through the void pointer.
    worker.Run(
        [](void* data) -> void* {
            WorkerResult& r = *static_cast<WorkerResult*>(data);
            const uint64_t before = Object::GetObjectTableLockCount();
            r.found = Object::IDToPointer(r.id);
            r.dereferenced = PPtrBase::Dereference(r.id);
            r.locksTaken = Object::GetObjectTableLockCount() - before;
            return nullptr;
        },
        &result);
    // Must come before the results are read: the worker writes to them without a lock, and they
    // live on this stack frame.
    worker.WaitForExit(false);
    EXPECT_EQ(result.found, thing);
    EXPECT_EQ(result.dereferenced, thing);
    // At least one lock for each of the two lookups; the exact number is left open.
    EXPECT_GE(result.locksTaken, 2u);
    DestroySingleObject(thing);
}

TEST(ObjectFlagWord, PacksLabelHideFlagsPersistenceAndClassID)
{
    Object* thing = ProduceThing();
    // Layout of the 32-bit word: the memory label below bit 14, hide flags in bits 14 to 19,
    // persistence in bit 20, and the class ID from bit 21 up. That leaves 11 bits for the class
    // ID, so at most 2047.
    const uint32_t classBits = uint32_t(TestThing::kClassID) << 21;
    EXPECT_EQ(thing->GetFlagWord(), classBits | kMemBaseObject);
    EXPECT_EQ(thing->GetCachedClassID(), TestThing::kClassID);

    struct Case
    {
        uint32_t hideFlags;
        bool persistent;
        uint32_t expected;
    };
    // 0x3D moved up by 14 gives 0xF4000. Without the mask, 0xFF would reach bits 20 and 21 and so
    // change persistence and the class ID.
    const Case kCases[] = {
        {0x00, false, classBits | kMemBaseObject},
        {0x3D, false, classBits | (0x3Du << 14) | kMemBaseObject},
        // Only the low 6 bits are hide flags; the others are dropped.
        {0xFF, false, classBits | (0x3Fu << 14) | kMemBaseObject},
        {0x01, true, classBits | (1u << 20) | (0x01u << 14) | kMemBaseObject},
    };
    // The same object goes through all cases, so each setter must also clear old bits: the last
    // case goes from 0x3F down to 0x01.
    for (const Case& c : kCases)
    {
        thing->SetHideFlags(c.hideFlags);
        thing->SetIsPersistent(c.persistent);
        EXPECT_EQ(thing->GetFlagWord(), c.expected) << c.hideFlags;
        EXPECT_EQ(thing->GetHideFlags(), c.hideFlags & 0x3Fu);
        EXPECT_EQ(thing->GetMemoryLabel(), kMemBaseObject);
        EXPECT_EQ(thing->IsPersistent(), c.persistent);
    }
    // Destroying a persistent object also calls on the persistent manager, which this test does
    // not want.
    thing->SetIsPersistent(false);
    DestroySingleObject(thing);
}

TEST(ObjectProduce, CreationModesAndRefusals)
{
    RegisterObjectTestClasses();
    // A refusal is reported as null, so callers must check the result.
    EXPECT_EQ(Object::Produce(17, 0, kMemBaseObject, kCreateObjectDefault), nullptr);
    EXPECT_EQ(Object::Produce(TestAbstractThing::kClassID, 0, kMemBaseObject, kCreateObjectDefault), nullptr);
    EXPECT_EQ(Object::Produce(Nuvra::NamedObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault), nullptr);

    // A loading thread's object keeps its ID and class bits but stays out of the table.
    Object* loaded = ProduceThing(kCreateObjectFromLoadingThread, 4242);
    EXPECT_EQ(loaded->GetInstanceID(), 4242);
    EXPECT_EQ(loaded->GetCachedClassID(), TestThing::kClassID);
    EXPECT_EQ(Object::IDToPointer(4242), nullptr);
    // Registration is the separate step that makes an object from a loading thread reachable by
    // its ID.
    Object::RegisterInstanceID(loaded);
    EXPECT_EQ(Object::IDToPointer(4242), loaded);

    // A second object with the same ID does not replace the first, and destroying it leaves
    // the first one reachable.
    Object* duplicate = ProduceThing(kCreateObjectDefault, 4242);
    EXPECT_EQ(Object::IDToPointer(4242), loaded);
    // Removal from the table has to check which object the entry holds; erasing by ID alone would
    // make the first object unreachable while it is still alive.
    DestroySingleObject(duplicate);
    EXPECT_EQ(Object::IDToPointer(4242), loaded);
    DestroySingleObject(loaded);
    EXPECT_EQ(Object::IDToPointer(4242), nullptr);
}

TEST(ObjectProduce, RunTimeCreationResetsThenWakesWithMode4)
{
    // The log is static and shared between tests, so it is cleared before the object is made.
    TestThing::s_Log.clear();
    TestThing* thing = CreateTestObject<TestThing>();
    ASSERT_NE(thing, nullptr);
    EXPECT_LT(thing->GetInstanceID(), 0);
    // Run-time IDs are negative and even. The remainder of a negative even number is 0 in C++, so
    // the check holds for them.
    EXPECT_EQ(thing->GetInstanceID() % 2, 0);
    EXPECT_EQ(TestThing::s_Log, (std::vector<std::string>{"Reset", "OnAfterLoad 4"}));
    DestroySingleObject(thing);
}

TEST(ObjectDestroy, LeavesTableBeforeCleanupAndRaisesDestroyEvent)
{
    TestThing* thing = CreateTestObject<TestThing>();
    const int32_t id = thing->GetInstanceID();
    // Drops the entries from creation, so the expected list starts with destruction.
    TestThing::s_Log.clear();

    struct Listener
    {
        // An entry is identified by function and user pointer together, so both are needed to
        // remove it.
        static void Removing(void* user, Object* sender, int type)
        {
            // Removing its own entry mid-walk must not disturb the walk.
            sender->RemoveEvent(&Removing, user);
            TestThing::Log("event " + std::to_string(type) + " removing");
        }
        static void Plain(void* user, Object* sender, int type)
        {
            // Ends in 1 if the sender still has its ID, which shows that a listener can identify
            // the dying object.
            TestThing::Log("event " + std::to_string(type) + " plain " + std::to_string(sender->GetInstanceID() != 0));
        }
    };
    int user = 0;
    thing->AddEvent(&Listener::Plain, &user);
    thing->AddEvent(&Listener::Removing, &user);
    EXPECT_TRUE(thing->HasEvent(&Listener::Plain, &user));
    // The right function with another user pointer does not count as the same entry.
    EXPECT_FALSE(thing->HasEvent(&Listener::Plain, nullptr));

    DestroySingleObject(thing);
    // Newest entry first; the event comes before the table removal and the cleanup.
    EXPECT_EQ(TestThing::s_Log, (std::vector<std::string>{"event 2 removing", "event 2 plain 1", "cleanup: unreachable",
                                                           "destructor"}));
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    EXPECT_EQ(PPtr<TestThing>(id).Get(), nullptr);
    // Destroying null is allowed and does nothing that this test would notice.
    DestroySingleObject(nullptr);
}

TEST(ObjectEvents, InvokeAndRemove)
{
    TestThing* thing = CreateTestObject<TestThing>();
    struct Counter
    {
        static void Count(void* user, Object*, int type) { *static_cast<int*>(user) += type; }
    };
    int a = 0;
    int b = 0;
    thing->AddEvent(&Counter::Count, &a);
    thing->AddEvent(&Counter::Count, &b);
    thing->InvokeEvent(3);
    thing->RemoveEvent(&Counter::Count, &a);
    thing->InvokeEvent(5);
    // The first counter saw only the 3 before its removal; the second saw both, 3 + 5 = 8.
    // Removing one entry must leave the other, which has the same function, in place.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 8);
    EXPECT_FALSE(thing->HasEvent(&Counter::Count, &a));
    DestroySingleObject(thing);
}

namespace
{
// Holds the calls in the order they came and the object that the "find" hook hands out.
struct HookLog
{
    std::vector<std::string> calls;
    Object* produced = nullptr;
};
// The hooks get no user pointer, so they reach the current log through this. It must be set
// whenever they are installed.
HookLog* s_Hooks = nullptr;

PersistentManagerHooks RecordingPersistentHooks()
{
    PersistentManagerHooks hooks{};
    // Logs the request and loads nothing, so a lookup that gets this far still ends in null.
    hooks.readObject = [](int32_t id) -> Object* {
        s_Hooks->calls.push_back("read " + std::to_string(id));
        return nullptr;
    };
    hooks.findLoadedNotIntegrated = [](int32_t id) -> Object* {
        s_Hooks->calls.push_back("find " + std::to_string(id));
        return s_Hooks->produced;
    };
    hooks.isInstanceIDAvailable = [](int32_t id) {
        s_Hooks->calls.push_back("available " + std::to_string(id));
        return id == 77;
    };
    hooks.makeObjectUnpersistent = [](int32_t id, int mode) {
        s_Hooks->calls.push_back("unpersist " + std::to_string(id) + " " + std::to_string(mode));
    };
    return hooks;
}

// Sets the log pointer before installing the hooks and clears it after removing them, so no hook
// can run without a log. The destructor does this even when an assertion ends the test early.
struct ScopedPersistentHooks
{
    ScopedPersistentHooks()
    {
        s_Hooks = &log;
        const PersistentManagerHooks hooks = RecordingPersistentHooks();
        SetPersistentManagerHooks(&hooks);
    }
    ~ScopedPersistentHooks()
    {
        SetPersistentManagerHooks(nullptr);
        s_Hooks = nullptr;
    }
    HookLog log;
};
} // namespace

TEST(ObjectPersistence, ResolutionAsksThePersistentManagerOnlyForFileIDs)
{
    ScopedPersistentHooks hooks;
    EXPECT_EQ(PPtrBase::Dereference(0), nullptr);
    // An unknown run-time ID, being negative, is not in any file, so it fails without a read. Of
    // the three lookups, only 55 appears as "read" in the log.
    EXPECT_EQ(PPtrBase::Dereference(-999998), nullptr);
    EXPECT_EQ(PPtrBase::Dereference(55), nullptr);
    EXPECT_FALSE(IsObjectAvailable(0));
    EXPECT_TRUE(IsObjectAvailable(77));
    EXPECT_FALSE(IsObjectAvailable(-999998));
    // Threaded resolution never loads; it takes what a loading thread produced.
    Object* produced = ProduceThing(kCreateObjectFromLoadingThread, 9090);
    hooks.log.produced = produced;
    // The object is not in the table, so it is found through the "find" hook. The log has no "read
    // 9090", which proves nothing was loaded.
    EXPECT_EQ(Object::IDToPointerThreadSafe(9090, true), produced);
    EXPECT_EQ(hooks.log.calls, (std::vector<std::string>{"read 55", "available 77", "available -999998", "find 9090"}));
    hooks.log.calls.clear();

    Object* persistent = ProduceThing();
    persistent->SetIsPersistent(true);
    const int32_t id = persistent->GetInstanceID();
    // A live persistent object is reported with mode 1. Destroying by an ID that has no object
    // loaded still reports it, with mode 0.
    DestroySingleObject(persistent);
    DestroyObjectWithInstanceID(-999998);
    EXPECT_EQ(hooks.log.calls,
              (std::vector<std::string>{"unpersist " + std::to_string(id) + " 1", "unpersist -999998 0"}));
    hooks.log.produced = nullptr;
    // The produced object was not entered in the table and is deleted directly, with the table
    // lock held. The lock is declared after the hooks, so it is released before they are removed.
    Object::TableAutoLock lock;
    Object::DeleteObject(produced);
}

TEST(ObjectPersistence, ClearLoadedInstanceIDsZeroesLiveOnes)
{
    Object* live = ProduceThing();
    const int32_t id = live->GetInstanceID();
    int32_t ids[] = {id, 31337, 0};
    // Only IDs with an object in the table become 0. 31337 has none and stays, so what remains are
    // the IDs still to be loaded.
    Object::ClearLoadedInstanceIDs(ids, 3);
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[1], 31337);
    DestroyObjectWithInstanceID(id);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
}

namespace
{
// Reached by the wrapper hooks, which have no user pointer for it; it points to a local of the
// test and is reset there.
std::vector<std::string>* s_WrapperLog = nullptr;
uint32_t s_NextHandle = 0;
} // namespace

TEST(ObjectScriptingWrapper, HandleIsTakenAndGivenBack)
{
    std::vector<std::string> log;
    s_WrapperLog = &log;
    s_NextHandle = 100;
    ScriptingWrapperHooks hooks{};
    hooks.acquireStrongHandle = [](void*) -> uint32_t {
        s_WrapperLog->push_back("acquire " + std::to_string(s_NextHandle));
        // Returns the number just logged and then steps on, so the first wrapper gets 100 and the
        // second 101.
        return s_NextHandle++;
    };
    hooks.releaseHandle = [](uint32_t handle) { s_WrapperLog->push_back("release " + std::to_string(handle)); };
    hooks.clearNativeObject = [](void*) { s_WrapperLog->push_back("clear native"); };
    SetScriptingWrapperHooks(&hooks);

    // Only the addresses count; these stand in for wrapper objects, and the hooks ignore the
    // pointers they receive.
    int wrapperA = 0;
    int wrapperB = 0;
    Object* thing = ProduceThing();
    thing->SetCachedScriptingObject(&wrapperA);
    EXPECT_EQ(thing->GetCachedScriptingObject(), &wrapperA);
    EXPECT_EQ(thing->GetGCHandle(), 100u);
    // Replacing the wrapper gives the old handle back.
    thing->SetCachedScriptingObject(&wrapperB);
    // On destruction the wrapper is cut off from the native object first, and its handle is given
    // back after that.
    DestroySingleObject(thing);
    SetScriptingWrapperHooks(nullptr);
    s_WrapperLog = nullptr;
    // Release 100 comes before acquire 101: the old handle is given back before a new one is
    // taken, so an object does not hold two at a time.
    EXPECT_EQ(log, (std::vector<std::string>{"acquire 100", "release 100", "acquire 101", "clear native",
                                             "release 101"}));
}
