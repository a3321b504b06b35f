// Shadow-caster culling: the camera data of a cull that needs shadows, the caster planes of
// directional, point and spot lights, the casters the jobs keep per light (the same for any split
// of the lists) and the cascades each caster reaches.
#include "engine/gfx/shadows/ShadowCulling.h"

#include "engine/core/Geometry/FrustumUtility.h"
#include "engine/core/Geometry/Intersection.h"
#include "engine/core/Jobs/JobFenceList.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/gfx/camera/ActiveLights.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/renderers/SceneNode.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// A perspective camera at the origin looking down +z: 60 degrees, aspect 1, near 1, far 100.
Matrix4x4f ClipToWorldOfUnitCamera(Plane planes[6])
{
    // The projection looks down -z in view space, so the view scales z by -1 to bring world +z in
    // front of the camera. The planes are taken from the world-to-clip product and are therefore
    // in world space. The caller's array must have room for six planes.
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 1.0f, 100.0f);
    Matrix4x4f view;
    view.SetScale(Vector3f(1, 1, -1));
    Matrix4x4f worldToClip;
    MultiplyMatrices4x4(projection, view, worldToClip);
    ExtractProjectionPlanes(worldToClip, planes);
    Matrix4x4f clipToWorld;
    InvertMatrix4x4Full(worldToClip, clipToWorld);
    return clipToWorld;
}

// Normals are compared with their sign, so two planes that coincide but face opposite ways are not
// the same. The distance gets ten times the tolerance of the normal because it grows with the
// scene, here up to 100.
bool SamePlane(const Plane& a, const Plane& b)
{
    return std::fabs(a.m_Normal.x - b.m_Normal.x) < 1e-4f && std::fabs(a.m_Normal.y - b.m_Normal.y) < 1e-4f &&
           std::fabs(a.m_Normal.z - b.m_Normal.z) < 1e-4f && std::fabs(a.m_Distance - b.m_Distance) < 1e-3f;
}

