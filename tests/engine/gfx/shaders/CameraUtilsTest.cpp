// The pixel rounding of rectangles, the pixel and full-screen projections with and without the
// half-texel shift, and the clip planes the device gets with every projection loaded here.
#include "engine/gfx/shaders/CameraUtils.h"

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Rectf.h"
#include "engine/gfx/shaders/SavedDeviceMatrices.h"
#include "engine/gfx/camera/SavedViewProjection.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"

#include <gtest/gtest.h>

namespace
{
// The edges are rounded and the size is their difference, so rectangles that touch still touch
// afterwards. In the first row x 10.4 becomes 10 and the right edge 110.6 becomes 111, which gives
// a width of 101 although 100.2 alone would round to 100. Halves go up: 0.5 becomes 1.
TEST(CameraUtilsTest, RectsRoundToWholePixels)
{
    struct Case
    {
        Rectf rect;
        RectInt expected;
    };
    const Case cases[] = {
        {Rectf(10.4f, 20.6f, 100.2f, 50.3f), {10, 21, 101, 50}},
        {Rectf(0.5f, 0.49f, 1.0f, 1.0f), {1, 0, 1, 1}},
        {Rectf(-0.6f, -1.4f, 2.0f, 3.0f), {-1, -1, 2, 3}},
        {Rectf(0, 0, 0, 0), {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RectfToPixelRect(c.rect), c.expected) << c.rect.x << " " << c.rect.y;
}

// The capabilities are global and the tests change them, so they are copied before each test and
// put back after it.
class CameraUtilsDeviceTest : public testing::Test
{
protected:
    CameraUtilsDeviceTest() { saved = GetGraphicsCaps(); }
    ~CameraUtilsDeviceTest() override { GetGraphicsCaps() = saved; }

    NullGfxDevice device;
    GraphicsCaps saved;
};

// The shift is half a pixel of a box one unit wide and high: 0.5 / 100 = 0.005 in x and 0.5 / 50 =
// 0.01 in y. An axis without pixels gets no shift, since there the division would be by zero.
TEST_F(CameraUtilsDeviceTest, FullScreenOrthoShiftsOnlyAxesThatHavePixels)
{
    struct Case
    {
        bool halfTexel;
        int flags;
        RectInt viewport;
        float left, bottom;
    };
    // On the back buffer the shift is negated.
    const Case cases[] = {
        {false, 0, {0, 0, 100, 50}, 0.0f, 0.0f},
        {true, 0, {0, 0, 100, 50}, -0.005f, -0.01f},
        {true, kFullScreenOrthoNoHalfTexelOffset, {0, 0, 100, 50}, 0.0f, 0.0f},
        {true, 0, {0, 0, 0, 50}, 0.0f, -0.01f},
        {true, 0, {0, 0, 100, 0}, -0.005f, 0.0f},
    };
    for (const Case& c : cases)
    {
        GetGraphicsCaps().usesHalfTexelOffset = c.halfTexel;
        // Set before the load, which takes the pixel counts for the shift from the device.
        device.SetViewport(c.viewport);
        LoadFullScreenOrthoMatrix(c.flags, device, -1.0f, 100.0f);
        Matrix4x4f expected;
        expected.SetOrtho(c.left, c.left + 1.0f, c.bottom, c.bottom + 1.0f, -1.0f, 100.0f);
        EXPECT_TRUE(CompareApproximately(device.GetProjectionMatrix(), expected, 1e-6f))
            << c.halfTexel << " " << c.viewport.width << "x" << c.viewport.height;
        EXPECT_TRUE(device.GetViewMatrix().IsIdentity(0.0f));
    }
}

TEST_F(CameraUtilsDeviceTest, PixelMatrixIsTheRectOrthoWithTheHalfTexelShift)
{
    const Rectf rect(0, 0, 200, 100);
    for (const bool halfTexel : {false, true})
    {
        GetGraphicsCaps().usesHalfTexelOffset = halfTexel;
        LoadPixelMatrix(rect, device, true, false);
        Matrix4x4f expected = GetOrthoForRect(rect);
        if (halfTexel)
        {
            // The back buffer: x by 0.5, y by -0.5 pixels.
            expected[12] -= 0.5f * expected[0];
            // Elements 0 and 5 scale pixels to clip space and 12 and 13 move the result, so half a
            // pixel is half the scale. For a width of 200 the x scale is 2 / 200 = 0.01 and the
            // shift 0.005.
            expected[13] += 0.5f * expected[5];
        }
        EXPECT_TRUE(CompareApproximately(device.GetProjectionMatrix(), expected, 1e-6f)) << halfTexel;
    }
    Matrix4x4f flipped = GetOrthoForRect(rect);
    ApplyHalfTexelOffset(true, flipped);
    // With true the y shift has the opposite sign to the back buffer case above. The offset leaves
    // the scale in element 5 alone, so it can be read after the call.
    EXPECT_FLOAT_EQ(flipped[13], GetOrthoForRect(rect)[13] - 0.5f * flipped[5]);
}

TEST_F(CameraUtilsDeviceTest, SavedMatricesComeBackWithTheirClipPlanes)
{
    int first = -1;
    ASSERT_TRUE(FindBuiltinVector("nuvra_CameraWorldClipPlanes0", &first));
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 1.0f, 10.0f);
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -5));
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view);
    UpdateDeviceFrustumPlanes(device);
    // The planes lie one after another from plane 0, and the far plane is the sixth. The pointer
    // leads into the device's own values.
    const float* farPlane = device.GetBuiltinValues().vectors[first + 5];
    // The far plane of the camera-space box z in [-10, -1], moved by the view: world z -5.
    EXPECT_NEAR(farPlane[2], 1.0f, 1e-4f);
    // The plane equation is z + 5 = 0: zero at world z -5 and positive towards the camera, inside
    // the frustum.
    EXPECT_NEAR(farPlane[3], 5.0f, 1e-3f);
    {
        // Both objects put their state back at the closing brace, in reverse order of construction
        // and before the checks below.
        SavedDeviceMatrices savedMatrices(device);
        SavedViewProjection savedViewProjection(device);
        LoadFullScreenOrthoMatrix(0, device, -1.0f, 100.0f);
        // The loaded projection reaches to 100 with an identity view. This shows that the planes
        // did change, so the 5 found afterwards was restored and not merely left over.
        EXPECT_NEAR(device.GetBuiltinValues().vectors[first + 5][3], 100.0f, 1e-3f);
    }
    // A tolerance of zero: the matrices have to come back exactly, not recomputed.
    EXPECT_TRUE(CompareApproximately(device.GetProjectionMatrix(), projection, 0.0f));
    EXPECT_TRUE(CompareApproximately(device.GetViewMatrix(), view, 0.0f));
    EXPECT_NEAR(device.GetBuiltinValues().vectors[first + 5][3], 5.0f, 1e-3f);
}
} // namespace
