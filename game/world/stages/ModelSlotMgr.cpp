/*
 * Owns a fixed number of model slots and, at the same index, one load request for each. Callers
 * name a slot by number: the setters act only on a loaded slot, while hide, restore and release
 * accept any number in range and ignore the rest. Showing and loading are done by ModelSlotRoutine
 * objects that are made here and started by the caller. A request that had to wait is turned into
 * such a routine by Flush. The manager and its slots are made on the first use of Instance.
 */
#include "game/world/stages/ModelSlotMgr.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/PersistentRoot.h"
#include "game/world/model/CharacterModel.h"
#include "game/world/stages/ModelSlot.h"
#include "game/world/stages/ModelSlotRequest.h"
#include "game/world/stages/ModelSlotRoutine.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
ModelSlotMgr* g_SlotMgr = nullptr;
// Keeps the manager alive for the collector while the plain pointer above is used to reach it; 0
// means no handle is held.
uint32_t g_SlotMgrHandle = 0;

bool ValidSlot(int32_t slot)
{
    return slot >= 0 && slot < ModelSlotMgr::SlotCount;
}
} // namespace

// Both arrays start with null entries; Instance fills them, so the manager must be obtained
// through it.
ModelSlotMgr::ModelSlotMgr()
    : slots(System::ArrayOf<ModelSlot*>::New(SlotCount)), requests(System::ArrayOf<ModelSlotRequest*>::New(SlotCount))
{
}

// Tests the engine object and not just the pointer, so a manager that was destroyed is replaced by
// a new one with empty slots. Slots and requests are plain objects here; a slot gets its game
// object only from Create.
ModelSlotMgr* ModelSlotMgr::Instance()
{
    if (NuvraEngine::Object::op_Implicit(g_SlotMgr))
        return g_SlotMgr;
    ResetStatics();
    g_SlotMgr = PersistentRoot::AddComponent<ModelSlotMgr>();
    // Taken before the loop allocates, so the new manager is already held while its slots are
    // made.
    g_SlotMgrHandle = Runtime::GCHandle::New(g_SlotMgr);
    for (int32_t i = 0; i < g_SlotMgr->slots->GetLength(); ++i)
    {
        g_SlotMgr->slots->At(i) = Runtime::New<ModelSlot>();
        g_SlotMgr->requests->At(i) = Runtime::New<ModelSlotRequest>();
    }
    return g_SlotMgr;
}

// Frees the handle and forgets the pointer; the component itself is not destroyed here.
void ModelSlotMgr::ResetStatics()
{
    if (g_SlotMgrHandle != 0)
        Runtime::GCHandle::Free(g_SlotMgrHandle);
    g_SlotMgrHandle = 0;
    g_SlotMgr = nullptr;
}

// The range is checked first, so a bad number such as -1 gives null without making the manager.
ModelSlot* ModelSlotMgr::GetSlot(int32_t slot)
{
    return ValidSlot(slot) ? Instance()->slots->At(slot) : nullptr;
}

ModelSlotRequest* ModelSlotMgr::GetRequest(int32_t slot)
{
    return ValidSlot(slot) ? Instance()->requests->At(slot) : nullptr;
}

// The filter behind the setters: a slot out of range or not loaded makes them do nothing. A hidden
// slot still counts as loaded.
ModelSlot* ModelSlotMgr::LoadedSlot(int32_t slot)
{
    ModelSlot* target = GetSlot(slot);
    return target != nullptr && target->get_Loaded() ? target : nullptr;
}

// Only makes the routine; the caller has to start it, as Flush does for a load. The leading true
// marks a show, where LoadSlotRoutine passes false and no callback.
System::Collections::IEnumerator* ModelSlotMgr::ShowInSlot(int32_t slot, NuvraEngine::Transform* parent,
                                                           ModelDesc* description, ModelSlotCallback* callback, bool show)
{
    return Runtime::New<ModelSlotRoutine>(true, slot, parent, description, callback, show);
}

System::Collections::IEnumerator* ModelSlotMgr::LoadSlotRoutine(int32_t slot, NuvraEngine::Transform* parent,
                                                                ModelDesc* description, bool fromShow)
{
    return Runtime::New<ModelSlotRoutine>(false, slot, parent, description, nullptr, fromShow);
}

// Relative to the transform the slot is attached to. Hiding and restoring both reset the local
// pose, so position and angles must be set again after them.
void ModelSlotMgr::SetSlotPosition(int32_t slot, float x, float y, float z)
{
    if (ModelSlot* target = LoadedSlot(slot))
        target->get_Object()->get_transform()->set_localPosition(NuvraEngine::Vector3{x, y, z});
}

void ModelSlotMgr::SetSlotEuler(int32_t slot, float x, float y, float z)
{
    if (ModelSlot* target = LoadedSlot(slot))
        target->get_Object()->get_transform()->set_localEulerAngles(NuvraEngine::Vector3{x, y, z});
}

void ModelSlotMgr::SetSlotColor(int32_t slot, NuvraEngine::Color color)
{
    if (ModelSlot* target = LoadedSlot(slot))
        target->SetColor(color);
}

