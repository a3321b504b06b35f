// SlotItemTrainingWindow: the class of window 28, training slot items on the player's units in
// LineupMgr's two item slots (the slot owner is a unit slot of the player data, 255 none).
// Loading the slots (the first show after a close) empties both, then asks slot 0 and slot 1
// in turn for their status (4/52 {slot number, 1}); each status reply (4/52 of mode 1 while the
// window is visible) fills the slot and asks its end time (timer key 5 or 6 of the player
// variables' 4/130); the answer makes the slot training (at least 2 s left), finished (an owner
// named) or idle, and the chain goes on to the next slot. While loaded, a show only refreshes
// the current slot. The actions: a training option (1 to 3: paid actions 98 to 100 with {owner,
// slot number, item row}, refused with the shortage prompt of resource 3 when it costs more than
// the player owns), collecting a finished slot (4/51 {slot number}) with its reply, and the
// item picker (window 29 in mode 1, which calls ResumeAfterPick). A started training marks the
// owner's unit busy (state byte 2), a collected one free (0); a training slot's speed-up is
// paid action 97 (slot 0) or 101 after a confirmation with its price, the owner picker window
// 16 in mode 5. The slot views show the owner's name, the rate and bonus lines, the item's
// quality, level and experience against its cap, the countdown (the time of day left, never
// below 00:00:00) and the main button's label by state; the training panel the slot's owner,
// item level, experience and rate and the three options' labels with their prices. The
// countdown is a repeating call by method name (first at once, then every second), stopped
// while a picker is in front and on the close; the owners' models and the hints' effects go
// through hooks the world installs. The item's name and icon are its item group's; the owner's
// name takes the grade colour of its unit type, its model the skin the row names (a skin of 0 or
// past the type's models the default model). A collect's answer tips the gain with the item's
// name. Main thread.
// Block 7 of the game's windows.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/features/events/HubChannel.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

struct DoubleVarEntry;
struct EntryRecord;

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
class Graphic;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

// What a slot shows: its state (0 idle, 1 training, 2 finished), the last status reply's values
// and, while training, the seconds left on its clock; and the slot's widgets, found by their
// names ("Slot<i>" followed by the part's name) under the window (any may be missing).
struct TrainingSlotView
{
    // The graphics tinted with the item's colour: "Slot<i>Tint1" to "Slot<i>Tint4".
    static constexpr int32_t kTintCount = 4;

    uint8_t state = 0;
    int32_t bonusA = 0;
    uint8_t bonusB = 0;
    uint8_t option = 0;
    bool ownerPresent = false;
    bool running = false;
    int64_t secondsLeft = 0;

    NuvraEngine::UI::Text* ownerName = nullptr;
    NuvraEngine::UI::Image* itemIcon = nullptr;
    NuvraEngine::UI::Image* itemFrame = nullptr;
    NuvraEngine::UI::Graphic* tints[kTintCount] = {};
    NuvraEngine::UI::Text* itemQuality = nullptr;
    NuvraEngine::UI::Text* itemLevel = nullptr;
    NuvraEngine::UI::Text* itemName = nullptr;
    NuvraEngine::UI::Text* experience = nullptr;
    NuvraEngine::UI::Image* experienceBar = nullptr;
    NuvraEngine::UI::Button* mainButton = nullptr;
    NuvraEngine::UI::Text* countdown = nullptr;
    NuvraEngine::UI::Text* rate = nullptr;
    NuvraEngine::UI::Text* bonusBText = nullptr;
    NuvraEngine::UI::Text* bonusAText = nullptr;
    NuvraEngine::UI::Button* itemButton = nullptr;
    NuvraEngine::GameObject* spare = nullptr;
    NuvraEngine::GameObject* itemDetails = nullptr;
    NuvraEngine::UI::Button* ownerButton = nullptr;
    NuvraEngine::GameObject* placeholder = nullptr;
    NuvraEngine::GameObject* hint = nullptr;
    NuvraEngine::GameObject* modelAnchor = nullptr;
};

