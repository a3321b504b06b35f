/*
 * Recycles copies of a template through a list used as a stack: Release pushes a hidden copy, and
 * Get pops one before it makes a new one. The list is created by the first release that needs it,
 * so a null list counts as empty.
 */
#include "game/features/minimap/TemplatePool.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

NuvraEngine::GameObject* TemplatePool::Get()
{
    // Entries destroyed while they waited are dropped on the way. With three entries and the last
    // one destroyed, that one is removed, the second is returned and one stays.
    while (released != nullptr && released->GetCount() > 0)
    {
        NuvraEngine::GameObject* object = released->Get(released->GetCount() - 1);
        released->RemoveAt(released->GetCount() - 1);
        if (!NuvraEngine::Object::op_Implicit(object))
            continue;
        object->SetActive(true);
        return object;
    }
    if (!NuvraEngine::Object::op_Implicit(prototype))
        return nullptr;
    auto* copy = NuvraEngine::Object::Instantiate(prototype);
    copy->SetActive(true);
    // Counts new copies only; a reused one leaves it unchanged.
    ++made;
    return copy;
}

void TemplatePool::Release(NuvraEngine::GameObject* object)
{
    if (!NuvraEngine::Object::op_Implicit(object))
        return;
    if (released == nullptr)
        released = Runtime::New<System::Collections::Generic::List<NuvraEngine::GameObject*>>();
    // With a limit of 40 and 40 copies waiting, the next one is destroyed.
    if (released->GetCount() >= releasedLimit)
    {
        NuvraEngine::Object::Destroy(object);
        return;
    }
    object->SetActive(false);
    // False keeps the copy's local placement instead of its world placement.
    if (NuvraEngine::Object::op_Implicit(returnParent))
        object->get_transform()->SetParent(returnParent, false);
    released->Add(object);
}

int32_t TemplatePool::GetReleasedCount() const
{
    return released == nullptr ? 0 : released->GetCount();
}

void TemplatePool::RegisterClass(Runtime::ClassBuilder<TemplatePool>& builder)
{
    builder.Field("prototype", &TemplatePool::prototype);
    builder.Field("returnParent", &TemplatePool::returnParent);
    builder.Field("releasedLimit", &TemplatePool::releasedLimit);
    builder.Field("released", &TemplatePool::released);
    builder.Field("made", &TemplatePool::made);
}
