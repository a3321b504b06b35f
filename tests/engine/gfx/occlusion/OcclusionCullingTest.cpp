// Camera culls with occlusion data: the renderer scene's rebuild puts node i at occlusion object
// i (placeholders for objects without a live renderer), a cube behind a wall is culled with one
// and with four workers (one query job and six), and a failing query job turns occlusion off;
// point lights hidden by the wall are not active, and a directional light's casters are culled
// by where their shadows can fall.
#include "engine/core/Geometry/Sphere.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/gfx/camera/CullingGroup.h"
#include "engine/gfx/occlusion/OcclusionQueryJobs.h"
#include "engine/gfx/camera/SceneSettings.h"
#include "engine/gfx/shadows/ShadowCulling.h"
#include "engine/gfx/camera/UmbraModule.h"
#include "engine/gfx/camera/CullResults.h"
#include "platform/kits/occlusion/OcclusionRuntime.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"
#include "tools/occlusion/OcclusionBlobWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class OcclusionCullingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Occlusion::SetFailingQueryJobForTesting(-1);
        settings = static_cast<Nuvra::SceneSettings*>(
            Nuvra::Object::Produce(Nuvra::SceneSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(ManagerContext::kSceneSettings, settings);
        // Renderers (unit boxes) seen from the origin down +z: "hidden" behind the wall at z 5,
        // "front" before it, "loose" (not in the data) behind it and "open" beside it.
        hidden = &scene.MakeRendererAt("hidden", Vector3f(0, 0, 10));
        front = &scene.MakeRendererAt("front", Vector3f(0, 0, 3));
        scene.MakeRendererAt("loose", Vector3f(0, 0.5f, 12));
        scene.MakeRendererAt("open", Vector3f(3.5f, 0, 10));
        FlushPendingRendererUpdates(true);
        camera = &scene.MakeCamera("camera");

        // Object 0: user 1 (hidden), object 1: user 0 (front), object 2: user 5 (no entry).
        OcclusionBlobWriter writer;
        writer.AddObject(1, OcclusionBlobWriter::CenteredBox(0, 0, 10, 1, 1, 1));
        writer.AddObject(0, OcclusionBlobWriter::CenteredBox(0, 0, 3, 1, 1, 1));
        writer.AddObject(5, OcclusionBlobWriter::CenteredBox(0, 0, 20, 1, 1, 1));
        writer.AddOccluder(OcclusionBlobWriter::CenteredBox(0, 0, 5, 2, 2, 0.1f));
        settings->GetPVSObjectsArray().PushBack(front->GetInstanceID());
        settings->GetPVSObjectsArray().PushBack(hidden->GetInstanceID());
        const std::vector<uint8_t> blob = writer.Write();
        settings->SetOcclusionBlob(blob.data(), blob.size());
        ASSERT_TRUE(settings->HasOcclusionData());
        settings->OnAfterLoad(0);
        GetRendererScene().RebuildIfDirty();
    }
    void TearDown() override
    {
        Occlusion::SetFailingQueryJobForTesting(-1);
        SetManagerInContext(ManagerContext::kSceneSettings, nullptr);
        DestroySingleObject(settings);
        GetRendererScene().RebuildIfDirty();
    }
    std::vector<std::string> VisibleNames()
    {
        CullResults results;
        camera->Cull(results);
        std::vector<std::string> names;
        for (size_t i = 0; i < results.nodes.size(); ++i)
            names.push_back(static_cast<Renderer*>(results.nodes[i].renderer)->GetName());
        std::sort(names.begin(), names.end());
        return names;
    }
    static void UseWorkers(int count)
    {
        DestroyJobScheduler();
        CreateJobScheduler(count);
    }

    CameraTestScene scene;
    Nuvra::SceneSettings* settings = nullptr;
    CountingRenderer* hidden = nullptr;
    CountingRenderer* front = nullptr;
    Nuvra::Camera* camera = nullptr;
};

TEST_F(OcclusionCullingTest, TheRebuildPutsNodeIAtOcclusionObjectIWithPlaceholders)
{
    RendererScene& rendererScene = GetRendererScene();
    ASSERT_EQ(rendererScene.GetStaticNodeCount(), 3);
    EXPECT_EQ(hidden->GetSceneHandle(), 0);
    EXPECT_EQ(front->GetSceneHandle(), 1);
    EXPECT_EQ(rendererScene.GetNodes()[2].renderer, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rendererScene.GetNodes()[i].occlusionIndex, i);
    EXPECT_EQ(rendererScene.GetDynamicNodeCount(), 2);
    EXPECT_EQ(rendererScene.GetDynamicNodes()[0].occlusionIndex, -1);
}

TEST_F(OcclusionCullingTest, ACubeBehindAWallIsCulledWithOneWorkerAndWithFour)
{
    const std::vector<std::string> expected = {"front", "open"};
    UseWorkers(1);
    EXPECT_EQ(GetOcclusionQueryJobCount(SceneCullingParameters()), 1);
    EXPECT_EQ(VisibleNames(), expected);
    UseWorkers(4);
    EXPECT_EQ(GetOcclusionQueryJobCount(SceneCullingParameters()), 6);
    EXPECT_EQ(VisibleNames(), expected);
    // Without occlusion culling the frustum alone decides.
    camera->SetOcclusionCulling(false);
    EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"front", "hidden", "loose", "open"}));
}

TEST_F(OcclusionCullingTest, OneFailingQueryJobOfSixTurnsOcclusionOffForTheCull)
{
    UseWorkers(4);
    Occlusion::SetFailingQueryJobForTesting(5);
    EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"front", "hidden", "loose", "open"}));
    Occlusion::SetFailingQueryJobForTesting(-1);
    EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"front", "open"}));
}

