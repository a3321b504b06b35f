/*
 * Runs the persistent manager against real serialized files in a temporary folder. A test first
 * builds its fixture files, whose references are made-up IDs translated by the fixture's own hook,
 * then calls StartManager, which removes that hook, so files with such references must be written
 * before it. Objects are loaded by dereferencing a PPtr, by loading a whole file or by a list of
 * IDs; the last two leave them in the threaded-object map until the main thread integrates them.
 * TearDown destroys the file objects before the manager, because the next manager hands out the
 * same IDs.
 */
#include "engine/serialize/PersistentManager.h"

#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/ObjectHooks.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/serialize/LoadProgress.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/SerializedFile.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"
#include "tests/engine/serialize/FixtureReferenceTestSupport.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

using Nuvra::Object;

namespace
{
// Dereferences its target while it is being read, as a careless transfer would.
class DereferencingThing : public TestThing
{
public:
    // Class IDs 310 to 312 belong to the test classes of this suite.
    static constexpr int32_t kClassID = 311;
    DereferencingThing(MemLabel label, ObjectCreationMode mode) : TestThing(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override
    {
        // The base must be transferred first: it reads m_Target, which is dereferenced next.
        TestThing::TransferFields(transfer);
        // The same method runs when the fixture is written, where the target is only a made-up ID
        // that must not be dereferenced.
        if (transfer.IsReading())
            s_SeenDuringRead = m_Target.Get();
    }
    static void RegisterClassRecord()
    {
        // Also passes the base class's own registration function, so that TestThing can be
        // registered first if needed.
        RegisterClassWithBase(kClassID, TestThing::kClassID, &TestThing::RegisterClassRecord, "DereferencingThing",
                              sizeof(DereferencingThing), &ProduceObjectOfClass<DereferencingThing>, false);
    }
    // Static because the object does not exist before the read. The test sets it to a non-null
    // marker first, which tells a refused dereference, giving null, from a transfer that never
    // ran.
    static inline Object* s_SeenDuringRead = nullptr;
};

// Resolves its target while it is read, as a transfer on the loading path may (a transform's
// children, a game object's components).
class ResolvingThing : public TestThing
{
public:
    static constexpr int32_t kClassID = 310;
    ResolvingThing(MemLabel label, ObjectCreationMode mode) : TestThing(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override
    {
        TestThing::TransferFields(transfer);
        // Unlike PPtr::Get, this call is allowed during a read. It is given the transfer and the
        // instance ID that the base class has just read.
        if (transfer.IsReading())
            m_Resolved = PPtrBase::DereferenceDuringTransfer(transfer, m_Target.GetInstanceID());
    }
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, TestThing::kClassID, &TestThing::RegisterClassRecord, "ResolvingThing",
                              sizeof(ResolvingThing), &ProduceObjectOfClass<ResolvingThing>, false);
    }
    // The pointer seen during the read itself, so a test can compare it with the object finally
    // registered under that ID. Null if nothing was resolved.
    Object* m_Resolved = nullptr;
};

// Counts its post-load hooks and the threads they ran on, without touching shared logs from the
// loading thread.
class CountingThing : public TestThing
{
public:
    static constexpr int32_t kClassID = 312;
    CountingThing(MemLabel label, ObjectCreationMode mode) : TestThing(label, mode) {}
    ~CountingThing() override = default;
    int32_t GetClassID() const override { return kClassID; }
    void Reset() override { m_Count = 0; }
    // May be called on any thread, so what it shares between objects is atomic and no EXPECT is
    // used here; the test checks the counters at the end.
    void OnAfterLoad(int mode) override
    {
        // Other modes are not counted, so exactly 1 means one load from a file.
        if (mode == kLoadModeFromFile)
            ++m_Woken;
        if (std::this_thread::get_id() != s_MainThread)
            s_WokenOffMainThread.fetch_add(1);
        // The object must already be found under its ID when the hook runs, because hooks may look
        // up objects by ID.
        if (Object::IDToPointer(GetInstanceID()) != this)
            s_WokenUnregistered.fetch_add(1);
    }
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, TestThing::kClassID, &TestThing::RegisterClassRecord, "CountingThing",
                              sizeof(CountingThing), &ProduceObjectOfClass<CountingThing>, false);
    }
    // A plain int is enough: each object has its own, and the test reads it after the loader
    // thread was joined.
    int m_Woken = 0;
    // Has to be set by the test before the loader starts, or the thread comparison means nothing.
    static inline std::thread::id s_MainThread;
    static inline std::atomic<int> s_WokenOffMainThread{0};
    static inline std::atomic<int> s_WokenUnregistered{0};
};

