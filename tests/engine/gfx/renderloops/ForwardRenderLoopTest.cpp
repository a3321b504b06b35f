// Camera rendering without a GL context (the shader tests' null device): the render-object lists
// a cull gives (queues, shadow-only renderers, culling order), the forward loop's pass selection
// and sort bits, its queue callbacks over an empty list, the draw-state key's LOD-fade steps and
// the render manager's "OnRenderObject" list.
#include "engine/gfx/renderloops/ForwardRenderLoop.h"

#include "engine/gfx/renderloops/DrawBatcher.h"
#include "engine/gfx/renderloops/RenderLoop.h"
#include "engine/gfx/renderloops/RenderLoopContext.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/materials/Material.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/shaders/ShaderAssetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Nuvra::Camera;

namespace
{
// Drives camera culling and the forward loop on the CPU and compares the lists, plans and
// callbacks they produce. The fixture places renderers ahead of a camera; a test then flushes
// pending renderer updates, culls, syncs the cull jobs, sets the context's view matrix and builds
// the object lists, in that order, before it plans passes. The other tests call the pass filter,
// the queue callbacks, the draw-state comparison and the render manager directly. Materials are
// remembered by instance ID and destroyed after the scene whose renderers use them. The render
// manager is shared by the whole process, so tests that register with it also unregister.
class ForwardRenderLoopTest : public ShaderAssetTest::ShaderAssetFixture
{
protected:
    Nuvra::Material& MakeMaterial(Shader* shader, int32_t customQueue)
    {
        Nuvra::Material* material = Nuvra::Material::CreateMaterial(shader, 0);
        material->SetCustomRenderQueue(customQueue);
        materials.push_back(material->GetInstanceID());
        return *material;
    }
    void TearDown() override
    {
        scene.DestroyObjects();
        for (const int32_t id : materials)
            DestroySingleObject(Nuvra::Object::IDToPointer(id));
        ShaderAssetFixture::TearDown();
    }
    // A renderer ahead of the camera drawing one material.
    CountingRenderer& Ahead(const char* name, float z, Nuvra::Material& material)
    {
        CountingRenderer& renderer = scene.MakeRendererAt(name, Vector3f(0, 0, z));
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(material.GetInstanceID(), 0);
        return renderer;
    }

