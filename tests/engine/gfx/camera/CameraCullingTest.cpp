// Camera culling: the guards before a cull (disabled from "OnPreCull", recursion), the culling
// planes and per-layer distances the camera hands on, and the culling results: visible nodes in
// order with fresh transforms, "OnWillRenderObject" and the replacement shader.
#include "engine/gfx/camera/Camera.h"

#include "engine/core/Geometry/FrustumUtility.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/LightManager.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using Nuvra::Camera;

namespace
{
// Runs camera culls over small scenes and reads the CullResults they fill: visible nodes, culling
// planes, layer distances, replacement data and light lists. Each test places renderers through
// `scene`, culls with one camera and mostly compares the names of what stayed visible. Callbacks
// hooked onto the camera or a renderer run inside the cull, which lets tests disable the camera or
// cull again midway. The worker count test also replaces the global job scheduler and has to leave
// one behind.
class CameraCullingTest : public testing::Test
{
protected:
    // The names of the game objects of the visible renderers, in culling order.
    static std::vector<std::string> VisibleNames(const CullResults& results)
    {
        std::vector<std::string> names;
        // The nodes hold a base renderer pointer, and the name is reached by a cast down to
        // Renderer. That holds because the scenes contain only renderers made by MakeRendererAt.
        for (size_t i = 0; i < results.nodes.size(); ++i)
            names.push_back(static_cast<Renderer*>(results.nodes[i].renderer)->GetName());
        return names;
    }

