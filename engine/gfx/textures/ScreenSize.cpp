/*
 * Forwards screen-size queries to one installed function pointer; with a null pointer, queries
 * answer false.
 */
#include "engine/gfx/textures/ScreenSize.h"

namespace
{
ScreenSizeSource g_ScreenSizeSource = nullptr;
} // namespace

void SetScreenSizeSource(ScreenSizeSource source)
{
    g_ScreenSizeSource = source;
}

bool GetScreenSize(int& width, int& height)
{
    return g_ScreenSizeSource != nullptr && g_ScreenSizeSource(width, height);
}
