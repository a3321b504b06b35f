// The developer test panel: its flip cycle (the button's half turn with the panel sliding in and
// out, clicks ignored while it runs) and the preview sequence's complete, restart and reset
// buttons (5, 6 and 7), with the tweens stepped in frames of 1/8 s.
#include "game/features/debug/views/DebugPanelWindow.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/ui/Button.h"
#include "game/ui/TweenDriver.h"
#include "game/ui/TweenShortcuts.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <string>

using DG::Tweening::DOTween;
using NuvraEngine::GameObject;
using NuvraEngine::Transform;
using NuvraEngine::UI::Button;

namespace
{
// An eighth is exact in binary, so frames add up without rounding: 4 are 0.5 s, 16 are 2 s and 20
// are 2.5 s. That is what lets several checks compare positions for equality.
constexpr float kFrame = 0.125f;

// Sets the panel up in its folded state and steps the tween library by hand, so each test decides
// how many frames pass between two clicks.
class DebugPanelWindowTest : public SceneTest
{
protected:
    DebugPanelWindowTest()
    {
        // The active tween count covers the whole library, so tweens left by an earlier test would
        // spoil it.
        DOTween::KillAll();
        DOTween::ManualUpdate(0.0f);
        RefreshClassTables();
        GameObject* root = NewObject("DebugPanel999");
        window = root->AddComponent<DebugPanelWindow>();
        fold = ChildButton(root, "Fold");
        panel = NewObject("Panel");
        panel->get_transform()->SetParent(root->get_transform());
        // The x and z values are not zero, so a slide that touched anything but y would be
        // noticed.
        panel->get_transform()->set_position(NuvraEngine::Vector3{30.0f, 125.0f, 4.0f});
        panel->SetActive(false);
        // The widgets passed to the window hold only the flip button and the panel. The numbered
        // buttons are children it reaches by their number, so they must exist before OnStart.
        for (int number = DebugPanelWindow::kFirstButton; number <= DebugPanelWindow::kLastButton; ++number)
            ChildButton(root, ("Button" + std::to_string(number)).c_str());
        DebugPanelWindow::Widgets widgets;
        widgets.flipButton = fold;
        widgets.slidePanel = panel;
        window->SetWidgets(widgets);
        window->OnStart();
        Track(window->GetPreviewCamera()->get_gameObject());
        // complete, restart, reset and one without an action
        for (int i = 0; i < 4; ++i)
            buttons[i] = window->GetButton(i < 3 ? 5 + i : 8);
        // The paused preview sequence is one of the library's tweens.
        idle = DOTween::TotalActiveTweens();
    }
    // This body runs before the base fixture is torn down, so no tween is left running on the
    // scene's objects.
    ~DebugPanelWindowTest() override { DOTween::KillAll(); }

    Button* ChildButton(GameObject* root, const char* name)
    {
        GameObject* child = NewObject(name);
        child->get_transform()->SetParent(root->get_transform());
        return child->AddComponent<Button>();
    }
    // Invokes the click event directly, without the button's own input handling, so a click that
    // has no effect was turned down by the window.
    static void Click(Button* button) { button->get_onClick()->Invoke(); }
    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            DOTween::ManualUpdate(kFrame);
    }
    float PanelY() { return panel->get_transform()->get_position().y; }
    float TurnZ() { return fold->get_transform()->get_eulerAngles().z; }

    DebugPanelWindow* window = nullptr;
    Button* fold = nullptr;
    GameObject* panel = nullptr;
    // complete (5), restart (6), reset (7) and button 8
    Button* buttons[4] = {};
    // The tween count while no flip runs. The tests write their counts as idle plus the tweens of
    // the flip, which keeps the preview sequence out of the sums.
    int32_t idle = 0;
};
} // namespace

TEST_F(DebugPanelWindowTest, UnfoldSlidesThePanelInWhileTheButtonTurnsHalfWay)
{
    Click(fold);
    EXPECT_TRUE(window->IsFlipping());
    Click(fold);
    // The click starts a single tween, and the second click adds none. The panel's slide joins it
    // with the first update, which brings the count to idle + 2.
    EXPECT_EQ(DOTween::TotalActiveTweens(), idle + 1);
    Frames(1);
    EXPECT_TRUE(panel->get_activeSelf());
    EXPECT_EQ(DOTween::TotalActiveTweens(), idle + 2);
    Frames(9);
    // Ten frames are 1.25 s, half of the 2.5 s flip. The slide runs from 115 to 0 with an ease
    // that is symmetrical about its middle, so it stands at 57.5, while the turn is at 0.75 of
    // 180, which is 135.
    EXPECT_NEAR(PanelY(), 57.5f, 1e-3f);
    // The turn has the library's default ease (out-quad): three quarters done at half time.
    EXPECT_NEAR(TurnZ(), 135.0f, 1e-2f);
    EXPECT_EQ(panel->get_transform()->get_position().x, 30.0f);
    EXPECT_EQ(panel->get_transform()->get_position().z, 4.0f);
    Click(fold);
    EXPECT_EQ(DOTween::TotalActiveTweens(), idle + 2);
    // Now 19 of the 20 frames have run, or 2.375 s, so the flip is still on. The next frame ends
    // both tweens and takes the count back to idle.
    Frames(9);
    EXPECT_TRUE(window->IsFlipping());
    Frames(1);
    EXPECT_EQ(PanelY(), 0.0f);
    EXPECT_NEAR(TurnZ(), 180.0f, 1e-2f);
    EXPECT_FALSE(window->IsFlipping());
    EXPECT_TRUE(panel->get_activeSelf());
    EXPECT_EQ(DOTween::TotalActiveTweens(), idle);
}

