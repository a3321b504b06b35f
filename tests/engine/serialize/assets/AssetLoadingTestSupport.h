// Shared pieces of the asset-loading tests: a small asset class that counts its wakes without
// touching shared state unsafely, and a fixture with a temporary folder, fixture references for
// the builder and a persistent manager started once the fixtures are written.
#pragma once

#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/ObjectHooks.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/SceneManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/assets/BuildSettings.h"
#include "engine/serialize/assets/PreloadData.h"
#include "engine/serialize/assets/PreloadManager.h"
#include "engine/serialize/assets/SceneLoadHooks.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"
#include "tests/engine/serialize/FixtureReferenceTestSupport.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

// An asset with a number to recognise it by and one reference to another object. Wakes are counted
// per object, and wakes and destructions off the main thread are counted for the whole class, in
// atomics because they may happen on a loading thread.
class AssetThing : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 296;
    AssetThing(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~AssetThing() override
    {
        if (std::this_thread::get_id() != s_MainThread)
            s_DestroyedOffMainThread.fetch_add(1);
    }
    int32_t GetClassID() const override { return kClassID; }
    // `m_Woken` counts only wakes after loading from a file, while the off-thread counter takes a
    // wake of any mode.
    void OnAfterLoad(int mode) override
    {
        if (mode == kLoadModeFromFile)
            m_Woken.fetch_add(1);
        if (std::this_thread::get_id() != s_MainThread)
            s_WokenOffMainThread.fetch_add(1);
    }
    // The order of the calls, base fields first, is the order of the stored fields, so changing it
    // changes the layout of the fixtures.
    void TransferFields(Transfer& transfer) override
    {
        NamedObject::TransferFields(transfer);
        TransferField(transfer, "m_Count", m_Count);
        TransferPPtr(transfer, "m_Target", "PPtr<Object>", m_Target);
    }
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "AssetThing",
                              sizeof(AssetThing), &ProduceObjectOfClass<AssetThing>, false);
    }

    int32_t m_Count = 0;
    // Instance ID of the object referred to, stored as a reference and not as a plain number.
    int32_t m_Target = 0;
    std::atomic<int> m_Woken{0};
    // Taken during static initialization, which normally runs on the thread that later runs the
    // tests.
    static inline std::thread::id s_MainThread = std::this_thread::get_id();
    static inline std::atomic<int> s_WokenOffMainThread{0};
    static inline std::atomic<int> s_DestroyedOffMainThread{0};
};

// Runs before each test but does its work once: when AssetThing is already known, it returns
// early. The two engine classes are checked one by one, since they may have been registered
// elsewhere, and the registry is initialized after the callbacks are in.
inline void RegisterAssetLoadingTestClasses()
{
    RegisterObjectTestClasses();
    if (FindClassByID(AssetThing::kClassID) != nullptr)
        return;
    if (FindClassByID(Nuvra::BuildSettings::kClassID) == nullptr)
        RegisterClassCallback(Nuvra::BuildSettings::kClassID, &Nuvra::BuildSettings::RegisterClassRecord, nullptr,
                              nullptr, nullptr);
    if (FindClassByID(Nuvra::PreloadData::kClassID) == nullptr)
        RegisterClassCallback(Nuvra::PreloadData::kClassID, &Nuvra::PreloadData::RegisterClassRecord, nullptr,
                              nullptr, nullptr);
    RegisterClassCallback(AssetThing::kClassID, &AssetThing::RegisterClassRecord, nullptr, nullptr, nullptr);
    InitializeClassRegistry();
}

// Adds an object of class T (prepared by `fill`, destroyed once written) under `pathID`.
template <class T, class Fill>
void AddFixtureObject(SerializedFileBuilder& builder, int64_t pathID, Fill fill)
{
    // Made in the loading-thread mode and therefore given back through DestroyPreparedObject.
    // `fill` has to finish before AddObject, which writes the object's fields.
    T* object = static_cast<T*>(ProduceObjectOfClass<T>(kMemBaseObject, kCreateObjectFromLoadingThread));
    fill(*object);
    builder.AddObject(pathID, *object);
    Nuvra::Object::DestroyPreparedObject(object);
}

