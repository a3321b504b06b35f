// The bench frame fixture for the tests of one window: `StartWith` starts the bench on its own
// fixtures with the window's layout and text rows, and the window named (when one is) is
// destroyed after the bench goes, before the UI is torn down. Main thread.
#pragma once

#include "tests/game/ui/gles/BenchFrameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class WindowBenchFrameFixture : public BenchFrameFixture
{
protected:
    explicit WindowBenchFrameFixture(int32_t windowId = 0) : m_WindowId(windowId) {}
    ~WindowBenchFrameFixture() override
    {
        bench.reset();
        if (m_WindowId != 0)
            DestroyUI(m_WindowId);
    }

    void StartWith(const WindowLayout& layout, const std::vector<std::pair<uint32_t, std::u16string>>& texts = {})
    {
        WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
        fixtures.layouts.push_back(layout);
        fixtures.texts.insert(fixtures.texts.end(), texts.begin(), texts.end());
        std::string error;
        ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    }

private:
    int32_t m_WindowId;
};
