// RecycleWindow: window 18, where several owned entries are upgraded or released at once, as far
// as the owned-entry lists reach it (the class its cached reference is kept as).
// Upgrade mode of its list screen (list mode 1): the selected units (ten at most, in selection
// order) gain whole levels in passes; a pass raises every selected unit by one level for the
// cost of its level (UnitLevelCost), a unit never reaching the main unit's level. One pass (4/5
// with 1 a unit), the affordable maximum after a confirmation (4/5 with the counted passes) or
// the automatic upgrade: after 51 frames, one pass every floor(interval) + 2 frames (the
// interval 20, less 0.5 a pass down to 2.0), played on a copy of the rows until a pass fails,
// then the counted passes sent at once. It stops without sending when the window hides or the
// connection drops. While a request has no result (HandleCode) nothing else is sent. Tray slots
// of units that just gained a level flash and fade (0.05 every 12 frames). Release: 4/2.
// The selection follows the marks (unit index to selected): a click marks or unmarks a unit (an
// eleventh is refused), a tray slot's click unmarks its unit, "select up to ten" takes the
// entries without a marked ability (a skill of kind 2) first. Totals: upgrade mode the next
// level's costs of the selection (both buttons grey when an amount is short), release mode
// level x (grade + 1) x 100 a unit for both. Entering upgrade mode drops the selected units at
// the main level.
// The cell list (one unit a line, hidden in upgrade mode at the main level) and the tray (ten
// slots, five a line, selection[k] in slot k) are filled through their line components.
// The page screen (view kind 2) lends the window's widgets to the page of PickMgr's page mode
// (units, items; created on first use and kept): its buttons submit and select all on the page,
// its lists are filled by the page, home clears the loaded flag and runs the page's back; page
// mode 2 asks for the mystery shop's goods (3/34) instead and keeps the page as it was.
// The result panel's effect (effect 24 of kind 0, looping, under the effect anchor) starts with the
// panel's first showing and is kept: later showings replay it, the panel's reset stops it (the
// scene's effect hooks, installed at start; without them there is no effect). Owned by the UI
// manager's registry; main thread.
// Block 6 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/data/player/PlayerRow.h"
#include "game/ui/IListItem.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

class ItemRecyclePage;
class LoopScrollList;
class RecycleWindow;
class RecyclePageBase;
class UnitRecyclePage;

namespace NuvraEngine
{
class Behaviour;
class Component;
class GameObject;
class Transform;
namespace UI
{
class Button;
class Graphic;
class Image;
class Selectable;
class Text;
} // namespace UI
} // namespace NuvraEngine

// A mode tab of the page screen: its root shown or hidden, its label.
struct TabSlotWidgets
{
    System::Object* unused0;
    NuvraEngine::Component* root;
    System::Object* unused2;
    NuvraEngine::UI::Text* label;

    bool Equals(const TabSlotWidgets& other) const
    {
        return unused0 == other.unused0 && root == other.root && unused2 == other.unused2 && label == other.label;
    }
    static void RegisterClass(Runtime::ClassBuilder<TabSlotWidgets>& builder);
};

// A currency slot: its root, its icon and its amount.
struct IconSlotWidgets
{
    NuvraEngine::GameObject* root;
    NuvraEngine::UI::Image* icon;
    NuvraEngine::UI::Text* amount;

    bool Equals(const IconSlotWidgets& other) const
    {
        return root == other.root && icon == other.icon && amount == other.amount;
    }
    static void RegisterClass(Runtime::ClassBuilder<IconSlotWidgets>& builder);
};

// One line of the cell list.
struct RecycleCellWidgets
{
    NuvraEngine::UI::Text* nameText;
    NuvraEngine::UI::Text* levelText;
    NuvraEngine::UI::Image* unitIcon;
    NuvraEngine::UI::Button* toggleButton;
    NuvraEngine::UI::Button* detailButton;
    System::Object* unused5;
    NuvraEngine::UI::Image* frameImage;
    NuvraEngine::GameObject* cellRoot;
    NuvraEngine::UI::Graphic* tint;
    NuvraEngine::UI::Image* starImage;
    NuvraEngine::GameObject* abilityMarker;
    bool shownMark;

    bool Equals(const RecycleCellWidgets& other) const
    {
        return nameText == other.nameText && levelText == other.levelText && unitIcon == other.unitIcon &&
               toggleButton == other.toggleButton && detailButton == other.detailButton && unused5 == other.unused5 &&
               frameImage == other.frameImage && cellRoot == other.cellRoot && tint == other.tint &&
               starImage == other.starImage && abilityMarker == other.abilityMarker && shownMark == other.shownMark;
    }
    static void RegisterClass(Runtime::ClassBuilder<RecycleCellWidgets>& builder);
};

