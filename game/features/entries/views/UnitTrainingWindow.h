// UnitTrainingWindow: window 15, where the player strengthens one owned entry (the row the
// owned-entry lists selected). Built: the training slots of tab 1 and the hold-to-train
// interaction (0 idle, 1 holding, 2 released and sent, 3 reset requested; the server's answer to
// 4/22 resets it), the currency label and the cost of the held levels, the automatic training
// plan with its confirmation and its paid path (action 132), the level panel, the power line,
// the stat-change lines, the tab switch with its name table and the equipment slots' kinds, the
// pager's holders and its refresh-once rule, paging, the close and back buttons, and the unit
// voices (the type's voice on a show with arguments, the skin's voice once per start), the skill
// header and rows of tab 2 and the slots' open test (a unit's skills are its type's bonds).
// The training slots are the unit row's skill pairs (PlayerRow::pairs: skill id, level); a slot
// past the row's pairs ends a fill with the range error, the slots drawn so far kept; each slot
// shows its skill's icon (dark while the slot is locked), name, kind line and grade colours, and
// its train button (sprite, open or not, hidden while locked) and currency icon by its state.
// The main unit's slots train as its character's nodes (MainSkillTree), paid in the main
// currency; its automatic plan is only a tip. An equipment choice in window 71 refreshes the
// window (RefreshAll, installed by the game's feature start). The equipment slots show each
// item's icon, grade frame, enhancement level and star. The header's name, lowest trait and
// title lines (the unit's title among the stage rows; titles 0 and 1 show the no-title texts),
// its star, class line and kind icon; the level's attention mark. The model preview loads the
// shown unit's skin into the scene slot of the pager's line; each training step floats the slot's
// gain text and plays the training effect under the slot (the world installs the scene hooks).
// Owned by the UI manager's registry; main thread. Block 6 of the game's windows.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/data/player/PlayerRow.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/MainSkillTree.h"
#include "game/features/events/HubChannel.h"
#include "game/data/records/ModelRow.h"
#include "game/data/player/PlayerSlots.h"
#include "game/ui/WindowBase.h"

#include <cstdint>
#include "platform/runtime/ScannedAllocator.h"

#include <vector>

class LoopScrollList;
class TabGroup;
struct SkillRow;

namespace NuvraEngine
{
class Behaviour;
class GameObject;
class Transform;
namespace UI
{
class Button;
class Image;
class RawImage;
class Selectable;
class Shadow;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace System
{
template <typename T>
class ArrayOf;
namespace Collections
{
class IEnumerator;
}
}

// One stat-change line: its text and its colour (gain or loss).
struct StatChangeEntry
{
    System::String* text = nullptr;
    float color[4] = {};
};

// What the automatic plan reached: levels per open slot, unit level-ups, the two amounts left,
// the first slot's final level, whether the main unit's level capped it, and the tips a plan
// that reached nothing shows (in order).
struct TrainingPlan
{
    std::vector<uint16_t> levels;
    uint8_t rounds = 0;
    uint32_t resourceBAfter = 0;
    uint32_t resourceAAfter = 0;
    uint16_t finalSlotLevel = 0;
    bool capReached = false;
    bool planned = false;
    std::vector<uint32_t> tips;
};

class UnitTrainingWindow final : public WindowBase, public IGameEventListener<EntryTrainingReply>
{
public:
    static constexpr int32_t kWindowId = 15;
    static constexpr int32_t kHoldIdle = 0;
    static constexpr int32_t kHoldHolding = 1;
    static constexpr int32_t kHoldSent = 2;
    static constexpr int32_t kHoldResetRequested = 3;
    static constexpr float kHoldRepeatInterval = 0.25f;
    static constexpr uint16_t kMaxSlotLevel = 300;
    static constexpr uint32_t kSlotLevelCost = 100;
    static constexpr int32_t kSlotCount = PlayerRow::kPairCount;
    // Slot states: 1 can train, 2 currency short, 3 maximum reached, 4 locked, 5 capped by the
    // unit's level; 0 for a slot whose skill has no row.
    static constexpr int32_t kSlotTrainable = 1;
    static constexpr int32_t kSlotShort = 2;
    static constexpr int32_t kSlotAtMax = 3;
    static constexpr int32_t kSlotLocked = 4;
    static constexpr int32_t kSlotCapped = 5;
    // The training currency of units other than the main unit and the main unit's own.
    static constexpr uint8_t kTrainResource = 3;
    static constexpr uint8_t kMainResource = 26;
    // The level-up amount the plan's unit level-ups spend.
    static constexpr uint8_t kLevelResource = 1;
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kTrainSubtype = 22;
    static constexpr uint8_t kPaidLevelAction = 132;
    static constexpr int32_t kReturnWindow = 2;
    static constexpr int32_t kFeatureWindow = 21;
    static constexpr int32_t kTabCount = 3;
    static constexpr int32_t kEquipSlotCount = 10;
    // Tab 2 shows at most the eight skills of a hero profile.
    static constexpr int32_t kMaxSkillRows = 8;

