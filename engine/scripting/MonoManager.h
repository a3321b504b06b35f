// `Nuvra::MonoManager` (class 116 "MonoManager", base GlobalGameManager, manager-context slot 5):
// the script manager of the build. It stores the build's script assets (the script set of its
// `ScriptingManager` part, `GetScriptSet`, as "m_Scripts") and the file names of the
// managed assemblies ("m_AssemblyNames", the first being the engine assembly "NuvraEngine.dll").
// Its post-load (`OnAfterLoad`) opens those assemblies, runs the engine assembly's
// "UnhandledExceptionHandler.RegisterUECatcher", fills the common table and rebuilds the class-ID
// map of its `ScriptingManager` part, and installs the managed stack-trace provider in the log.
//
// Ownership: one manager, made by the class factory when the global managers load and owned by
// the object registry. Creating it installs it in context slot 5 and as the process-wide
// `ScriptingManager`; destroying it clears both and removes the stack-trace provider.
//
// This header also holds the start and shutdown of the managed runtime and the class searches
// the rest of the bridge uses. Main thread only; lookups are read-only once post-load has run.
#pragma once

#include "engine/core/Objects/GlobalGameManager.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingTypes.h"

#include <cstdint>
#include <vector>

namespace Nuvra
{
class MonoManager : public GlobalGameManager, public ScriptingManager
{
public:
    static constexpr int32_t kClassID = 116;
    // The version of the stored layout.
    static constexpr int32_t kTransferVersion = 2;

    using AssemblyNames = std::vector<EngineString>;

    // Empty script set, names and images; installs the manager in slot 5 and as the scripting
    // manager.
    MonoManager(MemLabel label, ObjectCreationMode mode);
    ~MonoManager() override;

    int32_t GetClassID() const override { return kClassID; }
    // "m_Scripts" ("set" of "PPtr<MonoScript>") then "m_AssemblyNames" ("vector" of "string"),
    // version 2. Reading clears the set first; the remap pass rewrites every script ID.
    void TransferFields(Transfer& transfer) override;
    // `LoadAssemblies`, "RegisterUECatcher", `FillCommonTable`, `RebuildClassTables`, then the
    // log's stack-trace provider. Runs for every load mode.
    void OnAfterLoad(int mode) override;

    // Hands each non-empty name to the script assembly loader when one is set, then sizes the
    // image table to the names; each non-empty name is opened (exact, ".dll", ".exe"); an empty
    // or unknown name keeps a null image at its index.
    void LoadAssemblies();

    // ---- Assemblies ----
    const AssemblyNames& GetAssemblyNames() const { return m_AssemblyNames; }
    // For builders and tests; takes effect at the next `LoadAssemblies`.
    void SetAssemblyNames(const AssemblyNames& names) { m_AssemblyNames = names; }
    int32_t GetAssemblyCount() const { return int32_t(m_AssemblyImages.size()); }
    // Null for an index outside the table and for assemblies that were not opened.
    ScriptingImagePtr GetAssemblyImage(int32_t index) const;
    // The index of the image among the manager's, or 0xFFFFFFFF when it is not one of them
    // (null included).
    uint32_t GetAssemblyIndexOfImage(ScriptingImagePtr image) const;

    // The namespace and name in the core library, else in each opened assembly in order; null
    // when none has it. The assembly name is not used.
    ScriptingClassPtr FindClass(const char* assembly, const char* nameSpace, const char* name) const;
    // The class in namespace "NuvraEngine" of the first assembly. A miss logs "Mono Class %s
    // couldn't be found! This might lead to random crashes later on!" (mode 1) unless optional.
    ScriptingClassPtr GetEngineClass(const char* name, bool optional) const;

    // Registers GlobalGameManager first when needed.
    static void RegisterClassRecord();

private:
    AssemblyNames m_AssemblyNames;
    std::vector<ScriptingImagePtr> m_AssemblyImages;
};
} // namespace Nuvra

// The manager of context slot 5; the caller relies on it existing.
Nuvra::MonoManager& GetMonoManager();
// The same, null when there is none.
Nuvra::MonoManager* GetMonoManagerPtr();

// `MonoManager::FindClass` on the manager given; with a null manager only the core library is
// searched. `FindScriptingClassOfGlobalManager` does the same on the manager of slot 5.
ScriptingClassPtr FindScriptingClass(const Nuvra::MonoManager* manager, const char* assembly, const char* nameSpace,
                                     const char* name);
ScriptingClassPtr FindScriptingClassOfGlobalManager(const char* assembly, const char* nameSpace, const char* name);
// `MonoManager::GetEngineClass` on the manager given / on the manager of slot 5 (null, with the
// message unless optional, when there is no manager).
ScriptingClassPtr GetEngineScriptingClass(const Nuvra::MonoManager& manager, const char* name, bool optional);
ScriptingClassPtr GetEngineScriptingClassGlobal(const char* name, bool optional);

// Called by `MonoManager::LoadAssemblies` with every non-empty assembly name, in order, before
// any image is opened: the player loads the script assemblies its data ships so
// (ScriptAssemblyModules.h). None by default.
using ScriptAssemblyLoader = void (*)(const char* assemblyName);
void SetScriptAssemblyLoader(ScriptAssemblyLoader loader);

// What the player's start-up handed to `InitializeScriptingRuntime`.
struct ScriptingRuntimeStartInfo
{
    EngineString configFolder;
    EngineString dataFolder;
    std::vector<EngineString> arguments;
    // The runtime option cleared before the runtime starts (1 until then).
    int32_t runtimeOption = 1;
    bool started = false;
};

// Registers the kept internal calls, clears the runtime option, records the arguments and the
// configuration and data folders (UTF-8), then starts the runtime with the root domain
// "Trelox Root Domain" (an already running runtime is kept), the class library, the bridge's
// classes and the scripting API (its classes and internal calls). The metadata registry stays
// open for the script assemblies. Always answers 1.
int InitializeScriptingRuntime(const char* configFolder, const char* dataFolder, int argumentCount,
                               const char* const* arguments);
// Removes the log's stack-trace provider, then shuts the runtime down.
void ShutdownScriptingRuntime();
const ScriptingRuntimeStartInfo& GetScriptingRuntimeStartInfo();