void RegisterPersistentManagerTestClasses()
{
    RegisterObjectTestClasses();
    // The three classes are registered together, so finding one of them stands for all. A repeated
    // SetUp stops here.
    if (FindClassByID(DereferencingThing::kClassID) != nullptr)
        return;
    RegisterClassCallback(DereferencingThing::kClassID, &DereferencingThing::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    RegisterClassCallback(CountingThing::kClassID, &CountingThing::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(ResolvingThing::kClassID, &ResolvingThing::RegisterClassRecord, nullptr, nullptr, nullptr);
    // The callbacks above take effect only once the registry is initialised, so this comes last.
    InitializeClassRegistry();
}

// A test object (not registered) with the given fields, destroyed after it was written.
template <class T = TestThing>
void AddThing(SerializedFileBuilder& builder, int64_t pathID, int32_t count, int32_t targetID = 0,
              const char* name = "")
{
    // Produced in the loading-thread mode, which leaves it out of the instance ID table; for that
    // reason it is destroyed as a prepared object below and not by ID.
    T* thing = static_cast<T*>(ProduceObjectOfClass<T>(kMemBaseObject, kCreateObjectFromLoadingThread));
    thing->SetName(name);
    thing->m_Count = count;
    // Either 0 for no reference or an ID from FixtureReference, which the fixture hook turns into
    // a (file ID, path ID) pair on writing.
    thing->m_Target.SetInstanceID(targetID);
    // The builder has to take the object's data during this call, since the object is gone right
    // after it.
    builder.AddObject(pathID, *thing);
    Object::DestroyPreparedObject(thing);
}

// Gives each test its own folder, the fixture hook and, on request, a fresh manager. The order is
// fixed: write the fixtures, call StartManager, then load.
class PersistentManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterPersistentManagerTestClasses();
        // Created by the first test that needs it and left in place for the later ones.
        if (GetFileSystem() == nullptr)
            CreateFileSystem();
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/persistent-manager-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
        m_FixtureHooks.instanceIDToSerializedObjectIdentifier = &FixtureIDToIdentifier;
        // The hooks are held by pointer to a member of this fixture, so they must be taken out
        // again before the fixture dies. The other hooks stay null.
        SetPersistentManagerHooks(&m_FixtureHooks);
        TestThing::s_Log.clear();
    }

    void TearDown() override
    {
        // Needed even when a test never started a manager, as the fixture's own hooks are then
        // still installed.
        SetPersistentManagerHooks(nullptr);
        if (GetPersistentManagerPtr() != nullptr)
        {
            // File objects have positive IDs; a later test's manager hands the same IDs out again.
            std::vector<int32_t> loaded;
            // The IDs are collected first because destroying an object changes the table being
            // walked. Objects made at run time have negative IDs and are not touched.
            for (const auto& item : Object::GetInstanceIDTable())
                if (item.first > 0)
                    loaded.push_back(item.first);
            for (int32_t id : loaded)
                DestroyObjectWithInstanceID(id);
            // Comes after the objects are gone, as destroying a file object still tells the
            // manager about it.
            CleanupPersistentManager();
        }
        EXPECT_EQ(GetPersistentManagerPtr(), nullptr);
        std::filesystem::remove_all(m_Folder);
        // Made-up IDs are counted from the size of this map, so clearing it lets the next test
        // start at -200000 again.
        FixtureReferences().clear();
    }

    std::string Path(const char* name) const { return m_Folder + "/" + name; }
    std::string Write(const SerializedFileBuilder& builder, const char* name) const
    {
        const std::string path = Path(name);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(builder.WriteToFile(path.c_str()));
        return path;
    }
    // Fixtures are written; from here on the manager's hooks are in place.
    PersistentManager& StartManager()
    {
        // After this line a FixtureReference ID is no longer translated, so a builder given one
        // would not write the intended pair.
        SetPersistentManagerHooks(nullptr);
        return *CreatePathNamePersistentManager();
    }

    std::string m_Folder;
    PersistentManagerHooks m_FixtureHooks{};
};

// Checks the name table: an index is given out per distinct name, ignoring case, and the spelling
// first seen is the one kept.
TEST_F(PersistentManagerTest, NamesMatchCaseInsensitivelyAndKeepTheirFirstForm)
{
    PathNamePersistentManager& manager = static_cast<PathNamePersistentManager&>(StartManager());
    EXPECT_EQ(manager.InsertPathName("Assets/Level1", true), 0);
    EXPECT_EQ(manager.InsertPathName("assets/LEVEL1", true), 0);
    EXPECT_EQ(manager.GetPathName(0), "Assets/Level1");
    // With false the call only looks the name up. That it registered nothing shows in the next
    // line, where "other" gets index 1 and not 2.
    EXPECT_EQ(manager.InsertPathName("never/seen", false), -1);
    EXPECT_EQ(manager.InsertPathName("other", true), 1);

    ExternalReference reference;
    reference.pathName = "ASSETS/level1";
    reference.type = 3;
    reference.guid = GUID{{1, 2, 3, 4}};
    // The reference is found by its name alone; its type and GUID do not make it a different file.
    EXPECT_EQ(manager.InsertExternalReference(reference, false), 0);
    const ExternalReference back = manager.GetExternalReference(1);
    EXPECT_EQ(back.pathName, "other");
    // Index 1 was registered from a plain name, so its type is 0.
    EXPECT_EQ(back.type, 0);

    // Forgetting an unknown name registers nothing.
    EXPECT_FALSE(manager.ForgetStreamObjects("unknown"));
    EXPECT_EQ(manager.InsertPathName("unknown", false), -1);
}

