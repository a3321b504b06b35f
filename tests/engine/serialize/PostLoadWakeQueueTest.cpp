#include "engine/serialize/PostLoadWakeQueue.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Component.h"
#include "engine/core/Objects/GlobalGameManager.h"
#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/RectTransform.h"
#include "engine/core/Objects/Transform.h"
#include "tests/engine/core/Objects/GameObjectTestClasses.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"
#include "tests/engine/serialize/ConsoleTextTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
// What the stand-ins record: "<tag>:<mode>" for a post-load hook, "<tag>:check" for a consistency
// check, and whether the object was already in the instance-ID table when its hook ran.
struct WakeLog
{
    // Static because the hooks run on objects that hold no reference to the test. Events from
    // several objects and several Awake calls pile up in one sequence until Clear.
    static inline std::vector<std::string> events;
    // Starts true and can only drop to false, so one early hook is enough to fail a test however
    // many later ones are fine.
    static inline bool allRegisteredAtWake = true;
    static void Clear()
    {
        events.clear();
        allRegisteredAtWake = true;
    }
};

// A stand-in of a given class ID over a given base that records its hooks under a tag.
template <int32_t ID, class Base>
class WakeRecorder : public Base
{
public:
    // Used both by the registration and by GetClassID, so the registered record and the live
    // object cannot disagree.
    static constexpr int32_t kClassID = ID;
    WakeRecorder(MemLabel label, ObjectCreationMode mode) : Base(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    // Among the aliases below, only ScriptStandIn, with ID 114, answers true.
    bool IsMonoBehaviour() const override { return ID == 114; }
    void OnAfterLoad(int mode) override
    {
        // Compares the pointer and not merely the presence of an entry, so a different object
        // stored under the same ID counts as not registered too.
        if (Nuvra::Object::IDToPointer(this->GetInstanceID()) != this)
            WakeLog::allRegisteredAtWake = false;
        WakeLog::events.push_back(tag + ":" + std::to_string(mode));
    }
    void CheckConsistency() override { WakeLog::events.push_back(tag + ":check"); }

    std::string tag;
};

using ManagerRecorder = WakeRecorder<305, Nuvra::GlobalGameManager>;
using AssetRecorder = WakeRecorder<306, Nuvra::NamedObject>;
using ComponentRecorder = WakeRecorder<307, Nuvra::Component>;
using TransformRecorder = WakeRecorder<308, Nuvra::Transform>;
using Collider2DRecorder = WakeRecorder<309, TestCollider2D>;
using AnimatorStandIn = WakeRecorder<95, Nuvra::Component>;
using ScriptStandIn = WakeRecorder<114, Nuvra::Component>;
using TerrainDataStandIn = WakeRecorder<156, Nuvra::NamedObject>;
using CanvasStandIn = WakeRecorder<223, Nuvra::Component>;

// The base is given as a class ID and must name the same class as the C++ base of T, since the
// compiler does not tie the two together.
template <class T>
void RegisterStandIn(int32_t base, const char* name)
{
    RegisterClass(T::kClassID, base, name, sizeof(T), &ProduceObjectOfClass<T>, false);
}

void RegisterWakeTestClassRecords()
{
    RegisterStandIn<ManagerRecorder>(Nuvra::GlobalGameManager::kClassID, "WakeTestManager");
    RegisterStandIn<AssetRecorder>(Nuvra::NamedObject::kClassID, "WakeTestAsset");
    RegisterStandIn<ComponentRecorder>(Nuvra::Component::kClassID, "WakeTestComponent");
    RegisterStandIn<TransformRecorder>(Nuvra::Transform::kClassID, "WakeTestTransform");
    // Registered under 53, the ID that TestCollider2D is made with, so the recorder is a derived
    // 2D collider. The bucket test expects the base and this subclass both in bucket 5.
    RegisterStandIn<Collider2DRecorder>(53, "WakeTestCollider2D");
    // These four carry names without the WakeTest prefix and IDs that another registration could
    // hold as well. The typeid check in Make reports such a clash.
    RegisterStandIn<AnimatorStandIn>(Nuvra::Component::kClassID, "Animator");
    RegisterStandIn<ScriptStandIn>(Nuvra::Component::kClassID, "MonoBehaviour");
    RegisterStandIn<TerrainDataStandIn>(Nuvra::NamedObject::kClassID, "TerrainData");
    RegisterStandIn<CanvasStandIn>(Nuvra::Component::kClassID, "Canvas");
}

// Called from every SetUp but adds its records once per process.
void RegisterWakeTestClasses()
{
    RegisterGameObjectTestClasses();
    // ManagerRecorder serves as the marker for the whole set: its record is registered together
    // with the other eight, so finding it means they are present.
    if (FindClassByID(ManagerRecorder::kClassID) != nullptr)
        return;
    RegisterClassCallback(ManagerRecorder::kClassID, &RegisterWakeTestClassRecords, nullptr, nullptr, nullptr);
    InitializeClassRegistry();
}

// Objects of one test: produced as a loading thread produces them (an explicit positive ID, not
// in the instance-ID table), destroyed at the end (children before parents: reverse order).
class WakeQueueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterWakeTestClasses();
        WakeLog::Clear();
        // The query is static in the queue class, so a function left over from another test would
        // change how scripts are ordered here.
        PostLoadWakeQueue::SetExecutionOrderQuery(nullptr);
    }
    void TearDown() override
    {
        PostLoadWakeQueue::SetExecutionOrderQuery(nullptr);
        // Reaches objects through the table. The list may still hold IDs of objects that a test
        // destroyed itself.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroyObjectWithInstanceID(*it);
        // Objects that never got into the table cannot be found by ID, so they are destroyed
        // through their pointers.
        for (Nuvra::Object* object : m_Unregistered)
            DestroySingleObject(object);
    }

    // `instanceID` 0: a run-time object, already in the table.
    template <class T>
    T* Make(int32_t classID, int32_t instanceID, const char* tag = "")
    {
        // The ID picks the mode: 0 gives an object that is in the table at once, while an explicit
        // ID such as kBaseID + 1 gives one that stays out of it until RegisterAll.
        const ObjectCreationMode mode = instanceID == 0 ? kCreateObjectDefault : kCreateObjectFromLoadingThread;
        Nuvra::Object* object = Nuvra::Object::Produce(classID, instanceID, kMemBaseObject, mode);
        EXPECT_NE(object, nullptr) << classID;
        if (object == nullptr)
            return nullptr;
        // The object's own type, not the factory's address: each shared library may carry its own
        // copy of the factory template.
        EXPECT_TRUE(typeid(*object) == typeid(T)) << "class " << classID << " is registered by someone else";
        // Asks the object for its ID because with instanceID 0 the real one is assigned during
        // Produce.
        m_Objects.push_back(object->GetInstanceID());
        if (instanceID != 0)
            m_Unregistered.push_back(object);
        // Classes such as Nuvra::Transform have no tag member. For them the assignment is
        // discarded at compile time, so the same template serves recorders and plain classes.
        if constexpr (requires(T t) { t.tag; })
            static_cast<T*>(object)->tag = tag;
        return static_cast<T*>(object);
    }
    // Call it after every object made with an explicit ID has been added to the queue. One that
    // was left out would be dropped from m_Unregistered without being in the table, and TearDown
    // could no longer reach it.
    void RegisterAll(PostLoadWakeQueue& queue)
    {
        queue.RegisterAllInObjectTable();
        // From here on the objects are destroyed by ID. Keeping the pointers as well would make
        // TearDown destroy them a second time.
        m_Unregistered.clear();
    }

    std::vector<int32_t> m_Objects;
    std::vector<Nuvra::Object*> m_Unregistered;
};

