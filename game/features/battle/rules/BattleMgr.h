// BattleMgr: the battle manager, a component singleton (MonoSingleton<BattleMgr>). Built so far:
// the grid of units in play (slots: two sides of nine cells, every cell holding a unit object at
// all times), the formations and waves the set-up adds, the reset between battles, the slot
// helpers and grid queries, the per-side running totals (living count, maximum HP and HP of the
// living units) and the side tactics chosen at the start of a wave. Sides are 0 (own) and 1
// (enemy); slot = row x 3 + column. A side outside 0..1 raises IndexOutOfRangeException and
// stops the operation. What the event scripts read and start is here too: the in-battle byte, the
// busy flag (a battle is being played: most scripts do not start and the step-done actions wait),
// the side byte, the phase and the battle counter of the scripts' battle conditions, and the
// battle start a script asks for at its end (kept as the last start request, with a count of
// requests), the line-up changes the staged scripts hand over (placed units, unit and slot pairs,
// the mode, slot values, the staged sequence's unit operations and spawns: kept in order with
// their values until the battle's play applies them;
// a slot pair changes something when the side's byte for its key differs) and the one-shot hook
// a script leaves (fired once with (value, sender); the clean-up drops it and leaves the battle).
// The set-up from the server's own-team and player-list messages, and the battle's flow (start,
// waves, end and clean-up, the command input of a round, the server's round actions and the
// group-5 requests, defined beside the turn controller it drives) are here too.
// Main thread.
#pragma once

#include "game/data/records/BattleModeRecord.h"
#include "game/data/records/BattleTacticRow.h"
#include "game/framework/MonoSingleton.h"
#include "game/features/events/HubChannel.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/features/battle/rules/BattleRoundEntry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/DateTime.h"

#include <cstddef>
#include <cstdint>

class BattleGroundEffects;
struct BattlePlayerEntry;
struct MonsterGroupRow;
class BattleManData;
class BattleStartRoutine;
enum class BattleUnitMarks : int32_t;
class CoroutineEx;
class PooledLoad;
class PooledModelLoader;
class RoundCommandList;
class WindowBase;

namespace NuvraEngine
{
class GameObject;
}

namespace Runtime
{
class Class;
}

namespace System::Collections
{
class IEnumerator;
namespace Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
} // namespace Generic
} // namespace System::Collections

// What the battle screen (window 11) is told by the battle's flow (BattleMgr::ScreenChanges, heard
// from the screen's set-up until it is destroyed), one step a change, in the flow's order: the
// round and countdown labels (value), the speed kind (value) and the auto flag and look (flag),
// a unit's skill caption (value the serial, the skill, flag shown), the unit cards' highlight
// (value the id, -1 none), every card shown, the cards' skill texts cleared, the planned skills
// (flag animated), the battle objects cleared, the skill bar of a unit (flag list mode), the
// command title (value the text id), a command chosen (the banner's command look), the banner
// hidden, its waiting text (100006) or the stage banner of a new wave, the acting frame parked or
// on a unit's card (value the id) with the unit's skill panel, and the command panel's slide: a
// slide begun from where the panel stands (to it unless it stands there already), stopped,
// released, run to a unit's skills (or, without a slide, the skills shown at once), or out to a
// position (a slide already leaving goes on).
struct BattleScreenChange
{
    enum class Kind : uint8_t
    {
        RoundText,
        CountdownText,
        Speed,
        Auto,
        AutoLook,
        UnitSkill,
        HighlightMarker,
        ShowAllMarkers,
        ClearMarkerTexts,
        PlannedSkills,
        ClearBattleObjects,
        SkillBar,
        CommandTitle,
        CommandChosen,
        HideBanner,
        WaitingBanner,
        StageBanner,
        ParkActingFrame,
        SkillPanel,
        PanelBegin,
        PanelStop,
        PanelRelease,
        PanelToUnit,
        PanelOut,
    };

    Kind kind;
    int32_t value = 0;
    uint16_t skillId = 0;
    bool flag = false;
    BattleManData* unit = nullptr;
    NuvraEngine::Vector2 to{};
};

class BattleMgr final : public MonoSingleton<BattleMgr>
{
public:
    static constexpr int32_t kSideCount = 2;
    static constexpr int32_t kSlotCount = 9;
    // The own units the command input walks (their serials by place in the own row).
    static constexpr int32_t kOwnUnitCount = 6;
    static constexpr uint8_t kNoSlot = 255;
    static constexpr int32_t kOwnTacticGroup = 201;
    static constexpr int32_t kBattleWindowId = 11;
    static constexpr uint32_t kTitleLeadText = 21166;
    static constexpr uint32_t kWinTitleText = 21004;
    static constexpr uint32_t kWaveTitleText = 21006;

    using UnitRow = System::ArrayOf<BattleManData*>;
    template <class T>
    using List = System::Collections::Generic::List<T>;

    // A battle start a script asked for: its keys, flags, count and unit ids (a copy).
    struct StartRequest
    {
        uint64_t key64;
        uint16_t key16;
        uint8_t flagA;
        uint8_t flagB;
        int16_t count;
        System::ArrayOf<int32_t>* ids;
    };

    BattleMgr();

    // auxFlag, resultSent, battleResult, resultState 0; stageIdCopy = stageId; nextUnitSerial 1;
    // ownUnitSerials 0; the round commands and both sides' formations dropped, then the waves;
    // the round number 0 and the reset hooks run (in the order installed); logText empty.
    void ResetBattle();
    // What the layers above the manager reset with it (the turn controller's round and previous
    // state among them), installed once at start-up; a hook installed twice runs once.
    using ResetHook = void (*)();
    static constexpr int32_t kMaxResetHooks = 4;
    static void AddResetHook(ResetHook hook);
    // Nine new empty units in the side's row.
    void FillSideWithEmptyUnits(int32_t side);
    // Exchanges two cells of a side and gives each unit its new slot; nothing when a = b.
    void SwapSlots(int32_t side, int32_t a, int32_t b);
    void SetDefaultOwnRange();
    void CountLiving(int32_t side);
    // livingMaxHp and livingHp = the sum of the maximum HP of the living units.
    void SumLivingMaxHp(int32_t side);
    // Resets the side's cells, puts the units of its first formation into their slots (own units
    // below index 6 also give ownUnitSerials; each own unit is handed to the battle window, in
    // formation order, through the unit-placed hook) and drops that formation.
    void RebuildSide(int32_t side);
    // The battle window's unit-placed operation (installed by the battle's flow); null: nothing.
    using UnitPlacedHook = void (*)(BattleManData* unit);
    static void SetUnitPlacedHook(UnitPlacedHook hook) { s_UnitPlaced = hook; }

