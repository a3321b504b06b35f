// EntryProgressWindow: window 12 as its progress view drives it over the slot board's entries
// (mode 1; mode 2, the slot view, comes with the entry slots' manager). Shown with [mode, kind]:
// a kind other than 9999 must be open (else tip 28119 and back to window 2) and asks the board
// for the window's refreshes; mode 1 shows the intro once when entered from another mode, and
// frame button 1 leaves it and fetches the board, whose refresh then shows the list. A line of
// the list (ProgressItemView) shows its entry's icon, kind frame and countdown and whether it is
// the selected one; its button selects the entry it was filled with.
//
// Feeding: the selected entry's progress rises toward its record's capacity as material items
// are fed. A tap feeds one unit (3/22 of 1). A press holds the slot: every frame adds one unit,
// capped by the units held (the whole held count once it would run out) and by the capacity
// (ceiling((capacity - progress) / per unit)); the release sends one 3/22 with the amount
// gathered. Nothing is sent per frame. While held, the frame buttons and the entry selection do
// nothing and the other slots, the gauge and detail buttons and the feed-locked control are
// disabled. A full bag shows the full dialog, a full gauge tip 20665; a slot without units does
// nothing; a material whose per-unit value is 0 feeds nothing past the current progress. The
// per-unit value is the first value of the material's item row (its first base attribute's
// amount).
//
// Finishing an entry for a price: its action is 38 + the entry's position among the board's
// twenty slots (0 for an entry not on the board), whose price is asked when the entry is
// selected; once it is known the gauge button shows it (the bag-full dialog, or the full-gauge
// tip for a full gauge or a price of 0, come first), and the dialog's confirm asks the price again
// and, with enough of resource 1, performs it (the board's refresh follows whatever the result),
// else offers the way to window 78.
//
// Mode 2, the slot view, shows the ten character slots (CharacterSlotMgr, which asks for them with
// 3/50 and hands each answer to RefreshSlotList). The first filled slot is selected after every
// answer; selecting a slot shows its character (name, description, the two figures and the
// countdown byte of its grade, the detail button for window 17) and asks the prices of its two
// actions, A (85 + slot) and B (122 + slot): each asks again on click, checks the room for a
// character and the resource (1 for A, 3 for B) and performs; every perform asks for the slots
// again. A slot whose lock flag is set offers no action B (text 69870, the button greyed). An
// empty slot (or a filled one without a character) selects nothing. A locked slot's item opens
// the unlock's price (action 12) in place of the selection; the price is asked once until the
// unlock is performed. The price dialogs are window 1's item notice panel: the footer as its
// first line and the cost as its sub text, the confirm on button 2.
//
// The window keeps what its widgets show (texts, the gauge, the five material slots, the slot
// items, the buttons' states); the widgets of its prefab ("UI012"), gathered by name when it is
// loaded (see EntryProgressWindowWidgets.cpp), take it in the frame's update that follows a
// change (a frame without one writes nothing to them). A material
// slot is a LongPressButton: its short click is the tap, its long press the hold and the end of
// the long press the release. Frame buttons "Close" and "Next" are buttons 0 and 1. The detail
// button opens window 17 over the selected entry (mode 1) or, flagged, over the selected
// character (mode 2); the slot view's action buttons, slot main button and slot list rows are
// bound to their clicks, its figures, description and currency bar shown. The selected entry's
// model loads into the "Preview" object through the world's preview slots; the close stops a load
// still under way and releases the slots. The backdrops of the two views and the intro's two
// pictures load by name (ours: kProgressBackdrop, kSlotBackdrop, kIntroPictures) from the bundled
// pictures through the picture cache; the progress backdrop shows past the intro in the progress
// view, the slot backdrop with the slots. The buttons' looks (the gauge button greyed once full,
// B greyed for a locked slot, else its third look), the figures' and currencies' icons and the
// price dialogs' cost icons are cached UI sprites of names of ours; an unknown name leaves the
// image as the prefab made it. Main thread.
// Block 5 of the game's features.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "game/ui/WindowBase.h"
#include "game/features/characterslots/CharacterSlotMgr.h"
#include "game/features/slotboard/SlotBoardMgr.h"

#include <cstdint>

namespace System
{
class String;
}