TEST_F(DebugPanelWindowTest, FoldSlidesOutInTwoSecondsThenHidesThePanelAndTheNextClickUnfolds)
{
    Click(fold);
    Frames(20);
    ASSERT_FALSE(window->IsFlipping());
    Click(fold);
    Frames(1);
    Click(fold);
    EXPECT_EQ(DOTween::TotalActiveTweens(), idle + 2);
    // With the frame before, this makes 16 frames or 2 s, so the slide is over and the panel is at
    // 125. The button's turn takes 2.5 s, and the panel stays active and the flip stays on until
    // that ends at frame 20.
    Frames(15);
    EXPECT_EQ(PanelY(), 125.0f);
    EXPECT_TRUE(panel->get_activeSelf());
    EXPECT_TRUE(window->IsFlipping());
    Frames(3);
    EXPECT_TRUE(panel->get_activeSelf());
    Frames(1);
    EXPECT_FALSE(panel->get_activeSelf());
    EXPECT_FALSE(window->IsFlipping());
    EXPECT_NEAR(TurnZ(), 0.0f, 1e-2f);
    EXPECT_EQ(PanelY(), 125.0f);
    // Unfolding again puts the panel back at 115 before it slides (in-out back first rises a
    // little).
    Click(fold);
    Frames(1);
    // One frame is 0.05 of the slide. In-out back is at about -0.011 there, and -0.011 of the way
    // from 115 to 0 gives roughly 116.3, above the start but below 117.
    EXPECT_GE(PanelY(), 115.0f);
    EXPECT_LT(PanelY(), 117.0f);
    EXPECT_TRUE(panel->get_activeSelf());
}

TEST_F(DebugPanelWindowTest, AFoldEndingWithoutItsPanelLeavesFoldingSetAndLaterClicksIgnored)
{
    Click(fold);
    Frames(20);
    Click(fold);
    Frames(1);
    // The panel goes one frame into the fold, so its end, 19 frames later, finds no panel to hide.
    NuvraEngine::Object::DestroyImmediate(panel);
    // The warning counter belongs to the library and keeps running, so only the difference from
    // this point counts.
    const int64_t warnings = DOTween::GetWarningCount();
    Frames(19);
    EXPECT_EQ(DOTween::GetWarningCount(), warnings + 1);
    EXPECT_TRUE(window->IsFlipping());
    Click(fold);
    EXPECT_EQ(DOTween::TotalActiveTweens(), idle);
}

TEST_F(DebugPanelWindowTest, CompleteThenRestartReplaysFromTheDelayAndASecondCompleteDoesNothing)
{
    DG::Tweening::Sequence* preview = window->GetSequence();
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->IsPlaying());
    // Without auto-kill the sequence outlives its end, which is what allows a restart after it has
    // completed.
    EXPECT_FALSE(preview->IsAutoKill());
    EXPECT_TRUE(preview->IsRecyclable());
    EXPECT_EQ(preview->GetChildCount(), 0);
    GameObject* actor = NewObject("Actor");
    preview->SetDelay(0.5f);
    preview->Append(TweenShortcuts::DOMoveY(actor->get_transform(), 8.0f, 1.0f)->SetEase(DG::Tweening::Ease::Linear));
    // These four frames would use up the delay if the sequence were playing. It is paused, so the
    // restart further down still has the full 0.5 s ahead of it.
    Frames(4);
    EXPECT_EQ(actor->get_transform()->get_position().y, 0.0f);

    Click(buttons[0]);
    EXPECT_EQ(actor->get_transform()->get_position().y, 8.0f);
    EXPECT_TRUE(preview->IsComplete());
    // Moving the actor to 3 by hand leaves a mark: a second complete that applied the end value
    // again would put it back at 8.
    actor->get_transform()->set_position(NuvraEngine::Vector3{0.0f, 3.0f, 0.0f});
    Click(buttons[0]);
    Frames(2);
    EXPECT_EQ(actor->get_transform()->get_position().y, 3.0f);

    Click(buttons[1]);
    // Restart returns to the start value 0 recorded by the move, not to the 3 set by hand. Four
    // frames of delay follow, then four linear frames reach 4 and four more reach 8.
    EXPECT_EQ(actor->get_transform()->get_position().y, 0.0f);
    Frames(4);
    EXPECT_EQ(actor->get_transform()->get_position().y, 0.0f);
    Frames(4);
    EXPECT_EQ(actor->get_transform()->get_position().y, 4.0f);
    Frames(4);
    EXPECT_EQ(actor->get_transform()->get_position().y, 8.0f);
    EXPECT_TRUE(preview->IsActive());
}