    CameraTestScene scene;
};

TEST_F(CameraCullingTest, VisibleNodesAreTheRenderersInTheFrustumWithFreshTransforms)
{
    Camera& camera = scene.MakeCamera("camera");
    // Only this renderer starts inside the frustum. The next ones fail for different reasons: z
    // -10 is behind the camera, x 100 at depth 10 is far past the side plane, and z 1100 is beyond
    // the far plane at 1000.
    CountingRenderer& ahead = scene.MakeRendererAt("ahead", Vector3f(0, 0, 10));
    scene.MakeRendererAt("behind", Vector3f(0, 0, -10));
    scene.MakeRendererAt("aside", Vector3f(100, 0, 10));
    scene.MakeRendererAt("far", Vector3f(0, 0, 1100));
    CountingRenderer& moved = scene.MakeRendererAt("moved", Vector3f(0, 0, -50));
    // The flush settles "moved" at z -50 first. The move after it is then still pending when the
    // cull starts, so the cull itself has to pick up the new position.
    FlushPendingRendererUpdates(true);
    moved.GetGameObject().GetTransform().SetPosition(Vector3f(1, 0, 20));

    CullResults results;
    camera.Cull(results);
    ASSERT_TRUE(results.isCulled);
    const std::vector<std::string> names = VisibleNames(results);
    // Compared as sets, since this test makes no claim about the order of the two nodes.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"ahead", "moved"}));
    for (size_t i = 0; i < results.nodes.size(); ++i)
    {
        const VisibleNode& node = results.nodes[i];
        // Both the matrix and the bounding box must come from the new position. A stale node for
        // "moved" would still report (0, 0, -50).
        const Vector3f expected = node.renderer == &ahead ? Vector3f(0, 0, 10) : Vector3f(1, 0, 20);
        EXPECT_EQ(node.transformInfo.worldMatrix.GetPosition(), expected);
        EXPECT_EQ(node.transformInfo.worldAABB.m_Center, expected);
    }
    EXPECT_EQ(results.replacementShader, nullptr);
    // -1 stands for no replacement tag.
    EXPECT_EQ(results.replacementTag, -1);
}

TEST_F(CameraCullingTest, ACameraDisabledByItsPreCullIsNotCulledUnlessAScriptAsked)
{
    Camera& camera = scene.MakeCamera("camera");
    scene.MakeRendererAt("ahead", Vector3f(0, 0, 10));
    int preCulls = 0;
    // The callback switches the camera off in the middle of its own cull. It counts first, so the
    // tests can tell a cull refused after the callback from one refused before it.
    CameraTestScene::Hook(camera).onPreCull = [&] {
        ++preCulls;
        camera.SetEnabled(false);
    };
    {
        CullResults results;
        camera.Cull(results);
        EXPECT_EQ(preCulls, 1);
        // The callback ran and yet nothing was culled, so the enabled state has to be looked at
        // after the callback returns.
        EXPECT_FALSE(results.isCulled);
        EXPECT_TRUE(results.nodes.empty());
    }
    {
        // A scripted render culls a disabled camera all the same.
        CullResults results;
        // The camera is still disabled from the block above. The callback runs a second time, and
        // the disabled state no longer stops the cull.
        camera.CullWithReplacement(nullptr, EngineString(), results);
        EXPECT_EQ(preCulls, 2);
        EXPECT_TRUE(results.isCulled);
        EXPECT_EQ(VisibleNames(results), (std::vector<std::string>{"ahead"}));
    }
    {
        // An invalid camera is not even asked.
        camera.SetNear(camera.GetFar());
        CullResults results;
        camera.CullWithReplacement(nullptr, EngineString(), results);
        EXPECT_EQ(preCulls, 2);
        EXPECT_FALSE(results.isCulled);
    }
}

TEST_F(CameraCullingTest, WillRenderObjectReachesEachVisibleRendererOnceAndCannotCullAgain)
{
    Camera& camera = scene.MakeCamera("camera");
    CountingRenderer& seen = scene.MakeRendererAt("seen", Vector3f(0, 0, 10));
    CountingRenderer& hidden = scene.MakeRendererAt("hidden", Vector3f(0, 0, -10));
    FlushPendingRendererUpdates(true);
    // Starts as true so that the check at the end also fails when the callback never runs.
    bool innerCulled = true;
    CameraTestScene::Hook(seen).onWillRenderObject = [&] {
        CullResults inner;
        // Culls with the same camera while the outer cull is still in progress. A separate result
        // object keeps the refused attempt from disturbing the outer results.
        camera.Cull(inner);
        innerCulled = inner.isCulled;
    };
    // The capture has to exist before the cull, because the message about recursion is logged
    // during it.
    ConsoleCapture console;
    CullResults results;
    camera.Cull(results);
    EXPECT_TRUE(results.isCulled);
    EXPECT_EQ(CameraTestScene::Hook(seen).willRenderObjectCalls, 1);
    EXPECT_EQ(CameraTestScene::Hook(hidden).willRenderObjectCalls, 0);
    ASSERT_EQ(results.willRenderList.size(), 1u);
    // The list stores base pointers, so the renderer is converted to the same base type before the
    // addresses are compared.
    EXPECT_EQ(results.willRenderList[0], static_cast<BaseRenderer*>(&seen));
    EXPECT_FALSE(innerCulled);
    EXPECT_TRUE(console.Contains("Recursive culling with the same camera is not possible."));
}

TEST_F(CameraCullingTest, LayerDistancesArePlanesParallelToTheFarPlaneOrSpheres)
{
    Camera& camera = scene.MakeCamera("camera", Vector3f(0, 0, 5));
    float distances[32] = {};
    // Only layer 9 gets a distance of its own. Layer 8 keeps 0, which stands for no limit beyond
    // the far plane, and serves as the comparison.
    distances[9] = 20.0f;
    camera.SetLayerCullDistances(distances);
    for (const bool spherical : {false, true})
    {
        camera.SetLayerCullSpherical(spherical);
        CullResults results;
        camera.Cull(results);
        const SceneCullingParameters& p = results.sceneCullParameters;
        ASSERT_EQ(p.cullingPlaneCount, 6);
        if (spherical)
        {
            EXPECT_EQ(p.layerCullMode, kLayerCullSpherical);
            // In spherical mode the distances are handed on as they were set, with 0 left as 0.
            EXPECT_EQ(p.layerCullDistances[8], 0.0f);
            EXPECT_EQ(p.layerCullDistances[9], 20.0f);
        }
        else
        {
            // The camera at z 5 looking down +Z: the far plane keeps z <= 1005.
            EXPECT_EQ(p.layerCullMode, kLayerCullPlanar);
            // The normal points back at the camera, so a point is kept while -z + distance >= 0.
            EXPECT_EQ(p.layerCullPlaneNormal, Vector3f(0, 0, -1));
            EXPECT_FLOAT_EQ(p.layerCullDistances[8], p.cullingPlanes[5].m_Distance);
            EXPECT_FLOAT_EQ(p.layerCullDistances[8], 1005.0f);
            // The layer distance is counted from the camera and then turned into a plane distance:
            // 5 + 20 = 25, which keeps z <= 25. Layer 8 has no distance of its own and gets 5 +
            // 1000 = 1005.
            EXPECT_FLOAT_EQ(p.layerCullDistances[9], 25.0f);
        }
        EXPECT_EQ(p.lodPosition, Vector3f(0, 0, 5));
    }
}

TEST_F(CameraCullingTest, LayerDistancesCullRenderersOfTheirLayer)
{
    Camera& camera = scene.MakeCamera("camera");
    // The same two positions are used on both layers, so a difference between "far8" and "far9"
    // can only come from the layer distance.
    scene.MakeRendererAt("near8", Vector3f(0, 0, 10), 8);
    scene.MakeRendererAt("far8", Vector3f(0, 0, 900), 8);
    scene.MakeRendererAt("near9", Vector3f(0, 0, 10), 9);
    scene.MakeRendererAt("far9", Vector3f(0, 0, 900), 9);
    float distances[32] = {};
    // 50 lies between the two depths, 10 and 900, so on layer 9 the near renderer stays and the
    // far one goes.
    distances[9] = 50.0f;
    camera.SetLayerCullDistances(distances);
    for (const bool spherical : {false, true})
    {
        camera.SetLayerCullSpherical(spherical);
        CullResults results;
        camera.Cull(results);
        const std::vector<std::string> names = VisibleNames(results);
        // Both modes give the same set here because the renderers lie on the view axis, where
        // depth and distance from the camera are equal.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
                  (std::set<std::string>{"near8", "far8", "near9"}))
            << spherical;
    }
}