TEST_F(OcclusionCullingTest, PointLightsBehindTheWallAreNotActiveAndShadowCastingSurvivorsComeFirst)
{
    EnsureLightTestEnvironment();
    struct Placed
    {
        const char* name;
        Vector3f position;
        bool shadows;
    };
    // Before the wall (unshadowed, then shadowed), behind it, and behind it beside its edge.
    const Placed placed[] = {{"front", Vector3f(0, 0, 3), false},
                             {"front shadowed", Vector3f(1, 0, 3), true},
                             {"hidden", Vector3f(0, 0, 10), true},
                             {"beside", Vector3f(3.5f, 0, 10), false}};
    for (const Placed& p : placed)
    {
        Nuvra::GameObject& go = scene.MakeGameObject(p.name);
        go.GetTransform().SetPosition(p.position);
        Light& light = scene.Add<Light>(go);
        light.SetType(kLightPoint);
        light.SetRange(0.5f);
        light.SetShadowType(p.shadows ? 1 : 0);
        light.RefreshTransform();
    }
    auto activeLocalLights = [&] {
        CullResults results;
        camera->Cull(results);
        std::vector<std::string> names;
        const ActiveLights& lights = results.activeLights;
        for (size_t i = size_t(lights.numDirectional); i < lights.lights.size(); ++i)
            if (lights.lights[i].visible)
                names.push_back(lights.lights[i].light->GetName());
        return names;
    };
    const std::vector<std::string> expected = {"front shadowed", "front", "beside"};
    for (int workers : {1, 4})
    {
        UseWorkers(workers);
        EXPECT_EQ(activeLocalLights(), expected) << workers << " workers";
    }
    Occlusion::SetFailingQueryJobForTesting(5);
    EXPECT_EQ(activeLocalLights().size(), 4u) << "a failed query culls lights without occlusion";
    Occlusion::SetFailingQueryJobForTesting(-1);
    camera->SetOcclusionCulling(false);
    EXPECT_EQ(activeLocalLights(), (std::vector<std::string>{"front", "front shadowed", "hidden", "beside"}));
}

TEST_F(OcclusionCullingTest, CullingGroupSpheresBehindTheWallAreInvisible)
{
    // Behind the wall, before it, and behind it but straddling its edge.
    const Sphere spheres[] = {Sphere(Vector3f(0, 0, 10), 0.5f), Sphere(Vector3f(0, 0, 3), 0.5f),
                              Sphere(Vector3f(4.2f, 0, 10), 0.5f)};
    CullingGroup group(1, 2);
    group.SetSpheres(spheres, 3);
    group.SetTargetCamera(camera->GetInstanceID());
    CullResults results;
    camera->Cull(results);
    EXPECT_EQ(group.GetState(0), 0);
    EXPECT_EQ(group.GetState(1), 0x80);
    EXPECT_EQ(group.GetState(2), 0x80);
}

TEST_F(OcclusionCullingTest, DirectionalCastersWhoseShadowFallsOnNoVisibleReceiverAreCulled)
{
    EnsureLightTestEnvironment();
    ShadowQuality quality;
    // Both out of the camera's view: one above "front" (its shadow falls on it), one above
    // "hidden" behind the wall (its shadow falls on nothing the camera sees).
    scene.MakeRendererAt("over front", Vector3f(0, 3, 3));
    scene.MakeRendererAt("over hidden", Vector3f(0, 1, 10));
    FlushPendingRendererUpdates(true);
    Nuvra::GameObject& go = scene.MakeGameObject("sun");
    // Shining down -y.
    go.GetTransform().SetRotation(EulerToQuaternion(Vector3f(1.5707964f, 0, 0)));
    Light& sun = scene.Add<Light>(go);
    sun.SetType(kLightDirectional);
    sun.SetShadowType(1);
    sun.RefreshTransform();

    bool hadShadowVisibility = false;
    auto casters = [&] {
        CullResults results;
        camera->Cull(results);
        std::vector<std::string> names;
        if (results.shadowCulling == nullptr || results.shadowCulling->records.size() != 1)
            return names;
        const LightShadowCullingRecord& record = *results.shadowCulling->records[0];
        hadShadowVisibility = record.shadowVisibility != nullptr;
        for (size_t i = 0; i < record.casterNodes.size(); ++i)
            names.push_back(static_cast<Renderer*>(record.casterNodes[i].renderer)->GetName());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> occluded = {"front", "open", "over front"};
    for (int workers : {1, 4})
    {
        UseWorkers(workers);
        EXPECT_EQ(casters(), occluded) << workers << " workers";
        EXPECT_TRUE(hadShadowVisibility);
    }
    // A failed query culls the casters against the light's planes, as without occlusion.
    const std::vector<std::string> planes = {"front", "hidden", "loose", "open", "over front", "over hidden"};
    Occlusion::SetFailingQueryJobForTesting(5);
    EXPECT_EQ(casters(), planes);
    Occlusion::SetFailingQueryJobForTesting(-1);
    camera->SetOcclusionCulling(false);
    EXPECT_EQ(casters(), planes);
    EXPECT_FALSE(hadShadowVisibility);
}

TEST_F(OcclusionCullingTest, UnloadedDataTurnsEveryNodeDynamicAgain)
{
    settings->SetOcclusionBlob(nullptr, 0);
    EXPECT_FALSE(settings->HasOcclusionData());
    GetRendererScene().RebuildIfDirty();
    EXPECT_EQ(GetRendererScene().GetStaticNodeCount(), 0);
    EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"front", "hidden", "loose", "open"}));
}
} // namespace
