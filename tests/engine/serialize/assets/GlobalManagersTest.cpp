/*
 * Checks how the global managers stored in "mainData" are listed, preloaded, fully loaded and
 * refreshed into the slots of the manager context. Each test body runs in a child process, where
 * it registers the manager classes, writes and remaps a "mainData" if it needs one, calls the
 * loader and compares slots, returned message and console output. Registration has to come first,
 * because the fixture finds each factory through the class registry. Failures in a child are
 * counted against those it inherited and reach the parent as an exit status.
 */
#include "engine/serialize/assets/GlobalManagers.h"

#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/core/Objects/GlobalGameManager.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/LevelGameManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/core/Objects/TagManager.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/serialize/PostLoadWakeQueue.h"
#include "engine/serialize/assets/ResourceManager.h"
#include "tests/engine/serialize/assets/AssetLoadingTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

using Nuvra::Object;

namespace
{
// Stand-ins for the two preloaded managers whose classes live in other libraries; registered
// (concrete or abstract) only inside the child processes of these tests.
template <int32_t ID>
class StandInManager : public Nuvra::GlobalGameManager
{
public:
    // The class ID is the template argument, so each instantiation can be registered as a class of
    // its own.
    static constexpr int32_t kClassID = ID;
    StandInManager(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
};
using GraphicsSettingsStandIn = StandInManager<313>;
using RuntimeInitStandIn = StandInManager<314>;

// A per-scene manager stand-in that remembers how it was last woken.
class RenderSettingsStandIn : public Nuvra::LevelGameManager
{
public:
    static constexpr int32_t kClassID = 315;
    RenderSettingsStandIn(MemLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    void OnAfterLoad(int mode) override { m_LastLoadMode = mode; }
    // -1 means not woken yet. The scene manager test uses it to tell the queued object from the
    // one left out of the queue.
    int m_LastLoadMode = -1;
};

// RegisterManagerStandIns takes no arguments, so this flag passes the choice to it. It must be set
// before the registry runs that callback.
bool gRuntimeInitAbstract = false;

void RegisterManagerStandIns()
{
    RegisterClass(GraphicsSettingsStandIn::kClassID, Nuvra::GlobalGameManager::kClassID, "GraphicsSettings",
                  sizeof(GraphicsSettingsStandIn), &ProduceObjectOfClass<GraphicsSettingsStandIn>, false);
    // The abstract form has no factory, so a loader that misses this manager in the file cannot
    // create a replacement from code.
    RegisterClass(RuntimeInitStandIn::kClassID, Nuvra::GlobalGameManager::kClassID, "RuntimeInitializeOnLoadManager",
                  sizeof(RuntimeInitStandIn), gRuntimeInitAbstract ? nullptr : &ProduceObjectOfClass<RuntimeInitStandIn>,
                  gRuntimeInitAbstract);
    RegisterClass(RenderSettingsStandIn::kClassID, Nuvra::LevelGameManager::kClassID, "RenderSettings",
                  sizeof(RenderSettingsStandIn), &ProduceObjectOfClass<RenderSettingsStandIn>, false);
}

template <class T>
void RegisterIfMissing(ClassHook initialization = nullptr)
{
    // A class the registry already knows is left as it is, and in that case the initialization
    // hook passed here is not added either.
    if (FindClassByID(T::kClassID) == nullptr)
        RegisterClassCallback(T::kClassID, &T::RegisterClassRecord, initialization, nullptr, nullptr);
}

// Child process only: the real manager classes, the stand-ins, and the context's class IDs.
void RegisterManagerClasses(bool runtimeInitAbstract)
{
    using namespace Nuvra;
    gRuntimeInitAbstract = runtimeInitAbstract;
    RegisterIfMissing<PlayerSettings>();
    RegisterIfMissing<InputManager>(&InputManager::InitializeClass);
    RegisterIfMissing<TagManager>();
    RegisterIfMissing<TimeManager>();
    RegisterIfMissing<DelayedCallManager>();
    RegisterIfMissing<QualitySettings>();
    RegisterIfMissing<ResourceManager>();
    RegisterClassCallback(GraphicsSettingsStandIn::kClassID, &RegisterManagerStandIns, nullptr, nullptr, nullptr);
    InitializeClassRegistry();
    // Covers the case where InputManager was already registered and RegisterIfMissing therefore
    // dropped its initialization hook.
    InputManager::InitializeClass();
    InitializeManagerContext();
}

int FailedPartCount()
{
    // The child starts with the parent's result for the running test, so failures from an earlier
    // case of the same loop are already in it and need to be counted before the body runs.
    const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int k = 0; k < result->total_part_count(); ++k)
        failed += result->GetTestPartResult(k).failed() ? 1 : 0;
    return failed;
}

// Exits 1 when the child added failures (inherited ones of earlier cases do not count), after
// writing them to standard error, which the parent shows when the child fails.
[[noreturn]] void ExitWithNewFailures(int inheritedFailures)
{
    const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int k = 0; k < result->total_part_count(); ++k)
    {
        const testing::TestPartResult& part = result->GetTestPartResult(k);
        // The counter rises only for failed parts, since && stops at the others. With 2 inherited
        // failures the first two are passed over and the third is the first one printed.
        if (part.failed() && ++failed > inheritedFailures)
            std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "", part.line_number(),
                         part.message());
    }
    std::exit(failed > inheritedFailures ? 1 : 0);
}

