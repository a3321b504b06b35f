// NuvraEngine::Screen ("NuvraEngine.Screen"): the size of the screen in pixels as the scripts
// see it. The host sets it when its display is known (SetResolution); 0 x 0 before that. Main
// thread.
#pragma once

#include <cstdint>

namespace NuvraEngine
{
class Screen
{
public:
    static int32_t get_width();
    static int32_t get_height();
    static void SetResolution(int32_t width, int32_t height, bool fullScreen);
};
} // namespace NuvraEngine
