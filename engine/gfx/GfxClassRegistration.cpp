// One line per class of engine/gfx. The order of the lines does not matter;
// `InitializeClassRegistry` registers in ascending class-ID order.
#include "engine/gfx/GfxClassRegistration.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/gfx/GraphicsSettings.h"
#include "engine/gfx/textures/Texture2D.h"

void RegisterGfxClassCallbacks()
{
    using namespace Nuvra;
    RegisterClassCallback(GraphicsSettings::kClassID, &GraphicsSettings::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    RegisterClassCallback(Texture2D::kClassID, &Texture2D::RegisterClassRecord, nullptr, nullptr, nullptr);
}
