// ActivityWindow: the class of window 88 (the activity hub), as far as the activity handlers and
// the activity manager use it. Its fixed widgets are addressed by 1-based index: texts, images,
// buttons, item slots and model slots, gathered by InitWidgets from the descendants named
// "Text<n>", "Image<n>", "Button<n>", "Slot<n>" and "Model<n>" (n from 1 until a name is missing).
// A model slot is the object a model is placed under; its component is the first Behaviour on it
// (the prefab's model display). An index without a widget does nothing. The child kBusyName is the busy overlay, shown while the prize track runs
// (none: SetBusy does nothing). The window shows two areas, each kept as a list slot (BindListSlot: the
// area's root, the recycling list on its child kListChildName and the detail component at
// kDetailPath below the list); the first area's list carries the reward rows (Window88Mgr's list
// 0), the second the options (list 1). The set-up (OnInit) binds each of the areas
// kRewardAreaName and kOptionAreaName the prefab has (one without the other too), with the marker
// kMarkerName, and takes the tab list
// (the recycling list on kTabListName, one line per tab kind of Window88Mgr). InstallView hands
// Window88Mgr, and the prize track its marker colours, the hooks that reach the loaded window
// through the UI manager (and the opening of window 88, which needs no loaded window).
//
// Tabs: ShowTab (the show with arguments: the first is the kind, none or 0 the first tab; a kind
// without a tab also shows the first) makes the kind's tab current, hides the busy overlay, gives
// the tab list a line per tab scrolled so that the current one is among the kVisibleTabs shown,
// then shows the tab through Window88Mgr::ShowWindowTab. The manager's show of a tab selects it
// (SelectTab: the current tab changed when it is not the one built and, in the paged layout, its
// page has a layout row) and refreshes it whole
// (RefreshTab: the handler of the tab built before leaves and the reward list is emptied, the
// kind's handler refreshes and publishes its rows, and the marker goes to the reward list's item
// of the fixed name); the tab list is redrawn once, by the handler's refresh or else after it. Shown again without arguments the current tab is built anew;
// hidden, the built tab's handler leaves. Main thread.
// Block 9 of the game's windows (the generic slot members: the game's generic classes).
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Color.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/WindowBase.h"
#include "game/data/records/PageLayoutRecord.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

class ActivitySlotView;
class TableEntryRecord;
class GradientColor;

namespace NuvraEngine
{
namespace Events
{
class EngineAction;
}
namespace UI
{
class Button;
class Image;
class RawImage;
class Shadow;
class Text;
} // namespace UI
class RectTransform;
} // namespace NuvraEngine

// The click callbacks page handlers give the page setters: without and with the int value the
// setter was given.
class PageCallback final : public System::MulticastDelegate
{
public:
    static void RegisterClass(Runtime::ClassBuilder<PageCallback>&) {}
};

class PageValueCallback final : public System::MulticastDelegate
{
public:
    static void RegisterClass(Runtime::ClassBuilder<PageValueCallback>&) {}
};

// A pooled text of a laid-out page with its shadow and gradient effects (null: none).
struct PageTextSlot
{
    NuvraEngine::UI::Text* text;
    NuvraEngine::UI::Shadow* shadow;
    GradientColor* gradient;
};

// A pooled item slot: the frame is the slot's own image (its object the slot's root).
struct PageItemSlot
{
    NuvraEngine::UI::Image* icon;
    NuvraEngine::UI::Image* frame;
    NuvraEngine::UI::Text* count;
    NuvraEngine::UI::Image* firstBadge;
    NuvraEngine::UI::Image* secondBadge;
    NuvraEngine::UI::Button* button;
};

struct PageButtonSlot
{
    NuvraEngine::UI::RawImage* rawImage;
    NuvraEngine::UI::Button* button;

    static void RegisterClass(Runtime::ClassBuilder<PageButtonSlot>& builder);
};

struct PageLabelButtonSlot
{
    NuvraEngine::UI::Text* label;
    NuvraEngine::UI::Image* image;
    NuvraEngine::UI::Button* button;

    static void RegisterClass(Runtime::ClassBuilder<PageLabelButtonSlot>& builder);
};

