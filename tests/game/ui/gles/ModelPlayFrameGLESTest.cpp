// Window 110 on the window bench from its prefab, drawn at 1136 x 640 through the OpenGL ES device
// with its texts from the bench's text table (the demo text table's rows): the start panel's
// title and rules; the intro once entry 19's use was answered; taps on the model through the
// touch input module starting the play and stepping it (the progress bar filled to the counter
// over the goal from half the goal on, checked at key pixels); the countdown's number in yellow
// (247, 242, 83) at 11 seconds and red from 10 on, found inside the countdown's label; the end of
// the countdown sending 15/4 with entry 19 and the taps to the loopback server; result 0's text
// in the result panel, the frame written as "window-110.png"; the close button going back, the
// model slot emptied.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/modelplay/ModelPlayMgr.h"
#include "game/features/modelplay/views/ModelPlayWindow.h"
#include "game/features/modelplay/ModelPreview.h"
#include "game/features/progress/TierTableMgr.h"
#include "game/features/tapgame/TapEventMgr.h"
#include "game/lib/generic/WeightedPicker.h"
#include "game/net/PacketCodec.h"
#include "game/net/PacketReader.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/ModelPlayPrefabs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace
{
using Layout = ModelPlayPrefabLayout;

// Canvas units to frame pixels: the UI's canvas matches the screen's width.
constexpr float kPlayCanvasScale = WindowBench::kWidth / 960.0f;

int s_PlayModelLoads = 0;
int s_PlaySlotReleases = 0;

System::Collections::IEnumerator* CountPlayModelLoad(NuvraEngine::Transform*, uint16_t, ModelPreview*)
{
    ++s_PlayModelLoads;
    return nullptr;
}
void CountPlaySlotRelease()
{
    ++s_PlaySlotReleases;
}

class ModelPlayFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    ModelPlayFrameGLESTest() : WindowBenchFrameFixture(ModelPlayWindow::kWindowId)
    {
        RegisterModelPlayPrefabClasses();
        ResetPlay();
        ModelPlayMgr::InstallView();
        ModelPreview::SetHooks({&CountPlayModelLoad, &CountPlaySlotRelease});
        s_PlayModelLoads = 0;
        s_PlaySlotReleases = 0;
    }
    ~ModelPlayFrameGLESTest() override
    {
        ModelPreview::SetHooks({});
        ResetPlay();
    }
    static void ResetPlay()
    {
        GameAudioMgr::DestroyInstance();
        ModelPlayMgr::DestroyInstance();
        TapEventMgr::DestroyInstance();
        TierTableMgr::DestroyInstance();
    }

    // The frame pixel of a canvas point (rows bottom-up) and the window point of the touch screen
    // (origin at the top left).
    static void ToFrame(float x, float y, int& px, int& py)
    {
        px = int(std::floor(WindowBench::kWidth * 0.5f + x * kPlayCanvasScale));
        py = int(std::floor(WindowBench::kHeight * 0.5f + y * kPlayCanvasScale));
    }
    void TapCanvas(float x, float y)
    {
        bench->Tap(WindowBench::kWidth * 0.5f + x * kPlayCanvasScale, WindowBench::kHeight * 0.5f - y * kPlayCanvasScale);
    }
    // The pixels of the colour (within 2) inside the label's rectangle on the last frame.
    int PixelsOfIn(const char* label, const uint8_t* rgb) const
    {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (!bench->LabelRect(label, x0, y0, x1, y1))
            return -1;
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += bench->Near(x, y, rgb) ? 1 : 0;
        return count;
    }
    // Frames until the countdown shows the seconds (at most a minute of frames).
    bool RunUntilCountdown(int32_t seconds, ModelPlayWindow* window)
    {
        const std::string shown = ">" + std::to_string(seconds) + "<";
        for (int i = 0; i < 3000; ++i)
        {
            if (window->GetCountdownText() != nullptr &&
                System::String::ToUtf8(window->GetCountdownText()).find(shown) != std::string::npos)
                return true;
            bench->Frames(1);
        }
        return false;
    }
};

constexpr uint8_t kPlayCountdownYellow[3] = {247, 242, 83};
constexpr uint8_t kPlayCountdownRed[3] = {255, 0, 0};
} // namespace

