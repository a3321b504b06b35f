// The sprite frame animation: frames of a cached sprite set in number order, stepping at most one
// frame an update with the surplus carried, loops with and without a pause, one-shot ends, and
// the cases that advance nothing.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "game/ui/SpriteFrameAnimation.h"
#include "game/ui/UIAssetCache.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/ui/components/UIComponentTestSupport.h"

#include <gmock/gmock.h>

namespace
{
using NuvraEngine::Sprite;
using NuvraEngine::UI::Image;

class SpriteFrameAnimationTest : public UIComponentTest
{
protected:
    SpriteFrameAnimationTest()
    {
        // Cached out of order, with a name of another set between them.
        const char* names[] = {"run_3", "run_1", "walk_1", "run_2", "run_10"};
        auto* array = System::ArrayOf<Sprite*>::New(5);
        for (int32_t i = 0; i < 5; ++i)
            array->At(i) = frame[names[i]] = MakeSprite(names[i]);
        UIAssetCache::CacheSprites(array);
        image = MakeGraphic<Image>("Flip", canvas);
        animation = image->get_gameObject()->AddComponent<SpriteFrameAnimation>();
        animation->Start();
    }
    // One update after a frame of that many seconds.
    void Step(double seconds)
    {
        Frame(seconds);
        animation->Update();
    }
    std::string Shown() const
    {
        for (const auto& [name, sprite] : frame)
            if (sprite == image->get_sprite())
                return name;
        return "none";
    }
    std::map<std::string, Sprite*> frame;
    Image* image;
    SpriteFrameAnimation* animation;
};

TEST_F(SpriteFrameAnimationTest, TheSetsFramesComeInTheOrderOfTheirNumbers)
{
    EXPECT_EQ(animation->get_image(), image);
    animation->SetSpriteSet(Text("run_"));
    ASSERT_EQ(animation->get_frames()->GetCount(), 4);
    EXPECT_EQ(animation->get_frames()->Get(0), frame["run_1"]);
    EXPECT_EQ(animation->get_frames()->Get(1), frame["run_2"]);
    EXPECT_EQ(animation->get_frames()->Get(2), frame["run_3"]);
    EXPECT_EQ(animation->get_frames()->Get(3), frame["run_10"]);

    // The same name again changes nothing; another set replaces the frames.
    animation->get_frames()->Clear();
    animation->SetSpriteSet(Text("run_"));
    EXPECT_EQ(animation->get_frames()->GetCount(), 0);
    animation->SetSpriteSet(Text("walk_"));
    EXPECT_EQ(animation->get_frames()->GetCount(), 1);
    animation->SetSpriteSet(Text("swim_"));
    EXPECT_EQ(animation->get_frames()->GetCount(), 0);
}

TEST_F(SpriteFrameAnimationTest, WithoutAnImageTheSetIsNamedButNotLoaded)
{
    SpriteFrameAnimation* bare = MakeElement("Bare", canvas, 0, 0, 10, 10)->AddComponent<SpriteFrameAnimation>();
    bare->Start();
    bare->SetSpriteSet(Text("run_"));
    EXPECT_EQ(bare->get_frames()->GetCount(), 0);
    bare->Stop();
    bare->SetColor(NuvraEngine::Color{1, 0, 0, 1});
    // Without frames, playing hides the object.
    bare->Play();
    EXPECT_FALSE(bare->get_isPlaying());
    EXPECT_FALSE(bare->get_gameObject()->get_activeSelf());
}

TEST_F(SpriteFrameAnimationTest, OneFrameAnUpdateWithTheSurplusCarried)
{
    animation->SetSpriteSet(Text("run_"));
    animation->Stop();
    EXPECT_FALSE(image->get_enabled());
    EXPECT_EQ(Shown(), "run_1");
    animation->Play();
    // A frame shorter than the interval (1/15 s) shows nothing new.
    Step(0.05);
    EXPECT_EQ(Shown(), "run_1");
    EXPECT_FALSE(image->get_enabled());
    // 15 frames a second, 0.1 s frames: one frame each (0.1 > 0.0667), the surplus carried.
    Step(0.1);
    EXPECT_EQ(Shown(), "run_2");
    EXPECT_TRUE(image->get_enabled());
    EXPECT_NEAR(animation->get_timer(), 0.15 - 1.0 / 15.0, 1e-4);
    // More than two intervals are due, yet only one frame is stepped.
    Step(0.1);
    EXPECT_EQ(Shown(), "run_3");
    EXPECT_NEAR(animation->get_timer(), 0.25 - 2.0 / 15.0, 1e-4);
}

TEST_F(SpriteFrameAnimationTest, LoopsPauseWithTheImageDisabledAndOneShotsEndDisabled)
{
    animation->SetSpriteSet(Text("run_"));
    animation->Stop();
    animation->set_loopDelay(0.5f);
    animation->Play();
    for (int i = 0; i < 3; ++i)
        Step(0.1);
    EXPECT_EQ(Shown(), "run_10");
    // After the last frame: frame 0 set at once on a disabled image.
    Step(0.1);
    EXPECT_EQ(Shown(), "run_1");
    EXPECT_FALSE(image->get_enabled());
    EXPECT_TRUE(animation->get_isPlaying());
    Step(0.2);
    EXPECT_FALSE(image->get_enabled());
    // The update whose time reaches the pause enables the image and steps no frame.
    Step(0.3);
    EXPECT_TRUE(image->get_enabled());
    EXPECT_EQ(Shown(), "run_1");
    EXPECT_FLOAT_EQ(animation->get_timer(), 0.0f);
    Step(0.1);
    EXPECT_EQ(Shown(), "run_2");

    // Without a pause the image is back in the same update.
    animation->Stop();
    animation->set_loopDelay(0.0f);
    animation->Play();
    for (int i = 0; i < 4; ++i)
        Step(0.1);
    EXPECT_EQ(Shown(), "run_1");
    EXPECT_TRUE(image->get_enabled());

    // A one-shot animation ends on its last step with the image disabled.
    animation->Stop();
    animation->set_loop(false);
    animation->Play();
    for (int i = 0; i < 4; ++i)
        Step(0.1);
    EXPECT_FALSE(animation->get_isPlaying());
    EXPECT_FALSE(image->get_enabled());
    EXPECT_EQ(animation->get_frameIndex(), 0);
}

TEST_F(SpriteFrameAnimationTest, NothingAdvancesWithOneFrameOrNoRate)
{
    struct Case
    {
        const char* set;
        int32_t rate;
    };
    for (const Case& c : {Case{"walk_", 15}, Case{"run_", 0}, Case{"run_", -3}})
    {
        animation->SetSpriteSet(Text(c.set));
        animation->set_framesPerSecond(c.rate);
        animation->Stop();
        animation->Play();
        Step(0.5);
        Step(0.5);
        EXPECT_EQ(animation->get_frameIndex(), 0) << c.set << " " << c.rate;
        EXPECT_FLOAT_EQ(animation->get_timer(), 0.0f) << c.set << " " << c.rate;
        EXPECT_TRUE(animation->get_isPlaying());
    }
}

TEST_F(SpriteFrameAnimationTest, ColourShowAndHide)
{
    animation->SetColor(NuvraEngine::Color{0.5f, 0.25f, 1, 1});
    EXPECT_FLOAT_EQ(image->get_color().g, 0.25f);
    animation->Hide();
    EXPECT_FALSE(image->get_gameObject()->get_activeSelf());
    animation->Show();
    EXPECT_TRUE(image->get_gameObject()->get_activeSelf());
}
} // namespace
