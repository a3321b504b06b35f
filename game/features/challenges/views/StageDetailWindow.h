// StageDetailWindow: the class of window 45, the stage detail, as far as the stage map and the
// run replies use it. Showing it reads the opening arguments ([0] the stage key; [1] to [6] a
// preset with its option, 2147483647 in [1] meaning none; [7] the mode value, 2147483647 meaning
// none), loads the stage's row (a zero row when the key has none: the show then stops) and fills
// the name and cost texts (text 20555 with the stage's cost of a run, its row's fifth column),
// the kind badge and the run state: the run icon is shown when the stage's run record may be
// repeated (RepeatRunMgr::CanRepeat), the locked icon otherwise. Refresh fills the texts
// and the run state again from the kept row; the run buttons hand the stage's run record to the
// run managers; closing to the main screen resets the preset and the stage map's mode. A shown
// stage's unit (its preview column) is loaded as the model of slot 0 under "ModelParent", which
// then plays state 1 (the world's model slots, hooked in at start). Parts are found by name
// below the window; a missing part is skipped. A stage held by BattleStageMgr (the one shown
// while the window is open) is shown in place of the key the caller passes.
// Attempts: the stage rules' attempts left; with a daily limit "Attempts" shows text 20627 with
// them, without one (10 left) it is hidden; "AttemptsTotal" shows text 20552 with them either
// way, and "Caption" text 20553. Reward icons ("Reward1" to "Reward3", each a button over its
// item's icon, grade frame and amount): the first three entries of the stage's reward list, a
// click on one shows its item's tip; an icon past them shows the empty slot, its button off and
// without listeners. Bonus totals: the stage's reward list from its fourth entry on,
// summed by the kind of each entry's item row: kinds 3, 6 and 7 add their value to totals A, B
// and C, kinds 11, 12 and 17 the value scaled by the player's level figure 3, 1 and 2 (× 0.01,
// truncated); other kinds add nothing ("BonusA" to "BonusC").
// Conditions, the sweep buttons' looks and the kind-4 claim panel with its claim (6/5), and the
// stage's board query (6/6) follow the stage's flags (ShowConditions and below).
// The challenge hands the preset to the player data as the pending battle and sends the stage's
// battle request when the stage service allows it (OnChallenge).
// GoToStage moves to another open stage with a row (the previous and next buttons: 10 apart)
// and keeps it in BattleStageMgr; any other id changes nothing. Owned by the UI manager's
// registry; main thread.
// Block 7 of the game windows.
#pragma once

#include "game/data/records/StageRow.h"
#include "game/features/challenges/RepeatRunMgr.h"
#include "game/features/events/HubChannel.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/IDisposable.h"

#include <cstdint>

class ItemCellView;
namespace NuvraEngine
{
class GameObject;
class Transform;
namespace UI
{
class Graphic;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

// A caller's preset of the detail; reset zeroes every member but `marker`, which becomes 255.
struct StageDetailPreset
{
    uint32_t firstWord = 0;
    uint16_t firstValue = 0;
    float thirdValue = 0.0f;
    float fourthValue = 0.0f;
    uint8_t kindValue = 0;
    uint16_t secondValue = 0;
    uint8_t marker = 0;
    uint32_t lastWord = 0;

    void Reset() { *this = StageDetailPreset{.marker = 255}; }

