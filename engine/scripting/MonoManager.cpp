/*
 * Turns the stored assembly names into opened images and answers class searches against them. The
 * transfer reads script IDs and names first; the post-load hook then opens the images and fills
 * the tables that are built from them. Names and images are parallel vectors, so an index means
 * the same assembly in both once LoadAssemblies has run. The free functions find the manager
 * through its context slot and, apart from GetMonoManager, cope with there being none. Runtime
 * start and shutdown keep their state in one start record at file scope, next to the assembly
 * loader callback.
 */
#include "engine/scripting/MonoManager.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptingExceptions.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "engine/scripting/fields/ScriptFieldClassTable.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <set>

namespace
{
ScriptingRuntimeStartInfo gStartInfo;
// Read by LoadAssemblies, so a loader set after a manager's post-load has no effect until the
// assemblies are loaded again.
ScriptAssemblyLoader gAssemblyLoader = nullptr;

void RemoveScriptingStackTraceProvider()
{
    // Clears the provider only while it is still the one that OnAfterLoad installs; a provider put
    // in by other code stays. A second call finds nothing to do, which matters because the
    // destructor and ShutdownScriptingRuntime both make it.
    if (GetStackTraceProvider() == &ScriptingLogStackTraceProvider)
        SetStackTraceProvider(nullptr);
}
} // namespace

