/*
 * Registers the core, graphics and animation classes, then initialises the registry, manager
 * context and messages in a fixed order.
 */
#include "tools/animation/AnimationClasses.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/modules/animation/AnimationClassRegistration.h"

namespace animationfixtures
{
void InitializeAnimationClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    RegisterAnimationModuleClasses();
    InitializeClassRegistry();
    InitializeManagerContext();
    InitializeMessageRegistry();
    // The hooks run once the messages are numbered; the masks are built last.
    CallClassInitializationHooks();
    BuildMessageMasks();
}
} // namespace animationfixtures