TEST_F(ModelPlayFrameGLESTest, ThePlayCountsDownInItsColoursSendsTheTapsAndShowsTheResult)
{
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.prefabs.push_back(ModelPlayWindowPrefab());
    for (const UISpriteSpec& sprite : ModelPlaySpriteSpecs())
        fixtures.sprites.push_back(sprite);
    for (const auto& row : ModelPlayTextRows())
        fixtures.texts.push_back(row);
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    // One goal of 6 taps; no effect is ever drawn past half of it.
    const TapGoal goal{6, 5};
    TapEventMgr::get_Instance()->SetGoals(&goal, 1);
    TapEventMgr::get_Instance()->GetGame()->GetOutcomes()->Clear();
    TapEventMgr::get_Instance()->GetGame()->GetOutcomes()->Add(0, 99);
    auto* state = Runtime::New<ModelPlayState>();
    state->firstCount = 2;
    state->secondCount = 1;
    ModelPlayMgr::get_Instance()->SetState(state);

    ASSERT_TRUE(bench->Open(ModelPlayWindow::kWindowId));
    ModelPlayWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(ModelPlayWindow::kWindowId, window));
    EXPECT_EQ(bench->Reports().back(), "window 110 shown");
    EXPECT_EQ(s_PlayModelLoads, 1) << "a model is loaded each time the window shows";
    // The widgets come with the window's prefab (its stored references).
    ASSERT_NE(window->labels, nullptr);
    ASSERT_NE(window->startPanel, nullptr);
    ASSERT_TRUE(window->startPanel->get_activeSelf());
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"Title", "Subtitle", "Rule5", "Rule10", "StartButton/Label"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    // The state record's refresh asks for the option's entry.
    bool asked = false;
    for (const auto& request : bench->Requests())
        asked = asked || (request.group == 4 && request.subtype == 106);
    EXPECT_TRUE(asked) << "4/106";

    // Entry 19's use answered: the intro; a tap on the model starts the play.
    ModelPlayMgr::OnActivityResult(false, ModelPlayWindow::kEntryId, 0);
    ASSERT_TRUE(window->introPanel->get_activeSelf());
    bench->Frames(1);
    ASSERT_TRUE(bench->Draw());
    EXPECT_TRUE(bench->ExpectTextIn("IntroHint")) << bench->TextPixelsIn("IntroHint");
    TapCanvas(Layout::kModelCentre.x, Layout::kModelCentre.y);
    ASSERT_TRUE(window->playPanel->get_activeSelf()) << "the tap on the model starts the play";
    ASSERT_TRUE(TapEventMgr::get_Instance()->GetGame()->IsRunning());
    for (int i = 0; i < 4; ++i)
        TapCanvas(Layout::kModelCentre.x, Layout::kModelCentre.y);
    EXPECT_EQ(TapEventMgr::get_Instance()->GetGame()->GetCounter(), 4);
    EXPECT_FLOAT_EQ(window->GetProgressFraction(), 4.0f / 6.0f);

    // 11 seconds left: the number in yellow, the bar two thirds full.
    ASSERT_TRUE(RunUntilCountdown(11, window));
    bench->Frames(1);
    ASSERT_TRUE(bench->Draw());
    EXPECT_TRUE(bench->ExpectTextIn("Countdown")) << "the countdown's own text " << bench->TextPixelsIn("Countdown");
    EXPECT_GE(PixelsOfIn("Countdown", kPlayCountdownYellow), 12);
    EXPECT_EQ(PixelsOfIn("Countdown", kPlayCountdownRed), 0);
    int x = 0, y = 0;
    ToFrame(Layout::kBarCentre.x - Layout::kBarSize.x / 6.0f, Layout::kBarCentre.y, x, y);
    EXPECT_TRUE(bench->Near(x, y, Layout::kBar)) << "filled part of the bar";
    ToFrame(Layout::kBarCentre.x + Layout::kBarSize.x / 3.0f, Layout::kBarCentre.y, x, y);
    EXPECT_TRUE(bench->Near(x, y, Layout::kTrack)) << "empty part of the bar";
    ASSERT_TRUE(bench->WritePng((std::filesystem::current_path() / "window-110-play.png").string(), error)) << error;
    for (const char* label : {"FirstCount", "SecondCount", "Goal"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);

    // From 10 on, red.
    ASSERT_TRUE(RunUntilCountdown(10, window));
    bench->Frames(1);
    ASSERT_TRUE(bench->Draw());
    EXPECT_GE(PixelsOfIn("Countdown", kPlayCountdownRed), 12);
    EXPECT_EQ(PixelsOfIn("Countdown", kPlayCountdownYellow), 0);

    // The countdown's end sends the play's report: entry 19 and the four taps.
    for (int i = 0; i < 3000 && TapEventMgr::get_Instance()->GetGame()->IsRunning(); ++i)
        bench->Frames(1);
    ASSERT_FALSE(TapEventMgr::get_Instance()->GetGame()->IsRunning());
    int reports = 0;
    for (const auto& request : bench->Requests())
    {
        if (request.group != 15 || request.subtype != 4)
            continue;
        ++reports;
        ASSERT_EQ(request.body.size(), 3u);
        auto* bytes = System::ArrayOf<uint8_t>::New(3);
        std::copy(request.body.begin(), request.body.end(), bytes->Data());
        PacketReader reader{0, 3, bytes};
        EXPECT_EQ(PacketCodec::ReadUInt16(reader), ModelPlayWindow::kEntryId);
        EXPECT_EQ(PacketCodec::ReadByte(reader), 4);
    }
    EXPECT_EQ(reports, 1);

    // The server's result 0: the result panel with its text.
    ModelPlayMgr::get_Instance()->OnResult(0);
    ASSERT_TRUE(window->resultPanel->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(window->resultText->get_text()), "No reward this time");
    bench->Frames(1);
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"Result", "CloseButton/Label"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    const std::string png = (std::filesystem::current_path() / "window-110.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;

    // Close: back, the model's slot emptied, the start panel waiting for the next show.
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
    ASSERT_TRUE(bench->LabelRect("CloseButton/Label", cx0, cy0, cx1, cy1));
    bench->Tap((cx0 + cx1) * 0.5f, WindowBench::kHeight - (cy0 + cy1) * 0.5f);
    bench->Frames(2);
    EXPECT_FALSE(bench->GetUI()->IsWindowVisible(ModelPlayWindow::kWindowId));
    EXPECT_EQ(bench->Reports().back(), "window 110 hidden");
    EXPECT_EQ(s_PlaySlotReleases, 1);
    EXPECT_TRUE(window->startPanel->get_activeSelf());
    EXPECT_FALSE(window->resultPanel->get_activeSelf());
}