TEST(ShadowCasterPlanesTest, APointLightInsideTheFrustumKeepsItsSixPlanes)
{
    Plane frustum[6];
    const Matrix4x4f clipToWorld = ClipToWorldOfUnitCamera(frustum);
    Plane out[kMaxShadowCasterPlanes];
    // The light stands on the axis at z = 20, between near 1 and far 100, and is thus on the inner
    // side of all six planes. No silhouette edge is added, and each plane must stay at its own
    // index.
    const int count = CalculateShadowCasterCullingPlanes(false, frustum, clipToWorld, Vector3f(0, 0, 0), kLightPoint,
                                                         Vector3f(0, 0, 20), out, 0, 1.0f, 1.0f);
    ASSERT_EQ(count, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(SamePlane(out[i], frustum[i])) << "plane " << i;
}

TEST(ShadowCasterPlanesTest, ALightJustBehindAPlaneMovesItThroughTheLightWithoutSilhouettes)
{
    Plane frustum[6];
    const Matrix4x4f clipToWorld = ClipToWorldOfUnitCamera(frustum);
    // 0.005 behind the near plane (z = 1), on the axis.
    const Vector3f light(0, 0, 0.995f);
    Plane out[kMaxShadowCasterPlanes];
    // The light misses the near plane by 0.005 only. That is close enough to shift the plane
    // instead of dropping it and adding planes through its edges, which would change the count
    // from 6.
    const int count = CalculateShadowCasterCullingPlanes(false, frustum, clipToWorld, Vector3f(0, 0, 0), kLightPoint,
                                                         light, out, 0, 1.0f, 1.0f);
    ASSERT_EQ(count, 6);
    // A shifted near plane runs through the light, so the light's distance to it is 0 instead of
    // -0.005. The far plane, with the light well inside it, must not move.
    EXPECT_NEAR(out[kPlaneNear].GetDistanceToPoint(light), 0.0f, 1e-5f);
    EXPECT_TRUE(SamePlane(out[kPlaneFar], frustum[kPlaneFar]));
}

TEST(ShadowCasterPlanesTest, ADirectionalLightAlongTheViewKeepsTheFarPlaneAndItsFourEdges)
{
    Plane frustum[6];
    const Matrix4x4f clipToWorld = ClipToWorldOfUnitCamera(frustum);
    Plane out[kMaxShadowCasterPlanes];
    // For a directional light the vector is the direction of the light, here +z. The last
    // argument, 0.5, shortens the far distance for the edge planes; the far plane in out[0] is
    // still the one at 100.
    const int count = CalculateShadowCasterCullingPlanes(false, frustum, clipToWorld, Vector3f(0, 0, 0),
                                                         kLightDirectional, Vector3f(0, 0, 1), out, 0, 1.0f, 0.5f);
    // With normals pointing into the frustum, the far plane's is the one facing against +z. The
    // near and side planes lean along the light, and a caster outside them can still throw a
    // shadow inside, so they are dropped. One far plane and its four edges make 5.
    ASSERT_EQ(count, 5);
    EXPECT_TRUE(SamePlane(out[0], frustum[kPlaneFar]));
    // The edge planes run along the light, through the far corners at half the far distance.
    const float half = 50.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    for (int i = 1; i < 5; ++i)
    {
        // A plane that contains the light direction has a normal at right angles to it, hence no z
        // part.
        EXPECT_NEAR(out[i].m_Normal.z, 0.0f, 1e-4f) << "plane " << i;
        EXPECT_TRUE(out[i].GetDistanceToPoint(Vector3f(0, 0, 10)) > 0.0f) << "plane " << i << " keeps the axis";
        // As the edge planes run parallel to the axis, the depth of the tested point does not
        // matter. At half the far distance the frustum's half width is 50 * tan(30) = 28.87, which
        // each edge plane must show.
        EXPECT_NEAR(std::fabs(out[i].GetDistanceToPoint(Vector3f(0, 0, 10))), half, 1e-2f) << "plane " << i;
    }
}

TEST(ShadowCullDataTest, StableFitSphereAndARegularFrustumForAnObliqueCamera)
{
    ShadowQuality quality;
    CameraTestScene scene;
    Nuvra::Camera& camera = scene.MakeCamera("camera");
    camera.SetFar(40.0f);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5.0f);
    ShadowCullData data;
    PrepareShadowCullData(camera, camera.GetPosition(), nullptr, -1, nullptr, data);
    EXPECT_FLOAT_EQ(data.shadowDistance, 40.0f);
    EXPECT_TRUE(data.useShadowSphere);
    // An orthographic camera's sphere takes 0.6 of the shadow distance as its radius: 0.6 * 40 =
    // 24. The orthographic size of 5 plays no part in the expected value.
    EXPECT_NEAR(data.shadowSphereRadius, 0.6f * 40.0f, 1e-4f);

    camera.SetOrthographic(false);
    camera.SetFov(180.0f);
    // The sphere function is called directly here and gets the angle, position, direction and
    // distance as arguments. At 180 degrees the radius becomes the whole distance, 40. The results
    // land in data, which the next PrepareShadowCullData call fills again.
    EXPECT_TRUE(CalculateShadowSphere(false, 180.0f, Vector3f(0, 0, 0), Vector3f(0, 0, 1), 40.0f, data.shadowSphereCentre,
                                      data.shadowSphereRadius));
    EXPECT_FLOAT_EQ(data.shadowSphereRadius, 40.0f);

    // An oblique projection: culled against the regular frustum of its field of view.
    camera.SetFov(60.0f);
    Matrix4x4f oblique = camera.GetProjectionMatrix();
    // This entry lets x feed into clip depth, which tilts the near and far planes. The camera's
    // field of view, aspect, near and far stay as they were, and the regular frustum below is
    // rebuilt from them.
    oblique.Get(2, 0) = 0.3f;
    camera.SetProjectionMatrix(oblique);
    PrepareShadowCullData(camera, camera.GetPosition(), nullptr, -1, nullptr, data);
    Matrix4x4f regular;
    regular.SetPerspective(60.0f, camera.GetAspect(), camera.GetNear(), camera.GetFar());
    Matrix4x4f expected;
    MultiplyMatrices4x4(regular, camera.GetWorldToCameraMatrix(), expected);
    // The two matrices have to differ: shadowWorldToClip follows the rebuilt frustum while
    // cameraWorldToClip keeps the tilted projection. The second check also proves that the 0.3 is
    // large enough for the first one to mean something.
    EXPECT_TRUE(CompareApproximately(data.shadowWorldToClip, expected, 1e-4f));
    EXPECT_FALSE(CompareApproximately(data.cameraWorldToClip, expected, 1e-4f));
}