TEST_F(PersistentManagerTest, FileObjectsGetEvenPositiveIDsAndTheFloorIsRaisedOnce)
{
    PersistentManager& manager = StartManager();
    // Each new (file, path ID) pair takes the next even number: 2, then 4. Asking for a known
    // pair, in any case, returns its first ID.
    EXPECT_EQ(manager.GetInstanceIDOfObject("a", 5), 2);
    EXPECT_EQ(manager.GetInstanceIDOfObject("a", 9), 4);
    EXPECT_EQ(manager.GetInstanceIDOfObject("A", 5), 2);
    manager.RaiseInstanceIDCounters();
    // The floor is now 10000, so the next ID is 10002; IDs already given out, such as 4, stay
    // valid below.
    EXPECT_EQ(manager.GetInstanceIDOfObject("b", 1), 10002);
    EXPECT_LE(Object::GetRuntimeInstanceIDCounter(), -10000);

    SerializedObjectIdentifier identifier;
    ASSERT_TRUE(manager.InstanceIDToIdentifier(4, identifier));
    EXPECT_EQ(identifier, SerializedObjectIdentifier(0, 9));
    // 6 would have been the next ID before the raise but was never given out; the failed lookup
    // also resets the identifier's file index to -1.
    EXPECT_FALSE(manager.InstanceIDToIdentifier(6, identifier));
    EXPECT_EQ(identifier.serializedFileIndex, -1);
}

// File A: path 1 refers into file B (external 1, path 3), path 2 refers to path 1 of A, path 4
// names a file ID A does not have. File B: path 3.
class TwoFileTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        // The base must go first: it makes the folder and installs the hook that the references
        // below are written through.
        PersistentManagerTest::SetUp();
        SerializedFileBuilder b;
        AddThing(b, 3, 33, 0, "in B");
        // B is written before A because A stores B's path as its external.
        m_PathB = Write(b, "fileB");

        SerializedFileBuilder a;
        a.AddExternal(m_PathB);
        // File ID 1 means A's first external, which is B; file ID 0 in the next object means A
        // itself.
        AddThing(a, 1, 11, FixtureReference(1, 3), "first");
        AddThing(a, 2, 22, FixtureReference(0, 1), "second");
        AddThing(a, 4, 44, FixtureReference(9, 1), "dangling");
        m_PathA = Write(a, "fileA");
    }
    std::string m_PathA;
    std::string m_PathB;
};

// Follows one object from a bare ID to a loaded object, then follows its references.
TEST_F(TwoFileTest, ObjectsLoadOnDereferenceAndKeepTheirInstanceID)
{
    PersistentManager& manager = StartManager();
    const int32_t id = manager.GetInstanceIDOfObject(m_PathA.c_str(), 1);
    EXPECT_GT(id, 0);
    EXPECT_EQ(id % 2, 0);
    // Asking for an ID only creates the mapping; the object is not loaded until the pointer is
    // dereferenced.
    EXPECT_EQ(Object::IDToPointer(id), nullptr);

    PPtr<TestThing> pointer(id);
    TestThing* first = pointer.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetInstanceID(), id);
    EXPECT_EQ(first->m_Count, 11);
    EXPECT_STREQ(first->GetName(), "first");
    EXPECT_TRUE(first->IsPersistent());
    EXPECT_EQ(Object::IDToPointer(id), first);
    EXPECT_EQ(manager.GetInstanceIDOfObject(m_PathA.c_str(), 1), id);
    EXPECT_EQ(pointer.Get(), first);
    // The log was cleared in SetUp, so one entry proves that the second Get returned the loaded
    // object without loading it again.
    EXPECT_EQ(std::count(TestThing::s_Log.begin(), TestThing::s_Log.end(), "OnAfterLoad 3"), 1);

    // The reference into file B is the ID of B's object, which loads when dereferenced.
    const int32_t idInB = manager.GetInstanceIDOfObject(m_PathB.c_str(), 3);
    EXPECT_EQ(first->m_Target.GetInstanceID(), idInB);
    // Reading A gave the reference an ID but did not open B; only the dereference below does.
    EXPECT_FALSE(manager.IsStreamLoaded(m_PathB.c_str()));
    TestThing* inB = first->m_Target.Get();
    ASSERT_NE(inB, nullptr);
    EXPECT_EQ(inB->m_Count, 33);
    EXPECT_STREQ(inB->GetName(), "in B");
    EXPECT_TRUE(manager.IsStreamLoaded(m_PathB.c_str()));

    // A local reference, and one through a file ID the file does not have.
    TestThing* second = PPtr<TestThing>(manager.GetInstanceIDOfObject(m_PathA.c_str(), 2)).Get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_Target.GetInstanceID(), id);
    TestThing* dangling = PPtr<TestThing>(manager.GetInstanceIDOfObject(m_PathA.c_str(), 4)).Get();
    ASSERT_NE(dangling, nullptr);
    // File ID 9 is beyond A's externals. The reference becomes null, and the object that holds it
    // still loads.
    EXPECT_EQ(dangling->m_Target.GetInstanceID(), 0);

    // Nothing stays in the threaded-object map.
    EXPECT_EQ(manager.GetThreadedObjectCount(), 0u);
}

