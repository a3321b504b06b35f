// BagWindow: window 71, the frame of the player's bag. It owns the widgets: the grid of four cells
// a line over a recycling list, the detail card of the selected entry (EntryDetailCard), the
// category strip, the seven filter tabs, the count text, the panels switched by the pages' panel
// masks and the action popup. Show takes the kind as its first argument (an empty array raises
// IndexOutOfRangeException): 0 the bag (BagMainPage), 1 the candidates of an equipment slot, 2,
// 3 and 4 the pickers of windows 80, 91 and 133; each kind has its page, made on first use and
// kept, and its layout of the card. A number that is no kind keeps the current page and layout
// and enters that page again; a kind whose page is not there (the pages of kinds 1 to 4 are made
// by the factory they install) enters nothing. The window keeps no entry data:
// every list is BagMgr's window list (its candidates) and the selection BagMgr's selected index.
// At its init the window installs itself as the bag's list scroller (BagMgr::SetBagListScroller),
// so the bag-full dialog's bag button scrolls this list, and its hooks (BagMgr::SetWindowHooks):
// while it is visible a changed bag reloads the page's list and the count text, a bought
// expansion scrolls to the last cell and a changed window-80 selection redraws the grid; the
// shop window (window 80), when registered, is told of every selection change. A missing widget raises
// NullReferenceException. Main thread. Block 8 of the game's windows.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

class BagCell;
class EntryDetailCard;
class IBagPage;
class LoopScrollList;
class TableEntryRecord;

namespace NuvraEngine
{
class Behaviour;
class GameObject;
class RectTransform;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

// A filter tab or a category button: its button and its label.
class BagTabButton final : public System::Object
{
public:
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Text* label = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<BagTabButton>& builder);
};

// A panel of the action popup (the use panel has no background).
class BagPopupPanel final : public System::Object
{
public:
    NuvraEngine::UI::Image* background = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Text* title = nullptr;
    NuvraEngine::UI::Text* detail = nullptr;
    NuvraEngine::UI::Button* button = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<BagPopupPanel>& builder);
};

class BagWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 71;
    static constexpr int32_t kCellsPerLine = 4;
    static constexpr int32_t kKindCount = 5;
    static constexpr int32_t kFilterTabCount = 7;
    static constexpr int32_t kCategoryCount = 8;
    // The category strip's glide: folded, every button k >= 1 lies at (0, kStripTop) of the
    // strip's node; unfolded, at (0, kStripTop + kStripStep * k).
    static constexpr float kStripTop = -15.0f;
    static constexpr float kStripStep = 40.0f;
    static constexpr uint32_t kCountText = 20146;
    static constexpr uint32_t kEmptyListText = 21244;
    static constexpr uint32_t kPopupUseTitle = 20986;
    static constexpr uint32_t kPopupUseDetail = 21590;
    static constexpr uint32_t kPopupKind115Title = 20988;
    static constexpr uint32_t kPopupKind115Detail = 20541;
    static constexpr uint8_t kPopupMessageKind = 115;
    static constexpr char kPopupUseIcon[] = "bag_popup_use";
    static constexpr char kPopupIconA[] = "bag_popup_make";
    static constexpr char kPopupIconB[] = "bag_popup_refine";
    static constexpr char kPopupButtonOn[] = "bag_popup_button_on";
    static constexpr char kPopupButtonOff[] = "bag_popup_button_off";
    // The popup's two window-133 actions: the game function that gates each, the lowest level
    // (the level text names it) and window 133's mode.
    static constexpr int32_t kMakeFunction = 47;
    static constexpr uint16_t kMakeLevel = 45;
    static constexpr int32_t kRefineFunction = 46;
    static constexpr uint16_t kRefineLevel = 35;
    static constexpr uint32_t kLevelNeededText = 20376;
    // Panel-mask bits.
    static constexpr int32_t kPanelA = 1;
    static constexpr int32_t kPanelB = 2;
    static constexpr int32_t kPanelC = 4;
    static constexpr int32_t kPanelD = 8;
    static constexpr int32_t kCountTextBit = 16;
    static constexpr int32_t kTabOneMarkerBit = 32;
    static constexpr int32_t kNoDetailBit = 64;
    static constexpr int32_t kCardFrameBit = 128;
    static constexpr int32_t kPanelE = 256;
    static constexpr int32_t kPopupBit = 512;
    static constexpr int32_t kMergeButtonBit = 1024;

    // Makes the page of a kind (1 to 4; kind 0's page is the bag page); null while that kind has
    // no page. The pages of kinds 1 to 4 install it.
    using PageFactory = IBagPage* (*)(BagWindow* window, int32_t kind);
    static PageFactory SetPageFactory(PageFactory factory);

    BagWindow();

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    // Handlers of the prefab's widgets.
    void OnFilterTabClick(NuvraEngine::GameObject* tab);
    void ClosePopup();
    void OnCategoryClick(NuvraEngine::GameObject* button);
    // Button 0 lit or dimmed, the others gliding together over 0.15 s to the open or closed strip.
    void ToggleCategoryStrip();

    // Used by the pages, the bag manager and the message handlers.
    void SelectIndex(int32_t index);
    void ShowDetail(bool selected);
    void ClearSelection();
    void RefreshList();
    // The list scrolled so that the line of the cell index shows, then redrawn.
    void ScrollToCell(int32_t index);
    void ApplyCellCount();
    void EnterPage();
    void OnBagChanged();
    void ScrollToLastCell();
    void ClosePage();
    void UpdateCountText();
    void ApplyPanelMask(int32_t mask);
    void SetLayout(NuvraEngine::Vector3 framePosition, NuvraEngine::Vector2 bodySize,
                   NuvraEngine::Vector3 anchorPosition);
    // textIds must hold at least seven ids; 0 hides that tab.
    void SetFilterTabLabels(System::ArrayOf<uint32_t>* textIds);
    // The action popup of an equipment entry: its use panel (window 32 on the entry; kind 115
    // only its message) and its two panels of window 133 (mode 0 makes another item of it, mode
    // 1 refines it), each lit when window 133's manager accepts the entry for that mode.
    void ShowEntryPopup(TableEntryRecord* entry);
    // The popup's buttons: window 32 opened on the entry's category with the entry first (the
    // equip page closed first); window 133 in mode 0 or 1 for the entry, unless its game
    // function is locked (the manager's tip) or the player is below level 45 or 35 (text 20376
    // with that level).
    void OnPopupUse(TableEntryRecord* entry);
    void OnPopupActionA(TableEntryRecord* entry);
    void OnPopupActionB(TableEntryRecord* entry);
    // A cell's click: the entry selected, the selection kept by the bag manager, the grid redrawn.
    void OnCellClick(int32_t index);
    // A cell's click on the window-80 picker: the entry selected, then picked or unpicked
    // (BagMgr::ToggleSelect); an empty cell picks nothing.
    void OnCellPick(int32_t index);

    void ShowTabOneMarker(bool shown);
    void ShowReadyMarker(bool shown);
    void ShowMergeButton(bool shown);
    void ShowMergeMarker(bool shown);
    void ShowPanelE(bool shown);
    void ShowPopup(bool shown);
    void ShowCountText(bool shown);
    bool IsStripExpanded() const { return stripExpanded; }

    IBagPage* GetCurrentPage() const;
    EntryDetailCard* GetCard() const { return detailCard; }
    System::ArrayOf<BagTabButton*>* GetFilterTabs() const { return filterTabs; }
    LoopScrollList* GetGrid() const { return grid; }

    // The bag window when one is registered under id 71.
    static BagWindow* Find();

    static void RegisterClass(Runtime::ClassBuilder<BagWindow>& builder);

    // The prefab's widgets, in the window's order.
    System::ArrayOf<BagTabButton*>* filterTabs = nullptr;
    EntryDetailCard* detailCard = nullptr;
    System::ArrayOf<BagTabButton*>* categoryButtons = nullptr;
    LoopScrollList* grid = nullptr;
    NuvraEngine::UI::Text* countText = nullptr;
    NuvraEngine::Behaviour* detailBehaviour = nullptr;
    NuvraEngine::GameObject* detailArea = nullptr;
    NuvraEngine::GameObject* tabOneMarker = nullptr;
    NuvraEngine::GameObject* emptyDetail = nullptr;
    NuvraEngine::GameObject* detail = nullptr;
    NuvraEngine::GameObject* panelB = nullptr;
    NuvraEngine::GameObject* panelC = nullptr;
    NuvraEngine::GameObject* panelD = nullptr;
    NuvraEngine::RectTransform* cardFrame = nullptr;
    NuvraEngine::RectTransform* cardBody = nullptr;
    NuvraEngine::RectTransform* cardAnchor = nullptr;
    NuvraEngine::GameObject* panelA = nullptr;
    NuvraEngine::GameObject* readyMarker = nullptr;
    NuvraEngine::GameObject* panelE = nullptr;
    NuvraEngine::GameObject* actionPopup = nullptr;
    BagPopupPanel* popupUsePanel = nullptr;
    BagPopupPanel* popupPanelA = nullptr;
    BagPopupPanel* popupPanelB = nullptr;
    NuvraEngine::GameObject* mergeButton = nullptr;
    NuvraEngine::GameObject* mergeMarker = nullptr;
    System::ArrayOf<uint32_t>* categoryTextIds = nullptr;

private:
    void InitCategoryButtons();
    void ShowKind115Message();
    void ShowAdvancePanel(BagPopupPanel* panel, bool enabled, const char* icon, int32_t action, TableEntryRecord* entry);
    void ApplyAdvance(TableEntryRecord* entry, int32_t function, uint16_t level, int32_t mode);

    bool stripExpanded = false;
    // Pages, every one an IBagPage; slot k the page of kind k.
    System::Object* currentPage = nullptr;
    System::ArrayOf<System::Object*>* pages = nullptr;
    // The use panel's action for kind-115 entries, made on first need.
    System::Object* kind115Message = nullptr;
};

// Registers the bag window, its pages, cells and detail card, and the item set window (window
// 72) its cards open; later calls do nothing.
void RegisterBagWindowClasses();
// The action popup's button actions (called by RegisterBagWindowClasses).
void RegisterBagPopupClasses();
// The pages of kinds 1 to 4 and the window's page factory that makes them.
void RegisterBagPageClasses();