// nodes and bounds run in parallel: entry i of both describes the same node. A CullingNodeList
// takes raw pointers into these vectors, so they must not grow or go away between scheduling the
// jobs and waiting for them.
struct CasterScene
{
    std::vector<SceneNode> nodes;
    std::vector<AABB> bounds;
    std::vector<CountingRenderer*> renderers;
};

TEST(ShadowCasterJobsTest, CastersOfALightAreTheSameForAnyWorkerCountAndEmptyListsGetNoJobs)
{
    ShadowQuality quality;
    CameraTestScene scene;
    Nuvra::Camera& camera = scene.MakeCamera("camera");
    camera.SetFar(100.0f);
    Light& sun = scene.Add<Light>(scene.MakeGameObject("sun"));
    sun.SetType(kLightDirectional);
    sun.SetShadowType(1);
    // Clears bit 3 of the mask, so the light skips layer 3 while the camera's parameters further
    // down accept every layer. Nodes lost to their layer are thus lost to the light's mask.
    sun.SetCullingMask(~(1u << 3));
    sun.RefreshTransform();

    // 9000 nodes: every seventh does not cast, layer 3 is not lit, some lie far aside.
    CountingRenderer& casting = scene.MakeRenderer("casting");
    CountingRenderer& silent = scene.MakeRenderer("silent");
    silent.SetShadowCastingMode(kShadowCastingOff);
    CasterScene caster;
    // A fixed seed gives the same scene on every run. The unsigned arithmetic below wraps at 32
    // bits by definition, so the sequence does not depend on the platform.
    uint32_t seed = 7;
    for (int i = 0; i < 9000; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        SceneNode node;
        node.renderer = i % 7 == 0 ? &silent : &casting;
        node.layer = i % 5;
        caster.nodes.push_back(node);
        // The shift leaves 24 bits, so the cast to int cannot turn negative and x stays within
        // -200 to 199. For i = 0 the seed becomes 1025555898, shifted 4006077, whose remainder by
        // 400 is 77, giving x = -123.
        const float x = float(int(seed >> 8) % 400 - 200);
        caster.bounds.emplace_back(Vector3f(x, 0, 20 + float(i % 30)), Vector3f(0.5f, 0.5f, 0.5f));
    }
    SceneCullingParameters parameters;
    parameters.cullingMask = ~0u;
    SceneCullingInput input;
    input.lists[kCullingListDynamic] = CullingNodeList{caster.nodes.data(), caster.bounds.data(), int(caster.nodes.size())};

    ActiveLight light;
    light.light = &sun;
    light.type = kLightDirectional;
    ShadowCullingState state;
    PrepareShadowCullData(camera, camera.GetPosition(), nullptr, -1, &parameters, state.cullData);
    // The record belongs to the state and is looked up by the light index, here 0. cullData must
    // be filled before this call, as the light's caster planes depend on it.
    LightShadowCullingRecord& record = ScheduleShadowCasterCullingForLight(state, input, light, 0, ~0u, true);
    EXPECT_TRUE(record.fence.HasGroup());
    // Waits for the light's jobs and then gathers casterNodes. Reading casterNodes before this
    // call would miss the result.
    FinishShadowCasterCulling(state, input);

    // The same test one node at a time.
    std::vector<int32_t> expected;
    for (int i = 0; i < int(caster.nodes.size()); ++i)
    {
        // Uses the planes the record itself was culled with. The comparison therefore checks how
        // the jobs filter and merge the nodes, not how the planes were built.
        const bool inPlanes = IntersectAABBPlaneBounds(caster.bounds[size_t(i)], record.parameters.cullingPlanes,
                                                       record.parameters.cullingPlaneCount);
        // Repeats the two node rules by index: multiples of 7 have the silent renderer, and a
        // remainder of 3 by 5 means layer 3. Node 7 fails the first, node 8 the second and node 28
        // both, while node 1 is left to the planes.
        if (inPlanes && i % 7 != 0 && i % 5 != 3)
            expected.push_back(i);
    }
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(record.casterNodes.size(), expected.size());
    // Order counts as well as content: the casters come out by rising node index, whichever job
    // range found them.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(record.casterNodes[i].nodeIndex, expected[i]);
    // Renderer and layer alone leave 6171 of the 9000 nodes. A count below 4500 can therefore come
    // about through the planes only.
    EXPECT_LT(expected.size(), caster.nodes.size() / 2) << "the planes cut the nodes far aside";

    // One worker: the same casters.
    DestroyJobScheduler();
    // The scheduler is global, so it is replaced while no job is pending; the finish above has
    // already waited. The test ends with two workers again, as the other scheduler test here does.
    CreateJobScheduler(1);
    ShadowCullingState inline_;
    // Copying the cull data makes both runs start from identical input, leaving the worker count
    // as the one difference.
    inline_.cullData = state.cullData;
    LightShadowCullingRecord& again = ScheduleShadowCasterCullingForLight(inline_, input, light, 0, ~0u, true);
    FinishShadowCasterCulling(inline_, input);
    ASSERT_EQ(again.casterNodes.size(), expected.size());
    DestroyJobScheduler();
    CreateJobScheduler(2);

    // A light whose lists are all empty gets a record and no jobs.
    SceneCullingInput empty;
    // The record is made even with nothing to cull, so a later lookup by light index 1 finds it.
    // Its fence has no group, which means there is nothing to wait for.
    LightShadowCullingRecord& none = ScheduleShadowCasterCullingForLight(state, empty, light, 1, ~0u, true);
    EXPECT_FALSE(none.fence.HasGroup());
    EXPECT_EQ(state.FindRecord(1), &none);
}

