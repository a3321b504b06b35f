/*
 * Fills a static table of function pointers and publishes its address to native plugins. A static
 * initialiser queues the creation step, which calls RegisterGraphicsPluginInterface; plugin calls
 * then go through the table to the Impl functions, which pass callbacks on to the engine's
 * device-event list.
 */
#include "engine/core/Plugins/GraphicsPluginInterface.h"

#include "engine/core/Objects/CallbackArray.h"
#include "engine/core/Objects/EngineCallbacks.h"
#include "engine/core/Utilities/RuntimeStatic.h"

namespace
{
// The renderer identifier reported to plugins; nothing in the engine core changes it.
int32_t gRendererID = 4;

GraphicsPluginInterface gInterface{};

int32_t GetRendererImpl()
{
    return gRendererID;
}

// The list stores parameterless functions; the device-event firing site casts back.
CallbackArray::Function AsListFunction(GraphicsDeviceEventCallback callback)
{
    // Register and Unregister use the same cast, so both hand over an equal pointer for one
    // callback. Calling it through the stored type would be undefined, hence the cast back.
    return reinterpret_cast<CallbackArray::Function>(callback);
}

void RegisterDeviceEventCallbackImpl(GraphicsDeviceEventCallback callback)
{
    CallbackArray::Register(GetEngineCallbacks().deviceEvents(), AsListFunction(callback));
}

void UnregisterDeviceEventCallbackImpl(GraphicsDeviceEventCallback callback)
{
    CallbackArray::Unregister(GetEngineCallbacks().deviceEvents(), AsListFunction(callback));
}

void CreateGraphicsInterfaceStep(void*)
{
    RegisterGraphicsPluginInterface();
}

[[maybe_unused]] const bool gGraphicsInterfaceRegistered =
    (RegisterRuntimeStatic(&CreateGraphicsInterfaceStep, nullptr, 0, nullptr), true);
} // namespace

GraphicsPluginInterface& GetGraphicsPluginInterface()
{
    return gInterface;
}

void RegisterGraphicsPluginInterface()
{
    gInterface.GetRenderer = &GetRendererImpl;
    gInterface.RegisterDeviceEventCallback = &RegisterDeviceEventCallbackImpl;
    gInterface.UnregisterDeviceEventCallback = &UnregisterDeviceEventCallbackImpl;
    PluginInterfaceRegistry& registry = GetPluginInterfaceRegistry();
    // Null until the registry's creation step has run; in that case the table is filled but not
    // published.
    if (registry.RegisterInterface != nullptr)
        registry.RegisterInterface(kGraphicsPluginInterfaceGUID, &gInterface);
}
