// Window 49 on the window bench over its full-screen pad: a finger put down on the pad and
// dragged 200 pixels to the right brings the base and the thumb up where it went down; the
// thumb stops at the radius to the right of it and that direction goes to the walk every
// frame; lifted, the thumb is back on the base and the joystick released. The manager's side is
// a recorder of the window's calls.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/data/DataMgr.h"
#include "game/data/records/GameConst.h"
#include "game/ui/UIMgr.h"
#include "game/features/joystick/TargetInfo.h"
#include "game/features/joystick/views/JoystickWindow.h"
#include "platform/runtime/ClassOf.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr float kUiScale = 960.0f / WindowBench::kWidth;

struct PadRecord
{
    bool pressed = false;
    bool dirty = false;
    int32_t presses = 0;
    int32_t moves = 0;
    float x = 0.0f;
    float y = 0.0f;
};
PadRecord g_Pad;

JoystickInput PadRecorder()
{
    JoystickInput input;
    input.getLook = [] {
        TargetInfo look{};
        look.Dragging = g_Pad.pressed ? 1 : 0;
        look.DragFlag = g_Pad.pressed ? 1 : 0;
        return look;
    };
    input.isLookDirty = [] { return g_Pad.dirty; };
    input.clearLookDirty = [] { g_Pad.dirty = false; };
    input.isPressed = [] { return g_Pad.pressed; };
    input.press = [](NuvraEngine::UI::PointerEventData*) {
        g_Pad.pressed = g_Pad.dirty = true;
        ++g_Pad.presses;
    };
    input.release = [] {
        g_Pad.pressed = false;
        g_Pad.dirty = true;
    };
    input.move = [](float x, float y) {
        ++g_Pad.moves;
        g_Pad.x = x;
        g_Pad.y = y;
    };
    return input;
}

class JoystickFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    JoystickFrameGLESTest() : saved(JoystickWindow::GetInput()) { g_Pad = PadRecord{}; }
    ~JoystickFrameGLESTest() override
    {
        JoystickWindow::SetInput(saved);
        bench.reset();
        DestroyUI(JoystickWindow::kWindowId);
    }

    static NuvraEngine::Vector3 At(NuvraEngine::Component* part) { return part->get_transform()->get_localPosition(); }

    JoystickInput saved;
};
} // namespace

TEST_F(JoystickFrameGLESTest, TheThumbFollowsTheFingerUpToTheRadiusAndComesBackWhenLifted)
{
    RegisterJoystickClasses();
    ASSERT_NO_FATAL_FAILURE(StartWith(
        WindowLayout{"UI049Joystick",
                     Runtime::ClassOf<JoystickWindow>(),
                     {LayoutField{"padArea", LayoutWidget::Plate, "Pad", NuvraEngine::Vector2{0.0f, 0.0f},
                                  NuvraEngine::Vector2{960.0f, 640.0f}},
                      LayoutField{"padBase", LayoutWidget::Image, "Base", NuvraEngine::Vector2{0.0f, 0.0f},
                                  NuvraEngine::Vector2{120.0f, 120.0f}},
                      LayoutField{"thumb", LayoutWidget::Image, "Thumb", NuvraEngine::Vector2{0.0f, 0.0f},
                                  NuvraEngine::Vector2{50.0f, 50.0f}}}}));
    DataMgr* data = DataMgr::get_Instance();
    data->SetScreenWidth(float(WindowBench::kWidth));
    data->SetScreenHeight(float(WindowBench::kHeight));
    data->SetUiScale(kUiScale);
    JoystickWindow::SetInput(PadRecorder());
    ASSERT_TRUE(bench->Open(JoystickWindow::kWindowId));
    JoystickWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(JoystickWindow::kWindowId, window));
    ASSERT_NE(window->thumb, nullptr);
    EXPECT_FALSE(window->padBase->get_gameObject()->get_activeSelf()) << "no base before a touch";

    // Down at (400, 320), 168 pixels left of the middle, then 200 pixels to the right.
    bench->Hold(400.0f, 320.0f, 600.0f, 320.0f, 10);
    bench->Frames(2);
    EXPECT_EQ(g_Pad.presses, 1);
    const float radius = GameConst::ScaledClampRadius();
    ASSERT_GT(radius, 0.0f);
    const NuvraEngine::Vector2 origin = window->GetOrigin();
    EXPECT_NEAR(origin.x, (400.0f - WindowBench::kWidth / 2.0f) * kUiScale, 0.5f);
    EXPECT_NEAR(origin.y, 0.0f, 0.5f);
    EXPECT_NEAR(At(window->padBase).x, origin.x, 0.01f);
    EXPECT_TRUE(window->padBase->get_gameObject()->get_activeSelf()) << "the base shows while pressed";
    EXPECT_NEAR(At(window->thumb).x, origin.x + radius, 0.01f) << "the thumb stops at the radius";
    EXPECT_NEAR(At(window->thumb).y, origin.y, 0.01f);
    EXPECT_GT(g_Pad.moves, 0);
    EXPECT_NEAR(g_Pad.x, radius, 0.01f);
    EXPECT_NEAR(g_Pad.y, 0.0f, 0.01f);

    bench->Lift(600.0f, 320.0f);
    bench->Frames(2);
    EXPECT_FALSE(g_Pad.pressed);
    EXPECT_NEAR(At(window->thumb).x, At(window->padBase).x, 0.01f) << "back on the base";
    EXPECT_FALSE(window->padBase->get_gameObject()->get_activeSelf());
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
}
