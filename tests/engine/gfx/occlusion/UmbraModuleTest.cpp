// The occlusion module over the runtime stand-in: loading blobs (empty, damaged, retired, counts
// beyond the bytes), the depth grid's box and sphere tests, the query in parts and the merge,
// portal gates and their errors, and shadow visibility along a light.
#include "engine/gfx/camera/UmbraModule.h"

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Geometry/Sphere.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/camera/SceneCullingParameters.h"
#include "engine/gfx/camera/SceneSettings.h"
#include "platform/kits/occlusion/OcclusionRuntime.h"
#include "tools/occlusion/OcclusionBlobWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
using Occlusion::Box;

// A cube given by its centre and half its edge length: At(0, 0, -10, 1) spans -1 to 1 in x and y,
// and -11 to -9 in z.
Box At(float x, float y, float z, float h)
{
    return OcclusionBlobWriter::CenteredBox(x, y, z, h, h, h);
}

// A camera at the origin looking down -z, fov 60, square.
Occlusion::QueryCamera LookingDownMinusZ()
{
    // The camera sits at the origin without rotation, so its view matrix is the identity and the
    // projection alone takes world space to clip space. With a 60 degree field the frustum's half
    // width is tan 30, about 0.577 per unit of depth, or 5.77 at z -10.
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 0.3f, 100.0f);
    Occlusion::QueryCamera camera;
    // The copy takes its size from the destination array, so the matrix must store its floats in
    // the layout and count worldToClip expects.
    std::memcpy(camera.worldToClip, projection.GetPtr(), sizeof(camera.worldToClip));
    camera.position[0] = camera.position[1] = camera.position[2] = 0.0f;
    return camera;
}

// Objects: 0 behind the wall, 1 in front of it, 2 beside the wall's edge, 3 outside the frustum.
OcclusionBlobWriter WallScene()
{
    // Indices follow the order of the AddObject calls, while 10 to 13 are separate user numbers.
    // The tests' expected lists hold indices, so reordering these lines changes their results.
    OcclusionBlobWriter writer;
    writer.AddObject(10, At(0, 0, -10, 1));
    writer.AddObject(11, At(0, 0, -3, 0.5f));
    // Seen from the origin the wall covers x/z slopes up to about 2 / 5 = 0.4. This cube is nearer
    // than the wall's front face at z -4.9, so the wall cannot hide it.
    writer.AddObject(12, At(3.5f, 0, -10, 1));
    // Its outer edge reaches a slope of 4.5 / 9 = 0.5. That is past the wall's 0.4 but inside the
    // frustum's 0.577, so part of the cube shows beside the wall.
    writer.AddObject(13, At(0, 0, 10, 1));
    writer.AddOccluder(OcclusionBlobWriter::CenteredBox(0, 0, -5, 2, 2, 0.1f));
    return writer;
}

// The fixture shares one module pointer and tracks the blobs a test loads. Tests load through
// Load, run queries against the data, and leave the unloading to TearDown. Visibilities and gates
// are not tracked, so whoever creates one must destroy it.
class UmbraModuleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes the framework skip the test body, so the bodies may use the
        // module without checking it again.
        ASSERT_NE(module, nullptr);
        // The failing job is a global setting. Resetting it to -1 before each test keeps one
        // test's choice from failing the queries of the next.
        Occlusion::SetFailingQueryJobForTesting(-1);
    }
    OcclusionData* Load(const std::vector<uint8_t>& bytes)
    {
        OcclusionData* data = module->LoadOcclusionData(bytes.data(), bytes.size());
        // A refused blob comes back as null and is left out of the list, so TearDown unloads just
        // what was really loaded.
        if (data != nullptr)
            loaded.push_back(data);
        return data;
    }
    void TearDown() override
    {
        // This runs even when SetUp fails. The list is empty then, so a null module is not
        // dereferenced.
        for (OcclusionData* data : loaded)
            module->UnloadOcclusionData(data);
    }
    // The visible objects of a query in `jobs` parts, merged.
    static std::vector<int32_t> Query(const OcclusionData& data, int jobs, const Occlusion::PortalGates* gates)
    {
        // Each job gets its own visibility and runs part i of the same query. The merge gathers
        // the results into parts[0], which is why the visible list is read from there.
        std::vector<Occlusion::Visibility*> parts;
        for (int i = 0; i < jobs; ++i)
            parts.push_back(Occlusion::CreateVisibility(data, nullptr));
        for (int i = 0; i < jobs; ++i)
            EXPECT_EQ(Occlusion::RunQuery(data, gates, *parts[size_t(i)], LookingDownMinusZ(), 0, i, jobs),
                      Occlusion::kQueryOK);
        Occlusion::MergeVisibilities(data, parts.data(), jobs);
        // The indices are copied out before the loop below destroys the visibility that holds
        // them.
        std::vector<int32_t> visible(parts[0]->objects, parts[0]->objects + parts[0]->objectCount);
        for (Occlusion::Visibility* part : parts)
            Occlusion::DestroyVisibility(part, true);
        return visible;
    }

    UmbraModule* module = GetUmbraModule();
    std::vector<OcclusionData*> loaded;
};

