// EntryProgressWindow: window 12 as its progress view drives it over the slot board's entries
// (mode 1; mode 2, the slot view, comes with the entry slots' manager). Shown with [mode, kind]:
// a kind other than 9999 must be open (else tip 28119 and back to window 2) and asks the board
// for the window's refreshes; mode 1 shows the intro once when entered from another mode, and
// frame button 1 leaves it and fetches the board, whose refresh then shows the list.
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
// selected; the finish asks the price again and, with enough of resource 1, performs it (the
// board's refresh follows whatever the result), else offers the way to window 78. The price
// dialog in between comes with the price dialog of the prompts.
//
// The widgets come with the window's prefab: until then the window keeps what they would show
// (texts, the gauge, the five material slots, the buttons' states). Main thread.
// Block 5 of the game's features.
#pragma once

#include "game/ui/WindowBase.h"
#include "game/windows/slotboard/SlotBoardMgr.h"

#include <cstdint>

namespace System
{
class String;
}

class DialogCallback;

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

class EntryProgressWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 12;
    static constexpr int32_t kMainWindow = 2;
    static constexpr int32_t kAnyKind = 9999;
    static constexpr int32_t kMaterialSlots = SlotBoardMgr::kMaterialSlots;
    static constexpr int32_t kTipStyle = 7;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr int32_t kDefaultModel = 1049;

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

    static inline uint8_t SelectedMaterial = 0;
    static inline bool FeedBusy = false;
    static inline ProgressRecord CurrentProgress{};

    EntryProgressWindow();

    // Window 12 when it is registered as this class and alive; else null.
    static EntryProgressWindow* Find();

    void OnShow(System::ArrayOf<int32_t>* args) override;
    void EnterMode(System::ArrayOf<int32_t>* args);
    void SetIntroView(bool flag);
    // 1 leaves the intro and fetches the entries, 0 closes; nothing while a slot is held.
    void OnFrameButton(int32_t n);
    // The progress manager's refresh after a fetch: shown again in mode 1, the list refilled.
    void RefreshAfterFetch();
    void RefreshProgressList();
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
    // The countdown of the selected entry again (mode 1 with entries listed only).
    void TickCountdowns();
    // 38 + the position of the first board slot holding the entry's id; 0 when none does.
    static int32_t GetFinishActionId(const BoardSlotEntry& entry);
    // The entry becomes the current one; its finish action's price is asked.
    void PrepareFinishButton(const BoardSlotEntry& entry);
    void OnFinishPriceKnown(bool ok, System::ArrayOf<int32_t>* ids);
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
    int32_t GetShownModel() const { return shownModel; }

    static void RegisterClass(Runtime::ClassBuilder<EntryProgressWindow>& builder);

private:
    // The bag-full dialog, the full-gauge tip or an empty slot stop a click or a press.
    bool PassesFeedGuard(int32_t slot);
    void SetFeedControls(bool enabled);
    // One frame of a held slot: one unit more, capped by the units held and the capacity.
    void FeedHeldSlot();
    BoardSlotEntry SelectedListEntry();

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
    uint16_t FeedRemaining = 0;
    uint16_t FeedStartCount = 0;
    uint8_t mode = 0;
    bool GaugeFull = false;
    bool introShown = false;
    bool materialAreaShown = false;
    bool controlsEnabled = true;
    bool progressContentShown = false;
    bool countdownLow = false;
};
