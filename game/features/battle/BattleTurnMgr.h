// BattleTurnMgr: the component singleton that runs a fight on the device, round by round and
// action by action (MonoSingleton).
// - timeFactor (0.8 at construction) multiplies every wait, tween and freeze time of the battle's
//   presentation; SetTimeFactor stores it and has the battle manager's units run their animators
//   at the new speed; CurrentTimeFactor answers the kept controller's (0.8 without one). GetAnimatorSpeed answers (1 / timeFactor, 1).
// - States: 0 before the opening, 1 script step, 2 opening, 3 resolving one action a frame, 4 the
//   command phase with its 16 s countdown, 5 waiting for the server (server-paced battles), 6 the
//   battle is over (end script, victory, a 2.5 s x timeFactor countdown, then the manager's finish).
//   The countdown's first frame hides the ground's markers and has the winning side (result 1:
//   side 0, 2: side 1) play its victory animation; result 3 finishes on the next frame instead.
// - While the event scripts' presentation sequence (ScriptTweenPlayer) plays, the fight holds; a
//   sequence built but not played yet is started by the next update, which then holds too.
// - Turn order: the living units of both sides, higher effective speed (attribute 11) first,
//   then the higher level, then on one side the lower slot; between the sides side 0 first, or
//   side 1 first when the manager's sideSwap is set. The units to act and those that acted are the
//   manager's two lists (the rules' ally searches read them).
// - Priority actors: units whose round command is a skill of kind 5 act before the queue, all at
//   once, as one batch.
// - Presentation: a presenter the battle presentation installs plays the resolved actions and
//   clears presenting when its batch ends. Without one (the null view) every wait is 0: a batch is
//   handed to the action sink (when set), dropped at once and the fight runs to its end in frames;
//   the dropped boxes keep the next actions (a sink copies what it keeps past its call).
// - Battle event scripts: TryBattleScript starts the script the enemy side's tactic names
//   (tactic value2) on the main actor's model (face flag 2, kind 4) when a check was requested or
//   in state 1; TryScriptFor starts one given script when the one-shot flag is set or in state 1.
//   QueueScript keeps a start (DeferredScriptStart) that the next Update runs, before the state's
//   step, with face flag 1 and kind 3 (a unit's death script comes this way). Both go through
//   the event scripts' battle gate (EventScriptMgr::StartBattleScript), which a battle does not
//   close.
// Main thread.
#pragma once

#include "game/framework/MonoSingleton.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class BattleManData;
class BattleMgr;
class CoroutineEx;

namespace NuvraEngine
{
class Component;
}
class FightInfoBox;
struct FightTargetResult;
struct SkillRow;
struct sFightInfo;

namespace System::Collections::Generic
{
template <class T>
class List;
}

// One deferred start of an event script (a deferred action of the turn controller).
class DeferredScriptStart final : public System::Object
{
public:
    System::Object* target = nullptr;
    int32_t scriptId = 0;
    int32_t characterId = 0;

    static void RegisterClass(Runtime::ClassBuilder<DeferredScriptStart>& builder);
};

// One unit view to bring onto the field or take off it, with the presentation's kind byte.
class PendingUnitMove final : public System::Object
{
public:
    System::Object* view = nullptr;
    uint8_t kind = 0;

    static void RegisterClass(Runtime::ClassBuilder<PendingUnitMove>& builder);
};

struct BattleSpeedPair
{
    float scaled;
    float base;
};

class BattleTurnMgr final : public MonoSingleton<BattleTurnMgr>
{
public:
    static constexpr int32_t kSpotlightLayer = 11;
    static constexpr float kDefaultTimeFactor = 0.8f;
    static constexpr float kRoundCountdown = 16.0f;
    static constexpr float kEndCountdown = 2.5f;
    static constexpr int32_t kVictoryAnimation = 6;
    // The skill kind (skill row byte 21) of a priority skill.
    static constexpr uint8_t kPriorityKind = 5;

    enum State : uint8_t
    {
        kBeforeOpening = 0,
        kScriptStep = 1,
        kOpening = 2,
        kResolving = 3,
        kCommandPhase = 4,
        kWaitingForServer = 5,
        kBattleOver = 6,
    };

    template <class T>
    using List = System::Collections::Generic::List<T>;
    // Plays a batch of resolved actions; clears presenting (SetPresenting(false)) when it ends.
    using Presenter = void (*)(List<FightInfoBox*>* results);
    // Hears every resolved action the null view drops (the battle log, tests, the demo).
    using ActionSink = void (*)(const sFightInfo& info);

    BattleTurnMgr() {}