TEST_F(TwoFileTest, IdentifiersConvertBothWaysRelativeToTheFiles)
{
    PersistentManager& manager = StartManager();
    // Held for the whole conversion part, since it works on the manager's open stream and its
    // active writing index directly.
    manager.Lock();
    const int32_t indexA = manager.InsertPathName(m_PathA.c_str(), true);
    SerializedFile* fileA = manager.GetStream(indexA);
    ASSERT_NE(fileA, nullptr);
    const int32_t inA = manager.GetInstanceIDOfObject(m_PathA.c_str(), 2);
    const int32_t inB = manager.GetInstanceIDOfObject(m_PathB.c_str(), 3);
    // This file never exists on disk; a mapping needs only a name and a path ID.
    const int32_t inC = manager.GetInstanceIDOfObject(Path("fileC").c_str(), 8);

    // No file is being written: every conversion is (0, 0).
    int32_t fileID = -1;
    int64_t pathID = -1;
    InstanceIDToSerializedObjectIdentifier(inB, fileID, pathID);
    EXPECT_EQ(fileID, 0);
    EXPECT_EQ(pathID, 0);

    // From here on conversions are relative to file A: its own objects get file ID 0, and those of
    // other files the number of an external.
    manager.SetActiveWritingIndex(indexA);
    struct Case
    {
        int32_t instanceID;
        int32_t fileID;
        int64_t pathID;
    };
    // B is A's external 1; C becomes its new external 2; unmapped and 0 give (0, 0).
    const Case cases[] = {{inA, 0, 2}, {inB, 1, 3}, {inC, 2, 8}, {inC, 2, 8}, {-12, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases)
    {
        InstanceIDToSerializedObjectIdentifier(c.instanceID, fileID, pathID);
        EXPECT_EQ(fileID, c.fileID) << c.instanceID;
        EXPECT_EQ(pathID, c.pathID) << c.instanceID;
    }
    // The start-up form resolves relative to a named file.
    const Case locals[] = {{inA, 0, 2}, {inB, 1, 3}, {0, 0, 0}, {0, 7, 3}};
    for (const Case& c : locals)
    {
        LocalObjectIdentifier local;
        local.fileID = c.fileID;
        local.pathID = c.pathID;
        EXPECT_EQ(manager.LocalIdentifierToInstanceID(m_PathA.c_str(), local), c.instanceID) << c.fileID;
    }
    EXPECT_EQ(fileA->GetExternalCount(), 2u);
    // File IDs count externals from 1 while this list counts from 0, so file ID 2 is entry 1.
    EXPECT_EQ(fileA->GetExternal(1).pathName.c_str(), Path("fileC"));
    // Ends the writing state before the lock is given up, so no later conversion is taken as
    // relative to A.
    manager.SetActiveWritingIndex(-1);
    manager.Unlock();

    // Reading back: the loaded object of A path 1 refers to B path 3 by the same ID.
    TestThing* first = PPtr<TestThing>(manager.GetInstanceIDOfObject(m_PathA.c_str(), 1)).Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_Target.GetInstanceID(), inB);
    // Outside a read nothing is relative to a file.
    EXPECT_EQ(SerializedObjectIdentifierToInstanceID(0, 2), 0);
}

// Compares two ways to let go of a file: unloading closes it but keeps the IDs, while forgetting
// also drops the link between IDs and objects.
TEST_F(TwoFileTest, UnloadKeepsMappingsAndForgettingDropsThem)
{
    PersistentManager& manager = StartManager();
    const int32_t id = manager.GetInstanceIDOfObject(m_PathA.c_str(), 1);
    // Finding out the class needs the file's object list, so this opens the file without loading
    // the object.
    EXPECT_EQ(manager.GetClassIDOfObject(m_PathA.c_str(), 1), TestThing::kClassID);
    EXPECT_TRUE(manager.IsStreamLoaded(m_PathA.c_str()));

    manager.UnloadStream(m_PathA.c_str(), true);
    EXPECT_FALSE(manager.IsStreamLoaded(m_PathA.c_str()));
    EXPECT_EQ(manager.GetInstanceIDOfObject(m_PathA.c_str(), 1), id);
    // Reopened lazily.
    EXPECT_TRUE(manager.IsObjectAvailable(id));
    EXPECT_TRUE(manager.IsStreamLoaded(m_PathA.c_str()));

    EXPECT_TRUE(manager.ForgetStreamObjects(m_PathA.c_str()));
    SerializedObjectIdentifier identifier;
    EXPECT_FALSE(manager.InstanceIDToIdentifier(id, identifier));
    EXPECT_FALSE(manager.IsObjectAvailable(id));
    // The old ID now leads nowhere, and the same object gets a different one when it is asked for
    // again.
    EXPECT_EQ(PPtr<TestThing>(id).Get(), nullptr);
    EXPECT_NE(manager.GetInstanceIDOfObject(m_PathA.c_str(), 1), id);
}

TEST_F(TwoFileTest, DestroyedObjectsBecomeUnavailableAndKeepTheirFileOpen)
{
    PersistentManager& manager = StartManager();
    TestThing* second = PPtr<TestThing>(manager.GetInstanceIDOfObject(m_PathA.c_str(), 2)).Get();
    ASSERT_NE(second, nullptr);
    // Opens B without loading any object from it, so that B is the unused file further down.
    EXPECT_EQ(manager.GetClassIDOfObject(m_PathB.c_str(), 3), TestThing::kClassID);

    DestroySingleObject(second);
    // Destroying a loaded file object also takes it out of the file's list for this session; -1
    // stands for no such object.
    EXPECT_EQ(manager.GetClassIDOfObject(m_PathA.c_str(), 2), -1);
    std::vector<int64_t> pathIDs;
    manager.ListObjects(m_PathA.c_str(), pathIDs);
    EXPECT_EQ(pathIDs, (std::vector<int64_t>{1, 4}));
    // Its next ID is a new one, and it is not available for loading.
    const int32_t again = manager.GetInstanceIDOfObject(m_PathA.c_str(), 2);
    EXPECT_FALSE(manager.IsObjectAvailable(again));
    EXPECT_EQ(PPtr<TestThing>(again).Get(), nullptr);

    ConsoleCapture console;
    manager.UnloadUnusedStreams();
    // Only B is closed. A stays open although its one loaded object was destroyed, so path 2 does
    // not come back through reopening the file.
    EXPECT_TRUE(console.Contains("Unloading 1 Unused Serialized files (Serialized files now loaded: 1)\n"))
        << console.Text();
    EXPECT_TRUE(manager.IsStreamLoaded(m_PathA.c_str()));
    EXPECT_FALSE(manager.IsStreamLoaded(m_PathB.c_str()));
}