class SlotItemTrainingWindow;
struct LineupItemSlotChange;

// The owners' models and the slots' effects, installed by the world (each null: nothing): the
// routine that loads the owner's model (its unit type and the model of its skin, 0 for the
// type's default model) into the model slot of the training slot under the anchor and then calls the window's OnModelLoaded with the slot and its object; a
// slot's model released; an animator state played on a slot's model; every model released; an
// effect (kind, id, looping) played under a parent at an offset, its handle; a handle stopped.
struct TrainingStageHooks
{
    System::Collections::IEnumerator* (*load)(int32_t slot, NuvraEngine::Transform* parent, uint16_t unitType,
                                              uint16_t modelId, SlotItemTrainingWindow* window) = nullptr;
    void (*remove)(int32_t slot) = nullptr;
    void (*play)(int32_t slot, int32_t state) = nullptr;
    void (*clearAll)() = nullptr;
    System::Object* (*playEffect)(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent,
                                  NuvraEngine::Vector3 offset) = nullptr;
    void (*stopEffect)(System::Object* handle) = nullptr;
};

class SlotItemTrainingWindow final : public WindowBase, public IGameEventListener<LineupItemSlotChange>
{
public:
    class SlotButtonClick;
    class PanelButtonClick;
    class SpeedUpCostReady;

