// The canvas update registry's frame pass (stages in order, parents first, duplicates ignored,
// destroyed elements dropped and told, failures logged while the others go on, graphic work
// refused during the graphic stages) and the indexed element set beneath it.
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/ClipperRegistry.h"
#include "engine/ui/IndexedElementSet.h"
#include "engine/ui/RawImage.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Exception.h"
#include "tests/engine/ui/api/UITestSupport.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace CanvasUpdateRegistryTestCases
{
using namespace NuvraEngine;
namespace NUI = NuvraEngine::UI;
using NuvraEngine::UI::CanvasUpdateRegistry;
using NuvraEngine::UI::CanvasUpdateStage;
using NuvraEngine::UI::ICanvasRebuildTarget;

namespace
{
// One list is shared by the probes, so entries from different elements keep their true order. A
// reference bound to it also shows entries added later.
std::vector<std::string>& RegistryCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Records its calls as "<name>:<stage>", "<name>:layout done", "<name>:graphic done".
class RebuildProbe : public System::Object, public ICanvasRebuildTarget
{
public:
    void Rebuild(CanvasUpdateStage stage) override
    {
        // Logged before the hook and the throw, so a probe that fails still leaves its stage in
        // the log: with fail set, "first:3" appears once although the call ends in an exception.
        RegistryCalls().push_back(name + ":" + std::to_string(int(stage)));
        if (onRebuild)
            onRebuild(stage);
        if (fail)
            Runtime::ThrowInvalidOperation("probe failure");
    }
    Transform* GetTransform() override { return transform; }
    void OnLayoutRebuilt() override { RegistryCalls().push_back(name + ":layout done"); }
    void OnGraphicRebuilt() override { RegistryCalls().push_back(name + ":graphic done"); }
    bool IsDestroyed() override { return destroyed; }

    std::string name;
    Transform* transform = nullptr;
    bool destroyed = false;
    bool fail = false;
    std::function<void(CanvasUpdateStage)> onRebuild;
};

class CountingClipper : public System::Object, public NUI::IClipper
{
public:
    void PerformClipping() override { ++passes; }
    int passes = 0;
};

// Registers T under the given name on the first call and creates an instance. The look-up before
// the registration matters because a single test already asks for the same class several times.
template <class T>
T* NewRegistered(const char* name)
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
    if (Runtime::MetadataRegistry::FindClass(tests, "Tests", name) == nullptr)
        Runtime::RegisterClass<T>(tests, "Tests", name);
    return Runtime::New<T>();
}

RebuildProbe* Probe(const char* name, Transform* transform = nullptr)
{
    RebuildProbe* probe = NewRegistered<RebuildProbe>("RebuildProbe");
    probe->name = name;
    probe->transform = transform;
    return probe;
}

int Count(const std::vector<std::string>& calls, const std::string& call)
{
    return int(std::count(calls.begin(), calls.end(), call));
}

class CanvasUpdateRegistryTest : public UITest
{
protected:
    CanvasUpdateRegistryTest()
    {
        Rebuild(); // an empty queue from earlier tests
        // Cleared after the pass, not before it: probes left in a queue write their entries while
        // that pass runs.
        RegistryCalls().clear();
    }
};
} // namespace

TEST_F(CanvasUpdateRegistryTest, ASecondRegistrationIsRefusedAndTheElementRebuildsOncePerStage)
{
    RebuildProbe* probe = Probe("a");
    EXPECT_TRUE(CanvasUpdateRegistry::TryRegisterForLayoutRebuild(probe));
    EXPECT_FALSE(CanvasUpdateRegistry::TryRegisterForLayoutRebuild(probe));
    EXPECT_TRUE(CanvasUpdateRegistry::TryRegisterForGraphicRebuild(probe));
    EXPECT_FALSE(CanvasUpdateRegistry::TryRegisterForGraphicRebuild(probe));
    Rebuild();
    // Stages 0 to 2 come from the layout queue, 3 and 4 from the graphic queue, each side closed
    // by its completion call. Had a duplicate been kept, entries such as "a:0" would appear twice.
    EXPECT_EQ(RegistryCalls(), (std::vector<std::string>{"a:0", "a:1", "a:2", "a:layout done", "a:3", "a:4",
                                                         "a:graphic done"}));
    EXPECT_EQ(CanvasUpdateRegistry::GetInstance().GetLayoutQueue().Count(), 0);
    EXPECT_EQ(CanvasUpdateRegistry::GetInstance().GetGraphicQueue().Count(), 0);
}