// An element the last page build laid out, and its place in the draw order (the registration
// number and the draw order as sort key).
struct PlacedElement
{
    NuvraEngine::RectTransform* rect;
    ElementPlacement placement;

    static void RegisterClass(Runtime::ClassBuilder<PlacedElement>& builder);
};

struct PlacementOrder
{
    int32_t number;
    uint16_t sortKey;

    static void RegisterClass(Runtime::ClassBuilder<PlacementOrder>& builder);
};

// One area of window 88: its root, its recycling list and its detail component.
template <class T>
struct ListSlot
{
    NuvraEngine::GameObject* root = nullptr;
    LoopScrollList* list = nullptr;
    T* item = nullptr;
};

class ActivityWindow final : public WindowBase, public IGameEventListener<Window88PageChange>
{
public:
    static constexpr int32_t kWindowId = 88;
    static constexpr const char* kListChildName = "LoopList";
    static constexpr const char* kDetailPath = "Detail";
    static constexpr const char* kMarkedItemName = "Item1";
    static constexpr const char* kRewardAreaName = "RewardArea";
    static constexpr const char* kOptionAreaName = "OptionArea";
    static constexpr const char* kMarkerName = "Marker";
    static constexpr const char* kTabListName = "TabList";
    static constexpr int32_t kVisibleTabs = 6;
    static constexpr const char* kBusyName = "Busy";
    static constexpr const char* kMarkSprite116 = "mark_kind116";
    static constexpr const char* kMarkSprite154 = "mark_kind154";
    static constexpr int32_t kMaxWidgets = 32;
    // The button sprites of an action that can be taken and of one that cannot.
    static constexpr const char* kEnabledButtonSprite = "btn_enabled";
    static constexpr const char* kDisabledButtonSprite = "btn_disabled";

    ActivityWindow() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    // The window is loaded: Window88Mgr's hooks reach it from now on and it hears the pages'
    // change events (Window88Mgr::PageChanges); the areas and the tab list are set up.
    void OnInit() override;
    // Leaves the pages' change events.
    void OnDestroy();
    // A tier page shown: text 1 in the tier pages' heading colour; a tier page's time left: text 1.
    void OnGameEvent(Window88PageChange change) override;
    // The tier pages' heading colour: the colour table's (247, 242, 83).
    static constexpr int32_t kTierHeadingColour = 19;
    // The prize track's page (PrizeTrackPage.cpp): its texts, the prizes on their tilted images
    // (the top prize outlined with its gradient), the markers reset, and button 1 (its cost; the
    // enabled button sprite while the stage can be played, else the disabled one; its click Play).
    void ShowPrizeTrack(PrizeTrackActivity* track);
    // The fund's page (RewardRowPages.cpp): the title, the purchase part while not bought (button
    // 1 and the privilege needed), and item slots 1-8 with their rows (level caption, amount, the
    // claimed mark, a highlight effect on a claimable row, a click claiming the row); the totals.
    void ShowFund(FundActivity* fund);
    // The value rewards' page: button 1 opens window 17.
    void ShowValueReward(ValueRewardActivity* rewards);
    // The pack offers' pages (PackOfferPages.cpp): the styling shared by both kinds, and the
    // selected offer's goods, texts, band image and buy button.
    void StylePackOffers(int32_t kind);
    void ShowPackOffer(const PackOfferPage& page);
    // The dual reward's page (DualRewardPage.cpp): model slot 1 disabled and the model's routine
    // started, the fixed images and labels, the header, the first reward (its text, markers and
    // button 1, click PressFirst) and the second (its countdown, text, markers and button 2, click
    // PressSecond) by their states; the countdown on text 14 (the time left while the second
    // reward runs, shown only then) and the unlock count on text 6.
    void ShowDual(DualRewardActivity* dual);
    void ShowDualCountdown(DualRewardActivity* dual, System::String* timeLeft);
    void ShowDualUnlockCount(System::String* count);
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnVisible(bool visible) override;
    // Each frame while the window is shown: the shown tab's handler keeps its time
    // (Window88Mgr::UpdateHandlerTime).
    void Update();

    // Tabs (see above).
    void ShowTab(int32_t kind);
    void SelectTab(uint8_t kind);
    void RefreshTab(uint8_t kind);
    void RefreshTabList();
    LoopScrollList* GetTabList() const;
    uint8_t GetBuiltTab() const { return builtTab; }

