// The staged scenes' colour fade (command 15) over the UI manager's screen layers: the cover of a
// layer, its colours from A to B over the step's time, clamped channels, one fade a layer at a
// time, hidden once clear, and nothing on a layer the UI does not have.
#include "engine/scripting/api/core/Transform.h"
#include "game/script/ColourFadeCover.h"
#include "game/script/EventScriptMgr.h"
#include "game/ui/UIMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "tests/game/ui/UIFrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class ColourFadeCoverTest : public UIFrameworkTest
{
protected:
    ColourFadeCoverTest() { RegisterEventScriptClasses(); }

    // A step of command 15 on the layer: colour A (red, green, blue, alpha) to colour B.
    static SequenceStep Fade(int32_t layer, std::vector<int32_t> a, std::vector<int32_t> b, int32_t ms)
    {
        StepBuilder step;
        return step.Command(ColourFadeCover::kCommand)
            .Extra(0, layer)
            .Duration(ms)
            .VectorA(a[0], a[1], a[2])
            .Extra(1, a[3])
            .VectorB(b[0], b[1], b[2])
            .Extra(2, b[3])
            .Get();
    }
    static std::vector<float> Channels(NuvraEngine::Color c) { return {c.r, c.g, c.b, c.a}; }
};
} // namespace

TEST_F(ColourFadeCoverTest, AFadeCoversItsLayerFromColourAToBAndIsHiddenOnceClear)
{
    UIMgr* ui = StartManager();
    // Black to clear over 400 ms on the panels' layer (a script's layer 3).
    ColourFadeCover::Play(Fade(2, {0, 0, 0, 255}, {0, 0, 0, 0}, 400));
    ColourFadeCover* cover = ColourFadeCover::Find(2);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->get_transform()->get_parent(), ui->GetLayerRoot(2)->get_transform());
    EXPECT_EQ(Channels(cover->GetColour()), (std::vector<float>{0, 0, 0, 1})) << "colour A at once";
    DG::Tweening::DOTween::ManualUpdate(0.2f);
    EXPECT_NEAR(cover->GetColour().a, 0.5f, 0.01f);
    EXPECT_TRUE(cover->IsShown());
    DG::Tweening::DOTween::ManualUpdate(0.25f);
    EXPECT_FALSE(cover->IsShown()) << "clear at the end: hidden";

    // At once (no time), the channels clamped to 0-255; a cover that ends showing stays.
    ColourFadeCover::Play(Fade(4, {0, 0, 0, 0}, {300, -5, 51, 510}, 0));
    ColourFadeCover* feature = ColourFadeCover::Find(4);
    ASSERT_NE(feature, nullptr);
    EXPECT_TRUE(feature->IsShown());
    EXPECT_EQ(Channels(feature->GetColour()), (std::vector<float>{1.0f, 0.0f, 0.2f, 1.0f}));

    // A fade on the layer replaces the one under way there.
    ColourFadeCover::Play(Fade(4, {0, 0, 0, 255}, {255, 255, 255, 255}, 1000));
    DG::Tweening::DOTween::ManualUpdate(0.5f);
    EXPECT_NEAR(feature->GetColour().r, 0.5f, 0.01f);
    ColourFadeCover::Play(Fade(4, {0, 0, 0, 0}, {0, 0, 0, 0}, 0));
    DG::Tweening::DOTween::ManualUpdate(1.0f);
    EXPECT_FALSE(feature->IsShown());
    EXPECT_EQ(feature->GetColour().r, 0.0f) << "the slow fade no longer writes";
    EXPECT_EQ(ColourFadeCover::Find(4), feature) << "one cover a layer";

    // A layer the UI does not have, or a step of another command, shows nothing.
    ColourFadeCover::Play(Fade(-1, {0, 0, 0, 255}, {0, 0, 0, 255}, 0));
    ColourFadeCover::Play(Fade(10, {0, 0, 0, 255}, {0, 0, 0, 255}, 0));
    StepBuilder other;
    ColourFadeCover::Play(other.Command(14).Extra(0, 7).Extra(1, 255).Extra(2, 255).Get());
    for (int32_t layer = 0; layer < ui->GetLayerRootCount(); ++layer)
        EXPECT_EQ(ColourFadeCover::Find(layer) != nullptr, layer == 2 || layer == 4) << layer;
}