    // Null for a slot above 8 (negative slots too).
    BattleManData* GetFormationSlot(int32_t side, int32_t slot) const;
    BattleManData* FindUnitById(int32_t serial) const;
    BattleManData* FindFlaggedOwnUnit() const;
    UnitRow* GetSideUnits(int32_t side) const;
    // The side's row copied into an array the manager keeps (the same one every call for the
    // side): for a read at once, as the action resolution does; GetSideUnits gives a new copy.
    UnitRow* ReadSideRow(int32_t side);
    // Two lists the action resolution fills with the targets of one action (main and follow-up),
    // emptied and refilled by every action; nothing else keeps them.
    List<BattleManData*>* GetActionTargets(int32_t which) const { return actionTargets[which]; }
    List<BattleManData*>* GetLivingUnits(int32_t side) const;
    // The first slot at or after first whose unit is not alive, wrapping to 0..first-1; 255 when
    // none.
    uint8_t FindFreeSlot(int32_t side, int32_t first) const;
    void AdjustLivingHp(int32_t side, bool add, uint32_t amount);
    void AdjustLivingMaxHp(int32_t side, bool add, uint32_t amount);
    // A subtraction of at least the count leaves 0.
    void AdjustLivingCount(int32_t side, bool add, uint8_t amount);
    // Slot + 1 of every unit of the side with that id, in roundValues (the same list every time);
    // null for id 0.
    List<int32_t>* FindSlotsByTemplate(int32_t side, uint16_t templateId);
    List<int32_t>* FindSlotsByForm(int32_t side, uint16_t formId);
    static bool IsSlotIndex(int32_t slot) { return slot >= 0 && slot < kSlotCount; }
    UnitRow* GetSlots() const { return slots; }
    // Refused (nothing added) for null, an empty array or an array that is not nine cells.
    void AddFormation(bool enemySide, UnitRow* units);
    void AddRoundEntry(const BattleRoundEntry& entry);

    // The candidates of side 1 from the current wave's tactic group, of side 0 from group 201.
    void LoadTacticCandidates();
    void ChooseTactics();
    void ChooseEnemyTactic();
    void ChooseOwnTactic();
    // The current wave's title and subtitle texts (texts 21713 and 21714 for an id of 0).
    System::String* GetWaveTitle() const;
    System::String* GetWaveSubtitle() const;
    // waveRecordA (side 1) when enemySide, else waveRecordB.
    BattleTacticRow GetTactic(bool enemySide) const { return enemySide ? waveRecordA : waveRecordB; }
    void SetTactic(bool enemySide, const BattleTacticRow& tactic) { (enemySide ? waveRecordA : waveRecordB) = tactic; }
    // At a wave's start: the candidates of both sides, both tactics the default (tactic 1), then
    // each side's choice over its candidates (a side whose candidates all fail keeps the default).
    void LoadWaveRecords();

    uint8_t GetLivingCount(int32_t side) const;
    uint32_t GetLivingHp(int32_t side) const;
    uint32_t GetLivingMaxHp(int32_t side) const;
    int32_t GetNextUnitSerial() { return nextUnitSerial; }
    // The serial for the next unit filled from a record.
    int32_t TakeUnitSerial() { return nextUnitSerial++; }
    int32_t GetOwnUnitSerial(int32_t index) const { return ownUnitSerials[index]; }
    int32_t GetStageId() const { return stageId; }
    void SetStageId(int32_t value) { stageId = value; }
    int32_t GetStageIdCopy() const { return stageIdCopy; }
    uint8_t GetBattleResult() const { return battleResult; }
    void SetBattleResult(uint8_t value) { battleResult = value; }
    bool IsWon() const { return battleResult == 1; }
    void SetRoundEntryIndex(uint8_t value) { roundEntryIndex = value; }
    uint8_t GetRoundEntryIndex() const { return roundEntryIndex; }
    // Entry n - 1 of the waves for 1 <= n <= their count; else an all-zero entry.
    BattleRoundEntry GetRoundEntry(int32_t n) const;
    // GetRoundEntry(roundEntryIndex).
    BattleRoundEntry GetCurrentRoundEntry() const { return GetRoundEntry(roundEntryIndex); }
    // The number of waves when the battle started.
    uint8_t GetRoundEntryCount() const { return roundEntryCount; }
    void SetRoundEntryCount(uint8_t value) { roundEntryCount = value; }
    List<BattleRoundEntry>* GetRoundEntries() const { return roundEntries; }
    List<UnitRow*>* GetFormations(bool enemySide) const { return enemySide ? enemyFormations : ownFormations; }
    // Per round number, the commands entered by the player or received from the server.
    System::Collections::Generic::Dictionary<uint8_t, RoundCommandList*>* GetRoundCommands() const { return roundCommands; }
    // The turn controller's units of the round: those that acted and those still to act, each in
    // acting order (the ally searches of the action resolution read them).
    List<BattleManData*>* GetActedUnits() const { return actedUnits; }
    List<BattleManData*>* GetUnitsToAct() const { return unitsToAct; }
    // The round counter the tactic conditions read (kept by the turn controller's rounds).
    uint8_t GetRoundNumber() const { return roundNumber; }
    void SetRoundNumber(uint8_t value) { roundNumber = value; }

