// PurchaseOfferMgr: the one purchase offer the server made last, a plain singleton: its resource
// kind, price, used count and limit (SetOffer), and the two ways of presenting it: the purchase
// confirmation (ShowConfirm) and the offer for a reached limit (ShowLimitOffer), each counted with
// the offer it showed; their dialogs come with the purchase windows. ShowNotEnough keeps the code
// and resource kind of the last shortage it was asked to present, counted (the shortage's
// message or offer comes with those windows too). Main thread.
// Block 1 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

struct PurchaseOffer
{
    uint8_t kind;
    uint32_t price;
    uint8_t used;
    uint8_t limit;
};

class PurchaseOfferMgr final : public Singleton<PurchaseOfferMgr>
{
public:
    PurchaseOfferMgr() {}

    void SetOffer(uint8_t kind, uint32_t price, uint8_t used, uint8_t limit) { offer = {kind, price, used, limit}; }
    const PurchaseOffer& GetOffer() const { return offer; }
    void ShowConfirm() { ++confirms; }
    void ShowLimitOffer() { ++limitOffers; }
    int32_t GetConfirmCount() const { return confirms; }
    int32_t GetLimitOfferCount() const { return limitOffers; }

    void NoteShortage(int32_t code, int32_t kind);
    int32_t GetShortageCount() const { return shortages; }
    int32_t GetShortageCode() const { return shortageCode; }
    int32_t GetShortageKind() const { return shortageKind; }

    static void RegisterClass(Runtime::ClassBuilder<PurchaseOfferMgr>& builder);

private:
    PurchaseOffer offer{};
    int32_t confirms = 0;
    int32_t limitOffers = 0;
    int32_t shortages = 0;
    int32_t shortageCode = 0;
    int32_t shortageKind = 0;
};

// The not-enough message or offer for a shortage of the resource kind.
void ShowNotEnough(int32_t code, int32_t kind);