    CameraTestScene scene;
    std::vector<int32_t> materials;
};

// The cast is unchecked. It holds because the renderers in these lists were all made by the
// fixture's Ahead.
std::string NameOf(const RenderObjectData& data)
{
    return static_cast<Renderer*>(data.node->renderer)->GetName();
}

TEST_F(ForwardRenderLoopTest, QueuesUpTo2500AreOpaqueAndShadowOnlyRenderersAreInNoList)
{
    Shader* shader = MakeShader(ShaderAssetTest::ShaderText("Tests/Plain", "SubShader { " +
                                                                               ShaderAssetTest::PassText() + " }"));
    Camera& camera = scene.MakeCamera("camera");
    Ahead("q2500", 10, MakeMaterial(shader, 2500));
    Ahead("q2501", 11, MakeMaterial(shader, 2501));
    Ahead("q6000", 12, MakeMaterial(shader, 6000));
    // A custom queue of -1 means none is set, so the shader's own queue applies, 2000 here.
    Ahead("shader queue", 13, MakeMaterial(shader, -1));
    // Queue 2000 would put this renderer in the opaque list, so its absence there comes from the
    // casting mode alone.
    Ahead("shadows only", 14, MakeMaterial(shader, 2000)).SetShadowCastingMode(kShadowCastingShadowsOnly);
    // New renderers wait as pending updates; without this flush the cull would not find them in
    // the renderer scene.
    FlushPendingRendererUpdates(true);

    CullResults results;
    camera.Cull(results);
    // The node list may be read only after the cull's jobs have finished.
    results.SyncJobs();
    ASSERT_TRUE(results.isCulled);
    // The shadow-only renderer is still among the five culled nodes; it is dropped later, when the
    // lists are built.
    ASSERT_EQ(results.nodes.size(), 5u);
    RenderLoopContext& context = camera.GetRenderLoopContext();
    // The build takes view depth from this matrix, so it has to be set first.
    context.worldToCamera = camera.GetWorldToCameraMatrix();
    BuildRenderObjectLists(context, results);

    std::vector<std::pair<std::string, int>> opaque;
    std::vector<std::pair<std::string, int>> transparent;
    for (const RenderObjectData& data : context.opaqueObjects)
        opaque.emplace_back(NameOf(data), data.queue);
    for (const RenderObjectData& data : context.transparentObjects)
        transparent.emplace_back(NameOf(data), data.queue);
    // Sorted by name because this test checks which list an object lands in, not its place there.
    std::sort(opaque.begin(), opaque.end());
    std::sort(transparent.begin(), transparent.end());
    EXPECT_EQ(opaque, (std::vector<std::pair<std::string, int>>{{"q2500", 2500}, {"shader queue", 2000}}));
    EXPECT_EQ(transparent, (std::vector<std::pair<std::string, int>>{{"q2501", 2501}, {"q6000", 6000}}));
    for (const RenderObjectData& data : context.opaqueObjects)
    {
        // All index bits set means that no subshader has been chosen yet; preparing the forward
        // passes replaces this with a real index.
        EXPECT_EQ(data.subShaderAndFlags, kSubShaderIndexMask);
        EXPECT_FLOAT_EQ(data.viewDepth, data.node->transformInfo.worldAABB.m_Center.z);
        EXPECT_LT(data.distanceKey, 0.0f) << "minus the squared distance";
    }
}

TEST_F(ForwardRenderLoopTest, ThreeUsablePassesMarkTheFirstAndAllAsMultiple)
{
    using ShaderAssetTest::PassText;
    // Four passes are declared, but the shadow caster takes no part in the forward loop, which
    // leaves passes 0, 1 and 2.
    Shader* three = MakeShader(ShaderAssetTest::ShaderText(
        "Tests/Three", "SubShader { " + PassText() + " " + PassText("ForwardBase") + " " + PassText() + " " +
                           PassText("ShadowCaster") + " }"));
    Shader* one = MakeShader(ShaderAssetTest::ShaderText("Tests/One", "SubShader { " + PassText() + " }"));
    Camera& camera = scene.MakeCamera("camera");
    Ahead("three", 10, MakeMaterial(three, -1));
    Ahead("one", 9, MakeMaterial(one, -1));
    FlushPendingRendererUpdates(true);
    CullResults results;
    camera.Cull(results);
    results.SyncJobs();
    RenderLoopContext& context = camera.GetRenderLoopContext();
    context.worldToCamera = camera.GetWorldToCameraMatrix();
    BuildRenderObjectLists(context, results);
    ASSERT_EQ(context.opaqueObjects.size(), 2u);

    ForwardLoopPlan plan;
    // The context belongs to the camera and outlives this local result, so the pointer is set for
    // the one call that needs it and cleared straight after.
    context.cullResults = &results;
    PrepareForwardPasses(context, context.opaqueObjects, results.activeLights, true, plan);
    context.cullResults = nullptr;
    // Three entries from the first shader and one from the second.
    ASSERT_EQ(plan.entries.size(), 4u);
    // First passes before later passes of the same queue; then by pass index.
    std::vector<std::pair<std::string, uint32_t>> drawn;
    // An entry refers to its object by index into the same list that was passed to the planning
    // call, so that list must not be reordered in between.
    for (const ForwardPassEntry& entry : plan.entries)
        drawn.emplace_back(NameOf(context.opaqueObjects[size_t(entry.objectIndex)]), entry.flags);
    // An entry's flags hold the pass index in the low bits, the pass type from bit 8 up, and the
    // first and multiple marks. The multiple mark is on all three entries of the longer shader,
    // not just on its first.
    const uint32_t first = ForwardPassEntry::kFirstPass;
    const uint32_t multiple = ForwardPassEntry::kMultiplePasses;
    const uint32_t base = uint32_t(kForwardPassForwardBase) << 8;
    // The test does not fix which object's first pass leads, so both orders are accepted. Only the
    // two later passes have fixed places, 2 and 3.
    const bool threeFirst = drawn[0].first == "three";
    EXPECT_EQ(drawn[threeFirst ? 0 : 1], std::make_pair(std::string("three"), first | multiple | 0u));
    EXPECT_EQ(drawn[threeFirst ? 1 : 0], std::make_pair(std::string("one"), first | 0u));
    EXPECT_EQ(drawn[2], std::make_pair(std::string("three"), multiple | base | 1u));
    EXPECT_EQ(drawn[3], std::make_pair(std::string("three"), multiple | 2u));
    // The chosen subshader is written back.
    for (const RenderObjectData& data : context.opaqueObjects)
        EXPECT_EQ(data.subShaderAndFlags & kSubShaderIndexMask, 0);
}

TEST_F(ForwardRenderLoopTest, PassFilterByLightingKind)
{
    struct Case
    {
        uint32_t required;
        int type;
        bool lightmapped;
        bool rgbm;
        bool vertexLit;
        bool additional;
        bool used;
    };
    // Vertex-lit objects take exactly one of the three vertex types: plain without a lightmap, LM
    // with one, LMRGBM when it is RGBM encoded. They refuse the forward base pass, and an additive
    // pass needs additional lights. Types 6 and 8 are refused even with additional lights.
    const Case cases[] = {
        {0, kForwardPassAlways, false, false, false, false, true},
        {0, kForwardPassForwardBase, true, false, false, false, true},
        {0, kForwardPassForwardAdd, false, false, false, false, false},
        {0, kForwardPassForwardAdd, false, false, false, true, true},
        {0, kForwardPassVertex, false, false, false, false, false},
        {0, kForwardPassVertex, false, false, true, false, true},
        {0, kForwardPassVertex, true, false, true, false, false},
        {0, kForwardPassVertexLM, true, false, true, false, true},
        {0, kForwardPassVertexLM, true, true, true, false, false},
        {0, kForwardPassVertexLMRGBM, true, true, true, false, true},
        {0, kForwardPassForwardBase, false, false, true, false, false},
        {0, 6, false, false, false, true, false},
        {0, 8, false, false, false, true, false},
        {1, kForwardPassAlways, false, false, false, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsForwardPassUsed(c.required, 0, c.type, c.lightmapped, c.rgbm, c.vertexLit, c.additional), c.used)
            << "type " << c.type << " lightmapped " << c.lightmapped << " vertex-lit " << c.vertexLit;
    // The first argument holds the bits a pass requires and the second those that are on. The last
    // row above requires bit 1 with none on and is refused; here the bit is on and the same pass
    // is used.
    EXPECT_TRUE(IsForwardPassUsed(1, 1, kForwardPassAlways, false, false, false, false));
}

// Notes the queue of each callback in call order, so a test can check both which queues ran and
// their sequence.
class QueueRecorder : public Nuvra::CameraRenderable
{
public:
    void RenderRenderable(int32_t queue, Camera&, const CullResults*, Marliq::PropertySheet&) override { queues.push_back(queue); }
    std::vector<int32_t> queues;
};

TEST_F(ForwardRenderLoopTest, AnEmptyListStillRunsTheQueueCallbacksOfItsRange)
{
    Camera& camera = scene.MakeCamera("camera");
    QueueRecorder recorder;
    Nuvra::RenderManager& manager = Nuvra::GetRenderManager();
    // Includes values just inside, on and outside the bounds used below, so an off-by-one at
    // either end changes the recorded list.
    for (const int32_t queue : {-5, 1000, 2500, 2501, 3000, 5000, 6000})
        manager.AddCameraRenderable(&recorder, queue);
    RenderLoopContext& context = camera.GetRenderLoopContext();
    DynamicArray<RenderObjectData> empty;
    ActiveLights lights;

    context.firstQueue = 0;
    // The range is half open: 2500 runs and 2501 is left for the next range, so no queue is called
    // twice or missed between the two loops.
    context.endQueue = 2501;
    DoForwardLoop(context, empty, true, false, lights, false);
    EXPECT_EQ(recorder.queues, (std::vector<int32_t>{1000, 2500}));
    recorder.queues.clear();
    context.firstQueue = 2501;
    // Queue 5000 equals the end and is left out, as is 6000 beyond it.
    context.endQueue = 5000;
    DoForwardLoop(context, empty, false, false, lights, false);
    EXPECT_EQ(recorder.queues, (std::vector<int32_t>{2501, 3000}));
    recorder.queues.clear();
    // The range is unchanged from the previous run, so an empty record can only come from this
    // flag.
    context.skipQueueCallbacks = true;
    DoForwardLoop(context, empty, false, false, lights, false);
    context.skipQueueCallbacks = false;
    EXPECT_TRUE(recorder.queues.empty());
    // The recorder is a local, so the manager must let go of it before the test returns.
    manager.RemoveCameraRenderable(&recorder);
}

TEST(DrawStateKeyTest, PositiveFadesCompareInSixteenthsNegativeOnesClosely)
{
    struct Case
    {
        float a;
        float b;
        bool differ;
    };
    // In sixteenths, 0.30 and 0.31 are 4.8 and 4.96, within one step, while 0.32 is 5.12 and falls
    // in the next. Zero is a state of its own: 0.01 differs from it although it is far less than a
    // sixteenth away. For negative fades a gap of 0.0000005 is ignored and one of 0.00001 counts.
    const Case cases[] = {
        {0.30f, 0.31f, false}, {0.30f, 0.32f, true},        {0.0f, 0.0f, false},        {0.0f, 0.01f, true},
        {0.5f, -0.5f, true},   {-0.3f, -0.3000005f, false}, {-0.3f, -0.30001f, true}, {0.99f, 0.95f, false},
    };
    for (const Case& c : cases)
    {
        DrawStateKey a;
        DrawStateKey b;
        a.lodFade = c.a;
        b.lodFade = c.b;
        EXPECT_EQ(DrawStateKeysDiffer(a, b), c.differ) << c.a << " against " << c.b;
    }
    DrawStateKey a;
    DrawStateKey b;
    b.lightmapIndices = 1;
    EXPECT_TRUE(DrawStateKeysDiffer(a, b));
    // Copying the first key back removes the lightmap difference, so the next check rests on the
    // property block ID alone.
    b = a;
    b.propertyBlockID = 7;
    EXPECT_TRUE(DrawStateKeysDiffer(a, b));
}

TEST_F(ForwardRenderLoopTest, OnRenderObjectCallsEveryLinkedBehaviourOnceEvenWhenOneUnlinksAnother)
{
    Camera& first = scene.MakeCamera("first");
    Camera& second = scene.MakeCamera("second");
    Camera& third = scene.MakeCamera("third");
    Nuvra::BehaviourListNode nodes[3] = {Nuvra::BehaviourListNode(&first), Nuvra::BehaviourListNode(&second),
                                         Nuvra::BehaviourListNode(&third)};
    // The invoker lambda captures nothing and reaches these through static storage. They outlive
    // the test body, so both are set again on entry in case the test is repeated in one process.
    static std::vector<std::string> calls;
    static Nuvra::BehaviourListNode* unlinkOnFirst = nullptr;
    calls.clear();
    // The node unlinked is the one due to be called last, so it leaves the list while the walk is
    // under way and before its own turn.
    unlinkOnFirst = &nodes[0];
    Nuvra::RenderManager::SetOnRenderObjectInvoker([](Nuvra::Behaviour& behaviour) {
        calls.push_back(behaviour.GetGameObject().GetName());
        if (unlinkOnFirst != nullptr)
        {
            unlinkOnFirst->Unlink();
            // Cleared so that only the first callback unlinks anything.
            unlinkOnFirst = nullptr;
        }
    });
    Nuvra::RenderManager& manager = Nuvra::GetRenderManager();
    for (Nuvra::BehaviourListNode& node : nodes)
        manager.AddOnRenderObject(node);
    // Linked at the front: third, second, first; the first call unlinks "first".
    manager.InvokeOnRenderObject();
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "second"}));
    calls.clear();
    // A second walk shows that the unlinking left the other two nodes connected and in order.
    manager.InvokeOnRenderObject();
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "second"}));
    // The nodes are locals and must leave the manager's list before they are destroyed. The first
    // one is unlinked for a second time here, so the loop relies on Unlink accepting a node that
    // is in no list.
    for (Nuvra::BehaviourListNode& node : nodes)
        node.Unlink();
    // The invoker is static and would otherwise stay set for later tests.
    Nuvra::RenderManager::SetOnRenderObjectInvoker(nullptr);
}
} // namespace