// One slot of the tray.
struct RecycleTraySlot
{
    NuvraEngine::UI::Button* slotButton;
    NuvraEngine::UI::Text* firstText;
    NuvraEngine::UI::Text* levelText;
    NuvraEngine::UI::Image* unitIcon;
    NuvraEngine::UI::Image* frameImage;
    NuvraEngine::GameObject* slotBase;
    NuvraEngine::GameObject* abilityMarker;
    NuvraEngine::UI::Image* highlight;
    NuvraEngine::UI::Image* starImage;
    System::Object* unused9;

    bool Equals(const RecycleTraySlot& other) const
    {
        return slotButton == other.slotButton && firstText == other.firstText && levelText == other.levelText &&
               unitIcon == other.unitIcon && frameImage == other.frameImage && slotBase == other.slotBase &&
               abilityMarker == other.abilityMarker && highlight == other.highlight && starImage == other.starImage &&
               unused9 == other.unused9;
    }
    static void RegisterClass(Runtime::ClassBuilder<RecycleTraySlot>& builder);
};

// A cell's click: flips its state and hands it to the window.
class CellToggleClosure final : public System::Object
{
public:
    uint8_t state = 0;
    NuvraEngine::GameObject* cellObject = nullptr;
    RecycleWindow* window = nullptr;

    void Run();
    static void RegisterClass(Runtime::ClassBuilder<CellToggleClosure>& builder);
};

// A tray slot's click.
class TraySlotClosure final : public System::Object
{
public:
    uint8_t unit = 255;
    RecycleWindow* window = nullptr;

    void Run();
    static void RegisterClass(Runtime::ClassBuilder<TraySlotClosure>& builder);
};

// The line components of the two lists (window 18 while it is loaded).
class RecycleCellLine : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    RecycleCellLine() {}
    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    RecycleCellWidgets cell{};

    static void RegisterClass(Runtime::ClassBuilder<RecycleCellLine>& builder);
};

class RecycleTrayLine : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    RecycleTrayLine();
    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    System::ArrayOf<RecycleTraySlot>* slots = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<RecycleTrayLine>& builder);
};

// The line adapters of window 18's cell list and tray.
using Window18LineA = RecycleCellLine;
using Window18LineB = RecycleTrayLine;

// The flash of one tray slot in the automatic upgrade.
struct HighlightSlot
{
    NuvraEngine::UI::Graphic* image = nullptr;
    bool pending = false;
    float alpha = 0.0f;
};

class RecycleWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 18;
    static constexpr int32_t kMaxSelection = 10;
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kReleaseSubtype = 2;
    static constexpr uint8_t kUpgradeSubtype = 5;
    static constexpr int32_t kMaxPassLoops = 1000;
    static constexpr uint32_t kMaxTitleText = 20676;
    static constexpr uint32_t kMaxBodyText = 68742;
    static constexpr uint32_t kCancelText = 20002;
    static constexpr uint32_t kConfirmText = 20001;
    static constexpr uint32_t kFailedText = 68739;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr int32_t kTipStyle = 7;
    static constexpr float kMinInterval = 2.0f;
    static constexpr float kIntervalStep = 0.5f;
    static constexpr int32_t kFadeFrames = 12;
    static constexpr float kFadeStep = 0.05f;
    static constexpr float kPanelShownY = 0.0f;
    static constexpr float kPanelLeavingY = 418.0f;
    static constexpr float kPanelRestY = -454.0f;
    static constexpr const char* kHidePanelMethod = "HideUpgradePanel";

    static constexpr const char* kName = "UI018Recycle";
    static constexpr const char* kShortArrayWarning =
        "Window 18: the widget array and the values differ in length; the shorter one is used.";

    static constexpr uint32_t kEmptySelectionText = 68743;
    static constexpr uint16_t kPageAction = 84;
    static constexpr uint32_t kReleaseNoticeText = 28047;
    static constexpr uint32_t kNoEntriesText = 20712;
    static constexpr int32_t kTrayPerLine = 5;
    static constexpr int32_t kReleaseReturn = 100;

    RecycleWindow();

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    // [view kind, value]: view kind 1 is the list screen in upgrade mode with an empty selection.
    void OnShow(System::ArrayOf<int32_t>* args) override;

    static constexpr uint32_t kCellLevelText = 20757;
    static constexpr uint32_t kTrayLevelText = 20008;
    static constexpr const char* kEmptySlotFrame = "recycle_slot_empty";

    void FillCell(int32_t index, RecycleCellWidgets& cell);
    void FillTrayLine(int32_t line, System::ArrayOf<RecycleTraySlot>* slots);
    void BindCellToggle(NuvraEngine::UI::Button* button, uint8_t state, NuvraEngine::GameObject* cellObject);
    bool IsFilling() const { return filling; }

    void OnMaxUpgradeClick();
    void OnUpgradeClick();
    void OnCloseClick();
    void OnBackClick();
    void OnHomeClick();
    void OnModeTabClick(NuvraEngine::GameObject* tab);
    // The page screen: the page of PickMgr's page mode shown (with its tab texts), or 3/34 for
    // page mode 2 (the current page kept); another mode keeps the current page.
    void OpenPage();
    RecyclePageBase* GetCurrentPage() const { return currentPage; }
    // The page's answer to a taken submit (3/16, 4/4), while window 18 is loaded with a page.
    static void NotifyServerDone();

    // The lists as the pages drive them.
    void RefreshCellList();
    void RefreshTray();
    void SetCellLineCount(int32_t lines);
    void ScrollCellListToLine(int32_t line);
    // Ten slots, five a line.
    void ResetTray();
    void ScrollTrayToItem(int32_t item);
    void SetListMode(int32_t mode);
    void RefreshModeTexts();
    void RefreshCurrencyTexts();
    bool IsMarked(uint8_t unit) const { return marks[unit]; }
    bool IsSelected(uint8_t unit) const;
    // A click on the cell of the unit (the cell's root is named with the unit index).
    void OnCellToggle(NuvraEngine::GameObject* cellObject, bool selected);
    void MarkForUpgrade(uint8_t unit, bool selected);
    void MarkForRelease(uint8_t unit, bool selected);
    void OnTraySlotClick(uint8_t unit);
    // The marks into the selection, as a cell fill does for its unit.
    void SyncSelection(uint8_t unit);
    void SelectUpToTen();
    void RefreshTotals();
    void RefreshConfirmButton();
    void EnterUpgradeMode();
    void ReloadReleaseList();
    void EnterReleaseModeWithNotice();
    void ResetSelection();
    uint32_t GetTotalA() const { return totalA; }
    uint32_t GetTotalB() const { return totalB; }
    // Whether no skill of the unit is of the marked kind (2).
    static bool HasNoMarkedAbility(uint8_t unit);

    // The page operations. The array setters fill as many slots as both the slot array and the
    // caller's array have (a difference logs one warning); a zero id hides its slot.
    void SetModeTabTexts(System::ArrayOf<int32_t>* textIds);
    void SetCurrencyIcons(System::ArrayOf<uint16_t>* itemIds) { SetIcons(currencySlots, itemIds); }
    void SetHeaderIcons(System::ArrayOf<uint16_t>* itemIds) { SetIcons(headerSlots, itemIds); }
    void SetCurrencyValues(System::ArrayOf<int32_t>* values);
    // Elements 0 and 1 (a shorter array sets what it has, with the warning).
    void SetResultIcons(System::ArrayOf<uint16_t>* itemIds);
    void SetTotals(int32_t a, int32_t b);
    void ShowButtons(int32_t mask);
    void SetTitleText(int32_t id);
    void SetTitle2Text(int32_t id);
    void SetTitle3Text(int32_t id);
    void SetButtonTexts(int32_t a, int32_t b);
    void SetHint(bool show, int32_t id);
    int32_t get_ListMode() const { return listMode; }

    // The selection, in order (a unit already selected or an eleventh is refused).
    bool AddToSelection(uint8_t unit);
    void RemoveFromSelection(uint8_t unit);
    void ClearSelection() { selectionCount = 0; }
    int32_t GetSelectionCount() const { return selectionCount; }
    uint8_t GetSelected(int32_t position) const { return position >= 0 && position < selectionCount ? selection[position] : 0; }

    void ConfirmMaxUpgrade();
    // The passes the amounts cover for the selection (at most 1001 tried), and their totals.
    int32_t CountAffordablePasses(int64_t& totalA, int64_t& totalB) const;
    // The same for the units given: each pass raises every unit by one level for its level's
    // costs; the first pass a unit cannot take (at the main level, or an amount short) ends them.
    static int32_t CountAffordablePasses(const uint8_t* units, int32_t count, int64_t& totalA, int64_t& totalB);
    void SendUpgrade(NuvraEngine::GameObject* sender, int32_t withCount);
    void ConfirmUpgrade(System::Object* sender, int32_t withCount);
    void SendRelease();
    void StartAutoUpgrade();
    void Update();
    void FinishAutoUpgrade();
    // The automatic upgrade ends without sending (the window hid or the connection dropped).
    void AbandonAutoUpgrade();
    void HandleCode(int32_t code);
    void ShowUpgradePanel();
    void HideUpgradePanel();
    void ResetUpgradePanel();

    // The scene's effects: play (kind, id, loop, parent) gives the kept handle; replay shows a
    // kept one again with its particles restarted; stop stops its particles and hides it.
    struct EffectHooks
    {
        System::Object* (*play)(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent) = nullptr;
        void (*replay)(System::Object* handle) = nullptr;
        void (*stop)(System::Object* handle) = nullptr;
    };
    static void SetEffectHooks(const EffectHooks& hooks) { s_EffectHooks = hooks; }
    static constexpr int32_t kUpgradeEffectKind = 0;
    static constexpr uint16_t kUpgradeEffectId = 24;
    System::Object* GetUpgradeEffect() const { return upgradeEffect; }
    const HighlightSlot& GetHighlight(int32_t position) const { return highlights[position < 0 || position >= kMaxSelection ? 0 : position]; }
    const PlayerRow& GetAutoUnit(int32_t position) const { return autoUnits[position < 0 || position >= kMaxSelection ? 0 : position]; }
    // A flash of the slot: alpha 1 on its image.
    void FlashSlot(int32_t position, NuvraEngine::UI::Graphic* image);

    System::ArrayOf<TabSlotWidgets>* tabSlots = nullptr;
    System::ArrayOf<IconSlotWidgets>* headerSlots = nullptr;
    System::ArrayOf<IconSlotWidgets>* currencySlots = nullptr;
    NuvraEngine::GameObject* buttonObject1 = nullptr;
    NuvraEngine::GameObject* buttonObject2 = nullptr;
    NuvraEngine::UI::Image* resultIconA = nullptr;
    NuvraEngine::UI::Image* resultIconB = nullptr;
    NuvraEngine::UI::Text* titleText = nullptr;
    NuvraEngine::GameObject* buttonObject3 = nullptr;
    NuvraEngine::UI::Text* title2Text = nullptr;
    NuvraEngine::UI::Text* buttonAText = nullptr;
    NuvraEngine::UI::Text* buttonBText = nullptr;
    NuvraEngine::UI::Text* title3Text = nullptr;
    NuvraEngine::UI::Text* totalBText = nullptr;
    NuvraEngine::UI::Text* totalAText = nullptr;
    NuvraEngine::UI::Text* hintText = nullptr;
    NuvraEngine::Behaviour* showBehaviour = nullptr;
    NuvraEngine::GameObject* upgradeObject1 = nullptr;
    NuvraEngine::GameObject* upgradeObject2 = nullptr;
    NuvraEngine::GameObject* upgradeObject3 = nullptr;
    NuvraEngine::UI::Text* label1Text = nullptr;
    NuvraEngine::UI::Text* resourceBText = nullptr;
    NuvraEngine::UI::Text* resourceAText = nullptr;
    NuvraEngine::UI::Selectable* confirmButton = nullptr;
    LoopScrollList* tray = nullptr;
    LoopScrollList* cellList = nullptr;
    System::ArrayOf<uint16_t>* currencyItemIds = nullptr;
    RecyclePageBase* currentPage = nullptr;
    UnitRecyclePage* unitPage = nullptr;
    ItemRecyclePage* itemPage = nullptr;
    int32_t capacity = kMaxSelection;
    int32_t trayCursor = 0;
    bool filling = false;
    int32_t listMode = 0;
    int32_t passCount = 0;
    int32_t idle = 1;
    bool requestPending = false;
    bool autoRunning = false;
    int32_t startDelayFrames = 50;
    float initialInterval = 20.0f;
    int32_t frameCounter = 0;
    float stepInterval = 20.0f;
    int32_t delayCounter = 0;
    int32_t fadeTicks = 0;
    int64_t spentA = 0;
    int64_t spentB = 0;
    NuvraEngine::GameObject* resultPanel = nullptr;
    bool panelShown = false;
    NuvraEngine::GameObject* effectAnchor = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<RecycleWindow>& builder);

private:
    static EffectHooks s_EffectHooks;
    System::Object* upgradeEffect = nullptr;
    void SetIcons(System::ArrayOf<IconSlotWidgets>* slots, System::ArrayOf<uint16_t>* itemIds);
    bool OnPageScreen() const;
    // The upgrade buttons' common check: the window opened for upgrades (mode 1) with a selection;
    // an empty selection says so in a tip.
    bool HasUpgradeSelection() const;
    // One pass of the automatic upgrade on the copied rows; false when a unit could not go on.
    bool PlayAutoPass();
    void FadeHighlights();

    void RefreshLists();
    void SetButtonsUsable(bool usable);

    bool marks[256] = {};
    uint32_t totalA = 0;
    uint32_t totalB = 0;
    uint8_t selection[kMaxSelection] = {};
    int32_t selectionCount = 0;
    int32_t highlightCount = 0;
    HighlightSlot highlights[kMaxSelection] = {};
    PlayerRow autoUnits[kMaxSelection] = {};
};