class DialogCallback;
class LongPressButton;
class LoopScrollList;
class ProgressItemView;
class Window12LineViewA;
class Window12LineViewB;

namespace System::Collections
{
class IEnumerator;
}
namespace NuvraEngine
{
class GameObject;
class Transform;
namespace UI
{
class Button;
class Image;
class RawImage;
class Text;
} // namespace UI
} // namespace NuvraEngine

struct MaterialSlotView
{
    bool shown = false;
    bool enabled = false;
    bool white = false;
    uint16_t itemId = 0;
    System::String* countText = nullptr;
    System::String* nameText = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<MaterialSlotView>& builder);
};

// What the window keeps of one line of the slot view's list (SlotItemView shows it).
struct SlotLineState
{
    bool shown = false;
    bool emptyMark = false;
    bool lockMark = false;
    bool iconShown = false;
    uint16_t iconId = 0;
    bool selected = false;
    // The item's click shows the unlock's price in place of selecting the slot.
    bool unlockBound = false;
    CharacterSlot slot{};
};

class EntryProgressWindow final : public WindowBase, public IGameEventListener<SlotBoardViewChange>
{
public:
    static constexpr int32_t kWindowId = 12;
    static constexpr int32_t kMainWindow = 2;
    static constexpr int32_t kAnyKind = 9999;
    static constexpr int32_t kMaterialSlots = SlotBoardMgr::kMaterialSlots;
    static constexpr int32_t kTipStyle = 7;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr int32_t kDefaultModel = 1049;
    // The object under which the selected entry's model shows.
    static constexpr const char* kPreviewName = "Preview";
    // The pictures the window loads by name: the backdrops of the two views and the intro's two.
    static constexpr const char* kProgressBackdrop = "EntryProgressBackdrop";
    static constexpr const char* kSlotBackdrop = "EntrySlotBackdrop";
    static constexpr const char* kIntroPictures[2] = {"EntryIntroA", "EntryIntroB"};
    // The UI sprites it shows (ours): the buttons' normal, greyed and third looks, the figures'
    // and the currencies' icons, the price dialogs' cost icons (the unlock's is action A's).
    static constexpr const char* kNormalButtonSprite = "EntryButtonNormal";
    static constexpr const char* kGreyButtonSprite = "EntryButtonGrey";
    static constexpr const char* kThirdButtonSprite = "EntryButtonThird";
    static constexpr const char* kFigureIcons[2] = {"EntryFigureA", "EntryFigureB"};
    static constexpr const char* kCurrencyIcons[2] = {"EntryCurrencyA", "EntryCurrencyB"};
    static constexpr const char* kPriceIconA = "EntryPriceA";
    static constexpr const char* kPriceIconB = "EntryPriceB";
    static constexpr const char* kFinishPriceIcon = "EntryPriceFinish";

    // The world's model preview (installed at start; none: no model is loaded).
    struct PreviewHooks
    {
        // The routine that loads the entry's model (a default one for id 0) under the container.
        System::Collections::IEnumerator* (*loadEntryModel)(NuvraEngine::Transform* container, uint16_t entryId) = nullptr;
        // Releases a preview slot by its number (the close releases one per child of the container).
        void (*releaseSlot)(int32_t slot) = nullptr;
        // The routine that loads the model of a display id (a default one for id 0) under the
        // container: the empty list's model.
        System::Collections::IEnumerator* (*loadDisplayModel)(NuvraEngine::Transform* container, uint16_t displayId) = nullptr;
    };
    static void SetPreviewHooks(const PreviewHooks& hooks);
    static const PreviewHooks& GetPreviewHooks();

    static constexpr uint32_t kClosedKindText = 28119;
    static constexpr uint32_t kProgressTitle = 20117;
    static constexpr uint32_t kSlotTitle = 28030;
    static constexpr uint32_t kEmptyListText = 20118;
    static constexpr uint32_t kProgressCaption = 20119;
    static constexpr uint32_t kIntroTextA = 20848;
    static constexpr uint32_t kIntroTextB = 20849;
    static constexpr uint32_t kFeedLabel = 20123;
    static constexpr uint32_t kFullLabel = 20665;
    static constexpr uint32_t kBagFullTitle = 28097;
    static constexpr uint32_t kBagFullText = 38144;
    static constexpr uint32_t kBagFullLabel18 = 38142;
    static constexpr uint32_t kBagFullLabel71 = 38143;
    static constexpr int32_t kFirstFinishAction = 38;
    static constexpr uint32_t kShortTitle = 28098;
    static constexpr uint32_t kShortText = 28002;
    static constexpr uint32_t kShortLabel = 20004;
    static constexpr int32_t kShopWindow = 78;
    static constexpr uint32_t kFinishTitle = 20122;
    static constexpr uint32_t kFinishText = 28016;