// Explicit IDs are this base plus a small offset, so the offsets in a test show the ID order
// directly.
constexpr int32_t kBaseID = 7300000;

} // namespace

// Covers exact classes and subclasses. A plain transform and its recorder subclass are each tried
// with and without a parent, because the parent decides between bucket 6 and bucket 7.
TEST_F(WakeQueueTest, EveryClassLandsInItsBucket)
{
    auto* root = Make<Nuvra::Transform>(Nuvra::Transform::kClassID, 0);
    auto* child = Make<Nuvra::Transform>(Nuvra::Transform::kClassID, 0);
    ASSERT_TRUE(child->SetParent(root, kLocalPositionStays | kDisableTransformMessage));
    auto* derivedRoot = Make<TransformRecorder>(TransformRecorder::kClassID, 0);
    auto* derivedChild = Make<TransformRecorder>(TransformRecorder::kClassID, 0);
    ASSERT_TRUE(derivedChild->SetParent(derivedRoot, kLocalPositionStays | kDisableTransformMessage));
    auto* rect = Make<UI::RectTransform>(UI::RectTransform::kClassID, 0);

    const struct
    {
        Nuvra::Object* object;
        int bucket;
    } cases[] = {
        {Make<TestGlobalManager>(TestGlobalManager::kClassID, 0), 0},
        {Make<TestLevelManager>(TestLevelManager::kClassID, 0), 0},
        {Make<TestThing>(TestThing::kClassID, 0), 1},
        {Make<TerrainDataStandIn>(156, 0), 9},
        {Make<CanvasStandIn>(223, 0), 2},
        {rect, 3}, // a rect transform without parent is still bucket 3
        {Make<TestRigidbody2D>(50, 0), 4},
        {Make<TestRigidbody>(54, 0), 4},
        {Make<TestCollider2D>(53, 0), 5},
        {Make<Collider2DRecorder>(Collider2DRecorder::kClassID, 0), 5},
        {Make<Nuvra::GameObject>(Nuvra::GameObject::kClassID, 0), 6},
        {Make<Nuvra::Component>(Nuvra::Component::kClassID, 0), 6},
        {child, 6},
        {derivedChild, 6},
        {root, 7},
        {derivedRoot, 7},
        {Make<AnimatorStandIn>(95, 0), 8},
        {Make<ScriptStandIn>(114, 0), 10},
    };
    PostLoadWakeQueue queue(kMemTempAlloc);
    for (const auto& c : cases)
    {
        // Stops the test before the dereference below if Make failed.
        ASSERT_NE(c.object, nullptr);
        EXPECT_EQ(PostLoadWakeQueue::BucketOf(*c.object), c.bucket) << GetClassNameOfObject(c.object);
        queue.Add(*c.object);
    }
    EXPECT_EQ(queue.GetEntryCount(), std::size(cases));
    // Only root and derivedRoot belong here. The parentless rect transform went to bucket 3 and
    // the two children to bucket 6. Entries stand in the order of Add, so root comes first.
    const DynamicArray<PostLoadWakeQueue::Entry>& roots = queue.GetBucket(PostLoadWakeQueue::kRootTransformBucket);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0].object, root);
    EXPECT_EQ(roots[0].instanceID, root->GetInstanceID());
    EXPECT_EQ(roots[0].classID, Nuvra::Transform::kClassID);
    EXPECT_EQ(roots[1].classID, TransformRecorder::kClassID);
}

