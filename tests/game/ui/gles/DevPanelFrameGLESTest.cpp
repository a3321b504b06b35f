// Window 999 on the window bench from its layout: the title and the captions of buttons 2 to 11
// and of the flip button, resolved from the demo text rows and drawn in the shipped font inside
// their labels; written as "window-999.png". A tap on button 11 hides the panel once and opens
// window 87, then window 113 with [1] (both bare, from the same bundle).
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/features/badges/Window113Mgr.h"
#include "game/features/debug/DebugPanelWindow.h"
#include "game/features/progress/ProgressGridWindow.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/windows/DevPanelLayouts.h"

#include <gtest/gtest.h>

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
};
} // namespace

TEST_F(DevPanelFrameGLESTest, TheButtonCaptionsDrawAndButtonElevenOpens87Then113)
{
    RegisterDebugPanelWindowClasses();
    RegisterProgressGridClasses();
    RegisterHudBadgeClasses();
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

    ASSERT_TRUE(bench->Draw());
    std::vector<std::string> labels = {DevPanelLayout::kTitleName, DevPanelLayout::kFlipCaptionName};
    for (int32_t number = DebugPanelWindow::kFirstButton; number <= DebugPanelWindow::kLastButton; ++number)
        labels.push_back(DevPanelLayout::kCaptionPrefix + std::to_string(number));
    for (const std::string& label : labels)
        EXPECT_TRUE(bench->ExpectTextIn(label.c_str())) << label << " pixels " << bench->TextPixelsIn(label.c_str());
    const std::string png = (std::filesystem::current_path() / "window-999.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;

    // Button 11's centre in window points (frame pixels count from the bottom).
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_TRUE(bench->LabelRect("Caption11", x0, y0, x1, y1));
    const std::vector<std::string> before = bench->Reports();
    bench->Tap(0.5f * float(x0 + x1), float(WindowBench::kHeight) - 0.5f * float(y0 + y1));
    // The two windows load from the bundle in turn.
    for (int frame = 0; frame < 600 && bench->Reports().back() != "window 113 shown"; ++frame)
        bench->Frames(1);
    const std::vector<std::string> reports(bench->Reports().begin() + static_cast<std::ptrdiff_t>(before.size()),
                                           bench->Reports().end());
    // The panel, opened through the navigation, is reported hidden once; window 87 is still
    // loading when 113 is opened over it, so nothing hides it.
    EXPECT_EQ(reports, (std::vector<std::string>{"window 999 hidden", "window 87 shown", "window 113 shown"}));
    EXPECT_FALSE(panel->IsShown());
}

