// MarketWindow: window 74, the frame of the player market. It owns the widgets, the three
// recycling lists (0 the category tree of the buy page, 1 the listings: search results or the
// five own listing slots, 2 the sellable bag items) and the page switching; the buy page (0) and
// the sell page (1) do the rest and are made, on first use, by the factory the pages install
// (SetPageFactory; with none, or a null page, the current page stays). Every market state lives
// in MarketMgr. A list number other than 0, 1 and 2 is ignored by the list helpers. Show takes
// the page number as its first argument (an empty array raises IndexOutOfRangeException); a page
// tab past the tab row raises IndexOutOfRangeException after every tab was dimmed; a missing
// widget raises NullReferenceException. Colours of ColorTable: 1 near-white (highlighted,
// enabled), 45 grey (normal, disabled), 9 cream (the chosen category's label). Main thread.
// Block 8 of the game's windows.
#pragma once

#include "game/features/events/HubChannel.h"
#include "game/features/market/MarketMgr.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

class ButtonEntry;
class IMarketPage;
class LoopScrollList;
class TabEntry;

namespace NuvraEngine
{
class GameObject;
namespace Events
{
class EngineAction;
}
namespace UI
{
class Button;
class Image;
class InputField;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace System
{
class Object;
class String;
template <class T>
class ArrayOf;
} // namespace System

// The money amount's text: the player's currency as an unsigned decimal.
struct MoneyLabel
{
    NuvraEngine::UI::Text* text = nullptr;

    void Refresh();

    static void RegisterClass(Runtime::ClassBuilder<MoneyLabel>& builder);
};

class MarketWindow final : public WindowBase, public IGameEventListener<MarketListChange>
{
public:
    static constexpr int32_t kWindowId = 74;
    static constexpr int32_t kBuyPage = 0;
    static constexpr int32_t kSellPage = 1;
    static constexpr int32_t kCategoryList = 0;
    static constexpr int32_t kListingList = 1;
    static constexpr int32_t kSellableList = 2;
    static constexpr uint32_t kSellTitleText = 20480;
    static constexpr uint32_t kSlotCountText = 20485;
    static constexpr char kSellTitleSprite[] = "market_title_sell";

    // The four buttons whose listeners and looks the pages set.
    enum class PageButton : int32_t
    {
        FirstAction,
        SecondAction,
        Withdraw,
        Post,
    };

    // Makes the window's page of a number (0 buy, 1 sell); null when that page is not there.
    using PageFactory = IMarketPage* (*)(MarketWindow* window, int32_t page);
    static PageFactory SetPageFactory(PageFactory factory);

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnVisible(bool visible) override;
    // The market's lists changed (heard from OnInit or being shown until the object is
    // destroyed): the current page reloads, when this is the registered window 74.
    void OnGameEvent(MarketListChange change) override;
    // Leaves the market's events.
    void OnDestroy();

    // Handlers of the prefab's widgets.
    void OnTabClick(NuvraEngine::GameObject* tab);
    void OnCategoryClick(NuvraEngine::GameObject* button);
    void OnCloseClick();
    void OnPricedActionsClick();
    void HandleBack();

    // Used by the pages.
    void SwitchPage(int32_t page);
    void RefreshList(int32_t list);
    void ScrollListToTop(int32_t list);
    void ScrollListToLine(int32_t line, int32_t list);
    void SetListLineCount(int32_t count, int32_t list);
    LoopScrollList* GetCategoryList() const { return categoryList; }
    void HighlightTab(int32_t page);
    void HighlightCategory(int32_t category);
    // textIds must be as long as the category buttons; 0 hides a button.
    void SetCategoryLabels(System::ArrayOf<int32_t>* textIds);
    // Bits 1, 2, 4, 8, 16: buy panel A, sell panel A, buy panel B, sell panel B, the post panel.
    void ShowPanels(int32_t mask);
    void ShowEmptyResultHint(bool shown);
    void ShowPostPanel(bool shown);
    void ShowNoSellableHint(bool shown);
    // Every runtime listener of the button's click removed, then the action added.
    void SetButtonListener(PageButton which, NuvraEngine::Events::EngineAction* action);
    // Interactable, and its image and first child text near-white when enabled, grey when not.
    void SetButtonEnabled(PageButton which, bool enabled);
    void SetSlotCountText(int32_t used, int32_t usable);
    System::String* GetSearchText();
    void SetSearchText(System::String* text);
    System::String* GetPriceText();
    void SetPriceText(System::String* text);
    void RefreshMoney() { money.Refresh(); }
    IMarketPage* GetCurrentPage() const;

    static void RegisterClass(Runtime::ClassBuilder<MarketWindow>& builder);

    // The prefab's widgets, in the window's order.
    MoneyLabel money;
    System::ArrayOf<TabEntry*>* pageTabs = nullptr;
    NuvraEngine::GameObject* buyPanelA = nullptr;
    NuvraEngine::GameObject* sellPanelA = nullptr;
    NuvraEngine::GameObject* extraPanel = nullptr;
    NuvraEngine::GameObject* emptyResultHint = nullptr;
    NuvraEngine::GameObject* buyPanelB = nullptr;
    NuvraEngine::UI::Button* firstActionButton = nullptr;
    NuvraEngine::UI::Button* secondActionButton = nullptr;
    NuvraEngine::UI::InputField* searchField = nullptr;
    NuvraEngine::GameObject* sellPanelB = nullptr;
    NuvraEngine::UI::Button* withdrawButton = nullptr;
    NuvraEngine::UI::Text* slotCountText = nullptr;
    NuvraEngine::GameObject* postPanel = nullptr;
    NuvraEngine::GameObject* noSellableHint = nullptr;
    NuvraEngine::UI::InputField* priceField = nullptr;
    NuvraEngine::UI::Button* postButton = nullptr;
    System::ArrayOf<ButtonEntry*>* categoryButtons = nullptr;
    LoopScrollList* categoryList = nullptr;
    LoopScrollList* listingList = nullptr;
    LoopScrollList* sellableList = nullptr;
    NuvraEngine::UI::Image* titleImage = nullptr;
    NuvraEngine::UI::Text* titleText = nullptr;

private:
    LoopScrollList* ListOf(int32_t list) const;
    NuvraEngine::UI::Button* ButtonOf(PageButton which) const;

    // Pages, every one an IMarketPage.
    System::Object* currentPage = nullptr;
    System::Object* buyPage = nullptr;
    System::Object* sellPage = nullptr;
};

// Registers the market window's class in the game's assembly; later calls do nothing.
void RegisterMarketWindowClasses();