    // What the start-battle reply carries: the battle mode, the server pacing the rounds (each
    // round's commands go to the server and the rounds wait for it), the reply's last byte and
    // the flag of mode 3. scripted: the battle was started by an event script.
    int32_t GetBattleMode() const { return battleMode; }
    void SetBattleMode(int32_t value) { battleMode = value; }
    bool IsServerPaced() const { return serverPaced; }
    void SetServerPaced(bool value) { serverPaced = value; }
    uint8_t GetReplyByte() const { return replyByte; }
    void SetReplyByte(uint8_t value) { replyByte = value; }
    bool GetModeFlag3() const { return modeFlag3; }
    void SetModeFlag3(bool value) { modeFlag3 = value; }
    bool IsScripted() const { return scripted; }
    void SetScripted(bool value) { scripted = value; }
    // Unit id of the last target chosen in the command input; 0 when none.
    int32_t GetSelectedTargetId() const { return selectedTargetId; }
    void SetSelectedTargetId(int32_t value) { selectedTargetId = value; }
    // The running start routine; null when none runs.
    CoroutineEx* GetStartRoutine() const { return startRoutine; }
    void SetStartRoutine(CoroutineEx* value) { startRoutine = value; }

    // Set: attacks on units of a higher level lose 2% a level of the gap (at most 50 levels).
    bool GetLevelGapFlag() const { return levelGapFlag; }
    void SetLevelGapFlag(bool value) { levelGapFlag = value; }
    // Set when the server numbers the sides as the client does.
    bool GetSideSwap() const { return sideSwap; }
    void SetSideSwap(bool value) { sideSwap = value; }
    // Instant kills left in this battle.
    uint8_t GetKillAllowance() const { return killAllowance; }
    void SetKillAllowance(uint8_t value) { killAllowance = value; }

    bool IsInBattle() const { return inBattle != 0; }
    void SetInBattle(bool value) { inBattle = value ? 1 : 0; }
    bool IsBusy() const { return busy != 0; }
    void SetBusy(bool value) { busy = value ? 1 : 0; }
    uint8_t GetSideByte() const { return sideByte; }
    void SetSideByte(uint8_t value) { sideByte = value; }
    int32_t GetPhase() const { return phase; }
    void SetPhase(int32_t value) { phase = value; }
    // The battle counter the scripts' condition 408 tests (not the tactic conditions' round
    // number above).
    int32_t GetRoundCounter() const { return roundCounter; }
    void SetRoundCounter(int32_t value) { roundCounter = value; }

    // Keeps a battle start with its keys, flags, count and a copy of the unit ids (null stays
    // null) as the last request, and counts it.
    void StartBattle(uint64_t key64, uint16_t key16, uint8_t flagA, uint8_t flagB, int16_t count,
                     System::ArrayOf<int32_t>* ids);
    const StartRequest& GetLastStart() const { return lastStart; }
    int32_t GetStartCount() const { return startCount; }

    // The line-up changes the staged battle scripts hand over (their effect inside the battle
    // comes with the battle's play; each is kept, in order, with the values handed over).
    enum ScriptOp : uint8_t
    {
        kPlaceUnit = 1,
        kUnitPair = 2,
        kSlotPair = 3,
        kSetMode = 4,
        kSlotValue = 5,
        // The staged sequence's commands 16 and 18 (BattleScriptSteps).
        kUnitOperation = 6,
        kStagedSpawn = 7,
    };
    struct ScriptCall
    {
        ScriptOp op;
        bool secondSide;
        int32_t a;
        int32_t b;
        int32_t c;
        int32_t d;
    };
    // A one-shot hook the battle fires later with (value, sender); null callback: none.
    struct PendingHook
    {
        int32_t count;
        void (*callback)(int32_t value, System::Object* sender);
    };
    void PlaceUnit(bool secondSide, uint16_t unitId, uint8_t slot, uint8_t value, int32_t extra);
    void ApplyUnitPair(uint16_t first, uint16_t second);
    // True when it changed something: the side's value for the 16-bit key was not already the byte.
    bool ApplySlotPair(bool secondSide, uint16_t key, uint8_t value);
    void SetMode(int32_t mode, int32_t a, int32_t b);
    void SetSlotValue(bool secondSide, uint8_t slot, uint8_t index, uint16_t value, uint8_t byteValue);
    // The staged sequence's unit operation (command 16: slot 0..8 with two values) and staged
    // spawn (command 18: slot 0..8, kind 0..2, id, duration in ms), kept like the others.
    void ApplyUnitOperation(bool secondSide, uint8_t slot, int32_t valueA, int32_t valueB);
    void StageSpawn(bool secondSide, uint8_t slot, uint8_t kind, int32_t id, int32_t durationMs);
    int32_t GetScriptCallCount() const;
    ScriptCall GetScriptCall(int32_t index) const;
    void SetPendingHook(const PendingHook& hook) { pendingHook = hook; }
    bool HasPendingHook() const { return pendingHook.callback != nullptr && pendingHook.count > 0; }
    // Fires the pending hook once with (value, sender) and drops it; false when none was pending.
    bool FirePendingHook(int32_t value, System::Object* sender);
    // The battle's clean-up: out of the battle and not busy, the pending hook dropped.
    void CleanUp();