TEST_F(CanvasUpdateRegistryTest, AnElementDestroyedWhileQueuedIsToldOnceAndNeverRebuilt)
{
    RebuildProbe* gone = Probe("gone");
    RebuildProbe* kept = Probe("kept");
    CanvasUpdateRegistry::RegisterForGraphicRebuild(gone);
    CanvasUpdateRegistry::RegisterForGraphicRebuild(kept);
    // Set after the registration, so the element is already queued when the pass finds it
    // destroyed. It was queued for graphics alone, hence exactly one completion call and no stage
    // 3.
    gone->destroyed = true;
    Rebuild();
    const std::vector<std::string>& calls = RegistryCalls();
    EXPECT_EQ(Count(calls, "gone:graphic done"), 1);
    EXPECT_EQ(Count(calls, "gone:3"), 0);
    EXPECT_EQ(Count(calls, "kept:3"), 1);
    EXPECT_EQ(Count(calls, "kept:graphic done"), 1);
}

TEST_F(CanvasUpdateRegistryTest, AnEngineObjectDestroyedDuringThePassIsSkippedButStillTold)
{
    // The element is a live engine object (a graphic); an earlier element destroys it in stage 0.
    GameObject* canvas = MakeCanvas("Canvas");
    auto* victim = MakeGraphic<NUI::RawImage>("victim", canvas);
    Rebuild();
    RegistryCalls().clear();
    // Carrying the canvas's own transform puts the killer above the image in the hierarchy, so
    // parents-first order gives it stage 0 first and the image is gone before its own turn.
    RebuildProbe* killer = Probe("killer", canvas->get_transform());
    killer->onRebuild = [victim](CanvasUpdateStage stage) {
        if (stage == CanvasUpdateStage::BeforeLayout)
            Object::DestroyImmediate(victim);
    };
    CanvasUpdateRegistry::RegisterForLayoutRebuild(killer);
    CanvasUpdateRegistry::RegisterForLayoutRebuild(victim);
    EXPECT_FALSE(CanvasUpdateRegistry::IsValidForUpdate(nullptr));
    Rebuild();
    EXPECT_FALSE(CanvasUpdateRegistry::IsValidForUpdate(victim));
    EXPECT_EQ(Count(RegistryCalls(), "killer:1"), 1);
}

TEST_F(CanvasUpdateRegistryTest, ParentsRebuildBeforeChildrenAndElementsAddedDuringAStageRunInIt)
{
    GameObject* root = NewObject("root");
    GameObject* child = NewObject("child", root);
    GameObject* grandchild = NewObject("grandchild", child);
    RebuildProbe* deep = Probe("deep", grandchild->get_transform());
    RebuildProbe* top = Probe("top", root->get_transform());
    RebuildProbe* middle = Probe("middle", child->get_transform());
    RebuildProbe* late = Probe("late", root->get_transform());
    bool added = false;
    middle->onRebuild = [&](CanvasUpdateStage stage) {
        if (stage == CanvasUpdateStage::Layout && !added)
            added = CanvasUpdateRegistry::TryRegisterForLayoutRebuild(late);
    };
    // Registered as deep, top, middle but expected as top, middle, deep, so registration order
    // alone cannot satisfy the list below.
    CanvasUpdateRegistry::RegisterForLayoutRebuild(deep);
    CanvasUpdateRegistry::RegisterForLayoutRebuild(top);
    CanvasUpdateRegistry::RegisterForLayoutRebuild(middle);
    Rebuild();
    // late shares the root transform with top, yet follows deep in stages 1 and 2: an element
    // added during a stage goes to the end and is not sorted in afterwards. Stage 0 was already
    // over when it joined.
    const std::vector<std::string> expected = {"top:0", "middle:0", "deep:0", "top:1", "middle:1", "deep:1",
                                               "late:1", "top:2", "middle:2", "deep:2", "late:2"};
    std::vector<std::string> stages;
    for (const std::string& call : RegistryCalls())
        if (call.find("done") == std::string::npos)
            stages.push_back(call);
    EXPECT_EQ(stages, expected);
    EXPECT_EQ(Count(RegistryCalls(), "late:layout done"), 1);
}

