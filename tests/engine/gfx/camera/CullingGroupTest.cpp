// Culling groups: states per camera cull (visibility and distance bands), the two event batches
// of the target camera, groups culled by another camera, the last-band rule, many spheres over
// several jobs, and undisposed groups torn down by the main thread before the next cull.
#include "engine/gfx/camera/CullingGroup.h"

#include "engine/core/Geometry/Sphere.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/camera/SceneCulling.h"
#include "engine/gfx/camera/CullResults.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// One call of the send hook. The events are copied because the hook receives only a pointer and a
// count. The group pointer serves for identity and must not be followed, since the group may be
// gone by the time a test reads the batch.
struct SentBatch
{
    const CullingGroup* group;
    std::vector<CullingGroupEvent> events;
};

// The hooks installed by SetUp capture nothing, so what they record lives in function statics.
// These outlast a single test, which is why SetUp empties them.
std::vector<SentBatch>& SentBatches()
{
    static std::vector<SentBatch> batches;
    return batches;
}

std::vector<uint32_t>& ReleasedHandles()
{
    static std::vector<uint32_t> handles;
    return handles;
}

class CullingGroupTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CullingGroupScriptHooks hooks;
        hooks.sendEvents = [](CullingGroup& group, const CullingGroupEvent* events, int count) {
            SentBatches().push_back(SentBatch{&group, std::vector<CullingGroupEvent>(events, events + count)});
        };
        hooks.releaseHandle = [](uint32_t handle) { ReleasedHandles().push_back(handle); };
        CullingGroup::SetScriptHooks(hooks);
        SentBatches().clear();
        ReleasedHandles().clear();
        cameraA = &scene.MakeCamera("A");
        cameraB = &scene.MakeCamera("B", Vector3f(0, 0, 0));
    }
    // Default hooks go back in before the scene member is destroyed, so nothing that is culled
    // later writes to the recorders.
    void TearDown() override { CullingGroup::SetScriptHooks(CullingGroupScriptHooks()); }
    static void Cull(Nuvra::Camera& camera)
    {
        CullResults results;
        camera.Cull(results);
    }
    // Reduces a batch to (index, new state) pairs in the order sent. The previous state is dropped
    // and has to be checked on the event itself.
    static std::vector<std::pair<int, int>> Changes(const SentBatch& batch)
    {
        std::vector<std::pair<int, int>> out;
        for (const CullingGroupEvent& e : batch.events)
            out.emplace_back(e.index, e.currentState);
        return out;
    }

    CameraTestScene scene;
    Nuvra::Camera* cameraA = nullptr;
    Nuvra::Camera* cameraB = nullptr;
};

TEST_F(CullingGroupTest, AGroupTargetingACulledByBUpdatesBandsAndSendsNothingUntilA)
{
    // Spheres ahead at 5 and 50 units, one behind the camera.
    const Sphere spheres[] = {Sphere(Vector3f(0, 0, 5), 1), Sphere(Vector3f(0, 0, 50), 1),
                              Sphere(Vector3f(0, 0, -20), 1)};
    // Limits are compared with the squared distance less the squared radius: 5 * 5 - 1 = 24 is
    // within 100 (band 0), while 50 * 50 - 1 = 2499 and 20 * 20 - 1 = 399 are past it (band 1).
    const float bands[] = {100.0f};
    CullingGroup group(7, 8);
    group.SetSpheres(spheres, 3);
    group.SetBandDistances(bands, 1);
    group.SetTargetCamera(cameraA->GetInstanceID());

    // B stands where A does, yet its cull writes only the band number; the visible bit 0x80 stays
    // clear until the target camera culls.
    Cull(*cameraB);
    EXPECT_TRUE(SentBatches().empty());
    EXPECT_EQ(group.GetState(0), 0);
    EXPECT_EQ(group.GetState(1), 1);
    EXPECT_EQ(group.GetState(2), 1);

    Cull(*cameraA);
    ASSERT_EQ(SentBatches().size(), 2u);
    EXPECT_EQ(Changes(SentBatches()[0]), (std::vector<std::pair<int, int>>{{0, 0x80}, {1, 0x81}}));
    EXPECT_EQ(Changes(SentBatches()[1]), (std::vector<std::pair<int, int>>{{2, 1}}));
    // Sphere 1 already read 1 after B's cull, but the event reports 0: a cull by another camera
    // does not count as a state the listener has seen.
    EXPECT_EQ(SentBatches()[0].events[1].previousState, 0);

    // Nothing changed: two empty batches.
    SentBatches().clear();
    Cull(*cameraA);
    ASSERT_EQ(SentBatches().size(), 2u);
    EXPECT_TRUE(SentBatches()[0].events.empty());
    EXPECT_TRUE(SentBatches()[1].events.empty());
}

TEST_F(CullingGroupTest, WithoutBandsEveryStateIsVisibleOrNotAndEachChangeIsOneEvent)
{
    // The group keeps reading this array, so the swap below takes effect without another
    // SetSpheres. The array must therefore outlive every cull of the group.
    Sphere spheres[] = {Sphere(Vector3f(0, 0, 5), 1), Sphere(Vector3f(0, 0, -5), 1)};
    CullingGroup group(1, 2);
    group.SetSpheres(spheres, 2);
    group.SetTargetCamera(cameraA->GetInstanceID());
    Cull(*cameraA);
    EXPECT_EQ(group.GetState(0), 0x80);
    EXPECT_EQ(group.GetState(1), 0x00);
    ASSERT_EQ(SentBatches().size(), 2u);
    EXPECT_EQ(Changes(SentBatches()[0]), (std::vector<std::pair<int, int>>{{0, 0x80}}));
    // The sphere behind the camera goes from 0 to 0, which is no change and so makes no event.
    EXPECT_TRUE(SentBatches()[1].events.empty());

    // Swapped: one becomes invisible (second batch), the other visible (first batch).
    std::swap(spheres[0], spheres[1]);
    SentBatches().clear();
    Cull(*cameraA);
    ASSERT_EQ(SentBatches().size(), 2u);
    EXPECT_EQ(Changes(SentBatches()[0]), (std::vector<std::pair<int, int>>{{1, 0x80}}));
    EXPECT_EQ(Changes(SentBatches()[1]), (std::vector<std::pair<int, int>>{{0, 0}}));
}

