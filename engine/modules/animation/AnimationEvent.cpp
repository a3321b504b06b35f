/*
 * Passes the event's stored fields to a Transfer in one fixed order; names and order form the
 * stored record, so existing clips depend on both, and the runtime fields stay out.
 */
#include "engine/modules/animation/AnimationEvent.h"

#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"

void AnimationEvent::TransferFields(Transfer& transfer)
{
    TransferField(transfer, "time", time);
    TransferField(transfer, "functionName", functionName);
    TransferField(transfer, "data", stringParameter);
    TransferPPtr(transfer, "objectReferenceParameter", "PPtr<Object>", objectReferenceParameter);
    TransferField(transfer, "floatParameter", floatParameter);
    TransferField(transfer, "intParameter", intParameter);
    TransferField(transfer, "messageOptions", messageOptions);
}
