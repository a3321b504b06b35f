/*
 * Passes screen queries, screen settings and the full-screen movie request to the engine,
 * converting only between bool and the int32_t that internal calls use for it. Nothing is cached
 * here, so each getter asks the engine again.
 */
#include "engine/scripting/api/core/Screen.h"

#include "engine/scripting/api/core/InternalCall.h"

namespace NuvraEngine
{
namespace
{
InternalCall<int32_t()> s_ScreenWidth{"NuvraEngine.Screen::get_width()"};
InternalCall<int32_t()> s_ScreenHeight{"NuvraEngine.Screen::get_height()"};
InternalCall<float()> s_ScreenDpi{"NuvraEngine.Screen::get_dpi()"};
InternalCall<int32_t()> s_ScreenFullScreen{"NuvraEngine.Screen::get_fullScreen()"};
InternalCall<void(int32_t)> s_ScreenSetFullScreen{"NuvraEngine.Screen::set_fullScreen(System.Boolean)"};
InternalCall<int32_t()> s_ScreenOrientation{"NuvraEngine.Screen::get_orientation()"};
InternalCall<void(int32_t)> s_ScreenSetSleepTimeout{"NuvraEngine.Screen::set_sleepTimeout(System.Int32)"};
// The two managed enums travel as plain int32_t values and the colour by address.
InternalCall<int32_t(System::String*, Color*, int32_t, int32_t)> s_HandheldPlayMovie{
    "NuvraEngine.Handheld::INTERNAL_CALL_PlayFullScreenMovie(System.String,NuvraEngine.Color&,"
    "NuvraEngine.FullScreenMovieControlMode,NuvraEngine.FullScreenMovieScalingMode)"};
} // namespace

int32_t Screen::get_width()
{
    return s_ScreenWidth();
}

int32_t Screen::get_height()
{
    return s_ScreenHeight();
}

float Screen::get_dpi()
{
    return s_ScreenDpi();
}

bool Screen::get_fullScreen()
{
    // Any non-zero answer counts as true.
    return s_ScreenFullScreen() != 0;
}

void Screen::set_fullScreen(bool value)
{
    s_ScreenSetFullScreen(value ? 1 : 0);
}

int32_t Screen::get_orientation()
{
    return s_ScreenOrientation();
}

void Screen::set_sleepTimeout(int32_t value)
{
    // The value goes on unchanged, with no range check.
    s_ScreenSetSleepTimeout(value);
}

bool Handheld::PlayFullScreenMovie(System::String* path, Color backgroundColor, int32_t controlMode,
                                   int32_t scalingMode)
{
    // The colour is this function's own copy, so its address holds only for the duration of the
    // call.
    return s_HandheldPlayMovie(path, &backgroundColor, controlMode, scalingMode) != 0;
}
} // namespace NuvraEngine