    static void RegisterClass(Runtime::ClassBuilder<StageDetailPreset>& builder);
};

class StageDetailWindow final : public WindowBase, public IGameEventListener<StageDetailChange>
{
public:
    static constexpr int32_t kWindowId = 45;
    static constexpr int32_t kAbsent = 2147483647;
    static constexpr uint32_t kCostText = 20555;
    static constexpr const char* kNameTextName = "StageName";
    static constexpr const char* kCostTextName = "StageCost";
    static constexpr const char* kRunIconName = "RunOpen";
    static constexpr const char* kLockedIconName = "RunLocked";
    static constexpr const char* kDefaultAName = "DefaultA";
    static constexpr const char* kDefaultBName = "DefaultB";
    static constexpr const char* kKindBadgeName = "KindBadge";
    static constexpr const char* kKindMarkName = "KindMark";
    static constexpr const char* kModelParentName = "ModelParent";
    static constexpr int32_t kModelSlot = 0;
    static constexpr int32_t kModelState = 1;
    static constexpr uint32_t kAttemptsText = 20627;
    static constexpr uint32_t kAttemptsTotalText = 20552;
    static constexpr int32_t kStageStep = 10;
    static constexpr const char* kAttemptsName = "Attempts";
    static constexpr const char* kAttemptsTotalName = "AttemptsTotal";
    static constexpr uint32_t kCaptionText = 20553;
    static constexpr const char* kCaptionName = "Caption";
    static constexpr const char* kBonusNames[3] = {"BonusA", "BonusB", "BonusC"};
    static constexpr const char* kRewardNames[3] = {"Reward1", "Reward2", "Reward3"};
    // The three condition rows: a marker and a label each.
    static constexpr int32_t kConditionCount = 3;
    static constexpr const char* kConditionMarkNames[kConditionCount] = {"Condition1Mark", "Condition2Mark",
                                                                         "Condition3Mark"};
    static constexpr const char* kConditionTextNames[kConditionCount] = {"Condition1Text", "Condition2Text",
                                                                         "Condition3Text"};
    static constexpr uint32_t kFirstConditionText = 20616;
    // The sweep buttons' images and their shadows, with the open and closed button sprites.
    static constexpr const char* kSweepAllName = "SweepAll";
    static constexpr const char* kSweepAllShadowName = "SweepAllShadow";
    static constexpr const char* kSweepOnceName = "SweepOnce";
    static constexpr const char* kSweepOnceShadowName = "SweepOnceShadow";
    static constexpr const char* kOpenButtonSprite = "stage_button_open";
    static constexpr const char* kClosedButtonSprite = "stage_button_closed";
    // The claim panel of kind-4 stages: its title and rows of an index label, a note and a count.
    static constexpr const char* kClaimPanelName = "ClaimPanel";
    static constexpr const char* kClaimTitleName = "ClaimTitle";
    static constexpr int32_t kClaimRowCount = 3;
    static constexpr const char* kClaimRowNames[kClaimRowCount] = {"ClaimRow1", "ClaimRow2", "ClaimRow3"};
    static constexpr const char* kClaimIndexName = "Index";
    static constexpr const char* kClaimNoteName = "Note";
    static constexpr const char* kClaimCountName = "Count";
    static constexpr const char* kClaimIndexSuffix = ".";
    static constexpr uint32_t kClaimTitleText = 20562;
    static constexpr uint32_t kFirstClaimCountText = 20006;
    static constexpr uint32_t kClaimNoteText = 20660;
    static constexpr uint32_t kClaimCountText = 20563;

    // The world's model slots (installed at start; none: no model is shown).
    struct ModelHooks
    {
        // The routine that loads the unit's model into the slot under the parent and shows it.
        System::Collections::IEnumerator* (*load)(int32_t slot, NuvraEngine::Transform* parent, uint16_t unitId) = nullptr;
        void (*play)(int32_t slot, int32_t state) = nullptr;
    };
    static void SetModelHooks(const ModelHooks& hooks);

    // Loads the stage's unit model and waits for it, then plays its state 1.
    class ModelRoutine final : public System::Object,
                               public System::Collections::IEnumerator,
                               public System::IDisposable
    {
    public:
        ModelRoutine() {}
        explicit ModelRoutine(StageDetailWindow* owner) : window(owner) {}

        bool MoveNext() override;
        System::Object* get_Current() override { return current; }
        void Reset() override;
        void Dispose() override;

        static void RegisterClass(Runtime::ClassBuilder<ModelRoutine>& builder);

    private:
        System::Object* current = nullptr;
        int32_t state = 0;
        StageDetailWindow* window = nullptr;
    };

    // A reward icon's click: the item's tip.
    class RewardClosure final : public System::Object
    {
    public:
        RewardClosure() {}
        RewardClosure(uint16_t item, int32_t count) : itemId(item), amount(count) {}

        void Invoke();

        static void RegisterClass(Runtime::ClassBuilder<RewardClosure>& builder);

    private:
        uint16_t itemId = 0;
        int32_t amount = 0;
    };

    StageDetailWindow() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    // The runs or stages changed (heard from being set up or shown until the object is
    // destroyed): Refresh, when this is the registered window 45 (and shown, when the change asks).
    void OnGameEvent(StageDetailChange change) override;
    // Leaves the runs' events.
    void OnDestroy();