// Checks that the loaded data can be read back byte for byte and that user numbers are found by
// object index.
TEST_F(UmbraModuleTest, LoadingKeepsTheBlobAndItsObjectsUserNumbers)
{
    const std::vector<uint8_t> bytes = WallScene().Write();
    OcclusionData* data = Load(bytes);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(module->GetObjectCount(data), 4);
    EXPECT_EQ(module->GetObjectUserNumber(data, 2), 12);
    // The blob has four objects, so index 4 is the first one past the end; it gives -1 rather than
    // reading beyond the table.
    EXPECT_EQ(module->GetObjectUserNumber(data, 4), -1);
    ASSERT_EQ(module->GetOcclusionDataSize(data), bytes.size());
    EXPECT_EQ(std::memcmp(UmbraModule::GetOcclusionDataBytes(data), bytes.data(), bytes.size()), 0);
}

TEST_F(UmbraModuleTest, BlobsThatDoNotParseLoadAsNullAndOnlyTheRetiredVersionSaysSo)
{
    std::vector<uint8_t> hugeCount = WallScene().Write();
    // Overwriting these count bytes turns 4 into a number far larger than the blob could hold. The
    // loader has to compare the count with the bytes present before it walks the objects.
    hugeCount[8] = 0xFF;
    hugeCount[9] = 0xFF;
    hugeCount[10] = 0xFF;
    std::vector<uint8_t> trailing = WallScene().Write();
    trailing.push_back(0);
    OcclusionBlobWriter regionless;
    // The object names region 3, yet no region has been added to this writer, so the index has
    // nothing to refer to.
    regionless.AddObject(1, At(0, 0, 0, 1), 3);
    const std::vector<uint8_t> badRegion = regionless.Write();
    std::vector<uint8_t> inverted = WallScene().Write();
    // Object 0's min x above its max x.
    const float big = 50.0f;
    // Object 0 spans -1 to 1 in x, so a minimum of 50 lies above the maximum while the blob's
    // length and counts stay valid. Only the check of the box itself can refuse it.
    std::memcpy(&inverted[Occlusion::kHeaderBytes + 8], &big, 4);
    std::vector<uint8_t> truncated = WallScene().Write();
    // Thirty bytes cut the blob off in the middle of its contents, so the counts no longer match
    // what follows.
    truncated.resize(30);
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {{"object count beyond the bytes", hugeCount},
                 {"bytes after the last region", trailing},
                 {"region index out of range", badRegion},
                 {"inverted box", inverted},
                 {"truncated", truncated},
                 {"future version", WallScene().Write(3)},
                 {"not a blob", std::vector<uint8_t>(64, 7)}};
    // The log counters run on across tests, so the checks below compare against these starting
    // values instead of zero.
    const long long warnings = GetLoggedWarningCount();
    const long long errors = GetLoggedErrorCount();
    for (const auto& c : cases)
        EXPECT_EQ(Load(c.bytes), nullptr) << c.name;
    const std::vector<uint8_t> empty;
    // An empty vector's data pointer may be null, so this also covers a null pointer with size 0.
    EXPECT_EQ(module->LoadOcclusionData(empty.data(), 0), nullptr);
    EXPECT_EQ(GetLoggedWarningCount(), warnings);
    EXPECT_EQ(GetLoggedErrorCount(), errors);

    EXPECT_EQ(Load(WallScene().Write(Occlusion::kRetiredBlobVersion)), nullptr);
    // Adding the two counters accepts the message as either a warning or an error, but requires
    // exactly one in total.
    EXPECT_EQ(GetLoggedWarningCount() + GetLoggedErrorCount(), warnings + errors + 1);
}

