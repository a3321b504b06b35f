// ShopWindow: window 80, the shop, one shell for every shop kind. Each kind's logic is a page
// (ShopPages.h) made on the first show of its kind and kept; kinds without a page (5, values
// outside the list, and kind 1, whose page is not here yet) keep the page that was current. The window keeps what the pages and the shop manager hand it (the shown sections,
// the tab row's labels and highlight, the header's title, label slots, highlight and currency
// slots, the second header's label slots, highlight and currency slots, the note and action
// texts, the icon panel, the
// switch panel's title, labels, actions, selected flags, options and texts, the markers, the
// list's item count, the status text, the refresh timer and button texts; the redraws of its view and goods
// and the bag window's word that the trade-in picks changed, counted); how the window draws them
// comes with its layout. The refresh button's press runs ShopMgr::OnRefreshClicked. Main thread.
// Block 9 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"
#include "game/windows/shop/ShopPages.h"

#include <cstdint>

namespace System
{
class String;
}
namespace NuvraEngine::Events
{
class EngineAction;
}

class ShopWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 80;
    static constexpr int32_t kBagWindowId = 71;
    static constexpr int32_t kTabButtonCount = 4;
    static constexpr int32_t kSwitchCount = 5;
    static constexpr int32_t kCurrencySlotCount = 2;
    static constexpr int32_t kHeaderLabelCount = 3;
    static constexpr int32_t kMarkerACount = 4;
    static constexpr int32_t kMarkerBCount = 3;

    void RefreshView() { ++viewRefreshes; }
    void RefreshGoods() { ++goodsRefreshes; }
    void SetStatusText(System::String* text) { statusText = text; }
    void SetRefreshTimerText(System::String* text) { timerText = text; }
    void SetRefreshButton(System::String* text) { refreshButtonText = text; }
    void PressRefreshButton();

    int32_t GetViewRefreshCount() const { return viewRefreshes; }
    int32_t GetGoodsRefreshCount() const { return goodsRefreshes; }
    int32_t GetPickChangeCount() const { return pickChanges; }
    System::String* GetStatusText() const { return statusText; }
    System::String* GetRefreshTimerText() const { return timerText; }
    System::String* GetRefreshButtonText() const { return refreshButtonText; }

    // The window's object's name (a loaded window 80 is named by its prefab, "UI080").
    System::String* GetWindowName() override;

    // ---- The pages. args: [shop kind, value A, value B] or [kind, A, B, 1, tab, mode].
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnVisible(bool visible) override;
    ShopPage* GetCurrentPage() const { return static_cast<ShopPage*>(currentPage); }
    void EnterPage();
    void RefreshPage();
    void NotifyPicksChanged();
    void NotifyTradeDone();
    void OnHome();
    void OnBack();
    void OnTabClick(NuvraEngine::GameObject* clicked);
    void OnModeClick(NuvraEngine::GameObject* clicked);

    // ---- What the pages show.
    void SetSections(int32_t mask) { sections = mask; }
    bool IsSectionShown(ShopSection section) const;
    // The list's item count (two items per line): the current entries (kind 6: the stock), and
    // two under the list header but for kinds 7 to 10; a kept state is used up here (kind 6
    // always starts at the top).
    void RefreshList();
    void ScrollListTop() { ++scrollsToTop; }
    void SetTabLabels(const int32_t (&textIds)[kTabButtonCount]);
    void HighlightTabButton(int32_t index);
    void SetHeaderTitle(uint32_t textId);
    void SetIconLabel(int16_t iconId, uint32_t textId);
    void SetSwitchPanelTitle(int16_t iconId, uint32_t textId);
    void SetSwitchLabels(const uint32_t (&textIds)[kSwitchCount]);
    void SetSwitchListener(ShopSwitch which, NuvraEngine::Events::EngineAction* action);
    // A click on a switch button: its action, if it has one.
    void PressSwitch(ShopSwitch which);
    void SetSwitchSelected(ShopSwitch which, bool flag);
    void SetSwitchPanelOptions(bool showFirst, bool showSecond, uint16_t firstItem, uint16_t secondItem);
    // The option texts change only while their option shows; the note always.
    void SetSwitchPanelTexts(System::String* first, System::String* second, System::String* note);
    // The header's label slots (a page's tabs or modes; the second header's while the shop holds
    // kind 6, else the main header's): text id 0 leaves a slot empty; the highlighted slot is the
    // page's current one (an index outside the slots raises).
    void SetCurrencyLabels(const int32_t (&textIds)[kHeaderLabelCount]);
    void HighlightHeaderLabel(int32_t index);
    // The note panel's text; the action panel's text.
    void SetNoteText(uint32_t textId);
    void SetActionText(uint32_t textId);
    // The second header's currency slots.
    void SetCurrencyBIcons(const uint16_t (&itemIds)[kCurrencySlotCount]);
    void SetCurrencyBAmounts(const uint32_t (&values)[kCurrencySlotCount]);
    void SetCurrencyIcons(const uint16_t (&itemIds)[kCurrencySlotCount]);
    void SetCurrencyAmounts(const uint32_t (&values)[kCurrencySlotCount]);
    // An index outside the markers does nothing.
    void SetMarkerAVisible(int32_t index, bool visible);
    void SetMarkerBVisible(int32_t index, bool visible);
    // Every marker of both rows hidden.
    void HideMarkers();

    int32_t GetSections() const { return sections; }
    int32_t GetListCount() const { return listCount; }
    int32_t GetScrollsToTop() const { return scrollsToTop; }
    int32_t GetTabLabel(int32_t index) const;
    int32_t GetHighlightedTab() const { return highlightedTab; }
    // The text id of a header label slot (0 for an empty slot or one outside them).
    int32_t GetHeaderLabel(int32_t index) const;
    int32_t GetHighlightedHeaderLabel() const { return highlightedHeaderLabel; }
    System::String* GetNoteText() const { return noteText; }
    int32_t GetHeaderBLabel(int32_t index) const;
    int32_t GetHighlightedHeaderBLabel() const { return highlightedHeaderBLabel; }
    System::String* GetActionText() const { return actionText; }
    uint16_t GetCurrencyBIcon(int32_t slot) const;
    uint32_t GetCurrencyBAmount(int32_t slot) const;
    System::String* GetHeaderTitle() const { return headerTitle; }
    System::String* GetIconText() const { return iconText; }
    System::String* GetSwitchPanelTitle() const { return switchTitle; }
    System::String* GetSwitchLabel(ShopSwitch which) const;
    bool IsSwitchSelected(ShopSwitch which) const;
    bool IsOptionShown(int32_t index) const;
    uint16_t GetOptionItem(int32_t index) const;
    System::String* GetOptionText(int32_t index) const;
    System::String* GetSwitchNote() const { return switchNote; }
    uint16_t GetCurrencyIcon(int32_t slot) const;
    uint32_t GetCurrencyAmount(int32_t slot) const;
    bool IsMarkerAVisible(int32_t index) const;
    bool IsMarkerBVisible(int32_t index) const;

    static void RegisterClass(Runtime::ClassBuilder<ShopWindow>& builder);