// Runs `body` in a child process; any failed expectation there fails the test.
template <class Body>
void InChild(Body body)
{
    // A failed ASSERT inside the body returns from the lambda alone, so control still reaches
    // ExitWithNewFailures, which turns the failure into exit status 1.
    EXPECT_EXIT(
        {
            const int inherited = FailedPartCount();
            body();
            ExitWithNewFailures(inherited);
        },
        testing::ExitedWithCode(0), "");
}

// The path ID each manager is stored under: class order differs from path order on purpose.
const std::map<int32_t, int64_t> kManagerPaths = {
    {Nuvra::BuildSettings::kClassID, 1}, {Nuvra::PlayerSettings::kClassID, 2}, {Nuvra::InputManager::kClassID, 3},
    {Nuvra::TagManager::kClassID, 4},    {Nuvra::TimeManager::kClassID, 5},    {Nuvra::DelayedCallManager::kClassID, 6},
    {Nuvra::QualitySettings::kClassID, 7}, {Nuvra::ResourceManager::kClassID, 8}, {GraphicsSettingsStandIn::kClassID, 9},
    {RuntimeInitStandIn::kClassID, 10},
};

// Every slot of the context that is filled with its class by a complete "mainData".
const int kLoadedSlots[] = {0, 1, 2, 6, 7, 8, 10, 11, 12, 18};

// Builds the "mainData" the tests load. The manager classes must be registered before
// StartWithMainData is called, or the factory lookup finds nothing to produce.
class GlobalManagersTest : public AssetLoadingTest
{
protected:
    // Writes "mainData" with every manager except `omitted`, plus a non-manager asset and a
    // level manager, and starts the persistent manager with "mainData" remapped to it.
    PersistentManager& StartWithMainData(const std::set<int32_t>& omitted = {})
    {
        SerializedFileBuilder builder;
        for (const auto& [classID, pathID] : kManagerPaths)
        {
            if (omitted.count(classID) != 0)
                continue;
            // Through the factory alone: no instance ID, never in the instance-ID table.
            const ClassRecord* record = FindClassByID(classID);
            Object* manager = record != nullptr && record->factory != nullptr
                                  ? record->factory(kMemBaseObject, kCreateObjectFromLoadingThread)
                                  : nullptr;
            // The function returns a reference, so it cannot use a fatal assertion. The failure is
            // recorded and the loop goes on without this manager.
            EXPECT_NE(manager, nullptr) << classID;
            if (manager == nullptr)
                continue;
            // Comes before AddObject, so that the file receives the reset state and not whatever
            // the factory left in the fields.
            manager->Reset();
            builder.AddObject(pathID, *manager);
            Object::DestroyPreparedObject(manager);
        }
        // Path IDs 20 and 21 hold objects that are not global managers. If the listing took them
        // in, it would have 12 entries instead of 10.
        AddAssetThing(builder, 20, 7);
        AddFixtureObject<TestLevelManager>(builder, 21, [](TestLevelManager&) {});
        const std::string path = Write(builder, "mainData.bin");
        SetPersistentManagerHooks(nullptr);
        PersistentManager& manager = *CreatePathNamePersistentManager();
        manager.SetPathRemap("mainData", path.c_str());
        return manager;
    }
};