// Runs the same query in 1, 2 and 6 parts. The merged list must be the same each time: object 0 is
// hidden by the wall, 3 is outside the frustum, and 1 and 2 remain.
TEST_F(UmbraModuleTest, ACubeBehindTheWallIsHiddenWhateverTheJobSplit)
{
    OcclusionData* data = Load(WallScene().Write());
    ASSERT_NE(data, nullptr);
    for (int jobs : {1, 2, 6})
        EXPECT_EQ(Query(*data, jobs, nullptr), (std::vector<int32_t>{1, 2})) << jobs << " jobs";
}

// Makes one job fail, then reuses the same visibility for a good query and merges it alone.
TEST_F(UmbraModuleTest, AFailingPartReportsTheFailureAndMergingOneOnlyCopiesItsCount)
{
    OcclusionData* data = Load(WallScene().Write());
    ASSERT_NE(data, nullptr);
    Occlusion::SetFailingQueryJobForTesting(4);
    Occlusion::Visibility* visibility = Occlusion::CreateVisibility(*data, nullptr);
    SceneCullingParameters parameters;
    // Job 4 of 6 is the one picked to fail, so RunQuery returns the failure code to its caller.
    EXPECT_EQ(Occlusion::RunQuery(*data, nullptr, *visibility, LookingDownMinusZ(), 0, 4, 6), Occlusion::kQueryFailed);
    Occlusion::SetFailingQueryJobForTesting(-1);
    // With the hook cleared, job 0 of 1 covers the whole query. It runs on the visibility the
    // failed part used, so a failure must not spoil that object for later queries.
    EXPECT_EQ(Occlusion::RunQuery(*data, nullptr, *visibility, LookingDownMinusZ(), 0, 0, 1), Occlusion::kQueryOK);
    OcclusionResult result;
    OcclusionVisibility* one[] = {visibility};
    module->MergeVisibilities(result, data, one, 1);
    // The count is 2, for objects 1 and 2. The next check shows that merging a single part leaves
    // that part's own count unchanged.
    EXPECT_EQ(result.visibleCount, 2);
    EXPECT_EQ(visibility->objectCount, 2);
    Occlusion::DestroyVisibility(visibility, true);
}

// The query fills the visibility's depth buffer first, and the box and sphere tests then read it.
// The visibility must outlive the buffer pointer, so it is destroyed last.
TEST_F(UmbraModuleTest, BoxesAndSpheresAgainstTheBuffer)
{
    OcclusionData* data = Load(WallScene().Write());
    ASSERT_NE(data, nullptr);
    Occlusion::Visibility* visibility = Occlusion::CreateVisibility(*data, nullptr);
    ASSERT_EQ(Occlusion::RunQuery(*data, nullptr, *visibility, LookingDownMinusZ(), 0, 0, 1), Occlusion::kQueryOK);
    const OcclusionBuffer* buffer = module->GetOcclusionBuffer(visibility);

    // Each AABB is a centre and half extents. Box 1 spans z -5 to -3 and so starts in front of the
    // wall; box 3 spans z -3 to 1 and contains the camera, where no usable screen rectangle can be
    // projected.
    const AABB boxes[] = {AABB(Vector3f(0, 0, -10), Vector3f(1, 1, 1)), AABB(Vector3f(0, 0, -4), Vector3f(1, 1, 1)),
                          AABB(Vector3f(0, 0, 5), Vector3f(1, 1, 1)), AABB(Vector3f(0, 0, -1), Vector3f(2, 2, 2))};
    int32_t indices[] = {0, 1, 2, 3};
    IndexList list;
    list.indices = indices;
    list.size = 4;
    list.reservedSize = 4;
    // Culling compacts the index list in place and lowers its size, so the survivors 1 and 3 end
    // up in the first two slots.
    module->CullBoxesByOcclusion(boxes, buffer, list);
    // Behind the wall and behind the camera go; in front of the wall and around the camera stay.
    EXPECT_EQ(std::vector<int32_t>(indices, indices + list.size), (std::vector<int32_t>{1, 3}));

    // Spheres: behind the wall, straddling its edge (x 2), behind but wider than the wall.
    const Sphere spheres[] = {Sphere(Vector3f(0, 0, -10), 0.5f), Sphere(Vector3f(4.0f, 0, -10), 0.5f),
                              Sphere(Vector3f(0, 0, -10), 6.0f)};
    // The starting states let the 0x80 bit change both ways: sphere 0 begins with it set and must
    // lose it, while the other two begin without it and must gain it. The low bits must survive.
    uint8_t states[] = {0x81, 0x01, 0x02};
    module->CullSpheresByOcclusion(spheres, buffer, 0, 3, states, 0x80, true);
    EXPECT_EQ(states[0], 0x01);
    // The wall's edge at x 2, z -5 projects to x 4 at z -10. This sphere spans 3.5 to 4.5, so half
    // of it passes the edge and it counts as visible.
    EXPECT_EQ(states[1], 0x81);
    EXPECT_EQ(states[2], 0x82);
    Occlusion::DestroyVisibility(visibility, true);
}