    // The slot view.
    static constexpr int32_t kSlotLines = CharacterSlotMgr::kSlotCount;
    static constexpr int32_t kFirstActionA = 85;
    static constexpr int32_t kFirstActionB = 122;
    static constexpr int32_t kUnlockAction = 12;
    static constexpr uint32_t kSlotCaption = 20165;
    static constexpr uint32_t kFigureAText = 21657;
    static constexpr uint32_t kFigureBText = 21658;
    static constexpr uint32_t kLockedFigureText = 69870;
    static constexpr uint32_t kActionATitle = 20166;
    static constexpr uint32_t kActionBTitle = 20168;
    static constexpr uint32_t kActionAText = 28022;
    static constexpr uint32_t kActionBText = 28023;
    static constexpr uint32_t kPriceFooter = 20328;
    static constexpr uint32_t kPriceLabel = 20001;
    static constexpr uint32_t kNoRoomTitle = 28010;
    static constexpr uint32_t kNoRoomText = 21566;
    static constexpr uint32_t kNoRoomLabel = 21383;
    static constexpr uint32_t kUnlockTitle = 21623;
    static constexpr uint32_t kUnlockText = 28031;
    static constexpr uint32_t kMissingTrackText = 31844;
    static constexpr uint8_t kActionAResource = 1;
    static constexpr uint8_t kActionBResource = 3;
    static constexpr int32_t kOwnNameLimit = 10;
    // After the grade byte in the countdown text.
    static constexpr const char* kGradeSuffix = "*";

    // The icon of a material slot the player cannot use; the countdown while more than an hour is
    // left, and for an hour or less (the selected entry's and the list lines').
    static inline const NuvraEngine::Color EmptySlotColor{126.0f / 255.0f, 126.0f / 255.0f, 126.0f / 255.0f, 1.0f};
    static inline const NuvraEngine::Color TimeOkColor{252.0f / 255.0f, 248.0f / 255.0f, 137.0f / 255.0f, 1.0f};
    static inline const NuvraEngine::Color TimeLowColor{1.0f, 53.0f / 255.0f, 53.0f / 255.0f, 1.0f};
    static const NuvraEngine::Color& CountdownColor(bool low) { return low ? TimeLowColor : TimeOkColor; }

    static inline uint8_t SelectedMaterial = 0;
    static inline bool FeedBusy = false;
    static inline ProgressRecord CurrentProgress{};

    // The widgets' names in the window's prefab.
    static constexpr const char* kMaterialPrefix = "Material";
    static constexpr const char* kListName = "ProgressList";
    static constexpr const char* kSlotListName = "SlotList";

    EntryProgressWindow();

    // Window 12 when it is registered as this class and alive; else null.
    static EntryProgressWindow* Find();

    System::String* GetWindowName() override;
    // Gathers the prefab's widgets by name (any of them may be missing) and binds the material
    // slots' and frame buttons' events.
    void InitWidgets() override;
    // What the window keeps, onto the widgets it found.
    void ShowWidgets();
    void OnCloseButton() { OnFrameButton(0); }
    void OnNextButton() { OnFrameButton(1); }
    LongPressButton* GetMaterialButton(int32_t slot) const;
    LoopScrollList* GetProgressList() const { return progressList; }
    LoopScrollList* GetSlotList() const { return slotList; }

