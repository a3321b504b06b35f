// The scripting bridge's class registration list. One line per class; the order of the lines
// does not matter (`InitializeClassRegistry` registers in ascending class-ID order).
#include "engine/scripting/ScriptingClassRegistration.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/MonoBehaviourPropertyBinding.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/NativeSendMessage.h"
#include "engine/scripting/RuntimeInitializeOnLoadManager.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptComponentRules.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/fields/ScriptFieldsRemap.h"
#include "engine/scripting/fields/ScriptFieldsSafeRead.h"
#include "engine/scripting/fields/ScriptFieldsStreamedRead.h"
#include "engine/scripting/fields/ScriptFieldsSwappedRead.h"
#include "engine/scripting/fields/ScriptFieldsTypeTree.h"
#include "engine/scripting/fields/ScriptFieldsStreamedWrite.h"
#include "engine/serialize/assets/PreloadManager.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/ManagedRuntime.h"

#include <cstdint>
#include <vector>

namespace
{
void CollectEngineClassIDs(std::vector<int32_t>& out)
{
    DynamicArray<int32_t> ids;
    CollectDerivedClassIDs(Nuvra::Object::kClassID, ids, false);
    out.insert(out.end(), ids.begin(), ids.end());
}

// The loading thread makes managed objects (script instances and their fields) while it reads:
// it joins the managed runtime when it starts, once the runtime is up, and leaves it when it ends.
void* PreloadThreadDomain()
{
    return Runtime::ManagedRuntime::IsInitialized() ? GetScriptingDomain() : nullptr;
}

void AttachPreloadThread(void* domain)
{
    if (domain != nullptr)
        AttachScriptingThread(static_cast<ScriptingDomainPtr>(domain));
}

void DetachPreloadThread()
{
    DetachScriptingThread(GetScriptingCurrentThread());
}

// The frame's mouse messages while the world plays: the script manager's `DoSendMouseEvents`
// with 1 (cameras that render into a texture take no part). The invocation logs a managed
// exception; the frame goes on.
void SendScriptMouseEvents()
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    if (manager == nullptr || !IsWorldPlaying())
        return;
    ScriptingMethodPtr method = manager->GetCommonMethod(kCommonMethod_SendMouseEvents_DoSendMouseEvents);
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.AddInt(1);
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
}
} // namespace

void InstallScriptingClassRegistryHooks()
{
    SetScriptingClassRegistryHooks({&CollectEngineClassIDs, &GetClassName, &GetBaseClassID});
}

void RegisterScriptingClassCallbacks()
{
    using namespace Nuvra;
    InstallScriptingClassRegistryHooks();
    const PreloadManager::ScriptingThreadHooks preloadThread{&PreloadThreadDomain, &AttachPreloadThread,
                                                             &DetachPreloadThread};
    PreloadManager::SetScriptingThreadHooks(&preloadThread);
    RegisterClassCallback(MonoManager::kClassID, &MonoManager::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(RuntimeInitializeOnLoadManager::kClassID, &RuntimeInitializeOnLoadManager::RegisterClassRecord,
                          nullptr, nullptr, nullptr);
    RegisterClassCallback(MonoBehaviour::kClassID, &MonoBehaviour::RegisterClassRecord, nullptr,
                          &InitializeMonoBehaviourAnimationBindingInterface,
                          &CleanupMonoBehaviourAnimationBindingInterface);
    RegisterClassCallback(MonoScript::kClassID, &MonoScript::RegisterClassRecord, nullptr, nullptr, nullptr);
}

void InstallScriptingLayer()
{
    RegisterStreamedWriteScriptFieldOperations();
    RegisterStreamedReadScriptFieldOperations();
    RegisterSwappedReadScriptFieldOperations();
    RegisterSafeReadScriptFieldOperations();
    RegisterTypeTreeScriptFieldOperations();
    RegisterRemapScriptFieldOperations();
    InstallScriptBehaviourHooks();
    InstallScriptComponentRules();
    PlayerLoopServices services = GetPlayerLoopServices();
    services.deliverNativeSendMessages = [] { DeliverNativeSendMessages(GetNativeMessageQueue()); };
    services.sendMouseEvents = &SendScriptMouseEvents;
    // Coroutine and asynchronous-operation handles give their engine records back here.
    services.runManagedFinalizers = [] { Runtime::GarbageCollector::RunPendingFinalizers(); };
    SetPlayerLoopServices(services);
}