namespace Nuvra
{
MonoManager::MonoManager(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    SetManagerInContext(ManagerContext::kMonoManager, this);
    SetScriptingManager(this);
}

MonoManager::~MonoManager()
{
    RemoveScriptingStackTraceProvider();
    // Cleared only while the slot still points here, so destroying an older manager does not
    // unhook one constructed after it.
    if (GetManagerPtrFromContext(ManagerContext::kMonoManager) == this)
        SetManagerInContext(ManagerContext::kMonoManager, nullptr);
    // The ScriptingManager part uninstalls itself as the scripting manager.
}

void MonoManager::TransferFields(Transfer& transfer)
{
    GlobalGameManager::TransferFields(transfer);
    transfer.SetVersion(kTransferVersion);

    if (transfer.BeginField("m_Scripts", "set", 0))
    {
        std::set<int32_t>& scripts = GetScriptSet();
        int32_t size = int32_t(scripts.size());
        if (transfer.BeginArray(size, 0))
        {
            if (transfer.IsBuildingTypeTree())
            {
                // Describing the layout takes one element of the right type. The prototype
                // supplies it and the real set is left alone.
                int32_t prototype = 0;
                TransferPPtr(transfer, "data", "PPtr<MonoScript>", prototype);
            }
            else if (transfer.IsReading())
            {
                // The stored count is already bounded by the bytes left.
                scripts.clear();
                for (int32_t i = 0; i < size; ++i)
                {
                    // Each element starts from zero, so no ID carries over from the one before.
                    // Equal IDs collapse into one entry on insert.
                    int32_t instanceID = 0;
                    TransferPPtr(transfer, "data", "PPtr<MonoScript>", instanceID);
                    scripts.insert(instanceID);
                }
            }
            else
            {
                // Set elements are const and ordered by value, so a changed ID cannot be written
                // back in place. TransferPPtr works on the loop's copy and the results gather in a
                // second set: with {10, 20} and a remap of 10 to 30 it ends as {20, 30}. Two IDs
                // mapped to the same value merge.
                std::set<int32_t> rewritten;
                for (int32_t instanceID : scripts)
                {
                    TransferPPtr(transfer, "data", "PPtr<MonoScript>", instanceID);
                    rewritten.insert(instanceID);
                }
                // A plain write comes through this loop too, and a remap pass may want only to
                // visit the IDs; the set keeps its contents in both cases.
                if (transfer.IsRemapping() && transfer.WritesRemapResults())
                    scripts.swap(rewritten);
            }
            transfer.EndArray();
        }
        transfer.EndField();
    }

    // No persistent pointers in the names.
    if (transfer.IsRemapping())
        return;
    if (transfer.BeginField("m_AssemblyNames", "vector", 0))
    {
        // One element is enough to describe the element type, whatever the vector holds at that
        // moment.
        int32_t size = transfer.IsBuildingTypeTree() ? 1 : int32_t(m_AssemblyNames.size());
        if (transfer.BeginArray(size, 0))
        {
            if (transfer.IsBuildingTypeTree())
            {
                EngineString prototype;
                TransferField(transfer, "data", prototype);
            }
            else
            {
                // Reading sizes the vector first, after which one loop serves both directions: it
                // fills the fresh strings on a read and emits the existing ones on a write. A
                // count of zero or less leaves the vector empty.
                if (transfer.IsReading())
                    m_AssemblyNames.assign(size > 0 ? size_t(size) : 0, EngineString());
                for (EngineString& name : m_AssemblyNames)
                    TransferField(transfer, "data", name);
            }
            transfer.EndArray();
        }
        transfer.EndField();
    }
}

void MonoManager::OnAfterLoad(int mode)
{
    GlobalGameManager::OnAfterLoad(mode);
    // Comes first because GetEngineClass answers from the image table, which is empty until this
    // has run.
    LoadAssemblies();

    // A build without the handler class has nothing to register.
    ScriptingInvocation catcher("NuvraEngine.dll", "NuvraEngine", "UnhandledExceptionHandler", "RegisterUECatcher");
    if (catcher.method != nullptr)
        catcher.Invoke(nullptr);

    FillCommonTable();
    RebuildClassTables();
    // Takes the common classes and the images, so it has to follow both FillCommonTable and
    // LoadAssemblies.
    InstallScriptFieldClassTable(GetCommonClasses(), m_AssemblyImages);
    SetStackTraceProvider(&ScriptingLogStackTraceProvider);
}

void MonoManager::LoadAssemblies()
{
    if (gAssemblyLoader != nullptr)
    {
        // The loader gets the names in a pass of its own, so an assembly listed late is already
        // loaded when the first image is opened.
        for (const EngineString& name : m_AssemblyNames)
        {
            if (!name.empty())
                gAssemblyLoader(name.c_str());
        }
    }
    // Drops the images of an earlier load and keeps one slot per name, so a name that gives no
    // image leaves a null instead of shifting the indices after it. With three names and the
    // middle one empty, the third assembly is still index 2.
    m_AssemblyImages.assign(m_AssemblyNames.size(), nullptr);
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
    {
        if (!m_AssemblyNames[i].empty())
            m_AssemblyImages[i] = OpenScriptingImage(m_AssemblyNames[i].c_str());
    }
}

ScriptingImagePtr MonoManager::GetAssemblyImage(int32_t index) const
{
    // The range is that of the image table, not of the names, so names given through
    // SetAssemblyNames do not widen it until the next load.
    return index >= 0 && index < GetAssemblyCount() ? m_AssemblyImages[size_t(index)] : nullptr;
}

uint32_t MonoManager::GetAssemblyIndexOfImage(ScriptingImagePtr image) const
{
    // Has to be caught here: assemblies that did not open are null entries, and a null image would
    // match the first of them.
    if (image == nullptr)
        return 0xFFFFFFFFu;
    for (size_t i = 0; i < m_AssemblyImages.size(); ++i)
    {
        if (m_AssemblyImages[i] == image)
            return uint32_t(i);
    }
    return 0xFFFFFFFFu;
}

ScriptingClassPtr MonoManager::FindClass(const char*, const char* nameSpace, const char* name) const
{
    return FindScriptingClass(this, nullptr, nameSpace, name);
}

ScriptingClassPtr MonoManager::GetEngineClass(const char* name, bool optional) const
{
    // Index 0 is taken as the engine assembly, so the first stored name has to be that one. If it
    // did not open, the lookup counts as a miss.
    ScriptingImagePtr engine = GetAssemblyImage(0);
    ScriptingClassPtr klass = engine != nullptr ? GetScriptingClass(engine, "NuvraEngine", name) : nullptr;
    if (klass == nullptr && !optional)
        ReportEngineMessage(
            Format("Mono Class %s couldn't be found! This might lead to random crashes later on!", name).c_str(), 0,
            "", 0, kLogError);
    return klass;
}

void MonoManager::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord,
                          "MonoManager", int32_t(sizeof(MonoManager)), &ProduceObjectOfClass<MonoManager>, false);
}
} // namespace Nuvra

Nuvra::MonoManager& GetMonoManager()
{
    return *GetMonoManagerPtr();
}

