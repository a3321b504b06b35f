// Per-object light lists: which active lights reach each visible renderer, their importance and
// order, the offsets that index the joined lists, the rendering paths that need no lists and the
// independence of the result from the worker count.
#include "engine/gfx/lighting/PerObjectLightCulling.h"

#include "engine/core/Jobs/JobFence.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Object.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/camera/ActiveLights.h"
#include "engine/gfx/lighting/ForwardLightSelection.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/camera/VisibleNode.h"
#include "engine/serialize/ConversionTable.h"
#include "tests/engine/core/Jobs/JobTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// A renderer with nothing to draw: the overridden calls do nothing and the material count is zero,
// so its layer is what sets one instance apart from another in the cull. The zero material count
// also matters on the deferred paths, where it decides that the renderer gets an empty list.
class LightListRenderer : public BaseRenderer
{
public:
    explicit LightListRenderer(int32_t layer) : BaseRenderer(kRendererUnknown), m_Layer(layer) {}
    void Render(int, const ChannelMap&) override {}
    int32_t GetLayer() const override { return m_Layer; }
    int32_t GetMaterialCount() const override { return 0; }
    int32_t GetMaterial(int) const override { return 0; }
    void UpdateTransformInfo() override {}

private:
    int32_t m_Layer;
};

// Input for one cull and the call that runs it. AddLight does not touch the group counts in
// `lights`, so a test must set them itself after adding its lights. The tests add lights grouped
// as directional, visible spot, visible point, offscreen point, and the counts split the array in
// that order.
struct LitScene
{
    // Owns the renderers. The nodes hold raw pointers to them, and the unique_ptr keeps each
    // address fixed while the vector grows.
    std::vector<std::unique_ptr<LightListRenderer>> renderers;
    std::vector<VisibleNode> nodes;
    ActiveLights lights;

    // A unit box at `position`, untransformed, on `layer`.
    LightListRenderer& AddNode(const Vector3f& position, int32_t layer = 0)
    {
        renderers.push_back(std::make_unique<LightListRenderer>(layer));
        VisibleNode node;
        node.renderer = renderers.back().get();
        node.transformInfo.worldMatrix.SetTranslate(position);
        // The second argument is the half size, so a node at z = 4 spans 3.5 to 4.5. World box,
        // local box and matrix describe the same placement and have to be changed together.
        node.transformInfo.worldAABB = AABB(position, Vector3f(0.5f, 0.5f, 0.5f));
        node.transformInfo.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
        nodes.push_back(node);
        return *renderers.back();
    }
    // `light` may be null when a test needs no shadow type or spot cone. The caller uses the
    // returned reference at once to set the mask, render mode or lightmap status, before the next
    // light is added.
    ActiveLight& AddLight(Light* light, const Vector3f& position, float range, float brightness)
    {
        ActiveLight& active = lights.lights.PushBack(ActiveLight());
        active.light = light;
        // All bits are set, so the light reaches every layer until a test narrows the mask.
        active.cullingMask = 0xFFFFFFFFu;
        active.position = position;
        active.range = range;
        // A cube around the light's sphere: range 10 at the origin spans -10 to 10 on each axis.
        // The directional lights pass range 0.
        active.bounds = AABB(position, Vector3f(range, range, range));
        // Only the starting value. The cull derives a score per node from it, for example 2.0
        // becomes 0.4 after attenuation in the point light test.
        active.importance = brightness;
        return active;
    }

    struct Result
    {
        std::vector<LightCandidate> indices;
        std::vector<int32_t> offsets;
    };
    // Needs a live job scheduler, which each test creates before calling. The cull also writes
    // touchedByExtraLights into `nodes`, so a second call on the same scene overwrites the flags
    // of the first.
    Result Cull(int renderingPath)
    {
        DynamicArray<LightCandidate> indices;
        DynamicArray<int32_t> offsets;
        JobFence fence;
        CullPerObjectLights(fence, renderingPath, nodes.data(), int(nodes.size()), lights, indices, offsets);
        // The lists are filled by jobs, so they may be read only after this wait.
        SyncFence(fence);
        return Result{std::vector<LightCandidate>(indices.begin(), indices.end()),
                      std::vector<int32_t>(offsets.begin(), offsets.end())};
    }
};

// The lights of node i as (light index, importance) pairs.
std::vector<std::pair<int, float>> LightsOf(const LitScene::Result& result, int node)
{
    // There is one more offset than there are nodes, and node i owns the entries from offsets[i]
    // up to, not including, offsets[i + 1]. With offsets {0, 4} node 0 has entries 0 to 3; two
    // equal offsets mean an empty list.
    std::vector<std::pair<int, float>> out;
    for (int k = result.offsets[size_t(node)]; k < result.offsets[size_t(node) + 1]; ++k)
        out.emplace_back(result.indices[size_t(k)].activeLightIndex, result.indices[size_t(k)].score);
    return out;
}

