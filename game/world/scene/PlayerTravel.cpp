/*
 * Moves the player towards a stored target and carries the journey across map loads. Events from
 * the hub and the map-enter hook come in at the bottom of the file, are sorted by kind, and end in
 * one replaceable walk function. The target and the pending interaction live in PlayerScriptOps,
 * the once-per-map flag in PlayerDataMgr, so the only state here is the installed function
 * pointers and the load listener. Entering a map clears the flag, the ready event sets it and
 * restarts the walk, and CompleteTravel ends the journey by resetting the target.
 */
#include "game/world/scene/PlayerTravel.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/scene/SceneHandlers.h"
#include "game/script/PlayerScriptOps.h"
#include "game/ui/UIMgr.h"
#include "game/world/scene/MainActorWalk.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"

#include <cmath>

namespace
{
// Fits WalkMainActorTo to the Walker signature; the walk's fourth argument, which Walker has no
// place for, is passed as null.
bool MainActorWalk(int32_t map, uint16_t kind, uint16_t id, bool pending, int32_t actor, float x, float z, float distance)
{
    return WalkMainActorTo(map, kind, id, nullptr, pending, actor, x, z, distance);
}

// Never null: SetWalker puts the default back when given null, so callers run it without a test.
// s_LoadReady keeps the same rule, while the other hooks may be null and are tested before each
// call.
PlayerTravel::Walker s_Walker = &MainActorWalk;
void (*s_Interact)(uint16_t, uint16_t, int32_t) = nullptr;
uint8_t (*s_BattleState)() = nullptr;

bool MainActorHasModel()
{
    SceneActor* actor = SceneActorMgr::FindMainActor();
    return actor != nullptr && actor->HasModel();
}

bool (*s_LoadReady)() = &MainActorHasModel;
bool (*s_SpecialMap)(uint16_t) = nullptr;
} // namespace

void PlayerTravel::SetLoadReadyTest(bool (*ready)())
{
    s_LoadReady = ready == nullptr ? &MainActorHasModel : ready;
}

void PlayerTravel::SetSpecialMapAction(bool (*action)(uint16_t))
{
    s_SpecialMap = action;
}

// Turns the stored walk target into a TravelTargetValue and starts the walk. True means that the
// walk was accepted, not that the player has arrived.
bool PlayerTravel::CheckArrival()
{
    PlayerScriptOps* ops = PlayerScriptOps::get_Instance();
    WalkTarget target = ops->GetWalkTarget();
    const float squared = target.point[0] * target.point[0] + target.point[1] * target.point[1] +
                          target.point[2] * target.point[2];
    // Compares the squared length, so a point within about 0.00001 of the origin counts as not
    // set. A real target at exactly (0, 0, 0) therefore reads as having no point.
    const bool noPoint = squared < 9.9999994e-11f;
    if (target.targetId == 0 && noPoint)
        return false;
    if (target.sceneId == static_cast<int32_t>(PlayerDataMgr::get_Instance()->GetMapId()) && target.targetId != 0 &&
        noPoint)
    {
        const SceneObject* object = SceneObjectMgr::get_Instance()->Find(target.targetId);
        if (object == nullptr || object->GetState() == 2 || object->GetState() == SceneObject::kHidden)
            return false;
        target.point[0] = object->GetX();
        target.point[1] = 0.0f;
        target.point[2] = object->GetZ();
        // Writes the resolved point back with the walk value unchanged, so later readers of the
        // walk target see the object's place instead of an empty point.
        ops->SetWalkTarget(target, ops->GetWalkValue());
    }
    TravelTargetValue value;
    value.map = target.sceneId;
    value.x = target.point[0];
    value.z = target.point[2];
    // Packs the kind into the low byte and the id into the high half, as TravelToTarget unpacks
    // them: kind 2 with id 300 gives 0x012C0002. Kind bits above the low byte are dropped.
    value.packedTarget = static_cast<uint32_t>(target.targetKind & 0xFFu) | (static_cast<uint32_t>(target.targetId) << 16);
    return TravelToTarget(value, true) != 0;
}

// Reached from both the state event and the scene event with code 4. Whichever comes first with
// the scene ready does the work, and the flag turns the other into a no-op. While the scene is not
// ready the flag stays clear, so a later event can try again.
void PlayerTravel::ContinueTravelAfterLoad()
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (!s_LoadReady() || player->GetArrivalHandled())
        return;
    player->SetArrivalHandled(true);
    if (s_SpecialMap != nullptr && s_SpecialMap(player->GetMapId()))
        return;
    if (UIMgr::HasInstance() && UIMgr::get_Instance()->CanShowWindow(kArrivalWindow))
        UIMgr::get_Instance()->ShowWindow(kArrivalWindow, System::ArrayOf<int32_t>::New(0));
    CheckArrival();
}

void PlayerTravel::OnLoadEvent(int32_t kind)
{
    if (kind == kLoadedEvent)
        ContinueTravelAfterLoad();
}

void PlayerTravel::SetWalker(Walker walker)
{
    s_Walker = walker == nullptr ? &MainActorWalk : walker;
}

void PlayerTravel::SetInteraction(void (*interact)(uint16_t, uint16_t, int32_t))
{
    s_Interact = interact;
}

void PlayerTravel::SetBattleStateSource(uint8_t (*source)())
{
    s_BattleState = source;
}

int32_t PlayerTravel::TravelToTarget(const TravelTargetValue& target, bool pending)
{
    if (target.map == 0)
        return 0;
    const uint16_t kind = static_cast<uint16_t>(target.packedTarget & 0xFFu);
    const uint16_t id = static_cast<uint16_t>(target.packedTarget >> 16);
    return s_Walker(target.map, kind, id, pending, 0, target.x, target.z, kArrivalDistance) ? 1 : 0;
}