    static constexpr int32_t kWindowId = 28;
    static constexpr int32_t kSlotCount = 2;
    static constexpr uint8_t kTimerKeys[kSlotCount] = {5, 6};
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kStatusSubtype = 52;
    static constexpr uint8_t kCollectSubtype = 51;
    static constexpr int32_t kOptionCount = 3;
    static constexpr int32_t kOptionActions[kOptionCount] = {98, 99, 100};
    static constexpr int32_t kOptionExperience[kOptionCount] = {150, 500, 1600};
    static constexpr int32_t kSpeedUpActions[kSlotCount] = {97, 101};
    static constexpr uint8_t kSpeedUpResource = 1;
    static constexpr int32_t kOwnerPickWindow = 16;
    static constexpr int32_t kOwnerPickMode = 5;
    static constexpr uint32_t kSpeedUpTitleText = 20286;
    static constexpr uint32_t kSpeedUpCostText = 21459;
    static constexpr uint32_t kSpeedUpOwnedText = 21460;
    static constexpr uint32_t kSpeedUpConfirmText = 20287;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr int32_t kCollectFeatureState = 12;
    static constexpr const char* kLineBreak = "\n";
    static constexpr uint8_t kTrainingState = 2;
    static constexpr uint8_t kIdleState = 0;
    static constexpr uint8_t kNoOwner = 255;
    static constexpr uint8_t kPickerLastLevel = 4;
    static constexpr int32_t kPickWindow = 29;
    static constexpr int32_t kPickMode = 1;
    static constexpr uint8_t kOptionCostResource = 3;
    static constexpr uint32_t kNoSlotItemText = 68729;
    static constexpr uint32_t kActionFailedText = 68730;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr double kTrainingSeconds = 2.0;
    static constexpr int32_t kMinimumLevel = 5;
    static constexpr int32_t kSlotOneHintLevel = 4;
    // Texts of the slot views and the panel.
    static constexpr uint32_t kNoOwnerText = 20272;
    static constexpr uint32_t kNoItemText = 20271;
    static constexpr uint32_t kCountdownText = 68731;
    static constexpr uint32_t kBonusAText = 69913;
    static constexpr uint32_t kBonusBText = 69914;
    static constexpr uint32_t kBonusOnText = 69915;
    static constexpr uint32_t kBonusOffText = 69916;
    static constexpr uint32_t kIdleLabelText = 20283;
    static constexpr uint32_t kTrainingLabelText = 20286;
    static constexpr uint32_t kFinishedLabelText = 20285;
    static constexpr uint32_t kPanelRateText = 68733;
    static constexpr uint32_t kOptionFigureText = 980060;
    static constexpr uint32_t kOptionExperienceText = 980061;
    static constexpr uint32_t kOptionCostTexts[kOptionCount] = {980058, 980058, 980059};
    static constexpr int32_t kOptionFigures[kOptionCount] = {1, 4, 8};
    static constexpr uint32_t kCollectTipText = 68732;
    static constexpr int32_t kBonusAFull = 40000;
    // The fixed strings of the views.
    static constexpr const char* kZeroClock = "00:00:00";
    static constexpr const char* kRatePlaceholder = "--";
    static constexpr const char* kPercentSuffix = "%";
    static constexpr const char* kLevelPrefix = "Lv.";
    static constexpr const char* kExperienceSeparator = "/";
    static constexpr const char* kNoItemExperience = "-/-";
    static constexpr const char* kCountdownMethod = "TickCountdown";
    // The slot widgets' names after "Slot<i>", in the view's order.
    static constexpr const char* kOwnerNamePart = "OwnerName";
    static constexpr const char* kItemIconPart = "ItemIcon";
    static constexpr const char* kItemFramePart = "ItemFrame";
    static constexpr const char* kTintPart = "Tint";
    // The frame an empty slot's item shows (a grade outside 1 to 5).
    static constexpr int32_t kNoItemFrameGrade = 99;
    // The placeholder object's image and the window's three decorations, by their sprites' names.
    static constexpr const char* kPlaceholderSprite = "slot_train_placeholder";
    static constexpr int32_t kDecorationCount = 3;
    static constexpr const char* kDecorationNames[kDecorationCount] = {"Decoration1", "Decoration2", "Decoration3"};
    static constexpr const char* kDecorationSprites[kDecorationCount] = {"slot_train_deco_1", "slot_train_deco_2",
                                                                          "slot_train_deco_3"};
    // The no-item icon's UI asset and the icon's sizes without and with an item.
    static constexpr const char* kNoItemIcon = "slot_item_empty";
    static constexpr float kNoItemIconSize[2] = {40.0f, 42.0f};
    static constexpr float kItemIconSize = 65.0f;
    static constexpr const char* kItemQualityPart = "ItemQuality";
    static constexpr const char* kItemLevelPart = "ItemLevel";
    static constexpr const char* kItemNamePart = "ItemName";
    static constexpr const char* kExperiencePart = "Experience";
    static constexpr const char* kExperienceBarPart = "ExperienceBar";
    static constexpr const char* kMainButtonPart = "MainButton";
    static constexpr const char* kCountdownPart = "Countdown";
    static constexpr const char* kRatePart = "Rate";
    static constexpr const char* kBonusBPart = "BonusB";
    static constexpr const char* kBonusAPart = "BonusA";
    static constexpr const char* kItemButtonPart = "ItemButton";
    static constexpr const char* kSparePart = "Spare";
    static constexpr const char* kItemDetailsPart = "ItemDetails";
    static constexpr const char* kOwnerButtonPart = "OwnerButton";
    static constexpr const char* kPlaceholderPart = "Placeholder";
    static constexpr const char* kHintPart = "Hint";
    static constexpr const char* kModelAnchorPart = "ModelAnchor";
    static constexpr const char* kAnimationMethod = "TickAnimation";
    static constexpr int32_t kIdleAnimation = 0;
    // The hints' effects: on loading the slots, and on every show after the first.
    static constexpr uint16_t kLoadEffect = 55;
    static constexpr uint16_t kShowEffect = 10;
    static constexpr int32_t kTrainingAnimations[3] = {9, 10, 11};
    // The window's other widgets and the training panel's.
    static constexpr const char* kLevelLockName = "LevelLock";
    static constexpr const char* kCloseName = "Close";
    static constexpr const char* kPanelName = "TrainingPanel";
    static constexpr const char* kPanelOwnerName = "PanelOwnerName";
    static constexpr const char* kPanelItemLevelName = "PanelItemLevel";
    static constexpr const char* kPanelItemName = "PanelItemName";
    static constexpr const char* kPanelExperienceName = "PanelExperience";
    static constexpr const char* kPanelExperienceBarName = "PanelExperienceBar";
    static constexpr const char* kPanelRateName = "PanelRate";
    static constexpr const char* kPanelOwnerLevelName = "PanelOwnerLevel";
    // The panel's images in GetPanelImage's order.
    static constexpr int32_t kPanelImageCount = 5;
    static constexpr const char* kPanelImageNames[kPanelImageCount] = {"PanelItemIcon", "PanelItemFrame", "PanelOwnerPortrait",
                                                                       "PanelOwnerFrame", "PanelOwnerBadge"};
    static constexpr const char* kPanelCloseName = "PanelClose";
    static constexpr const char* kOptionNames[kOptionCount] = {"Option1", "Option2", "Option3"};
    static constexpr const char* kOptionLabelNames[kOptionCount] = {"OptionLabel1", "OptionLabel2", "OptionLabel3"};

