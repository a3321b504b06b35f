#include "engine/scripting/api/core/Screen.h"

namespace
{
int32_t s_ScreenWidth = 0;
int32_t s_ScreenHeight = 0;
} // namespace

namespace NuvraEngine
{
int32_t Screen::get_width()
{
    return s_ScreenWidth;
}

int32_t Screen::get_height()
{
    return s_ScreenHeight;
}

void Screen::SetResolution(int32_t width, int32_t height, bool fullScreen)
{
    s_ScreenWidth = width;
    s_ScreenHeight = height;
}
} // namespace NuvraEngine
