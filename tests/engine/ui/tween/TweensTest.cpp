// Transition records and tweens: the default colours, progress per channel and clamping, and
// the runner's coroutine on a host behaviour (replacement, inactive host, duration 0, unscaled
// time while the time scale is 0).
#include "engine/ui/tween/Tweens.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/ui/tween/TransitionRecords.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gmock/gmock.h>

using namespace NuvraEngine;
using namespace NuvraEngine::UI;
using NuvraEngine::Events::EngineAction1;

namespace
{
std::vector<float> s_Floats;
std::vector<Color> s_Colors;

void RecordFloat(float value)
{
    s_Floats.push_back(value);
}
void RecordColor(Color value)
{
    s_Colors.push_back(value);
}

class TweensTest : public ApiTest
{
protected:
    TweensTest()
    {
        s_Floats.clear();
        s_Colors.clear();
        m_Host = Add<Marker>(NewObject("host"));
        m_Runner = Runtime::New<TweenCoroutineRunner<FloatTweenInfo>>();
        m_Runner->Init(m_Host);
    }
    ~TweensTest() override { Time::set_timeScale(1.0f); }

    FloatTweenInfo Tween(float from, float to, float duration, bool unscaled = false)
    {
        FloatTweenInfo info{};
        info.m_StartValue = from;
        info.m_TargetValue = to;
        info.m_Duration = duration;
        info.m_IgnoreTimeScale = unscaled;
        info.AddOnChangedCallback(static_cast<EngineAction1<float>*>(
            System::Delegate::Of<&RecordFloat>(Runtime::ClassOf<EngineAction1<float>>(), nullptr)));
        return info;
    }

    Marker* m_Host;
    TweenCoroutineRunner<FloatTweenInfo>* m_Runner;
};
} // namespace

TEST(TransitionRecordsTest, DefaultsAreTheByteColoursOver255)
{
    const TransitionColors colors = TransitionColors::Default();
    EXPECT_FLOAT_EQ(colors.m_NormalColor.r, 1.0f);
    EXPECT_FLOAT_EQ(colors.m_HighlightedColor.g, 245.0f / 255.0f);
    EXPECT_FLOAT_EQ(colors.m_PressedColor.b, 200.0f / 255.0f);
    EXPECT_FLOAT_EQ(colors.m_DisabledColor.a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(colors.m_ColorMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(colors.m_FadeDuration, 0.1f);
}

// Half way from (0, 0, 0, 0) to white: RGB only keeps the start alpha, alpha only the start RGB;
// progress is clamped; without a target nothing is applied.
TEST_F(TweensTest, ColourProgressTweensTheChosenChannelsAndClamps)
{
    ColorTweenInfo info{};
    info.m_StartColor = Color{0, 0, 0, 0};
    info.m_TargetColor = Color{1, 1, 1, 1};
    info.ApplyProgress(0.5f);
    info.AddOnChangedCallback(static_cast<EngineAction1<Color>*>(
        System::Delegate::Of<&RecordColor>(Runtime::ClassOf<EngineAction1<Color>>(), nullptr)));
    info.m_TweenMode = ColorTweenChannels::RgbOnly;
    info.ApplyProgress(0.5f);
    info.m_TweenMode = ColorTweenChannels::AlphaOnly;
    info.ApplyProgress(0.5f);
    info.m_TweenMode = ColorTweenChannels::All;
    info.ApplyProgress(1.5f);
    info.ApplyProgress(-1.0f);
    ASSERT_EQ(s_Colors.size(), 4u);
    EXPECT_FLOAT_EQ(s_Colors[0].r, 0.5f);
    EXPECT_FLOAT_EQ(s_Colors[0].a, 0.0f);
    EXPECT_FLOAT_EQ(s_Colors[1].r, 0.0f);
    EXPECT_FLOAT_EQ(s_Colors[1].a, 0.5f);
    EXPECT_FLOAT_EQ(s_Colors[2].g, 1.0f);
    EXPECT_FLOAT_EQ(s_Colors[3].b, 0.0f);
}

// Over a 0.25 s tween the first step runs at the start with the last frame's 0.02 s, then steps of
// 0.1 s: 0.08, 0.48, 0.88, 1, then the end value once more; a second tween stops the first where
// it is.
TEST_F(TweensTest, TheRunnerStepsOncePerFrameAndAReplacementStopsTheFirst)
{
    m_Runner->StartTween(Tween(0, 10, 0.25f));
    for (int i = 0; i < 5; ++i)
        Frame(0.1);
    EXPECT_THAT(s_Floats, testing::ElementsAre(testing::FloatNear(0.8f, 1e-4), testing::FloatNear(4.8f, 1e-4),
                                               testing::FloatNear(8.8f, 1e-4), 10, 10));

    s_Floats.clear();
    m_Runner->StartTween(Tween(0, 10, 1.0f));
    Frame(0.1);
    m_Runner->StartTween(Tween(100, 200, 0.0f));
    Frame(0.1);
    Frame(0.1);
    EXPECT_THAT(s_Floats, testing::Contains(200.0f));
    for (float value : s_Floats)
        EXPECT_TRUE(value < 11.0f || value == 200.0f) << value << " after the replacement";
}

// With the host inactive the end value is applied at once; with ignore-time-scale the tween runs
// while the time scale is 0, without it it stands still.
TEST_F(TweensTest, InactiveHostsApplyTheEndAndUnscaledTweensRunAtTimeScaleZero)
{
    m_Host->get_gameObject()->SetActive(false);
    m_Runner->StartTween(Tween(0, 5, 1.0f));
    EXPECT_THAT(s_Floats, testing::ElementsAre(5.0f));
    m_Host->get_gameObject()->SetActive(true);

    s_Floats.clear();
    Time::set_timeScale(0.0f);
    m_Runner->StartTween(Tween(0, 10, 0.2f));
    for (int i = 0; i < 3; ++i)
        Frame(0.1);
    ASSERT_FALSE(s_Floats.empty());
    for (float value : s_Floats)
        EXPECT_FLOAT_EQ(value, s_Floats.front()) << "scaled time stands still";
    EXPECT_LT(s_Floats.back(), 10.0f);

    s_Floats.clear();
    m_Runner->StartTween(Tween(0, 10, 0.2f, true));
    for (int i = 0; i < 4; ++i)
        Frame(0.1);
    ASSERT_FALSE(s_Floats.empty());
    EXPECT_FLOAT_EQ(s_Floats.back(), 10.0f);
}