namespace
{
// One object of every kind, not yet in the table, added to `queue` in an order unrelated to both
// the buckets and the instance IDs.
void BuildMixedScene(PostLoadWakeQueue& queue, const std::function<Nuvra::Object*(int32_t, int32_t, const char*)>& make)
{
    // The offsets work against the wake order on purpose: the script has the smallest ID and is
    // added first but wakes last, while the manager has the largest ID, is added sixth and wakes
    // first.
    Nuvra::Object* script = make(114, kBaseID + 1, "script");
    auto* childTransform = static_cast<Nuvra::Transform*>(make(TransformRecorder::kClassID, kBaseID + 9, "child"));
    Nuvra::Object* asset = make(AssetRecorder::kClassID, kBaseID + 2, "asset");
    auto* rootTransform = static_cast<Nuvra::Transform*>(make(TransformRecorder::kClassID, kBaseID + 3, "root"));
    Nuvra::Object* animator = make(95, kBaseID + 4, "animator");
    Nuvra::Object* manager = make(ManagerRecorder::kClassID, kBaseID + 10, "manager");
    Nuvra::Object* canvas = make(223, kBaseID + 5, "canvas");
    Nuvra::Object* collider = make(Collider2DRecorder::kClassID, kBaseID + 6, "collider2d");
    Nuvra::Object* component = make(ComponentRecorder::kClassID, kBaseID + 7, "component");
    Nuvra::Object* terrain = make(156, kBaseID + 8, "terrain");
    // Has to come before Add: without a parent, the child would count as a root transform and land
    // in bucket 7 instead of 6.
    childTransform->SetParent(rootTransform, kLocalPositionStays | kDisableTransformMessage);
    for (Nuvra::Object* object : std::initializer_list<Nuvra::Object*>{script, childTransform, asset, rootTransform, animator, manager, canvas, collider,
                                  component, terrain})
        queue.Add(*object);
}
} // namespace

