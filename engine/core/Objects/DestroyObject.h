// Removing components and destroying objects through the engine's rules: when a component may be
// removed, the checks that refuse a destruction (each logs one fixed error and destroys nothing),
// and the tear-down of a game object with its whole hierarchy, whose objects are deleted through
// batches (BatchDelete.h).
//
// Main thread only. The immediate-destroy lock is a plain flag set by modules while they run
// physics and animation callbacks.
#pragma once

#include "engine/core/Strings/EngineString.h"

namespace Nuvra
{
class Component;
class GameObject;
class Object;
} // namespace Nuvra

// False when the component is detached or not in its game object's list, for a Transform, or when
// another component requires exactly its class and no second one of the same kind exists; the
// reason goes to `error` (when given; empty on success).
bool CanRemoveComponent(const Nuvra::Component& component, EngineString* error);
// Null does nothing. Components, game objects and asset bundles go through their checks; any other
// object is destroyed at once. `force` skips `CanRemoveComponent` (never the RectTransform rule).
void DestroyObjectHighLevel(Nuvra::Object* object, bool force = false);
// Deactivates the hierarchy (operation 2), marks it being destroyed, unlinks it from its parent and
// deletes its game objects and components through delete batches.
void DestroyGameObjectHierarchy(Nuvra::GameObject& gameObject);

void SetImmediateDestroyDisallowed(bool disallowed);
bool IsImmediateDestroyDisallowed();
