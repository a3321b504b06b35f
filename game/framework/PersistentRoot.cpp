/*
 * Keeps a root object that outlives scenes and recycles copies of a prefab. GetRoot looks its
 * object up through a static GC handle and makes a new one after the old is destroyed. In the
 * pool, Take hands a copy out, Return parks it on the freeCopies stack, and a later Take pops it.
 * Copies in use are not tracked, so Clear does not reach them.
 */
#include "game/framework/PersistentRoot.h"

#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Stack.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

namespace
{
uint32_t s_PersistentRootHandle = 0;
}

NuvraEngine::GameObject* PersistentRoot::GetRoot()
{
    auto* root = static_cast<NuvraEngine::GameObject*>(Runtime::GCHandle::GetTarget(s_PersistentRootHandle));
    if (NuvraEngine::Object::op_Implicit(root))
        return root;
    // The handle may still refer to a destroyed root, so it is released before a new one takes its
    // place.
    Runtime::GCHandle::Free(s_PersistentRootHandle);
    root = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("PersistentRoot"));
    NuvraEngine::Object::DontDestroyOnLoad(root);
    s_PersistentRootHandle = Runtime::GCHandle::New(root);
    return root;
}

PersistentObjectPool::PersistentObjectPool(NuvraEngine::GameObject* original, NuvraEngine::Transform* copiesParent,
                                           NuvraEngine::Vector3 at, NuvraEngine::Quaternion turn)
    : prefab(original), position(at), rotation(turn), parent(copiesParent)
{
    freeCopies = Runtime::New<System::Collections::Generic::Stack<NuvraEngine::GameObject*>>();
    if (NuvraEngine::Object::op_Implicit(prefab))
        prefab->SetActive(false);
}

NuvraEngine::GameObject* PersistentObjectPool::Take()
{
    NuvraEngine::GameObject* copy = nullptr;
    // The stored position and rotation apply to new copies only; a popped one keeps the place it
    // had when it was returned.
    if (freeCopies->GetCount() == 0)
    {
        copy = Runtime::As<NuvraEngine::GameObject>(NuvraEngine::Object::Instantiate(prefab, position, rotation));
        if (copy == nullptr)
            Runtime::ThrowNullReference();
        NuvraEngine::Object::DontDestroyOnLoad(copy);
    }
    else
        copy = freeCopies->Pop();
    copy->SetActive(true);
    return copy;
}

void PersistentObjectPool::Return(NuvraEngine::GameObject* copy)
{
    // Null and destroyed copies raise before anything is pushed. The caller must return a copy
    // once per Take: pushed twice, it would be handed out twice.
    if (!NuvraEngine::Object::op_Implicit(copy))
        Runtime::ThrowNullReference();
    copy->get_transform()->SetParent(parent);
    copy->SetActive(false);
    freeCopies->Push(copy);
}

void PersistentObjectPool::Clear()
{
    while (freeCopies->GetCount() > 0)
        NuvraEngine::Object::Destroy(freeCopies->Pop());
}

int32_t PersistentObjectPool::GetFreeCount() const
{
    return freeCopies->GetCount();
}

void PersistentObjectPool::RegisterClass(Runtime::ClassBuilder<PersistentObjectPool>& builder)
{
    builder.Field("prefab", &PersistentObjectPool::prefab);
    builder.Field("position", &PersistentObjectPool::position);
    builder.Field("rotation", &PersistentObjectPool::rotation);
    builder.Field("parent", &PersistentObjectPool::parent);
    builder.Field("freeCopies", &PersistentObjectPool::freeCopies);
}
