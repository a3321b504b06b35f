// The vertex-lit loop without a GL context: its pass filter, the lightmap entry an index selects,
// and its opaque order (static batch keys ascending, unlike the forward loop).
#include "engine/gfx/renderloops/VertexLitRenderLoop.h"

#include "engine/gfx/renderloops/RenderLoop.h"
#include "engine/gfx/renderloops/RenderLoopContext.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/lighting/PerObjectLightingConstants.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/Pass.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/shaders/ShaderAssetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Builds a scene of renderers along the z axis, each with a material of its own, and culls it
// through one camera. The tests need no GL context, since they stop at the prepared pass list and
// draw nothing.
class VertexLitRenderLoopTest : public ShaderAssetTest::ShaderAssetFixture
{
protected:
    // Goes from user to used: first the renderers, then the materials whose IDs they hold, and
    // last what the base fixture keeps.
    void TearDown() override
    {
        scene.DestroyObjects();
        // The list holds instance IDs and not pointers, so each material is looked up again before
        // it is destroyed.
        for (const int32_t id : materials)
            DestroySingleObject(Nuvra::Object::IDToPointer(id));
        ShaderAssetFixture::TearDown();
    }
    // Each call makes a new material, so two renderers from here do not share one even with the
    // same shader. A test that needs equal materials has to set them in the object list
    // afterwards.
    CountingRenderer& Ahead(const char* name, float z, Shader* shader)
    {
        Nuvra::Material* material = Nuvra::Material::CreateMaterial(shader, 0);
        materials.push_back(material->GetInstanceID());
        CountingRenderer& renderer = scene.MakeRendererAt(name, Vector3f(0, 0, z));
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(material->GetInstanceID(), 0);
        return renderer;
    }
    // Culls and builds the opaque list of the camera.
    RenderLoopContext& Lists(Nuvra::Camera& camera, CullResults& results)
    {
        // The renderers have just been placed and given materials, so their pending updates are
        // flushed before the cull looks at them.
        FlushPendingRendererUpdates(true);
        camera.Cull(results);
        // The jobs of the cull have to be finished before the object lists are built from its
        // results.
        results.SyncJobs();
        RenderLoopContext& context = camera.GetRenderLoopContext();
        context.worldToCamera = camera.GetWorldToCameraMatrix();
        BuildRenderObjectLists(context, results);
        return context;
    }

    CameraTestScene scene;
    // Instance IDs of the materials made by Ahead, kept for TearDown.
    std::vector<int32_t> materials;
};

// Leads from a list entry back to the name given to Ahead. The tests recognise objects by this
// name because the index of an object in the list is not fixed by the order of creation.
std::string RendererNameOf(const RenderObjectData& data)
{
    return static_cast<Renderer*>(data.node->renderer)->GetName();
}

