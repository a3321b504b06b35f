// The window bench hosted by the game's UI root at the bench's 1136 x 640: its frame pumps the
// bundle loads and steps the root's frame, its bundles ship to the root's loads, it draws with
// the UI camera over the backdrop and reads frames back, its texts draw in the system font. The
// bench goes before the UI is torn down (the window named is kept for DestroyUI). Main thread.
#pragma once

#include "tests/game/ui/gles/UIRootFrameFixture.h"
#include "tests/support/BundleLoadingHost.h"
#include "tools/windows/bench/WindowBench.h"

#include <memory>
#include <vector>

class WindowBenchFrameFixture : public UIRootFrameFixture
{
protected:
    explicit WindowBenchFrameFixture(int32_t windowId)
        : UIRootFrameFixture(WindowBench::kWidth, WindowBench::kHeight), m_WindowId(windowId)
    {
        WindowBenchHost host;
        host.frame = [this] {
            BundleLoadingHost::PumpLoads();
            Frame();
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
    ~WindowBenchFrameFixture() override
    {
        bench.reset();
        DestroyUI(m_WindowId);
    }

    std::unique_ptr<WindowBench> bench;
    NuvraEngine::Font* font = nullptr;

private:
    int32_t m_WindowId;
};