Nuvra::MonoManager* GetMonoManagerPtr()
{
    // The cast is unchecked and relies on nothing but a MonoManager being put into this slot.
    return static_cast<Nuvra::MonoManager*>(GetManagerPtrFromContext(ManagerContext::kMonoManager));
}

ScriptingClassPtr FindScriptingClass(const Nuvra::MonoManager* manager, const char*, const char* nameSpace,
                                     const char* name)
{
    // The core library comes ahead of the manager's assemblies, so a class in it hides one with
    // the same namespace and name in a script assembly.
    if (ScriptingImagePtr core = GetCoreLibraryImage(); core != nullptr)
    {
        if (ScriptingClassPtr klass = GetScriptingClass(core, nameSpace, name); klass != nullptr)
            return klass;
    }
    if (manager == nullptr)
        return nullptr;
    for (int32_t i = 0; i < manager->GetAssemblyCount(); ++i)
    {
        ScriptingImagePtr image = manager->GetAssemblyImage(i);
        if (image == nullptr)
            continue;
        // Index order decides between assemblies that define the same namespace and name; the
        // first hit ends the search.
        if (ScriptingClassPtr klass = GetScriptingClass(image, nameSpace, name); klass != nullptr)
            return klass;
    }
    return nullptr;
}

ScriptingClassPtr FindScriptingClassOfGlobalManager(const char* assembly, const char* nameSpace, const char* name)
{
    return FindScriptingClass(GetMonoManagerPtr(), assembly, nameSpace, name);
}

ScriptingClassPtr GetEngineScriptingClass(const Nuvra::MonoManager& manager, const char* name, bool optional)
{
    return manager.GetEngineClass(name, optional);
}

ScriptingClassPtr GetEngineScriptingClassGlobal(const char* name, bool optional)
{
    // GetEngineClass reports its own misses, so the message below covers just the case of no
    // manager and a miss is not logged twice.
    if (const Nuvra::MonoManager* manager = GetMonoManagerPtr(); manager != nullptr)
        return manager->GetEngineClass(name, optional);
    if (!optional)
        ReportEngineMessage(
            Format("Mono Class %s couldn't be found! This might lead to random crashes later on!", name).c_str(), 0,
            "", 0, kLogError);
    return nullptr;
}

int InitializeScriptingRuntime(const char* configFolder, const char* dataFolder, int argumentCount,
                               const char* const* arguments)
{
    RegisterKeptInternalCalls();
    gStartInfo.runtimeOption = 0;
    // Emptied first so that a second start does not append to the arguments of the one before.
    gStartInfo.arguments.clear();
    // A null array gives no arguments whatever the count says. A null entry becomes an empty
    // string, so the arguments after it keep their positions.
    for (int i = 0; i < argumentCount && arguments != nullptr; ++i)
        gStartInfo.arguments.emplace_back(arguments[i] != nullptr ? arguments[i] : "");
    gStartInfo.configFolder = configFolder != nullptr ? configFolder : "";
    gStartInfo.dataFolder = dataFolder != nullptr ? dataFolder : "";
    Runtime::ManagedRuntime::Initialize("Trelox Root Domain");
    System::RegisterClassLibrary();
    RegisterScriptingBridgeClasses();
    RegisterScriptingAPI();
    // Set last, so the flag reads true only after the runtime start and the registrations above
    // have returned.
    gStartInfo.started = true;
    return 1;
}

void ShutdownScriptingRuntime()
{
    // Goes first, so that a message logged during the collection or the shutdown no longer asks
    // this provider for a stack trace.
    RemoveScriptingStackTraceProvider();
    // The last collection: handles that nothing references any more (coroutines, operations)
    // give their engine records back in their finalizers, which the shutdown runs.
    CollectScriptingGarbage();
    Runtime::ManagedRuntime::Shutdown();
    // Just the flag is reset; the folders and arguments stay readable until the next start
    // overwrites them.
    gStartInfo.started = false;
}

void SetScriptAssemblyLoader(ScriptAssemblyLoader loader)
{
    gAssemblyLoader = loader;
}

const ScriptingRuntimeStartInfo& GetScriptingRuntimeStartInfo()
{
    return gStartInfo;
}
