// The engine side of the scripting API's object queries: managed wrappers of engine objects (one
// per object, bound under the object table lock, kept alive by the object's strong handle and
// unbound when the object is destroyed: the native pointer is cleared, the instance ID kept), the
// component query with its fast single lookup, the search of all live objects of a type, and
// destruction from scripts.
//
// Main thread (wrapper binding may also run on a loading thread: it takes the object table lock).
// Managed references returned here follow the collector's rules (ScriptingObjectAccess.h).
#pragma once

#include "engine/scripting/ScriptingTypes.h"

#include <cstdint>

namespace Nuvra
{
class GameObject;
class Object;
} // namespace Nuvra

namespace Scripting
{
// Null for null; the cached wrapper; null for a script behaviour without an instance; else a new
// wrapper of the class bound to the object's class ID (or its nearest bound base), bound to it;
// null when that wrapper's constructor threw (logged against the object; nothing is cached).
ScriptingObjectPtr WrapperForObject(Nuvra::Object* object);
// Under the object table lock: the wrapper the object already has (managed is left to the
// collector), else managed, which receives the object's address and instance ID.
ScriptingObjectPtr ConnectScriptingWrapperToObject(ScriptingObjectPtr managed, Nuvra::Object* native);
// The wrapper of the live object of the ID; null for 0 or none.
ScriptingObjectPtr WrapperForInstanceID(int32_t instanceID);
// For native records that are no engine objects and keep their one managed object in a strong
// handle (uint32_t) at the start of the record (animation states and events): the handle's object
// while it exists; otherwise the stale handle is released, a new object of `klass` is created
// and set up by its default constructor, a handle to it stored in the record, and the record's
// address written into the object's first instance field. Null when the object cannot be created.
ScriptingObjectPtr HandleHeldObject(void* record, ScriptingClassPtr klass);
// When the record's handle still holds its object, that object's record field is cleared; then
// the handle is released and zeroed (a record going away).
void ReleaseHeldObject(void* record);

struct ComponentQuery
{
    Nuvra::GameObject* gameObject;
    ScriptingSystemTypeObjectPtr type;
    // A System.Collections.Generic.List to fill, or null for a new array.
    ScriptingObjectPtr resultList;
    bool recursive;
    bool onlyFirst;
    bool includeInactive;
    // 1 towards the parents, 0 towards the children.
    int32_t reverse;
    bool useSearchTypeAsArrayType;
};
// ArgumentException "Type cannot be null." for a null type. onlyFirst: the first match's wrapper
// or null. Otherwise a new array (of the searched class with useSearchTypeAsArrayType, else of
// Component) or, with a list, null after the list was filled in place.
ScriptingObjectPtr QueryComponents(const ComponentQuery& query);
// The first component of the type on the game object itself, active or not; null when none.
ScriptingObjectPtr QueryComponentFast(Nuvra::GameObject& gameObject, ScriptingSystemTypeObjectPtr type);

// Mode 1 (what scripts ask for): live objects of the type that are not persistent, not hidden
// (hide flag 4) and, for game objects and components, active in the hierarchy; scriptable
// objects always. Mode 2: every live object. Logs and answers null for a type without a class or
// one that is no engine object.
ScriptingArrayPtr FindAllObjectsOfType(ScriptingSystemTypeObjectPtr type, int mode);

// Nothing for an ID without object. With a delay of 0 or less the object is made inert first (a
// behaviour disabled; a game object's behaviours and its direct children's disabled), then its
// destruction is queued with the delay.
void DestroyForScript(int32_t instanceID, float delay);
// Destroys at once (never assets); null does nothing.
void DestroyImmediateForScript(Nuvra::Object* object);
// Removes the object from the instance-ID table and deletes it now, without notifications.
void UnloadObjectForScript(Nuvra::Object* object);
} // namespace Scripting
