/*
 * Checks how a ResourceManager looks up paths, preloads dependencies and is stored and read back.
 * Test assets append their counts to one global vector as they load, so a load order can be
 * compared with a literal list. The preload check writes a serialized file into a temporary
 * directory and reports its verdict through the exit code of a child process. The other tests run
 * in the test process and need no file on disk.
 */
#include "engine/serialize/assets/ResourceManager.h"

#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Object.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/SerializeClassRegistration.h"
#include "engine/serialize/SerializedFile.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

using Nuvra::Object;
using Nuvra::ResourceManager;

namespace
{
// Nothing clears this between loads, so comparing the whole vector works only in a process where
// no other LoggedAsset was loaded before.
std::vector<int32_t> g_LoadOrder;

// An asset that notes its count when it is loaded.
class LoggedAsset : public TestThing
{
public:
    static constexpr int32_t kClassID = 319;
    LoggedAsset(MemLabel label, ObjectCreationMode mode) : TestThing(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    void OnAfterLoad(int) override { g_LoadOrder.push_back(m_Count); }
};

// Stands in for the script class (115) so the first pass can tell scripts apart.
class MonoScriptStandIn : public LoggedAsset
{
public:
    static constexpr int32_t kClassID = 115;
    MonoScriptStandIn(MemLabel label, ObjectCreationMode mode) : LoggedAsset(label, mode) {}
    // Needed again here: the inherited override returns the kClassID of LoggedAsset, 319, because
    // a static constant is not looked up virtually.
    int32_t GetClassID() const override { return kClassID; }
};

void RegisterResourceTestClasses()
{
    RegisterClass(LoggedAsset::kClassID, TestThing::kClassID, "LoggedAsset", sizeof(LoggedAsset),
                  &ProduceObjectOfClass<LoggedAsset>, false);
    RegisterClass(MonoScriptStandIn::kClassID, LoggedAsset::kClassID, "MonoScript", sizeof(MonoScriptStandIn),
                  &ProduceObjectOfClass<MonoScriptStandIn>, false);
}

void RegisterAll()
{
    RegisterObjectTestClasses();
    // One callback registers both classes, so finding LoggedAsset answers for MonoScriptStandIn
    // too. Tests that share a process can therefore call RegisterAll repeatedly.
    if (FindClassByID(LoggedAsset::kClassID) != nullptr)
        return;
    RegisterSerializeClassCallbacks();
    RegisterClassCallback(LoggedAsset::kClassID, &RegisterResourceTestClasses, nullptr, nullptr, nullptr);
    InitializeClassRegistry();
}

template <class T>
void AddAsset(SerializedFileBuilder& builder, int64_t pathID, int32_t count)
{
    // The object is just a source for the stored bytes. It is destroyed as soon as the builder has
    // taken it, before the file is built or written.
    T* asset = static_cast<T*>(ProduceObjectOfClass<T>(kMemBaseObject, kCreateObjectFromLoadingThread));
    asset->m_Count = count;
    builder.AddObject(pathID, *asset);
    Object::DestroyPreparedObject(asset);
}

DynamicArray<int32_t> IDs(std::initializer_list<int32_t> ids)
{
    DynamicArray<int32_t> list;
    for (int32_t id : ids)
        list.PushBack(id);
    return list;
}

TEST(ResourceManagerTest, SamePathKeepsEveryEntryInOrderAndLookupsLowerCaseTheQuery)
{
    RegisterAll();
    ResourceManager manager(kMemBaseObject, kCreateObjectDefault);
    manager.AddResource("textures/stone", 10);
    manager.AddResource("textures/stone", 12);
    manager.AddResource("textures/wood", 14);
    std::vector<int32_t> found;
    // The result is a half-open range of entries. The query becomes "textures/stone" and yields
    // 10, then 12, in the order they were added; no match gives two equal iterators.
    for (auto range = manager.FindPath("Textures/STONE"); range.first != range.second; ++range.first)
        found.push_back(range.first->second);
    EXPECT_EQ(found, (std::vector<int32_t>{10, 12}));
    EXPECT_EQ(manager.FindPath("textures/brick").first, manager.FindPath("textures/brick").second);
}

// Scripts anywhere in the closure load before any other dependency; cycles end; an object without
// a record loads nothing. Runs in a child process: it creates the process-wide persistent manager.
[[noreturn]] void RunPreload()
{
    // The exit code tells the failures apart: 2 for no directory, 3 for an unwritten file, 20 for
    // object 6 being in memory, and 10 plus the number of loads for a wrong order. Five loads in
    // the wrong order exit with 15.
    RegisterAll();
    if (GetFileSystem() == nullptr)
        CreateFileSystem();
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/resource-manager-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        exit(2);
    const std::string path = std::string(pattern) + "/resources";
    SerializedFileBuilder builder;
    AddAsset<LoggedAsset>(builder, 1, 1);   // the object whose dependencies are preloaded
    AddAsset<LoggedAsset>(builder, 2, 2);
    AddAsset<MonoScriptStandIn>(builder, 3, 3);
    AddAsset<LoggedAsset>(builder, 4, 4);
    AddAsset<MonoScriptStandIn>(builder, 5, 5);
    AddAsset<LoggedAsset>(builder, 6, 6);   // has no record and is referenced by nobody
    if (!builder.WriteToFile(path.c_str()))
        exit(3);

    PersistentManager& persistent = *CreatePathNamePersistentManager();
    auto id = [&](int64_t pathID) { return persistent.GetInstanceIDOfObject(path.c_str(), pathID); };
    ResourceManager manager(kMemBaseObject, kCreateObjectDefault);
    // 1 -> 2, 3; 2 -> 4, 1 (a cycle); 4 -> 5.
    manager.SetDependencies(id(4), IDs({id(5)}));
    manager.SetDependencies(id(1), IDs({id(2), id(3)}));
    manager.SetDependencies(id(2), IDs({id(4), id(1)}));
    manager.PreloadDependencies(id(1));
    // Both passes go depth first from 1. The script pass follows 2 -> 4 -> 5 before it turns to 3,
    // giving 5, 3. The second pass loads 2, then 4, and reaches 1 itself through the cycle from 2,
    // giving 2, 4, 1.
    const std::vector<int32_t> expected = {5, 3, 2, 4, 1};
    const int code = g_LoadOrder == expected ? 0 : 10 + int(g_LoadOrder.size());
    if (code == 0 && Object::IDToPointer(id(6)) != nullptr)
        exit(20);
    std::filesystem::remove_all(pattern);
    exit(code);
}

TEST(ResourceManagerTest, PreloadLoadsScriptsFirstAndVisitsEachObjectOncePerPass)
{
    EXPECT_EXIT(RunPreload(), testing::ExitedWithCode(0), "");
}

TEST(ResourceManagerTest, ContainerReadsBackFromAFile)
{
    RegisterAll();
    ResourceManager stored(kMemBaseObject, kCreateObjectDefault);
    stored.AddResource("a", 0);
    stored.AddResource("b/c", 0);
    SerializedFileBuilder builder;
    builder.AddObject(1, stored);
    std::vector<uint8_t> bytes = builder.Build();
    SerializedFile* file = new SerializedFile();
    ASSERT_EQ(0, file->OpenForReading(new MemoryCacheReader(bytes.data(), bytes.size()), "data",
                                      ResourceImageGroup(), 0, 0, -1));
    ResourceManager loaded(kMemBaseObject, kCreateObjectDefault);
    file->ReadObject(1, 1, false, loaded);
    // The file goes before the checks, so the entries they find must be held by the loaded manager
    // itself.
    file->Release();
    auto range = loaded.FindPath("A");
    ASSERT_NE(range.first, range.second);
    EXPECT_EQ(range.first->first, "a");
    EXPECT_EQ(std::distance(loaded.GetAll().first, loaded.GetAll().second), 2);
}
} // namespace