// A portal stands between the camera and the object, with no occluder in the scene, so the gate
// alone decides whether the object is seen.
TEST_F(UmbraModuleTest, PortalGatesOpenAndCloseSightAndRefuseIndicesBeyondTheData)
{
    OcclusionBlobWriter writer;
    writer.AddObject(0, At(0, 0, -10, 1));
    writer.AddPortal(1, OcclusionBlobWriter::CenteredBox(0, 0, -5, 2, 2, 0.1f));
    OcclusionData* data = Load(writer.Write());
    ASSERT_NE(data, nullptr);
    Occlusion::PortalGates* gates = Occlusion::CreatePortalGates(*data);
    // New gates start closed, so the portal blocks the view until it is opened.
    EXPECT_TRUE(Query(*data, 1, gates).empty());
    // Portals are addressed by their index in the data, here 0, and not by the 1 passed to
    // AddPortal.
    module->SetPortalOpen(data, gates, 0, true);
    EXPECT_EQ(Query(*data, 1, gates), (std::vector<int32_t>{0}));

    const long long errors = GetLoggedErrorCount();
    // With one portal, index 1 is the first invalid one. The call must log a single error and
    // leave portal 0 open, although it asked for a portal to be closed.
    module->SetPortalOpen(data, gates, 1, false);
    EXPECT_EQ(GetLoggedErrorCount(), errors + 1);
    EXPECT_TRUE(Occlusion::IsPortalOpen(*gates, 0));
    Occlusion::DestroyPortalGates(gates);

    // Data without portals: no gate state, and index 0 is invalid.
    OcclusionData* plain = Load(WallScene().Write());
    module->SetPortalOpen(plain, nullptr, 0, true);
    EXPECT_EQ(GetLoggedErrorCount(), errors + 2);
}