void ExpectSlotHoldsItsClass(int slot)
{
    Object* manager = GetManagerPtrFromContext(slot);
    // The fatal check guards the GetClassID call below. It leaves this helper only, so the caller
    // goes on to its next slot.
    ASSERT_NE(manager, nullptr) << "slot " << slot;
    EXPECT_EQ(manager->GetClassID(), GetManagerContext().m_ManagerClassIDs[slot]) << "slot " << slot;
}
} // namespace

TEST_F(GlobalManagersTest, ListHoldsOnlyGlobalManagersSortedByClass)
{
    InChild([&] {
        RegisterManagerClasses(false);
        PersistentManager& manager = StartWithMainData();
        GlobalManagerList list;
        ReadGlobalManagerList("mainData", list);
        // Fatal, because the code below indexes the list and reads its first element.
        ASSERT_EQ(list.size(), kManagerPaths.size());
        for (size_t k = 0; k < list.size(); ++k)
        {
            EXPECT_EQ(list[k].instanceID, manager.GetInstanceIDOfObject("mainData", kManagerPaths.at(list[k].classID)));
            if (k > 0)
            {
                // Strictly less, so a class listed twice fails as well as a wrong order.
                EXPECT_LT(list[k - 1].classID, list[k].classID);
            }
        }
        // Listing loads nothing; finding does, and an absent class finds nothing.
        EXPECT_EQ(Object::IDToPointer(list[0].instanceID), nullptr);
        // The lookup by class loads the object from the file when it is not in memory yet, unlike
        // the listing above.
        Object* tags = FindGlobalManager(list, Nuvra::TagManager::kClassID);
        ASSERT_NE(tags, nullptr);
        EXPECT_EQ(tags->GetClassID(), Nuvra::TagManager::kClassID);
        EXPECT_EQ(FindGlobalManager(list, AssetThing::kClassID), nullptr);
        EXPECT_EQ(FindGlobalManager(list, -1), nullptr);
    });
}

TEST_F(GlobalManagersTest, PreloadFillsOnlyTheSixStartUpSlots)
{
    InChild([&] {
        RegisterManagerClasses(false);
        StartWithMainData();
        // The slot is empty before the preload, so the object found in it later was put there by
        // the call below.
        EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kBuildSettings), nullptr);
        EXPECT_EQ(PreloadGlobalManagers("mainData"), "");
        for (int slot : {0, 1, 10, 6, 11, 18})
            ExpectSlotHoldsItsClass(slot);
        // These managers are in the file too, but the preload leaves their slots for the full load
        // to fill.
        for (int slot : {2, 7, 8, 12})
            EXPECT_EQ(GetManagerPtrFromContext(slot), nullptr) << slot;
    });
}

