// PurchaseOfferMgr: the purchase of one more use of a limited action, a plain singleton. A window
// names the action (SetRequest: the kind, 0 for the stage actions of group 6, 1 for the timed
// activity's of group 19, and the action's target id) and asks for the quote (SendQuery6: 6/7,
// SendQuery19: 19/8, each with the target id as UInt32). The server's reply stores the quote, the
// offer (SetOffer: cost type, price, used count and limit), and presents it: the purchase
// confirmation (ShowConfirm) or the offer for a reached limit (ShowLimitOffer), each counted and
// drawn by the dialogs the shop installs (SetPresenter; without them the offer is only kept).
// SendAction buys the use (6/8 or 19/9 with the target id; other kinds send nothing) and Clear
// forgets request and quote. CanAfford checks the price against the player's amount of the cost
// type (1: resource 1, 2: the money, resource 3; others always pass) and presents the shortage of
// resource 1 or 3. ShowNotEnough keeps the code and resource kind of the last shortage it was
// asked to present, counted, and presents it through the installed presenter. Main thread.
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
    static constexpr uint8_t kStageKind = 0;
    static constexpr uint8_t kActivityKind = 1;
    static constexpr uint8_t kStageGroup = 6;
    static constexpr uint8_t kStageQuote = 7;
    static constexpr uint8_t kStageBuy = 8;
    static constexpr uint8_t kActivityGroup = 19;
    static constexpr uint8_t kActivityQuote = 8;
    static constexpr uint8_t kActivityBuy = 9;
    static constexpr uint8_t kMoneyResource = 3;

    // How an offer and a shortage reach the player (drawn by a higher feature); a null member
    // draws nothing.
    struct Presenter
    {
        void (*confirm)();
        void (*limitOffer)();
        void (*shortage)(int32_t kind);
    };
    static void SetPresenter(const Presenter& presenter) { s_Presenter = presenter; }
    static void PresentShortage(int32_t kind)
    {
        if (s_Presenter.shortage != nullptr)
            s_Presenter.shortage(kind);
    }

    PurchaseOfferMgr() {}

    void SetRequest(uint8_t kind, uint32_t targetId);
    uint8_t GetRequestKind() const { return requestKind; }
    uint32_t GetTargetId() const { return targetId; }
    void SendQuery6();
    void SendQuery19();
    void SendAction();
    void Clear();

    void SetOffer(uint8_t kind, uint32_t price, uint8_t used, uint8_t limit) { offer = {kind, price, used, limit}; }
    const PurchaseOffer& GetOffer() const { return offer; }
    bool IsUsedUp() const { return offer.used == offer.limit; }
    bool CanAfford() const;
    void ShowConfirm();
    void ShowLimitOffer();
    int32_t GetConfirmCount() const { return confirms; }
    int32_t GetLimitOfferCount() const { return limitOffers; }

    void NoteShortage(int32_t code, int32_t kind);
    int32_t GetShortageCount() const { return shortages; }
    int32_t GetShortageCode() const { return shortageCode; }
    int32_t GetShortageKind() const { return shortageKind; }

    static void RegisterClass(Runtime::ClassBuilder<PurchaseOfferMgr>& builder);

private:
    static inline Presenter s_Presenter{};

    void SendTarget(uint8_t group, uint8_t subtype) const;

    uint8_t requestKind = 0;
    uint32_t targetId = 0;
    PurchaseOffer offer{};
    int32_t confirms = 0;
    int32_t limitOffers = 0;
    int32_t shortages = 0;
    int32_t shortageCode = 0;
    int32_t shortageKind = 0;
};

// The not-enough message or offer for a shortage of the resource kind.
void ShowNotEnough(int32_t code, int32_t kind);