    static constexpr const char* kName = "UI028SlotItemTraining";

    SlotItemTrainingWindow() {}

    System::String* GetWindowName() override;
    // The slot views' and the panel's widgets by their names; the buttons' clicks bound.
    void InitWidgets() override;
    // Joins the lineups' item-slot changes (once loaded, until destroyed).
    void OnInit() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnVisible(bool visible) override;
    // A slot emptied by the lineups: RefreshSlot.
    void OnGameEvent(LineupItemSlotChange change) override;
    // Leaves the lineups' item-slot changes.
    void OnDestroy();
    // Closing unloads the slots (the next show loads them again) and goes back to the main screen.
    void OnClose();

    // ---- The status chain.
    void QueryNextSlot();
    static void QuerySlot(uint8_t slot);
    // A 4/52 status reply for the current slot. All five values 0 leave the slot as it was.
    void OnSlotStatus(uint8_t owner, uint16_t itemRow, uint8_t bonusB, int32_t bonusA, uint8_t option);
    void RequestSlotTimer(uint8_t slot);
    // The end times by timer key, against the server time; a key missing leaves the slot's state.
    void OnSlotTimer(uint8_t slot, System::Collections::Generic::Dictionary<uint8_t, DoubleVarEntry>* timers);
    // The same against the given server time.
    void OnSlotTimerAt(uint8_t slot, System::Collections::Generic::Dictionary<uint8_t, DoubleVarEntry>* timers, System::DateTime now);
    void OnSlot0Timer(bool ok, System::Collections::Generic::Dictionary<uint8_t, DoubleVarEntry>* timers);
    void OnSlot1Timer(bool ok, System::Collections::Generic::Dictionary<uint8_t, DoubleVarEntry>* timers);
    // Every second while counting: a training slot's clock steps back; on a whole day (the clock
    // shows 00:00:00) the slot stops counting and asks its end time again, and this tick ends.
    void TickCountdown();
    void RefreshSlot(uint8_t slot);
    // The slot's buttons by its state: idle the panel, the item and the owner pickers; training
    // the speed-up; finished the collect; the main button's label with them.
    void SetupSlotButtons(uint8_t slot);
    void ResumeAfterPick();
    // The countdown's repeating call (first at once, then every second), by its method name.
    void StartCountdown();
    void StopCountdown();
    // The clock of a countdown: hours, minutes and seconds of the time of day left; a time past
    // (negative) reads 00:00:00 and whole days are not shown.
    static System::String* ClockText(int64_t seconds);
    // Every 2 s (first at once): each training slot with an owner plays one of the three training
    // states on its model, picked by a fresh random source.
    void TickAnimation();
    // The owner's model of the slot under the parent, loaded as a routine.
    void ShowOwnerModel(uint8_t slot, NuvraEngine::Transform* parent);
    // The owner's model is in: its idle state.
    void OnModelLoaded(int32_t slot, NuvraEngine::GameObject* model);
    static void SetStageHooks(const TrainingStageHooks& hooks);