TEST_F(PersistentManagerTest, DefaultResourcesAreFoundThroughTheirRemapAndHidden)
{
    SerializedFileBuilder builder;
    AddThing(builder, 1, 5);
    const std::string physical = Write(builder, "nuvra default resources");
    PersistentManager& manager = StartManager();
    // Names are compared without case here too, so the lookups below use other spellings than the
    // one set.
    manager.SetPathRemap("library/nuvra default resources", physical.c_str());
    // An existing remap stays; an empty path removes one.
    manager.SetPathRemap("Library/Nuvra Default Resources", "/elsewhere");
    EXPECT_EQ(manager.RemapToPhysicalPath("LIBRARY/nuvra default resources"), physical);
    manager.SetPathRemap("gone", "/x");
    manager.SetPathRemap("GONE", "");
    // The remap for "gone" was set in one case and removed in another. An absolute path with the
    // same ending is returned as it is.
    EXPECT_EQ(manager.RemapToPhysicalPath("/abs/gone"), "/abs/gone");
    EXPECT_NE(manager.RemapToPhysicalPath("gone"), "/x");

    const int32_t id = manager.GetInstanceIDOfObject("Library/Nuvra Default Resources", 1);
    TestThing* thing = PPtr<TestThing>(id).Get();
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->m_Count, 5);
    // The fixture set no hide flags, so these were added by loading from the default resources
    // file.
    EXPECT_EQ(thing->GetHideFlags(), 0x3Fu);
}

TEST_F(PersistentManagerTest, LoadErrorsAreWordedPerFile)
{
    SerializedFileBuilder tooNew;
    AddThing(tooNew, 1, 1);
    // A format version above what the reader accepts, which has its own message; the half file
    // below gets the general one.
    tooNew.SetFormatVersion(16);
    const std::string tooNewPath = Write(tooNew, "tooNew");

    SerializedFileBuilder good;
    AddThing(good, 1, 1);
    std::vector<uint8_t> bytes = good.Build();
    bytes.resize(bytes.size() / 2);
    const std::string truncatedPath = Path("truncated");
    FILE* file = fopen(truncatedPath.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);

    PersistentManager& manager = StartManager();
    EXPECT_EQ(manager.GetLoadErrorMessage(tooNewPath.c_str()),
              "Failed to load '" + tooNewPath +
                  "' because its serialized file version is higher than what this version of Nuvra supports.");
    EXPECT_EQ(manager.GetLoadErrorMessage(truncatedPath.c_str()),
              "Unknown error occurred while loading '" + truncatedPath + "'.");
    // A file that does not exist is not worded as a load error: the message is empty.
    EXPECT_EQ(manager.GetLoadErrorMessage(Path("missing").c_str()), "");
    // A file that failed stays closed and exposes no object.
    EXPECT_FALSE(manager.IsStreamLoaded(tooNewPath.c_str()));
    EXPECT_EQ(PPtr<TestThing>(manager.GetInstanceIDOfObject(tooNewPath.c_str(), 1)).Get(), nullptr);
    // A failed load returns 1, where the successful loads in this suite return 0.
    EXPECT_EQ(manager.LoadFileCompletely(truncatedPath.c_str(), nullptr, nullptr, -1, 0, nullptr), 1);
}

TEST_F(PersistentManagerTest, DereferencingDuringAReadIsRefused)
{
    SerializedFileBuilder builder;
    AddThing<DereferencingThing>(builder, 1, 1, FixtureReference(0, 2));
    AddThing(builder, 2, 2);
    const std::string path = Write(builder, "recursive");
    PersistentManager& manager = StartManager();

    ConsoleCapture console;
    // A non-null marker: null after the load can only come from the refused dereference.
    DereferencingThing::s_SeenDuringRead = reinterpret_cast<Object*>(1);
    Object* outer = PPtr<DereferencingThing>(manager.GetInstanceIDOfObject(path.c_str(), 1)).Get();
    // The refusal concerns the inner reference only; the outer object itself loads completely.
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(DereferencingThing::s_SeenDuringRead, nullptr);
    EXPECT_TRUE(console.Contains(
        "Recursive Serialization is not supported. You can't dereference a PPtr while loading. (Constructors of C# "
        "classes may not load objects either eg. EditorGUIUtility.TextContent should be moved to OnEnable. See "
        "stacktrace.)"))
        << console.Text();
    // After the read the reference resolves normally.
    TestThing* target = static_cast<TestThing*>(outer)->m_Target.Get();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->m_Count, 2);
}

