// The script side of culling groups: Dispose destroys the native group and clears the field (a
// second Dispose does nothing); the finalizer of an undisposed group reports it and only marks it
// for the main thread, which destroys it before the next cull. The engine's event batches reach
// the group's state-changed delegate one record at a time through "SendEvents".
#include "engine/core/Geometry/Sphere.h"
#include "engine/gfx/camera/CullingGroup.h"
#include "engine/gfx/camera/SceneCullingParameters.h"
#include "engine/scripting/api/graphics/CullingGroup.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <string>
#include <vector>

namespace
{
using StateChanged = NuvraEngine::CullingGroup::StateChanged;

// A plain copy of one event with the two state values unchanged, so whole batches can be compared
// as vectors.
struct Received
{
    int index;
    int previous;
    int current;
    bool operator==(const Received&) const = default;
};
std::vector<Received> gReceived;
// A handler receives only the event, so the group to clear is passed through this variable, which
// must be set before RecordAndClear runs.
NuvraEngine::CullingGroup* gClearingGroup = nullptr;

void Record(NuvraEngine::CullingGroupEvent e)
{
    // The states are widened without a sign, so 0x80 arrives as 128.
    gReceived.push_back(Received{e.m_Index, e.m_PrevState, e.m_ThisState});
}

// Records, then clears its group's delegate: the batch stops at the next record.
void RecordAndClear(NuvraEngine::CullingGroupEvent e)
{
    // Recording comes first, so the event that triggers the clearing is still counted.
    Record(e);
    gClearingGroup->SetOnStateChanged(nullptr);
}

template <auto F>
StateChanged* Handler()
{
    return static_cast<StateChanged*>(System::Delegate::Of<F>(Runtime::ClassOf<StateChanged>(), nullptr));
}
} // namespace

TEST_F(ApiTest, CullingGroupDisposeFreesAndTheFinalizerLeavesTheGroupToTheMainThread)
{
    CullingGroupList* groups = GetCullingGroups();
    ASSERT_NE(groups, nullptr);
    // Other groups may already be listed, so all later checks are relative to this count.
    const int before = groups->GetCount();

    auto* disposed = Runtime::New<NuvraEngine::CullingGroup>();
    // The native group passes to the script object here, which destroys it in Dispose; the test
    // must not delete it itself.
    disposed->AttachNative(new ::CullingGroup(0, 0));
    EXPECT_EQ(groups->GetCount(), before + 1);
    disposed->Dispose();
    EXPECT_EQ(groups->GetCount(), before);
    EXPECT_EQ(disposed->GetNativeGroup(), nullptr);
    disposed->Dispose();
    EXPECT_EQ(groups->GetCount(), before);

    auto* forgotten = Runtime::New<NuvraEngine::CullingGroup>();
    // Kept in a local because the finalizer clears the script object's pointer, and the mark has
    // to be read after that.
    auto* group = new ::CullingGroup(0, 0);
    forgotten->AttachNative(group);
    LogCapture log;
    // Called directly, so the test does not depend on when a garbage collection happens.
    forgotten->Finalize();
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].text, std::string("Culling group was not disposed. You have to call Dispose "
                                                  "explicitly from the main thread. This will likely result in a "
                                                  "crash."));
    EXPECT_EQ(forgotten->GetNativeGroup(), nullptr);
    EXPECT_EQ(groups->GetCount(), before + 1) << "still listed, only marked";
    EXPECT_TRUE(group->IsFinalizePending());
    // This destroys the group, so the local pointer must not be used after it.
    DestroyFinalizedCullingGroups();
    EXPECT_EQ(groups->GetCount(), before);
}