    // ---- The actions.
    void OpenTrainingPanel(uint8_t slot);
    // The panel's buttons by their object's name: its close object hides it, the options choose.
    void OnClick(NuvraEngine::GameObject* clicked);
    void OnOptionCosts(bool ok, System::ArrayOf<int32_t>* ids);
    // Option 1 to 3 on the panel's slot; another option does nothing.
    void ChooseOption(int32_t option);
    void OnActionDone(bool ok, int32_t action);
    void Collect(uint8_t slot);
    // The 4/51 reply's multiplier code for the current slot; the gain is kept (GetLastGain).
    void OnCollectResult(uint8_t code);
    void PickItem(uint8_t slot);
    // The owner picker (window 16 in mode 5) for the slot; it refreshes the slots it takes the
    // owner from and goes back to this window.
    void PickOwner(uint8_t slot);
    // The speed-up of a training slot: its price asked anew (action 97 for slot 0, 101 for slot
    // 1), then the confirmation dialog with the price and the player's resource 1.
    void RequestSpeedUp(uint8_t slot);
    // The price of the last asked (or answered) slot's speed-up is in.
    void OnSpeedUpCost(bool ok, System::ArrayOf<int32_t>* ids);
    // The dialog's confirm button: refused with the shortage prompt of resource 1 when the price
    // is above the player's amount, else the speed-up is performed.
    void ConfirmSpeedUp(System::Object* dialog, int32_t slot);
    static int32_t SpeedUpAction(uint8_t slot) { return slot == 0 ? kSpeedUpActions[0] : kSpeedUpActions[1]; }

    // Single precision, in this order: bonusB + ((bonusA / 40000 + 1) + the bonus of the
    // record's kind, a signed byte).
    static float ComputeRate(const EntryRecord& record, float bonusB, float bonusA);
    static float KindBonus(int32_t kind);
    // Code 1 1.2, 2 1.5, 3 2.0, any other 1.0.
    static float CollectMultiplier(uint8_t code);
    // The experience a collect gives: multiplier x (rate x base), truncated toward zero.
    static int32_t CollectGain(uint8_t code, float rate, int32_t base);
    // The experience an item holds at most: the game's table at [quality - 1][level - 1] (four
    // qualities by five levels); 0 outside it.
    static int32_t GetMaxExperience(int32_t level, int32_t quality);

    TrainingSlotView GetSlotView(int32_t slot) const { return slot >= 0 && slot < kSlotCount ? views[slot] : TrainingSlotView{}; }
    uint8_t GetQueryAll() const { return queryAll; }
    uint8_t GetNextQuery() const { return nextQuery; }
    uint8_t GetPanelSlot() const { return panelSlot; }
    bool IsPanelShown() const { return panelShown; }
    int32_t GetRate() const { return rate; }
    int32_t GetLastGain() const { return lastGain; }
    int32_t GetSpeedUpCost() const { return speedUpCost; }
    uint32_t GetOptionCost(int32_t option) const { return option >= 1 && option <= kOptionCount ? optionCosts[option - 1] : 0; }
    bool IsCountdownRunning() const { return countdownRunning; }
    const TrainingSlotView& GetView(int32_t slot) const { return views[slot < 0 || slot >= kSlotCount ? 0 : slot]; }
    NuvraEngine::GameObject* GetPanel() const { return panel; }
    NuvraEngine::GameObject* GetLevelLock() const { return levelLock; }
    NuvraEngine::UI::Text* GetPanelText(int32_t index) const { return index >= 0 && index < kPanelTextCount ? panelTexts[index] : nullptr; }
    NuvraEngine::UI::Image* GetPanelImage(int32_t index) const { return index >= 0 && index < kPanelImageCount ? panelImages[index] : nullptr; }
    NuvraEngine::UI::Image* GetDecoration(int32_t index) const { return index >= 0 && index < kDecorationCount ? decorations[index] : nullptr; }
    // The model of the owner's skin (skin number - 1 of its unit type's models); 0, the type's
    // default model, for a skin of 0 or past the list.
    static uint16_t OwnerModelId(uint8_t owner);
    NuvraEngine::UI::Text* GetOptionLabel(int32_t option) const { return option >= 1 && option <= kOptionCount ? optionLabels[option - 1] : nullptr; }
    // The panel's texts in GetPanelText's order.
    static constexpr int32_t kPanelTextCount = 6;
    static constexpr const char* kPanelTextNames[kPanelTextCount] = {kPanelOwnerName, kPanelItemLevelName, kPanelItemName,
                                                                     kPanelExperienceName, kPanelRateName, kPanelOwnerLevelName};