    void OnShow(System::ArrayOf<int32_t>* args) override;
    // The board's redraws are heard from the show to the hide, never after OnDestroy.
    void OnVisible(bool visible) override;
    void OnDestroy();
    void OnGameEvent(SlotBoardViewChange change) override;
    void EnterMode(System::ArrayOf<int32_t>* args);
    void SetIntroView(bool flag);
    // 1 leaves the intro and fetches the entries, 0 closes; nothing while a slot is held.
    void OnFrameButton(int32_t n);
    // The progress manager's refresh after a fetch: shown again in mode 1, the list refilled.
    void RefreshAfterFetch();
    void RefreshProgressList();
    // For feature code: while the progress content shows, the list scrolled to its first line (or
    // to the given entry, one to a line) and its lines filled again.
    void ScrollProgressListToTop() { ScrollProgressListTo(0); }
    void ScrollProgressListTo(int32_t index);
    // The progress list's fill (mode 1 only): the line's entry (zeroed outside the list) becomes
    // the current one, the item shows it, its countdown and whether it is the selected entry.
    void FillProgressItem(int32_t index, ProgressItemView* item);
    // The progress list's line fill for a line view (mode 1 only): the line's entry (zeroed
    // outside the list) becomes the current one; the view shows its goods as an item and its
    // selection by the entry's value.
    void FillLine(int32_t index, Window12LineViewA* view);
    // An entry as a line view's value: the goods id in the upper half, the category in the low byte.
    static int32_t LineEntryValue(const BoardSlotEntry& entry);
    void SelectProgressEntry(int32_t index, const BoardSlotEntry& entry);
    // Remaining time as hours (days counted in), minutes and seconds; the expired text once
    // passed. The low colour for one hour or less.
    static System::String* CountdownText(System::DateTime expiry, bool& low);
    static uint32_t GetProgressTypeText(uint8_t type);

    void SetGauge(uint16_t capacity, float value);
    void FillMaterialSlots(System::ArrayOf<uint16_t>* usable, const ProgressRecord& record);
    void OnMaterialClick(int32_t slot);
    void OnMaterialPress(int32_t slot);
    void OnMaterialRelease();
    // Every frame: the held slot's next unit, then, while the current entry has not expired, the
    // once-a-second countdown refresh is started (when it is not running yet).
    void Update();
    // The countdown of the selected entry again, and the current entry's in every pooled line of
    // the list (mode 1 with entries listed only).
    void TickCountdowns();
    // 38 + the position of the first board slot holding the entry's id; 0 when none does.
    static int32_t GetFinishActionId(const BoardSlotEntry& entry);
    // The entry becomes the current one; its finish action's price is asked.
    void PrepareFinishButton(const BoardSlotEntry& entry);
    void OnFinishPriceKnown(bool ok, System::ArrayOf<int32_t>* ids);
    // The gauge button's click once the finish price is known (nothing before): the bag-full
    // dialog, the full-gauge tip (also for a price of 0), else the price dialog, whose confirm
    // asks the price again and finishes.
    void OnGaugeButton();
    void OnFinishConfirmed(System::Object* dialog, int32_t actionId);
    void RequestFinish(int32_t actionId);
    void OnFinishPriceChecked(bool ok, System::ArrayOf<int32_t>* ids);
    void OnProgressActionDone(bool ok, int32_t actionId);
    void OnShortageChoice(System::Object* dialog, int32_t value);
    int32_t GetFinishActionId() const { return finishActionId; }
    uint32_t GetFinishCost() const { return finishCost; }
    static void GoToWindow18();
    static void GoToWindow71();
    void OnBagFullChoice(System::Object* dialog, int32_t choice);
    // The progress one unit of the material adds.
    static uint16_t PerUnitValue(uint16_t itemId);