TEST(ShadowCasterJobsTest, LightsCulledTogetherWaitOnTheThreadThatSyncsThemAndKeepTheirCasters)
{
    ShadowQuality quality;
    CameraTestScene scene;
    Nuvra::Camera& camera = scene.MakeCamera("camera");
    camera.SetFar(100.0f);
    CountingRenderer& casting = scene.MakeRenderer("casting");
    // 12000 nodes around the view: three ranges a light.
    CasterScene caster;
    uint32_t seed = 11;
    // Returns a value from 0 up to but not including 1: the shift leaves 24 bits, which a float
    // holds exactly, and the divisor is 2^24. The seed is captured by reference, so each call
    // moves the sequence on.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24);
    };
    for (int i = 0; i < 12000; ++i)
    {
        SceneNode node;
        node.renderer = &casting;
        node.layer = 0;
        caster.nodes.push_back(node);
        caster.bounds.emplace_back(Vector3f(next() * 160 - 80, next() * 20 - 10, next() * 120 - 10),
                                   Vector3f(0.5f, 0.5f, 0.5f));
    }
    SceneCullingParameters parameters;
    parameters.cullingMask = ~0u;
    SceneCullingInput input;
    input.lists[kCullingListDynamic] = CullingNodeList{caster.nodes.data(), caster.bounds.data(), int(caster.nodes.size())};

    // A sun and three spot lights looking down, side by side.
    std::vector<ShadowCasterLight> lights(4);
    lights[0].type = kLightDirectional;
    lights[0].forward = Vector3f(0.5f, -0.7f, 0.5f);
    for (int i = 1; i < 4; ++i)
    {
        ShadowCasterLight& spot = lights[size_t(i)];
        spot.type = kLightSpot;
        // Puts the spots at x = -40, 0 and 40, each 10 above the middle of the nodes' height
        // range. At the lowest centres, 20 below, a 70 degree cone is about 14 wide to each side,
        // so the three lit areas stay apart and the lights get different casters.
        spot.position = Vector3f(-40.0f + 40.0f * float(i - 1), 10.0f, 50.0f);
        spot.range = 40.0f;
        spot.spotAngle = 70.0f;
        Matrix4x4f toLocal;
        // Local z is world -y, so straight down is the spot's forward direction. The translation
        // applies to the point first: a point 5 below the light becomes (0, 0, 5) in its space.
        toLocal.SetBasisTransposed(Vector3f(1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, -1, 0));
        toLocal.Translate(-spot.position);
        spot.worldToLocal = toLocal;
    }

    // Each light alone, its jobs run inside the wait.
    DestroyJobScheduler();
    CreateJobScheduler(0);
    std::vector<std::vector<int32_t>> expected;
    for (size_t l = 0; l < lights.size(); ++l)
    {
        // A fresh state per light keeps the reference lists free of any effect the lights could
        // have on each other.
        ShadowCullingState alone;
        PrepareShadowCullData(camera, camera.GetPosition(), nullptr, -1, &parameters, alone.cullData);
        LightShadowCullingRecord& record = ScheduleShadowCasterCullingForLight(alone, input, lights[l], 0, ~0u);
        FinishShadowCasterCulling(alone, input);
        std::vector<int32_t> nodes;
        for (const ShadowCasterNode& node : record.casterNodes)
            nodes.push_back(node.nodeIndex);
        // A list that is empty or holds every node would match too easily. These two checks make
        // sure the planes really split the nodes for each light.
        ASSERT_FALSE(nodes.empty()) << "light " << l;
        ASSERT_LT(nodes.size(), caster.nodes.size()) << "light " << l;
        expected.push_back(nodes);
    }
    EXPECT_NE(expected[1], expected[2]);

    // All four on four workers, through the finish or through the state's sync: the casters are
    // the same. A light with one list holds its loop's own fence, so there is no wait job a
    // worker could sit in while other lights' ranges are queued.
    DestroyJobScheduler();
    CreateJobScheduler(4);
    for (const bool finish : {true, false})
    {
        SCOPED_TRACE(finish ? "finished" : "synced");
        ShadowCullingState together;
        PrepareShadowCullData(camera, camera.GetPosition(), nullptr, -1, &parameters, together.cullData);
        // All lights are scheduled before anything waits, so the ranges of the four lights are
        // queued together and can mix on the workers.
        for (size_t l = 0; l < lights.size(); ++l)
            ScheduleShadowCasterCullingForLight(together, input, lights[l], int32_t(l), ~0u);
        for (const auto& record : together.records)
        {
            EXPECT_TRUE(record->fence.HasGroup());
            EXPECT_FALSE(JobFenceList::IsHeldBy(record->fence));
        }
        if (finish)
            FinishShadowCasterCulling(together, input);
        else
            together.SyncJobs();
        for (size_t l = 0; l < lights.size(); ++l)
        {
            const LightShadowCullingRecord& record = *together.records[l];
            // Both ways of waiting must leave the fence cleared.
            EXPECT_FALSE(record.fence.HasGroup());
            const IndexList& casters = record.casters[kCullingListDynamic];
            ASSERT_EQ(size_t(casters.size), expected[l].size()) << "light " << l;
            // The sizes are asserted equal first because this form of std::equal reads as many
            // expected entries as there are casters.
            EXPECT_TRUE(std::equal(casters.indices, casters.indices + casters.size, expected[l].begin()))
                << "light " << l;
            if (finish)
            {
                // casterNodes is looked at after the finish only; the plain sync is checked
                // through the index lists of the records.
                EXPECT_EQ(record.casterNodes.size(), expected[l].size());
            }
        }
    }

    // The same nodes in two lists: the light's group of list jobs stays with its record until a
    // thread waits on it, and each list keeps the light's casters.
    SceneCullingInput twoLists = input;
    // Both lists point at the same arrays, so each must give the light's casters on its own. The
    // indices count within their list: the second list starts at 0 again and matches the same
    // expected values.
    twoLists.lists[kCullingListStatic] = input.lists[kCullingListDynamic];
    ShadowCullingState both;
    PrepareShadowCullData(camera, camera.GetPosition(), nullptr, -1, &parameters, both.cullData);
    LightShadowCullingRecord& record = ScheduleShadowCasterCullingForLight(both, twoLists, lights[1], 0, ~0u);
    // With two lists the light has more than one loop to wait for, so the record's fence is one
    // that JobFenceList holds, unlike the single-list records above.
    EXPECT_TRUE(JobFenceList::IsHeldBy(record.fence));
    both.SyncJobs();
    EXPECT_FALSE(record.fence.HasGroup());
    for (const int list : {int(kCullingListStatic), int(kCullingListDynamic)})
    {
        const IndexList& casters = record.casters[list];
        ASSERT_EQ(size_t(casters.size), expected[1].size()) << "list " << list;
        EXPECT_TRUE(std::equal(casters.indices, casters.indices + casters.size, expected[1].begin()))
            << "list " << list;
    }
    DestroyJobScheduler();
    CreateJobScheduler(2);
}