    // The fixed widgets.
    void SetText(int32_t index, System::String* text);
    void SetTextColor(int32_t index, NuvraEngine::Color color);
    void SetTextStyle(int32_t index, int32_t fontSize, int32_t alignment, float lineSpacing);
    // Line spacing 0.5.
    void SetTextStyle(int32_t index, int32_t fontSize, int32_t alignment) { SetTextStyle(index, fontSize, alignment, 0.5f); }
    // Alignment 0 (upper left), line spacing 0.5.
    void SetTextStyle(int32_t index, int32_t fontSize) { SetTextStyle(index, fontSize, 0, 0.5f); }
    void SetTextActive(int32_t index, bool active);
    // Axis 1, 2 or 3: the label's local Euler angle x, y or z (the other two kept).
    void SetTextAngle(int32_t index, int32_t axis, float degrees);
    // The label's outline (an Outline component on its object) enabled or disabled; nothing
    // without one.
    void SetTextOutline(int32_t index, bool on);
    // The label's gradient (a GradientColor on its object) enabled with the mode (its direction)
    // and the four colours (top, bottom, left, right), its vertices redrawn; nothing without one.
    void SetTextGradient(int32_t index, int32_t mode, NuvraEngine::Color top, NuvraEngine::Color bottom,
                         NuvraEngine::Color left, NuvraEngine::Color right);
    void SetImageColor(int32_t index, NuvraEngine::Color color);
    // Axis 1, 2 or 3: the local Euler angle x, y or z (the other two kept); other axes nothing.
    void SetImageRotation(int32_t index, int32_t axis, float degrees);
    void SetImageActive(int32_t index, bool active);
    // The local rotation from Euler angles.
    void SetImageEuler(int32_t index, float x, float y, float z);
    // The image's anchored position.
    void SetImagePosition(int32_t index, float x, float y);
    // The icon of the item's first appearance and the grade's frame sprite.
    void SetSlotItem(int32_t index, uint16_t itemId, int32_t grade);
    // The grade's frame sprite only.
    void SetSlotFrame(int32_t index, int32_t grade);
    void SetSlotCount(int32_t index, uint32_t count);
    void SetSlotCountText(int32_t index, System::String* text);
    // Kind 116: the mark shown with kMarkSprite116 at 35 x 35; kind 154: kMarkSprite154 at 32 x 32;
    // any other kind: hidden.
    void SetSlotKindMark(int32_t index, int32_t kind);
    // Enables the slot's click component; its listeners replaced by the callback.
    void SetSlotClick(int32_t index, NuvraEngine::Events::EngineAction* callback);
    void SetButtonText(int32_t index, System::String* text);
    // The button image's sprite := the UI asset of that name (none: null).
    void SetButtonSprite(int32_t index, System::String* assetName);
    void SetButtonClick(int32_t index, NuvraEngine::Events::EngineAction* callback);
    void SetButtonActive(int32_t index, bool active);
    // The model slot's component enabled or disabled (nothing without one).
    void SetModelSlotEnabled(int32_t index, bool enabled);
    // The transform a model is placed under (null without the slot).
    NuvraEngine::Transform* GetModelSlotTransform(int32_t index) const;
    // The busy overlay shown or hidden.
    void SetBusy(bool busy);
    NuvraEngine::GameObject* GetBusyOverlay() const { return busyOverlay; }

    NuvraEngine::UI::Text* GetText(int32_t index) const;
    NuvraEngine::UI::Image* GetImage(int32_t index) const;
    NuvraEngine::UI::Button* GetButton(int32_t index) const;
    ActivitySlotView* GetSlot(int32_t index) const;

