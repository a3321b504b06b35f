/*
 * Checks how tree imposters share one texture: the layout of its strips, the factors that follow
 * the view's pitch, and when a redraw happens. The layout comes from a static function and needs
 * no scene, while the other tests build a TreeImposter on the tree database of a scene's terrain.
 * The redraw test is one long sequence in which every step starts from the state the step before
 * it left, so its order matters.
 */
#include "tests/engine/modules/terrain/ImposterTestSupport.h"

#include "engine/core/Math/Quaternionf.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/modules/terrain/TreeDatabase.h"
#include "engine/modules/terrain/TreeImposter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Nuvra::TreeImposter;

namespace
{
// A strip takes 256 pixels times its aspect, limited to 1, plus one pixel more. Twelve full strips
// give 12 * 257 = 3084, which is 1012 below 4096 but 1036 above 2048, so 4096 is picked and then
// limited. Aspects 2 and 1 give 514, nearest to 512.
TEST(TreeImposterTest, StripsShareThePowerOfTwoNearestTheirTotal)
{
    struct Case
    {
        std::vector<float> aspects;
        int width;
    };
    const Case cases[] = {
        {{0.5f}, 128},                          // s 128, sum 129: 129 - 128 < 256 - 129
        {{1, 1, 1}, 1024},                      // sum 771: 259 is not below 253
        {{1, 1, 253.0f / 256.0f}, 1024},        // sum 768: a tie takes the larger
        {std::vector<float>(12, 1.0f), 2048},   // 4096 limited to 2048
        {{2.0f, 1.0f}, 512},                    // aspects above 1 count as 1
    };
    for (const Case& c : cases)
    {
        std::vector<Rectf> strips;
        EXPECT_EQ(TreeImposter::ComputeLayout(c.aspects, strips), c.width) << c.aspects.size();
        ASSERT_EQ(strips.size(), c.aspects.size());
    }
    std::vector<Rectf> one;
    TreeImposter::ComputeLayout({0.5f}, one);
    // The strip is inset by one texel of the final texture at both ends: 1/128 goes to x and 2/128
    // comes off the width.
    EXPECT_FLOAT_EQ(one[0].x, 1.0f / 128.0f);
    EXPECT_FLOAT_EQ(one[0].width, 128.0f / 129.0f - 2.0f / 128.0f);
    EXPECT_EQ(one[0].height, 1.0f);
    std::vector<Rectf> three;
    TreeImposter::ComputeLayout({1, 1, 1}, three);
    // The third strip starts at 2 * 256 = 512 of 771: the extra pixels count in the total but not
    // in the start.
    EXPECT_FLOAT_EQ(three[2].x, 512.0f / 771.0f + 1.0f / 1024.0f);
}

TEST(TreeImposterTest, ViewFactorsFollowThePitch)
{
    ImposterScene scene;
    Nuvra::TerrainData* data = scene.Data(0);
    TreeImposter imposter(data->GetTreeDatabase());
    struct Case
    {
        // A negative cosine marks a row whose first output is not checked.
        float degrees, fade, factor, cosine;
    };
    for (const Case& c : {Case{30, 0, 0.1f, 1 - std::cos(0.5235988f)}, Case{90, 1, 1, 1}, Case{65, 0.5f, 0.5f, -1}})
    {
        imposter.SetLastAngles(c.degrees / 57.295776f, 0);
        float a = 0, b = 0;
        EXPECT_NEAR(imposter.GetViewFactors(a, b), c.fade, 1e-5f) << c.degrees;
        EXPECT_NEAR(b, c.factor, 1e-5f) << c.degrees;
        if (c.cosine >= 0)
        {
            EXPECT_NEAR(a, c.cosine, 1e-5f) << c.degrees;
        }
    }
}

TEST(TreeImposterTest, ItDrawsAgainOnlyWhenTheViewTurnsAndSettlesAfterSixteenStillUpdates)
{
    ImposterScene scene;
    Nuvra::TerrainData* data = scene.Data(0);
    TreeImposter imposter(data->GetTreeDatabase());
    ASSERT_TRUE(imposter.IsEnabled());
    ASSERT_NE(imposter.GetCamera(), nullptr);
    EXPECT_EQ(imposter.GetCamera()->GetCullingMask(), 0u);
    EXPECT_EQ(imposter.GetActiveTexture()->GetWidth(), imposter.GetWidth());
    Nuvra::Camera& viewer = scene.MakeCamera("Viewer", Vector3f(0, 10, -10));
    viewer.GetTransform().SetRotation(EulerToQuaternion(Vector3f(0.4f, 0.2f, 0)));
    const bool firstSwitched = imposter.Update(viewer);
    EXPECT_EQ(imposter.GetRenderCount(), 1);
    if (!firstSwitched)
    {
        // The settled texture was not on the device yet: it was drawn into as it was.
        EXPECT_TRUE(imposter.IsSettledInUse());
        viewer.GetTransform().SetRotation(EulerToQuaternion(Vector3f(0.5f, 0.2f, 0)));
        EXPECT_TRUE(imposter.Update(viewer));
    }
    EXPECT_FALSE(imposter.IsSettledInUse()) << "a changing view draws into the moving texture";
    // The count is 1 or 2 here, depending on the branch above, so later checks are relative to it.
    const int drawn = imposter.GetRenderCount();
    ASSERT_TRUE(imposter.GetActiveTexture()->IsCreated()) << "drawing made the texture's surfaces";
    // Rolling only, or turning by less than 0.1 degree, draws nothing.
    const Vector3f e = QuaternionToEuler(viewer.GetTransform().GetRotation());
    // The yaw step of 0.001 radian is about 0.057 degree, below the limit, while the roll of a
    // whole radian must not count at all.
    viewer.GetTransform().SetRotation(EulerToQuaternion(Vector3f(e.x, e.y + 0.001f, 1.0f)));
    for (int i = 0; i < 16; ++i)
        EXPECT_FALSE(imposter.Update(viewer)) << i;
    EXPECT_EQ(imposter.GetRenderCount(), drawn);
    // The 17th still update draws into the settled texture and reports the switch.
    EXPECT_TRUE(imposter.Update(viewer));
    EXPECT_TRUE(imposter.IsSettledInUse());
    EXPECT_EQ(imposter.GetRenderCount(), drawn + 1);
    EXPECT_FALSE(imposter.Update(viewer));
    EXPECT_EQ(imposter.GetRenderCount(), drawn + 1);
}
} // namespace