// A reference to an object later in the file resolves during the read to that object, produced
// ahead of its own read, which then fills it in; one to an object of no file stays null.
TEST_F(PersistentManagerTest, ReadsResolveForwardReferencesToObjectsReadAfterThem)
{
    SerializedFileBuilder builder;
    AddThing<ResolvingThing>(builder, 1, 1, FixtureReference(0, 2));
    AddThing(builder, 2, 2);
    // Path 9 is not in the file, so there is nothing to produce ahead for this reference.
    AddThing<ResolvingThing>(builder, 3, 3, FixtureReference(0, 9));
    const std::string path = Write(builder, "forward");
    PersistentManager& manager = StartManager();

    ConsoleCapture console;
    auto* first = PPtr<ResolvingThing>(manager.GetInstanceIDOfObject(path.c_str(), 1)).Get();
    ASSERT_NE(first, nullptr);
    const int32_t secondID = manager.GetInstanceIDOfObject(path.c_str(), 2);
    ASSERT_NE(first->m_Resolved, nullptr);
    EXPECT_EQ(first->m_Resolved, Object::IDToPointer(secondID));
    // The count comes from path 2's own data, so the object produced early was filled in later and
    // not replaced by a second one.
    EXPECT_EQ(static_cast<TestThing*>(first->m_Resolved)->m_Count, 2);
    auto* third = PPtr<ResolvingThing>(manager.GetInstanceIDOfObject(path.c_str(), 3)).Get();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->m_Resolved, nullptr);
    EXPECT_EQ(manager.GetThreadedObjectCount(), 0u);
    // Contrast to the test above: resolving through the transfer does not count as a recursive
    // load and logs nothing.
    EXPECT_EQ(console.Text(), "");
}

// Stored values out of range are repaired before the object's post-load hook relies on them: a
// fixed time step below the minimum would make the fixed-step loop endless.
TEST_F(PersistentManagerTest, LoadedObjectsAreMadeConsistentBeforeTheyWake)
{
    auto* stored = static_cast<Nuvra::TimeManager*>(
        ProduceObjectOfClass<Nuvra::TimeManager>(kMemBaseObject, kCreateObjectFromLoadingThread));
    stored->Reset();
    // Far below the smallest allowed step. It has to reach the file unrepaired, so that the repair
    // seen below is the work of the load.
    stored->SetFixedDeltaTime(-2.5e-18f);
    SerializedFileBuilder builder;
    builder.AddObject(1, *stored);
    Object::DestroyPreparedObject(stored);
    const std::string path = Write(builder, "settings");
    PersistentManager& manager = StartManager();

    auto* loaded = PPtr<Nuvra::TimeManager>(manager.GetInstanceIDOfObject(path.c_str(), 1)).Get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetFixedDeltaTime(), 0.0001f);
    // The post-load hook derived its values from the repaired step.
    EXPECT_FLOAT_EQ(loaded->GetFixedTime().m_InvDeltaTime, 10000.0f);
    DestroySingleObject(loaded);
}

// A stream loaded explicitly under a name of its own, here an archive path, must not be closed
// just because no object of it is in use.
TEST_F(PersistentManagerTest, ExternalStreamsLoadOnceAndSurviveUnloadingUnused)
{
    SerializedFileBuilder builder;
    AddThing(builder, 1, 9);
    const std::string physical = Write(builder, "bundled");
    PersistentManager& manager = StartManager();

    EXPECT_TRUE(manager.LoadExternalStream("archive:/CAB-1/cab", physical.c_str(),
                                           kPersistentManagerAssetBundleOptions, 0, -1));
    EXPECT_TRUE(manager.IsExternalStreamName("archive:/CAB-1/cab"));
    ConsoleCapture console;
    // A second load under the same name fails with a message and leaves the first stream in place.
    EXPECT_FALSE(manager.LoadExternalStream("archive:/CAB-1/cab", physical.c_str(),
                                            kPersistentManagerAssetBundleOptions, 0, -1));
    EXPECT_TRUE(console.Contains("Tryng to load a stream which is already loaded.")) << console.Text();
    EXPECT_FALSE(manager.LoadExternalStream("archive:/missing", Path("missing").c_str(), 0x100, 0, -1));

    manager.UnloadUnusedStreams();
    // Nothing has been loaded from the stream yet, and still it is not counted as unused.
    EXPECT_TRUE(console.Contains("Unloading 0 Unused Serialized files (Serialized files now loaded: 1)\n"));
    TestThing* thing = PPtr<TestThing>(manager.GetInstanceIDOfObject("archive:/CAB-1/cab", 1)).Get();
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->m_Count, 9);

    manager.UnloadStream("archive:/CAB-1/cab", false);
    // Unloading by name also ends the external registration, not just the open file.
    EXPECT_FALSE(manager.IsExternalStreamName("archive:/CAB-1/cab"));
    EXPECT_FALSE(manager.IsStreamLoaded("archive:/CAB-1/cab"));
}