TEST_F(DebugPanelWindowTest, ControlsOnNoneOrAKilledSequenceChangeNothingAndResetReplacesIt)
{
    // With no sequence set, the clicks must pass without an exception, and none of them may create
    // a sequence.
    window->SetSequence(nullptr);
    Click(buttons[0]);
    Click(buttons[1]);
    Click(buttons[3]);
    EXPECT_EQ(window->GetSequence(), nullptr);

    DG::Tweening::Sequence* killed = DebugPanelWindow::NewSequence();
    killed->Kill();
    window->SetSequence(killed);
    const int64_t warnings = DOTween::GetWarningCount();
    Click(buttons[0]);
    Click(buttons[1]);
    // On a killed sequence the complete and restart clicks each cost one library warning and
    // change nothing else.
    EXPECT_EQ(DOTween::GetWarningCount(), warnings + 2);
    EXPECT_FALSE(killed->IsComplete());

    GameObject* actor = NewObject("Actor");
    DG::Tweening::Sequence* old = DebugPanelWindow::NewSequence();
    old->Append(TweenShortcuts::DOMoveY(actor->get_transform(), 6.0f, 1.0f));
    window->SetSequence(old);
    // Reset finishes the old sequence before dropping it, so the actor jumps to its end value 6
    // although no frame has run. The new sequence starts out paused and kept alive, like the first
    // one.
    Click(buttons[2]);
    EXPECT_FALSE(old->IsActive());
    EXPECT_TRUE(old->WasCompleted());
    EXPECT_EQ(actor->get_transform()->get_position().y, 6.0f);
    DG::Tweening::Sequence* fresh = window->GetSequence();
    ASSERT_NE(fresh, old);
    EXPECT_TRUE(fresh->IsActive());
    EXPECT_FALSE(fresh->IsPlaying());
    EXPECT_FALSE(fresh->IsAutoKill());
    EXPECT_TRUE(fresh->IsRecyclable());
}

TEST_F(DebugPanelWindowTest, SetUpPlacesThePanelAndTheFoldButtonLastAndRunsOnce)
{
    Transform* root = window->get_transform();
    const int32_t count = root->get_childCount();
    // The fixture created the fold button first and the panel before the numbered buttons, so
    // their places at the end come from the window's set-up.
    EXPECT_EQ(root->GetChild(count - 1), fold->get_transform());
    EXPECT_EQ(root->GetChild(count - 2), panel->get_transform());
    // A second set-up adds no second listener: one click starts one turn.
    window->OnStart();
    Click(fold);
    EXPECT_EQ(DOTween::TotalActiveTweens(), idle + 1);

    GameObject* other = NewObject("DebugPanel999");
    auto* bare = other->AddComponent<DebugPanelWindow>();
    DebugPanelWindow::Widgets noFlipButton;
    noFlipButton.slidePanel = panel;
    bare->SetWidgets(noFlipButton);
    // The exception is thrown as a pointer, so the expected type is the pointer type. The preview
    // camera is there even after this failed start and has to be tracked too.
    EXPECT_THROW(bare->OnStart(), System::NullReferenceException*);
    Track(bare->GetPreviewCamera()->get_gameObject());
}

TEST_F(DebugPanelWindowTest, TheDriverStepsTheTweensOnceAFrameInScaledTime)
{
    GameObject* driverObject = NewObject("Driver");
    driverObject->AddComponent<TweenDriver>();
    GameObject* second = NewObject("Driver2");
    second->AddComponent<TweenDriver>();
    RefreshClassTables();
    GameObject* actor = NewObject("Actor");
    TweenShortcuts::DOMoveY(actor->get_transform(), 10.0f, 1.0f)->SetEase(DG::Tweening::Ease::Linear);
    // The scene's own frames run here, so the drivers do the stepping and not ManualUpdate. Four
    // frames are 0.5 s, half of the linear move to 10. If both drivers stepped the tweens, the
    // actor would already be at 10.
    for (int i = 0; i < 4; ++i)
        Frame(0.125);
    EXPECT_NEAR(actor->get_transform()->get_position().y, 5.0f, 1e-3f);
}