// CreatePortalGates takes no arguments, so the scene reaches it through the settings placed in the
// manager context. Gates appear once the blob has a portal and the scene's portal table has an
// entry.
TEST_F(UmbraModuleTest, ScenesWithoutPortalsGetNoGateState)
{
    // The class registry is shared by the whole process, and another test may have filled it
    // already. Each step is therefore guarded, and the callbacks are registered before the
    // registry is initialized from them.
    if (FindClassByID(Nuvra::SceneSettings::kClassID) == nullptr)
    {
        if (FindClassByID(28) == nullptr)
        {
            RegisterCoreClassCallbacks();
            RegisterGfxClassCallbacks();
        }
        InitializeClassRegistry();
    }
    auto* settings = static_cast<Nuvra::SceneSettings*>(
        Nuvra::Object::Produce(Nuvra::SceneSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(ManagerContext::kSceneSettings, settings);
    const std::vector<uint8_t> plain = WallScene().Write();
    settings->SetOcclusionBlob(plain.data(), plain.size());
    ASSERT_TRUE(settings->HasOcclusionData());
    EXPECT_EQ(module->CreatePortalGates(), nullptr);

    OcclusionBlobWriter writer;
    writer.AddObject(0, At(0, 0, -10, 1));
    writer.AddPortal(1, At(0, 0, -5, 1));
    const std::vector<uint8_t> withPortal = writer.Write();
    settings->SetOcclusionBlob(withPortal.data(), withPortal.size());
    // The portals table is empty: still no gates.
    EXPECT_EQ(module->CreatePortalGates(), nullptr);
    // One entry in the table is enough for gates to be made, and the new gate starts closed.
    settings->GetPVSPortalsArray().PushBack(0);
    PortalGates* gates = module->CreatePortalGates();
    ASSERT_NE(gates, nullptr);
    EXPECT_FALSE(Occlusion::IsPortalOpen(*gates, 0));
    Occlusion::DestroyPortalGates(gates);
    // The context is cleared before the settings are destroyed, so it is not left pointing at a
    // dead object.
    SetManagerInContext(ManagerContext::kSceneSettings, nullptr);
    DestroySingleObject(settings);
}

// Passes no occlusion data, so casters are judged purely by whether their shadow along the light
// can reach the receiver box.
TEST_F(UmbraModuleTest, ShadowVisibilityKeepsCastersBetweenTheLightAndAReceiver)
{
    ShadowVisibility* shadow = module->CreateShadowVisibility();
    SceneCullingParameters parameters;
    // The light shines down (-y): towards the light is +y.
    const Vector3f receiver[] = {Vector3f(-5, -1, -5), Vector3f(5, 0, 5)};
    module->QueryShadowVisibility(nullptr, shadow, parameters, Vector3f(0, 1, 0), receiver, 1);
    const AABB casters[] = {AABB(Vector3f(0, 5, 0), Vector3f(1, 1, 1)), AABB(Vector3f(20, 5, 0), Vector3f(1, 1, 1)),
                            AABB(Vector3f(0, -5, 0), Vector3f(1, 1, 1))};
    int32_t indices[] = {0, 1, 2};
    ShadowCasterCullingRecord record;
    record.shadowVisibility = shadow;
    record.listIndex = 1;
    record.bounds = casters;
    record.indices = indices;
    // Caster 0 stands above the receiver and is kept. Caster 1 is 20 units aside and its shadow
    // falls straight down past the box; caster 2 lies below the receiver, on the side away from
    // the light.
    EXPECT_EQ(module->CullShadowCastersByShadowVisibility(record, 0, 3, 0), 1);
    EXPECT_EQ(indices[0], 0);

    // Along a slanted light the shadow goes sideways as it falls; the noise a rotation leaves in
    // a straight-down direction widens nothing.
    struct Case
    {
        Vector3f towardLight;
        Vector3f caster;
        bool kept;
    };
    // At 45 degrees a shadow moves one unit in -x for each unit it falls. From y 5 down to 0, x 8
    // lands at 3, inside the receiver's -5 to 5, while -8 lands at -13 and 20 at 15, both outside
    // even with the caster's half extent of 1.
    const Case cases[] = {{Vector3f(-4.37e-8f, 1, 4.37e-8f), Vector3f(0, 5, 0), true},
                          {Vector3f(-4.37e-8f, 1, 4.37e-8f), Vector3f(20, 5, 0), false},
                          {Vector3f(0.70710677f, 0.70710677f, 0), Vector3f(8, 5, 0), true},
                          {Vector3f(0.70710677f, 0.70710677f, 0), Vector3f(-8, 5, 0), false},
                          {Vector3f(0.70710677f, 0.70710677f, 0), Vector3f(20, 5, 0), false}};
    for (const Case& c : cases)
    {
        module->QueryShadowVisibility(nullptr, shadow, parameters, c.towardLight, receiver, 1);
        const AABB box(c.caster, Vector3f(1, 1, 1));
        // Culling rewrites the index list in place, so each case starts with a fresh index.
        int32_t index = 0;
        record.bounds = &box;
        record.indices = &index;
        EXPECT_EQ(module->CullShadowCastersByShadowVisibility(record, 0, 1, 0), c.kept ? 1 : 0)
            << c.caster.x << " toward " << c.towardLight.x;
    }
    module->DestroyShadowVisibility(shadow);
}
} // namespace