TEST_F(CanvasUpdateRegistryTest, GraphicWorkIsRefusedDuringTheGraphicStagesAndAFailureStopsNoOther)
{
    RebuildProbe* first = Probe("first");
    RebuildProbe* second = Probe("second");
    RebuildProbe* third = Probe("third");
    RebuildProbe* latecomer = Probe("latecomer");
    // Starts as true so that the later check for false fails if the hook never ran.
    bool accepted = true;
    // Registered ahead of the other two and throwing in both graphic stages, this probe shows that
    // a failure costs neither the others their calls nor itself the completion call.
    first->fail = true;
    second->onRebuild = [&](CanvasUpdateStage stage) {
        if (stage == CanvasUpdateStage::BeforeRender)
            accepted = CanvasUpdateRegistry::TryRegisterForGraphicRebuild(latecomer);
    };
    for (RebuildProbe* probe : {first, second, third})
        CanvasUpdateRegistry::RegisterForGraphicRebuild(probe);
    Rebuild();
    EXPECT_FALSE(accepted);
    EXPECT_EQ(CountLogged("graphic rebuild pass is running"), 1);
    EXPECT_EQ(CountLogged("probe failure"), 2); // once per graphic stage
    for (const char* name : {"first", "second", "third"})
    {
        EXPECT_EQ(Count(RegistryCalls(), std::string(name) + ":3"), 1) << name;
        EXPECT_EQ(Count(RegistryCalls(), std::string(name) + ":graphic done"), 1) << name;
    }
    EXPECT_EQ(Count(RegistryCalls(), "latecomer:3"), 0);
    // The running flag must drop even after rebuilds that threw; left set, later graphic
    // registrations would be refused.
    EXPECT_FALSE(CanvasUpdateRegistry::IsRebuildingGraphics());
}

TEST_F(CanvasUpdateRegistryTest, UnregisteringDuringAPassLeavesThatSideAndEmptyQueuesStillCull)
{
    RebuildProbe* probe = Probe("probe");
    RebuildProbe* other = Probe("other");
    // Runs inside the layout pass with the probe in both queues, so one call meets a busy queue
    // and an idle one: the probe keeps its stage 2 but loses stage 3.
    other->onRebuild = [&](CanvasUpdateStage stage) {
        if (stage == CanvasUpdateStage::Layout)
            CanvasUpdateRegistry::UnregisterFromRebuild(probe);
    };
    CanvasUpdateRegistry::RegisterForLayoutRebuild(other);
    CanvasUpdateRegistry::RegisterForLayoutRebuild(probe);
    CanvasUpdateRegistry::RegisterForGraphicRebuild(probe);
    Rebuild();
    // The layout side was left alone (logged), the graphic side dequeued and told at once.
    EXPECT_EQ(CountLogged("out of the rebuild queue"), 1);
    EXPECT_EQ(Count(RegistryCalls(), "probe:2"), 1);
    EXPECT_EQ(Count(RegistryCalls(), "probe:3"), 0);

    auto* clipper = NewRegistered<CountingClipper>("CountingClipper");
    NUI::ClipperRegistry::Register(clipper);
    // Registered twice but expected to clip once per pass: one for the rebuild, one for the forced
    // canvas update, none after the single unregistration, which gives 2. With the duplicate kept,
    // the first two passes alone would give 4.
    NUI::ClipperRegistry::Register(clipper);
    Rebuild();
    Canvas::ForceUpdateCanvases(); // the registry is subscribed to the will-render event
    NUI::ClipperRegistry::Unregister(clipper);
    Rebuild();
    EXPECT_EQ(clipper->passes, 2);
}