    float GetTimeFactor() const { return timeFactor; }
    void SetTimeFactor(float value);
    // The kept controller's factor; the default one while there is none.
    static float CurrentTimeFactor();
    BattleSpeedPair GetAnimatorSpeed() const { return BattleSpeedPair{1.0f / timeFactor, 1.0f}; }
    // (timeFactor x 0.5, 0.5) and (timeFactor x 0.25, 0.25): the half and quarter presentation
    // steps.
    BattleSpeedPair GetHalfStep() const { return BattleSpeedPair{timeFactor * 0.5f, 0.5f}; }
    BattleSpeedPair GetQuarterStep() const { return BattleSpeedPair{timeFactor * 0.25f, 0.25f}; }
    // Puts the component's object under the battle manager's object.
    static void ParentToBattle(NuvraEngine::Component* component);
    bool GetSpotlightEffects() const { return spotlightEffects; }
    void SetSpotlightEffects(bool value) { spotlightEffects = value; }
    bool GetPresenting() const { return presenting; }
    void SetPresenting(bool value) { presenting = value; }
    // The least duration of the acting unit's cast while a follow-up plays beside it.
    float GetMinimumCastDuration() const { return minimumCastDuration; }
    void SetMinimumCastDuration(float value) { minimumCastDuration = value; }
    bool GetComboActive() const { return comboActive; }
    void SetComboActive(bool value) { comboActive = value; }
    bool GetPaused() const { return paused; }
    void Pause() { paused = true; }
    void Resume() { paused = false; }
    // The battle screen's stage information panel is up.
    bool GetInfoPanel() const { return infoPanel; }
    void SetInfoPanel(bool value) { infoPanel = value; }
    bool GetAutoCommand() const { return autoCommand; }
    void SetAutoCommand(bool value) { autoCommand = value; }
    void SetHasCommandCallback(bool value) { hasCommandCallback = value; }
    bool GetHasCommandCallback() const { return hasCommandCallback; }
    bool IsEndPending() const { return endPending; }
    // The opening shows the versus message at the end of its versus effect (cleared by Reset).
    bool GetShowVersusMessage() const { return showVersusMessage; }
    void SetShowVersusMessage(bool value) { showVersusMessage = value; }
    bool IsEndCountdownActive() const { return endCountdownActive; }
    float GetEndCountdown() const { return endCountdown; }
    float GetRoundCountdown() const { return roundCountdown; }
    // The countdown label's text: FloorToInt of the countdown after each decrement.
    int32_t GetCountdownShown() const { return countdownShown; }
    bool IsQuitDone() const { return quitDone; }
    // Set by a start of battle mode 11.
    bool GetModeFlag11() const { return modeFlag11; }
    void SetModeFlag11(bool value) { modeFlag11 = value; }

    uint8_t GetRound() const { return round; }
    void SetRound(uint8_t value) { round = value; }
    uint8_t GetState() const { return state; }
    uint8_t GetPreviousState() const { return previousState; }
    void SetState(uint8_t value);
    bool IsCommandPhase() const { return state == kCommandPhase; }

    // The units still to act and those that acted this round (the battle manager's lists), the
    // priority actors and the counter bytes.
    List<BattleManData*>* GetTurnQueue() const;
    List<BattleManData*>* GetActedList() const;
    List<BattleManData*>* GetPriorityQueue() const { return priorityQueue; }
    List<uint8_t>* GetUnitCounters() const { return unitCounters; }
    List<FightInfoBox*>* GetResults() const { return results; }
    // Actions resolved and handed to the presentation since the fight's start.
    int32_t GetPresentedCount() const { return presentedCount; }

    static void SetPresenter(Presenter presenter) { s_Presenter = presenter; }
    // One hit event of a skill animation (a character's animation control raises it): the
    // action's targets, its skill copy, the hit's index (0-2), the hits the action expects and
    // whether it is the action's first. The battle presentation installs what shows it (the
    // targets' hits, their popups, the area effect); without one the event is dropped.
    using SkillHitPlayer = void (*)(List<FightTargetResult>* targets, const SkillRow& skill, int32_t hitIndex,
                                    int32_t hitTotal, bool first);
    static void SetSkillHitPlayer(SkillHitPlayer player) { s_SkillHitPlayer = player; }
    static void PlaySkillHitEvent(List<FightTargetResult>* targets, const SkillRow& skill, int32_t hitIndex,
                                  int32_t hitTotal, bool first)
    {
        if (s_SkillHitPlayer != nullptr)
            s_SkillHitPlayer(targets, skill, hitIndex, hitTotal, first);
    }
    // Starts the opening that brings the sides onto their slots (installed with the presenter);
    // without one the opening ends at once. The opening ends with EndOpening.
    using OpeningStarter = void (*)(BattleTurnMgr* turns);
    static void SetOpeningStarter(OpeningStarter starter) { s_OpeningStarter = starter; }
    // The opening's start action: endPending set, spotlight effects and presenting cleared, state 3.
    void EndOpening();
    // The running opening (the starter hands its routine record over) and its busy flag.
    CoroutineEx* GetOpeningRoutine() const { return openingRoutine; }
    void SetOpeningRoutine(CoroutineEx* routine) { openingRoutine = routine; }
    bool GetOpeningBusy() const { return openingBusy; }
    void SetOpeningBusy(bool value) { openingBusy = value; }
    // The two opening flags (openingBusy, oneShotPending) cleared and the opening routine stopped
    // when one runs (its record forgotten).
    void StopOpening();
    static void SetActionSink(ActionSink sink) { s_ActionSink = sink; }