TEST(ShadowCascadeMasksTest, CastersReachTheCascadesWhoseSphereTheyTouch)
{
    ShadowQuality quality;
    CameraTestScene scene;
    Nuvra::Camera& camera = scene.MakeCamera("camera");
    camera.SetFar(100.0f);
    ShadowCullData data;
    PrepareShadowCullData(camera, camera.GetPosition(), nullptr, -1, nullptr, data);
    // Along the axis the first sphere covers z = 0 to 10 and the second 10 to 50, so they touch at
    // z = 10.
    ShadowCascadeInfo cascades[2];
    cascades[0].nearDepth = camera.GetNear();
    cascades[0].farDepth = 10.0f;
    cascades[0].sphereCentre = Vector3f(0, 0, 5);
    cascades[0].sphereRadius = 5.0f;
    cascades[1].nearDepth = 10.0f;
    cascades[1].farDepth = 50.0f;
    cascades[1].sphereCentre = Vector3f(0, 0, 30);
    cascades[1].sphereRadius = 20.0f;
    ShadowCascadeCaster casters[3];
    casters[0].bounds = AABB(Vector3f(0, 0, 4), Vector3f(0.5f, 0.5f, 0.5f));
    casters[1].bounds = AABB(Vector3f(0, 0, 10), Vector3f(1, 1, 1));
    casters[2].bounds = AABB(Vector3f(0, 0, 40), Vector3f(1, 1, 1));
    // Light straight down: its right-up plane is the world's x-z plane.
    CalculateCascadeCasterMasks(casters, 3, cascades, 2, Vector3f(1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, -1, 0),
                                data, true);
    // Bit i of the mask stands for cascade i. The caster at 3.5 to 4.5 lies in the first sphere
    // (1), the one at 9 to 11 crosses the border and gets both bits (1 + 2 = 3), and the one at 39
    // to 41 lies in the second (2).
    EXPECT_EQ(casters[0].cascadeMask, 1u);
    EXPECT_EQ(casters[1].cascadeMask, 3u);
    EXPECT_EQ(casters[2].cascadeMask, 2u);

    // One cascade with close fit: every caster keeps mask 1.
    ShadowCascadeCaster single;
    // At z = 400 this caster is far beyond both spheres and the camera's far plane. It still gets
    // bit 0, which shows that no sphere test is applied in this case.
    single.bounds = AABB(Vector3f(0, 0, 400), Vector3f(1, 1, 1));
    CalculateCascadeCasterMasks(&single, 1, cascades, 1, Vector3f(1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, -1, 0),
                                data, false);
    EXPECT_EQ(single.cascadeMask, 1u);
}
} // namespace