void ModelSlotMgr::SetSlotRim(int32_t slot, NuvraEngine::Color color)
{
    if (ModelSlot* target = LoadedSlot(slot))
        target->SetRim(color);
}

void ModelSlotMgr::PlaySlotState(int32_t slot, int32_t kind)
{
    ModelSlot* target = LoadedSlot(slot);
    if (target == nullptr)
        return;
    // Looked for on the slot's own object, not on its children; without one the call does nothing.
    CharacterModel* model = target->get_Object()->GetComponent<CharacterModel>();
    if (NuvraEngine::Object::op_Implicit(model))
        model->PlayAnimatorState(kind);
}

// Create names the object after its first index, so the name has to follow when the slot changes
// place.
void ModelSlotMgr::NameSlot(ModelSlot* slot, int32_t index)
{
    if (NuvraEngine::Object::op_Implicit(slot->get_Object()))
        slot->get_Object()->set_name(System::String::NewUtf8((std::string(ModelSlot::kNamePrefix) + std::to_string(index)).c_str()));
}

// The two entries are exchanged, not overwritten, so the slot that was at b stays usable at a.
// Moving 0 to 1 puts the loaded slot at 1 and renames its object "ModelSlot1". The target need not
// be loaded.
void ModelSlotMgr::MoveSlot(int32_t a, int32_t b)
{
    if (LoadedSlot(a) == nullptr || !ValidSlot(b) || a == b)
        return;
    System::ArrayOf<ModelSlot*>* slots = Instance()->slots;
    ModelSlot* moved = slots->At(a);
    slots->At(a) = slots->At(b);
    slots->At(b) = moved;
    NameSlot(moved, b);
}

// Unlike MoveSlot, both slots must be loaded. The requests array is not touched, so a waiting
// request stays with its number.
void ModelSlotMgr::SwapSlots(int32_t a, int32_t b)
{
    if (LoadedSlot(a) == nullptr || LoadedSlot(b) == nullptr)
        return;
    System::ArrayOf<ModelSlot*>* slots = Instance()->slots;
    ModelSlot* first = slots->At(a);
    slots->At(a) = slots->At(b);
    slots->At(b) = first;
    NameSlot(slots->At(a), a);
    NameSlot(slots->At(b), b);
}

void ModelSlotMgr::RestoreSlot(int32_t slot)
{
    if (ModelSlot* target = GetSlot(slot))
        target->Restore();
}

void ModelSlotMgr::HideSlot(int32_t slot)
{
    if (ModelSlot* target = GetSlot(slot))
        target->Hide();
}

// Slots that never had an object are marked parked as well, since Hide sets the flag before it
// looks for one.
void ModelSlotMgr::HideAllSlots()
{
    for (int32_t i = 0; i < Instance()->slots->GetLength(); ++i)
        HideSlot(i);
}

void ModelSlotMgr::ReleaseSlot(int32_t slot)
{
    // The waiting request is dropped along with the slot, so it cannot later load a model into a
    // slot that was released.
    if (ModelSlotRequest* request = GetRequest(slot))
        request->Clear();
    if (ModelSlot* target = GetSlot(slot))
        target->Release();
}

// Goes through Instance, so calling it before any other use makes the manager.
void ModelSlotMgr::ResetAllSlots()
{
    for (int32_t i = 0; i < SlotCount; ++i)
        ReleaseSlot(i);
}

void ModelSlotMgr::RegisterClass(Runtime::ClassBuilder<ModelSlotMgr>& builder)
{
    builder.Field("slots", &ModelSlotMgr::slots);
    builder.Field("requests", &ModelSlotMgr::requests);
}

// Does not look at the pending flag, so the caller decides when a request is due.
void ModelSlotRequest::Flush(int32_t slot)
{
    // Copied out before Clear, which would otherwise lose them. Clearing before the start also
    // means that a request recorded once the routine runs is not wiped.
    NuvraEngine::Transform* target = parent;
    ModelDesc* value = description;
    Clear();
    CoroutineMgr::StartRoutine(ModelSlotMgr::LoadSlotRoutine(slot, target, value, false));
}

void ModelSlotRequest::RegisterClass(Runtime::ClassBuilder<ModelSlotRequest>& builder)
{
    builder.Field("pending", &ModelSlotRequest::pending);
    builder.Field("parent", &ModelSlotRequest::parent);
    builder.Field("description", &ModelSlotRequest::description);
}

void RegisterModelSlotClasses(Runtime::Image* image)
{
    // The classes are registered together, so finding the first one stands for all of them and a
    // repeated call does nothing.
    if (Runtime::MetadataRegistry::FindClass(image, "", "ModelSlotMgr") != nullptr)
        return;
    Runtime::RegisterClass<ModelSlotMgr, CachedBehaviour>(image, "", "ModelSlotMgr");
    Runtime::RegisterClass<ModelSlot, System::Object>(image, "", "ModelSlot");
    Runtime::RegisterClass<ModelSlotRequest, System::Object>(image, "", "ModelSlotRequest");
    Runtime::RegisterClass<ModelSlotRoutine, System::Object>(image, "", "ModelSlotRoutine");
    Runtime::RegisterClass<ModelSlotCallback, System::MulticastDelegate>(image, "", "ModelSlotCallback");
}