    static constexpr uint32_t kButtonText = 210134;
    static constexpr uint32_t kMaxButtonText = 21474;
    static constexpr uint32_t kMaxCostText = 21455;
    static constexpr uint32_t kMaxLevelText = 21453;
    static constexpr uint32_t kStarRequirementText = 69982;
    // A slot's kind line: 69899 for kinds 3 and 4, else this plus the skill's grade.
    static constexpr uint32_t kPlainKindText = 69900;
    static constexpr uint8_t kMarkedSkillKind = 2;
    // Slot 1's frame: the main unit's and other units' (cached UI sprites).
    static constexpr const char* kSlotFrameSprite = "train_slot_frame";
    static constexpr const char* kMainSlotFrameSprite = "train_slot_frame_main";
    // The icons of the training currency and of the main unit's (cached UI sprites) beside the
    // currency label and each slot's cost. The train buttons and the action button take the unit
    // windows' enabled and disabled button sprites.
    static constexpr const char* kTrainCurrencySprite = "train_currency";
    static constexpr const char* kMainCurrencySprite = "train_currency_main";
    static constexpr uint32_t kLevelRequirementText = 21456;
    static constexpr uint32_t kMainExpLabel = 21464;
    static constexpr uint32_t kExpLabel = 21473;
    static constexpr uint32_t kPowerText = 20007;
    static constexpr uint32_t kNoPlanTip = 69876;
    static constexpr uint32_t kShortTrainTip = 28049;
    static constexpr uint32_t kShortLevelTip = 28048;
    static constexpr uint32_t kNothingToPlanTip = 21517;
    static constexpr uint32_t kPlanTitle = 20676;
    static constexpr uint8_t kFirstTitle = 2;
    static constexpr uint32_t kNoTitleText = 69510;
    static constexpr uint32_t kNoTitleDescText = 69990;
    static constexpr uint32_t kPlanText = 69747;
    static constexpr uint32_t kPlanRoundsText = 69748;
    static constexpr uint32_t kPlanCapText = 69749;
    static constexpr int32_t kTipStyle = 7;
    static constexpr int32_t kDialogStyle = 4;
    // The three tab buttons and the ten equipment-slot buttons of the prefab.
    static constexpr const char* kTabNames[kTabCount] = {"TabInfo", "TabTraining", "TabSkills"};
    static constexpr const char* kSlotNames[kSlotCount] = {"TrainSlot0", "TrainSlot1", "TrainSlot2", "TrainSlot3"};
    static constexpr const char* kEquipSlotNames[kEquipSlotCount] = {"Equip0", "Equip1", "Equip2", "Equip3", "Equip4",
                                                                     "Equip5", "Equip6", "Equip7", "Equip8", "Equip9"};
    // The experience text: current and needed experience, both whole numbers.
    static constexpr const char* kExpFormat = "{0}/{1}";

    UnitTrainingWindow() {}

    System::String* GetWindowName() override;
    // The slot widget lists the prefab leaves empty: its children "SlotCost0", "SlotLevel0",
    // "SlotButton0", "SlotLock0", "SlotMark0", "SlotIcon0", "SlotName0", "SlotKind0",
    // "SlotGrade0", "SlotFrame0", "SlotMarked0", "SlotCurrency0", "SlotGain0" and "SlotEffect0"
    // ..., the train buttons
    // "TrainSlot0" ... and the shadows of the "SlotButton0" ... labels (null unless every slot
    // has one); the other
    // lists it leaves empty are not drawn.
    void InitWidgets() override;
    // Keeps the panel's resting height (the local y of panelTransform's transform).
    void OnInit() override;
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    // A training step taken (the entry lists' TrainingReplies, heard from OnInit or the first
    // show until the object is destroyed): OnTrainingReply, as the lists' window 15.
    void OnGameEvent(EntryTrainingReply reply) override;
    // Leaves the entry lists' events.
    void OnDestroy();