    // The battle's identity and its hand-offs (the request, set-up and start steps write them).
    bool IsRequestPending() const { return requestPending; }
    void SetRequestPending(bool value) { requestPending = value; }
    // The flag a battle start request raised, cleared by the server's answers.
    void ClearStartFlag() { requestPending = false; }
    bool IsBattleStarted() const { return battleStarted; }
    void SetBattleStarted(bool value) { battleStarted = value; }
    uint8_t GetWindowFlag() const { return windowFlag; }
    int32_t GetCommandCursor() const { return commandCursor; }
    System::String* GetTitleText() const { return titleText; }
    void SetTitleText(System::String* value) { titleText = value; }
    System::String* GetOpponentName() const { return opponentName; }
    void SetOpponentName(System::String* value) { opponentName = value; }
    // What the battle screen shows and asks of the battle: the opponent's id (the exit button's
    // gate), the stage's name and its two stage numbers (the first counted up at each new stage),
    // the two objective texts (null: the defaults), the point the input hint's arrow moves to, and
    // the keep-banner and no-window-103 flags.
    uint32_t GetOpponentId() const { return opponentId; }
    void SetOpponentId(uint32_t value) { opponentId = value; }
    System::String* GetStageName() const { return stageName; }
    void SetStageName(System::String* value) { stageName = value; }
    uint8_t GetStageNumber() const { return stageNumber; }
    void SetStageNumber(uint8_t value) { stageNumber = value; }
    uint8_t GetSecondStageNumber() const { return secondStageNumber; }
    void SetSecondStageNumber(uint8_t value) { secondStageNumber = value; }
    System::String* GetObjectiveText(int32_t index) const { return index == 0 ? objectiveA : objectiveB; }
    void SetObjectiveTexts(System::String* first, System::String* second)
    {
        objectiveA = first;
        objectiveB = second;
    }
    NuvraEngine::Vector2 GetHintTarget() const { return hintTarget; }
    void SetHintTarget(NuvraEngine::Vector2 value) { hintTarget = value; }
    bool GetKeepBanner() const { return keepBanner; }
    void SetKeepBanner(bool value) { keepBanner = value; }
    bool GetNoWindow103() const { return noWindow103; }
    void SetNoWindow103(bool value) { noWindow103 = value; }
    // The exit mode the battle screen chose (resultState 1 or 2) takes effect: a battle the
    // server paces reports it at once (5/5 or 5/6); another reports it at its end.
    void ApplyExitMode();
    BattleTacticRow GetWaveRecordA() const { return waveRecordA; }
    BattleTacticRow GetWaveRecordB() const { return waveRecordB; }
    // The battle ground's world position, the command panel's hidden and shown positions and a
    // unit model's place under its slot anchor.
    const NuvraEngine::Vector3& GetArenaOrigin() const { return arenaOrigin; }
    const NuvraEngine::Vector2& GetPanelHiddenPos() const { return panelHiddenPos; }
    const NuvraEngine::Vector2& GetPanelShownPos() const { return panelShownPos; }
    const NuvraEngine::Vector3& GetUnitModelOffset() const { return unitModelOffset; }

    // titleText = text 21166, the player's battle title value as a decimal number, then text
    // 21004 (the win title) or 21006 (the wave title); stageIdCopy 0.
    void SetWinTitle();
    void SetWaveTitle();

    // Play time: StartTimer takes the local time now and zeroes the elapsed seconds.
    void StartTimer();
    void AddElapsed(float seconds) { elapsedSeconds += seconds; }
    float GetElapsedSeconds() const { return elapsedSeconds; }
    System::DateTime GetStartTime() const { return startTime; }
    // The start sequence's loading state: set from its first step to its last, the unit models
    // still loading and the progress shown (0, 0.3, 0.7, 1).
    bool IsLoading() const { return loading; }
    void SetLoading(bool value) { loading = value; }
    int32_t GetUnitsLoading() const { return unitsLoading; }
    void SetUnitsLoading(int32_t value) { unitsLoading = value; }
    float GetLoadProgress() const { return loadProgress; }
    void SetLoadProgress(float value) { loadProgress = value; }

    // The battle window (window 11): the cached one while its engine object lives; else the UI
    // manager's window 11 when it is of the battle window class, else null (cached either way).
    // Null without a UI manager or before the battle window's class is installed.
    WindowBase* GetBattleWindow();
    void SetBattleWindow(WindowBase* window) { battleWindow = window; }
    // Installed by the battle window's library when it registers its classes.
    static void SetBattleWindowClass(const Runtime::Class* klass) { s_BattleWindowClass = klass; }
    // What the battle's flow tells the battle screen.
    HubChannel<BattleScreenChange>& ScreenChanges() { return screenChanges; }
    // The battle ground: its slot anchors and load state (made by the constructor).
    BattleGroundEffects* GetGroundEffects() const { return groundEffects; }
    // World position of the slot's anchor on the battle ground. NullReferenceException while the
    // ground has no anchors (not loaded) or the anchor is missing; IndexOutOfRangeException for a
    // side outside 0..1 or a slot outside 0..8.
    NuvraEngine::Vector3 GetSlotPosition(int32_t side, int32_t slot) const;
    // A world position on the battle UI's canvas: the scene camera's viewport point v of it, then
    // x = (v.x x W - W/2) x s, y = (v.y x H - H/2) x s, z = 0 with the data manager's screen width
    // W, height H and UI scale s. Zero for a null transform or without a scene camera.
    static NuvraEngine::Vector3 WorldToCanvas(NuvraEngine::Transform* transform);
    // Sets the animator speed of a unit's view (its model's animator); false when the view has
    // none. The presentation installs it.
    using ViewSpeedSetter = bool (*)(System::Object* view, float speed);
    static void SetViewSpeedSetter(ViewSpeedSetter setter) { s_ViewSpeedSetter = setter; }
    // Every present unit's view (side 0 then 1, slot 0 to 8) runs its animator at
    // AnimatorSpeed(): 0.5 / the turn controller's time factor (1.0 at 0.5, 0.625 at 0.8).
    void ApplyAnimatorSpeed() const;
    static float AnimatorSpeed();
    static NuvraEngine::Vector3 WorldPointToCanvas(NuvraEngine::Vector3 position);
    NuvraEngine::Vector3 SlotToCanvas(int32_t side, int32_t slot) const;