// Each row is one decision of the filter. For the lightmapped kinds the rgbm flag chooses exactly
// one of the two: with it set, type 2 is refused and type 3 used, and without it the other way
// round, so that an object is not drawn by both.
TEST(VertexLitPassFilter, KindsByLightmapStateAndOptions)
{
    struct Case
    {
        // Option bits that are on offer and option bits the pass demands. The last two rows differ
        // only in the available bit, which turns the answer from false to true.
        uint32_t available, required;
        int type;
        bool lightmapped, rgbm, used;
    };
    const Case cases[] = {
        {0, 0, 0, false, false, true},  // ALWAYS
        {0, 0, 1, false, false, true},  // VERTEX unlit by lightmaps
        {0, 0, 1, true, false, false},  // VERTEX on a lightmapped object
        {0, 0, 2, true, false, true},   // VERTEXLM without RGBM passes
        {0, 0, 2, true, true, false},   // VERTEXLM with them
        {0, 0, 3, true, true, true},    // VERTEXLMRGBM with them
        {0, 0, 3, true, false, false},  // VERTEXLMRGBM without them
        {0, 0, 2, false, false, false}, // lightmapped kinds need a lightmap
        {0, 0, 4, false, false, false}, // FORWARDBASE never
        {0, 0, 10, false, false, false}, // DEFERRED never
        {0, 1, 0, false, false, false}, // soft vegetation required, not available
        {1, 1, 0, false, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsVertexLitPassUsed(c.available, c.required, c.type, c.lightmapped, c.rgbm), c.used)
            << "type " << c.type << " lightmapped " << c.lightmapped << " rgbm " << c.rgbm;
}

// A lightmap index counts only when it is below bakedCount. An index past the end must behave like
// no lightmap at all, or the object would lose its Vertex pass and read an entry that does not
// exist.
TEST_F(VertexLitRenderLoopTest, ALightmapIndexPastTheListDrawsTheVertexPass)
{
    using ShaderAssetTest::PassText;
    Shader* shader = MakeShader(ShaderAssetTest::ShaderText(
        "Tests/VertexLit", "SubShader { " + PassText("Vertex") + " " + PassText("VertexLM") + " }"));
    Nuvra::Camera& camera = scene.MakeCamera("camera");
    Ahead("in the list", 10, shader).SetLightmapIndex(0, 0);
    // Index 5 is not below the bakedCount of 1 set further down, so this renderer has to draw like
    // the one that is given no index.
    Ahead("past the list", 11, shader).SetLightmapIndex(5, 0);
    Ahead("none", 12, shader);
    CullResults results;
    RenderLoopContext& context = Lists(camera, results);
    ASSERT_EQ(context.opaqueObjects.size(), 3u);

    // One entry, so 0 is the only index that selects a lightmap.
    const uint32_t baked[1][2] = {{7, 0}};
    LightmapTextures lightmaps;
    lightmaps.baked = baked;
    lightmaps.bakedCount = 1;
    VertexLitLoopPlan plan;
    // The context is reached through the camera while the results are local to this test, so the
    // pointer is set for the call and cleared right after it.
    context.cullResults = &results;
    PrepareVertexLitPasses(context, context.opaqueObjects, results.activeLights, lightmaps, true, plan);
    context.cullResults = nullptr;
    // Three objects with two passes in the shader still give three entries: each object uses
    // either Vertex or VertexLM.
    ASSERT_EQ(plan.entries.size(), 3u);
    for (const VertexLitPassEntry& entry : plan.entries)
    {
        const RenderObjectData& object = context.opaqueObjects[size_t(entry.objectIndex)];
        const bool inList = RendererNameOf(object) == "in the list";
        EXPECT_EQ(entry.pass->GetLightMode(), inList ? 2 : 1) << RendererNameOf(object);
        // The flags count the passes an object uses and not those its shader has, so a single used
        // pass is first and not one of several.
        EXPECT_EQ(entry.flags & VertexLitPassEntry::kFirstPass, VertexLitPassEntry::kFirstPass);
        EXPECT_EQ(entry.flags & VertexLitPassEntry::kMultiplePasses, 0u);
    }
    EXPECT_TRUE(IsVertexLitObjectLightmapped(lightmaps, 0));
    EXPECT_FALSE(IsVertexLitObjectLightmapped(lightmaps, 5));
    // With a default LightmapTextures even index 0 selects nothing.
    EXPECT_FALSE(IsVertexLitObjectLightmapped(LightmapTextures(), 0));
}

TEST_F(VertexLitRenderLoopTest, OpaqueOrderKeepsStaticBatchKeysAscending)
{
    using ShaderAssetTest::PassText;
    // Without a lightmap both the Vertex pass and the pass with no light mode given are used, so
    // three objects make 3 * 2 = 6 entries.
    Shader* shader = MakeShader(ShaderAssetTest::ShaderText(
        "Tests/TwoPasses", "SubShader { " + PassText("Vertex") + " " + PassText() + " }"));
    Nuvra::Camera& camera = scene.MakeCamera("camera");
    Ahead("a", 10, shader);
    Ahead("b", 11, shader);
    Ahead("c", 12, shader);
    CullResults results;
    RenderLoopContext& context = Lists(camera, results);
    ASSERT_EQ(context.opaqueObjects.size(), 3u);
    // One material per renderer: give all the same one so the batch key decides.
    for (RenderObjectData& object : context.opaqueObjects)
    {
        object.material = context.opaqueObjects[0].material;
        const std::string name = RendererNameOf(object);
        // The keys put the objects in the order b, c, a, which differs from both creation and
        // distance. The negative key also shows that the comparison is signed: taken as unsigned,
        // -4 would come last.
        object.staticBatchKey = name == "a" ? 30 : name == "b" ? -4 : 7;
    }
    VertexLitLoopPlan plan;
    PrepareVertexLitPasses(context, context.opaqueObjects, results.activeLights, LightmapTextures(), true, plan);
    ASSERT_EQ(plan.entries.size(), 6u);
    std::vector<std::string> order;
    // Object name and pass index together, so "b0" is pass 0 of object b.
    for (const VertexLitPassEntry& entry : plan.entries)
        order.push_back(RendererNameOf(context.opaqueObjects[size_t(entry.objectIndex)]) + std::to_string(entry.PassIndex()));
    // First passes of all objects, then their second passes; each by batch key ascending.
    EXPECT_EQ(order, (std::vector<std::string>{"b0", "c0", "a0", "b1", "c1", "a1"}));
    // The flag is on the second passes as well as on the first ones.
    for (const VertexLitPassEntry& entry : plan.entries)
        EXPECT_NE(entry.flags & VertexLitPassEntry::kMultiplePasses, 0u);
}
} // namespace