    static void RegisterClass(Runtime::ClassBuilder<SlotItemTrainingWindow>& builder);

private:
    void LoadSlots();
    void ShowTrainingPanel(bool show, uint8_t slot);
    void FindSlotWidgets(uint8_t slot);
    void SetCountdownText(uint8_t slot, System::String* clock);
    void PlayHintEffects(uint16_t effect);
    // The placeholder's image of the slot loads its sprite; with restore the placeholder is then
    // shown as it was after the last refresh.
    void LoadPlaceholder(uint8_t slot, bool restore);
    void LoadDecorations();

    uint8_t panelSlot = 0;
    uint32_t optionCosts[kOptionCount] = {};
    int32_t speedUpCost = 0;
    uint8_t speedUpSlot = 0;
    bool firstShow = true;
    TrainingSlotView views[kSlotCount] = {};
    int32_t rate = 0;
    bool panelShown = false;
    uint8_t queryAll = 0;
    uint8_t nextQuery = 0;
    int32_t lastGain = 0;
    bool countdownRunning = false;
    NuvraEngine::GameObject* levelLock = nullptr;
    NuvraEngine::GameObject* panel = nullptr;
    NuvraEngine::UI::Text* panelTexts[kPanelTextCount] = {};
    NuvraEngine::UI::Image* panelExperienceBar = nullptr;
    NuvraEngine::UI::Image* panelImages[kPanelImageCount] = {};
    NuvraEngine::UI::Image* decorations[kDecorationCount] = {};
    NuvraEngine::UI::Text* optionLabels[kOptionCount] = {};
    bool placeholderShown[kSlotCount] = {};
    System::Object* effects[kSlotCount] = {};
};

// The actions of one slot's buttons on the window, each with the slot (see SetupSlotButtons).
class SlotItemTrainingWindow::SlotButtonClick final : public System::Object
{
public:
    void Collect() { window->Collect(slot); }
    void SpeedUp() { window->RequestSpeedUp(slot); }
    void OpenPanel() { window->OpenTrainingPanel(slot); }
    void PickItem() { window->PickItem(slot); }
    void PickOwner() { window->PickOwner(slot); }

    SlotItemTrainingWindow* window = nullptr;
    uint8_t slot = 0;

    static void RegisterClass(Runtime::ClassBuilder<SlotButtonClick>& builder);
};

// The answer to one speed-up's price request: the window's OnSpeedUpCost for that request's
// slot (two requests in flight each keep their own).
class SlotItemTrainingWindow::SpeedUpCostReady final : public System::Object
{
public:
    void Invoke(bool ok, System::ArrayOf<int32_t>* ids)
    {
        window->speedUpSlot = slot;
        window->OnSpeedUpCost(ok, ids);
    }

    SlotItemTrainingWindow* window = nullptr;
    int32_t action = 0;
    uint8_t slot = 0;

    static void RegisterClass(Runtime::ClassBuilder<SpeedUpCostReady>& builder);
};

// A training panel button: the window's OnClick with the button's object.
class SlotItemTrainingWindow::PanelButtonClick final : public System::Object
{
public:
    void Invoke() { window->OnClick(clicked); }

    SlotItemTrainingWindow* window = nullptr;
    NuvraEngine::GameObject* clicked = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<PanelButtonClick>& builder);
};

// Registers windows 28 and 29 in the game's assembly; later calls do nothing.
void RegisterSlotItemTrainingClasses();