private:
    int32_t viewRefreshes = 0;
    int32_t goodsRefreshes = 0;
    System::String* statusText = nullptr;
    System::String* timerText = nullptr;
    System::String* refreshButtonText = nullptr;
    int32_t pickChanges = 0;
    // The page of the current shop kind, and one slot per kind with a page (made on first use).
    System::Object* currentPage = nullptr;
    System::ArrayOf<System::Object*>* pages = nullptr;
    int32_t sections = 0;
    int32_t listCount = 0;
    int32_t scrollsToTop = 0;
    System::ArrayOf<int32_t>* tabLabels = nullptr;
    int32_t highlightedTab = -1;
    System::String* headerTitle = nullptr;
    int16_t iconId = 0;
    System::String* iconText = nullptr;
    int16_t switchIconId = 0;
    System::String* switchTitle = nullptr;
    System::ArrayOf<System::String*>* switchLabels = nullptr;
    System::ArrayOf<System::Object*>* switchActions = nullptr;
    System::ArrayOf<bool>* switchSelected = nullptr;
    System::ArrayOf<bool>* optionShown = nullptr;
    System::ArrayOf<uint16_t>* optionItems = nullptr;
    System::ArrayOf<System::String*>* optionTexts = nullptr;
    System::String* switchNote = nullptr;
    System::ArrayOf<uint16_t>* currencyIcons = nullptr;
    System::ArrayOf<uint32_t>* currencyAmounts = nullptr;
    System::ArrayOf<bool>* markersA = nullptr;
    System::ArrayOf<bool>* markersB = nullptr;
    System::ArrayOf<int32_t>* headerLabels = nullptr;
    int32_t highlightedHeaderLabel = -1;
    System::String* noteText = nullptr;
    System::ArrayOf<int32_t>* headerBLabels = nullptr;
    int32_t highlightedHeaderBLabel = -1;
    System::String* actionText = nullptr;
    System::ArrayOf<uint16_t>* currencyBIcons = nullptr;
    System::ArrayOf<uint32_t>* currencyBAmounts = nullptr;

    bool OnSecondHeader() const;

    void EnsureState();
};
