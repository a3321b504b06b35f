/*
 * Keeps the attachments of one body in a managed list and rebuilds the chain of leaders whenever
 * an item is added or removed. The list holds plain objects, so the loops read each entry through
 * one cast helper, which answers null for a destroyed object. Dead entries are therefore skipped
 * until the next relink drops them. Relink is the one place where order and leaders are set, and
 * both Add and Remove end in it.
 */
#include "game/world/scene/ActorAttachmentSet.h"

#include "engine/scripting/api/core/Object.h"
#include "game/world/scene/ActorBody.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <algorithm>
#include <vector>

namespace
{
IActorAttachment* AsAttachment(System::Object* item)
{
    if (item == nullptr)
        return nullptr;
    // A destroyed engine object can still be a non-null pointer, so its liveness is asked for
    // separately; objects that are not engine objects go straight to the cast.
    if (auto* engineObject = dynamic_cast<NuvraEngine::Object*>(item))
        if (!NuvraEngine::Object::op_Implicit(engineObject))
            return nullptr;
    return dynamic_cast<IActorAttachment*>(item);
}
} // namespace

ActorAttachmentSet::ActorAttachmentSet(ActorBody* setOwner, float size) : sizeValue(size), owner(setOwner)
{
}

System::Collections::Generic::List<System::Object*>* ActorAttachmentSet::Items()
{
    if (items == nullptr)
        items = Runtime::New<System::Collections::Generic::List<System::Object*>>();
    return items;
}

int32_t ActorAttachmentSet::GetCount()
{
    return Items()->GetCount();
}

System::Object* ActorAttachmentSet::GetAt(int32_t index)
{
    return Items()->Get(index);
}

// An item already present is not stored twice, yet the chain is still relinked, so adding it again
// after its order key changed moves it to its new place.
bool ActorAttachmentSet::Add(System::Object* item)
{
    if (AsAttachment(item) == nullptr)
        return false;
    if (!Items()->Contains(item))
        Items()->Add(item);
    Relink();
    return true;
}

void ActorAttachmentSet::Remove(System::Object* item)
{
    if (item == nullptr || !Items()->Contains(item))
        return;
    // A destroyed item gets no OnRemoved call but still leaves the list below.
    if (IActorAttachment* attachment = AsAttachment(item))
        attachment->OnRemoved();
    Items()->Remove(item);
    Relink();
}

void ActorAttachmentSet::Relink()
{
    System::Collections::Generic::List<System::Object*>* list = Items();
    // Walking backwards keeps the indexes still to visit valid after RemoveAt.
    for (int32_t i = list->GetCount() - 1; i >= 0; --i)
        if (AsAttachment(list->Get(i)) == nullptr)
            list->RemoveAt(i);
    std::vector<System::Object*> sorted;
    for (int32_t i = 0; i < list->GetCount(); ++i)
        sorted.push_back(list->Get(i));
    // No null can reach the comparison, since the loop above dropped such entries. Equal keys keep
    // their list order: keys 3, 1, 3 become 1, first 3, second 3.
    std::stable_sort(sorted.begin(), sorted.end(), [](System::Object* a, System::Object* b) {
        return AsAttachment(a)->GetOrderKey() < AsAttachment(b)->GetOrderKey();
    });
    ActorBody* leader = GetOwner();
    for (size_t i = 0; i < sorted.size(); ++i)
    {
        list->Set(static_cast<int32_t>(i), sorted[i]);
        IActorAttachment* attachment = AsAttachment(sorted[i]);
        attachment->SetLeader(leader);
        leader = attachment->GetAttachmentBody();
    }
}

// Relink leaves the list in key order, so a key of -1 finds the lowest key of that kind as of the
// last relink.
System::Object* ActorAttachmentSet::Find(int32_t kind, int32_t key)
{
    System::Collections::Generic::List<System::Object*>* list = Items();
    for (int32_t i = 0; i < list->GetCount(); ++i)
    {
        IActorAttachment* attachment = AsAttachment(list->Get(i));
        if (attachment != nullptr && attachment->GetAttachmentKind() == kind && (key == -1 || attachment->GetOrderKey() == key))
            return list->Get(i);
    }
    return nullptr;
}

void ActorAttachmentSet::SetShown(bool shown)
{
    System::Collections::Generic::List<System::Object*>* list = Items();
    for (int32_t i = 0; i < list->GetCount(); ++i)
        if (IActorAttachment* attachment = AsAttachment(list->Get(i)))
            attachment->SetAttachmentShown(shown);
}

void ActorAttachmentSet::SetMoveSpeed(float speed)
{
    System::Collections::Generic::List<System::Object*>* list = Items();
    for (int32_t i = 0; i < list->GetCount(); ++i)
        if (IActorAttachment* attachment = AsAttachment(list->Get(i)))
            if (ActorBody* body = attachment->GetAttachmentBody(); NuvraEngine::Object::op_Implicit(body))
                body->set_MoveSpeed(speed);
}

void ActorAttachmentSet::Clear()
{
    System::Collections::Generic::List<System::Object*>* list = Items();
    // Items are released while the list is still full; dead entries get no call.
    for (int32_t i = 0; i < list->GetCount(); ++i)
        if (IActorAttachment* attachment = AsAttachment(list->Get(i)))
            attachment->Release();
    list->Clear();
}

NuvraEngine::Vector3 ActorAttachmentSet::GetOwnerPosition()
{
    ActorBody* body = GetOwner();
    return NuvraEngine::Object::op_Implicit(body) ? body->get_Position() : NuvraEngine::Vector3::zero();
}

void ActorAttachmentSet::RegisterClass(Runtime::ClassBuilder<ActorAttachmentSet>& builder)
{
    builder.Field("sizeValue", &ActorAttachmentSet::sizeValue);
    builder.Field("owner", &ActorAttachmentSet::owner);
    builder.Field("items", &ActorAttachmentSet::items);
}