namespace
{
// One change to a set that starts as probes 0, 1, 2, and the list it should leave. The numbers in
// expected index the probes array, where probe 3 is the one outside the starting set.
struct SetCase
{
    const char* what;
    std::function<void(NUI::IndexedElementSet<RebuildProbe>&, RebuildProbe**)> change;
    std::vector<int> expected; // probe numbers in list order
};
} // namespace

TEST_F(CanvasUpdateRegistryTest, IndexedElementSetKeepsItsIndexMapThroughEveryChange)
{
    RebuildProbe* probes[4] = {Probe("0"), Probe("1"), Probe("2"), Probe("3")};
    // A change that shifts or replaces elements must also correct the map. Removing probe 1 takes
    // probe 2 from index 2 to 1; replacing index 1 by probe 3 must drop probe 1 from the map.
    const std::vector<SetCase> cases = {
        {"remove the middle", [](auto& set, RebuildProbe** p) { EXPECT_TRUE(set.Remove(p[1])); }, {0, 2}},
        {"remove an absent one", [](auto& set, RebuildProbe** p) { EXPECT_FALSE(set.Remove(p[3])); }, {0, 1, 2}},
        {"remove the first two",
         [](auto& set, RebuildProbe** p) { set.RemoveAll([&](RebuildProbe* e) { return e == p[0] || e == p[1]; }); },
         {2}},
        {"set replaces", [](auto& set, RebuildProbe** p) { set.Set(1, p[3]); }, {0, 3, 2}},
        {"add twice", [](auto& set, RebuildProbe** p) { set.Add(p[0]); }, {0, 1, 2}},
        {"sort descending",
         [](auto& set, RebuildProbe**) { set.Sort([](RebuildProbe* a, RebuildProbe* b) { return b->name.compare(a->name); }); },
         {2, 1, 0}},
    };
    for (const SetCase& c : cases)
    {
        NUI::IndexedElementSet<RebuildProbe> set;
        for (int i = 0; i < 3; ++i)
            set.Add(probes[i]);
        c.change(set, probes);
        // A fatal check, because the loop below indexes expected by the set's own count and would
        // read past its end if the set were longer.
        ASSERT_EQ(set.Count(), int(c.expected.size())) << c.what;
        for (int i = 0; i < set.Count(); ++i)
        {
            EXPECT_EQ(set.Get(i), probes[c.expected[i]]) << c.what;
            EXPECT_EQ(set.IndexOf(probes[c.expected[i]]), i) << c.what;
        }
        // Runs over all four probes, so those removed, replaced or never added are checked for a
        // stale map entry: absent means Contains is false and IndexOf is -1.
        for (int n = 0; n < 4; ++n)
        {
            const bool listed = std::find(c.expected.begin(), c.expected.end(), n) != c.expected.end();
            EXPECT_EQ(set.Contains(probes[n]), listed) << c.what << " " << n;
            if (!listed)
            {
                EXPECT_EQ(set.IndexOf(probes[n]), -1) << c.what;
            }
        }
    }
    NUI::IndexedElementSet<RebuildProbe> set;
    set.Add(probes[0]);
    // Index 0 is in range and probe 1 is not in the set, so it is insertion itself that is
    // refused. Get(1) fails because index 1 equals the count. Exceptions are thrown by pointer,
    // hence the pointer type.
    EXPECT_THROW(set.Insert(0, probes[1]), System::Exception*);
    EXPECT_THROW(set.GetEnumerator(), System::Exception*);
    EXPECT_THROW(set.Get(1), System::Exception*);
    EXPECT_FALSE(set.IsReadOnly());
}
} // namespace CanvasUpdateRegistryTestCases