// Scene objects get IDs computed from their path IDs in a reserved range, while a load without the
// scene flag uses ordinary mappings.
TEST_F(PersistentManagerTest, ScenesTakeReservedIDsAndUnproducibleClassesAreSkipped)
{
    SerializedFileBuilder builder;
    AddThing(builder, 1, 10, FixtureReference(0, 7));
    // No class is registered under 999, so this object can be stored as raw bytes but not
    // produced.
    builder.AddRawObject(3, 999, std::vector<uint8_t>(4, 0));
    AddThing(builder, 7, 70, FixtureReference(0, 1));
    const std::string path = Write(builder, "scene");
    PersistentManager& manager = StartManager();
    // Makes the reserved range predictable: it starts at 10002, the first ID above the floor.
    manager.RaiseInstanceIDCounters();

    ConsoleCapture console;
    float progressValue = -1.0f;
    LoadProgress progress;
    progress.progress = &progressValue;
    std::vector<Object*> seen;
    // Collects the objects in the order they are reported, which the checks below rely on.
    progress.callbacks.push_back({[](void* user, Object& object) {
                                      static_cast<std::vector<Object*>*>(user)->push_back(&object);
                                  },
                                  &seen});
    EXPECT_EQ(manager.LoadFileCompletely(path.c_str(), nullptr, nullptr, -1, kLoadFileCompletelyScene, &progress),
              0);
    EXPECT_EQ(progressValue, 1.0f);
    // Class 999 is not registered, so it is not even listed; explicit lists report it.
    ASSERT_EQ(seen.size(), 2u);
    // Scene IDs are the start of the range plus twice the path ID: path 1 gives 10004 and path 7
    // gives 10016.
    EXPECT_EQ(seen[0]->GetInstanceID(), 10002 + 2 * 1);
    EXPECT_EQ(seen[1]->GetInstanceID(), 10002 + 2 * 7);
    // A scene object is loaded as a copy of its own and is not tied to its place in the file.
    EXPECT_FALSE(seen[0]->IsPersistent());
    // References inside the scene follow the same formula, so each object points at the other
    // without any mapping being made.
    EXPECT_EQ(static_cast<TestThing*>(seen[0])->m_Target.GetInstanceID(), 10016);
    EXPECT_EQ(static_cast<TestThing*>(seen[1])->m_Target.GetInstanceID(), 10004);
    // Not in the table until integrated; the range is over and its IDs are never handed out.
    EXPECT_EQ(Object::IDToPointer(10004), nullptr);
    EXPECT_EQ(manager.FindCompletedThreadedObject(10004), seen[0]);
    // The highest path ID, 7, ends the range at 10016, so the next ordinary ID is 10018.
    EXPECT_EQ(manager.GetInstanceIDOfObject("next", 1), 10018);
    manager.IntegrateAllThreadedObjects();
    EXPECT_EQ(Object::IDToPointer(10004), seen[0]);
    EXPECT_EQ(Object::IDToPointer(10016), seen[1]);

    // Path 3 is the object of the unregistered class. Naming it reports the failure, but path 1
    // after it is still loaded and the call returns 0.
    const int64_t pathIDs[] = {3, 1};
    int32_t instanceIDs[2] = {0, 0};
    EXPECT_EQ(manager.LoadFileCompletely(path.c_str(), pathIDs, instanceIDs, 2, 0, nullptr), 0);
    EXPECT_TRUE(console.Contains("Could not produce class with ID 999")) << console.Text();
    // Path 1 as a persistent object: a new ID of its own.
    EXPECT_NE(manager.FindCompletedThreadedObject(instanceIDs[1]), nullptr);
    manager.IntegrateAllThreadedObjects();
}

TEST_F(PersistentManagerTest, ThreadedLoadSkipsLoadedIDsButStepsProgress)
{
    SerializedFileBuilder builder;
    AddThing(builder, 1, 1);
    AddThing(builder, 2, 2);
    const std::string path = Write(builder, "list");
    PersistentManager& manager = StartManager();
    const int32_t first = manager.GetInstanceIDOfObject(path.c_str(), 1);
    const int32_t second = manager.GetInstanceIDOfObject(path.c_str(), 2);
    ASSERT_NE(PPtr<TestThing>(first).Get(), nullptr);

    LoadProgress progress;
    // One step per list entry is expected below, whether or not the entry is loaded.
    progress.total = 3;
    // An object already loaded, a null ID and one still to load: the only one that ends up in the
    // threaded map is the last.
    const int32_t ids[] = {first, 0, second};
    manager.LoadObjectsThreaded(ids, 3, &progress);
    EXPECT_EQ(progress.current, 3.0f);
    EXPECT_EQ(manager.GetThreadedObjectCount(), 1u);
    EXPECT_EQ(manager.FindThreadedObject(first), nullptr);
    // Dereferencing a completed threaded object integrates it without reading it again.
    TestThing* threaded = static_cast<TestThing*>(manager.FindCompletedThreadedObject(second));
    ASSERT_NE(threaded, nullptr);
    // A value that is not in the file. If the dereference below read the object again, it would
    // fall back to 2.
    threaded->m_Count = 77;
    EXPECT_EQ(PPtr<TestThing>(second).Get(), threaded);
    EXPECT_EQ(threaded->m_Count, 77);
    EXPECT_EQ(manager.GetThreadedObjectCount(), 0u);

    // Reloading reads the stored values back; objects made at run time are not on disk.
    EXPECT_TRUE(manager.ReloadFromDisk(*threaded));
    EXPECT_EQ(threaded->m_Count, 2);
    TestThing* runtime = CreateTestObject<TestThing>();
    ConsoleCapture console;
    // An object created at run time has no file to read from; the call fails with a message.
    EXPECT_FALSE(manager.ReloadFromDisk(*runtime));
    EXPECT_TRUE(console.Contains("Trying to reload asset from disk that is not stored on disk"));
    DestroySingleObject(runtime);
}

// What the scripting layer's set-up hook was given.
struct ScriptSetupRecord
{
    static inline int calls = 0;
    static inline int32_t scriptInstanceID = 0;
    // Starts as a non-null marker, so that a null script at the end shows that the hook was really
    // given null.
    static inline Object* script = reinterpret_cast<Object*>(1);
    static void Setup(Object&, int32_t scriptID, Object* scriptObject)
    {
        ++calls;
        scriptInstanceID = scriptID;
        script = scriptObject;
    }
};

class ScriptBehaviourStandIn : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 114;
    ScriptBehaviourStandIn(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    // Answers true so that this plain class is treated as a script behaviour and the set-up hook
    // is run for it.
    bool IsMonoBehaviour() const override { return true; }
};

