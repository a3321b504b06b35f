// Window 999 on the window bench from its layout: the title and the captions of buttons 2 to 11
// and of the flip button, resolved from the demo text rows and drawn in the shipped font inside
// their labels, and the preview camera's texture shown in the panel's raw image; written as
// "window-999.png". Taps on the switches' toggles send their test commands (5/201, 5/200 with
// the new state, read back at the server) and light their indicators; a step toggle sends
// nothing. A tap on button 11 hides the panel once and opens window 87, then window 113 with [1]
// (both bare, from the same bundle). Before that, two taps on button 2 add two steps, shown as two
// lines of the step list ("window-999-steps.png").
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/graphics/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/features/badges/Window113Mgr.h"
#include "game/features/badges/views/Window113.h"
#include "game/features/debug/views/DebugPanelWindow.h"
#include "game/features/progress/views/ProgressGridWindow.h"
#include "game/lib/misc/ui/RuntimeItemList.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/windows/DevPanelLayouts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
class DevPanelFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    ~DevPanelFrameGLESTest() override
    {
        bench.reset();
        DestroyUI(DevPanelLayout::kWindowId);
    }
    static std::string CaptionOf(DebugPanelWindow* panel, int32_t number)
    {
        NuvraEngine::GameObject* button = panel->GetButton(number)->get_gameObject();
        auto* caption = button->GetComponentInChildren<NuvraEngine::UI::Text>();
        return caption != nullptr ? System::String::ToUtf8(caption->get_text()) : "(none)";
    }
    // Canvas points (the scaler matches the 960-wide reference) to window points and frame pixels.
    static constexpr float kScale = WindowBench::kWidth / 960.0f;
    static float WindowX(float x) { return WindowBench::kWidth * 0.5f + x * kScale; }
    static float WindowY(float y) { return WindowBench::kHeight * 0.5f - y * kScale; }
    static int PixelX(float x) { return int(WindowX(x)); }
    static int PixelY(float y) { return int(WindowBench::kHeight * 0.5f + y * kScale); }
    // The requests sent within a few frames, as "group/subtype: bytes".
    std::vector<std::string> SentWithin(int frames)
    {
        std::vector<std::string> sent;
        for (int frame = 0; frame < frames; ++frame)
        {
            bench->Frames(1);
            for (const LoopbackGameServer::ReceivedFrame& request : bench->Requests())
            {
                std::string line = std::to_string(request.group) + "/" + std::to_string(request.subtype) + ":";
                for (uint8_t byte : request.body)
                    line += " " + std::to_string(byte);
                sent.push_back(line);
            }
        }
        return sent;
    }
};
} // namespace