TEST_F(CameraCullingTest, AnExplicitViewKeepsTheMatrixPlanes)
{
    Camera& camera = scene.MakeCamera("camera");
    Matrix4x4f view;
    // Looking down -Z of the world from z 0: the implicit camera would look down +Z.
    view.SetIdentity();
    camera.SetWorldToCameraMatrix(view);
    scene.MakeRendererAt("ahead", Vector3f(0, 0, 10));
    scene.MakeRendererAt("behind", Vector3f(0, 0, -10));
    CullResults results;
    camera.Cull(results);
    EXPECT_EQ(VisibleNames(results), (std::vector<std::string>{"behind"}));
    Plane planes[6];
    // Index 5 is the far plane. The expected planes are taken from the camera's own world-to-clip
    // matrix and compared exactly, so an explicit view must not go through planes rebuilt from the
    // transform.
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), planes);
    EXPECT_EQ(results.sceneCullParameters.cullingPlanes[5], planes[5]);
    // No layer distances are set here, so layer 0 takes the distance of the far plane.
    EXPECT_FLOAT_EQ(results.sceneCullParameters.layerCullDistances[0], planes[5].m_Distance);
}

TEST_F(CameraCullingTest, TheReplacementComesFromTheRequestElseFromTheCamera)
{
    Camera& camera = scene.MakeCamera("camera");
    camera.SetReplacementShader(nullptr, EngineString("RenderType"));
    CullResults results;
    camera.Cull(results);
    EXPECT_EQ(results.replacementShader, nullptr);
    // The tag counts even though the shader is null. Only its sign is checked, as any value from 0
    // up is a real tag.
    EXPECT_GE(results.replacementTag, 0);
    CullResults untagged;
    camera.SetReplacementShader(nullptr, EngineString());
    camera.Cull(untagged);
    EXPECT_EQ(untagged.replacementTag, -1);
}
TEST_F(CameraCullingTest, LightsAreCulledWithTheRenderersAndListedPerObject)
{
    LightManager::Create();
    Camera& camera = scene.MakeCamera("camera");
    scene.MakeRendererAt("lit", Vector3f(0, 0, 10));
    scene.MakeRendererAt("unlit", Vector3f(30, 0, 60));
    // Makes a light on its own game object. The position is set first and RefreshTransform comes
    // last, so that the light takes up the final position.
    const auto makeLight = [&](int32_t type, const Vector3f& position) -> Light& {
        Nuvra::GameObject& go = scene.MakeGameObject("light");
        go.GetTransform().SetPosition(position);
        Light& light = scene.Add<Light>(go);
        light.SetType(type);
        light.SetRange(5.0f);
        light.RefreshTransform();
        return light;
    };
    Light& point = makeLight(kLightPoint, Vector3f(0, 2, 10));
    // With a range of 5 around z -100 this light never reaches the frustum, so it must be missing
    // from the active list.
    makeLight(kLightPoint, Vector3f(0, 0, -100));
    Light& sun = makeLight(kLightDirectional, Vector3f(0, 0, 0));

    CullResults results;
    camera.Cull(results);
    // The jobs have to finish before the light lists below are read.
    results.SyncJobs();
    const ActiveLights& lights = results.activeLights;
    ASSERT_EQ(lights.lights.size(), 2u);
    EXPECT_EQ(lights.numDirectional, 1);
    // The directional light comes first although it was made last. The sun therefore has index 0
    // and the point light index 1.
    EXPECT_EQ(lights.lights[0].light, &sun);
    EXPECT_EQ(lights.lights[1].light, &point);

    // The offsets have one entry more than there are nodes. The lights of node i are the half-open
    // range from offset i to offset i + 1, and the extra entry closes the last range.
    ASSERT_EQ(results.objectLightOffsets.size(), results.nodes.size() + 1);
    for (size_t i = 0; i < results.nodes.size(); ++i)
    {
        const std::string name = static_cast<Renderer*>(results.nodes[i].renderer)->GetName();
        std::set<int32_t> touching;
        for (int32_t k = results.objectLightOffsets[i]; k < results.objectLightOffsets[i + 1]; ++k)
            touching.insert(results.objectLightIndices[size_t(k)].activeLightIndex);
        // Index 1 is the point light. It sits 2 units from "lit", within its range of 5, and about
        // 58 units from "unlit".
        EXPECT_EQ(touching.count(1), name == "lit" ? 1u : 0u) << name;
    }
}
TEST_F(CameraCullingTest, VisibleNodesDoNotDependOnTheWorkerCount)
{
    Camera& camera = scene.MakeCamera("camera");
    // 600 renderers on a grid in front of and behind the camera, a third of them on a culled layer.
    for (int i = 0; i < 600; ++i)
    {
        const std::string name = "r" + std::to_string(i);
        // x runs from -15 to 14 and z from -20 to 56 in steps of 4. For i = 157 that gives x -8,
        // row 5 at z 0, and layer 1.
        scene.MakeRendererAt(name.c_str(), Vector3f(float(i % 30) - 15.0f, 0.0f, float(i / 30) * 4.0f - 20.0f), i % 3);
    }
    // Clearing bit 2 hides layer 2, which holds 200 of the 600 renderers.
    camera.SetCullingMask(~(1u << 2));
    std::vector<std::vector<std::string>> runs;
    for (const int workers : {1, 4})
    {
        // The scheduler is global, so it is replaced between culls, while no cull is running.
        DestroyJobScheduler();
        CreateJobScheduler(workers);
        CullResults results;
        camera.Cull(results);
        runs.push_back(VisibleNames(results));
    }
    // Leaves a scheduler with two workers in place for the tests that follow.
    DestroyJobScheduler();
    CreateJobScheduler(2);
    ASSERT_FALSE(runs[0].empty());
    // 400 renderers pass the layer mask. The count must be lower still, because the rows behind
    // the camera go too.
    EXPECT_LT(runs[0].size(), 400u);
    // Vectors compare element by element, so the order of the nodes has to match as well as their
    // set.
    EXPECT_EQ(runs[0], runs[1]);
}
} // namespace