TEST_F(WakeQueueTest, AwakeAllWakesBucketByBucketWithTheCallersMode)
{
    const struct
    {
        int mode;
        bool checkConsistency;
    } runs[] = {{kLoadModeCreatedAtRunTime, false}, {kLoadModeActivated, true}};
    for (const auto& run : runs)
    {
        SCOPED_TRACE(run.mode);
        WakeLog::Clear();
        PostLoadWakeQueue queue(kMemTempAlloc);
        // Make needs its type at compile time, so the switch turns the run-time class ID into a
        // template argument. The default case receives the one remaining ID, that of
        // ComponentRecorder.
        BuildMixedScene(queue, [this](int32_t id, int32_t instanceID, const char* tag) -> Nuvra::Object* {
            switch (id)
            {
            case 114: return Make<ScriptStandIn>(id, instanceID, tag);
            case 95: return Make<AnimatorStandIn>(id, instanceID, tag);
            case 156: return Make<TerrainDataStandIn>(id, instanceID, tag);
            case 223: return Make<CanvasStandIn>(id, instanceID, tag);
            case TransformRecorder::kClassID: return Make<TransformRecorder>(id, instanceID, tag);
            case AssetRecorder::kClassID: return Make<AssetRecorder>(id, instanceID, tag);
            case ManagerRecorder::kClassID: return Make<ManagerRecorder>(id, instanceID, tag);
            case Collider2DRecorder::kClassID: return Make<Collider2DRecorder>(id, instanceID, tag);
            default: return Make<ComponentRecorder>(id, instanceID, tag);
            }
        });
        RegisterAll(queue);
        queue.AwakeAll(run.mode, run.checkConsistency);

        // Bucket 6 keeps the order of Add (the child transform has the larger ID).
        const std::vector<std::vector<std::string>> buckets = {
            {"manager"}, {"asset"}, {"canvas"}, {"collider2d"}, {"child", "component"},
            {"root"},    {"animator"}, {"terrain"}, {"script"}};
        // Checks and hooks alternate per bucket, not per object. With checks on, bucket 6 yields
        // child:check, component:check, then the child hook and the component hook. The ten
        // objects give 10 events in the first run and 20 in the second.
        std::vector<std::string> expected;
        const std::string mode = std::to_string(run.mode);
        for (const std::vector<std::string>& bucket : buckets)
        {
            if (run.checkConsistency)
                for (const std::string& tag : bucket)
                    expected.push_back(tag + ":check");
            for (const std::string& tag : bucket)
                expected.push_back(tag + ":" + mode);
        }
        EXPECT_EQ(WakeLog::events, expected);
        EXPECT_TRUE(WakeLog::allRegisteredAtWake);
        // The second run reuses the same explicit IDs, so the objects of the first must be gone
        // before it starts.
        TearDown();
        // TearDown leaves the list filled. Without this, the next teardown would go over the IDs
        // of the first run again.
        m_Objects.clear();
    }
}

// Each bucket's entries are checked for consistency before the bucket wakes.
TEST_F(WakeQueueTest, SortedWakeOrdersEveryBucketByInstanceIDWithMode3)
{
    // IDs are added out of order within each bucket, and the manager, with the largest ID of all,
    // comes last. It still wakes first, which shows that the ID sorts only inside a bucket.
    PostLoadWakeQueue queue(kMemTempAlloc);
    queue.Add(*Make<ScriptStandIn>(114, kBaseID + 60, "s60"));
    queue.Add(*Make<AssetRecorder>(AssetRecorder::kClassID, kBaseID + 30, "a30"));
    queue.Add(*Make<ScriptStandIn>(114, kBaseID + 40, "s40"));
    queue.Add(*Make<AssetRecorder>(AssetRecorder::kClassID, kBaseID + 10, "a10"));
    queue.Add(*Make<ScriptStandIn>(114, kBaseID + 50, "s50"));
    queue.Add(*Make<AssetRecorder>(AssetRecorder::kClassID, kBaseID + 20, "a20"));
    queue.Add(*Make<ManagerRecorder>(ManagerRecorder::kClassID, kBaseID + 70, "m70"));
    RegisterAll(queue);
    queue.AwakeAllSortedByInstanceID();
    // Scripts wake here with the smaller ID first, the reverse of what AwakeAll does with scripts
    // of equal execution order.
    EXPECT_EQ(WakeLog::events,
              (std::vector<std::string>{"m70:check", "m70:3", "a10:check", "a20:check", "a30:check", "a10:3",
                                        "a20:3", "a30:3", "s40:check", "s50:check", "s60:check", "s40:3", "s50:3",
                                        "s60:3"}));
}