TEST_F(DevPanelFrameGLESTest, TheCaptionsAndPreviewDrawTheSwitchTogglesSendAndButtonElevenOpens87Then113)
{
    RegisterDebugPanelWindowClasses();
    RegisterProgressGridClasses();
    RegisterHudBadgeClasses();
    RegisterWindow113Classes();
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.prefabs.push_back(DevPanelWindowPrefab());
    for (const WindowLayout& layout : DevPanelOpenedWindowLayouts())
        fixtures.layouts.push_back(layout);
    for (auto& row : DevPanelTextRows())
        fixtures.texts.push_back(row);
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;

    ASSERT_TRUE(bench->Open(DevPanelLayout::kWindowId));
    DebugPanelWindow* panel = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(DevPanelLayout::kWindowId, panel));
    bench->Frames(2);
    ASSERT_NE(panel->GetButton(11), nullptr) << "the buttons found by name";
    EXPECT_EQ(CaptionOf(panel, 2), "Add step");
    EXPECT_EQ(CaptionOf(panel, 11), "Open 87, 113");
    ASSERT_NE(panel->GetPreviewCamera(), nullptr);
    for (int32_t number = 1; number <= DebugPanelWindow::kStepInputCount; ++number)
        EXPECT_NE(panel->GetStepInput(number), nullptr) << "step input " << number;
    for (int32_t number = 1; number <= DebugPanelWindow::kStepToggleCount; ++number)
        EXPECT_NE(panel->GetStepToggle(number), nullptr) << "step toggle " << number;

    // The preview camera clears its texture to a colour of its own, which the raw image shows
    // (the second frame draws what the first rendered, whichever camera went first).
    using DevL = DevPanelLayout;
    constexpr uint8_t kPreviewClear[3] = {200, 60, 160};
    auto* image = panel->get_gameObject()->GetComponentInChildren<NuvraEngine::UI::RawImage>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(static_cast<NuvraEngine::Object*>(image->get_sourceTexture()), panel->GetPreviewTexture());
    panel->GetPreviewCamera()->set_clearFlags(2);
    panel->GetPreviewCamera()->set_backgroundColor(NuvraEngine::Color{200 / 255.0f, 60 / 255.0f, 160 / 255.0f, 1.0f});
    ASSERT_TRUE(bench->Draw());
    ASSERT_TRUE(bench->Draw());
    int previewPixels = 0;
    for (float dx : {-30.0f, 0.0f, 30.0f})
        for (float dy : {-30.0f, 0.0f, 30.0f})
            previewPixels += bench->Near(PixelX(DevL::kPreviewCentre.x + dx), PixelY(DevL::kPreviewCentre.y + dy), kPreviewClear, 3) ? 1 : 0;
    EXPECT_EQ(previewPixels, 9) << "the preview image shows the camera's texture";
    std::vector<std::string> labels = {DevPanelLayout::kTitleName, DevPanelLayout::kFlipCaptionName};
    for (int32_t number = DebugPanelWindow::kFirstButton; number <= DebugPanelWindow::kLastButton; ++number)
        labels.push_back(DevPanelLayout::kCaptionPrefix + std::to_string(number));
    for (const std::string& label : labels)
        EXPECT_TRUE(bench->ExpectTextIn(label.c_str())) << label << " pixels " << bench->TextPixelsIn(label.c_str());
    EXPECT_EQ(FrameRows(999), "");
    const std::string png = (std::filesystem::current_path() / "window-999.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;

    // The switches' toggles: each tap flips its switch and sends the new state; a step toggle
    // sends nothing.
    bench->Requests();
    const struct
    {
        int32_t toggle;
        const char* sent;
    } taps[] = {{0, "5/201: 1"}, {1, "5/200: 1"}, {0, "5/201: 0"}, {0, "5/201: 1"}};
    for (const auto& tap : taps)
    {
        bench->Tap(WindowX(DevL::kSwitchX[tap.toggle]), WindowY(DevL::kInputRow));
        EXPECT_EQ(SentWithin(6), std::vector<std::string>{tap.sent}) << DevL::kSwitchToggleNames[tap.toggle];
    }
    EXPECT_TRUE(panel->GetSwitchA());
    EXPECT_TRUE(panel->GetSwitchB());
    bench->Tap(WindowX(DevL::kStepToggleX), WindowY(DevL::kStepToggleRow));
    EXPECT_EQ(SentWithin(6), std::vector<std::string>{});
    EXPECT_TRUE(panel->GetStepToggle(1)->get_isOn());
    // Both indicators lit (colour 1 of the colour table).
    ASSERT_TRUE(bench->Draw());
    constexpr uint8_t kLit[3] = {245, 245, 245};
    for (float x : DevL::kSwitchX)
        EXPECT_TRUE(bench->Near(PixelX(x), PixelY(DevL::kIndicatorRow), kLit, 3)) << x;

    // The step list: empty, its view shows its own plate (the line template stays hidden there);
    // each tap on button 2 adds a step, shown as the template's copy on the list's next line.
    StepListView* steps = panel->GetStepList();
    ASSERT_NE(steps, nullptr);
    ASSERT_NE(steps->GetRoot(), nullptr) << "the list made over its root";
    constexpr uint8_t kListTint[3] = {30, 34, 60};
    constexpr uint8_t kLineTint[3] = {150, 200, 240};
    // A point near the left end of line n (clear of its caption), from the view's top left corner.
    const float viewLeft = DevL::kStepAreaCentre.x - 0.5f * DevL::kStepAreaSize.x;
    const float viewTop = DevL::kStepAreaCentre.y + 0.5f * DevL::kStepAreaSize.y;
    const auto lineShows = [&](int32_t line, const uint8_t* rgb) {
        const float y = viewTop - DevL::kStepItemSize.y * (float(line) + 0.5f);
        return bench->Near(PixelX(viewLeft + 20.0f), PixelY(y), rgb, 3);
    };
    EXPECT_TRUE(lineShows(0, kListTint)) << "no line before a step";
    EXPECT_TRUE(lineShows(2, kListTint)) << "the template is not shown";
    for (int32_t tap = 0; tap < 2; ++tap)
    {
        bench->Tap(WindowX(-2.0f * DevL::kButtonSpacing), WindowY(DevL::kButtonRows[0]));
        bench->Frames(3);
    }
    ASSERT_EQ(steps->GetCount(), 2);
    auto* caption = steps->GetItem(1)->GetComponentInChildren<NuvraEngine::UI::Text>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(System::String::ToUtf8(caption->get_text()), "Step");
    ASSERT_TRUE(bench->Draw());
    EXPECT_TRUE(lineShows(0, kLineTint));
    EXPECT_TRUE(lineShows(1, kLineTint));
    EXPECT_TRUE(lineShows(2, kListTint));
    EXPECT_TRUE(bench->WritePng((std::filesystem::current_path() / "window-999-steps.png").string(), error)) << error;

    // Button 11's centre in window points (frame pixels count from the bottom).
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_TRUE(bench->LabelRect("Caption11", x0, y0, x1, y1));
    const std::vector<std::string> before = bench->Reports();
    bench->Tap(0.5f * float(x0 + x1), float(WindowBench::kHeight) - 0.5f * float(y0 + y1));
    // The two windows load from the bundle in turn, on the loading thread: frames go by however
    // many it takes, so the wait is bounded by time (a guard against a hang), not by a count of
    // frames that a busy machine runs before the loads end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (bench->Reports().back() != "window 113 shown" && std::chrono::steady_clock::now() < deadline)
        bench->Frames(1);
    const std::vector<std::string> reports(bench->Reports().begin() + static_cast<std::ptrdiff_t>(before.size()),
                                           bench->Reports().end());
    // The panel, opened through the navigation, is reported hidden once; window 87 is still
    // loading when 113 is opened over it, so nothing hides it.
    EXPECT_EQ(reports, (std::vector<std::string>{"window 999 hidden", "window 87 shown", "window 113 shown"}));
    EXPECT_FALSE(panel->IsShown());
}