    // The two loaders, made on first use (Awake makes both): unit models come through
    // modelLoader, the objects of a round through effectLoader. Update answers their loads.
    PooledModelLoader* GetModelLoader();
    PooledModelLoader* GetEffectLoader();
    // The objects the effect loader made for the rounds (the clean-up hands them back).
    List<NuvraEngine::GameObject*>* GetRoundObjects() const { return roundObjects; }
    // Both loaders made and the manager's object kept across scene loads.
    void Awake();
    void Update();
    // A finished unit model: unitsLoading drops by one. A made object for a unit is handed to the
    // unit's view (the presentation's attach hook), activated, named with the unit's serial and
    // placed under the unit's slot anchor at unitModelOffset; without a unit, a hook or an
    // accepting view it is destroyed.
    void OnModelLoaded(PooledLoad* load);
    // The presentation's hand-over of unit models to unit views: attach takes a loaded model
    // (false: the view cannot hold it), release gives a view's model up (before a new load).
    struct ModelHooks
    {
        bool (*attach)(BattleManData* unit, NuvraEngine::GameObject* model, const PooledLoad* load);
        void (*release)(BattleManData* unit);
    };
    static void SetModelHooks(const ModelHooks& hooks) { s_ModelHooks = hooks; }
    static const ModelHooks& GetModelHooks() { return s_ModelHooks; }
    // The turn controller hears the units that join or leave a running fight: the view (null
    // without one) and the presentation's kind byte. Installed by the turn controller; a null
    // hook hears nothing.
    struct RosterHooks
    {
        void (*join)(System::Object* view, uint8_t kind);
        void (*leave)(System::Object* view, uint8_t kind);
    };
    static void SetRosterHooks(const RosterHooks& hooks) { s_RosterHooks = hooks; }
    // A finished round object is added to roundObjects with its numeric tag, the load's first
    // value (a load that made nothing adds nothing).
    void OnEffectLoaded(PooledLoad* load);

    // ---- Unit changes the event scripts make in a running battle (BattleMgrScriptOps.cpp). ----
    // A monster of modelKey joins the side: from the start slot (slotPlusOne - 1; 0 draws a slot
    // below 9 from the battle's random numbers) the first free slot (FindFreeSlot; none: nothing
    // happens), the first round object tagged modelKey (taken out of roundObjects; none, or one
    // destroyed: nothing more happens), the unit built by BuildMonsterUnit (modelKey as monster
    // id and table key; a key without its rows changes nothing and leaves the object listed) and
    // filled with HP extra (0: full), own on side 0; the side's totals gain its maximum and its
    // HP; the object is named with the unit's serial and put under the slot's anchor when the
    // ground has one. The unit acts from the next round on, in turn order. The answer: the slot,
    // or 255 when nothing joined. The object goes to the unit's view as its model (the model
    // hooks' attach, without a load), and the view with joinKind (how the unit enters) to the
    // turn controller (the roster hooks' join).
    uint8_t SummonUnit(int32_t side, uint16_t modelKey, uint8_t slotPlusOne, uint8_t joinKind, uint32_t extra);
    // The side's first unit of the template leaves the fight: the unit gets an empty view (null:
    // the presentation makes a new one on its next use) and its old view goes with removeKind to
    // the turn controller (the roster hooks' leave); the side's totals lose its maximum and its
    // current HP, the unit is cleared. False for template 0 or none found.
    bool RemoveUnitByTemplate(int32_t side, uint16_t templateId, uint8_t removeKind);
    // Further skill slot index (0..9; others change nothing) of the unit: the skill id, its
    // category and cooldown from the skill's row, the value, nothing left of a cooldown.
    void SetUnitSkill(int32_t side, int32_t slot, int32_t index, uint16_t skillId, uint16_t value);
    // The status row of the id put on the unit at the level, with no source unit; the status
    // operation's answer (false for a slot outside the grid).
    bool ApplyStatus(uint16_t statusId, uint16_t level, int32_t side, int32_t slot);
    // The effect (kind modelKey, effectId) played once at the slot's anchor: at its world position
    // + offset, turned by its Euler angles + rotationOffset, through the effect player the world
    // installs. Nothing for effect id 0, a slot without an anchor or without a player. (The
    // effect's animations on a model are not played: the data tables hold no animation list
    // per effect yet.)
    void PlayEffectAtSlot(int32_t side, int32_t slot, int32_t modelKey, uint16_t effectId, NuvraEngine::Vector3 offset,
                          NuvraEngine::Vector3 rotationOffset);
    // A model of the model definitions loaded for the round (BattleMgrFlow.cpp): a load of kind 4
    // through effectLoader under the tag (its first value), at the origin with no rotation,
    // shown; the made object joins roundObjects with the tag (OnEffectLoaded), where SummonUnit
    // takes it. Null, and nothing loaded, for a model id without its row.
    PooledLoad* LoadSceneModel(int32_t tag, uint16_t modelId);
    // The unit at (side, slot) takes the model of the model definition modelId: its model id and
    // variant (record offsets 4 and 6), modelId (offset 8) and formId (offset 12), the rest of its
    // record kept; its view gives up its model and loads the new one as the start sequence loads
    // a unit's (BattleMgrFlow.cpp). A cell outside the grid, without a unit, or a model id
    // without its row changes nothing (the unit keeps its id, so it stays in the fight).
    void ChangeUnitModel(int32_t side, int32_t slot, uint16_t modelId, uint16_t formId);
    using EffectPlayer = void (*)(int32_t kind, uint16_t effectId, NuvraEngine::Vector3 position,
                                  NuvraEngine::Vector3 eulerAngles);
    static void SetEffectPlayer(EffectPlayer player) { s_EffectPlayer = player; }