namespace
{
// Outlives a single test, so each test that installs ExecutionOrderForTest must fill or clear it
// first.
std::map<int32_t, int32_t> gExecutionOrders;
int32_t ExecutionOrderForTest(Nuvra::Object& behaviour)
{
    auto it = gExecutionOrders.find(behaviour.GetInstanceID());
    // An ID missing from the map gets order 0, the same as an explicit 0.
    return it == gExecutionOrders.end() ? 0 : it->second;
}
} // namespace

TEST_F(WakeQueueTest, ScriptBehavioursWakeByExecutionOrderThenLargerInstanceID)
{
    PostLoadWakeQueue queue(kMemTempAlloc);
    auto* late = Make<ScriptStandIn>(114, kBaseID + 1, "late");
    auto* early = Make<ScriptStandIn>(114, kBaseID + 2, "early");
    auto* zeroLow = Make<ScriptStandIn>(114, kBaseID + 3, "zeroLow");
    auto* unloadedScript = Make<ScriptStandIn>(114, kBaseID + 4, "unloaded");
    auto* zeroHigh = Make<ScriptStandIn>(114, kBaseID + 5, "zeroHigh");
    auto* earlier = Make<ScriptStandIn>(114, kBaseID + 6, "earlier");
    // The object tagged unloaded is left out on purpose, to take the default of 0.
    gExecutionOrders = {{late->GetInstanceID(), 50},     {early->GetInstanceID(), -100},
                        {zeroLow->GetInstanceID(), 0},   {zeroHigh->GetInstanceID(), 0},
                        {earlier->GetInstanceID(), -100}};
    for (Nuvra::Object* object : std::initializer_list<Nuvra::Object*>{late, early, zeroLow, unloadedScript, zeroHigh, earlier})
        queue.Add(*object);
    RegisterAll(queue);
    PostLoadWakeQueue::SetExecutionOrderQuery(&ExecutionOrderForTest);
    queue.AwakeAll(kLoadModeFromFile, false);
    // Lower orders go first and ties go to the larger ID. At -100, offset 6 precedes offset 2; at
    // 0 the offsets run 5, 4, 3, with the unlisted script in the middle; order 50 comes last.
    EXPECT_EQ(WakeLog::events, (std::vector<std::string>{"earlier:3", "early:3", "zeroHigh:3", "unloaded:3",
                                                         "zeroLow:3", "late:3"}));
    // Without the query every order is 0: the larger instance ID first.
    WakeLog::Clear();
    PostLoadWakeQueue::SetExecutionOrderQuery(nullptr);
    // Waking does not empty the queue, so the same six entries can be woken again. The offsets now
    // simply run from 6 down to 1.
    queue.AwakeAll(kLoadModeFromFile, false);
    EXPECT_EQ(WakeLog::events, (std::vector<std::string>{"earlier:3", "zeroHigh:3", "unloaded:3", "zeroLow:3",
                                                         "early:3", "late:3"}));
}

TEST_F(WakeQueueTest, ObjectsAreRegisteredUnderOneLockBeforeAnyHook)
{
    PostLoadWakeQueue queue(kMemTempAlloc);
    auto* a = Make<AssetRecorder>(AssetRecorder::kClassID, kBaseID + 1, "a");
    auto* b = Make<ComponentRecorder>(ComponentRecorder::kClassID, kBaseID + 2, "b");
    auto* c = Make<ManagerRecorder>(ManagerRecorder::kClassID, kBaseID + 3, "c");
    queue.Add(*a);
    queue.Add(*b);
    queue.Add(*c);

    // Waking reaches objects through the table only: nothing is there yet.
    queue.AwakeAll(kLoadModeFromFile, true);
    EXPECT_TRUE(WakeLog::events.empty());
    EXPECT_EQ(Nuvra::Object::IDToPointer(kBaseID + 1), nullptr);

    // The counter is cumulative, so only the difference across RegisterAll is meaningful. Three
    // objects must cost one lock, not three.
    const uint64_t locksBefore = Nuvra::Object::GetObjectTableLockCount();
    RegisterAll(queue);
    EXPECT_EQ(Nuvra::Object::GetObjectTableLockCount() - locksBefore, 1u);
    EXPECT_EQ(Nuvra::Object::IDToPointer(kBaseID + 1), a);
    EXPECT_EQ(Nuvra::Object::IDToPointer(kBaseID + 2), b);
    EXPECT_EQ(Nuvra::Object::IDToPointer(kBaseID + 3), c);
    // Registration also has to leave the class ID cached on the object.
    EXPECT_EQ(b->GetCachedClassID(), ComponentRecorder::kClassID);

    queue.AwakeAll(kLoadModeFromFile, false);
    // The entries skipped by the earlier call were kept and wake now: manager bucket 0, asset
    // bucket 1, component bucket 6.
    EXPECT_EQ(WakeLog::events, (std::vector<std::string>{"c:3", "a:3", "b:3"}));
    EXPECT_TRUE(WakeLog::allRegisteredAtWake);
}

