// The bench frame fixture for a test of one window: the window named is destroyed after the bench
// goes, before the UI is torn down. Main thread.
#pragma once

#include "tests/game/ui/gles/BenchFrameFixture.h"

#include <cstdint>

class WindowBenchFrameFixture : public BenchFrameFixture
{
protected:
    explicit WindowBenchFrameFixture(int32_t windowId) : m_WindowId(windowId) {}
    ~WindowBenchFrameFixture() override
    {
        bench.reset();
        DestroyUI(m_WindowId);
    }

private:
    int32_t m_WindowId;
};
