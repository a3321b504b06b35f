// ScriptFieldClassTable: the managed classes and methods script-field serialization decides by
// (the engine base classes where base-class enumeration stops, the value classes with dedicated
// operations, the engine-object base, the serialization attributes, the delegate base, the
// serialization callback interface) and the script assembly images whose classes may be nested
// serializable classes. Filled on the main thread at start-up (from the script manager's common
// table once the assemblies are open) and installed with SetScriptFieldClassTable before any
// script object is transferred; read-only afterwards, from any thread. Missing classes are null
// and simply never match.
#pragma once

#include "engine/scripting/ScriptingTypes.h"

#include <cstdint>
#include <vector>

struct CommonScriptingClasses;

struct ScriptFieldClassTable
{
    ScriptingClassPtr monoBehaviour = nullptr;
    ScriptingClassPtr scriptableObject = nullptr;
    ScriptingClassPtr systemObject = nullptr;
    ScriptingClassPtr vector2 = nullptr;
    ScriptingClassPtr vector3 = nullptr;
    ScriptingClassPtr vector4 = nullptr;
    ScriptingClassPtr rect = nullptr;
    ScriptingClassPtr quaternion = nullptr;
    ScriptingClassPtr matrix4x4 = nullptr;
    ScriptingClassPtr bounds = nullptr;
    ScriptingClassPtr color = nullptr;
    ScriptingClassPtr color32 = nullptr;
    ScriptingClassPtr layerMask = nullptr;
    ScriptingClassPtr animationCurve = nullptr;
    ScriptingClassPtr gradient = nullptr;
    ScriptingClassPtr rectOffset = nullptr;
    ScriptingClassPtr guiStyle = nullptr;
    // NuvraEngine.Object: fields of classes deriving from it are object references.
    ScriptingClassPtr engineObject = nullptr;
    ScriptingClassPtr serializeField = nullptr;
    ScriptingClassPtr serializePrivateVariables = nullptr;
    ScriptingClassPtr multicastDelegate = nullptr;
    ScriptingClassPtr serializationCallbackReceiver = nullptr;
    ScriptingMethodPtr onBeforeSerialize = nullptr;
    ScriptingMethodPtr onAfterDeserialize = nullptr;
    // The script manager's assembly images.
    std::vector<ScriptingImagePtr> assemblyImages;
    // The instance ID of the script object the script manager maps to a class (0: none); the
    // depth-limit error carries it as context when commands are built on the main thread.
    // Null: no context.
    int32_t (*scriptInstanceIDForClass)(ScriptingClassPtr klass) = nullptr;

    bool IsAssemblyImage(ScriptingImagePtr image) const;
};

// The classes of the script manager's common table, with the installed script manager's
// class-to-script lookup as scriptInstanceIDForClass; assemblyImages is left for the caller.
ScriptFieldClassTable MakeScriptFieldClassTable(const CommonScriptingClasses& common);

// Start-up: fills the process-wide table from the common table and the script assembly images
// and installs it (replacing what was installed). Main thread, before scripts are transferred.
void InstallScriptFieldClassTable(const CommonScriptingClasses& common, const std::vector<ScriptingImagePtr>& assemblyImages);

// The installed table (null before one is installed: the transfer entries then do nothing).
// The table must outlive every transfer of script fields.
void SetScriptFieldClassTable(const ScriptFieldClassTable* table);
const ScriptFieldClassTable* GetScriptFieldClassTable();
