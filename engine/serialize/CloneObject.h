// Run-time copies of engine objects and of whole game-object hierarchies. A copy is made by
// serialization: each source is written with its streamed write into a block memory stream and
// read back into a freshly produced object of its class; persistent pointers into the copied set
// are then redirected to the corresponding clones, pointers to anything else are kept. Game
// objects and transforms are not serialized: their names, layers, tags, activity and local values
// are copied while the hierarchy is produced.
//
// Cloning a component clones its whole game object and answers the clone of that component. Only
// the answered top object gets "(Clone)" appended to its name. The clones are woken together
// (load mode 4, instantiated at run time). Main thread; the clones are produced under the object
// table lock, serialization and waking run outside it.
#pragma once

#include <cstdint>
#include <vector>

struct Quaternionf;
struct Vector3f;

namespace Nuvra
{
class GameObject;
class Object;
class Transform;
} // namespace Nuvra

// (source instance ID, clone instance ID), in creation order, then sorted by source ID.
struct CloneRemapPair
{
    int32_t sourceID;
    int32_t cloneID;
};
using CloneRemapTable = std::vector<CloneRemapPair>;

// The clone of the source, or null for a null source.
Nuvra::Object* CloneObject(Nuvra::Object* source);
// The same, with the clone's root transform placed at the world position and rotation.
Nuvra::Object* CloneObject(Nuvra::Object* source, const Vector3f& position, const Quaternionf& rotation);

// The scripting layer's set-up of a script behaviour's clone, run as soon as the clone is produced
// and before any state is copied into it: a behaviour added by class alone (no script object for
// its stored reference to name) hands its class to the clone, which makes its managed instance for
// the copied state to fill; one with a script object hands it over through that state. Null
// removes it.
using ScriptBehaviourCloneSetup = void (*)(Nuvra::Object& clone, Nuvra::Object& source);
void SetScriptBehaviourCloneSetup(ScriptBehaviourCloneSetup setup);

// The steps, for callers that wake the clones themselves.
Nuvra::Object* CloneObjectImpl(Nuvra::Object& source, CloneRemapTable& table);
void CollectAndProduceClones(Nuvra::Object& source, CloneRemapTable& table);
// Caller holds the object table lock. Answers the clone's transform (null without `transform`).
Nuvra::Transform* CloneGameObjectHierarchy(Nuvra::GameObject& gameObject, Nuvra::Transform* transform,
                                           CloneRemapTable& table);
// A new object of the source's class with a new run-time instance ID (the caller holds the
// object table lock), a script behaviour set up by the scripting layer; null when the class
// cannot be produced.
Nuvra::Object* ProduceClone(Nuvra::Object& source);
void AwakeClonedObjects(const CloneRemapTable& table);
