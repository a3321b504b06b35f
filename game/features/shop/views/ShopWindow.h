// ShopWindow: window 80, the shop, one shell for every shop kind. Each kind's logic is a page
// (ShopPages.h) made on the first show of its kind and kept; kinds without a page (5 and values
// outside the list) keep the page that was current. The window keeps what the pages and the shop
// manager hand it (the shown sections, the tab row's labels and highlight, the header's title,
// mark, label slots, highlight and currency slots, the second header's title, mark, label slots,
// highlight and currency slots, the info panel, the note and action texts, the icon panel, the
// switch panel's title, labels, actions, selected flags, options, texts and notice, the markers,
// the list's item count, the action panel's second text (the mystery shop's refresh timer) and
// button text; the redraws after replies and the bag window's word that the trade-in picks
// changed, counted); how the window draws them comes with its layout (the amounts, the tab row's
// and the main header's labels are drawn into the texts of their names). With a recycling list
// set (SetList), the list takes the item count, two a line, and its lines (ShopListLine) are
// drawn by the current page; the list header over line 0 shows and hides as the pages say. The
// action button's press runs ShopMgr::OnRefreshClicked. The window follows the shop manager's
// change events: from OnInit (or its first show) until its object is destroyed it hears the
// redraws of a loaded window 80 (ShopChange), while shown those of a shown one (ShopShownChange);
// joining twice is joining once. Its show arguments are handed to the manager when it opens
// (ShopMgr::OpenKind). Main thread.
// Block 9 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"
#include "game/features/events/HubChannel.h"
#include "game/features/shop/ShopMgr.h"
#include "game/features/shop/views/ShopPages.h"

#include <cstdint>
#include <span>

namespace System
{
class String;
}
namespace NuvraEngine::Events
{
class EngineAction;
}
namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Text;
}
} // namespace NuvraEngine
class LoopScrollList;