    uint8_t GetUnitIndex() const { return unitIndex; }
    void set_EntryIndex(uint8_t value) { unitIndex = value; }
    int32_t GetHoldState() const { return holdState; }
    void SetHoldState(int32_t state) { holdState = state; }
    uint16_t GetHeldLevels() const { return heldLevels; }
    uint8_t GetTabIndex() const { return tabIndex; }
    int32_t GetSlotState(int32_t slot) const { return slot >= 0 && slot < kSlotCount ? slotStates[slot] : 0; }
    // The server took a 4/22: the hold starts over.
    void OnTrainingReply() { holdState = kHoldResetRequested; }

    // --- Paging (the pager's first visible line is the shown entry's list position).
    void OnPagerScrolled();
    // Keeps the item's transform as the holder of line mod 3 unless a live one is held there.
    void OnFillPagerItem(int32_t line, NuvraEngine::Transform* item);
    NuvraEngine::Transform* GetModelAnchor(int32_t holder) const;
    void ShowNextEntry();
    void ShowPreviousEntry();
    int32_t GetRefreshCount() const { return refreshCount; }

    // --- Tabs and equipment slots.
    void SetTab(int32_t tab);
    void OnTabClick(NuvraEngine::GameObject* button);
    void RefreshTab();
    // The change display, then the tab again; window 71 calls it after an equipment choice.
    void RefreshAll();
    // Window 71's equipment choice: RefreshAll of window 15 while it is loaded.
    static void OnEquipChosen();
    // The bag equips the best items on the shown unit, then the change display.
    void OnAutoEquipClick();
    // The shown unit's stats predicted with the held and planned levels; the displays of the
    // change flags that are set (an equipment change lists the stat changes; every display shows
    // the formation's power change and opens window 9), each flag cleared.
    void RefreshAfterChange();
    const UnitStats& GetStats() const { return stats; }
    static uint8_t EquipKindOfPosition(int32_t position);
    // Each slot's enhancement level (text 20733 and the level; hidden at 0 and for an empty
    // slot), its second icon (an item's non-zero stage byte as the numbered sprite of the stage,
    // else hidden), its icon's size (65 x 65 for an item; empty: 64 x 64, or 40 x 47 for kind 0)
    // and its badge (slots 0..7: the bag can equip something better there).
    void FillEquipSlots();
    static constexpr uint32_t kEnhanceText = 20733;
    static uint8_t EquipSlotIndexOfName(System::String* name);
    static int32_t TabOfName(System::String* name);
    // Slots 0..7 open the bag's chooser for the slot's item; when it opens, the change display
    // is due and the unit stays the selected entry. Slots 8 and 9 do nothing.
    void OnEquipSlotClick(NuvraEngine::GameObject* button);

    // --- Training slots and the hold.
    void FillSlots();
    void OnSlotPressed(NuvraEngine::GameObject* pressed);
    void Update();
    // One frame of the hold: the frame time and whether the primary pointer is still down.
    void StepHold(float deltaTime, bool pointerHeld);
    void SendHeldLevels();
    // The slot state of a unit other than the main unit, with the levels held on it.
    static int32_t SlotStateOf(const PlayerRow& row, int32_t slot, uint16_t shownLevel, int64_t funds);
    // The main unit's slot state: locked until its level reaches the skill's, at its maximum from
    // the skill's top level, short when the funds do not cover the next level's cost.
    static int32_t MainSlotStateOf(uint16_t skillId, uint16_t shownLevel, int64_t funds);

    // The main unit trains its skills as the nodes of its character's node table (MainSkillTree,
    // which the upgrade feature's entry installs). Without them the main unit's slots stay locked
    // and cost nothing.
    // Loads the main unit's nodes (before the main unit is shown).
    static void RefreshMainTraining();

    // --- Costs and the currency label.
    uint32_t GetTrainCost(bool mainCurrency) const;
    void RefreshCurrencyLabel(bool withCost);