    // ---- Mode 2.
    // The character slot manager's refresh after a slot message, when window 12 is of this class
    // (false otherwise): a registered window is shown again (never reopened: its mode-2 entry
    // would ask for the slots once more), its slot view and currencies refreshed; an absent one
    // is opened with [2, 9999] unless the answer asks not to reopen.
    static bool ShowCharacterSlots(bool reopen);
    // After a slot message: the slot view shown, the first filled slot selected.
    void RefreshSlotList();
    // Figure 1 the player's resource 1, figure 2 resource 3.
    void RefreshCurrencies();
    // The fill callback of the slot list (mode 2 only).
    void FillSlotItem(int32_t index);
    // The slot list's second line fill for a line view (mode 2 only): the slot is filled as by
    // FillSlotItem; the view's mark shows a locked slot, its selection the selected slot and its
    // entry the slot's character id (0 where the line shows no icon).
    void FillSecondLine(int32_t index, Window12LineViewB* view);
    void SelectSlotEntry(int32_t index, const CharacterSlot& entry);
    // The item's click: the unlock's price when bound, else the selection of its slot.
    void OnSlotItemClick(int32_t index);
    void PrepareSlotActionA(const CharacterSlot& entry, int32_t index);
    void PrepareSlotActionB(const CharacterSlot& entry, int32_t index);
    void OnActionAPriceKnown(bool ok, System::ArrayOf<int32_t>* ids);
    void OnActionBPriceKnown(bool ok, System::ArrayOf<int32_t>* ids);
    // The buttons' clicks once their price is known (nothing before): without room for a
    // character the way to window 18, else the price dialog.
    void OnSlotActionAClick();
    void OnSlotActionBClick();
    void ConfirmSlotActionA(int32_t index);
    void ConfirmSlotActionB(int32_t index);
    void RequestSlotActionA(System::Object* dialog, int32_t actionId);
    void RequestSlotActionB(System::Object* dialog, int32_t actionId);
    void OnActionAPriceChecked(bool ok, System::ArrayOf<int32_t>* ids);
    void OnActionBPriceChecked(bool ok, System::ArrayOf<int32_t>* ids);
    // The slot main button: the character slot manager's exchange confirmation for the slot.
    void OnSlotMainButton();
    // The detail button: window 17 over the selected character.
    void OnSlotDetailButton();
    // The detail button's click: window 17 over the selected entry (mode 1) or character (mode 2);
    // nothing while a slot is held or before anything was selected.
    void OnDetailButton();
    void PrepareUnlockButton(int32_t index);
    void OnUnlockPriceKnown(bool ok, System::ArrayOf<int32_t>* ids);
    void BindUnlockButton(int32_t index, int32_t actionId);
    void ShowUnlockPrice();
    void RequestUnlock(System::Object* dialog, int32_t actionId);
    void OnUnlockPriceChecked(bool ok, System::ArrayOf<int32_t>* ids);
    void OnSlotActionDone(bool ok, int32_t actionId);
    static void OnNoRoomChoice(System::Object* dialog, int32_t value);

    const SlotLineState& GetSlotItem(int32_t index) const { return slotItems[index < 0 || index >= kSlotLines ? 0 : index]; }
    bool IsSlotPanelShown() const { return slotPanelShown; }
    System::String* GetCurrencyText(int32_t index) const { return index == 0 ? currencyA : currencyB; }
    System::String* GetFigureText(int32_t index) const { return index == 0 ? figureA : figureB; }
    bool IsFigureBCentred() const { return figureBCentred; }
    System::String* GetSlotDescription() const { return slotDescription; }
    uint32_t GetCaptionText() const { return captionText; }
    int32_t GetNameGrade() const { return nameGrade; }
    bool IsActionAEnabled() const { return actionAEnabled; }
    bool IsActionBEnabled() const { return actionBEnabled; }
    bool IsActionBGreyed() const { return actionBGreyed; }
    int32_t GetBoundActionA() const { return boundActionA; }
    int32_t GetBoundActionB() const { return boundActionB; }
    bool IsDetailShown() const { return detailShown; }
    int32_t GetMainButtonSlot() const { return mainButtonSlot; }
    bool IsUnlockPriceShown() const { return UnlockPriceShown; }
    uint16_t GetCurrentSlotEntryId() const { return currentSlotEntryId; }
    // The text and the cost icon of the last price dialog the window showed.
    System::String* GetPriceText() const { return priceText; }
    const char* GetPriceIcon() const { return priceIcon; }
    // The sprites of the gauge button and of action buttons A (0) and B (1).
    const char* GetGaugeSprite() const { return gaugeSprite; }
    const char* GetActionSprite(int32_t index) const { return index == 0 ? actionASprite : actionBSprite; }

