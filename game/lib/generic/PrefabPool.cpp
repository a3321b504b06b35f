/*
 * Recycles clones of a template through a stack: Get takes from it or instantiates, and Release
 * parents, deactivates and pushes. Activity is switched on both sides, so a clone is active while
 * out and inactive once released.
 */
#include "game/lib/generic/PrefabPool.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Stack.h"

PrefabPool::PrefabPool(NuvraEngine::GameObject* prefab, NuvraEngine::Transform* parentTransform,
                       NuvraEngine::Vector3 at, NuvraEngine::Quaternion turned)
    : templateObject(prefab), position(at), rotation(turned), parent(parentTransform),
      free(Runtime::New<System::Collections::Generic::Stack<NuvraEngine::GameObject*>>())
{
    // A template that tests false is skipped, so the constructor does not call into it.
    if (NuvraEngine::Object::op_Implicit(templateObject))
        templateObject->SetActive(false);
}

NuvraEngine::GameObject* PrefabPool::Get()
{
    NuvraEngine::GameObject* clone = nullptr;
    // The default constructor leaves free null, which counts as empty here. A popped clone is not
    // moved or re-parented: position and rotation apply only to new clones.
    if (free != nullptr && free->GetCount() > 0)
        clone = free->Pop();
    else
    {
        clone = static_cast<NuvraEngine::GameObject*>(NuvraEngine::Object::Instantiate(templateObject, position, rotation));
        NuvraEngine::Object::DontDestroyOnLoad(clone);
    }
    // Needed on both paths: Release deactivated a popped clone, and a new one is copied from a
    // template the constructor deactivated.
    clone->SetActive(true);
    return clone;
}

void PrefabPool::Release(NuvraEngine::GameObject* clone)
{
    clone->get_transform()->SetParent(parent, true);
    clone->SetActive(false);
    free->Push(clone);
}

void PrefabPool::Clear()
{
    // The stack itself stays, so a later Get simply instantiates again.
    while (free != nullptr && free->GetCount() > 0)
        NuvraEngine::Object::Destroy(free->Pop());
}

int32_t PrefabPool::GetFreeCount() const
{
    return free != nullptr ? free->GetCount() : 0;
}

void PrefabPool::RegisterClass(Runtime::ClassBuilder<PrefabPool>& builder)
{
    builder.Field("templateObject", &PrefabPool::templateObject);
    builder.Field("position", &PrefabPool::position);
    builder.Field("rotation", &PrefabPool::rotation);
    builder.Field("parent", &PrefabPool::parent);
    builder.Field("free", &PrefabPool::free);
}