    // --- The automatic plan.
    // The greedy plan over the row's open slots with the amounts given (pure).
    static TrainingPlan PlanTraining(const PlayerRow& row, uint16_t mainLevel, uint32_t resourceB, uint32_t resourceA,
                                     uint32_t levelPrice);
    void PlanAutoTraining();
    void ConfirmTraining(uint8_t rounds, uint32_t resourceBAfter);
    void ConfirmPaidTraining(uint8_t rounds);
    void OnPaidTrainingDone(bool success);
    // The dialog's confirm button, the cost of action 132 known, and its completion.
    void OnPlanConfirmed(System::Object* dialog, int32_t value);
    void OnPaidCostKnown(bool ok, System::ArrayOf<int32_t>* ids);
    void OnPaidActionDone(bool ok, int32_t id);
    void ApplyAutoTraining(uint32_t resourceBAfter);
    const std::vector<uint16_t>& GetPlannedLevels() const { return plannedLevels; }

    // --- Panels and the change display.
    void FillLevel();
    void FillPower();
    // The unit's name in its grade's colour, its star, class, kind icon, lowest trait and title.
    void FillInfo();
    // The 26 label/value pairs of tab 0: the stats the unit's row gives now, in kAttributeOrder.
    void FillAttributes();
    static constexpr int32_t kAttributePairs = 26;
    static constexpr int32_t kAttributeOrder[kAttributePairs] = {9,  10, 6,  8,  7,  11, 1,  2,  3,  4,  5,  12, 13,
                                                                 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 28};
    static System::String* FormatExp(uint32_t experience, uint32_t needed);
    // The experience the main unit needs past the level (the level row's second 32-bit word);
    // other units need the row's level-up amount.
    static uint32_t MainLevelAmount(uint16_t level);
    void AddStatChange(int32_t stat, int32_t difference);
    void ShowStatChanges(const UnitStats& oldStats, const UnitStats& newStats);
    const std::vector<StatChangeEntry, Runtime::ScannedAllocator<StatChangeEntry>>& GetStatChanges() const { return statChanges; }
    // Each attribute kind the change display compares, in its order, with the kind's value.
    static int64_t AttributeValue(const UnitStats& stats, int32_t kind);
    static constexpr int32_t kChangeKindCount = 25;
    static constexpr int32_t kChangeKinds[kChangeKindCount] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                                               14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26};

    // The training tab's mark: one more level of some slot can be trained now.
    void RefreshTrainHint();
    // The new-marker badge: any of the held stats' new-marker flags.
    void RefreshNewMarker();
    // The action button serves units other than the main unit only.
    void RefreshActionButton();
    // The unit's stored new-marker flags cleared (PlayerData's record; the record the window holds
    // keeps its flags until the next change display).
    void ClearNewMarkers();
    // Window 39 for the slot's skill: [1 for the main unit of a type other than 1 and 2, else 0,
    // skill id, level]; a slot outside the row's pairs does nothing.
    void OnAbilityInfoClick(int32_t slot);
    // The slots, then the currency label without the held cost.
    void RefreshSlots();
    void AddPlannedLevelToAll();
    static void ShowUnavailableTip();
    static constexpr uint32_t kUnavailableTip = 20541;

    // --- Skills (tab 2): the type's skill header text (value30 of its character row), then the
    // unit's skills with their unlock, condition and effect texts.
    void FillSkillRows();
    // Name unlocked (255, 232, 193) or locked (223, 223, 223); condition (245, 245, 245); the
    // fourth text unlocked (92, 255, 113) or locked.
    void ColorSkillRow(int32_t row, bool unlocked);
    // The name, condition and value texts emptied (the colours kept).
    void ClearSkillRow(int32_t row);
    // The shown unit's skill unlock mask: its bonds evaluated with its equipment.
    uint8_t SkillUnlockMask() const;
    // Slot 0 is open when a skill of kind 103 of the unit's type is unlocked in the mask, slot 1
    // likewise with kind 102; a higher slot when the copy's pair slot - 2 is above level 4.
    static bool IsTrainSlotOpen(int32_t slot, const PlayerRow& copy, uint8_t skillMask);
    // The names of the type's own skills (kinds 2, 8 and 9) unlocked in the new record and not in
    // the old, in skill order, joined by the separator; null when there are none.
    static System::String* NewSkillNames(const UnitStats& oldStats, const UnitStats& newStats, uint16_t typeId);
    // A tip of text 65999 with the unit's name and those names, when there are any.
    static void ShowNewSkills(const UnitStats& oldStats, const UnitStats& newStats, uint16_t typeId);
    static constexpr uint32_t kNewSkillsText = 65999;
    static constexpr const char* kSkillNameSeparator = ", ";