    uint8_t GetMode() const { return mode; }
    bool IsIntroShown() const { return introShown; }
    bool IsGaugeFull() const { return GaugeFull; }
    float GetGaugeFill() const { return gaugeFill; }
    System::String* GetGaugeLabel() const { return gaugeLabel; }
    uint32_t GetGaugeButtonLabel() const { return gaugeButtonLabel; }
    uint16_t GetFeedRemaining() const { return FeedRemaining; }
    const MaterialSlotView& GetSlot(int32_t slot) const { return slots[slot < 0 || slot >= kMaterialSlots ? 0 : slot]; }
    bool IsMaterialAreaShown() const { return materialAreaShown; }
    bool AreControlsEnabled() const { return controlsEnabled; }
    uint32_t GetTitleText() const { return titleText; }
    System::String* GetDescriptionText() const { return descriptionText; }
    System::String* GetNameText() const { return nameText; }
    System::String* GetCountdownText() const { return countdownText; }
    bool IsCountdownLow() const { return countdownLow; }
    uint32_t GetTypeText() const { return typeText; }
    bool IsProgressContentShown() const { return progressContentShown; }
    bool IsProgressBackdropShown() const { return progressBackdropShown; }
    bool IsSlotBackdropShown() const { return slotBackdropShown; }
    int32_t GetShownModel() const { return shownModel; }
    // Hides what the preview container shows and starts loading the entry's model (or the model
    // of the display id) into it.
    void LoadEntryModel(uint16_t entryId);
    void LoadDisplayModel(uint16_t displayId);
    // The close: the model load under way stopped, then one preview slot released for every
    // child index of the preview container.
    void ReleasePreview();

    static void RegisterClass(Runtime::ClassBuilder<EntryProgressWindow>& builder);

private:
    static void RegisterWidgetFields(Runtime::ClassBuilder<EntryProgressWindow>& builder);
    // The bag-full dialog, the full-gauge tip or an empty slot stop a click or a press.
    bool PassesFeedGuard(int32_t slot);
    // With the bag full: its dialog (the ways to windows 18 and 71), true.
    bool ShowBagFullDialog();
    void SetFeedControls(bool enabled);
    // One frame of a held slot: one unit more, capped by the units held and the capacity.
    void FeedHeldSlot();
    BoardSlotEntry SelectedListEntry();
    void ShowPriceDialog(uint32_t title, System::String* text, const char* icon, int32_t cost, int32_t actionId,
                         DialogCallback* confirm);
    void ShowShortageDialog();
    // The price answer of action A or the unlock: short of resource 1 the way to window 78, else
    // the perform (true).
    bool PerformPaidWithResourceA(bool ok, System::ArrayOf<int32_t>* ids);
    // The "Preview" object's transform (null without one).
    NuvraEngine::Transform* PreviewContainer();
    using PreviewLoad = System::Collections::IEnumerator* (*)(NuvraEngine::Transform* container, uint16_t id);
    void StartPreview(uint16_t id, PreviewLoad load);
    // The bundled picture of that name into the image (through the picture cache).
    static void ShowPicture(const char* name, NuvraEngine::UI::RawImage* image);
    void ShowIntroPictures();

    MaterialSlotView slots[kMaterialSlots] = {};
    BoardSlotEntry currentEntry{};
    System::String* gaugeLabel = nullptr;
    System::String* descriptionText = nullptr;
    System::String* nameText = nullptr;
    System::String* countdownText = nullptr;
    float gaugeFill = 0.0f;
    uint32_t gaugeButtonLabel = kFeedLabel;
    uint32_t titleText = 0;
    uint32_t typeText = 0;
    int32_t shownModel = 0;
    int32_t finishActionId = 0;
    uint32_t finishCost = 0;
    bool finishBound = false;
    uint16_t FeedRemaining = 0;
    uint16_t FeedStartCount = 0;
    uint8_t mode = 0;
    bool GaugeFull = false;
    bool introShown = false;
    bool materialAreaShown = false;
    bool controlsEnabled = true;
    bool progressContentShown = false;
    bool countdownLow = false;
    bool progressBackdropShown = false;
    bool slotBackdropShown = false;
    // Set by every change of what the widgets show; the next frame's update copies it onto them.
    bool widgetsDirty = true;