    // ---- Set-up from the server's messages (BattleMgrSetup.cpp). ----
    // Player-character unit ids run from 1 to this limit: they carry their player's name.
    static constexpr uint16_t kPlayerCharacterIdLimit = 10;
    // The own side from the player's battle team: every record whose slot byte is not 255, its
    // battle effects applied, the core bonus percent x 10 per mille when not 0; one side-0
    // formation.
    void SetupOwnSide(int32_t corePercent);
    // One formation per monster group of the list, in order, on the side (0 own, 1 enemy; a side
    // outside raises IndexOutOfRangeException before anything changes): for side 1 each group
    // is also a wave (AddRoundEntry). Cell j gets the monster of member j (BuildMonsterUnit with
    // the member's id as monster id and table key; a record without unit id leaves the cell
    // empty), the member's nonzero overrides (attributes 6, 7, 10, 11 and the maximum HP) and
    // its death value; own units are marked own; every record goes to the record store. A group
    // id without a row gives a formation of nine empty units.
    void SetupScripted(int32_t side, const System::ArrayOf<int32_t>* groupIds);
    // How a monster group's units are placed: bit j of markMask marks cell j's unit (its record
    // flag at offset 32); the unit of heldSlot (-1: none) starts with heldHp (0: full), the others
    // full; withStageValue gives each unit its member's death value (also 0), else the unit keeps
    // the built one.
    struct GroupPlacement
    {
        uint16_t markMask = 0;
        int32_t heldSlot = -1;
        uint32_t heldHp = 0;
        bool withStageValue = true;
    };
    // The nine cells of a formation of the side from the group (as SetupScripted places them);
    // every record goes to the record store.
    UnitRow* BuildGroupFormation(int32_t side, const MonsterGroupRow& group, const GroupPlacement& how);
    // The server's stage waves (enemy side): a stage's wave is the monster group of its id, its
    // round entry first, then its formation; a stage id without a group is a wave of nine empty
    // units.
    void AddStageWave(uint16_t stageId, const GroupPlacement& how);
    // One unit of an explicit wave: its grid cell, its monster id and monster table key, marked.
    struct ExplicitUnit
    {
        uint8_t slot;
        uint16_t unitId;
        uint16_t levelId;
        bool marked;
    };
    // One enemy wave of explicit monsters (cells outside the grid and units that cannot be built
    // are skipped), with an empty round entry.
    void AddExplicitWave(const ExplicitUnit* units, int32_t count);
    // A received unit list entry: its slot byte as sent (slot + 1), then a 72-byte unit block.
    static constexpr int32_t kReceivedEntryBytes = 73;
    // The nine cells of a formation of the side from a received unit list (count entries of
    // kReceivedEntryBytes, BuildHeroUnit): an entry whose slot byte lies outside 1..9 or whose
    // block makes no unit is skipped. byPosition puts entry k (counting the skipped ones) in cell
    // k, the first nine only, and marks side 0's units own; otherwise each unit goes to the cell
    // of its slot. Every unit of a player character (ids 1 to kPlayerCharacterIdLimit) carries
    // the name (empty after cleaning: text 21171); the records go to the record store.
    UnitRow* BuildReceivedSide(int32_t side, const uint8_t* entries, int32_t count, System::String* name,
                               bool byPosition);
    // A battle an event script starts without the server: the kind record (bytes 0-7) and its
    // extra value (bytes 8-9), a reset battle with the random numbers at the zero state, side 0
    // from the group ownId and side 1 from the groups enemyIds (SetupScripted); in the first own
    // formation the unit standing in mainSlot becomes the own leader at position 0 and the one in
    // secondSlot moves to position 1; then StartBattleRoutine. The battle is played locally
    // (scripted): its waves follow each other without the server and its end sends nothing; it is
    // not server-paced and its battle mode is 0, whatever an earlier start reply left.
    void StartScriptedBattle(const uint8_t (&kindRecord)[8], uint16_t kindExtra, uint8_t mainSlot, uint8_t secondSlot,
                             int32_t ownId, const System::ArrayOf<int32_t>* enemyIds);
    // One formation of the side the first player's side byte names (sideSwap: the byte itself;
    // else (byte & 1) + 1), from the players' unit entries in order (slot bytes 0, 255 and above
    // 9 skipped), at most nine; the local player's records give the own range.
    void SetupFromPlayerList(System::ArrayOf<BattlePlayerEntry>* players);
    // The side number (1 own, 2 enemy) of a server side byte.
    int32_t SideNumberOf(uint8_t sideByte) const { return sideSwap ? sideByte : (sideByte & 1) + 1; }

    // ---- The battle's flow (defined beside the turn controller, which it drives). ----
    static constexpr uint16_t kOrderAllSkill = 251;
    // The command input's camera offsets on z from the arena's origin: the enemy side, the own.
    static constexpr float kEnemySideCameraOffset = 6.22f;
    static constexpr float kOwnSideCameraOffset = -3.76f;
    static constexpr uint32_t kNoTargetsText = 21724;
    static constexpr uint32_t kCommandTitleText = 20273;
    static constexpr uint32_t kWaitingTitleText = 21646;
    static constexpr uint32_t kRequestByIdTitleText = 21005;
    static constexpr uint16_t kElapsedLimit = 65535;

    // The command being built, a 24-byte record: its skill (offset 0) and actor slot (offset
    // 16), all zero when no skill is chosen; the bytes between and after are kept zero.
    struct PendingCommand
    {
        uint16_t skillId = 0;
        uint8_t reserved2[14]{};
        uint8_t actorSlot = 0;
        uint8_t reserved17[7]{};
    };
    static_assert(sizeof(PendingCommand) == 24 && offsetof(PendingCommand, actorSlot) == 16);
    // The callback the turn controller runs once during the command phase (null: none).
    using CommandCallback = void (*)();

    // The battle-kind record of the start reply, 12 bytes: the battle-mode record's ten (byte 5
    // the speed level, byte 6 the auto mode, byte 9 0 grants the own leader's order-all slot)
    // at their places, then two bytes no source fills (0).
    static constexpr int32_t kBattleKindBytes = 12;
    uint8_t GetBattleKindByte(int32_t index) const { return battleKind[index]; }
    void SetBattleKind(const uint8_t (&bytes)[kBattleKindBytes]);
    // The record's ten bytes, the last two 0.
    void SetBattleKind(const BattleModeRecord& mode);
    int32_t GetResultState() const { return resultState; }
    void SetResultState(int32_t value) { resultState = value; }
    bool IsResultSent() const { return resultSent; }
    // The result window offers the same battle again (auxFlag; cleared by the reset).
    bool IsRepeatAllowed() const { return auxFlag; }
    void SetRepeatAllowed(bool value) { auxFlag = value; }
    void SetResultSent(bool value) { resultSent = value; }
    int32_t GetOwnUnitFirst() const { return ownUnitFirst; }
    int32_t GetOwnUnitLast() const { return ownUnitLast; }
    void SetOwnUnitRange(int32_t first, int32_t last)
    {
        ownUnitFirst = first;
        ownUnitLast = last;
    }
    void SetOwnUnitSerial(int32_t index, int32_t serial) { ownUnitSerials[index] = serial; }
    void SetCommandCursor(int32_t value) { commandCursor = value; }
    PendingCommand GetPendingCommand() const { return pendingCommand; }
    System::String* GetLogText() const { return logText; }
    bool HasCommandCallback() const { return commandCallback != nullptr; }