TEST_F(GlobalManagersTest, PreloadStopsAtTheFirstMissingManager)
{
    struct Case
    {
        int32_t omitted;
        const char* message;
        std::vector<int> filled;
    };
    // In each message the number after # is the slot and i is its position in the preload order 0,
    // 1, 10, 6, 11, 18. Without BuildSettings the preload stops at slot 10, position 2: slots 0
    // and 1 are already filled, and 10, 6, 11 and 18 stay empty.
    const Case cases[] = {
        {Nuvra::PlayerSettings::kClassID, "Could..... not preload global game manager #0   i=0", {}},
        {Nuvra::BuildSettings::kClassID, "Could..... not preload global game manager #10   i=2", {0, 1}},
        {RuntimeInitStandIn::kClassID, "Could..... not preload global game manager #18   i=5", {0, 1, 10, 6, 11}},
        // No file at all: nothing is listed.
        {-1, "Could..... not preload global game manager #0   i=0", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        InChild([&] {
            RegisterManagerClasses(false);
            // -1 matches no class in kManagerPaths, so that case writes a complete file first and
            // then points "mainData" at a path where there is none.
            PersistentManager& manager = StartWithMainData({c.omitted});
            if (c.omitted == -1)
            {
                manager.SetPathRemap("mainData", "");
                manager.SetPathRemap("mainData", (m_Folder + "/absent").c_str());
            }
            EXPECT_EQ(PreloadGlobalManagers("mainData"), c.message);
            for (int slot : c.filled)
                ExpectSlotHoldsItsClass(slot);
            for (int slot : {0, 1, 10, 6, 11, 18})
            {
                // Slots outside the expected set must be empty, which shows that the preload did
                // not carry on after the missing manager.
                if (std::find(c.filled.begin(), c.filled.end(), slot) == c.filled.end())
                {
                    EXPECT_EQ(GetManagerPtrFromContext(slot), nullptr) << slot;
                }
            }
        });
    }
}

TEST_F(GlobalManagersTest, LoadFillsEverySlotCreatesWhatIsMissingAndRaisesTheFloors)
{
    InChild([&] {
        RegisterManagerClasses(false);
        PersistentManager& manager = StartWithMainData({Nuvra::TimeManager::kClassID});
        ConsoleCapture console;
        // A manager that could be created from code does not count as an error: the returned text
        // is empty and the console gets one line. That line is compared whole, so further output
        // would fail the test.
        EXPECT_EQ(PlayerLoadGlobalManagers("mainData"), "");
        EXPECT_EQ(console.Text(), "Loading manager failed, creating from code 5\n");

        for (int slot : kLoadedSlots)
            ExpectSlotHoldsItsClass(slot);
        // Classes not registered here leave their slots empty.
        for (int slot : {3, 4, 5, 9, 13, 19, 20, 21, 22})
            EXPECT_EQ(GetManagerPtrFromContext(slot), nullptr) << slot;
        Object* tags = GetManagerPtrFromContext(ManagerContext::kTagManager);
        // TagManager is stored under path ID 4. Matching the ID shows that the slot holds the
        // object from the file and not one created from code.
        EXPECT_EQ(tags->GetInstanceID(), manager.GetInstanceIDOfObject("mainData", 4));
        // The manager created from code is a run-time object named after its class.
        Object* time = GetManagerPtrFromContext(ManagerContext::kTimeManager);
        EXPECT_LT(time->GetInstanceID(), 0);
        EXPECT_STREQ(time->GetName(), "TimeManager");

        // After a successful load both ranges of instance IDs start away from zero: run-time IDs
        // are at -10000 or below, and an object of a file not seen before gets 10000 or above.
        EXPECT_LE(Object::GetRuntimeInstanceIDCounter(), -10000);
        EXPECT_GE(manager.GetInstanceIDOfObject("another file", 1), 10000);
    });
}

TEST_F(GlobalManagersTest, LoadReportsMissingAndDuplicateManagersAndKeepsTheFloors)
{
    InChild([&] {
        // The runtime-initialisation class cannot be produced: nothing can stand in for it.
        RegisterManagerClasses(true);
        PersistentManager& manager = StartWithMainData({RuntimeInitStandIn::kClassID});
        // Together with the TagManager in the file this makes two instances. The load then leaves
        // the slot empty instead of choosing one of them.
        Object* extraTags = Object::Produce(Nuvra::TagManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        ASSERT_NE(extraTags, nullptr);

        ConsoleCapture console;
        // Both problems arrive in one string, so the full load goes on after the first error,
        // where the preload would stop.
        EXPECT_EQ(PlayerLoadGlobalManagers("mainData"),
                  "PlayerLoadGlobalManagers:  Too many instances of TagManager Missing RuntimeInitializeOnLoadManager\n");
        // Creation from code is still attempted for class 314; the manager is reported as missing
        // because that attempt yields no object.
        EXPECT_TRUE(console.Contains("Loading manager failed, creating from code 314\n"));
        EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kTagManager), nullptr);
        EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kRuntimeInitializeOnLoadManager), nullptr);
        // An error in one slot does not undo the others: BuildSettings is in place although the
        // load as a whole reports failure.
        ExpectSlotHoldsItsClass(ManagerContext::kBuildSettings);

        // A load that returns errors does not raise the floor, so the next ID for a file object is
        // still below 10000.
        EXPECT_LT(manager.GetInstanceIDOfObject("another file", 1), 10000);
    });
}

