/*
 * Copies an object, or the whole game-object hierarchy it belongs to, in separate passes over one
 * `CloneRemapTable`. `CollectAndProduceClones` creates the clones and sorts the table,
 * `CloneObjectImpl` then streams state into them and redirects their references, and
 * `AwakeClonedObjects` wakes them last. `CloneObject` runs these steps and renames or places the
 * top clone before the wake. The table is the only link between passes, which look objects up
 * again by instance ID.
 */
#include "engine/serialize/CloneObject.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Component.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/RectTransform.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/serialize/BlockMemoryCacheWriter.h"
#include "engine/serialize/GenerateIDFunctor.h"
#include "engine/serialize/MemoryCacherReadBlocks.h"
#include "engine/serialize/PostLoadWakeQueue.h"
#include "engine/serialize/ReferenceRemapTransfer.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

using Nuvra::Component;
using Nuvra::GameObject;
using Nuvra::Object;
using Nuvra::Transform;

namespace
{
// `ProduceClone` loads this once into a local, so a concurrent removal cannot null the pointer
// between its test and the call.
std::atomic<ScriptBehaviourCloneSetup> gScriptBehaviourCloneSetup{nullptr};

// The read of a clone's own bytes (no file, no loading thread).
constexpr uint32_t kTransferReadingClone = 0x10000000;
constexpr int kLoadModeInstantiated = 4;
constexpr size_t kReservedPairs = 64;

bool LessBySource(const CloneRemapPair& a, const CloneRemapPair& b)
{
    return a.sourceID < b.sourceID;
}

// Binary search, so the table must already be sorted by source ID; `CollectAndProduceClones` does
// that as its last step. Null means the ID was not copied.
const CloneRemapPair* FindPair(const CloneRemapTable& table, int32_t sourceID)
{
    auto it = std::lower_bound(table.begin(), table.end(), CloneRemapPair{sourceID, 0}, LessBySource);
    return it != table.end() && it->sourceID == sourceID ? &*it : nullptr;
}

// Redirects pointers to copied sources to their clones.
class RemapFunctorTempRemapTable : public GenerateIDFunctor
{
public:
    explicit RemapFunctorTempRemapTable(const CloneRemapTable& table) : m_Table(table) {}
    // An ID outside the copied set comes back unchanged, so the clone shares that object with its
    // source.
    int32_t GenerateInstanceID(int32_t instanceID, uint32_t /*metaFlags*/) override
    {
        const CloneRemapPair* pair = FindPair(m_Table, instanceID);
        return pair != nullptr ? pair->cloneID : instanceID;
    }

private:
    const CloneRemapTable& m_Table;
};

// Writer and reader both get `kTransferOmitHierarchyLinks`, so the two passes agree on which
// fields are in the stream. `stream` has to stay alive until the read ends, because the reader
// works on its blocks.
void CopySerializedState(Object& source, Object& clone)
{
    BlockMemoryCacheWriter stream(kMemTempAlloc);
    StreamWriteTransfer writer(kTransferOmitHierarchyLinks);
    writer.GetCursor().Begin(stream);
    source.TransferFields(writer);
    const size_t size = writer.GetCursor().GetPosition();
    writer.GetCursor().CompleteWriting();

    MemoryCacherReadBlocks blocks(stream.GetBlocks(), size, BlockMemoryCacheWriter::kBlockSize);
    StreamReadTransfer reader(kTransferOmitHierarchyLinks | kTransferReadingClone, clone.GetMemoryLabel());
    reader.GetCursor().Begin(blocks, 0, size);
    clone.TransferFields(reader);
    reader.GetCursor().End();
}

void AppendName(Object& object, const char* suffix)
{
    const std::string name = std::string(object.GetName()) + suffix;
    object.SetName(name.c_str());
}
} // namespace

void SetScriptBehaviourCloneSetup(ScriptBehaviourCloneSetup setup)
{
    gScriptBehaviourCloneSetup.store(setup);
}

Object* ProduceClone(Object& source)
{
    Object* clone = Object::Produce(source.GetClassID(), 0, kMemBaseObject, kCreateObjectDefaultNoLock);
    // A behaviour's stored script reference alone would lose the class of one added without a
    // script object: the clone takes the source's script before its state is read.
    if (clone != nullptr && clone->IsMonoBehaviour())
        if (ScriptBehaviourCloneSetup setup = gScriptBehaviourCloneSetup.load())
            setup(*clone, source);
    return clone;
}

// Works depth first: the game object, its components, then each child by recursion. A null answer
// does not mean nothing was made, since clones produced before the return already have their pairs
// in the table and will be copied and woken with the rest.
Transform* CloneGameObjectHierarchy(GameObject& gameObject, Transform* transform, CloneRemapTable& table)
{
    GameObject* clone = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefaultNoLock));
    if (clone == nullptr)
        return nullptr;
    table.push_back({gameObject.GetInstanceID(), clone->GetInstanceID()});
    clone->CopyFrom(gameObject);

    GameObject::Container& components = clone->GetComponentContainerInternal();
    for (const GameObject::ComponentPair& pair : gameObject.GetComponentContainer())
    {
        Component* component = static_cast<Component*>(ProduceClone(*pair.component));
        // A component that cannot be produced gets no pair, so references to it keep naming the
        // source component.
        if (component == nullptr)
            continue;
        components.PushBack({pair.classID, component});
        component->SetGameObjectInternal(clone);
        table.push_back({pair.component->GetInstanceID(), component->GetInstanceID()});
    }
    if (transform == nullptr)
        return nullptr;
    Transform* cloneTransform = clone->GetTransformPtr();
    if (cloneTransform == nullptr)
        return nullptr;
    // Local values are enough: a child's world placement follows from the cloned parent it is
    // attached to below.
    cloneTransform->CopyLocalValues(*transform);
    for (Transform* child : transform->GetChildren())
    {
        Transform* childClone = CloneGameObjectHierarchy(child->GetGameObject(), child, table);
        if (childClone == nullptr)
            continue;
        // The link is stored on both sides, parent pointer and child slot, and both must be set
        // here because the serialized copy omits hierarchy links.
        childClone->SetParentPointerInternal(cloneTransform);
        cloneTransform->AddChildSlot(childClone);
    }
    return cloneTransform;
}

