// DualRewardActivity: the activity feature of kind 6 (activity 14) of window 88: two rewards side
// by side. The first is claimable once the player holds flag 121 (claimed: flag def.values[2]);
// the second once the unlock count (bits 8-15 of server counter 116) is not 0 (claimed: flag
// def.values[3]); while the count is 0 it runs until the server time of timer 2 and then lapses
// (a page without the running row counts as lapsed). A claim is 15/4 {def.id, byte 0 or 1}; a
// press on a reward that is not claimable opens its preview (the row key of its kind) or does
// nothing. When the running countdown ends, the feature waits for a new evaluation (Tick does
// nothing until the counters arrive).
//
// Evaluate asks the player variables for timers 1 and 2 (4/130) and then counters 115 and 116
// (4/106: a counter is the pair's first byte with the second above it); the answers, at once when
// the values are known, reach OnTimers / OnCounters. When the countdown runs out the hub
// evaluates this kind again and redraws its current one (unless a test installs its own);
// previews go to the installed preview opener; the page's rows come from the preview-row table.
// The page's character (the model of model row 11002) is shown in model slot 0 under window 88's
// model slot 1, whose own component is disabled first; once it is there it stands at scale 140,
// (0, -75, -100), turned 180 degrees about y, in animator state 6. The model slots sit above the
// windows: the world installs them at start (SetModelHooks; none: no model). Owned by the
// activity hub; main thread.
// Block 1 of the game's features.
#pragma once

#include "game/data/records/ActivityDef.h"
#include "game/data/tables/PreviewRowTable.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/IDisposable.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class Window88Entry;

namespace NuvraEngine
{
class GameObject;
class Transform;
namespace Events
{
class EngineAction;
}
} // namespace NuvraEngine

class DualRewardActivity final : public System::Object
{
public:
    static constexpr int32_t kKind = 6;
    static constexpr uint16_t kActivityId = 14;
    static constexpr uint16_t kFirstFlag = 121;
    static constexpr uint8_t kNoRow = 255;
    // Option states.
    static constexpr int32_t kLocked = 0;
    static constexpr int32_t kRunning = 1;
    static constexpr int32_t kClaimable = 2;
    static constexpr int32_t kClaimed = 3;

    // The page's model: window 88's slot it goes under, the model slot that shows it, its model
    // row, its pose and its animator state once loaded.
    static constexpr int32_t kWindowModelSlot = 1;
    static constexpr int32_t kShownSlot = 0;
    static constexpr uint16_t kModelRow = 11002;
    static constexpr float kModelScale = 140.0f;
    static constexpr float kModelPosition[3] = {0.0f, -75.0f, -100.0f};
    static constexpr float kModelEuler[3] = {0.0f, 180.0f, 0.0f};
    static constexpr int32_t kModelState = 6;

    // The world's model slots (installed at start; none: no model is shown, none hidden).
    struct ModelHooks
    {
        // The routine that shows the model in the slot under the parent and then calls the
        // feature's OnModelLoaded with the slot and the slot's object.
        System::Collections::IEnumerator* (*show)(int32_t slot, NuvraEngine::Transform* parent, uint16_t modelId,
                                                  DualRewardActivity* feature) = nullptr;
        // The slot's model put into an animator state kind (nothing without a model).
        void (*playState)(int32_t slot, int32_t kind) = nullptr;
        void (*hideAll)() = nullptr;
    };
    static void SetModelHooks(const ModelHooks& hooks);
    static const ModelHooks& GetModelHooks();

    // Shows the page's model and waits for it: its first step asks the model slots for the
    // routine (model row 11002, slot 0, under window 88's model slot 1), starts it and waits for
    // it; the second ends. Without the hooks, a loaded window 88 or its model slot it ends at once.
    class ChoiceModelRoutine final : public System::Object,
                                     public System::Collections::IEnumerator,
                                     public System::IDisposable
    {
    public:
        ChoiceModelRoutine() {}
        explicit ChoiceModelRoutine(DualRewardActivity* feature) : owner(feature) {}

        bool MoveNext() override;
        System::Object* get_Current() override { return current; }
        // Not supported.
        void Reset() override;
        void Dispose() override;

        static void RegisterClass(Runtime::ClassBuilder<ChoiceModelRoutine>& builder);

    private:
        System::Object* current = nullptr;
        int32_t state = 0;
        // The description's model id (the model row's id; 0 without the row).
        uint16_t modelId = 0;
        System::Collections::IEnumerator* inner = nullptr;
        DualRewardActivity* owner = nullptr;
    };