TEST_F(ApiTest, CullingGroupSendEventsHandsEachRecordToTheDelegateUntilItIsCleared)
{
    // No native group is attached: sending events needs only the script object and its delegate.
    auto* group = Runtime::New<NuvraEngine::CullingGroup>();
    ::CullingGroupEvent records[3] = {{4, 0x00, 0x80, {}}, {9, 0x81, 0x01, {}}, {12, 0x02, 0x82, {}}};
    gReceived.clear();

    // The records are valid, so it is the missing delegate alone that keeps the list empty.
    NuvraEngine::CullingGroup::SendEvents(group, records, 3);
    EXPECT_TRUE(gReceived.empty()) << "no delegate";

    group->SetOnStateChanged(Handler<&Record>());
    NuvraEngine::CullingGroup::SendEvents(group, records, 0);
    NuvraEngine::CullingGroup::SendEvents(group, records, -2);
    EXPECT_TRUE(gReceived.empty()) << "counts of 0 and less send nothing";
    NuvraEngine::CullingGroup::SendEvents(group, records, 3);
    EXPECT_EQ(gReceived, (std::vector<Received>{{4, 0x00, 0x80}, {9, 0x81, 0x01}, {12, 0x02, 0x82}}));

    gReceived.clear();
    gClearingGroup = group;
    group->SetOnStateChanged(Handler<&RecordAndClear>());
    // The delegate has to be looked up again for each record: the first one is delivered, and the
    // other two are dropped once the handler has cleared it.
    NuvraEngine::CullingGroup::SendEvents(group, records, 3);
    EXPECT_EQ(gReceived, (std::vector<Received>{{4, 0x00, 0x80}}));

    // A null group raises even though a group without a delegate is silently accepted.
    EXPECT_THROW(NuvraEngine::CullingGroup::SendEvents(nullptr, records, 3), System::NullReferenceException*);
}

TEST_F(ApiTest, ANativeGroupsChangesReachItsScriptObjectAndItsHandlesAreFreedWithIt)
{
    auto* scriptGroup = Runtime::New<NuvraEngine::CullingGroup>();
    scriptGroup->SetOnStateChanged(Handler<&Record>());
    // Taken before the two handles are created, so an equal count at the end means that both were
    // freed.
    const int32_t liveBefore = Runtime::GCHandle::GetLiveCount();
    // Two separate handles to the same object. The native group takes over both, so the test does
    // not free them.
    const uint32_t handle = Runtime::GCHandle::New(scriptGroup);
    const uint32_t callback = Runtime::GCHandle::New(scriptGroup);
    auto* group = new ::CullingGroup(handle, callback);
    scriptGroup->AttachNative(group);

    // Distance bands at 10: the near sphere stays in band 0, the far ones move to band 1.
    const Sphere spheres[] = {Sphere(Vector3f(0, 0, 2), 1), Sphere(Vector3f(0, 0, 50), 1), Sphere(Vector3f(30, 0, 0), 1)};
    const float bands[] = {10.0f};
    group->SetSpheres(spheres, 3);
    group->SetBandDistances(bands, 1);
    SceneCullingParameters parameters{};
    // Computing only stores the new states of the three spheres; nothing reaches the delegate
    // until the changes are sent.
    group->ComputeStates(0, 3, ::CullingGroup::kQueryDistance, parameters, nullptr);
    gReceived.clear();
    group->SendChangedStates();
    // Sphere 0 stayed in its band and has no record; the index in each record is the sphere's
    // position in the array.
    EXPECT_EQ(gReceived, (std::vector<Received>{{1, 0, 1}, {2, 0, 1}}));

    gReceived.clear();
    // No states were computed in between, so there is no new change to report.
    group->SendChangedStates();
    EXPECT_TRUE(gReceived.empty()) << "reported changes are not sent again";

    scriptGroup->Dispose();
    EXPECT_EQ(Runtime::GCHandle::GetLiveCount(), liveBefore) << "both handles are freed with the group";
    // The freed handle must no longer lead to the script object, although that object is still in
    // use here.
    EXPECT_EQ(Runtime::GCHandle::GetTarget(handle), nullptr);
}