// Registers a class under the script-behaviour ID, which other suites define their own way:
// it runs in a child process.
TEST_F(PersistentManagerTest, ScriptBehaviourGetsItsScriptIDBeforeTheScriptExists)
{
    // The file names path 9 as the script but holds no such object. The hook must run once with
    // the ID mapped to path 9 and a null script pointer. The child reports through its exit code,
    // because failed expectations there would not reach the parent.
    EXPECT_EXIT(
        {
            if (FindClassByID(ScriptBehaviourStandIn::kClassID) == nullptr)
            {
                RegisterClass(ScriptBehaviourStandIn::kClassID, Nuvra::NamedObject::kClassID, "MonoBehaviour",
                              sizeof(ScriptBehaviourStandIn), &ProduceObjectOfClass<ScriptBehaviourStandIn>, false);
                InitializeClassRegistry();
            }
            SerializedFileBuilder builder;
            LocalObjectIdentifier script;
            script.pathID = 9;
            const int16_t scriptIndex = builder.AddScriptType(script);
            builder.AddRawObject(1, ScriptBehaviourStandIn::kClassID, std::vector<uint8_t>(8, 0), nullptr, 0,
                                 scriptIndex);
            const std::string path = Write(builder, "behaviour");
            PersistentManager& manager = StartManager();
            PersistentManager::SetScriptBehaviourSetup(&ScriptSetupRecord::Setup);
            Object* behaviour = PPtr<Object>(manager.GetInstanceIDOfObject(path.c_str(), 1)).Get();
            const bool ok = behaviour != nullptr && ScriptSetupRecord::calls == 1 &&
                            ScriptSetupRecord::scriptInstanceID == manager.GetInstanceIDOfObject(path.c_str(), 9) &&
                            ScriptSetupRecord::script == nullptr;
            PersistentManager::SetScriptBehaviourSetup(nullptr);
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// One thread loads a file while the main thread integrates what is ready; afterwards each object
// must have been woken once, on the main thread, under its own ID.
TEST_F(PersistentManagerTest, LoadingThreadAndMainThreadIntegrationDoNotRace)
{
    constexpr int kObjects = 200;
    SerializedFileBuilder builder;
    // The references form a ring, object i pointing to i + 1 and object 200 back to 1, so forward
    // and backward references both occur during the load.
    for (int i = 1; i <= kObjects; ++i)
        AddThing<CountingThing>(builder, i, i, FixtureReference(0, i % kObjects + 1));
    const std::string path = Write(builder, "big");
    PersistentManager& manager = StartManager();
    // Set before the loader thread starts, since the hooks compare against it from then on.
    CountingThing::s_MainThread = std::this_thread::get_id();
    CountingThing::s_WokenOffMainThread = 0;
    CountingThing::s_WokenUnregistered = 0;

    std::atomic<bool> done{false};
    std::thread loader([&] {
        manager.LoadFileCompletely(path.c_str(), nullptr, nullptr, -1, 0, nullptr);
        // Stored only after the load has returned: once it is seen as true, no further objects
        // will be added.
        done.store(true);
    });
    // The main thread's frame loop: take whatever is completed without waiting for the loader.
    std::vector<int32_t> pending;
    int integrated = 0;
    int rounds = 0;
    // Both conditions are needed: the loader may be done while completed objects still wait, and
    // the map may be empty for a moment while it is still reading.
    while (!done.load() || manager.GetThreadedObjectCount() != 0)
    {
        pending.clear();
        // Copies the IDs out so that the loop does not walk the map while the loader adds to it.
        // An ID may belong to an object still being read.
        manager.CopyThreadedObjectIDsToQueue(
            [](void* user, int32_t id) { static_cast<std::vector<int32_t>*>(user)->push_back(id); }, &pending);
        for (int32_t id : pending)
        {
            // Never waits for the loader. A skipped ID is still in the map and is copied again in
            // the next round.
            if (!manager.GetIntegrationMutex().TryLock())
                continue;
            // Called with the integration mutex held, and nothing in this loop unlocks it. Null
            // means that this object was not taken, for example because it is not complete yet.
            if (manager.TakeAndAwakeThreadedObject(id) != nullptr)
                ++integrated;
        }
        // Integrating everything at once must leave objects still being read alone.
        if (done.load() || ++rounds % 8 == 0)
            manager.IntegrateAllThreadedObjects();
    }
    // Joined before the plain per-object fields are read below.
    loader.join();

    // How many objects went through the one-by-one path depends on the timing of the two threads;
    // every object must have been woken exactly once either way.
    (void)integrated;
    EXPECT_EQ(CountingThing::s_WokenOffMainThread.load(), 0);
    EXPECT_EQ(CountingThing::s_WokenUnregistered.load(), 0);
    for (int i = 1; i <= kObjects; ++i)
    {
        const int32_t id = manager.GetInstanceIDOfObject(path.c_str(), i);
        CountingThing* thing = static_cast<CountingThing*>(Object::IDToPointer(id));
        ASSERT_NE(thing, nullptr) << i;
        EXPECT_EQ(thing->m_Count, i);
        // 0 would be an object that was lost between the threads, 2 one that was integrated by
        // both paths.
        EXPECT_EQ(thing->m_Woken, 1);
        EXPECT_EQ(thing->m_Target.GetInstanceID(), manager.GetInstanceIDOfObject(path.c_str(), i % kObjects + 1));
    }
}
} // namespace
