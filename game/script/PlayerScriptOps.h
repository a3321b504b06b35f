// PlayerScriptOps: the player-data operations the event scripts perform, a plain singleton beside
// the player's data (PlayerDataMgr, whose flag table it writes): the pending interaction (the
// target the player walks to and then interacts with), the walk target of the main actor, the members scripts add to the player's rows, the player flags set and cleared by
// scripts with the last changed flag, each change told to the hub. Flag n (from 1) is bit
// (n - 1) mod 8 of flag byte (n - 1) / 8; n = 0 or past the table changes no bit, but the change
// is still recorded and told. Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

struct PendingInteraction
{
    static constexpr uint8_t kNone = 4;

    uint8_t kind = kNone;
    uint16_t sceneId = 0;
    float x = 0.0f;
    float z = 0.0f;
    uint8_t targetKind = 0;
    uint16_t targetId = 0;
    int32_t targetActorId = 0;
};

// Where the main actor was last sent by a script or the server (the walk itself is the scene's).
struct WalkTarget
{
    int32_t sceneId = 0;
    float point[3] = {};
    uint16_t targetKind = 0;
    uint16_t targetId = 0;
    int32_t targetActorId = 0;
};

class PlayerScriptOps final : public Singleton<PlayerScriptOps>
{
public:
    PlayerScriptOps() {}

    void ClearPendingInteraction();
    void SetPendingInteraction(uint16_t sceneId, uint8_t targetKind, uint16_t targetId, uint8_t kind, float x, float z,
                               int32_t actorId = 0);
    const PendingInteraction& GetPendingInteraction() const { return pending; }

    // The walk target reset (origin, no value) with the pending interaction cleared.
    void ResetWalkTarget();
    // The player steers the main actor by hand: the automatic movement is forgotten (the walk
    // target and its point reset, the pending interaction back to kind 4), so that the walk's
    // arrival acts on nothing.
    void CancelAutoMove() { ResetWalkTarget(); }
    void SetWalkTarget(const WalkTarget& target, System::Object* value)
    {
        walk = target;
        walkValue = value;
    }
    const WalkTarget& GetWalkTarget() const { return walk; }
    System::Object* GetWalkValue() const { return walkValue; }

    // The main actor's report of the walk a script or the server asked for.
    void OnWalkArrived(bool arrived);
    int32_t GetArrivalCount() const { return arrivals; }
    bool GetLastArrival() const { return lastArrival; }

    // A script's member: the player's new unit (PlayerDataMgr::AddUnit: unit id a, level b; 255
    // when no slot is given out, nothing done) joins the member list and is placed into formation
    // 0 at entry `line`, cell `cell` (PlaceInFormation: entry 0 and cells above 9 place
    // nothing). Answers the unit's slot.
    uint8_t AddScriptMember(int32_t a, int32_t b, int32_t line, int32_t cell);
    // Every member leaves (PlayerDataMgr::SetUnit with an empty row: its slot and its formation
    // entries emptied); then the list is empty.
    void ClearScriptMembers();
    int32_t GetScriptMemberCount() const { return memberCount; }

    void SetFlag(int32_t n);
    void ClearFlag(int32_t n);
    int32_t GetLastChangedFlag() const { return lastFlag; }
    uint8_t GetLastChangedValue() const { return lastValue; }

    static void RegisterClass(Runtime::ClassBuilder<PlayerScriptOps>& builder);

private:
    void ChangeFlag(int32_t n, bool set);

    PendingInteraction pending{};
    uint8_t members[100] = {};
    int32_t memberCount = 0;
    WalkTarget walk{};
    int32_t lastFlag = 0;
    uint8_t lastValue = 0;
    System::Object* walkValue = nullptr;
    int32_t arrivals = 0;
    bool lastArrival = false;
};