    SlotLineState slotItems[kSlotLines] = {};
    CharacterSlot currentSlot{};
    uint16_t currentSlotEntryId = 0;
    bool UnlockPriceShown = false;
    bool slotPanelShown = false;
    System::String* currencyA = nullptr;
    System::String* currencyB = nullptr;
    System::String* figureA = nullptr;
    System::String* figureB = nullptr;
    bool figureBCentred = false;
    System::String* slotDescription = nullptr;
    uint32_t captionText = 0;
    int32_t nameGrade = 0;
    bool actionAEnabled = false;
    bool actionBEnabled = false;
    bool actionBGreyed = false;
    int32_t pendingActionA = 0;
    int32_t pendingActionB = 0;
    int32_t boundActionA = 0;
    int32_t boundActionB = 0;
    int32_t requestedAction = 0;
    int32_t pendingUnlockSlot = -1;
    bool detailShown = false;
    uint16_t detailTarget = 0;
    int32_t mainButtonSlot = -1;
    System::String* priceText = nullptr;
    const char* priceIcon = nullptr;
    const char* gaugeSprite = kNormalButtonSprite;
    const char* actionASprite = nullptr;
    const char* actionBSprite = nullptr;
    bool figureIconsShown = false;

    // The prefab's widgets (null where the prefab has none).
    NuvraEngine::UI::Text* titleWidget = nullptr;
    NuvraEngine::UI::Text* nameWidget = nullptr;
    NuvraEngine::UI::Text* descriptionWidget = nullptr;
    NuvraEngine::UI::Text* captionWidget = nullptr;
    NuvraEngine::UI::Text* countdownWidget = nullptr;
    NuvraEngine::UI::Text* typeWidget = nullptr;
    NuvraEngine::UI::Text* gaugeLabelWidget = nullptr;
    NuvraEngine::UI::Image* gaugeFillWidget = nullptr;
    NuvraEngine::UI::Button* gaugeButton = nullptr;
    NuvraEngine::UI::Text* gaugeButtonText = nullptr;
    NuvraEngine::UI::Button* detailButton = nullptr;
    NuvraEngine::UI::Button* closeButton = nullptr;
    NuvraEngine::UI::Button* nextButton = nullptr;
    NuvraEngine::GameObject* introPanel = nullptr;
    // Hidden while the intro shows (the progress list under it), and the intro's two texts.
    NuvraEngine::GameObject* introHidden = nullptr;
    NuvraEngine::UI::Text* introTextAWidget = nullptr;
    NuvraEngine::UI::Text* introTextBWidget = nullptr;
    NuvraEngine::GameObject* progressContent = nullptr;
    NuvraEngine::GameObject* materialArea = nullptr;
    NuvraEngine::GameObject* slotPanel = nullptr;
    System::ArrayOf<LongPressButton*>* materialButtons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* materialIcons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* materialCounts = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* materialNames = nullptr;
    LoopScrollList* progressList = nullptr;
    // The detail shared by both views (name, description, countdown, the detail button).
    NuvraEngine::GameObject* detailPanel = nullptr;
    // The slot view's widgets.
    LoopScrollList* slotList = nullptr;
    NuvraEngine::UI::Text* slotDescriptionWidget = nullptr;
    NuvraEngine::UI::Text* figureAWidget = nullptr;
    NuvraEngine::UI::Text* figureBWidget = nullptr;
    NuvraEngine::UI::Image* figureAIcon = nullptr;
    NuvraEngine::UI::Image* figureBIcon = nullptr;
    NuvraEngine::UI::Button* actionAButton = nullptr;
    NuvraEngine::UI::Button* actionBButton = nullptr;
    // Over button B while it is greyed.
    NuvraEngine::GameObject* actionBGrey = nullptr;
    NuvraEngine::UI::Button* slotMainButton = nullptr;
    NuvraEngine::GameObject* currencyBarA = nullptr;
    NuvraEngine::GameObject* currencyBarB = nullptr;
    NuvraEngine::UI::Text* currencyAWidget = nullptr;
    NuvraEngine::UI::Text* currencyBWidget = nullptr;
    NuvraEngine::UI::Image* currencyAIcon = nullptr;
    NuvraEngine::UI::Image* currencyBIcon = nullptr;
    NuvraEngine::UI::RawImage* progressBackdropImage = nullptr;
    NuvraEngine::UI::RawImage* slotBackdropImage = nullptr;
    NuvraEngine::UI::RawImage* introPictureA = nullptr;
    NuvraEngine::UI::RawImage* introPictureB = nullptr;
};

// Registers the board's classes (RegisterSlotBoardClasses), window 12's and its list cells', and
// window 12's own slot view with the character slots; later calls do nothing.
void RegisterEntryProgressWindowClasses();
