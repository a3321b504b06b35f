// NuvraEngine.Screen (the screen's size in pixels, density, full-screen state, orientation and
// sleep time-out, read from the engine's screen manager; 0 and false while there is none) and
// NuvraEngine.Handheld (a full-screen movie handed to the host; true once handed over). Plain
// internal-call wrappers. Main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class Screen : public System::Object
{
public:
    static int32_t get_width();
    static int32_t get_height();
    static float get_dpi();
    static bool get_fullScreen();
    // Asks for the state when it differs from the one asked for before (or, without such a
    // request, from the screen's).
    static void set_fullScreen(bool value);
    static int32_t get_orientation();
    static void set_sleepTimeout(int32_t value);
};

class Handheld : public System::Object
{
public:
    static bool PlayFullScreenMovie(System::String* path, Color backgroundColor, int32_t controlMode,
                                    int32_t scalingMode);
};
} // namespace NuvraEngine
