// The camera component: consistency clamps, the serialized layout, the pixel viewport, validity,
// the rendering-path fallback, explicit matrices and aspect, and the screen/world conversions.
#include "engine/gfx/camera/Camera.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/serialize/CopySerializedData.h"
#include "engine/serialize/GenerateIDFunctor.h"
#include "engine/serialize/ReferenceRemapTransfer.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "engine/serialize/TypeTreeNodeRef.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Nuvra::Camera;

namespace
{
// Checks the camera component alone, without rendering a frame: clamping, serialization, viewport
// and validity rules, the choice of rendering path, aspect, and conversions between screen and
// world. Most tests walk a table of cases with one camera, set its fields, and compare what its
// getters derive from them. The setters store raw values, and limits are applied only when
// CheckConsistency is called, so the tests can also build invalid cameras. The one test that
// changes the global graphics capabilities saves and restores them.
class CameraTest : public testing::Test
{
protected:
    CameraTestScene scene;
};

TEST_F(CameraTest, ConsistencyClampsPathAndPlanes)
{
    struct Case
    {
        int32_t path;
        bool orthographic;
        float nearClip, farClip;
        int32_t expectedPath;
        float expectedNear, expectedFar;
    };
    // The path is held within -1 to 3, so 7 becomes 3 and -5 becomes -1. A near plane under 0.01
    // is raised only in perspective. The far plane must be at least 0.01 beyond the near one, and
    // near is settled first: 0.001 and 0.005 become 0.01 and then 0.02.
    const Case cases[] = {
        {7, false, 0.3f, 1000.0f, 3, 0.3f, 1000.0f},
        {-5, false, 0.3f, 1000.0f, -1, 0.3f, 1000.0f},
        {1, false, 0.001f, 1000.0f, 1, 0.01f, 1000.0f},
        {1, true, 0.001f, 1000.0f, 1, 0.001f, 1000.0f},
        {1, false, 0.3f, 0.3f, 1, 0.3f, 0.31f},
        {1, false, 0.001f, 0.005f, 1, 0.01f, 0.02f},
    };
    for (const Case& c : cases)
    {
        // A new camera for each case, so no clamped value carries over into the next one.
        Camera& camera = scene.MakeCamera("camera");
        camera.SetRenderingPath(c.path);
        camera.SetOrthographic(c.orthographic);
        camera.SetNear(c.nearClip);
        camera.SetFar(c.farClip);
        camera.CheckConsistency();
        EXPECT_EQ(camera.GetRenderingPath(), c.expectedPath) << c.path;
        EXPECT_FLOAT_EQ(camera.GetNear(), c.expectedNear) << c.nearClip;
        EXPECT_FLOAT_EQ(camera.GetFar(), c.expectedFar) << c.farClip;
    }
}

TEST_F(CameraTest, SerializedFieldsRoundTripInTheirOrder)
{
    Camera& source = scene.MakeCamera("source");
    source.SetClearFlags(Camera::kClearSolidColor);
    source.SetBackgroundColor(ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    source.SetNormalizedViewportRect(Rectf(0.25f, 0.0f, 0.5f, 1.0f));
    source.SetFov(45.0f);
    source.SetOrthographic(true);
    source.SetOrthographicSize(7.0f);
    source.SetCullingMask(0x00FF00FFu);
    source.SetRenderingPath(3);
    source.SetHDR(true);
    source.SetOcclusionCulling(false);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBuffer(source, bytes, 0));

    Camera& copy = scene.MakeCamera("copy");
    ASSERT_TRUE(ReadObjectFromBuffer(copy, bytes, 0));
    // Each value is compared exactly, since writing and reading back must not change a single bit
    // of a float.
    EXPECT_EQ(copy.GetClearFlags(), uint32_t(Camera::kClearSolidColor));
    EXPECT_EQ(copy.GetBackgroundColor(), ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(copy.GetNormalizedViewportRect(), Rectf(0.25f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(copy.GetFov(), 45.0f);
    EXPECT_TRUE(copy.GetOrthographic());
    EXPECT_EQ(copy.GetOrthographicSize(), 7.0f);
    EXPECT_EQ(copy.GetCullingMask(), 0x00FF00FFu);
    EXPECT_EQ(copy.GetRenderingPath(), 3);
    EXPECT_TRUE(copy.GetHDR());
    EXPECT_FALSE(copy.GetOcclusionCulling());

    TypeTree tree;
    TypeTreeBuildTransfer::BuildObjectTypeTree(source, tree, 0);
    std::vector<std::string> names;
    EXPECT_EQ(tree.Root().Version(), 2);
    // Node 0 is the root, so the walk starts at 1. Keeping only depth 1 leaves the direct fields
    // and skips the inner nodes of types such as Rectf.
    for (int32_t i = 1; i < tree.GetNodeCount(); ++i)
    {
        const TypeTreeNodeRef node(&tree, i);
        if (node.Depth() == 1)
            names.push_back(std::string(node.Name()) + ":" + node.Type());
    }
    // The names, types and order here are those of the stored layout, including names with spaces.
    // Renaming or moving a field in the transfer code changes that layout and fails this test.
    const std::vector<std::string> expected = {
        "m_GameObject:PPtr<GameObject>",     "m_Enabled:UInt8",
        "m_ClearFlags:unsigned int",         "m_BackGroundColor:ColorRGBA",
        "m_NormalizedViewPortRect:Rectf",    "near clip plane:float",
        "far clip plane:float",              "field of view:float",
        "orthographic:bool",                 "orthographic size:float",
        "m_Depth:float",                     "m_CullingMask:BitField",
        "m_RenderingPath:int",               "m_TargetTexture:PPtr<RenderTexture>",
        "m_TargetDisplay:unsigned int",      "m_TargetEye:int",
        "m_HDR:bool",                        "m_OcclusionCulling:bool",
        "m_StereoConvergence:float",         "m_StereoSeparation:float",
        "m_StereoMirrorMode:bool",
    };
    EXPECT_EQ(names, expected);

    // Of the camera's own fields only the target texture is a reference.
    struct Recorder : GenerateIDFunctor
    {
        int32_t GenerateInstanceID(int32_t instanceID, uint32_t) override
        {
            visited.push_back(instanceID);
            // Returning the same ID leaves the references of the camera as they were; the functor
            // only listens.
            return instanceID;
        }
        std::vector<int32_t> visited;
    } recorder;
    ReferenceRemapTransfer remap(kTransferOmitHierarchyLinks, false);
    remap.SetFunctor(&recorder);
    source.TransferFields(remap);
    // The target texture is unset, and a null reference is still visited, with ID 0. A second
    // reference field would add another entry.
    EXPECT_EQ(recorder.visited, (std::vector<int32_t>{0}));
}

TEST_F(CameraTest, PixelRectIsTheViewportClippedToTheTarget)
{
    struct Case
    {
        Rectf viewport;
        Rectf expected;
    };
    // The viewport is scaled to pixels and cut at the target. In the first case x runs from 512 to
    // 1536 and is cut at 1024, leaving a width of 512. In the last case the edges are rounded, not
    // the size: y runs from 76.8 to 230.4, so 77 to 230, and the height is 153 where rounding
    // 153.6 would give 154.
    const Case cases[] = {
        {Rectf(0.5f, 0.0f, 1.0f, 1.0f), Rectf(512, 0, 512, 768)},
        {Rectf(0.0f, 0.0f, 1.0f, 1.0f), Rectf(0, 0, 1024, 768)},
        {Rectf(-0.5f, 0.25f, 1.0f, 0.5f), Rectf(0, 192, 512, 384)},
        {Rectf(0.1f, 0.1f, 0.2f, 0.2f), Rectf(102, 77, 205, 153)},
    };
    Camera& camera = scene.MakeCamera("camera");
    scene.SetTargetSize(camera, 1024, 768);
    for (const Case& c : cases)
    {
        camera.SetNormalizedViewportRect(c.viewport);
        EXPECT_EQ(camera.GetPixelRect(), c.expected) << c.viewport.x << " " << c.viewport.width;
    }
}

TEST_F(CameraTest, ValidityNeedsAViewportAndAProjection)
{
    struct Case
    {
        const char* what;
        Rectf viewport;
        bool orthographic;
        float size, fov, nearClip, farClip;
        bool valid;
    };
    // A near plane of 0 rules out a perspective projection but not an orthographic one, where
    // depth is linear. The viewports at x 1 and y -1 only touch the target along an edge and leave
    // no pixels.
    const Case cases[] = {
        {"default", Rectf(0, 0, 1, 1), false, 5, 60, 0.3f, 1000, true},
        {"zero width", Rectf(0, 0, 0, 1), false, 5, 60, 0.3f, 1000, false},
        {"right of the target", Rectf(1, 0, 1, 1), false, 5, 60, 0.3f, 1000, false},
        {"below the target", Rectf(0, -1, 1, 1), false, 5, 60, 0.3f, 1000, false},
        {"far equal to near", Rectf(0, 0, 1, 1), false, 5, 60, 5, 5, false},
        {"zero field of view", Rectf(0, 0, 1, 1), false, 5, 0, 0.3f, 1000, false},
        {"perspective near 0", Rectf(0, 0, 1, 1), false, 5, 60, 0, 1000, false},
        {"orthographic near 0", Rectf(0, 0, 1, 1), true, 5, 60, 0, 1000, true},
        {"orthographic size 0", Rectf(0, 0, 1, 1), true, 0, 60, 0.3f, 1000, false},
    };
    Camera& camera = scene.MakeCamera("camera");
    for (const Case& c : cases)
    {
        // The camera is shared, so each case sets all of the fields. CheckConsistency is left out
        // on purpose: it would raise a near plane of 0 to 0.01 and part equal planes, and the
        // invalid cases would vanish.
        camera.SetNormalizedViewportRect(c.viewport);
        camera.SetOrthographic(c.orthographic);
        camera.SetOrthographicSize(c.size);
        camera.SetFov(c.fov);
        camera.SetNear(c.nearClip);
        camera.SetFar(c.farClip);
        EXPECT_EQ(camera.IsValidToRender(), c.valid) << c.what;
    }
}

TEST_F(CameraTest, ObliqueProjectionKeepsTheSkyboxProjectionAndFallsBackToForward)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    // `caps` refers to the global capabilities, so a full copy is taken here and written back at
    // the end for the tests that follow.
    const GraphicsCaps saved = caps;
    // With deferred shading reported as supported, the fallback to forward below can only come
    // from the projection.
    caps.hasDeferredShading = true;
    Camera& camera = scene.MakeCamera("camera");
    camera.SetRenderingPath(Camera::kRenderPathDeferred);
    const bool renderTextures = Nuvra::RenderTexture::IsEnabled();

    const Matrix4x4f plain = camera.GetProjectionMatrixWithNearFar(0.3f, 1000.0f);
    // The plain matrix is set before the oblique one so that the camera has a plain projection to
    // keep for the skybox.
    camera.SetProjectionMatrix(plain);
    Matrix4x4f oblique = plain;
    // This element is 0 in the plain projection, and changing it alone is enough for the matrix to
    // count as oblique.
    oblique[2] = 0.1f;
    camera.SetProjectionMatrix(oblique);
    EXPECT_TRUE(camera.IsProjectionOblique());
    EXPECT_EQ(camera.CalculateRenderingPath(), Camera::kRenderPathForward);
    // The skybox still sees the plain frustum (rescaled to the asked near plane: here the same).
    EXPECT_TRUE(CompareApproximately(camera.GetSkyboxProjectionMatrix(0.3f), plain, 1e-4f));

    // The reset drops the oblique matrix, and the path asked for comes back, provided that render
    // textures are enabled.
    camera.ResetProjectionMatrix();
    EXPECT_EQ(camera.CalculateRenderingPath(), renderTextures ? Camera::kRenderPathDeferred : Camera::kRenderPathForward);
    // An orthographic camera falls back to forward as well, even with its own plain projection.
    camera.SetOrthographic(true);
    EXPECT_EQ(camera.CalculateRenderingPath(), Camera::kRenderPathForward);
    caps = saved;
}

TEST_F(CameraTest, ExplicitAspectSurvivesViewportChangesUntilReset)
{
    Camera& camera = scene.MakeCamera("camera");
    scene.SetTargetSize(camera, 200, 100);
    // Drops any aspect set before and takes it from the new target: 200 / 100 = 2.
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.GetAspect(), 2.0f);
    camera.SetAspect(0.5f);
    // The viewport is now 100 x 100 pixels, which would give 1 if the aspect were not explicit.
    camera.SetNormalizedViewportRect(Rectf(0, 0, 0.5f, 1));
    EXPECT_FLOAT_EQ(camera.GetAspect(), 0.5f);
    camera.ResetAspect();
    // The reset uses the current viewport, 100 / 100 = 1. From then on the aspect follows viewport
    // changes again, as the last check shows.
    EXPECT_FLOAT_EQ(camera.GetAspect(), 1.0f);
    camera.SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(camera.GetAspect(), 2.0f);
}

TEST_F(CameraTest, ScreenPointsComeBackAtTheirDepth)
{
    for (const bool orthographic : {false, true})
    {
        Camera& camera = scene.MakeCamera("camera", Vector3f(1, 2, 3));
        camera.SetOrthographic(orthographic);
        Vector3f onNear;
        // x and y are pixels, with 64, 64 the centre of the 128 x 128 target. z is the distance in
        // front of the camera, so passing the near distance asks for a point on the near plane.
        ASSERT_TRUE(camera.ScreenToWorldPoint(Vector3f(64, 64, camera.GetNear()), onNear));
        // The camera looks down +Z of the world: the centre of the screen lies straight ahead.
        EXPECT_NEAR(onNear.x, 1.0f, 1e-3f) << orthographic;
        EXPECT_NEAR(onNear.y, 2.0f, 1e-3f) << orthographic;
        EXPECT_NEAR(onNear.z, 3.0f + camera.GetNear(), 1e-3f) << orthographic;

        const Vector3f world(1.5f, 1.0f, 13.0f);
        Vector3f screen;
        ASSERT_TRUE(camera.WorldToScreenPoint(world, screen));
        // The depth is measured along the view direction from the camera: 13 - 3 = 10, whichever
        // projection is used.
        EXPECT_NEAR(screen.z, 10.0f, 1e-4f);
        Vector3f back;
        // The screen point carries its own depth in z, which is what lets the conversion be
        // reversed to a single world point.
        ASSERT_TRUE(camera.ScreenToWorldPoint(screen, back));
        EXPECT_NEAR(back.x, world.x, 1e-3f) << orthographic;
        EXPECT_NEAR(back.y, world.y, 1e-3f) << orthographic;
        EXPECT_NEAR(back.z, world.z, 1e-3f) << orthographic;
        const Vector3f viewport = camera.WorldToViewportPoint(world);
        // Viewport coordinates are the pixel coordinates divided by the target size of 128.
        EXPECT_NEAR(viewport.x, screen.x / 128.0f, 1e-5f);
    }
}

TEST_F(CameraTest, APointInTheCameraPlaneHasNoScreenPoint)
{
    Camera& camera = scene.MakeCamera("camera");
    // Starts out nonzero, so the last check shows that a failed conversion writes zeros and does
    // not leave the old value.
    Vector3f screen(1, 1, 1);
    // The point is the camera's own position, at depth 0, where the perspective division has no
    // result.
    EXPECT_FALSE(camera.WorldToScreenPoint(Vector3f(0, 0, 0), screen));
    EXPECT_EQ(screen, Vector3f(0, 0, 0));
}
TEST_F(CameraTest, RaysAndFarPlaneWidthFollowTheProjection)
{
    struct Case
    {
        bool orthographic;
        Vector3f screen;
        // Rays start on the near plane. At 90 degrees the half width there equals the distance,
        // 0.3, so the right edge starts at x 0.3. In orthographic mode the corner lies at the size
        // itself, 5 and 5.
        Vector3f origin;
        // Perspective rays spread: the right edge runs at 45 degrees, along (1, 0, 1) normalized.
        // Orthographic rays all run straight ahead.
        Vector3f direction;
        // In perspective the width is 2 * 1000 * tan(45) = 2000. In orthographic mode it is twice
        // the size at any depth, 2 * 5 = 10.
        float farWidth;
    };
    // A 128 x 128 target, aspect 1, near 0.3, far 1000; orthographic size 5, field of view 90. The
    // screen's right is the transform's +X.
    const Case cases[] = {
        {false, Vector3f(64, 64, 0), Vector3f(0, 0, 0.3f), Vector3f(0, 0, 1), 2000.0f},
        {false, Vector3f(128, 64, 0), Vector3f(0.3f, 0, 0.3f), Normalize(Vector3f(1, 0, 1)), 2000.0f},
        {true, Vector3f(64, 64, 0), Vector3f(0, 0, 0.3f), Vector3f(0, 0, 1), 10.0f},
        {true, Vector3f(128, 128, 0), Vector3f(5, 5, 0.3f), Vector3f(0, 0, 1), 10.0f},
    };
    Camera& camera = scene.MakeCamera("camera");
    camera.SetFov(90.0f);
    for (const Case& c : cases)
    {
        camera.SetOrthographic(c.orthographic);
        Vector3f origin;
        Vector3f direction;
        camera.ScreenPointToRay(c.screen, origin, direction);
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_NEAR((&origin.x)[k], (&c.origin.x)[k], 1e-3f) << c.orthographic << " " << c.screen.x;
            EXPECT_NEAR((&direction.x)[k], (&c.direction.x)[k], 1e-3f) << c.orthographic << " " << c.screen.x;
        }
        // The tolerance grows with the expected width: 2 for 2000, but only 0.01 for 10.
        EXPECT_NEAR(camera.GetFarPlaneWorldWidth(), c.farWidth, c.farWidth * 1e-3f) << c.orthographic;
        // The viewport centre lies on the view axis at any depth, so x and y are 0 in both
        // projections, while z passes through unchanged as the distance.
        const Vector3f centre = camera.ViewportToCameraPoint(Vector3f(0.5f, 0.5f, 7.0f));
        EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
        EXPECT_NEAR(centre.y, 0.0f, 1e-4f);
        EXPECT_EQ(centre.z, 7.0f);
    }
}
} // namespace
