// `Nuvra::MonoScript` (class 115 "MonoScript", base TextAsset 49, concrete): the asset that names
// one script class by assembly file name, namespace and class name. Script behaviours point to it
// through "m_Script". It holds one counted reference to its class's `MonoScriptCache`, taken in
// its post-load hooks (`RebuildCache`) and dropped in `CleanupBeforeDestroy`.
//
// Serialized form (version 4): only NamedObject's "m_Name" before its own fields (the text-asset
// strings are not transferred), then "m_ExecutionOrder" ("int", 16), "m_PropertiesHash"
// ("Hash128", 16: "bytes[0]".."bytes[15]" of "UInt8"), "m_ClassName", "m_Namespace",
// "m_AssemblyName" ("string", 16 each, aligned to 4) and "m_IsEditorScript" ("bool", 1). A safe
// read of a stored version 1 or lower converts the old "m_AssemblyIdentifier".
//
// Owned like every engine object (its factory, `DestroySingleObject`). Main thread, except that a
// loading thread may read it and build its cache.
#pragma once

#include "engine/scripting/ScriptingTypes.h"
#include "engine/core/Objects/TextAsset.h"

#include <cstdint>

class MonoScriptCache;

namespace Nuvra
{
class MonoScript : public TextAsset
{
public:
    static constexpr int32_t kClassID = 115;
    static constexpr int32_t kVersion = 4;

    MonoScript(MemLabel label, ObjectCreationMode mode);
    ~MonoScript() override;

    void CleanupBeforeDestroy() override;
    // Rebuilds the cache unless the mode includes the flag 2.
    void OnAfterLoad(int mode) override;
    // Always rebuilds the cache.
    void OnAfterLoadThreaded() override;
    bool QueryClassFlag() const override { return true; }
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;
    // "m_ClassName".
    EngineString NamedScriptClass() const override { return m_ClassName; }

    // The cache's class, or null.
    ScriptingClassPtr GetScriptClass() const;
    // The cache's script type, or -1 (not initialised) without a cache.
    int32_t GetScriptType() const;
    // The counted cache reference; null before load.
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }

    // "Namespace.ClassName", or "ClassName" in the global namespace.
    EngineString GetFullName() const;

    // Names the class: empty text, class name, namespace, assembly name with "dll" added, editor
    // flag false, zero hash; enters the script in the script manager's script set.
    void InitFromClass(ScriptingClassPtr klass);
    // A new script for the class with a run-time instance ID: reset, `InitFromClass`, then the
    // post-load hook with mode 4 (which builds its cache).
    static MonoScript* CreateForClass(ScriptingClassPtr klass);
    // Finds the class by assembly, namespace and class name, drops the old cache reference,
    // acquires the class's cache and takes a reference.
    void RebuildCache();

    int32_t GetExecutionOrder() const { return m_ExecutionOrder; }
    void SetExecutionOrder(int32_t order) { m_ExecutionOrder = order; }
    const uint8_t* GetPropertiesHash() const { return m_PropertiesHash; }
    void SetPropertiesHash(const uint8_t (&hash)[16]);
    const EngineString& GetClassName() const { return m_ClassName; }
    const EngineString& GetNamespace() const { return m_Namespace; }
    const EngineString& GetAssemblyName() const { return m_AssemblyName; }
    bool IsEditorScript() const { return m_IsEditorScript; }
    // Set the names without touching the cache (call `RebuildCache` afterwards).
    void SetClassName(const EngineString& name) { m_ClassName = name; }
    void SetNamespace(const EngineString& nameSpace) { m_Namespace = nameSpace; }
    void SetAssemblyName(const EngineString& assemblyName) { m_AssemblyName = assemblyName; }
    void SetIsEditorScript(bool editorScript) { m_IsEditorScript = editorScript; }

    // Registers TextAsset first when needed.
    static void RegisterClassRecord();

private:
    void DropScriptCache();

    int32_t m_ExecutionOrder = 0;
    uint8_t m_PropertiesHash[16] = {};
    EngineString m_ClassName;
    EngineString m_Namespace;
    EngineString m_AssemblyName;
    bool m_IsEditorScript = false;
    MonoScriptCache* m_ScriptCache = nullptr;
};
} // namespace Nuvra
