// The sprite-sequence animator of the item glows: the sequence's frames in number order, frames
// by speed over time with the sequence looping, a held frame at speed 0, stop and play.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "game/ui/SpriteFrameAnimator.h"
#include "game/ui/UIAssetCache.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/ui/components/UIComponentTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using NuvraEngine::Sprite;
using NuvraEngine::UI::Image;

class SpriteFrameAnimatorTest : public UIComponentTest
{
protected:
    SpriteFrameAnimatorTest()
    {
        const char* names[] = {"glow_2", "glow_1", "ring_1", "glow_3"};
        auto* array = System::ArrayOf<Sprite*>::New(4);
        for (int32_t i = 0; i < 4; ++i)
            array->At(i) = frame[names[i]] = MakeSprite(names[i]);
        UIAssetCache::CacheSprites(array);
        image = MakeGraphic<Image>("Glow", canvas);
        animator = image->get_gameObject()->AddComponent<SpriteFrameAnimator>();
        animator->Start();
    }
    void Step(double seconds)
    {
        Frame(seconds);
        animator->Update();
    }
    std::map<std::string, Sprite*> frame;
    Image* image;
    SpriteFrameAnimator* animator;
};
} // namespace

TEST_F(SpriteFrameAnimatorTest, FramesFollowTheSpeedAndTheSequenceLoops)
{
    animator->SetSequence(Text("glow_"));
    ASSERT_EQ(animator->get_frames()->GetCount(), 3);
    EXPECT_EQ(animator->get_frames()->Get(0), frame["glow_1"]);
    EXPECT_EQ(animator->get_frames()->Get(2), frame["glow_3"]);
    animator->Stop();
    EXPECT_FALSE(image->get_enabled());
    EXPECT_EQ(image->get_sprite(), frame["glow_1"]);

    // Two frames a second: a quarter second stays on the first frame, the next moves one on.
    animator->SetSpeed(2.0f);
    animator->Play();
    Step(0.25);
    EXPECT_TRUE(image->get_enabled());
    EXPECT_EQ(image->get_sprite(), frame["glow_1"]);
    Step(0.25);
    EXPECT_EQ(image->get_sprite(), frame["glow_2"]);
    Step(0.25);
    Step(0.25);
    EXPECT_EQ(image->get_sprite(), frame["glow_3"]);
    Step(0.25);
    Step(0.25);
    EXPECT_EQ(image->get_sprite(), frame["glow_1"]);

    // Speed 0 holds the frame; Stop goes back to the first frame on a disabled image.
    Step(0.25);
    Step(0.25);
    animator->SetSpeed(0.0f);
    for (int i = 0; i < 4; ++i)
        Step(0.25);
    EXPECT_EQ(image->get_sprite(), frame["glow_2"]);
    animator->Stop();
    EXPECT_FALSE(animator->get_isPlaying());
    EXPECT_EQ(image->get_sprite(), frame["glow_1"]);
    Step(0.25);
    EXPECT_FALSE(image->get_enabled());
}

TEST_F(SpriteFrameAnimatorTest, AnEmptySequenceHidesOnPlayAndColoursReachTheImage)
{
    animator->SetColor(NuvraEngine::Color{1, 0, 0, 1});
    EXPECT_EQ(image->get_color(), (NuvraEngine::Color{1, 0, 0, 1}));
    animator->SetSequence(Text("none_"));
    animator->Play();
    EXPECT_FALSE(animator->get_isPlaying());
    EXPECT_FALSE(image->get_gameObject()->get_activeSelf());
    animator->Show();
    EXPECT_TRUE(image->get_gameObject()->get_activeSelf());
    animator->SetSequence(Text("ring_"));
    animator->Play();
    EXPECT_TRUE(animator->get_isPlaying());
    animator->Hide();
    EXPECT_FALSE(image->get_gameObject()->get_activeSelf());
}