    void LoadStageInfo(uint32_t key);
    System::Collections::IEnumerator* NewModelRoutine();
    void ClearStageInfo() { stageInfo = StageRow{}; }
    // The texts and the run state again, from the kept row (nothing while it is a zero row).
    void Refresh();
    void ShowTexts();
    void ShowSweepState();
    // The kind badge for kinds 2 and 3; for kind 4 the mark, only while the stage's second goal
    // flag is set; other kinds hide both.
    void ShowKindState();
    // The run buttons: `runs` runs of the stage (RepeatRunMgr::Run), or one (RunOnce).
    void OnRunClick(int32_t runs);
    void OnRunOnceClick();
    // The sweep-all button: as many runs as the stage's attempts left (OnRunClick); the sweep-once
    // button is OnRunOnceClick.
    void OnSweepAll() { OnRunClick(attemptsLeft); }
    // The challenge: when the stage service allows it (BattleStageMgr::CanChallenge with the
    // attempts left) and a stage is shown, a kind-4 stage sets the mode value (the stay flag) to
    // 1, another kind with mode value 0 goes back to the main screen first; the preset and the
    // option go to the player data as the pending battle (first value, kind value, second value,
    // option, third and fourth values), are reset, and the stage's battle request (5/1) is sent.
    void OnChallenge();
    // Back to the main screen: the preset and the option reset, window 42 (when registered as
    // its class) back to mode 1 with its automatic scrolling on.
    void OnCloseToMain();

    // The condition rows: kind 4 marks all three by the stage's first flag, other kinds each by
    // its own flag (clear, second goal, third goal); a set flag light, else dark; the labels (text
    // 20616, the goal texts) light when their flag is set, else grey.
    void ShowConditions();
    // The sweep buttons: sweeping all needs the three flags and the sweep feature open, sweeping
    // once the three flags; an open button its open sprite with the dark shadow, else the closed
    // one with the grey shadow.
    void FillUnlockButtons();
    // The claim panel, shown for a kind-4 stage whose second goal flag is set (its title and
    // rows), hidden otherwise.
    void ShowClaimPanel();
    // Claims `count` of the stage's rewards (6/5) and hides the claim panel.
    void OnClaim(int32_t count);
    // The stage's board query (6/6 with the stage id).
    void OnStageQuery();

    void ShowAttempts();
    int32_t GetAttemptsLeft() const { return attemptsLeft; }
    // Adds one bonus entry of the item kind to totals[0..2] with the level figures 1 to 3.
    static void AddBonus(uint8_t kind, uint32_t value, const uint32_t figures[3], int32_t totals[3]);
    void ShowBonusTotals();
    // The reward icons of the stage's reward list.
    void ShowRewardIcons();
    // The icons' views, in order (null before the widgets are found).
    System::ArrayOf<ItemCellView*>* GetRewardSlots() const { return rewardSlots; }
    const int32_t* GetBonusTotals() const { return bonusTotals; }
    // Shows the stage of the id when it has a row and is open; false (nothing changed) else.
    bool GoToStage(uint32_t id);
    void OnPreviousStage();
    void OnNextStage();

    const StageRow& GetStageInfo() const { return stageInfo; }
    const StageDetailPreset& GetPreset() const { return preset; }
    uint8_t GetOption() const { return option; }
    int32_t GetModeValue() const { return modeValue; }

    static void RegisterClass(Runtime::ClassBuilder<StageDetailWindow>& builder);

private:
    StageDetailPreset preset{};
    uint8_t option = 0;
    int32_t modeValue = 0;
    StageRow stageInfo{};
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* costText = nullptr;
    NuvraEngine::GameObject* runIcon = nullptr;
    NuvraEngine::GameObject* lockedIcon = nullptr;
    NuvraEngine::GameObject* defaultA = nullptr;
    NuvraEngine::GameObject* defaultB = nullptr;
    NuvraEngine::GameObject* kindBadge = nullptr;
    NuvraEngine::GameObject* kindMark = nullptr;
    NuvraEngine::Transform* modelParent = nullptr;
    NuvraEngine::UI::Text* attemptsText = nullptr;
    NuvraEngine::UI::Text* attemptsTotalText = nullptr;
    NuvraEngine::UI::Text* captionText = nullptr;
    NuvraEngine::UI::Text* bonusTexts[3] = {};
    int32_t attemptsLeft = 0;
    int32_t bonusTotals[3] = {};
    System::ArrayOf<ItemCellView*>* rewardSlots = nullptr;
    NuvraEngine::UI::Graphic* conditionMarks[kConditionCount] = {};
    NuvraEngine::UI::Text* conditionTexts[kConditionCount] = {};
    NuvraEngine::UI::Image* sweepAllImage = nullptr;
    NuvraEngine::UI::Graphic* sweepAllShadow = nullptr;
    NuvraEngine::UI::Image* sweepOnceImage = nullptr;
    NuvraEngine::UI::Graphic* sweepOnceShadow = nullptr;
    NuvraEngine::GameObject* claimPanel = nullptr;
    NuvraEngine::UI::Text* claimTitle = nullptr;
};

// Window 45 under the name its stage service knows it by.
using BattleStageWindow = StageDetailWindow;
