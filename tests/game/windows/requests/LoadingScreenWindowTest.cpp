// The loading screen (window 4) as the pending-request helpers hide it: at once, or after the
// fade of its overlay.
#include "engine/ui/Image.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/windows/requests/LoadingScreenWindow.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Tweener.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

namespace
{
// Checks how RequestWaitMgr::HideLoadingScreen treats whatever window is registered under the
// loading screen's id: a fade that ends in hiding, or hiding at once. Time moves only through
// DOTween::ManualUpdate, so each test picks the exact point of the fade it inspects. Tweens and
// UIMgr's statics outlive a test, so the fixture clears both.
class LoadingScreenWindowTest : public ApiTest
{
protected:
    LoadingScreenWindowTest()
    {
        DG::Tweening::DOTween::KillAll();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        holder = NewObject("Loading");
        holder->SetActive(false);
        screen = holder->AddComponent<LoadingScreenWindow>();
        screen->overlay = Add<NuvraEngine::UI::Image>(NewObject("Overlay", holder));
        ui->RegisterWindow(LoadingScreenWindow::kWindowId, screen);
    }
    ~LoadingScreenWindowTest() override
    {
        DG::Tweening::DOTween::KillAll();
        UIMgr::ResetStatics();
    }

    void Show()
    {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        screen->SetVisible(true);
        ASSERT_TRUE(holder->get_activeSelf());
    }
    float Alpha() const { return screen->overlay->get_color().a; }

    UIMgr* ui = nullptr;
    NuvraEngine::GameObject* holder = nullptr;
    LoadingScreenWindow* screen = nullptr;
};

TEST_F(LoadingScreenWindowTest, AFadeHidesTheScreenOnlyWhenItEnds)
{
    Show();
    EXPECT_EQ(Alpha(), 0.0f);
    RequestWaitMgr::HideLoadingScreen(true);
    // Halfway through, only a value strictly between 0 and 1 is required, so the check doesn't
    // depend on the easing curve.
    DG::Tweening::DOTween::ManualUpdate(LoadingScreenWindow::kFadeSeconds / 2);
    EXPECT_TRUE(holder->get_activeSelf());
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);

    // A second fade replaces the first and still takes the full time from where the overlay is.
    DG::Tweening::Tweener* first = screen->GetFade();
    // The restart is visible in the numbers: 0.9 of the new fade leaves the screen up, although
    // 0.5 + 0.9 = 1.4 would have finished the first one. Another 0.2 makes 1.1, past the end.
    RequestWaitMgr::HideLoadingScreen(true);
    EXPECT_EQ(first->GetKillCount(), 1);
    DG::Tweening::DOTween::ManualUpdate(LoadingScreenWindow::kFadeSeconds * 0.9f);
    EXPECT_TRUE(holder->get_activeSelf());
    DG::Tweening::DOTween::ManualUpdate(LoadingScreenWindow::kFadeSeconds * 0.2f);
    EXPECT_FALSE(holder->get_activeSelf());
    EXPECT_EQ(Alpha(), 1.0f);

    // The next show starts clear.
    Show();
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(LoadingScreenWindowTest, WithoutAFadeOrAnOverlayTheScreenHidesAtOnce)
{
    Show();
    RequestWaitMgr::HideLoadingScreen(false);
    EXPECT_FALSE(holder->get_activeSelf());
    // No tween exists, so the hiding was direct and not a fade that happened to finish.
    EXPECT_EQ(DG::Tweening::DOTween::TotalActiveTweens(), 0);

    Show();
    // A fade is requested below, but without an overlay there is nothing to animate.
    screen->overlay = nullptr;
    RequestWaitMgr::HideLoadingScreen(true);
    EXPECT_FALSE(holder->get_activeSelf());
}

TEST_F(LoadingScreenWindowTest, AnotherWindowUnderIdFourIsHiddenWithoutAFade)
{
    // Drops the fixture's manager, which already holds a LoadingScreenWindow under this id, so
    // that the plain window can take its place.
    UIMgr::ResetStatics();
    UIMgr* other = UIMgr::Attach(NewObject("UIMgr"));
    NuvraEngine::GameObject* plainHolder = NewObject("Plain");
    auto* plain = plainHolder->AddComponent<WindowBase>();
    other->RegisterWindow(LoadingScreenWindow::kWindowId, plain);
    plain->SetVisible(true);
    RequestWaitMgr::HideLoadingScreen(true);
    EXPECT_FALSE(plainHolder->get_activeSelf());
    EXPECT_EQ(DG::Tweening::DOTween::TotalActiveTweens(), 0);
}
} // namespace