TEST_F(WakeQueueTest, ObjectDestroyedAfterAddIsSkippedSilently)
{
    PostLoadWakeQueue queue(kMemTempAlloc);
    auto* first = Make<AssetRecorder>(AssetRecorder::kClassID, 0, "first");
    auto* doomed = Make<AssetRecorder>(AssetRecorder::kClassID, 0, "doomed");
    auto* doomedScript = Make<ScriptStandIn>(114, 0, "doomedScript");
    auto* last = Make<ScriptStandIn>(114, 0, "last");
    for (Nuvra::Object* object : std::initializer_list<Nuvra::Object*>{first, doomed, doomedScript, last})
        queue.Add(*object);
    // The queue is not told about either destruction, so its entries for the two objects remain.
    // One sits in a plain bucket and the other in the script bucket, which is ordered differently.
    DestroySingleObject(doomed);
    DestroySingleObject(doomedScript);
    gExecutionOrders.clear();
    // With a query installed, ordering the script bucket asks for execution orders while an entry
    // for a destroyed script is still in it.
    PostLoadWakeQueue::SetExecutionOrderQuery(&ExecutionOrderForTest);

    // Opened after the objects are destroyed, so only output from the two wake calls is captured.
    ConsoleCapture console;
    queue.AwakeAll(kLoadModeCreatedAtRunTime, true);
    queue.AwakeAllSortedByInstanceID();
    // The first four events come from AwakeAll with mode 4, the last four from the sorted wake,
    // which checks consistency and uses mode 3 without being told to.
    EXPECT_EQ(WakeLog::events, (std::vector<std::string>{"first:check", "first:4", "last:check", "last:4",
                                                         "first:check", "first:3", "last:check", "last:3"}));
    EXPECT_EQ(WithoutAllocatorNotice(console.Text()), "");
}

TEST_F(WakeQueueTest, ClearedBucketsWakeNothing)
{
    PostLoadWakeQueue queue(kMemTempAlloc);
    // Reserving space must not count as adding entries; the counts below would show it.
    queue.Reserve(4);
    queue.Add(*Make<ManagerRecorder>(ManagerRecorder::kClassID, 0, "manager"));
    queue.Add(*Make<AssetRecorder>(AssetRecorder::kClassID, 0, "asset"));
    // Wakes a single bucket, so the asset stays silent. The manager entry remains queued until
    // ClearBucket removes it.
    queue.AwakeBucket(PostLoadWakeQueue::kGameManagerBucket, kLoadModeFromFile);
    EXPECT_EQ(WakeLog::events, (std::vector<std::string>{"manager:3"}));

    queue.ClearBucket(PostLoadWakeQueue::kGameManagerBucket);
    queue.ClearBucket(PostLoadWakeQueue::kBucketCount); // out of range: nothing
    // Two objects were added and one bucket holding one of them was cleared. The out-of-range call
    // must not have touched the asset.
    EXPECT_EQ(queue.GetEntryCount(), 1u);
    WakeLog::Clear();
    queue.AwakeAll(kLoadModeFromFile, false);
    EXPECT_EQ(WakeLog::events, (std::vector<std::string>{"asset:3"}));

    queue.ClearAll();
    EXPECT_EQ(queue.GetEntryCount(), 0u);
    WakeLog::Clear();
    queue.AwakeAll(kLoadModeFromFile, false);
    EXPECT_TRUE(WakeLog::events.empty());
}
