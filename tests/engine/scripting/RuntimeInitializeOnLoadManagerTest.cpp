// The load-time initialisation table: written by the fixture builder, read back through the file
// reader into the manager of context slot 18 and run by the first-scene entry points, in order,
// with broken entries skipped and a throwing method logged without stopping the run.
#include "engine/scripting/RuntimeInitializeOnLoadManager.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/EditorExtension.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Throw.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Nuvra::RuntimeInitializeOnLoadManager;

namespace
{
// Every load-time method below is static and has no instance to record into, so they all append to
// this one list. SetUp clears it, and the first test also clears it between runs.
std::vector<std::string> gRuns;

class LoadTimeFirst : public System::Object
{
public:
    static void Early() { gRuns.push_back("First.Early"); }
    static void Late() { gRuns.push_back("First.Late"); }
    // Empties every order array of the running manager: the run in progress goes on.
    static void ClearOrders()
    {
        // The call is recorded before the manager is touched, so the log shows that the run
        // reached this entry whatever happens to the rest.
        gRuns.push_back("First.ClearOrders");
        RuntimeInitializeOnLoadManager* manager = GetRuntimeInitializeOnLoadManager();
        manager->m_BeforeNuvraMethodExecutionOrders.clear();
        // clear() alone leaves the vector's capacity in place, with the old values possibly still
        // readable there. shrink_to_fit asks for the memory to be given up too, so a run still
        // walking the manager's own array would be more likely to show it.
        manager->m_BeforeNuvraMethodExecutionOrders.shrink_to_fit();
        manager->m_BeforeMethodExecutionOrders.clear();
        manager->m_BeforeMethodExecutionOrders.shrink_to_fit();
        manager->m_ClassMethodInfos.clear();
        manager->m_ClassMethodInfos.shrink_to_fit();
    }
    static void RegisterClass(Runtime::ClassBuilder<LoadTimeFirst>& builder)
    {
        builder.Method<&LoadTimeFirst::Early>("Early");
        builder.Method<&LoadTimeFirst::Late>("Late");
        builder.Method<&LoadTimeFirst::ClearOrders>("ClearOrders");
    }
};

class LoadTimeSecond : public System::Object
{
public:
    static void Throws()
    {
        // Recorded before the throw, because nothing after the throw is reached.
        gRuns.push_back("Second.Throws");
        Runtime::ThrowInvalidOperation("load-time method failed");
    }
    static void After() { gRuns.push_back("Second.After"); }
    static void RegisterClass(Runtime::ClassBuilder<LoadTimeSecond>& builder)
    {
        builder.Method<&LoadTimeSecond::Throws>("Throws");
        builder.Method<&LoadTimeSecond::After>("After");
    }
};

// Can be called before every test: the class registry and the runtime's images outlive a single
// test, so each stage first checks whether its work is already done.
void SetUpClasses()
{
    if (FindClassByID(Nuvra::MonoManager::kClassID) == nullptr)
    {
        // The core classes may already have been registered by another suite in the same process
        // without the scripting ones, so they have a check of their own.
        if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
            RegisterCoreClassCallbacks();
        RegisterScriptingClassCallbacks();
        InitializeClassRegistry();
    }
    // Other suites install their own registry hooks and clear them.
    InstallScriptingClassRegistryHooks();
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("Tests.dll");
    // First stands for both classes, since the two are registered together just below.
    if (Runtime::MetadataRegistry::FindClass(tests, "Tests.LoadTime", "First") != nullptr)
        return;
    Runtime::RegisterClass<LoadTimeFirst, System::Object>(tests, "Tests.LoadTime", "First");
    Runtime::RegisterClass<LoadTimeSecond, System::Object>(tests, "Tests.LoadTime", "Second");
}

// Makes an empty manager that is not yet in the context. The caller puts it there when needed and
// destroys it with DestroySingleObject.
RuntimeInitializeOnLoadManager* NewLoadTimeManager()
{
    return static_cast<RuntimeInitializeOnLoadManager*>(Nuvra::Object::Produce(
        RuntimeInitializeOnLoadManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// Method indices of the table below.
enum : int32_t
{
    // Each value is a position in m_ClassMethodInfos, so the order here has to match the rows in
    // FillTable: kEarly is 0, kMissingClass is 4 and kClearOrders is 10. A row inserted in one
    // place only would shift the ones after it.
    kEarly,
    kLate,
    kThrows,
    kAfter,
    kMissingClass,
    kBadAssemblyIndex,
    kBadNamespaceIndex,
    kBadClassIndex,
    kMissingMethod,
    kWrongAssemblyName,
    kClearOrders,
};

void FillTable(RuntimeInitializeOnLoadManager& manager)
{
    manager.m_AssemblyNames = {"Tests.dll", "Elsewhere.dll"};
    manager.m_NamespaceNames = {"Tests.LoadTime", "Nowhere"};
    // Classes: 0 First, 1 Second, 2 absent, 3 assembly index out of range, 4 namespace index
    // out of range, 5 Second under another assembly name (the name is not used).
    manager.m_ClassInfos = {{0, 0, "First", 2, 0, false}, {0, 0, "Second", 2, 2, true}, {0, 1, "First", 0, 0, false},
                            {7, 0, "First", 0, 0, false}, {0, -1, "First", 0, 0, false}, {1, 0, "Second", 1, 0, false}};
    // Each row holds a class index, a method name and an order number. For example,
    // kWrongAssemblyName is 9, which picks {5, "After", 0}; class 5 is "Second" in namespace 0
    // with assembly name 1, "Elsewhere.dll", and Second.After still runs. The class index 9 in row
    // 7 lies past the six classes.
    manager.m_ClassMethodInfos = {{0, "Early", 0},  {0, "Late", 1},   {1, "Throws", 0},      {1, "After", 1},
                                  {2, "Early", 0},  {3, "Early", 0},  {4, "Early", 0},       {9, "Early", 0},
                                  {0, "Absent", 0}, {5, "After", 0},  {0, "ClearOrders", 0}};
    // Late comes before Early although their order numbers are 1 and 0, so the expected log shows
    // that the position in this list decides the order.
    manager.m_BeforeNuvraMethodExecutionOrders = {kLate, kEarly};
    // Seven entries that lead to no method stand between kAfter and the final kEarly; 99 and -1
    // lie outside the eleven method rows. Early's entry in the log proves that the run got past
    // all of them.
    manager.m_BeforeMethodExecutionOrders = {kThrows,          kAfter,        kMissingClass, kBadAssemblyIndex,
                                             kBadNamespaceIndex, kBadClassIndex, kMissingMethod, 99,
                                             -1,               kEarly};
    manager.m_AfterNuvraMethodExecutionOrders = {kWrongAssemblyName};
    // The same index twice means two calls: an entry is not dropped as a duplicate.
    manager.m_AfterMethodExecutionOrders = {kLate, kLate};
}

class RuntimeInitializeOnLoadManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The classes have to be registered first, because the script manager is then produced by
        // its class ID.
        SetUpClasses();
        gRuns.clear();
        // The script manager with the test assembly opened: classes are searched through it.
        m_Scripts = static_cast<Nuvra::MonoManager*>(
            Nuvra::Object::Produce(Nuvra::MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Scripts->SetAssemblyNames({"NuvraEngine.dll", "Tests.dll"});
        m_Scripts->LoadAssemblies();
    }
    void TearDown() override
    {
        // The second and third tests destroy their manager while its pointer is still in the slot,
        // so the slot is emptied here before another test can look it up.
        SetManagerInContext(ManagerContext::kRuntimeInitializeOnLoadManager, nullptr);
        DestroySingleObject(m_Scripts);
    }
    Nuvra::MonoManager* m_Scripts = nullptr;
};
} // namespace

TEST_F(RuntimeInitializeOnLoadManagerTest, TableReadFromBuiltFileRunsBeforeAndAfterTheFirstScene)
{
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        // SetUp runs once for both byte orders, so the second pass has to drop the first one's log
        // itself.
        gRuns.clear();
        RuntimeInitializeOnLoadManager* stored = NewLoadTimeManager();
        FillTable(*stored);
        SerializedFileBuilder builder;
        builder.SetBigEndian(bigEndian);
        builder.AddObject(1, *stored);
        std::vector<uint8_t> bytes = builder.Build();
        // The source is gone before anything is read, so the loaded table can only come from the
        // bytes.
        DestroySingleObject(stored);

        RuntimeInitializeOnLoadManager* loaded = NewLoadTimeManager();
        SerializedFile* file = new SerializedFile();
        ASSERT_EQ(file->OpenForReading(new MemoryCacheReader(bytes.data(), bytes.size()), "mainData",
                                       ResourceImageGroup(), 0, 0, -1),
                  0);
        // Reads the object stored under ID 1 above into the second, still empty manager.
        file->ReadObject(1, kSerializedFileReadModePreallocate, false, *loaded);
        file->Release();
        // An ASSERT, because the next lines index into the vector and must not run on a shorter
        // one.
        ASSERT_EQ(loaded->m_ClassInfos.size(), 6u);
        EXPECT_EQ(loaded->m_ClassInfos[1].m_ClassName, "Second");
        EXPECT_TRUE(loaded->m_ClassInfos[1].m_IsNuvraClass);
        EXPECT_EQ(loaded->m_ClassInfos[1].m_MethodIndex, 2);
        EXPECT_EQ(loaded->m_ClassMethodInfos.size(), 11u);
        EXPECT_EQ(loaded->m_ClassMethodInfos[kLate].m_OrderNumber, 1);
        EXPECT_EQ(loaded->m_NamespaceNames[1], "Nowhere");
        SetManagerInContext(ManagerContext::kRuntimeInitializeOnLoadManager, loaded);

        // Starts after loading, so only messages from the runs are counted.
        LogCapture capture;
        ExecuteInitializeOnLoadBeforeFirstScene();
        // The first two names come from the before-Nuvra list and the other three from the ten
        // entries of the second list: Throws, After, seven skipped, Early.
        EXPECT_EQ(gRuns, (std::vector<std::string>{"First.Late", "First.Early", "Second.Throws", "Second.After",
                                                   "First.Early"}));
        // The exception is logged once; the broken entries are skipped without a message.
        ASSERT_EQ(capture.Messages().size(), 1u);
        EXPECT_NE(capture.Messages()[0].text.find("load-time method failed"), std::string::npos);

        gRuns.clear();
        ExecuteInitializeOnLoadAfterFirstScene();
        EXPECT_EQ(gRuns, (std::vector<std::string>{"Second.After", "First.Late", "First.Late"}));
        SetManagerInContext(ManagerContext::kRuntimeInitializeOnLoadManager, nullptr);
        DestroySingleObject(loaded);
    }
}

TEST_F(RuntimeInitializeOnLoadManagerTest, ARunKeepsItsCopyWhenAMethodChangesTheManager)
{
    RuntimeInitializeOnLoadManager* manager = NewLoadTimeManager();
    FillTable(*manager);
    // Replaces only the first list; the second keeps its entries from FillTable. If it were read
    // before ClearOrders empties it, Second.Throws would appear in the log.
    manager->m_BeforeNuvraMethodExecutionOrders = {kEarly, kClearOrders, kLate, kEarly};
    SetManagerInContext(ManagerContext::kRuntimeInitializeOnLoadManager, manager);

    ExecuteInitializeOnLoadBeforeFirstScene();
    // The method entries are gone after ClearOrders: the rest of the copied run finds nothing,
    // and the second list was emptied before it started.
    EXPECT_EQ(gRuns, (std::vector<std::string>{"First.Early", "First.ClearOrders"}));
    DestroySingleObject(manager);
}

TEST_F(RuntimeInitializeOnLoadManagerTest, NothingRunsWithoutTableOrManager)
{
    // SetUp puts no manager in the slot, so these two calls run without one. The later pair finds
    // a manager whose lists were never filled, and the single check at the end covers all four
    // calls.
    ExecuteInitializeOnLoadBeforeFirstScene();
    ExecuteInitializeOnLoadAfterFirstScene();
    RuntimeInitializeOnLoadManager* manager = NewLoadTimeManager();
    SetManagerInContext(ManagerContext::kRuntimeInitializeOnLoadManager, manager);
    ExecuteInitializeOnLoadBeforeFirstScene();
    ExecuteInitializeOnLoadAfterFirstScene();
    EXPECT_TRUE(gRuns.empty());
    DestroySingleObject(manager);
}