    // The lists (made on first use; the battle's start routine calls it).
    void Init()
    {
        if (deferredActions == nullptr || results == nullptr || priorityQueue == nullptr || unitCounters == nullptr)
            MakeLists();
    }
    // A new fight: quitDone, round, state and previousState cleared; the opening (with the null
    // view it ends at once: endPending set, state 3).
    void StartBattle();
    void ClearRoundState();
    // The battle manager's reset between battles: round and previousState 0 (the state stays).
    void ClearRoundAndPreviousState();
    void Reset();
    // Once a fight: Reset, then the battle manager's end of battle.
    void Quit();
    // hasCommandCallback cleared, results, priority actors, the units to act and the counters
    // emptied.
    void ClearLists();

    void Update();
    // One frame of the controller with the frame's time.
    void Tick(float frameTime);

    // The state-3 step.
    void Step();
    // Sets the result byte from the living units of the sides (2 when only side 1 has one, 1
    // when only side 0 has one, unchanged when none); true unless both sides have one.
    static bool CheckBattleOver();
    // Before the first element that U outranks (the ordering rule), else at the end.
    void InsertByOrder(BattleManData* unit) { InsertPriority(GetTurnQueue(), unit); }
    static void InsertPriority(List<BattleManData*>* list, BattleManData* unit);
    // True when unit acts before other under the ordering rule.
    static bool Outranks(const BattleManData* unit, const BattleManData* other);
    void BuildTurnOrder();
    void BeginRound();
    // round + 1, shown on the battle window's round label (StartBattle shows round 0 there).
    void AdvanceRound();
    void ShowRound() const;
    void StartNextRound();
    void EnterCommandPhase();
    void PromotePriorityActors();
    void ResolveNext();
    bool ResolvePriority();
    void DropFallen();
    void MarkActed();
    void MoveInQueue(int32_t from, int32_t to);
    void TickCounters();
    void AddCounter(const BattleManData* unit);
    bool IsCounterFree(uint8_t value) const;

    // Battle event scripts (see above).
    void TryBattleScript();
    void TryBattleScriptNow();
    void TryScriptFor(System::Object* target, int32_t scriptId, uint8_t faceFlag, uint8_t kind, int32_t characterId);
    void QueueScript(System::Object* target, int32_t scriptId, int32_t characterId);
    // Runs the deferred actions kept so far, then forgets them; actions queued while they run
    // wait for the next update.
    void RunDeferredActions();
    List<DeferredScriptStart*>* GetDeferredActions() const { return deferredActions; }
    bool GetOneShotPending() const { return oneShotPending; }
    void SetOneShotPending(bool value) { oneShotPending = value; }
    bool GetScriptCheckRequested() const { return scriptCheckRequested; }
    // The object battle scripts start on (the main actor's model), installed by the world; null
    // without one.
    using ScriptTargetSource = System::Object* (*)();
    static void SetScriptTargetSource(ScriptTargetSource source) { s_ScriptTarget = source; }