    // The list slots. BindListSlot activates the root first, then fills the slot field by field;
    // a root without the list child, a child without a list or a list without the detail path
    // raises NullReferenceException (the fields written so far keep their values).
    template <class T>
    void BindListSlot(NuvraEngine::GameObject* root, ListSlot<T>& slot)
    {
        NuvraEngine::Transform* detail = BindListRoot(root, slot.root, slot.list);
        slot.item = detail->GetComponent<T>();
        slot.list->EnsureInit();
    }
    // Moves the marker under the first active list item (depth first from the list's object) whose
    // reported object is named kMarkedItemName, keeping its world position, then anchors it at
    // (0, 0); nothing when no item has the name. An item without an object or a missing marker
    // raises NullReferenceException.
    template <class T>
    void AttachMarkerToNamedItem(ListSlot<T> slot)
    {
        AttachMarkerIn(slot.list);
    }
    // The areas from the roots (first the rewards, second the options; a missing one is left
    // unbound), as the window's set-up does.
    void BindAreas(NuvraEngine::GameObject* firstArea, NuvraEngine::GameObject* secondArea,
                   NuvraEngine::GameObject* markerObject);
    LoopScrollList* GetList(int32_t list) const;
    const ListSlot<NuvraEngine::Component>& GetFirstSlot() const { return firstSlot; }
    const ListSlot<NuvraEngine::Component>& GetSecondSlot() const { return secondSlot; }
    NuvraEngine::GameObject* GetMarker() const { return marker; }