// A component stands for its game object, so the hierarchy is copied from there down. An object
// with no game object, such as an asset, yields a single pair.
void CollectAndProduceClones(Object& source, CloneRemapTable& table)
{
    table.reserve(kReservedPairs);
    GameObject* root = nullptr;
    if (IsObjectDerivedFrom(&source, GameObject::kClassID))
        root = static_cast<GameObject*>(&source);
    else if (IsObjectDerivedFrom(&source, Component::kClassID))
        root = static_cast<Component&>(source).GetGameObjectPtr();
    {
        // The lock covers production only and is released before the sort and the later passes.
        Object::TableAutoLock lock;
        if (root != nullptr)
        {
            CloneGameObjectHierarchy(*root, root->GetTransformPtr(), table);
        }
        else if (Object* clone = ProduceClone(source))
        {
            table.push_back({source.GetInstanceID(), clone->GetInstanceID()});
        }
    }
    std::sort(table.begin(), table.end(), LessBySource);
}

Object* CloneObjectImpl(Object& source, CloneRemapTable& table)
{
    CollectAndProduceClones(source, table);
    // Every clone holds its copied state (a script clone its script instance) before any
    // reference is remapped: a reference to a script clone resolves through that instance,
    // whatever the two objects' order in the table.
    std::vector<int32_t> copied;
    copied.reserve(table.size());
    for (const CloneRemapPair& pair : table)
    {
        Object* from = Object::IDToPointer(pair.sourceID);
        Object* to = Object::IDToPointer(pair.cloneID);
        if (from == nullptr || to == nullptr)
            continue;
        const int32_t classID = from->GetClassID();
        // The comparison is exact: a class derived from `Transform` has its own ID and still goes
        // through the stream, which carries its additional fields.
        if (classID == GameObject::kClassID || classID == Transform::kClassID)
            continue;
        CopySerializedState(*from, *to);
        copied.push_back(pair.cloneID);
    }
    RemapFunctorTempRemapTable functor(table);
    // Only clones that received streamed state are remapped. For a source 10 cloned as 50, a
    // copied reference to 10 becomes 50, while a reference to an uncopied 99 stays 99.
    for (int32_t cloneID : copied)
    {
        Object* to = Object::IDToPointer(cloneID);
        if (to == nullptr)
            continue;
        ReferenceRemapTransfer remap(kTransferOmitHierarchyLinks, true);
        remap.SetFunctor(&functor);
        to->TransferFields(remap);
    }
    // Looks up the object the caller passed, not the hierarchy root, so cloning a component
    // answers that component's clone.
    const CloneRemapPair* top = FindPair(table, source.GetInstanceID());
    return top != nullptr ? Object::IDToPointer(top->cloneID) : nullptr;
}

// Queues every clone that still resolves before waking any, so the wake starts with the whole set
// in place. Hide flags are cleared first, so those set while copying do not survive.
void AwakeClonedObjects(const CloneRemapTable& table)
{
    PostLoadWakeQueue queue(kMemTempAlloc);
    queue.Reserve(table.size());
    for (const CloneRemapPair& pair : table)
    {
        Object* clone = Object::IDToPointer(pair.cloneID);
        if (clone == nullptr)
            continue;
        clone->SetHideFlags(0);
        queue.Add(*clone);
    }
    queue.AwakeAll(kLoadModeInstantiated, false);
}

Object* CloneObject(Object* source)
{
    if (source == nullptr)
        return nullptr;
    CloneRemapTable table;
    Object* clone = CloneObjectImpl(*source, table);
    if (clone != nullptr)
        AppendName(*clone, "(Clone)");
    // Runs even when the top clone is null, because the table may still hold other clones that
    // were produced.
    AwakeClonedObjects(table);
    return clone;
}

Object* CloneObject(Object* source, const Vector3f& position, const Quaternionf& rotation)
{
    if (source == nullptr)
        return nullptr;
    CloneRemapTable table;
    Object* clone = CloneObjectImpl(*source, table);
    if (clone != nullptr)
    {
        // A clone that is neither a game object nor a component on one has no transform, and the
        // position and rotation are then ignored.
        Transform* transform = nullptr;
        if (IsObjectDerivedFrom(clone, GameObject::kClassID))
            transform = static_cast<GameObject*>(clone)->GetTransformPtr();
        else if (IsObjectDerivedFrom(clone, Component::kClassID))
        {
            GameObject* owner = static_cast<Component*>(clone)->GetGameObjectPtr();
            transform = owner != nullptr ? owner->GetTransformPtr() : nullptr;
        }
        AppendName(*clone, "(Clone)");
        if (transform != nullptr)
        {
            if (transform->GetClassID() == UI::RectTransform::kClassID)
                transform->OnAfterLoad(0);
            // Placement happens before the wake, so clones wake with the root already at its final
            // position.
            transform->SetPosition(position);
            transform->SetRotation(rotation);
        }
    }
    AwakeClonedObjects(table);
    return clone;
}
