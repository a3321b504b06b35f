/*
 * Steps a preview slot's load and its show as small state machines behind one MoveNext. A show
 * starts its load as a separate coroutine and never holds it; it only polls the flags on the
 * ModelSlot, so those flags are the whole handshake. The load raises request-active before it can
 * be queued and lowers it once the slot is attached, which lets the show end its wait.
 */
#include "game/world/stages/ModelSlotRoutine.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/framework/CoroutineMgr.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/scene/ModelHost.h"
#include "game/world/stages/ModelSlot.h"
#include "game/world/stages/ModelSlotMgr.h"
#include "game/world/stages/ModelSlotRequest.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"

namespace
{
// A null on either side counts as a different model, so a host without a description gets a load.
// Only id and kind are compared: a description that differs just in its layer is taken as the
// model already held.
bool SameModel(const ModelDesc* a, const ModelDesc* b)
{
    return a != nullptr && b != nullptr && a->modelId == b->modelId && a->kind == b->kind;
}
} // namespace

bool ModelSlotRoutine::MoveNext()
{
    current = nullptr;
    return show ? StepShow() : StepLoad();
}

bool ModelSlotRoutine::StepLoad()
{
    if (state == 0)
    {
        ModelSlot* target = ModelSlotMgr::GetSlot(slot);
        if (!NuvraEngine::Object::op_Implicit(parent) || description == nullptr || target == nullptr)
            return false;
        target->EnsureCreated(slot);
        // Raised before the busy check, so a show whose load is only queued waits as well.
        target->set_RequestActive(true);
        target->set_Parked(false);
        if (target->get_Loading())
        {
            ModelSlotMgr::GetRequest(slot)->Set(parent, description);
            return false;
        }
        // Hidden and marked loading before the yield, so another load arriving in that frame is
        // queued instead of started beside this one.
        target->get_Object()->SetActive(false);
        target->set_Loading(true);
        state = 1;
        return true;
    }
    ModelSlot* target = ModelSlotMgr::GetSlot(slot);
    if (state == 1)
    {
        // Set before the branch: after a host load the next call finishes the slot, while a model
        // already held falls through and finishes in this same call.
        state = 2;
        ModelHost* host = target->GetModel();
        if (!(host->IsLoaded() && SameModel(host->GetDescription(), description)))
        {
            host->SetDescription(description);
            current = dynamic_cast<System::Object*>(host->LoadRoutine(!option, 0));
            return true;
        }
    }
    if (state != 2)
        return false;
    state = 3;
    target->set_Loaded(true);
    target->set_Loading(false);
    target->set_Parent(parent);
    target->AttachTo(parent);
    target->ResolveMaterial();
    target->set_RequestActive(false);
    ModelSlotRequest* request = ModelSlotMgr::GetRequest(slot);
    if (request != nullptr && request->pending)
        request->Flush(slot);
    return false;
}

bool ModelSlotRoutine::LoadEnded()
{
    ModelSlot* target = ModelSlotMgr::GetSlot(slot);
    ModelHost* host = target->GetModel();
    if (target->get_RequestActive() && (target->get_Loading() || !host->IsLoaded()))
        return false;
    target->get_Object()->SetActive(option && host->IsLoaded() && !target->get_Parked());
    return true;
}

bool ModelSlotRoutine::StepShow()
{
    if (state == 0)
    {
        if (ModelSlotMgr::GetSlot(slot) == nullptr || description == nullptr || !NuvraEngine::Object::op_Implicit(parent))
            return false;
        // Written into the caller's own description, and before the load starts because the load
        // reads the same object.
        description->layer = ModelSlot::kLayer;
        CoroutineMgr::StartRoutine(ModelSlotMgr::LoadSlotRoutine(slot, parent, description, true));
        state = 1;
        return true;
    }
    if (state != 1)
        return false;
    if (!LoadEnded())
        return true;
    state = 2;
    // Waits for the load because the call does nothing on a slot without a loaded model.
    ModelSlotMgr::SetSlotRim(slot, NuvraEngine::Color{0, 0, 0, 1});
    ModelSlot* target = ModelSlotMgr::GetSlot(slot);
    if (callback != nullptr)
        callback->Invoke(slot, target->get_Object());
    if (!target->get_Loaded())
        target->Hide();
    return false;
}

void ModelSlotRoutine::RegisterClass(Runtime::ClassBuilder<ModelSlotRoutine>& builder)
{
    builder.Field("show", &ModelSlotRoutine::show);
    builder.Field("slot", &ModelSlotRoutine::slot);
    builder.Field("parent", &ModelSlotRoutine::parent);
    builder.Field("description", &ModelSlotRoutine::description);
    builder.Field("callback", &ModelSlotRoutine::callback);
    builder.Field("option", &ModelSlotRoutine::option);
    builder.Field("state", &ModelSlotRoutine::state);
    builder.Field("current", &ModelSlotRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&ModelSlotRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ModelSlotRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
