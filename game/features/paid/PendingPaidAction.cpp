/*
 * Carries a priced action from preparation to confirmation. PreparePaidAction binds OnPrice to a
 * new action object and requests the price; OnPrice fills in the cost and hands the object over,
 * and Run later sends it through PerformWithData.
 */
#include "game/features/paid/PaidActionMgr.h"

#include "game/net/PacketReader.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"

#include <algorithm>

void PaidActionMgr::PreparePaidAction(ActionId id, System::ArrayOf<uint8_t>* payload, PendingPaidActionCallback* priced)
{
    RegisterPaidActionClasses();
    auto* action = Runtime::New<PendingPaidAction>();
    action->id = id;
    // The action must be complete before RequestOne, because a cached price makes OnPrice run
    // inside that call.
    action->priced = priced;
    const int32_t length = payload == nullptr ? 0 : payload->GetLength();
    action->payload = System::ArrayOf<uint8_t>::New(length);
    if (length > 0)
        std::copy(payload->begin(), payload->end(), action->payload->begin());
    auto* callback = static_cast<IdsCallback*>(
        System::Delegate::Of<&PendingPaidAction::OnPrice>(Runtime::ClassOf<IdsCallback>(), action));
    RequestOne(id, callback, false, 1);
}

void PendingPaidAction::OnPrice(bool ok, System::ArrayOf<ActionId>*)
{
    if (!ok)
        return;
    // The cost is a snapshot for display. Run does not use it: PerformWithData checks the table's
    // price at that moment.
    cost = PaidActionMgr::get_Instance()->GetCostAmount(id);
    if (priced != nullptr)
        priced->Invoke(static_cast<System::Object*>(this));
}

void PendingPaidAction::Run()
{
    if (ran)
        return;
    // Set before performing, so the action counts as run even if a shortage stops the send;
    // another try needs a newly prepared action.
    ran = true;
    const int32_t length = payload == nullptr ? 0 : payload->GetLength();
    PaidActionMgr::get_Instance()->PerformWithData(id, PacketReader{0, length, payload}, nullptr, 0);
}

void PendingPaidAction::RegisterClass(Runtime::ClassBuilder<PendingPaidAction>& builder)
{
    builder.Field("cost", &PendingPaidAction::cost);
    builder.Field("id", &PendingPaidAction::id);
    builder.Field("payload", &PendingPaidAction::payload);
    builder.Field("priced", &PendingPaidAction::priced);
    builder.Field("ran", &PendingPaidAction::ran);
    builder.Method<&PendingPaidAction::OnPrice>("OnPrice");
}
