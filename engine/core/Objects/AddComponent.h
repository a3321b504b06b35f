// Adding components to game objects and creating game objects at run time: the rules that decide
// whether a component may be added (derivation from Component, conflicts, single instances,
// abstract classes) and which required components are added with it, the primitive step that
// produces and attaches one component, creation of game objects, and the name and hierarchy
// path texts used in messages.
//
// Refusals write their fixed English text into the caller's error text (when one is given) and
// create nothing. Created objects are owned like every engine object (destroyed through the
// destroy functions). Main thread only.
//
// Script classes are opaque here: the scripting layer resolves them. Without it, class 114 is
// added like any engine class.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Strings/EngineString.h"

#include <cstdint>

struct ScriptingClass;

namespace Nuvra
{
class Component;
class GameObject;
class Object;
} // namespace Nuvra

// One planned addition: an engine class, and for class 114 the script class (or null).
struct PlannedComponent
{
    int32_t classID;
    const ScriptingClass* scriptClass;
};
using PlannedComponents = DynamicArray<PlannedComponent>;

// True when the component may be added. On success `additions` ends with the requested pair,
// preceded by every required component to create first; `planned` collects what this check
// planned. A null `error` only answers; otherwise the first failing rule's text is stored in it.
bool CheckAddComponent(Nuvra::GameObject& gameObject, int32_t classID, const ScriptingClass* scriptClass,
                       PlannedComponents& additions, PlannedComponents& planned, EngineString* error);
// `CheckAddComponent` with empty lists, then every planned addition in order; returns the last
// component created (the one asked for), null when the check or a step failed.
Nuvra::Component* AddComponent(Nuvra::GameObject& gameObject, int32_t classID,
                               const ScriptingClass* scriptClass = nullptr, EngineString* error = nullptr);
// The primitive step: produce, `Reset`, attach, (script), `Reset` + `SmartReset`, a unique
// Transform for classes 4 and 224, `OnAfterLoad` with 4. A second exact Transform is refused.
Nuvra::Component* AddComponentWithClassID(Nuvra::GameObject& gameObject, int32_t classID,
                                          const ScriptingClass* scriptClass, Nuvra::Object* script,
                                          EngineString* error);
// A class name (a "NuvraEngine." prefix is dropped) of a class derived from Component.
Nuvra::Component* AddComponentByName(Nuvra::GameObject& gameObject, const char* name, EngineString* error);
// `AddComponentWithClassID` with the script class's script object (null without a script class or
// when the scripting layer finds none).
Nuvra::Component* AddComponentWithScript(Nuvra::GameObject& gameObject, int32_t classID,
                                         const ScriptingClass* scriptClass, EngineString* error);
// `AddComponentByName` for each name of the null-terminated list; failures are logged as errors.
void AddComponentsByNames(Nuvra::GameObject& gameObject, const char* const* names);

// The scripting layer's part of adding script components; each null member means "not
// available" (class 114 is then added like any engine class). Installed once at start-up.
struct AddComponentScriptHooks
{
    // The script rules of a class-114 check with a script class, run after the pair was planned
    // and before it is appended to `additions`; may plan the script's required components.
    bool (*checkScriptRules)(Nuvra::GameObject& gameObject, const ScriptingClass* scriptClass,
                             PlannedComponents& additions, PlannedComponents& planned, EngineString* error);
    // Assigns a new behaviour's script: from `script` when given, else from the script class.
    void (*assignScript)(Nuvra::Component& behaviour, const ScriptingClass* scriptClass, Nuvra::Object* script);
    // The script object of a script class, null when none.
    Nuvra::Object* (*findScriptForClass)(const ScriptingClass* scriptClass);
    // The script class of that name known to the script manager, null when none.
    const ScriptingClass* (*findScriptClassByName)(const char* name);
};
void SetAddComponentScriptHooks(const AddComponentScriptHooks& hooks);
const AddComponentScriptHooks& GetAddComponentScriptHooks();

// Allocates a game object under the default label with an instance ID, resets it, names it,
// `OnAfterLoad` with 4, activates it, then adds the components (null-terminated names, or null).
Nuvra::GameObject* CreateGameObject(const char* name, const char* const* componentNames);
// The same with hide flags set right after the instance ID; stays inactive when `activate` is false.
Nuvra::GameObject* CreateGameObjectWithHideFlags(const char* name, bool activate, uint32_t hideFlags,
                                                 const char* const* componentNames);
// A game object with a Transform; the name defaults to "New Game Object".
Nuvra::GameObject* NewGameObjectWithTransform(const char* name);
// `Reset`, `SmartReset`, then `OnAfterLoad` with 0.
void ResetObjectToDefaults(Nuvra::Object& object);

// "null" for null, else "name (NuvraEngine.ClassName)".
EngineString GetObjectDescription(const Nuvra::Object* object);
// For a game object or a component: the names from the root of its Transform chain down to it,
// joined by "/"; empty otherwise.
EngineString GetHierarchyPath(const Nuvra::Object* object);
// "Scene hierarchy path \"<path>\"", or empty when the path is.
EngineString GetHierarchyPathDescription(const Nuvra::Object* object);
