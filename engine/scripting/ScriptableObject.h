// Scriptable objects: script objects that are not components. Each is a `Nuvra::MonoBehaviour`
// engine object without a game object whose script class derives from NuvraEngine's
// `ScriptableObject` (script type 1). Scripts create one by script class name, by managed type, or
// with the managed `new` (whose base constructor reaches `CreateScriptableObjectForManaged`).
//
// A created object has a run-time instance ID and a managed instance whose constructor ran once;
// it has received `Awake` and `OnEnable`, gets no per-frame calls and lives until it is destroyed
// or unloaded like any engine object. Failures log their fixed text (empty file name; mode 1 for
// the by-name creation, 512 for `new`) and answer null, which the script sees as a null
// reference. Main thread (the calling script's thread).
#pragma once

#include "engine/scripting/ScriptingTypes.h"

namespace Nuvra
{
class Object;
}

namespace Scripting
{
// The managed instance of a new scriptable object of the script whose class name is `className`
// (the first such script by ascending instance ID), or null.
ScriptingObjectPtr CreateScriptableObjectByName(const char* className);
// The managed instance of a new scriptable object of the type's class, or null.
ScriptingObjectPtr CreateScriptableObjectFromType(ScriptingSystemTypeObjectPtr type);
// Run by the managed base constructor: nothing when the object already holds an instance ID (the
// engine is creating it); otherwise (created with `new`) warns and gives the object its engine
// object without running a second constructor.
void CreateScriptableObjectForManaged(ScriptingObjectPtr object);
// `Reset`, the editor reset hook (`SmartReset`), then `OnAfterLoad` with the created-from-code
// mode.
void FinishCreatedObject(Nuvra::Object& object);
} // namespace Scripting