// Works on a copy of the walk target taken at the start, so the interaction still gets the right
// kind, id and actor if something changes the stored target meanwhile.
void PlayerTravel::CompleteTravel(bool arrived)
{
    const WalkTarget target = PlayerScriptOps::get_Instance()->GetWalkTarget();
    const bool onMap = static_cast<int32_t>(PlayerDataMgr::get_Instance()->GetMapId()) == target.sceneId;
    const bool reached = target.targetId == 0 ? target.targetActorId != 0 && arrived : arrived;
    if (onMap && reached && s_Interact != nullptr)
        s_Interact(target.targetKind, target.targetId, target.targetActorId);
    void (*onArrive)() = s_OnArrive;
    if (onArrive != nullptr)
        onArrive();
    // Runs after the callback, so a walk target or arrival callback set from inside that callback
    // is cleared here too.
    ResetTravel();
}

void PlayerTravel::ResetTravel()
{
    PlayerScriptOps::get_Instance()->ResetWalkTarget();
    s_OnArrive = nullptr;
}

// With no battle state source installed the battle state is 0, so pending states 0 and 1 both
// refuse to resume.
bool PlayerTravel::CanResumePending()
{
    const uint8_t state = PlayerScriptOps::get_Instance()->GetPendingInteraction().kind;
    const uint8_t battle = s_BattleState == nullptr ? 0 : s_BattleState();
    if (state == 0)
        return battle == 1;
    if (state == 1)
        return battle == 2;
    return true;
}

void PlayerTravel::ResumePendingTravel()
{
    PlayerScriptOps* ops = PlayerScriptOps::get_Instance();
    // A copy, taken before the walker and ClearPendingInteraction can change the stored one.
    const PendingInteraction pending = ops->GetPendingInteraction();
    if (pending.sceneId == 0)
        return;
    if (CanResumePending())
        s_Walker(pending.sceneId, pending.targetKind, pending.targetId, true, 0, pending.x, pending.z, kArrivalDistance);
    ops->ClearPendingInteraction();
}

void PlayerTravel::OnStateEvent(int32_t kind)
{
    PlayerScriptOps* ops = PlayerScriptOps::get_Instance();
    if (kind == kLoadedEvent)
        ContinueTravelAfterLoad();
    else if (kind == 7)
        ResumePendingTravel();
    else if (kind == 8 && ops->GetPendingInteraction().kind == kWaiting)
        ops->ClearPendingInteraction();
}

void PlayerTravel::OnMapEntered()
{
    const WalkTarget target = PlayerScriptOps::get_Instance()->GetWalkTarget();
    if (target.sceneId != 0 && target.sceneId == static_cast<int32_t>(PlayerDataMgr::get_Instance()->GetMapId()))
        ResetTravel();
    PlayerDataMgr::get_Instance()->SetArrivalHandled(false);
}

void PlayerTravel::OnTravelMessage(uint8_t mode, const int32_t* values, int32_t count)
{
    if (mode != 1 || values == nullptr || count < 3)
        return;
    // The division is done on integers before the conversion to float, so fractions are cut
    // towards zero: 12999 becomes 12 and -1500 becomes -1. The walk goes to a bare point, with
    // kind 1 and id 0.
    s_Walker(values[0], 1, 0, true, 0, static_cast<float>(values[1] / 1000), static_cast<float>(values[2] / 1000),
             kArrivalDistance);
}

// Turns x towards z for positive angles: (1, 0) by 90 degrees gives about (0, 1). The inputs are
// taken by value, so outX and outZ may be the caller's own x and z variables.
void PlayerTravel::RotateXZ(float x, float z, float degrees, float& outX, float& outZ)
{
    const float a = degrees * 0.017453292f;
    outX = x * std::cos(a) - z * std::sin(a);
    outZ = x * std::sin(a) + z * std::cos(a);
}

namespace
{
class TravelStateListener final : public IGameEventListener<GameEventCode>
{
public:
    void OnGameEvent(GameEventCode code) override { PlayerTravel::OnStateEvent(static_cast<int32_t>(code)); }
};

TravelStateListener s_StateListener;
SceneEventCallback* s_LoadListener = nullptr;
} // namespace

void PlayerTravel::RegisterEvents()
{
    if (!GameEventHub::HasInstance())
        return;
    // Made once and kept, so that UnregisterEvents hands the hub the very delegate that was added.
    if (s_LoadListener == nullptr)
        s_LoadListener = static_cast<SceneEventCallback*>(
            System::Delegate::Of<&PlayerTravel::OnLoadEvent>(Runtime::ClassOf<SceneEventCallback>(), nullptr));
    GameEventHub* hub = GameEventHub::get_Instance();
    hub->AddListener<GameEventCode>(&s_StateListener);
    hub->AddSceneListener(s_LoadListener);
}

void PlayerTravel::UnregisterEvents()
{
    if (!GameEventHub::HasInstance())
        return;
    GameEventHub* hub = GameEventHub::get_Instance();
    hub->RemoveListener<GameEventCode>(&s_StateListener);
    if (s_LoadListener != nullptr)
        hub->RemoveSceneListener(s_LoadListener);
}

void PlayerTravel::InstallEventHooks()
{
    PlayerDataMgr::SetTravelEventHooks(&RegisterEvents, &UnregisterEvents);
    SceneHandlers::SetMapEnterListener(&OnMapEntered);
    if (PlayerDataMgr::HasInstance())
        RegisterEvents();
}
