// One line per class of engine/gfx. The order of the lines does not matter;
// `InitializeClassRegistry` registers in ascending class-ID order.
#include "engine/gfx/GfxClassRegistration.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/gfx/GraphicsSettings.h"

void RegisterGfxClassCallbacks()
{
    using namespace Nuvra;
    RegisterClassCallback(GraphicsSettings::kClassID, &GraphicsSettings::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
}
