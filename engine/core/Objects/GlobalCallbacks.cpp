/*
 * Keeps the process-wide record of hook lists and runs the scene-loaded ones. GetGlobalCallbacks
 * creates the record on its first call, so callers need no set-up step.
 */
#include "engine/core/Objects/GlobalCallbacks.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Utilities/RuntimeStatic.h"

namespace
{
constinit RuntimeStatic<GlobalCallbacks> gGlobalCallbacks(kMemDefault);
[[maybe_unused]] const bool gGlobalCallbacksRegistered =
    (gGlobalCallbacks.Register("GlobalCallbacks", "Objects", kRuntimeStaticCreateByOwner, 0), true);
} // namespace

GlobalCallbacks& GetGlobalCallbacks()
{
    // Value-initialised on creation: every list empty, the flag clear.
    if (!gGlobalCallbacks.IsCreated())
        gGlobalCallbacks.Create();
    return *gGlobalCallbacks;
}

void InvokeSceneLoaded(const CallbackArray& list, int32_t sceneIndex, PostLoadWakeQueue* queue, int32_t loadMode)
{
    // The count is read again on each turn, so a hook appended to this list by a running hook is
    // still called.
    for (uint32_t i = 0; i < list.count; ++i)
        reinterpret_cast<SceneLoadedFunction>(list.functions[i])(sceneIndex, queue, loadMode);
}
