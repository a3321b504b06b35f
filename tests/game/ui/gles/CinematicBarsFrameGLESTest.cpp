// Window 52 on the window bench from its layout, shown with [1, 0]: game event 10 slides the bars
// from their homes near the top and the bottom to the mirror places over 1 second, read at 0,
// 0.5 and 1 s (the bars' positions, and the bar's colour at its place in the drawn frame).
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/ui/UIMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/story/views/CinematicBarsWindow.h"
#include "platform/kits/tween/DOTween.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/windows/StoryWindowLayouts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using Bars = CinematicBarsLayout;

class CinematicBarsFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    ~CinematicBarsFrameGLESTest() override
    {
        DG::Tweening::DOTween::KillAll();
        bench.reset();
        DestroyUI(Bars::kWindowId);
    }

    static float YOf(NuvraEngine::UI::Graphic* bar) { return bar->get_rectTransform()->get_anchoredPosition().y; }
    // The frame pixel row (from the bottom) of a window point's height, the canvas matching the
    // frame's width of 960 points.
    static int RowOf(float y) { return int(std::lround(WindowBench::kHeight / 2.0f + y * WindowBench::kWidth / 960.0f)); }
    bool BarAt(float y) const
    {
        static const uint8_t kWhite[3] = {255, 255, 255};
        return bench->Near(WindowBench::kWidth / 2, RowOf(y), kWhite);
    }
};
} // namespace

TEST_F(CinematicBarsFrameGLESTest, TheBarsSlideToTheirMirrorPlacesOverOneSecond)
{
    RegisterCinematicBarsWindowClasses();
    ASSERT_NO_FATAL_FAILURE(StartWith(CinematicBarsWindowLayout()));
    DG::Tweening::DOTween::KillAll();
    ASSERT_TRUE(bench->Open(Bars::kWindowId, {1, 0}));
    CinematicBarsWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(Bars::kWindowId, window));
    // The prefab keeps the window's bars.
    ASSERT_NE(window->barA, nullptr);
    ASSERT_NE(window->barB, nullptr);
    EXPECT_FLOAT_EQ(window->GetHomeA().y, Bars::kBarAHome.y);

    GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(CinematicBarsWindow::kInEvent));
    ASSERT_TRUE(bench->Draw());
    EXPECT_FLOAT_EQ(YOf(window->barA), Bars::kBarAHome.y);
    EXPECT_TRUE(BarAt(Bars::kBarAHome.y)) << "0 s: bar A at home";
    EXPECT_FALSE(BarAt(-Bars::kBarAHome.y + 40.0f)) << "0 s: nothing between";

    DG::Tweening::DOTween::ManualUpdate(0.5f);
    const float halfway = YOf(window->barA);
    EXPECT_LT(halfway, Bars::kBarAHome.y);
    EXPECT_GT(halfway, -Bars::kBarAHome.y);
    EXPECT_FLOAT_EQ(YOf(window->barB), -halfway) << "the bars move as mirror images";
    ASSERT_TRUE(bench->Draw());
    EXPECT_TRUE(BarAt(halfway)) << "0.5 s: bar A at " << halfway;

    DG::Tweening::DOTween::ManualUpdate(0.5f);
    EXPECT_FLOAT_EQ(YOf(window->barA), -Bars::kBarAHome.y);
    EXPECT_FLOAT_EQ(YOf(window->barB), -Bars::kBarBHome.y);
    ASSERT_TRUE(bench->Draw());
    EXPECT_TRUE(BarAt(-Bars::kBarAHome.y)) << "1 s: bar A at the mirror place";
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
}