    // The start: battleStarted, the in-battle and busy flags set, the timer started, then the
    // start sequence (BattleStartRoutine: the loading screen, the ground, the unit models, the
    // battle window, the first wave placed, the fight started) under the routine manager, its
    // record kept in startRoutine. Its first state runs at once, the rest over the next frames.
    void StartBattleRoutine();
    // Stops the start sequence when it runs.
    void StopBattleRoutine();
    // The start sequence's ground load (LoadGroundRoutine) bound to the manager.
    System::Collections::IEnumerator* CreateLoadRoutine();
    // Plays a running start sequence to its end in place (drivers without frames); false when
    // none runs.
    bool FinishStartInPlace();
    // The start as StartBattleRoutine does it, with the whole sequence played in place in this
    // call (drivers without frames) and never handed to the routine manager: no record is left
    // waiting for a frame that never comes. False when it could not finish within its step bound.
    bool StartBattleInPlace();
    // requestPending set unless kind is 3; the win title; stageId 0.
    void OnBattleRequested(int32_t kind);
    // Every living unit's start-of-round step (its counters and statuses move on a turn).
    void BeginRoundForAll();
    // A unit that may act before the queue: alive and able to act.
    bool PassesPriorityTest(const BattleManData* unit) const;
    // A scripted battle moves to its next wave or quits; a server battle reports the wave.
    void OnWaveCleared();
    // The next wave: its records and side 1 loaded, the stage counted up and its banner shown, the
    // fight started again.
    void NextWave();
    // The end at once: the end state, the result and its state stored, the scripts' sequence
    // cancelled.
    void ForceEnd(uint8_t result, int32_t state);
    // Only the turn controller's end state while loading; else the result line ("Battle: stage
    // <id> result <r> rounds <n> elapsed <s>", kept and handed to the end sink), CleanUpBattle and
    // the battle result's end of battle (BattleResultMgr::OnBattleEnd).
    void EndBattle();
    // Before a battle loads: a battle result still shown (window 34 visible and loaded) is left.
    static void CloseOverlayWindows();
    System::String* GetLastResultLine() const { return lastResultLine; }
    static void SetBattleEndSink(void (*sink)(System::String* line)) { s_BattleEndSink = sink; }
    // Everything of the battle dropped: the units' marks, names, flags, waves, round objects,
    // units, formations, commands, the routine, the pending command callback; the turn
    // controller's lists and state reset; out of the battle (the in-battle flag false).
    void CleanUpBattle();
    // Leaving the battle screen: the battle window (when loaded) back to speed level 1 and auto
    // battle off, then CleanUpBattle.
    void ExitBattleUi();

    // Command input.
    void BeginCommandPhase();
    void EndCommandPhase();
    // Each own unit's input: the battle window's command panel slides out (when not already
    // off screen) and back in with the unit's skills shown between; a window without the panel
    // shows them at once. The end of the input slides it out.
    void SelectNextActor();
    void ReselectActor();
    // The unit's input turn: the guide hears it, its skills fill the battle window's skill bar
    // and its card is the highlighted one.
    void ShowSkillPanel(BattleManData* unit);
    // The command panel's sequence ended: the window forgets it.
    void ReleasePanelTween();
    // Every unit of the grid with a view loses its command marks (BattleUnitMarks::Cleared): as
    // each unit's input starts, before a skill's targets are marked and when the input ends.
    void ClearUnitMarks();
    // Keeps the choice as the pending command; true when the skill has targets for the actor,
    // which are marked (the other living units of their side show their bars highlighted).
    bool OnSkillChosen(uint16_t skillId, uint8_t actorSlot);
    void OnTargetChosen(int32_t targetId);
    void RecordCommand(uint8_t side, uint8_t actorSlot, uint16_t skillId, const BattleManData* target);
    void FinishCommandInput();
    // The round goes to the local flow (the cursor at the last own unit, the units' marks cleared,
    // priority actors first, state 3); the battle window, when loaded, parks the acting frame,
    // marks no card as the commanded one, shows every card and the auto look of the controller's
    // flag.
    void CommitRound();
    void SkipToEnd();
    void ClearCommands();
    // The battle kind's auto mode (byte 6: 0 off, 2 on) and speed level (byte 5: 1, 2, 3 give the
    // time factors 0.8, 0.66 and 0.5).
    void ApplyBattleOptions();
    void SetCommandCallback(CommandCallback callback);
    void RunCommandCallback();
    void ClearCommandCallbackFlags();
    // A server's round action: a command of the current round of that side on the target cell
    // (255 and 255: none).
    void AddRoundAction(uint8_t side, uint8_t slot, uint16_t skillId, uint8_t targetSide = kNoSlot,
                        uint8_t targetSlot = kNoSlot);
    // The server's round is in: resultSent cleared, the round's actions resolved.
    void PlayRound();

    // Requests (group 5).
    void SendBattleRequest(uint32_t stageId);
    void SendBattleRequestById(uint32_t value);
    void SendWaveRequest(uint16_t value);
    static void SendBattleNotice(uint16_t value);
    // Once a round (resultSent): the round's own commands, or a signed 0 for an automatic round,
    // whose skills the battle screen shows over the units (ShowAutomaticSkills).
    void SendRoundCommands();
    // Each living own unit (ownUnitFirst..ownUnitLast) with the skill BattleRules::PreviewSkill
    // gives it under waveRecordB, on the battle window when it is loaded.
    void ShowAutomaticSkills();
    void SendBattleResult();
    void SendRoundDone();
    void SendElapsedTime();
    // floor(seconds) within 0..65535; 0 for NaN and negative times.
    static uint16_t ElapsedReport(float seconds);
    void OnWaveFinished();