class PerObjectLightCullingTest : public testing::Test
{
protected:
    // The class registry outlives a single test, so registration is skipped once Light is known.
    // The inner check leaves out the core and graphics callbacks if class 28 is already there, but
    // the registry is still initialized afterwards.
    void SetUp() override
    {
        if (FindClassByID(Light::kClassID) == nullptr)
        {
            if (FindClassByID(28) == nullptr)
            {
                // The callbacks have to be in place before InitializeClassRegistry, which builds
                // the classes from them.
                RegisterCoreClassCallbacks();
                RegisterGfxClassCallbacks();
            }
            InitializeClassRegistry();
        }
        RegisterDefaultConversions();
    }
    // Runs after the test body has ended, so the LitScene holding raw pointers to these lights is
    // already gone.
    void TearDown() override
    {
        for (Light* light : made)
            DestroySingleObject(light);
    }
    // The fixture keeps ownership through `made`. Reset comes before SetType so that the defaults
    // cannot replace the requested type. The tests use type 1 for directional lights and type 0
    // for a spot light.
    Light* MakeLight(int32_t type)
    {
        auto* light = static_cast<Light*>(Nuvra::Object::Produce(Light::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        light->Reset();
        light->SetType(type);
        made.push_back(light);
        return light;
    }
    std::vector<Light*> made;
};
} // namespace

// Four directional lights are added in an order that differs from their rank, so the expected
// indices 2, 0, 1, 3 show the sort as well as the scores.
TEST_F(PerObjectLightCullingTest, DirectionalLightsRankByBrightnessShadowsAndRenderMode)
{
    ScopedJobScheduler scheduler(2);
    LitScene scene;
    scene.AddNode(Vector3f(0, 0, 0));
    Light* shadowed = MakeLight(1);
    shadowed->SetShadowType(1);
    scene.AddLight(shadowed, Vector3f(0, 0, 0), 0, 0.5f);
    scene.AddLight(MakeLight(1), Vector3f(0, 0, 0), 0, 2.0f);
    // Render mode 1 lifts the score by 1000: 1 + 1000 = 1001, ahead of any of the other lights
    // here.
    scene.AddLight(nullptr, Vector3f(0, 0, 0), 0, 1.0f).renderMode = 1;
    // Render mode 2 lowers the score by 1000: 50 - 1000 = -950. The brightest light therefore
    // ranks last, but it stays in the list.
    scene.AddLight(nullptr, Vector3f(0, 0, 0), 0, 50.0f).renderMode = 2;
    // Must match the number of directional lights added above.
    scene.lights.numDirectional = 4;

    const LitScene::Result result = scene.Cull(1);
    ASSERT_EQ(result.offsets, (std::vector<int32_t>{0, 4}));
    const auto lights = LightsOf(result, 0);
    ASSERT_EQ(lights.size(), 4u);
    EXPECT_EQ(lights[0].first, 2);
    EXPECT_FLOAT_EQ(lights[0].second, 1001.0f);
    EXPECT_EQ(lights[1].first, 0);
    EXPECT_FLOAT_EQ(lights[1].second, 8.0f) << "shadowed: 16 x 0.5";
    EXPECT_EQ(lights[2].first, 1);
    EXPECT_FLOAT_EQ(lights[2].second, 2.0f);
    EXPECT_EQ(lights[3].first, 3);
    EXPECT_FLOAT_EQ(lights[3].second, -950.0f);
}

// Both lights sit at the origin with range 10. Nodes 0 and 1 are equally far away, so only the
// cone can tell them apart, while the box of node 2 starts at x = 29.5, beyond both lights.
TEST_F(PerObjectLightCullingTest, PointAndSpotLightsReachOnlyTheNodesTheyTouch)
{
    ScopedJobScheduler scheduler(2);
    LitScene scene;
    scene.AddNode(Vector3f(0, 0, 4));   // 0: in front of the spot, 4 from the point light
    scene.AddNode(Vector3f(0, 0, -4));  // 1: behind the spot
    scene.AddNode(Vector3f(30, 0, 0));  // 2: out of every range
    Light* spot = MakeLight(0);
    spot->SetSpotAngle(60.0f);
    // The range is given twice, here on the light and below in its ActiveLight entry, and the two
    // values are kept equal.
    spot->SetRange(10.0f);
    scene.AddLight(spot, Vector3f(0, 0, 0), 10.0f, 1.0f);
    scene.AddLight(nullptr, Vector3f(0, 0, 0), 10.0f, 2.0f);
    // With these counts index 0 is read as the spot light and index 1 as the point light.
    scene.lights.numVisibleSpot = 1;
    scene.lights.numVisiblePoint = 1;

    const LitScene::Result result = scene.Cull(1);
    // Three nodes plus the closing offset.
    ASSERT_EQ(result.offsets.size(), 4u);
    // Both attenuated by 1 / (1 + 25 x 16 / 100) = 0.2.
    const auto front = LightsOf(result, 0);
    ASSERT_EQ(front.size(), 2u);
    // The point light was added second but comes first: 2 x 0.2 = 0.4 against 1 x 0.2 for the spot
    // light.
    EXPECT_EQ(front[0].first, 1);
    EXPECT_NEAR(front[0].second, 0.4f, 1e-5f);
    EXPECT_EQ(front[1].first, 0);
    EXPECT_NEAR(front[1].second, 0.2f, 1e-5f);
    const auto behind = LightsOf(result, 1);
    ASSERT_EQ(behind.size(), 1u);
    EXPECT_EQ(behind[0].first, 1);
    EXPECT_TRUE(LightsOf(result, 2).empty());
    // Neither light belongs to an offscreen group, so the flag stays clear even though both reach
    // this node.
    EXPECT_EQ(scene.nodes[0].touchedByExtraLights, 0);
}

// All three nodes share one place, so distance plays no part: layer, lightmap index and light
// group alone decide the lists.
TEST_F(PerObjectLightCullingTest, MasksBakedLightsAndOffscreenGroups)
{
    ScopedJobScheduler scheduler(2);
    LitScene scene;
    scene.AddNode(Vector3f(0, 0, 0), 3);
    // The lightmap index makes this node count as lightmapped, which is what excludes the baked
    // light from its list. Node 2 is the same without it and keeps that light.
    scene.AddNode(Vector3f(0, 0, 0), 0).SetLightmapIndex(2, 0);
    scene.AddNode(Vector3f(0, 0, 0), 0);
    // The flags start out different, 1 here and 0 on node 0, yet both nodes end with 1 because the
    // offscreen light touches them.
    scene.nodes[2].touchedByExtraLights = 1;
    // Bit 3 only, so this light reaches node 0 on layer 3 and neither node on layer 0.
    scene.AddLight(nullptr, Vector3f(0, 0, 0), 0, 1.0f).cullingMask = 1u << 3;
    scene.AddLight(nullptr, Vector3f(0, 0, 0), 0, 1.0f).lightmapStatus = kLightmapStatusBaked;
    scene.AddLight(nullptr, Vector3f(1, 0, 0), 5.0f, 1.0f);
    scene.lights.numDirectional = 2;
    // The third light falls in the offscreen group. It is listed like the others and also sets
    // touchedByExtraLights on the nodes it reaches.
    scene.lights.numOffscreenPoint = 1;
    scene.nodes[0].touchedByExtraLights = 0;

    const LitScene::Result result = scene.Cull(0);
    struct Case
    {
        int node;
        std::vector<int> lights;
        uint8_t touchedByExtra;
    };
    const Case cases[] = {
        {0, {0, 1, 2}, 1},
        // Lightmapped: the baked-only light is dropped; layer 0 is not in light 0's mask.
        {1, {2}, 1},
        {2, {1, 2}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.node);
        std::vector<int> got;
        for (const auto& entry : LightsOf(result, c.node))
            got.push_back(entry.first);
        // Lights 0 and 1 have the same brightness and so tie in score. Sorting by index compares
        // which lights arrived and leaves their order out.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.lights);
        EXPECT_EQ(scene.nodes[size_t(c.node)].touchedByExtraLights, c.touchedByExtra);
    }
}

TEST_F(PerObjectLightCullingTest, DeferredPathsListOnlyRenderersTheyDoNotLight)
{
    ScopedJobScheduler scheduler(2);
    // Without materials a renderer is lit by the deferred pass itself and gets an empty range.
    LitScene scene;
    scene.AddNode(Vector3f(0, 0, 0));
    // Set beforehand to show that the deferred paths clear the flag and do not just leave it
    // alone.
    scene.nodes[0].touchedByExtraLights = 1;
    scene.AddLight(nullptr, Vector3f(0, 0, 0), 0, 1.0f);
    scene.lights.numDirectional = 1;
    for (int path : {2, 3})
    {
        const LitScene::Result result = scene.Cull(path);
        // The offsets are still written, one more than the nodes, but the range they enclose is
        // empty.
        EXPECT_EQ(result.offsets, (std::vector<int32_t>{0, 0}));
        EXPECT_EQ(scene.nodes[0].touchedByExtraLights, 0);
    }
    // The same scene on path 0 lists its one light, so the empty ranges above come from the path.
    EXPECT_EQ(scene.Cull(0).offsets, (std::vector<int32_t>{0, 1}));
}

// The outputs are filled with marker values first. When there are no nodes or no lights the call
// returns without touching them, so a caller must not read the arrays as lists for the current
// nodes.
TEST_F(PerObjectLightCullingTest, NothingRunsWithoutNodesOrLights)
{
    ScopedJobScheduler scheduler(2);
    DynamicArray<LightCandidate> indices;
    indices.PushBack(LightCandidate{7, 1.0f});
    DynamicArray<int32_t> offsets;
    offsets.PushBack(9);
    LitScene empty;
    JobFence fence;
    CullPerObjectLights(fence, 1, empty.nodes.data(), 0, empty.lights, indices, offsets);
    // No group means no job was scheduled, so there is nothing to wait for.
    EXPECT_FALSE(fence.HasGroup());

    LitScene unlit;
    unlit.AddNode(Vector3f(0, 0, 0));
    // The light counts were never set, so the call returns early although there is a node.
    CullPerObjectLights(fence, 1, unlit.nodes.data(), 1, unlit.lights, indices, offsets);
    EXPECT_FALSE(fence.HasGroup());
    EXPECT_EQ(indices.size(), 1u);
    EXPECT_EQ(offsets[0], 9);
}

TEST_F(PerObjectLightCullingTest, ListsAreTheSameForAnyWorkerCount)
{
    LitScene scene;
    // A grid 50 wide and 40 high with layers cycling through 0, 1 and 2: node 137 sits at (37, 2)
    // on layer 2.
    for (int i = 0; i < 2000; ++i)
        scene.AddNode(Vector3f(float(i % 50), float(i / 50), 0.0f), i % 3);
    for (int l = 0; l < 12; ++l)
    {
        // Position, range and brightness all grow with the index, which gives the nodes lists of
        // varying length. Light 11 is at (44, 33, 1) with range 17 and brightness 5.07.
        ActiveLight& light = scene.AddLight(nullptr, Vector3f(float(l * 4), float(l * 3), 1.0f), 6.0f + float(l),
                                            1.0f + 0.37f * float(l));
        // Lights 0, 4 and 8 reach layer 0 only, so neighbouring nodes differ in their lists too.
        light.cullingMask = l % 4 == 0 ? 1u : 0xFFFFFFFFu;
    }
    scene.lights.numVisiblePoint = 8;
    scene.lights.numOffscreenPoint = 4;

    std::vector<LitScene::Result> results;
    std::vector<uint8_t> touched[3];
    const int workers[3] = {0, 1, 4};
    for (int w = 0; w < 3; ++w)
    {
        // Lives for one pass of the loop, so each worker count gets a fresh scheduler. The run
        // with 0 workers is the reference for the others.
        ScopedJobScheduler scheduler(workers[w]);
        results.push_back(scene.Cull(1));
        // The three runs share the same nodes, so the flags are copied out before the next cull
        // overwrites them.
        for (const VisibleNode& node : scene.nodes)
            touched[w].push_back(node.touchedByExtraLights);
    }
    ASSERT_EQ(results[0].offsets.size(), scene.nodes.size() + 1);
    // On average more than one light per node, so the comparison below covers joined lists of real
    // length.
    EXPECT_GT(results[0].indices.size(), scene.nodes.size());
    for (int w = 1; w < 3; ++w)
    {
        SCOPED_TRACE(workers[w]);
        EXPECT_EQ(results[w].offsets, results[0].offsets);
        ASSERT_EQ(results[w].indices.size(), results[0].indices.size());
        for (size_t k = 0; k < results[0].indices.size(); ++k)
        {
            EXPECT_EQ(results[w].indices[k].activeLightIndex, results[0].indices[k].activeLightIndex);
            // Compared exactly, without a tolerance: a score may not depend on how the nodes were
            // split among the workers.
            EXPECT_EQ(results[w].indices[k].score, results[0].indices[k].score);
        }
        EXPECT_EQ(touched[w], touched[0]);
    }
    // Every node's lights are ordered by decreasing importance.
    for (size_t n = 0; n < scene.nodes.size(); ++n)
    {
        const auto lights = LightsOf(results[0], int(n));
        for (size_t k = 1; k < lights.size(); ++k)
            ASSERT_GE(lights[k - 1].second, lights[k].second);
    }
}
