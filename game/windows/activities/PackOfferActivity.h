// PackOfferActivity: the pack offer features of window 88, one purchase per offer of the
// activity's offer list (the link row's elements, the offer id in the low 16 bits of their
// value; 0 = an empty place):
// - TierPackActivity (kind 5, activity 9): offers open from a privilege level; the feature closes
//   at the activity's end time;
// - LevelPackActivity (kind 7, activity 13): offers open for a band of levels (minValue <= level
//   < maxValue); a player above the band pays the full price; a level-up into a new band can be
//   prompted once (NoteOldLevel from 4/10, PromptNewBand from the main screen).
// An offer is bought when its record's done test holds (flag, or counter value). A purchase is
// 15/4 {def.id, byte offer index}. State: 1 idle, 2 an eligible offer not bought, 3 closed.
// Owned by the activity hub; main thread.
// Block 1 of the game's features.
#pragma once

#include "game/data/records/ActivityDef.h"
#include "game/data/records/LinkRow.h"
#include "game/data/records/OfferRecord.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class Window88Entry;

namespace System
{
class String;
}

struct Window88Row
{
    int32_t index;
    int32_t greyed;
    System::String* label;
};

class PackOfferActivity : public System::Object
{
public:
    static constexpr int32_t kMaxRows = 32;

    PackOfferActivity() {}

    int32_t GetState() const { return state; }
    void Init(Window88Entry* entry);
    int32_t GetRowCount() const { return rowCount; }
    const Window88Row& GetRow(int32_t index) const;
    uint8_t GetSelected() const { return selected; }
    uint8_t GetBought() const { return bought; }
    // The offer record at a place of the offer list (zeroed for an empty or missing one).
    OfferRecord OfferAt(int32_t place) const;
    static bool IsBought(const OfferRecord& offer);
    // The item and count of the offer of the last request (the gain popup after the claim).
    OfferRecord OnClaimed() const { return OfferAt(bought); }

    // The row the hub keeps selected (-1: none).
    static void SetHubSelectedRow(int32_t row) { s_HubSelectedRow = row; }
    static int32_t GetHubSelectedRow() { return s_HubSelectedRow; }

    static void RegisterClass(Runtime::ClassBuilder<PackOfferActivity>& builder);

protected:
    int32_t PlaceCount() const { return link.GetItemCount(); }
    uint16_t OfferIdAt(int32_t place) const;
    void ClearRows() { rowCount = 0; }
    void AddRow(const Window88Row& row);
    bool SendPurchase();

    int32_t state = 0;
    Window88Entry* entry = nullptr;
    ActivityDef def{};
    LinkRow link{};
    bool firstFree = true;
    uint8_t selected = 0;
    uint8_t bought = 0;

private:
    Window88Row rows[kMaxRows] = {};
    int32_t rowCount = 0;

    static inline int32_t s_HubSelectedRow = -1;
};

class TierPackActivity final : public PackOfferActivity
{
public:
    static constexpr int32_t kKind = 5;
    TierPackActivity() {}
    void InitTier(Window88Entry* entry);
    void Evaluate();
    // Returns whether 15/4 went out.
    bool Participate();
    void Tick();
    bool IsExpired() const { return expired; }

private:
    System::DateTime endTime{};
    bool expired = false;
};

class LevelPackActivity final : public PackOfferActivity
{
public:
    static constexpr int32_t kKind = 7;
    static constexpr uint16_t kActivityId = 13;
    static constexpr uint16_t kNoLevel = 65535;
    LevelPackActivity() {}
    void Evaluate();
    bool Participate();
    // The amount due for an offer at the player's level: the offer price inside the band, the
    // full price above it.
    static int32_t AmountDue(const OfferRecord& offer, uint16_t level);
    void ResetPrompt() { promptLevel = kNoLevel; }
    void NoteOldLevel(int32_t level);
    // True when the prompt was shown.
    bool PromptNewBand();
    uint16_t GetPromptLevel() const { return promptLevel; }

    // The two-button dialog of a new band (its second button opens kind 7).
    static void SetBandPrompt(void (*prompt)(uint16_t maxValue)) { s_BandPrompt = prompt; }

    // Window 88 (ActivityWindow, when loaded): Show selects the selected offer again, publishes
    // the offer rows as the option list (value: the offer place, look: greyed) and styles the
    // window's widgets. SelectOption (the option list's callback) makes the manager highlight
    // the option's place; below the offer's band start it shows the tip 38185 and keeps the
    // selection, else it selects the place and fills the goods slot, the band image (image 6,
    // shown inside the band), the price texts, the buy button (38064 with kDoneSprite once
    // bought, else 210251 with kBuySprite; its click Buy) and the level text, then redraws the
    // options. ShowGoodsTip shows the item tip of the selected offer's goods; Buy is Participate.
    static constexpr uint32_t kTooLowText = 38185;
    static constexpr uint32_t kSetCountText = 20008;
    static constexpr uint32_t kFullPriceText = 210249;
    static constexpr uint32_t kBandPriceText = 210250;
    static constexpr uint32_t kBandText = 38178;
    static constexpr uint32_t kOutOfBandPriceText = 38187;
    static constexpr uint32_t kOutOfBandText = 38186;
    static constexpr uint32_t kBoughtLabel = 38064;
    static constexpr uint32_t kBuyLabel = 210251;
    static constexpr uint32_t kLevelText = 38177;
    static constexpr const char* kDoneSprite = "btn_pack_done";
    static constexpr const char* kBuySprite = "btn_pack_buy";
    void Show();
    void SelectOption(int32_t index);
    void ShowGoodsTip();
    void Buy() { Participate(); }

private:
    static void OnOptionClicked(System::Object* target, int32_t index);
    void FillGoodsSlot(const OfferRecord& offer);

    uint16_t promptLevel = kNoLevel;

    static inline void (*s_BandPrompt)(uint16_t) = nullptr;
};