    // --- Show.
    // The panel back at its resting height.
    void ResetPanelPosition();
    // The window's picture into the second picture target (the first takes it at each start).
    void LoadSecondPicture();
    static constexpr const char* kPictureName = "unit_training_back";

    // --- Buttons.
    void OnCloseClick();
    void OnBackClick();
    void OpenWindow21();

    // --- Voices.
    // The shown unit's voice: the first skin record of its type, as the audio manager's random
    // pick (which stays silent once right after the type voice OnShow plays).
    void PlayEntryVoice();

    // --- The model preview and the scene effects.
    // What the world's start-up installs: the routine that loads a model into a scene slot under
    // a parent, shown (model 0: the default one), and a scene effect started under a parent.
    // Without them no model loads and no effect plays.
    struct SceneHooks
    {
        System::Collections::IEnumerator* (*load)(int32_t slot, NuvraEngine::Transform* parent, uint16_t modelId) = nullptr;
        System::Object* (*playEffect)(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent,
                                      NuvraEngine::Vector3 offset) = nullptr;
        // Every scene slot's model released (the window hides).
        void (*clearAll)() = nullptr;
        // The main scene actor's model rebuilt (after an equipment change).
        void (*refreshMainActor)() = nullptr;
    };
    static void SetSceneHooks(const SceneHooks& hooks);
    // The effect a training step plays under the selected slot's effect anchor.
    static constexpr int32_t kTrainEffectKind = 0;
    static constexpr uint16_t kTrainEffect = 10;
    // The shown unit's model in the scene slot of the pager's first visible line (mod 3), under
    // that line's holder: the type's model of the row's skin (skin s picks model s - 1); a skin of
    // 0 or past the type's models loads the default model.
    void ShowModelPreview();
    // The model the preview loads for the shown unit.
    uint16_t PreviewModelId() const;
    // The first skin record of a unit type; false for a missing type, an empty skin list, a
    // first skin id of 0 or a skin without a record (those units have no voice).
    static bool FirstSkinOf(uint16_t typeId, ModelRow& skin);

    static void RegisterClass(Runtime::ClassBuilder<UnitTrainingWindow>& builder);

