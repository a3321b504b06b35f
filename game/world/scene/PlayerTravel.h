// PlayerTravel: the player's travel to a target and the state events it follows (the player data
// manager's travel operations; their state is the walk target and the pending interaction that
// PlayerScriptOps keeps: the target's map, point, kind, id and actor, and the pending travel with
// its state, 3 = waiting to be resumed, 4 = idle):
// - TravelToTarget: 0 for map 0 or while the main actor has no model; else the walk
//   (WalkMainActorTo: the target's map, kind and id, x and z, pending copy as asked, within 2.5);
// - CompleteTravel (arrived): on the target's map, when the target has an id and the player
//   arrived, or has none but an actor and the player arrived, the installed interaction runs
//   with (kind, id, actor); then in every case the arrival callback runs and the travel resets;
// - ResumePendingTravel: a pending travel (map not 0) walks on when CanResumePending (state 0
//   needs the battle state 1, state 1 the battle state 2, any other state resumes), and is then
//   cleared in every case;
// - OnStateEvent: 4 continues after a load, 7 resumes, 8 drops a waiting travel (state 3),
//   others nothing; OnLoadEvent: 4 continues after a load; OnMapEntered (each scene entry,
//   2/1, while the player data still holds the map being left): a travel whose target is that
//   map resets (a travel to the map being entered goes on after the load), and the arrival
//   flag is cleared; OnTravelMessage: mode 1 with three values
//   walks to map v0 at (v1 / 1000, v2 / 1000) in whole units, pending;
// - CheckArrival: no target id and no point: false; on the target's map with a target id but no
//   point, the point becomes the scene object's (x, 0, z) unless the object is missing or in
//   state 2 or 4 (then false); then the travel to the target, pending;
// - ContinueTravelAfterLoad (state and load event 4): once per map entered (OnMapEntered clears
//   the player data's arrival-handled flag), when the scene is ready (the installed test;
//   default: the main actor has its model): a special map's entry action (the installed one,
//   none by default) ends it; else window 61 is shown (when a show can bring it up: registered, or
//   its prefab loadable) and CheckArrival runs;
//   the flag is set in every case that goes on past the ready test;
// - RotateXZ: the point turned by an angle in degrees;
// - RegisterEvents: when the game's event hub exists, OnStateEvent hears its state codes
//   (GameEventCode) and OnLoadEvent its scene events (4: the main actor is ready); each is added
//   once however often this runs. UnregisterEvents takes both off again (nothing without a
//   hub). InstallEventHooks makes them the player data's event hooks (PlayerDataMgr's OnInit
//   and UnregisterEvents), OnMapEntered the scene entry's map-enter listener
//   (SceneHandlers::SetMapEnterListener) and, when the player data is already made, registers
//   at once. The
//   travel messages have no event of the hub: OnTravelMessage is called by their sender.
// The walk, the interaction and the battle state are installed (the defaults: the main actor's
// walk; none; state 0). Static; main thread.
#pragma once

#include <cstdint>

struct TravelTargetValue
{
    int32_t map = 0;
    float x = 0.0f;
    float z = 0.0f;
    // The target kind in the low byte, the target id in the high 16 bits.
    uint32_t packedTarget = 0;
};

class PlayerTravel
{
public:
    static constexpr float kArrivalDistance = 2.5f;
    static constexpr uint8_t kWaiting = 3;
    static constexpr uint8_t kIdle = 4;

    using Walker = bool (*)(int32_t map, uint16_t kind, uint16_t id, bool pending, int32_t actor, float x, float z,
                            float distance);
    static void SetWalker(Walker walker);
    static void SetInteraction(void (*interact)(uint16_t kind, uint16_t id, int32_t actor));
    static void SetBattleStateSource(uint8_t (*source)());
    static void SetOnArrive(void (*onArrive)()) { s_OnArrive = onArrive; }

    static int32_t TravelToTarget(const TravelTargetValue& target, bool pending);
    static void CompleteTravel(bool arrived);
    static void ResetTravel();
    static bool CanResumePending();
    static void ResumePendingTravel();
    static void OnStateEvent(int32_t kind);
    static void OnLoadEvent(int32_t kind);
    static bool CheckArrival();
    static void ContinueTravelAfterLoad();
    static constexpr int32_t kArrivalWindow = 61;
    static constexpr int32_t kLoadedEvent = 4;
    // Null: the defaults.
    static void SetLoadReadyTest(bool (*ready)());
    // True when the map is special and its entry action ran.
    static void SetSpecialMapAction(bool (*action)(uint16_t map));
    static void OnMapEntered();
    static void OnTravelMessage(uint8_t mode, const int32_t* values, int32_t count);
    static void RotateXZ(float x, float z, float degrees, float& outX, float& outZ);
    static void RegisterEvents();
    static void UnregisterEvents();
    static void InstallEventHooks();

private:
    static inline void (*s_OnArrive)() = nullptr;
};