    static void RegisterClass(Runtime::ClassBuilder<BattleMgr>& builder);

private:
    // The start's common part: the battle marked started, in battle and busy, the timer started,
    // an earlier start sequence stopped, and a new sequence made and kept (not yet run).
    BattleStartRoutine* BeginStartSequence();
    void SetTitle(uint32_t closingText);
    // The view hook's marks on a unit with a view.
    static void MarkUnit(BattleManData* unit, BattleUnitMarks marks);

    static void CheckSide(int32_t side);
    BattleManData*& Cell(int32_t side, int32_t slot) const;
    List<int32_t>* FindSlots(int32_t side, uint16_t id, bool byTemplate);
    // The first accepted candidate's tactic into the side's record; unchanged when none.
    void SelectTactic(int32_t side, List<TacticSwitchRow>* candidates, BattleTacticRow& tactic);
    bool ConditionPasses(int32_t side, const TacticConditionEntry& condition) const;

    bool requestPending = false;
    bool battleStarted = false;
    uint8_t windowFlag = 0;
    bool loading = false;
    float elapsedSeconds = 0.0f;
    int32_t unitsLoading = 0;
    int32_t commandCursor = 0;
    System::String* titleText = nullptr;
    System::String* opponentName = nullptr;
    System::String* stageName = nullptr;
    System::String* objectiveA = nullptr;
    System::String* objectiveB = nullptr;
    uint32_t opponentId = 0;
    NuvraEngine::Vector2 hintTarget{0.0f, 0.0f};
    uint8_t stageNumber = 0;
    uint8_t secondStageNumber = 0;
    bool keepBanner = false;
    bool noWindow103 = false;
    System::DateTime startTime{};
    NuvraEngine::Vector3 arenaOrigin{-200.0f, 0.0f, 0.0f};
    NuvraEngine::Vector2 panelHiddenPos{1000.0f, 145.0f};
    NuvraEngine::Vector2 panelShownPos{-150.0f, 145.0f};
    NuvraEngine::Vector3 unitModelOffset{0.0f, 0.0f, -30.0f};
    bool auxFlag = false;
    bool resultSent = false;
    int32_t ownUnitFirst = 0;
    int32_t ownUnitLast = 1;
    int32_t stageId = 0;
    int32_t stageIdCopy = 0;
    System::Collections::Generic::Dictionary<uint8_t, RoundCommandList*>* roundCommands = nullptr;
    List<int32_t>* roundValues = nullptr;
    List<BattleRoundEntry>* roundEntries = nullptr;
    List<UnitRow*>* enemyFormations = nullptr;
    List<UnitRow*>* ownFormations = nullptr;
    List<TacticSwitchRow>* enemyTactics = nullptr;
    List<TacticSwitchRow>* ownTactics = nullptr;
    List<NuvraEngine::GameObject*>* roundObjects = nullptr;
    // The numeric tag of each round object, index for index.
    List<int32_t>* roundObjectTags = nullptr;
    PooledModelLoader* modelLoader = nullptr;
    PooledModelLoader* effectLoader = nullptr;
    List<BattleManData*>* actedUnits = nullptr;
    List<BattleManData*>* unitsToAct = nullptr;
    uint8_t livingCount[kSideCount]{};
    uint32_t livingMaxHp[kSideCount]{};
    uint32_t livingHp[kSideCount]{};
    UnitRow* slots = nullptr;
    UnitRow* sideRows[kSideCount]{};
    List<BattleManData*>* actionTargets[2]{};
    WindowBase* battleWindow = nullptr;
    HubChannel<BattleScreenChange> screenChanges;
    BattleTacticRow waveRecordA{};
    BattleTacticRow waveRecordB{};
    uint8_t roundEntryIndex = 0;
    uint8_t roundEntryCount = 0;
    uint8_t replyByte = 0;
    bool scripted = false;
    bool modeFlag3 = false;
    bool serverPaced = false;
    int32_t battleMode = 0;
    int32_t selectedTargetId = 0;
    CoroutineEx* startRoutine = nullptr;
    // The start sequence startRoutine steps (a BattleStartRoutine).
    System::Object* startSequence = nullptr;
    uint8_t roundNumber = 0;
    int32_t nextUnitSerial = 1;
    int32_t ownUnitSerials[kOwnUnitCount]{};
    float loadProgress = 0.0f;
    System::String* logText = nullptr;
    uint8_t battleResult = 0;
    bool levelGapFlag = false;
    bool sideSwap = false;
    uint8_t killAllowance = 0;
    int32_t resultState = 0;
    uint8_t inBattle = 0;
    uint8_t busy = 0;
    uint8_t sideByte = 0;
    int32_t phase = 0;
    int32_t roundCounter = 0;
    StartRequest lastStart{};
    int32_t startCount = 0;
    BattleGroundEffects* groundEffects = nullptr;
    // Six values a call: op, side, a, b, c, d.
    List<int32_t>* scriptCalls = nullptr;
    System::Collections::Generic::Dictionary<int32_t, uint8_t>* slotPairs = nullptr;
    PendingHook pendingHook{};
    uint8_t battleKind[kBattleKindBytes]{};
    PendingCommand pendingCommand{};
    CommandCallback commandCallback = nullptr;

    static inline ViewSpeedSetter s_ViewSpeedSetter = nullptr;
    static inline ResetHook s_ResetHooks[kMaxResetHooks]{};
    static inline UnitPlacedHook s_UnitPlaced = nullptr;
    static ModelHooks s_ModelHooks;
    static inline RosterHooks s_RosterHooks{};
    static inline EffectPlayer s_EffectPlayer = nullptr;
    static inline const Runtime::Class* s_BattleWindowClass = nullptr;
    static inline void (*s_BattleEndSink)(System::String* line) = nullptr;
    System::String* lastResultLine = nullptr;
};