    // Widgets (null ones are skipped; the slot arrays are read by slot).
    LoopScrollList* unitPager = nullptr;
    // The pager's scrolling, off while a training slot is held.
    NuvraEngine::Behaviour* pagerScroll = nullptr;
    // Where the stat-change texts float up.
    NuvraEngine::GameObject* statTextAnchor = nullptr;
    // The two picture targets of the window's picture, and the panel moved back to its resting
    // height on every start.
    NuvraEngine::UI::RawImage* backgroundTarget = nullptr;
    NuvraEngine::UI::RawImage* secondPictureTarget = nullptr;
    NuvraEngine::GameObject* panelTransform = nullptr;
    NuvraEngine::UI::Text* currencyText = nullptr;
    NuvraEngine::UI::Image* currencyIcon = nullptr;
    // The bar of the three tab buttons: every start selects its first tab.
    TabGroup* tabStrip = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Text* expText = nullptr;
    NuvraEngine::UI::Text* expLabelText = nullptr;
    NuvraEngine::UI::Image* expBar = nullptr;
    NuvraEngine::UI::Text* powerText = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* traitText = nullptr;
    NuvraEngine::UI::Image* starImage = nullptr;
    NuvraEngine::UI::Text* classText = nullptr;
    NuvraEngine::UI::Image* kindIcon = nullptr;
    // Shown while the unit has something to do (its notices).
    NuvraEngine::GameObject* levelHintMark = nullptr;
    NuvraEngine::UI::Text* titleText = nullptr;
    NuvraEngine::UI::Text* titleDescText = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* attributeTexts = nullptr;
    NuvraEngine::GameObject* trainingHintMark = nullptr;
    NuvraEngine::GameObject* newMarkerBadge = nullptr;
    NuvraEngine::UI::Button* actionButton = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* equipLevelTexts = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* equipIconImages = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* equipFrameImages = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* equipBadges = nullptr;
    // Each equipment slot's second icon: the item's star (its stage byte) as the numbered sprite.
    System::ArrayOf<NuvraEngine::UI::Image*>* equipExtraIcons = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* tabHighlights = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* slotCostTexts = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* slotLevelTexts = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* slotButtonTexts = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* slotLockMarks = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* slotTrainableMarks = nullptr;
    // Each slot's train button (the object named kSlotNames[slot]; its own image holds the
    // button sprite), its label's shadow and the currency icon beside its cost.
    System::ArrayOf<NuvraEngine::UI::Selectable*>* slotTrainButtons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Shadow*>* slotButtonShadows = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* slotCurrencyIcons = nullptr;
    // Each slot's anchors: of its floating gain text ("SlotGain0" ...) and of its training effect
    // ("SlotEffect0" ...).
    System::ArrayOf<NuvraEngine::Transform*>* slotGainAnchors = nullptr;
    System::ArrayOf<NuvraEngine::Transform*>* slotEffectAnchors = nullptr;
    // Each slot's skill icon and name.
    System::ArrayOf<NuvraEngine::UI::Image*>* slotIconImages = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* slotNameTexts = nullptr;
    // Each slot's skill kind line, grade graphic, frame and the mark of a marked skill (kind 2).
    System::ArrayOf<NuvraEngine::UI::Text*>* slotKindTexts = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* slotGradeImages = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* slotFrameImages = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* slotMarkedMarks = nullptr;
    // Tab 2's skill rows, by row (the name list sets the count).
    System::ArrayOf<NuvraEngine::UI::Text*>* skillNameTexts = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* skillConditionTexts = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* skillValueTexts = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* skillFourthTexts = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* skillUnlockedMarks = nullptr;
    // Tab 2's header above the rows: the unit type's skill header text.
    NuvraEngine::UI::Text* skillHeaderText = nullptr;
    // Tab 2's two panels: it shows the first and hides the second.
    System::ArrayOf<NuvraEngine::GameObject*>* skillTabPanels = nullptr;

private:
    PlayerRow ShownRow() const;
    bool IsMainUnit() const { return unitIndex == 0; }
    // The list manager's selected training slot.
    static uint8_t TrainingEntriesSelected();
    bool CanTrainSelected(const PlayerRow& row, uint8_t slot, bool& isShort) const;
    void FillSlot(int32_t slot, const PlayerRow& row);
    // The slot's kind line, grade and frame colours and marked mark from its skill's kind (its
    // mode byte) and grade (its category): slot 0 sets none; slot 1 of a unit other than the
    // main unit shows the plain kind text on a light grey frame; slot 1's frame takes its sprite.
    void FillSlotKind(int32_t slot, const SkillRow& skill);
    // The slot's train button (sprite, open or not, shown), its label's shadow and its currency
    // icon by the slot's state.
    void FillSlotControls(int32_t slot, int32_t state, bool main);
    void OnHoldStep();
    // The floating gain text of the slot's skill (its third text) in orange at the slot's gain
    // anchor, window 9 opened to show it.
    void ShowSlotGainText(int32_t slot);
    void StartSequence(int32_t tab);

    uint8_t unitIndex = 0;
    float panelRestY = 0.0f;
    int32_t holdState = kHoldIdle;
    uint16_t heldLevels = 0;
    float holdTimer = 0.0f;
    uint8_t tabIndex = 0;
    int32_t lastPagerLine = -1;
    int32_t refreshCount = 0;
    bool firstShow = true;
    bool trainStepDone = false;
    bool paidTrainingApplied = false;
    bool equipChangePending = false;
    int32_t slotStates[kSlotCount] = {};
    UnitStats stats{};
    NuvraEngine::Transform* modelAnchors[3] = {};
    std::vector<uint16_t> plannedLevels;
    uint8_t plannedRounds = 0;
    uint32_t resourceBAfterPlan = 0;
    uint8_t confirmRounds = 0;
    uint32_t confirmResourceB = 0;
    bool confirmDirect = false;
    uint8_t paidRounds = 0;
    bool drawWithPlan = false;
    std::vector<StatChangeEntry, Runtime::ScannedAllocator<StatChangeEntry>> statChanges;
};
