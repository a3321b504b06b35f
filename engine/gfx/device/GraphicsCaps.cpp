/*
 * Derives the rendering-path flags from capability fields the device has already filled in, plus
 * the memory size.
 */
#include "engine/gfx/device/GraphicsCaps.h"

#include "engine/core/Utilities/PlatformInfo.h"
#include "engine/gfx/device/GfxDeviceCreation.h"

namespace
{
constexpr int kLightPrePassMinimumMemoryMB = 450;
constexpr int kLightPrePassMinimumShaderLevel = 30;

// A host-supplied query takes precedence over the system's own.
int PhysicalMemoryMB()
{
    const GfxHostServices& host = GetGfxHostServices();
    return host.getPhysicalMemoryMB != nullptr ? host.getPhysicalMemoryMB() : GetPhysicalMemoryMB();
}
} // namespace

// Must run after the fields it reads are final, since later changes do not update the result. With
// everything else supported, 449 MB fails while 450 passes.
void GraphicsCaps::FinishDerivedFlags()
{
    const int memoryMB = PhysicalMemoryMB();
    // A size the system does not tell (0) does not count against the path.
    const bool enoughMemory = memoryMB >= kLightPrePassMinimumMemoryMB || memoryMB == 0;
    supportsLightPrePass = graphicsShaderLevel >= kLightPrePassMinimumShaderLevel && supportsRenderTextures &&
                           hasDepthTextures && supportsStencil && hasDepthStencilTextures && enoughMemory;
    hasDeferredShading = false;
}
