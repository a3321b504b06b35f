// The frame fixture of the tests that open game windows on the window bench: the UI root's frame
// fixture at the bench's size, with the bench made over it (its frames pump the bundle loads and
// the host's frame, it draws through the UI camera over a backdrop into the fixture's pixels, in
// the fixture's font; with animateModels, the animators' passes and the skinning too). The test
// starts the bench with its fixtures; the bench goes first when the test ends. Main thread.
#pragma once

#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/modules/animation/director/DirectorPlayer.h"
#include "tests/game/ui/gles/UIRootFrameFixture.h"
#include "tests/support/BundleLoadingHost.h"
#include "tools/windows/bench/WindowBench.h"

#include <memory>
#include <string>
#include <vector>

class BenchFrameFixture : public UIRootFrameFixture
{
protected:
    BenchFrameFixture() : UIRootFrameFixture(WindowBench::kWidth, WindowBench::kHeight)
    {
        WindowBenchHost host;
        host.frame = [this] {
            BundleLoadingHost::PumpLoads();
            Frame();
            if (animateModels)
            {
                DirectorManager& director = *GetDirectorManager();
                director.AdvanceFrameClockGraphs();
                director.RunStage(kDirectorStageBeforeAnimation);
                director.RunStage(kDirectorStageAfterAnimation);
                SkinVisibleSkinnedMeshes();
            }
        };
        host.ship = [this](const std::vector<uint8_t>& bundle, const char* tag) { ShipBundle(bundle, tag); };
        host.drawWith = [this](UIMgr* ui) {
            AddBackdrop();
            DrawWithUICamera(ui);
        };
        host.render = [this](std::vector<uint8_t>& rgba) {
            const bool drawn = RenderFrame();
            rgba = pixels;
            return drawn;
        };
        host.font = [this] {
            if (font == nullptr)
                font = OSFontWithMaterial();
            return font;
        };
        bench = std::make_unique<WindowBench>(host);
    }
    ~BenchFrameFixture() override { bench.reset(); }

    // The frame check's rows on the last drawn frame, one a line (empty: nothing a player would
    // see wrong); for EXPECT_EQ(FrameRows("window 80"), "").
    std::string FrameRows(const std::string& window) const
    {
        return Lines(bench->CheckFrame(window));
    }

    // The rows over the window of the id alone (WindowBench::CheckFrame(int32_t)); for
    // EXPECT_EQ(FrameRows(80), "").
    std::string FrameRows(int32_t windowId) const { return Lines(bench->CheckFrame(windowId)); }

    std::unique_ptr<WindowBench> bench;
    NuvraEngine::Font* font = nullptr;
    // Each frame also runs the animators' passes and skins the visible skinned meshes, as the
    // player's loop does: the windows' character models stand posed.
    bool animateModels = false;
};
