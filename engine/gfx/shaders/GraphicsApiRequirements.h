// The check, made once during the engine's graphics start-up, that the driver's OpenGL version
// meets the API level the device was created for. Main thread only.
#pragma once

#include <cstdint>
#include <string>

struct GraphicsCaps;

// The reason the running device falls short of its API level, or "" when it meets it. For a GL
// renderer the version is 10 x major + minor of `caps.glMajorVersion`/`glMinorVersion`: OpenGL ES
// level 1 needs more than 1.9, level 2 more than 2.9 (a driver reporting 0.0 is told it has no
// OpenGL ES 3 at all), levels 3 and 4 more than 3.0, and desktop core more than 3.1. Other
// renderers always pass. The renderer name fills the message's %s.
std::string CheckGraphicsApiRequirements(const GraphicsCaps& caps, int32_t renderer);
// The same for the global device's renderer.
std::string CheckGraphicsApiRequirements(const GraphicsCaps& caps);
