/*
 * Compares the GL version the driver reports with the minimum for the chosen renderer and level,
 * and returns the message to show, or an empty string when nothing is wrong.
 */
#include "engine/gfx/shaders/GraphicsApiRequirements.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/GraphicsCaps.h"

std::string CheckGraphicsApiRequirements(const GraphicsCaps& caps, int32_t renderer)
{
    // Folds the version into one number, so 3.1 becomes 31; this orders correctly while the minor
    // version is a single digit.
    const int version = 10 * caps.glMajorVersion + caps.glMinorVersion;
    const char* name = caps.graphicsDeviceName.c_str();
    const int major = caps.glMajorVersion;
    const int minor = caps.glMinorVersion;
    if (renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES3x)
    {
        // The limits are the last failing values: `> 29` accepts 3.0 (30) and `> 30` accepts 3.1
        // (31). Level 4 is held to the same 3.1 minimum as level 3, and levels outside 1 to 4 pass
        // unchecked.
        switch (caps.glLevel)
        {
        case 1:
            if (version > 19)
                return {};
            return Format("OpenGL ES 2.0 is required. Your GPU (%s) or OpenGL ES drivers only supports OpenGL %i.%i",
                          name, major, minor);
        case 2:
            if (version > 29)
                return {};
            if (version == 0)
                return Format("Your GPU (%s) or driver doesn't support OpenGL ES 3", name);
            return Format("OpenGL ES 3.0 is required. Your GPU (%s) or OpenGL ES drivers only supports OpenGL %i.%i",
                          name, major, minor);
        case 3:
        case 4:
            if (version > 30)
                return {};
            return Format("OpenGL ES 3.1 is required. Your GPU (%s) or OpenGL ES drivers only supports OpenGL %i.%i",
                          name, major, minor);
        default: return {};
        }
    }
    if (renderer == kGfxRendererOpenGLCore && version <= 31)
        return Format("OpenGL 3.2 is required. Your GPU (%s) or OpenGL drivers only supports OpenGL %i.%i", name,
                      major, minor);
    return {};
}

// Without a device the null renderer is used, which has no minimum, so the result is empty.
std::string CheckGraphicsApiRequirements(const GraphicsCaps& caps)
{
    return CheckGraphicsApiRequirements(caps, IsGfxDeviceCreated() ? GetGfxDevice().GetRenderer() : kGfxRendererNull);
}