    DualRewardActivity() {}

    static constexpr uint8_t kRowGroup = 4;
    static constexpr uint32_t kFirstLabelText = 38047;
    static constexpr uint32_t kSecondLabelText = 38048;
    static constexpr uint32_t kRunningHeaderText = 20218;
    static constexpr uint32_t kHeaderText = 20210;
    static constexpr uint32_t kClaimedText = 210539;
    static constexpr uint32_t kPreviewLabel = 20005;
    static constexpr uint32_t kClaimLabel = 20006;
    static constexpr uint32_t kClaimedLabel = 20217;
    static constexpr uint32_t kTimeLeftText = 20219;
    static constexpr uint32_t kDaysText = 38259;
    static constexpr uint32_t kUnlockText = 20119;
    static constexpr const char* kUnlockSeparator = " x";
    // Buttons 1 and 2 of a claimable reward (the others: the window's enabled and disabled
    // button sprites).
    static constexpr const char* kClaimSprite = "btn_claim";

    int32_t GetState() const { return state; }
    // State 1, the definition, then BuildRows.
    void Init(Window88Entry* entry);
    // The page's rows: the preview rows of group 4 whose kind is 1 (the first reward), 2 (the
    // second while locked) or 3 (the second while running), in table order.
    void BuildRows();
    uint8_t RowKey(int32_t kind) const;
    // The first row of the kind: its text (empty without one) and number (0 without one).
    System::String* RowText(int32_t kind) const;
    uint16_t RowNumber(int32_t kind) const;

    // Tells the loaded window 88 the page is shown (it lays the page out by the rewards' states,
    // StartChoiceModel after disabling its model slot 1).
    void Show();
    // The model's routine started (the model in window 88's model slot 1).
    void StartChoiceModel();
    // The second reward's countdown while it runs (whole days, then the clock), told to the
    // loaded window; when the end has passed a new evaluation is awaited.
    void Countdown();
    // The first row of the kind (null without one).
    const PreviewRow* FindRow(int32_t kind) const;

    // Asks for the timers, then (on their answer) the counters; the options change only when
    // both have arrived.
    void Evaluate();
    // The timer table's answers: the server time of timer 2, then the value of counter 116.
    void OnTimers(double secondTime);
    void OnCounters(uint32_t counter116);
    // Window 88's frame: nothing while an evaluation is awaited; else the countdown and, for a
    // claimable or claimed second reward, its unlock count on text 6.
    void Tick();
    bool ClaimFirst();
    bool ClaimSecond();
    // After the server took a claim: the resource-1 amount gained.
    int32_t OnClaimed() const;
    // The model in its slot: its pose, then animator state 6.
    void OnModelLoaded(int32_t slot, NuvraEngine::GameObject* model);
    // Stops awaiting an evaluation; every model slot hidden.
    void Close();
    // Buttons 1 and 2.
    void PressFirst() { ClaimFirst(); }
    void PressSecond() { ClaimSecond(); }

    int32_t GetOption(int32_t index) const { return index == 0 || index == 1 ? options[index] : kLocked; }
    uint8_t GetUnlockCount() const { return unlockCount; }
    bool IsSecondLapsed() const { return secondLapsed; }
    bool IsWaitingData() const { return waitingData; }
    // The second reward's end (the zero date for a server time that is no date).
    System::DateTime GetSecondEnd() const { return secondEnd; }

    // Asked when the countdown has run out (the hub re-evaluates this kind).
    static void SetReevaluate(void (*reevaluate)(DualRewardActivity* feature)) { s_Reevaluate = reevaluate; }

    static void RegisterClass(Runtime::ClassBuilder<DualRewardActivity>& builder);

    // The player variables' answers to Evaluate's requests (ok false: nothing changes).
    void OnTimerVars(bool ok, DoubleVarEntries* timers);
    void OnCounterVars(bool ok, PairVarEntries* counters);

private:
    bool SendChoice(uint8_t choice);
    void OpenPreview(int32_t kind) const;

    int32_t state = 0;
    Window88Entry* entry = nullptr;
    ActivityDef def{};
    int32_t options[2] = {};
    double secondTime = 0.0;
    System::DateTime secondEnd{};
    uint8_t unlockCount = 0;
    bool secondLapsed = false;
    bool waitingData = false;
    uint8_t rowKeys[4] = {kNoRow, kNoRow, kNoRow, kNoRow};
    System::ArrayOf<PreviewRow>* rows = nullptr;
    int32_t balanceBefore = 0;

    static inline void (*s_Reevaluate)(DualRewardActivity*) = nullptr;
};