class ShopWindow final : public WindowBase, public IGameEventListener<ShopChange>, public IGameEventListener<ShopShownChange>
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
    static constexpr uint32_t kProgressText = 20205;

    // Window 80 while it is registered and of this class, else null.
    static ShopWindow* Find();

    // The manager's redraws (ShopRedraw bits, in their order).
    void OnGameEvent(ShopChange change) override { Redraw(change.redraw); }
    void OnGameEvent(ShopShownChange change) override { Redraw(change.redraw); }
    void Redraw(uint8_t redraw);
    // Leaves the manager's events.
    void OnDestroy();

    // After a server reply: the current page refreshed (RefreshPage); the list recounted and
    // its lines drawn again where it stands.
    void RefreshView();
    void RefreshGoods();
    void SetSwitchPanelNotice(System::String* text) { statusText = text; }
    void SetActionText2(System::String* text) { timerText = text; }
    void SetRefreshButton(System::String* text) { refreshButtonText = text; }
    void PressRefreshButton();
    // Every frame while the window is active: the mystery shop's refresh countdown, the status
    // text's expiry, the timed goods' windows.
    void Update();

    int32_t GetViewRefreshCount() const { return viewRefreshes; }
    int32_t GetGoodsRefreshCount() const { return goodsRefreshes; }
    int32_t GetPickChangeCount() const { return pickChanges; }
    System::String* GetSwitchPanelNotice() const { return statusText; }
    System::String* GetActionText2() const { return timerText; }
    System::String* GetRefreshButtonText() const { return refreshButtonText; }

    // The window's object's name (a loaded window 80 is named by its prefab, "UI080").
    System::String* GetWindowName() override;

    // ---- The pages. args: [shop kind, value A, value B] or [kind, A, B, 1, tab, mode]. The
    // arrays come from other windows and event scripts: none or an empty one does nothing; value
    // A and B missing from a short one are 0; the tab and the mode are taken only with the fourth
    // value set (neither 0 nor the largest 32-bit value), each only when the array holds it.
    static constexpr int32_t kNoOption = 2147483647;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    // Once, after the window is loaded: the list set up and the list header placed in it.
    void OnInit() override;
    void OnVisible(bool visible) override;
    ShopPage* GetCurrentPage() const { return static_cast<ShopPage*>(currentPage); }
    void EnterPage();
    void RefreshPage();
    void NotifyPicksChanged();
    void NotifyTradeDone();
    // Home (Leave) and back (Close): the page's own step, the bag's picks cleared, window 84
    // hidden; back hides window 71 too, home only for the trade-in mode (32) of kind 2, or of
    // kind 255 when the window last taken off the navigation top is not this one.
    static constexpr int32_t kDetailWindowId = 84;
    static constexpr uint8_t kTradeInMode = 32;
    void OnHome();
    void OnBack();
    void Leave() { OnHome(); }
    void Close() { OnBack(); }
    void OnTabClick(NuvraEngine::GameObject* clicked);
    void OnModeClick(NuvraEngine::GameObject* clicked);

    // ---- What the pages show.
    void SetSections(int32_t mask) { sections = mask; }
    bool IsSectionShown(ShopSection section) const;
    // The list's item count (two items per line): the current entries (kind 6: the stock), and
    // two under the list header but for kinds 7 to 10; a kept state is used up here (kind 6
    // always starts at the top).
    void RefreshList();
    // The list back at its first line (its lines drawn again).
    void ScrollListTop();
    // The list's lines drawn again where it stands (after a reply changed the entries).
    void RefreshListKeepScroll();
    // The recycling list of the entries (two items a line; each line's ShopListLine asks the
    // current page to fill it) and the header object over its first line; none: the counts only.
    void SetList(LoopScrollList* entries, NuvraEngine::GameObject* header);
    LoopScrollList* GetList() const { return list; }
    void SetListHeaderVisible(bool visible);
    // The list at the line of an item (its lines drawn again).
    void ScrollListTo(int32_t item);
    // The list header shows while the chosen entry is one of the first three; else it stays.
    void UpdateListHeader();
    // The list header goes under the list child of this name (none found: it stays where it is).
    static constexpr const char* kListHeaderHolderName = "ListHeaderHolder";
    void AttachListHeader();
    bool IsListHeaderVisible() const { return listHeaderShown; }
    // The array setters below take the caller's array as it comes: when its length is not the
    // widgets' count, the shorter of the two is used (the rest of the widgets keep what they
    // showed) and one warning is logged.
    // Tab-row buttons: text id 0 hides the button.
    void SetTabLabels(std::span<const int32_t> textIds);
    bool IsTabButtonShown(int32_t index) const { return GetTabLabel(index) != 0; }
    void HighlightTabButton(int32_t index);
    void SetHeaderTitle(uint32_t textId);
    void SetHeaderBTitle(uint32_t textId);
    // The main and the second header's mark objects.
    void SetHeaderMarkVisible(bool visible) { headerMarkShown = visible; }
    void SetHeaderBMarkVisible(bool visible) { headerBMarkShown = visible; }
    bool IsHeaderMarkVisible() const { return headerMarkShown; }
    bool IsHeaderBMarkVisible() const { return headerBMarkShown; }
    System::String* GetHeaderBTitle() const { return headerBTitle; }
    void SetIconLabel(int16_t iconId, uint32_t textId);
    void SetSwitchPanelTitle(int16_t iconId, uint32_t textId);
    void SetSwitchLabels(std::span<const uint32_t> textIds);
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
    void SetCurrencyLabels(std::span<const int32_t> textIds);
    void HighlightHeaderLabel(int32_t index);
    // The note panel's text; the action panel's text.
    void SetNoteText(uint32_t textId);
    void SetActionText(uint32_t textId);
    // The second header's currency slots.
    void SetCurrencyBIcons(std::span<const uint16_t> itemIds);
    void SetCurrencyBAmounts(std::span<const uint32_t> values);
    // Currency slots: item 0 hides the slot; item 1's slot has the button that opens window 78
    // (PressCurrencyButton), any other item's none.
    void SetCurrencyIcons(std::span<const uint16_t> itemIds);
    bool IsCurrencySlotShown(int32_t slot) const { return GetCurrencyIcon(slot) != 0; }
    bool HasCurrencyButton(int32_t slot) const { return GetCurrencyIcon(slot) == 1; }
    void PressCurrencyButton(int32_t slot);
    void SetCurrencyAmounts(std::span<const uint32_t> values);
    // The info panel: the progress text (text 20205 with the value and the maximum, 1 for a
    // maximum of 0) and its fill (value / that maximum); texts 1, 3 and 4; the value text (the
    // text formatted with a number); the button's label and action (replacing the last one; a
    // press runs it); the name of its picture.
    void SetProgress(int32_t value, int32_t max);
    void SetInfoText1(uint32_t textId);
    void SetInfoText3(uint32_t textId);
    void SetInfoText4(uint32_t textId);
    void SetInfoValueText(uint32_t textId, float value);
    void SetInfoButton(uint32_t textId, NuvraEngine::Events::EngineAction* action);
    void PressInfoButton();
    void SetInfoPicture(System::String* name) { infoPicture = name; }
    System::String* GetProgressText() const { return progressText; }
    float GetProgressFill() const { return progressFill; }
    // Info text 1, 3 or 4 (null for another number or one not set).
    System::String* GetInfoText(int32_t number) const;
    System::String* GetInfoValueText() const { return infoValueText; }
    System::String* GetInfoButtonLabel() const { return infoButtonLabel; }
    System::String* GetInfoPicture() const { return infoPicture; }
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

    // The header's amount texts of currency slots 0 and 1, the window's children of these names
    // (found on first use; none: not drawn): each shows its slot's amount in decimals whenever
    // the page sets the amounts.
    static constexpr const char* kCurrencyAmountNames[kCurrencySlotCount] = {"Amount1", "Amount2"};
    NuvraEngine::UI::Text* GetCurrencyAmountText(int32_t slot);
    // The tab-row buttons' labels and the main header's label slots, children of these names
    // (found on first use; none: not drawn): a label of text id 0 is hidden, any other shows its
    // text.
    static constexpr const char* kTabLabelNames[kTabButtonCount] = {"TabLabel0", "TabLabel1", "TabLabel2", "TabLabel3"};
    static constexpr const char* kHeaderLabelNames[kHeaderLabelCount] = {"HeaderLabel0", "HeaderLabel1", "HeaderLabel2"};
    NuvraEngine::UI::Text* GetTabLabelText(int32_t index);
    NuvraEngine::UI::Text* GetHeaderLabelText(int32_t index);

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
    System::String* headerBTitle = nullptr;
    bool headerMarkShown = false;
    bool headerBMarkShown = false;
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
    System::String* progressText = nullptr;
    float progressFill = 0.0f;
    System::String* infoText1 = nullptr;
    System::String* infoText3 = nullptr;
    System::String* infoText4 = nullptr;
    System::String* infoValueText = nullptr;
    System::String* infoButtonLabel = nullptr;
    System::Object* infoAction = nullptr;
    System::String* infoPicture = nullptr;
    LoopScrollList* list = nullptr;
    NuvraEngine::GameObject* listHeader = nullptr;
    bool listHeaderShown = false;
    System::ArrayOf<NuvraEngine::UI::Text*>* currencyAmountTexts = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* tabLabelTexts = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* headerLabelTexts = nullptr;

    // The named child text at index of a row of names, looked up once into cache.
    NuvraEngine::UI::Text* NamedText(System::ArrayOf<NuvraEngine::UI::Text*>*& cache, const char* const* names,
                                     int32_t count, int32_t index);
    // Draws the label texts of a row: id 0 hidden, others shown with their text.
    void DrawLabels(System::ArrayOf<int32_t>* ids, NuvraEngine::UI::Text* (ShopWindow::*text)(int32_t), int32_t count);

    bool OnSecondHeader() const;
    // The list's item count, two a line, then the list at line `line` (a list is set).
    void PlaceList(int32_t line);
    int32_t CountListItems() const;

    void EnsureState();
};

// Registers the shop's classes, the managers' (RegisterShopClasses) and then its windows,
// pages and cells, in the game's assembly, and installs the purchase offer dialogs; later calls
// do nothing.
void RegisterShopViewClasses();

// Window 80 goes by three names: the shop window, the multi-page window, window 80.
using MultiPageWindow = ShopWindow;
using Window80 = ShopWindow;