TEST_F(GlobalManagersTest, SceneManagersAreRefreshedCollectedAndDestroyed)
{
    InChild([&] {
        RegisterManagerClasses(false);
        auto* first = static_cast<RenderSettingsStandIn*>(
            Object::Produce(RenderSettingsStandIn::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        auto* second = static_cast<RenderSettingsStandIn*>(
            Object::Produce(RenderSettingsStandIn::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ASSERT_TRUE(first != nullptr && second != nullptr);
        // The refresh is expected to keep the object at the lower address, and either one may be
        // lower. std::less gives a defined order for unrelated pointers, which the plain <
        // operator does not guarantee.
        RenderSettingsStandIn* lower = std::min(first, second, std::less<RenderSettingsStandIn*>());

        // Validation leaves a doubled per-scene manager out without a word.
        const std::string errors = ValidateManagerContext();
        EXPECT_EQ(errors.find("RenderSettings"), std::string::npos) << errors;
        // No "mainData" is loaded in this test, so TagManager has no instance. Finding it in the
        // text shows that validation ran and reported, and that the silence about RenderSettings
        // is specific to the doubled scene manager.
        EXPECT_NE(errors.find(" Missing TagManager"), std::string::npos) << errors;
        EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kRenderSettings), nullptr);

        PostLoadWakeQueue queue(kMemBaseObject);
        // The second object is queued whichever of the two has the lower address, so the wake
        // checks do not depend on which one gets the slot.
        queue.Add(*second);
        {
            ConsoleCapture console;
            RefreshManagerContext(queue);
            EXPECT_TRUE(console.Contains("Multiple managers are loaded of type: RenderSettings")) << console.Text();
        }
        EXPECT_EQ(second->m_LastLoadMode, kLoadModeFromFile);
        // The first object was not queued, so it must not be woken, even when it is the one that
        // ends up in the slot.
        EXPECT_EQ(first->m_LastLoadMode, -1);
        // The refresh has to take the entries out of the bucket, or a later pass over the queue
        // could wake the same manager again.
        EXPECT_TRUE(queue.GetBucket(PostLoadWakeQueue::kGameManagerBucket).empty());
        EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kRenderSettings), lower);
        // Managers no object stands for are created from code.
        for (int slot : kLoadedSlots)
            ExpectSlotHoldsItsClass(slot);

        std::vector<int32_t> levelManagers;
        CollectLevelManagerIDs(levelManagers);
        // The collection goes by the slots: the second RenderSettings is still loaded but stands
        // in no slot, so its ID is not listed.
        EXPECT_EQ(levelManagers, std::vector<int32_t>{lower->GetInstanceID()});
        // Both IDs are saved before the destruction, because the pointer to the destroyed object
        // can no longer be used to ask for its ID.
        const int32_t lowerID = lower->GetInstanceID();
        const int32_t otherID = (lower == first ? second : first)->GetInstanceID();
        DestroyLevelManagers();
        EXPECT_EQ(Object::IDToPointer(lowerID), nullptr);
        // The doubled manager survives, since destruction reaches the managers held in slots and
        // this one is in none.
        EXPECT_NE(Object::IDToPointer(otherID), nullptr);
        EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kRenderSettings), nullptr);
    });
}