TEST_F(CullingGroupTest, BeyondTheLastBandIsInvisibleUnlessKept)
{
    const Sphere spheres[] = {Sphere(Vector3f(0, 0, 5), 1), Sphere(Vector3f(0, 0, 50), 1)};
    // The measure 24 is past 10 only (band 1), and 2499 is past both limits (band 2, beyond the
    // last). The band number is reported either way; the setting decides only whether 0x80 may
    // stay set.
    const float bands[] = {10.0f, 100.0f};
    for (bool keep : {false, true})
    {
        CullingGroup group(1, 2);
        group.SetSpheres(spheres, 2);
        group.SetBandDistances(bands, 2);
        group.SetKeepBeyondLastBand(keep);
        group.SetTargetCamera(cameraA->GetInstanceID());
        Cull(*cameraA);
        EXPECT_EQ(group.GetState(0), 0x81) << keep;
        EXPECT_EQ(group.GetState(1), keep ? 0x82 : 0x02) << keep;
    }
}

TEST_F(CullingGroupTest, ManySpheresOverSeveralJobsMatchTheOneByOneAnswer)
{
    std::vector<Sphere> spheres;
    for (int i = 0; i < 1000; ++i)
        spheres.emplace_back(Vector3f(float(i % 40) - 20.0f, 0.0f, float(i / 40) - 5.0f), 0.5f);
    const float bands[] = {25.0f, 100.0f, 400.0f};
    CullingGroup first(1, 2);
    first.SetSpheres(spheres.data(), 600);
    first.SetBandDistances(bands, 3);
    first.SetTargetCamera(cameraA->GetInstanceID());
    CullingGroup second(3, 4);
    // This group gets a pointer into the middle of the array, so its own indices start at zero:
    // sphere 600 is its state 0.
    second.SetSpheres(spheres.data() + 600, 400);
    second.SetBandDistances(bands, 3);
    second.SetTargetCamera(cameraA->GetInstanceID());
    Cull(*cameraA);

    // A second cull with nothing moved supplies the camera's parameters for the reference answer.
    // It also culls both groups again, which leaves their states the same.
    CullResults results;
    cameraA->Cull(results);
    for (int i = 0; i < 1000; ++i)
    {
        const CullingGroup& group = i < 600 ? first : second;
        const int local = i < 600 ? i : i - 600;
        const Sphere& s = spheres[size_t(i)];
        // Sphere 420 lies at (0, 0, 5) and measures 25 - 0.25 = 24.75, band 0; sphere 0 at (-20,
        // 0, -5) measures 424.75, past all three limits, band 3.
        const float measure = Dot(s.m_Center, s.m_Center) - s.m_Radius * s.m_Radius;
        int band = 0;
        while (band < 3 && measure > bands[band])
            ++band;
        // The bit starts set and clearing is asked for, so it survives only if the sphere passes
        // the frustum test.
        uint8_t visible = 0x80;
        CullSpheresByFrustum(results.sceneCullParameters, &s, 0, 1, &visible, 0x80, true);
        ASSERT_EQ(group.GetState(local), uint8_t(band | (visible & 0x80))) << i;
    }
}

TEST_F(CullingGroupTest, AnUndisposedGroupIsOnlyMarkedByTheFinaliserAndGoesBeforeTheNextCull)
{
    const Sphere spheres[] = {Sphere(Vector3f(0, 0, 5), 1)};
    const int before = GetCullingGroups()->GetCount();
    CullingGroup* kept = new CullingGroup(1, 2);
    CullingGroup* leaked = new CullingGroup(5, 6);
    leaked->SetSpheres(spheres, 1);
    leaked->SetTargetCamera(cameraA->GetInstanceID());
    ASSERT_EQ(GetCullingGroups()->GetCount(), before + 2);

    const long long errors = GetLoggedErrorCount();
    // Marking happens on a thread other than the main one, and the join keeps it from overlapping
    // the cull below.
    std::thread finaliser([leaked] { leaked->FinalizeUndisposed(); });
    finaliser.join();
    EXPECT_EQ(GetLoggedErrorCount(), errors + 1);
    // Still listed until the main thread's next cull.
    EXPECT_EQ(GetCullingGroups()->GetCount(), before + 2);
    Cull(*cameraA);
    EXPECT_EQ(GetCullingGroups()->GetCount(), before + 1);
    EXPECT_EQ(GetCullingGroups()->Get(kept->GetListIndex()), kept);
    // Checked before `kept` is deleted, so the list can hold only the two handles given to
    // `leaked`.
    EXPECT_EQ(ReleasedHandles(), (std::vector<uint32_t>{5, 6}));
    // The group targeted A and would have sent batches had it still been there during the cull.
    // Only the pointer value is compared, as the object is gone.
    for (const SentBatch& batch : SentBatches())
        EXPECT_NE(batch.group, leaked);
    delete kept;
    EXPECT_EQ(GetCullingGroups()->GetCount(), before);
}
} // namespace