    // Units entering and leaving the field (a summoned unit, one a script removes): queued in
    // order (the lists made on first use); Run hands every queued view with its kind to the
    // presentation's mover (entering true for the entrances), in order, then empties the list.
    // Without a mover the entries are dropped.
    void QueueEntrance(System::Object* view, uint8_t kind);
    void QueueExit(System::Object* view, uint8_t kind);
    void RunEntrances();
    void RunExits();
    // The battle's clean-up: the moves still queued are dropped unrun (their units are cleared).
    void DropUnitMoves();
    List<PendingUnitMove*>* GetPendingEntrances() const { return pendingEntrances; }
    List<PendingUnitMove*>* GetPendingExits() const { return pendingExits; }
    using UnitMover = void (*)(System::Object* view, uint8_t kind, bool entering);
    static void SetUnitMover(UnitMover mover) { s_UnitMover = mover; }
    // Every unit of the side on the field plays the side animation of the kind (6: the victory at
    // the battle's end); installed with the presentation, nothing without one.
    using SideAnimator = void (*)(int32_t side, int32_t kind);
    static void SetSideAnimator(SideAnimator animator) { s_SideAnimator = animator; }
    // The battle camera (the scene's, installed with the presentation; nothing without one or when
    // the scene has none). ShakeCamera: kind 1 shakes 20 times with strength 0.2 for 0.2 s, kind 2
    // 60 times, 0.4, 0.5 s, kind 3 40 times, 0.5, 0.8 s, randomness 90; a nonzero duration replaces
    // the kind's; other kinds do nothing. ResetCamera: the camera goes home, moves to the arena's
    // origin over timeFactor x 0.2 s and turns to (0, 0, 0). MoveCamera: to a world position over
    // the same time (the command input's view of a side).
    static constexpr float kShakeRandomness = 90.0f;
    static constexpr float kCameraResetShare = 0.2f;
    struct CameraHooks
    {
        void (*shake)(int32_t count, float duration, float strength, float randomness);
        void (*reset)(float x, float y, float z, float duration);
        void (*move)(float x, float y, float z, float duration);
    };
    static void SetCameraHooks(const CameraHooks& hooks) { s_CameraHooks = hooks; }
    void ShakeCamera(int32_t kind, System::Object* target = nullptr, float duration = 0.0f);
    void ResetCamera();
    void MoveCamera(float x, float y, float z);

    static void RegisterClass(Runtime::ClassBuilder<BattleTurnMgr>& builder);

private:
    void MakeLists();
    static void Queue(List<PendingUnitMove*>*& list, System::Object* view, uint8_t kind);
    static void Run(List<PendingUnitMove*>* list, bool entering);
    // The steps above on the manager a frame looked up once (its unit lists never change).
    void Step(BattleMgr* mgr);
    static bool CheckBattleOver(BattleMgr* mgr);
    bool ResolvePriority(BattleMgr* mgr);
    void ResolveNext(BattleMgr* mgr, List<BattleManData*>* queue);
    static void DropFallen(List<BattleManData*>* queue);
    static void MarkActed(List<BattleManData*>* queue, List<BattleManData*>* acted);
    void BuildTurnOrder(BattleMgr* mgr);
    void ShowRound(BattleMgr* mgr) const;
    // Resolves one unit's action of its turn and keeps an outcome with targets; false without.
    bool ResolveUnit(BattleMgr* mgr, BattleManData* unit);
    static void NumberQueue(List<BattleManData*>* queue);
    void PresentResults();
    void RunCommandCountdown(float frameTime);
    void RunEndHandling(float frameTime);

    List<DeferredScriptStart*>* deferredActions = nullptr;
    List<PendingUnitMove*>* pendingEntrances = nullptr;
    List<PendingUnitMove*>* pendingExits = nullptr;
    List<FightInfoBox*>* results = nullptr;
    // Boxes the null view dropped, kept for the next actions (a presenter keeps its own).
    List<FightInfoBox*>* spareBoxes = nullptr;
    CoroutineEx* openingRoutine = nullptr;
    List<BattleManData*>* priorityQueue = nullptr;
    List<uint8_t>* unitCounters = nullptr;
    bool spotlightEffects = false;
    bool presenting = true;
    bool comboActive = false;
    bool paused = false;
    bool autoCommand = false;
    bool infoPanel = false;
    bool hasCommandCallback = false;
    bool endPending = false;
    bool endCountdownActive = false;
    bool quitDone = false;
    bool modeFlag11 = false;
    bool showVersusMessage = false;
    bool oneShotPending = false;
    bool openingBusy = false;
    bool scriptCheckRequested = false;
    float timeFactor = kDefaultTimeFactor;
    float minimumCastDuration = 0.0f;
    float endCountdown = kEndCountdown;
    float roundCountdown = kRoundCountdown;
    int32_t countdownShown = 0;
    int32_t presentedCount = 0;
    uint8_t round = 0;
    uint8_t state = kBeforeOpening;
    uint8_t previousState = kBeforeOpening;

    static inline Presenter s_Presenter = nullptr;
    static inline SkillHitPlayer s_SkillHitPlayer = nullptr;
    static inline ActionSink s_ActionSink = nullptr;
    static inline OpeningStarter s_OpeningStarter = nullptr;
    static inline ScriptTargetSource s_ScriptTarget = nullptr;
    static inline UnitMover s_UnitMover = nullptr;
    static inline SideAnimator s_SideAnimator = nullptr;
    static inline CameraHooks s_CameraHooks = {nullptr, nullptr, nullptr};
};

// Registers the turn controller's class; called by RegisterBattleClasses.
void RegisterBattleTurnMgrClass();
