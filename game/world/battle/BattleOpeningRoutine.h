// BattleOpeningRoutine: the opening of a fight, started by the turn controller's start: both
// sides walk onto their slots, the versus effect plays, and the controller goes to state 3.
// - The busy flag is the controller's openingBusy, and the controller keeps the routine's record
//   (SetOpeningRoutine), so its reset stops an opening that still runs.
// - States: 0 (timer started, state 2, the animators' speed; a result already set: 2 brings side 0
//   in and goes to 3, any other plays side 0's cheer and the ground's slide and goes to 4;
//   without one side 0 starts in), 1 (side 1 comes in), 2 (time factor x (0.5 + 1.15) added to
//   the play time, the versus effect, whose end shows the versus message and clears the busy
//   flag), 3 (time factor x 0.5
//   added, the battle window's opening panel hidden), 4 (side 0's pose reset, the panel
//   hidden), 5 (side 1 comes in), 6 (time factor x 0.5 added, side 1's
//   pose reset), 7 (unless the fight already ended: the battle's script tried at once, then the
//   controller's start action through the script tween player: after its pending sequence).
// - Every wait checks its condition at once, then every 0.5 s, and gives up after 10 s.
// - Side moves: every unit of the side whose view has a model, is not dead and has maximum HP
//   walks to its slot anchor; the side has come in when none of them is moving.
// - The versus message: when the controller asks for it and the opponent has a name, unless the
//   player is in a party without leading it; text 21741 with the player's and the opponent's names
//   (the player's first when the server paces the fight). A text missing from the data is logged
//   once and the opening goes on.
// The effects go to the effect player the presentation installs (scene effects); without one an
// effect ends at once. A routine of the routine manager; main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class BattleGroundEffects;
class BattleMgr;
class BattleTurnMgr;

namespace System::Collections::Generic
{
template <class T>
class List;
}

// The end of an opening effect.
class BattleOpeningEffectEnd final : public System::MulticastDelegate
{
public:
    static void RegisterClass(Runtime::ClassBuilder<BattleOpeningEffectEnd>&) {}
};

class BattleOpeningRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    static constexpr float kPollSeconds = 0.5f;
    static constexpr float kWaitLimit = 10.0f;
    static constexpr uint16_t kVersusEffect = 1;
    static constexpr int32_t kUiLayer = 5;
    static constexpr uint32_t kVersusText = 21741;
    static constexpr int32_t kVersusMessageStyle = 7;
    // Plays effect (kind, id) on the UI layer and runs onEnd when it ends; false when it cannot
    // play (onEnd is then not run).
    using EffectPlayer = bool (*)(int32_t kind, uint16_t id, int32_t layer, BattleOpeningEffectEnd* onEnd);

    BattleOpeningRoutine() {}
    explicit BattleOpeningRoutine(BattleTurnMgr* owner) : turns(owner) {}

    static void SetEffectPlayer(EffectPlayer player) { s_EffectPlayer = player; }
    // The missing versus text is logged once a process, or once after this.
    static void ResetWarnings() { s_VersusTextLogged = false; }
    // Starts the opening of the controller under the routine manager.
    static void Start(BattleTurnMgr* turns);

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override {}

    int32_t GetState() const { return state; }
    // The states in the order they ran.
    System::Collections::Generic::List<int32_t>* GetVisited() const { return visited; }
    // The controller's openingBusy flag (false without a controller).
    bool IsBusy() const;
    // The versus effect's end: the versus message, then the busy flag cleared.
    void EndVersus();
    // The versus message as the opening shows it; null when none is shown.
    static System::String* VersusMessage(BattleTurnMgr* turns);

    static void StartSideMoves(int32_t side, int32_t kind);
    static bool SideSettled(int32_t side);
    // Kinds 0 and 1 reset the pose, 4 plays state 4, 6 the death state; others nothing.
    static void PlaySideAnimation(int32_t side, int32_t kind);
    static void ResetSidePose(int32_t side);
    // The ground's two side markers as the fight starts: the looping effects 4036 five units in
    // front of the ground's root and 4037 five behind, made once; later openings show them again.
    // Nothing without the ground's root.
    static constexpr uint16_t kMarkerEffects[2] = {4036, 4037};
    static void ShowGroundMarkers(BattleGroundEffects* ground);
    // The battle window's opening panel hidden (states 3 and 4: a result already set).
    static void HideOpeningPanel(BattleMgr* mgr);

    static void RegisterClass(Runtime::ClassBuilder<BattleOpeningRoutine>& builder);

private:
    enum Wait : uint8_t
    {
        kNoWait,
        kSideSettled,
        kNotBusy,
        kSlideDone,
    };
    // Runs the state's steps; answers the next state.
    int32_t RunState(int32_t number);
    bool WaitOver();
    void SetBusy(bool value);

    BattleTurnMgr* turns = nullptr;
    System::Object* current = nullptr;
    System::Collections::Generic::List<int32_t>* visited = nullptr;
    int32_t state = 0;
    int32_t next = 0;
    int32_t waitSide = 0;
    float waited = 0.0f;
    uint8_t wait = kNoWait;

    static inline EffectPlayer s_EffectPlayer = nullptr;
    static inline bool s_VersusTextLogged = false;
};