// A nonzero `target` is translated by the hooks that SetUp installs, so fixtures are added and
// written before StartManager removes them.
inline void AddAssetThing(SerializedFileBuilder& builder, int64_t pathID, int32_t count, int32_t target = 0)
{
    AddFixtureObject<AssetThing>(builder, pathID, [&](AssetThing& thing) {
        thing.m_Count = count;
        thing.m_Target = target;
    });
}

// The live asset things by their count.
inline std::map<int32_t, AssetThing*> LiveAssetThings()
{
    DynamicArray<Nuvra::Object*> objects;
    FindObjectsOfClass(AssetThing::kClassID, objects, false);
    std::map<int32_t, AssetThing*> byCount;
    // Things with the same count replace one another in the map, so a test should give each its
    // own count.
    for (Nuvra::Object* object : objects)
        byCount[static_cast<AssetThing*>(object)->m_Count] = static_cast<AssetThing*>(object);
    return byCount;
}

// The expected order in a test is to build and Write the fixtures, call StartManager, then load.
// TearDown also copes with a test that never started a manager.
class AssetLoadingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterAssetLoadingTestClasses();
        if (GetFileSystem() == nullptr)
            CreateFileSystem();
        // mkdtemp writes the final name into this array, so it must be writable and not a pointer
        // to a literal.
        char pattern[] = "/tmp/asset-loading-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
        m_FixtureHooks.instanceIDToSerializedObjectIdentifier = &FixtureIDToIdentifier;
        SetPersistentManagerHooks(&m_FixtureHooks);
        // The counters are static and would otherwise carry over from the test before.
        AssetThing::s_WokenOffMainThread = 0;
        AssetThing::s_DestroyedOffMainThread = 0;
    }

    void TearDown() override
    {
        // The hooks are a member of this fixture, so the pointer to them must be dropped before
        // the fixture goes.
        SetPersistentManagerHooks(nullptr);
        if (GetPersistentManagerPtr() != nullptr)
        {
            // File objects have positive IDs; a later test's manager hands the same IDs out again.
            std::vector<int32_t> loaded;
            // The IDs are collected first because destroying an object changes the table being
            // walked.
            for (const auto& item : Nuvra::Object::GetInstanceIDTable())
                if (item.first > 0)
                    loaded.push_back(item.first);
            for (int32_t id : loaded)
                DestroyObjectWithInstanceID(id);
            CleanupPersistentManager();
        }
        // Comes after the manager's cleanup, as the manager may still have files in this folder
        // open until then.
        std::filesystem::remove_all(m_Folder);
        FixtureReferences().clear();
    }

    // Returns the path even if writing fails. The failure is recorded and the test goes on.
    std::string Write(const SerializedFileBuilder& builder, const char* name) const
    {
        const std::string path = m_Folder + "/" + name;
        EXPECT_TRUE(builder.WriteToFile(path.c_str()));
        return path;
    }
    // Fixtures are written; from here on the manager's hooks are in place.
    PersistentManager& StartManager()
    {
        // The fixture's translation of IDs served only the builder and must not stay in place when
        // the manager starts.
        SetPersistentManagerHooks(nullptr);
        PersistentManager& manager = *CreatePathNamePersistentManager();
        manager.RaiseInstanceIDCounters();
        return manager;
    }

    std::string m_Folder;
    PersistentManagerHooks m_FixtureHooks{};
};

// Scenes loaded through the preload manager once the test has installed the scene loader's hooks
// (`InstallSceneLoadHooks`); the preload manager, the hooks and the scene manager go at the end.
class SceneLoadingTest : public AssetLoadingTest
{
protected:
    // The preload manager goes before the hooks its loads use. The base teardown comes last, as it
    // removes the remaining objects, the persistent manager and the folder that the scenes were
    // loaded from.
    void TearDown() override
    {
        DeletePreloadManager();
        RemoveSceneLoadHooks();
        DestroySceneManager();
        AssetLoadingTest::TearDown();
    }
};
