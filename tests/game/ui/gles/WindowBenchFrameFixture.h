// The window bench inside the UI root's frame fixture at 1136 x 640: the host's frame pumps the
// bundle loads, the bundles are shipped to the fixture, the UI camera draws over the backdrop
// and the frames are read back; the texts draw in the system font with its material.
#pragma once

#include "tests/game/ui/gles/UIRootFrameFixture.h"
#include "tests/support/BundleLoadingHost.h"
#include "tools/windows/bench/WindowBench.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class WindowBenchFrameFixture : public UIRootFrameFixture
{
protected:
    WindowBenchFrameFixture() : UIRootFrameFixture(WindowBench::kWidth, WindowBench::kHeight)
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

    // Starts the bench on its own fixtures with the window's layout and text rows.
    void StartWith(const WindowLayout& layout, const std::vector<std::pair<uint32_t, std::u16string>>& texts = {})
    {
        WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
        fixtures.layouts.push_back(layout);
        fixtures.texts.insert(fixtures.texts.end(), texts.begin(), texts.end());
        std::string error;
        ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    }

    std::unique_ptr<WindowBench> bench;
    NuvraEngine::Font* font = nullptr;
};
