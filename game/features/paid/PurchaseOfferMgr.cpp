/*
 * Holds the current purchase request, the quoted offer and counters of what was presented. The
 * request must be set before a query or SendAction, since both send the stored target id.
 * CanAfford is a separate step that SendAction does not run.
 */
#include "game/features/paid/PurchaseOfferMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ClassBuilder.h"

void PurchaseOfferMgr::SetRequest(uint8_t kind, uint32_t target)
{
    requestKind = kind;
    targetId = target;
}

void PurchaseOfferMgr::SendTarget(uint8_t group, uint8_t subtype) const
{
    PacketCodec::WriteUInt32(targetId);
    NetClient::Send(group, subtype, true);
}

void PurchaseOfferMgr::SendQuery6()
{
    SendTarget(kStageGroup, kStageQuote);
}

void PurchaseOfferMgr::SendQuery19()
{
    SendTarget(kActivityGroup, kActivityQuote);
}

void PurchaseOfferMgr::SendAction()
{
    if (requestKind == kStageKind)
        SendTarget(kStageGroup, kStageBuy);
    else if (requestKind == kActivityKind)
        SendTarget(kActivityGroup, kActivityBuy);
}

// The confirm, limit and shortage counters are kept, as is the last shortage.
void PurchaseOfferMgr::Clear()
{
    requestKind = 0;
    targetId = 0;
    offer = {};
}

// Maps the offer's cost type to a resource: type 2 with price 50 checks resource 3, so 50 passes,
// while 49 reports the shortage and returns false. An offer of kind 0, as after Clear, passes.
bool PurchaseOfferMgr::CanAfford() const
{
    uint8_t resource = 0;
    if (offer.kind == 1)
        resource = 1;
    else if (offer.kind == 2)
        resource = kMoneyResource;
    else
        return true;
    if (PlayerDataMgr::get_Instance()->GetResourceAmount(resource) >= offer.price)
        return true;
    ShowNotEnough(0, resource);
    return false;
}

void PurchaseOfferMgr::ShowConfirm()
{
    // Counted even when no presenter is installed.
    ++confirms;
    if (s_Presenter.confirm != nullptr)
        s_Presenter.confirm();
}

void PurchaseOfferMgr::ShowLimitOffer()
{
    ++limitOffers;
    if (s_Presenter.limitOffer != nullptr)
        s_Presenter.limitOffer();
}

void PurchaseOfferMgr::NoteShortage(int32_t code, int32_t kind)
{
    ++shortages;
    shortageCode = code;
    shortageKind = kind;
}

void PurchaseOfferMgr::RegisterClass(Runtime::ClassBuilder<PurchaseOfferMgr>& builder)
{
    builder.Field("requestKind", &PurchaseOfferMgr::requestKind);
    builder.Field("targetId", &PurchaseOfferMgr::targetId);
    builder.Field("confirms", &PurchaseOfferMgr::confirms);
    builder.Field("limitOffers", &PurchaseOfferMgr::limitOffers);
}

void ShowNotEnough(int32_t code, int32_t kind)
{
    // Recorded before presenting, so the presenter can already read the new code and kind.
    PurchaseOfferMgr::get_Instance()->NoteShortage(code, kind);
    PurchaseOfferMgr::PresentShortage(kind);
}