    // The loaded window 88 of this class (null when there is none or it is gone).
    static ActivityWindow* GetLoaded();
    // A colour of red, green, blue and alpha bytes.
    static NuvraEngine::Color ColorOf(int32_t r, int32_t g, int32_t b, int32_t a)
    {
        return NuvraEngine::Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Window88Mgr's hooks: visibility, the two lists' line counts and refreshes; the prize
    // track's marker colours and busy overlay.
    static void InstallView();
    // Window 88 opened through the UI manager with [tab], or with no arguments for tab 0 (nothing
    // without a UI manager): the view's open hook.
    static void Open(uint8_t initialTab);

    // Page layout. A prefab that has the pool root (kPoolRootName) and the content root
    // (kContentRootName) is laid out from the page layout table: OnInit makes the widget pools
    // from the templates (kTextSlots texts "Text<n>" ... each pool's copy 0 the template itself, the
    // others its clones, all under the pool root at local origin, identity, scale 1) and the
    // texts, images and item slots become the numbered widgets above; a show then checks the
    // page's availability and each new tab is laid out from its row before its handler fills it.
    static constexpr const char* kPoolRootName = "PagePool";
    static constexpr const char* kContentRootName = "PageContent";
    static constexpr const char* kListContentName = "ListContent";
    static constexpr const char* kContentHostName = "ContentHost";
    static constexpr const char* kTitleName = "PageTitle";
    static constexpr const char* kTextTemplateName = "TextTemplate";
    static constexpr const char* kImageTemplateName = "ImageTemplate";
    static constexpr const char* kItemTemplateName = "ItemTemplate";
    static constexpr const char* kButtonTemplateName = "ImageButtonTemplate";
    static constexpr const char* kExtraImageTemplateName = "ExtraImageTemplate";
    static constexpr const char* kLabelButtonTemplateName = "LabelButtonTemplate";
    // The item slot's named children and the labelled button's label child.
    static constexpr const char* kSlotIconName = "Icon";
    static constexpr const char* kSlotCountName = "Count";
    static constexpr const char* kSlotBadgeName = "Badge";
    static constexpr const char* kSlotMarkName = "Mark";
    static constexpr const char* kLabelName = "Label";
    static constexpr const char* kItemIconPrefix = "page_item_icon_";
    static constexpr uint8_t kCharacterEntryKind = 116;
    static constexpr int32_t kTextSlots = 20;
    static constexpr int32_t kImageSlots = 30;
    static constexpr int32_t kItemSlots = 8;
    static constexpr int32_t kButtonSlots = 5;
    static constexpr int32_t kExtraImages = 1;
    static constexpr int32_t kLabelButtons = 5;
    static constexpr int32_t kMaxPlacements = kTextSlots + kImageSlots + kItemSlots + kButtonSlots + kExtraImages + kLabelButtons;
    // A parent path of more parts is not sought (the element stays under the content root).
    static constexpr int32_t kMaxPathParts = 16;
    static constexpr uint32_t kUnavailableText = 21331;
    static constexpr int32_t kTipStyle = 7;

    bool HasPagePools() const;
    // The show of a page: a page other than 0 that is not available gives tip kUnavailableText
    // and goes back; else the tab's show (0 or a page not in the list: the first page).
    void ShowPage(int32_t page);
    // The page current when it differs from the built one; the tab rows redrawn either way. A
    // page without a layout row does not become current over a built page (SelectTab alike): its
    // build changes nothing, so the built page's tab stays current and a later refill fills the
    // page shown, not the one that could not be built.
    void SelectPage(uint8_t page);
    bool CanReplaceBuiltPage(uint8_t page) const;
    // The built page only refilled; another page laid out from its row (none: nothing changes,
    // no handler runs), then the old page's handler leaves and the new one fills it.
    void BuildPage(uint8_t page);
    uint8_t GetBuiltPage() const { return builtTab; }
    bool IsListContentMode() const { return listContentMode; }
    void RefreshTabs() { RefreshTabList(); }
    void SetTitle(System::String* text);
    NuvraEngine::UI::Text* GetTitleText() const { return titleText; }
    void SetOverlayVisible(bool visible) { SetBusy(visible); }
    void SetListContentVisible(bool visible);
    void RefreshListA();
    void RefreshListB();
    // The prefab's close and home buttons: back, and back to the main window.
    void OnCloseButton();
    void OnHomeButton();
    // The page's action button: the shown page's handler takes its action step.
    void OnPageActionButton();
    // The placement order: by sort key, then by registration number (0 for the same number).
    static int32_t ComparePlacementOrder(const PlacementOrder& a, const PlacementOrder& b);
    void RegisterPlacement(const PlacedElement& element);
    void ArrangeElements();
    void PlaceElement(NuvraEngine::RectTransform* rect, const ElementPlacement& placement);
    int32_t GetPlacementCount() const { return placementCount; }
    PlacementOrder GetPlacementOrder(int32_t index) const;
    NuvraEngine::GameObject* GetPoolRoot() const { return poolRoot; }
    NuvraEngine::GameObject* GetContentRoot() const { return contentRoot; }
    NuvraEngine::GameObject* GetListContentRoot() const { return listContentRoot; }
    // Warnings written by builds for used elements without a pooled widget (one per build at most).
    int32_t GetSkippedWarningCount() const { return skippedWarnings; }
    // The pools' copies made from a template: copy 0 the template, then clones.
    System::ArrayOf<NuvraEngine::GameObject*>* CreateCopies(int32_t count, NuvraEngine::GameObject* templateObject);

    // Page widget setters (1-based; an index without a widget does nothing, getters give empty
    // slots).
    PageTextSlot GetTextSlot(int32_t index) const;
    PageItemSlot GetItemSlot(int32_t index) const;
    PageButtonSlot GetButtonSlot(int32_t index) const;
    PageLabelButtonSlot GetLabelButton(int32_t index) const;
    NuvraEngine::UI::Image* GetExtraImage(int32_t index) const;
    void SetTextVisible(int32_t index, bool visible) { SetTextActive(index, visible); }
    void SetTextSize(int32_t index, int32_t size) { SetTextStyle(index, size, 0, 0.5f); }
    void SetTextSizeAndSpacing(int32_t index, int32_t size, float spacing) { SetTextStyle(index, size, 0, spacing); }
    void SetTextSizeAndAlignment(int32_t index, int32_t size, int32_t alignment) { SetTextStyle(index, size, alignment, 0.5f); }
    void SetTextShadow(int32_t index, bool on);
    void SetImageSprite(int32_t index, System::String* name);
    void SetImageAngle(int32_t index, int32_t axis, float degrees) { SetImageRotation(index, axis, degrees); }
    void SetImageVisible(int32_t index, bool visible) { SetImageActive(index, visible); }
    // The item's icon and its quality's frame when the item table has it; else nothing.
    void SetItem(int32_t index, int32_t itemId);
    void SetItemIconAndFrame(int32_t index, int32_t itemId, int32_t quality) { SetSlotItem(index, static_cast<uint16_t>(itemId), quality); }
    void SetItemCount(int32_t index, int32_t count) { SetSlotCount(index, static_cast<uint32_t>(count)); }
    void SetItemText(int32_t index, System::String* text) { SetSlotCountText(index, text); }
    void SetItemFrame(int32_t index, int32_t quality) { SetSlotFrame(index, quality); }
    void SetItemKindBadge(int32_t index, uint8_t kind) { SetSlotKindMark(index, kind); }
    // The icon := the UI asset named kItemIconPrefix and the decimal n.
    void SetItemIconByNumber(int32_t index, int32_t n);
    // The first badge: for an item of kind 116 whose first element is of kind 1 (a character),
    // shown with the numbered badge of the character's grade + 1 and the count text emptied;
    // otherwise hidden (also for an item the table lacks or one without elements).
    void SetItemEntryBadge(int32_t index, TableEntryRecord* entry);
    void SetItemClick(int32_t index, PageCallback* callback);
    void SetItemClickWithValue(int32_t index, PageValueCallback* callback, int32_t value);
    NuvraEngine::Transform* GetItemTransform(int32_t index) const;
    void SetButtonImageEnabled(int32_t index, bool enabled);
    // The named picture from the local image cache into the slot's raw image, shown when loaded.
    void LoadButtonImage(int32_t index, System::String* name);
    NuvraEngine::Transform* GetButtonTransform(int32_t index) const;
    void SetButtonClick(int32_t index, PageCallback* callback);
    void SetButtonClickWithValue(int32_t index, PageValueCallback* callback, int32_t value);
    void SetLabelButtonText(int32_t index, System::String* text);
    void SetLabelButtonTextColor(int32_t index, NuvraEngine::Color color);
    void SetLabelButtonSprite(int32_t index, System::String* name);
    void SetLabelButtonImageColor(int32_t index, NuvraEngine::Color color);
    void SetLabelButtonVisible(int32_t index, bool visible);
    void SetLabelButtonClick(int32_t index, PageCallback* callback);

    static void RegisterClass(Runtime::ClassBuilder<ActivityWindow>& builder);

private:
    void BuildPools();
    // Lays the page out from its row; false (nothing changed) without a row.
    bool LayOutPage(uint8_t page);
    void ResetListPanel();
    void ReturnToPool(NuvraEngine::Component* widget);

    // Steps 1 to 5 of the binding up to the detail transform.
    NuvraEngine::Transform* BindListRoot(NuvraEngine::GameObject* root, NuvraEngine::GameObject*& slotRoot,
                                         LoopScrollList*& slotList);
    void AttachMarkerIn(LoopScrollList* list);

    System::ArrayOf<NuvraEngine::UI::Text*>* texts = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* images = nullptr;
    System::ArrayOf<NuvraEngine::UI::Button*>* buttons = nullptr;
    System::ArrayOf<ActivitySlotView*>* slots = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* models = nullptr;
    ListSlot<NuvraEngine::Component> firstSlot{};
    ListSlot<NuvraEngine::Component> secondSlot{};
    NuvraEngine::GameObject* marker = nullptr;
    NuvraEngine::GameObject* busyOverlay = nullptr;
    LoopScrollList* tabList = nullptr;
    uint8_t builtTab = 0;
    // Set by each redraw of the tab list (a show redraws it once).
    bool tabsRedrawn = false;
    // The page layout's parts (null without the pools).
    NuvraEngine::GameObject* poolRoot = nullptr;
    NuvraEngine::GameObject* contentRoot = nullptr;
    NuvraEngine::GameObject* listContentRoot = nullptr;
    NuvraEngine::UI::Text* titleText = nullptr;
    System::ArrayOf<PageButtonSlot>* imageButtons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* extraImages = nullptr;
    System::ArrayOf<PageLabelButtonSlot>* labelButtons = nullptr;
    System::ArrayOf<PlacedElement>* placements = nullptr;
    System::ArrayOf<PlacementOrder>* placementOrder = nullptr;
    int32_t placementCount = 0;
    bool listContentMode = false;
    int32_t skippedWarnings = 0;
};

// The page layout window's names: window 88 is one class.
using PageLayoutWindow = ActivityWindow;
using Window88 = ActivityWindow;

// Registers the page layout's callbacks, slots and placement records (and the page layout
// table's records); later calls do nothing (RegisterActivityWindowClasses calls it).
void RegisterPageLayoutWindowClasses();
// Registers the window class and its slot view in the game's assembly (with the recycling list);
// later calls do nothing.
void RegisterActivityWindowClasses();
