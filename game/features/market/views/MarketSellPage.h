// MarketSellPage: the sell page of window 74 (page 1): the player's five listing slots, the bag
// items of a category that may be posted, the price typed for the chosen one, and withdrawing a
// listing. Entering it asks for the slot state, chooses category 0 (two category buttons, the
// third hidden), lights the tab's look, shows panels 2 and 8 and binds the withdraw button
// (MarketMgr::SendWithdraw) and the post button (Post). Slot 0 is always usable, slots 1 and 2
// by the slot level (the extra slots bought), slots 3 and 4 by the player's marks 27 and 28; a
// locked slot 1 or 2 offers the slot's purchase, a locked 3 or 4 opens window 80 on its page of
// the marks ([1, 1, 0]). The typed price is read as an unsigned 32-bit decimal of digits only
// (no sign, no blank; a value past 32 bits is refused) and raised to 10 when below; anything
// else shows text 28107 and posts nothing. Messages: style 7. Main thread.
// Block 8 of the game's windows.
#pragma once

#include "game/features/market/views/IMarketPage.h"
#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

class MarketWindow;

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

class MarketSellPage final : public IMarketPage, public IMarketCategoryPage
{
public:
    static constexpr int32_t kPanelMask = 10;
    static constexpr int32_t kSlotCount = 5;
    static constexpr int32_t kCategoryCount = 3;
    static constexpr uint32_t kNoItemText = 20171;
    static constexpr uint32_t kNoPriceText = 20490;
    static constexpr uint32_t kBadPriceText = 28107;
    static constexpr int32_t kMarkSlot3 = 27;
    static constexpr int32_t kMarkSlot4 = 28;
    static constexpr int32_t kMarkShopWindow = 80;
    static constexpr uint32_t kEmptySlotText = 20484;
    static constexpr uint32_t kLockedSlotText = 20483;
    static constexpr uint32_t kLockedSlot3Text = 21062;
    static constexpr uint32_t kLockedSlot4Text = 21063;
    static constexpr int32_t kShareChannel = 1;

    explicit MarketSellPage(MarketWindow* window);

    void Close() override;
    void Refresh() override;
    void Enter() override;
    void OnTabClick(NuvraEngine::GameObject* tab) override;
    void OnCategoryClick(NuvraEngine::GameObject* button) override;
    IMarketCategoryPage* AsCategoryPage() override { return this; }
    // Slot 0 to 4: its listing (the row chooses it, the item shows its tip, the share button
    // shares it in the chat) or the empty slot (text 20484, or the lock's text: 20483 for slots
    // 1 and 2 past the slot level, 21062 and 21063 for slots 3 and 4 without marks 27 and 28),
    // whose row chooses it and offers category 0.
    void FillListingRow(int32_t slot, MarketListingRowWidgets* row) override;
    void OnRowAction(int32_t slot, int32_t kind) override;

    // An empty slot chosen: category 0's items offered with the post panel, unless the slot is
    // locked.
    void SelectDefaultCategory();
    // True (and the unlock offer or window 80 shown) when the selected slot cannot be used; a
    // slot outside 0-4 is locked without more.
    bool CheckSlotLocked();
    // The market's usable sale slots (MarketMgr::GetSaleSlotCount).
    int32_t GetUsableSlotCount() const;
    void Post();
    int32_t GetCategory() const { return category; }

    // The decimal digits of text as an unsigned 32-bit value; false for an empty text, any other
    // character or a value past 32 bits.
    static bool ParsePrice(System::String* text, uint32_t& value);

    static void RegisterClass(Runtime::ClassBuilder<MarketSellPage>& builder);

private:
    // After the tip or the share of a slot's listing: the buy tab, the slot chosen, the list
    // redrawn, the market's state let go.
    void AfterListingShown(int32_t slot);
    // The bag's entries of the category handed to the market as the sellable items; their count.
    int32_t OfferCategory(int32_t value);
    static bool HasMark(int32_t mark);

    int32_t unused = 0;
    System::ArrayOf<int32_t>* categoryTextIds = nullptr;
    int32_t category = 0;
    int32_t panelMask = kPanelMask;
    MarketWindow* window;
};
