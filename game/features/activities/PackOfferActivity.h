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

namespace NuvraEngine::Events
{
class EngineAction;
}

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

// What window 88 shows of a pack offer's selected offer: the goods in item slot 1 (goodsId 0: the
// slot and text 3 are left as they are), the texts by index (null: left as it is), image 6 (shown
// or hidden when setsBandImage) and button 1 (text 38064 and the disabled sprite once done, else
// text 210251 and the enabled sprite; its click buyClick).
struct PackOfferPage
{
    static constexpr int32_t kTextCount = 7;
    uint16_t goodsId = 0;
    int32_t goodsQuality = 0;
    uint8_t goodsKind = 0;
    // The count's text when set, else goodsCount as a number.
    System::String* goodsCountText = nullptr;
    uint32_t goodsCount = 0;
    System::String* goodsName = nullptr;
    NuvraEngine::Events::EngineAction* goodsClick = nullptr;
    System::String* texts[kTextCount] = {};
    bool setsBandImage = false;
    bool bandImageActive = false;
    bool buyDone = false;
    NuvraEngine::Events::EngineAction* buyClick = nullptr;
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

    static constexpr uint32_t kSetCountText = 20008;
    static constexpr uint32_t kFullPriceText = 210249;
    static constexpr uint32_t kBandPriceText = 210250;
    static constexpr uint32_t kBoughtLabel = 38064;
    static constexpr uint32_t kBuyLabel = 210251;
    // The item tip of the selected offer's goods (item slot 1's click).
    void ShowGoodsTip();

protected:
    // Tells the loaded window 88 the offers of the kind are shown (it styles them).
    static void StylePackWindow(int32_t kind);
    // The offers as window 88's option list (value: the place, look: greyed), its clicks to the
    // callback.
    void PublishOfferOptions(void (*callback)(System::Object* target, int32_t index));
    // Item slot 1 with the offer's goods (icon, grade, count or its kind's text, kind mark; its
    // click ShowGoodsTip) and text 3 with their name; nothing for goods the tables lack.
    void FillGoodsSlot(const OfferRecord& offer, PackOfferPage& page);
    // Tells the loaded window 88 the selected offer's page.
    static void ShowPage(const PackOfferPage& page);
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
    // Closes the feature once its end has passed; window 88's text 1 shows the days and clock
    // left.
    void Tick();
    bool IsExpired() const { return expired; }

    static constexpr uint32_t kTierNeededText = 38059;
    static constexpr uint32_t kTierText = 38062;
    // Window 88, when loaded (it lays the page out): Show selects the selected offer again, publishes
    // the offers as the option list and styles the window. SelectOption (the option list's
    // callback) selects the place and fills the goods slot, the prices (texts 4 and 5), the
    // privilege needed (text 2), the buy button (its click Buy) and the privilege text (text 6),
    // then redraws the options.
    void Show();
    void SelectOption(int32_t index);
    void Buy() { Participate(); }

private:
    static void OnOptionClicked(System::Object* target, int32_t index);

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

    // The two-button dialog of a new band: title 38175, text 38176 followed by the band's end,
    // its second button labelled 20001 opens window 88 at kind 7 (OpenFromPrompt). An installed
    // prompt replaces it.
    static void SetBandPrompt(void (*prompt)(uint16_t maxValue)) { s_BandPrompt = prompt; }
    static void ShowBandPrompt(uint16_t maxValue);
    static void OpenFromPrompt(System::Object* dialog, int32_t value);
    static constexpr uint32_t kBandPromptTitle = 38175;
    static constexpr uint32_t kBandPromptText = 38176;
    static constexpr uint32_t kBandPromptLabel = 20001;
    static constexpr int32_t kBandPromptAlignment = 4;

    // Window 88, when loaded (it lays the page out): Show selects the selected offer again, publishes
    // the offer rows as the option list (value: the offer place, look: greyed) and styles the
    // window's widgets. SelectOption (the option list's callback) makes the manager highlight
    // the option's place; below the offer's band start it shows the tip 38185 and keeps the
    // selection, else it selects the place and fills the goods slot, the band image (image 6,
    // shown inside the band), the price texts, the buy button (ShowBuyButton; its click Buy) and the
    // level text, then redraws the options. Buy is Participate.
    static constexpr uint32_t kTooLowText = 38185;
    static constexpr uint32_t kBandText = 38178;
    static constexpr uint32_t kOutOfBandPriceText = 38187;
    static constexpr uint32_t kOutOfBandText = 38186;
    static constexpr uint32_t kLevelText = 38177;
    void Show();
    void SelectOption(int32_t index);
    void Buy() { Participate(); }

private:
    static void OnOptionClicked(System::Object* target, int32_t index);

    uint16_t promptLevel = kNoLevel;

    static inline void (*s_BandPrompt)(uint16_t) = nullptr;
};
