#include "game/features/paid/PurchaseOfferMgr.h"

#include "platform/runtime/ClassBuilder.h"

void PurchaseOfferMgr::NoteShortage(int32_t code, int32_t kind)
{
    ++shortages;
    shortageCode = code;
    shortageKind = kind;
}

void PurchaseOfferMgr::RegisterClass(Runtime::ClassBuilder<PurchaseOfferMgr>& builder)
{
    builder.Field("confirms", &PurchaseOfferMgr::confirms);
    builder.Field("limitOffers", &PurchaseOfferMgr::limitOffers);
}

void ShowNotEnough(int32_t code, int32_t kind)
{
    PurchaseOfferMgr::get_Instance()->NoteShortage(code, kind);
}
