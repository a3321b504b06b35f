// Window 65 on the window bench over the whole screen: a fade handed to the hub's fade channel
// turns the overlay from clear to black over 1 second; the drawn frame's middle pixel goes from
// the backdrop's colour through half of it at 0.5 s to black at 1 s.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/ui/UIMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/screenfade/views/ScreenFadeWindow.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/ClassOf.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// Drives the screen fade through the real event path and checks it twice per step, as the
// overlay's alpha and as the drawn middle pixel. The tween clock moves only when the test calls
// ManualUpdate, so the results do not depend on real time. Tweens are shared by the whole process,
// so they are killed both before the window opens and in the destructor, ahead of the bench and
// window they may still drive.
class ScreenFadeFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    ~ScreenFadeFrameGLESTest() override
    {
        DG::Tweening::DOTween::KillAll();
        bench.reset();
        DestroyUI(ScreenFadeWindow::kWindowId);
    }

    const uint8_t* Middle() const
    {
        // Four bytes per pixel, rows of kWidth pixels. The pointer goes into the bench's pixels,
        // so read it after a Draw.
        return &bench->Pixels()[size_t((WindowBench::kHeight / 2 * WindowBench::kWidth + WindowBench::kWidth / 2) * 4)];
    }
};
} // namespace

TEST_F(ScreenFadeFrameGLESTest, TheOverlayDarkensTheScreenInAStraightLineOverTheFade)
{
    RegisterScreenFadeClasses();
    // A fatal assertion inside StartWith returns only from StartWith; the wrapper ends this test
    // as well.
    ASSERT_NO_FATAL_FAILURE(StartWith(WindowLayout{"UI065ScreenFade",
                                                   Runtime::ClassOf<ScreenFadeWindow>(),
                                                   {LayoutField{"overlay", LayoutWidget::Image, "Overlay",
                                                                NuvraEngine::Vector2{0.0f, 0.0f},
                                                                NuvraEngine::Vector2{1200.0f, 800.0f}}}}));
    DG::Tweening::DOTween::KillAll();
    ASSERT_TRUE(bench->Open(ScreenFadeWindow::kWindowId));
    ScreenFadeWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(ScreenFadeWindow::kWindowId, window));
    ASSERT_NE(window->GetOverlay(), nullptr);
    ASSERT_TRUE(bench->Draw());
    // Copied by value, because later draws change what Middle() shows.
    const uint8_t backdrop[3] = {Middle()[0], Middle()[1], Middle()[2]};

    Window65Event fade{};
    fade.to[3] = 255;
    fade.seconds = 1.0f;
    GameEventHub::get_Instance()->Fire(fade);
    ASSERT_TRUE(window->GetOverlay()->get_enabled());
    // Each step is a time increment, not a moment: 0, 0.5 and 0.5 add up to 1 second. The zero
    // step checks that the fade starts clear.
    const struct
    {
        float step;
        float alpha;
    } steps[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {0.5f, 1.0f}};
    for (const auto& s : steps)
    {
        DG::Tweening::DOTween::ManualUpdate(s.step);
        SCOPED_TRACE(s.alpha);
        EXPECT_NEAR(window->GetOverlay()->get_color().a, s.alpha, 0.01f);
        ASSERT_TRUE(bench->Draw());
        // Black blended over the backdrop leaves backdrop * (1 - alpha): a channel of 200 becomes
        // 100 at alpha 0.5 and 0 at alpha 1.
        uint8_t expected[3];
        for (int c = 0; c < 3; ++c)
            expected[c] = uint8_t(std::lround(backdrop[c] * (1.0f - s.alpha)));
        EXPECT_TRUE(bench->Near(WindowBench::kWidth / 2, WindowBench::kHeight / 2, expected, 3))
            << int(Middle()[0]) << "," << int(Middle()[1]) << "," << int(Middle()[2]) << " for " << int(expected[0]) << ","
            << int(expected[1]) << "," << int(expected[2]);
    }
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
}
