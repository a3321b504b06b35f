/*
 * Keeps the scene's actors by id and turns loader deliveries and outside orders into calls on
 * them. An actor enters the dictionary before its body is asked for. The loader, stepped once per
 * Update, hands each body to OnBodyLoaded, which looks the actor up again by id and attaches or
 * releases the body. pendingCount and batchLoading tie these deliveries to the batch AddActors
 * opened. The orders by id share one pattern: look the actor up, answer false when it is absent,
 * otherwise pass the order on. Awake must run before the hub's events are heard, and OnRelease
 * ends that.
 */
#include "game/world/scene/SceneActorMgr.h"
#include "game/features/objectives/GuideGate.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/ActorInfo.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/scene/SceneTeamRegistry.h"
#include "game/script/EventScriptMgr.h"
#include "game/world/scene/Follower.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/ActorViewPool.h"
#include "game/world/scene/BodyLoader.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneObjectSpawner.h"
#include "game/world/scene/SceneTrigger.h"
#include "game/world/scene/WorldCellTemplates.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <cmath>
#include <string_view>

System::Collections::Generic::Dictionary<uint32_t, SceneActor*>* SceneActorMgr::Actors()
{
    // The dictionary is made at the first use, and the methods here reach it through this call
    // instead of the field, so an empty manager needs no null test.
    if (actors == nullptr)
        actors = Runtime::New<System::Collections::Generic::Dictionary<uint32_t, SceneActor*>>();
    return actors;
}

bool SceneActorMgr::PlaceActorAndRecord(uint32_t id, uint32_t facing, const ScenePlaceRecord& record, float x, float z)
{
    // Placing comes first: a refused position or an absent id ends here, and no place record is
    // stored for a move that did not happen.
    if (!PlaceActor(id, facing, 0, x, z))
        return false;
    // GetActor(id) cannot be null here, since PlaceActor has just found it. The comparison uses
    // GetMainActor, so while an override actor is set it is the override's id that stores the
    // record. For another actor, or a zero flag, the answer is still true.
    if (record.flag != 0 && GetMainActor() == GetActor(id))
        PlayerDataMgr::get_Instance()->SetPlaceRecord(record);
    return true;
}

bool SceneActorMgr::SceneAllowsFollowers()
{
    // Before the map tables are loaded no scene allows them.
    const DataMgr* data = DataMgr::get_Instance();
    if (data->GetMapTable() == nullptr || data->GetMapSceneTable() == nullptr)
        return false;
    return GameUtil::RowHasSceneFlag(PlayerDataMgr::get_Instance()->GetMapId(), kFollowersSceneFlag);
}

bool SceneActorMgr::FollowersAllowed(uint32_t id)
{
    return !SceneTeamRegistry::get_Instance()->IsMarching(id) && SceneAllowsFollowers() &&
           DisplayOptions::get_Instance()->GetShowFollowers();
}

void SceneActorMgr::SetFollowersShown(bool show)
{
    // The scene's rule is asked just for showing. Hiding goes on in a scene that allows no
    // followers, so ones drawn earlier can still be taken away.
    if (show && !SceneAllowsFollowers())
        return;
    for (uint32_t id : *Actors()->GetKeys())
    {
        SceneActor* actor = GetActor(id);
        if (actor == nullptr)
            continue;
        if (show)
        {
            if (SceneTeamRegistry::get_Instance()->IsMarching(id))
                return;
            if (actor->HasFollowerAttachment())
                continue;
            actor->SetShowFollowers(true);
            actor->LoadFollowers();
        }
        else if (actor->HasFollowerAttachment())
        {
            actor->RemoveFollower(1);
            actor->RemoveFollower(2);
            actor->SetShowFollowers(false);
        }
    }
}

bool SceneActorMgr::UpdateActor(SceneActorRecord* record)
{
    SceneActor* actor = record != nullptr ? GetActor(record->Id) : nullptr;
    if (actor == nullptr)
        return false;
    actor->UpdateInfo(record);
    actor->SetBodyCodes(record->BodyCodes);
    // An actor whose followers are still loading gets no second load from here, and one that shows
    // none has nothing to draw again. The info and the codes are already the new ones when the
    // reload starts.
    if (!actor->IsFollowersLoading() && actor->GetShowFollowers())
        actor->ReloadFollowers();
    return true;
}

bool SceneActorMgr::SetActorTitleId(uint32_t id, int32_t titleId)
{
    SceneActor* actor = GetActor(id);
    if (actor == nullptr)
        return false;
    actor->SetTitleId(titleId);
    return true;
}

bool SceneActorMgr::InteractWith(uint32_t id, float range)
{
    SceneActor* actor = GetActor(id);
    return actor != nullptr && actor->TryInteract(range);
}

bool SceneActorMgr::SetActorEffectLevel(uint32_t id, uint8_t level)
{
    SceneActor* actor = GetActor(id);
    if (actor == nullptr)
        return false;
    actor->SetEffectLevel(level);
    return true;
}

bool SceneActorMgr::SetActorFacing(uint32_t id, int32_t degrees)
{
    SceneActor* actor = GetActor(id);
    if (actor == nullptr)
        return false;
    actor->SetFacing(degrees);
    return true;
}

void SceneActorMgr::SetShownAll(bool shown, bool includeMain)
{
    // The actor spared is the one GetMainActor answers: with an override set, the override is
    // spared and the actor it stands in for is treated like the others. With neither set it is the
    // default actor, which GetDefaultMainActor does not put in the dictionary, so every kept actor
    // changes.
    SceneActor* main = GetMainActor();
    for (uint32_t id : *Actors()->GetKeys())
        if (SceneActor* actor = GetActor(id); actor != nullptr && (includeMain || actor != main))
            actor->SetShown(shown);
}

void SceneActorMgr::RequestBodyAt(ActorInfo* info, float x, float y, float z)
{
    if (info == nullptr)
        return;
    // The delivery returns through OnBodyLoaded like any other: it counts pendingCount down, and
    // the body is released unless an actor with the info's id is kept by then.
    RequestBody(info, true, false, static_cast<uint32_t>(info->Id), NuvraEngine::Vector3{x, y, z},
                NuvraEngine::Quaternion{0, 0, 0, 1});
}

SceneActor* SceneActorMgr::GetDefaultMainActor()
{
    if (defaultMainActor == nullptr)
        defaultMainActor = Runtime::New<SceneActor>(0, nullptr);
    return defaultMainActor;
}

SceneActor* SceneActorMgr::GetMainActor()
{
    if (overrideActor != nullptr)
        return overrideActor;
    return mainActor != nullptr ? mainActor : GetDefaultMainActor();
}

bool SceneActorMgr::KeepActor(SceneActor* actor)
{
    // Actors are built with a signed id while the keys are unsigned. The casts keep the bits, so
    // id 4000000000 is held as -294967296 and becomes 4000000000 again as the key.
    if (actor == nullptr || ContainsActor(static_cast<uint32_t>(actor->GetId())))
        return false;
    Actors()->Add(static_cast<uint32_t>(actor->GetId()), actor);
    return true;
}

bool SceneActorMgr::FindPlayerOf(NuvraEngine::GameObject* object, uint32_t& playerId)
{
    SceneActor* actor = FindActorOf(object);
    if (actor == nullptr)
        return false;
    playerId = static_cast<uint32_t>(actor->GetId());
    return true;
}

SceneActor* SceneActorMgr::FindActorOf(NuvraEngine::GameObject* object)
{
    if (!HasInstance() || !NuvraEngine::Object::op_Implicit(object))
        return nullptr;
    ActorBody* body = object->GetComponent<ActorBody>();
    if (!NuvraEngine::Object::op_Implicit(body))
        return nullptr;
    SceneActor* actor = get_Instance()->GetActor(static_cast<uint32_t>(body->GetInfoId()));
    // The id alone is not enough: an actor may since have been given another body, or the id may
    // belong to a newer actor. The object counts when the actor found by the body's id also holds
    // that very body.
    return actor != nullptr && actor->GetBody() == body ? actor : nullptr;
}

bool SceneActorMgr::CanTarget(int32_t kind, SceneActor* actor)
{
    if (actor == nullptr || kind != kTargetPlayer || !SceneMgr::HasInstance())
        return false;
    const SceneMgr* scene = SceneMgr::get_Instance();
    if (!scene->MapRule(kTargetSceneRule))
        return false;
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const uint32_t id = static_cast<uint32_t>(actor->GetId());
    // This test stands before the scene rules, so the player and party members stay out of reach
    // even where rule 23 allows anyone.
    if (id == static_cast<uint32_t>(player->GetPlayerId()) || (PartyMgr::HasInstance() && PartyMgr::get_Instance()->IsMember(id)))
        return false;
    if (scene->MapRule(kTargetAnyoneRule))
        return true;
    // Rule 23 has already returned, so it wins over this one, and the bytes below are not compared
    // in a scene with rule 24.
    if (scene->MapRule(kTargetGroupNumberRule))
        return player->GetGroupNumber() == 0 || actor->GetGroupNumber() != player->GetGroupNumber();
    // With the player's byte 2, an actor with 2 is refused and one with 3 is allowed. With the
    // player's byte 0, an actor with 0 is allowed as well.
    return player->GetGroupByte() == 0 || actor->GetGroupByte() != player->GetGroupByte();
}

bool SceneActorMgr::IsActorWithin(uint32_t id, float distance)
{
    SceneActor* actor = GetActor(id);
    SceneActor* main = GetMainActor();
    // The main actor needs no null test, since GetMainActor falls back to the default one. That
    // one has no body, so without a main actor the answer is false.
    if (actor == nullptr || !actor->HasBody() || !main->HasBody())
        return false;
    const NuvraEngine::Vector3 from = main->GetPosition();
    const NuvraEngine::Vector3 to = actor->GetPosition();
    return EventScriptMgr::IsWithinRange(from.x, from.z, to.x, to.y, to.z, distance);
}

SceneActor* SceneActorMgr::GetActor(uint32_t id)
{
    SceneActor* actor = nullptr;
    Actors()->TryGetValue(id, actor);
    return actor;
}

bool SceneActorMgr::ContainsActor(uint32_t id)
{
    return Actors()->ContainsKey(id);
}

void SceneActorMgr::DetachTeam(int32_t teamId)
{
    SceneTeamEntry* entry = SceneTeamRegistry::get_Instance()->GetEntry(teamId);
    // A team the registry does not keep gives a null entry and the loop does not run. The members
    // are those of the entry held at the moment of the call, so a new member list must be stored
    // after it; otherwise a member that leaves is not reached here and keeps its leader.
    for (int32_t i = 0; entry != nullptr && i < entry->MemberIds->GetLength(); ++i)
    {
        SceneActor* member = GetActor(entry->MemberIds->At(i));
        if (member == nullptr || !NuvraEngine::Object::op_Implicit(member->GetLeaderTag()))
            continue;
        member->GetLeaderTag()->SetLeader(nullptr);
        // A follower walked at its leader's speed: it takes its own again.
        if (i > 0)
            member->RestoreMoveSpeed();
    }
}

void SceneActorMgr::ReattachTeam(int32_t teamId)
{
    SceneTeamEntry* entry = SceneTeamRegistry::get_Instance()->GetEntry(teamId);
    if (entry == nullptr || entry->State != SceneTeamRegistry::kMarching)
        return;
    for (int32_t i = 0; i < entry->MemberIds->GetLength(); ++i)
        if (SceneActor* member = GetActor(entry->MemberIds->At(i)))
        {
            // One member gets the call and the walk ends: with ids 7, 8 and 9 and no actor for 7,
            // it goes to 8, and 9 is not asked from here.
            member->RefreshTeamEntry();
            return;
        }
}

SceneActor* SceneActorMgr::FindTeamLeader(int32_t teamId, SceneTeamEntry*& entry)
{
    // The entry is handed out even when the answer is null, and may then be null itself. Callers
    // must test the returned leader before they read the entry.
    entry = SceneTeamRegistry::get_Instance()->GetEntry(teamId);
    if (entry == nullptr || entry->MemberIds->GetLength() == 0)
        return nullptr;
    SceneActor* leader = GetActor(entry->MemberIds->At(0));
    return leader != nullptr && leader->HasBody() ? leader : nullptr;
}

void SceneActorMgr::RejoinTeam(int32_t teamId)
{
    SceneTeamEntry* entry = nullptr;
    // The order of the two tests matters: FindTeamLeader fills the entry, and a leader that is not
    // null proves the entry is there before its state is read.
    if (FindTeamLeader(teamId, entry) == nullptr || entry->State != SceneTeamRegistry::kMarching)
        return;
    for (int32_t i = 0; i < entry->MemberIds->GetLength(); ++i)
        if (SceneActor* member = GetActor(entry->MemberIds->At(i)))
        {
            // FollowersAllowed answers false for a marching member, so an actor added during the
            // march has this flag off. It is turned on before the followers are loaded again.
            member->SetShowFollowers(true);
            member->ReloadFollowers();
        }
}

void SceneActorMgr::RebuildTeam(int32_t teamId)
{
    SceneTeamEntry* entry = nullptr;
    if (FindTeamLeader(teamId, entry) == nullptr)
        return;
    for (int32_t i = 0; i < entry->MemberIds->GetLength(); ++i)
        if (SceneActor* member = GetActor(entry->MemberIds->At(i)))
            member->ReloadFollowers();
}

SceneActor* SceneActorMgr::ChangedMemberActor(int32_t teamId, System::ArrayOf<uint32_t>* newIds)
{
    uint32_t memberId = 0;
    return SceneTeamRegistry::get_Instance()->FindChangedMember(teamId, newIds, memberId) ? GetActor(memberId) : nullptr;
}

bool SceneActorMgr::RemoveActor(uint32_t id)
{
    SceneActor* actor = GetActor(id);
    if (actor == nullptr)
        return false;
    // Cleared before the actor is disposed, so mainActor does not go on pointing at a disposed
    // actor. A body still being loaded for this id is not called back here: OnBodyLoaded finds no
    // actor for it and releases it.
    if (mainActor == actor)
        mainActor = nullptr;
    actor->Dispose();
    Actors()->Remove(id);
    return true;
}

bool SceneActorMgr::MoveActor(uint32_t id, bool approach, float bonusPercent, bool direct, float x, float z)
{
    SceneActor* actor = GetActor(id);
    // Everything is tested before the first change, so a refused order leaves the actor's speed
    // bonus as it was too.
    if (actor == nullptr || !std::isfinite(x) || !std::isfinite(z) || !std::isfinite(bonusPercent))
        return false;
    actor->SetSpeedBonus(bonusPercent);
    actor->MoveTo(approach, direct, x, z);
    return true;
}

bool SceneActorMgr::PlaceActor(uint32_t id, uint32_t facing, int32_t mode, float x, float z)
{
    SceneActor* actor = GetActor(id);
    if (actor == nullptr || !std::isfinite(x) || !std::isfinite(z))
        return false;
    actor->PlaceAt(facing, mode, GetMainActor() == actor, x, z);
    return true;
}

BodyLoader* SceneActorMgr::GetBodyLoader()
{
    // Awake, Update and ClearActors all come through here, so whichever runs first makes the
    // loader, with its callback bound to this manager.
    if (bodyLoader == nullptr)
        bodyLoader = Runtime::New<BodyLoader>(static_cast<BodyLoadedCallback*>(
            System::Delegate::Of<&SceneActorMgr::OnBodyLoaded>(Runtime::ClassOf<BodyLoadedCallback>(), this)));
    return bodyLoader;
}

void SceneActorMgr::Awake()
{
    batchLoading = false;
    // No batch has been counted yet. With batchLoading false, IsBatchPending answers true until
    // the first AddActors.
    pendingCount = -1;
    NuvraEngine::Object::DontDestroyOnLoad(get_CachedGameObject());
    GetBodyLoader();
    // A second Awake must not register again, or each scene event would be heard twice. The same
    // delegate is kept because OnRelease needs it to take the listener off.
    if (sceneListener == nullptr)
    {
        auto* listener = static_cast<SceneEventCallback*>(
            System::Delegate::Of<&SceneActorMgr::OnGameEvent>(Runtime::ClassOf<SceneEventCallback>(), this));
        sceneListener = listener;
        GameEventHub::get_Instance()->AddSceneListener(listener);
    }
}

void SceneActorMgr::OnRelease()
{
    // The hub may already be gone at shutdown, so it is asked for just when it exists.
    if (GameEventHub::HasInstance() && sceneListener != nullptr)
        GameEventHub::get_Instance()->RemoveSceneListener(static_cast<SceneEventCallback*>(sceneListener));
    // Makes a second call harmless: OnDestroy after an earlier release finds nothing left to
    // remove.
    sceneListener = nullptr;
}

void SceneActorMgr::OnDestroy()
{
    OnRelease();
}

void SceneActorMgr::Update()
{
    GetBodyLoader()->Step();
}

void SceneActorMgr::AddActors(System::Collections::Generic::List<SceneActorRecord*>* records)
{
    // Opened before the empty test, so listeners of the event raised below see an open batch with
    // nothing pending. It stays open after the last body too, until kBatchClosedEvent arrives.
    batchLoading = true;
    if (records == nullptr || records->GetCount() == 0)
    {
        pendingCount = 0;
        GameEventHub::get_Instance()->RaiseSceneEvent(kActorsLoadedEvent);
        return;
    }
    // Must be set before the loop, because AddActor already counts down in it. Of five records
    // with two ids already present, three are left for OnBodyLoaded to count.
    pendingCount = records->GetCount();
    for (int32_t i = 0; i < records->GetCount(); ++i)
        AddActor(records->Get(i));
}

void SceneActorMgr::AddActor(SceneActorRecord* record)
{
    if (record == nullptr)
        return;
    if (ContainsActor(record->Id))
    {
        --pendingCount;
        return;
    }
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (!player->IsFlagSet(kIntroDoneFlag))
    {
        if (record->Id != player->GetPlayerNumber())
        {
            --pendingCount;
            return;
        }
        auto* actor = Runtime::New<SceneActor>(static_cast<int32_t>(record->Id), record->BodyCodes);
        // Kept before the body is asked for: OnBodyLoaded finds the actor by its id, and a body
        // without a kept actor is given back to the pool.
        KeepActor(actor);
        ActorInfo* info = SceneActor::MakeRecordInfo(record);
        info->ValueB = 0;
        RequestBody(info, false, true, record->Id, NuvraEngine::Vector3{76.938f, 11.0f, 69.25f},
                    NuvraEngine::Quaternion::Euler(0.0f, 30.0f, 0.0f));
        return;
    }
    auto* actor = Runtime::New<SceneActor>(static_cast<int32_t>(record->Id), record->BodyCodes);
    KeepActor(actor);
    // Asked once, as the actor is made. Later changes of the setting or the team reach it through
    // SetFollowersShown and RejoinTeam.
    actor->SetShowFollowers(FollowersAllowed(record->Id));
    actor->BeginLoad(record);
}

void SceneActorMgr::RequestBody(ActorInfo* info, bool visible, bool fixedSpawn, uint32_t id, NuvraEngine::Vector3 position,
                                NuvraEngine::Quaternion rotation)
{
    GetBodyLoader()->Request(1, info, visible, 0, fixedSpawn, id, position, rotation);
}

namespace
{
// The triggers that react to the player (cell triggers, areas, enter triggers) look for this tag
// on the main actor's body, whose character controller is its collider.
static_assert(std::string_view(WorldCellTrigger::kPlayerColliderTag) == SceneTrigger::kPlayerTag);

// A tag the project's settings do not define leaves the body as it was.
void TagBody(SceneActor* actor, const char* tag)
{
    // The actor may be null: BecomeMainActor passes the previous main actor without asking whether
    // there was one.
    if (actor == nullptr || !NuvraEngine::Object::op_Implicit(actor->GetBody()))
        return;
    try
    {
        actor->GetBody()->get_CachedGameObject()->set_tag(System::String::NewUtf8(tag));
    }
    catch (System::Exception*)
    {
    }
}
} // namespace

void SceneActorMgr::OnBodyLoaded(BodyLoadResult* result)
{
    // Counted before anything is looked at, because a null result or a body for a removed actor
    // was part of the count as well.
    --pendingCount;
    SceneActor* actor = result != nullptr ? GetActor(result->ActorId) : nullptr;
    if (actor == nullptr)
    {
        if (result != nullptr && NuvraEngine::Object::op_Implicit(result->Body))
            ActorViewPool::ReleaseOrDestroy(result->Body);
        return;
    }
    // Must come before the tagging: TagBody needs the body in place, and attaching the player's
    // own body makes that actor mainActor, which the test below relies on.
    actor->AttachBody(result);
    // Another player's body is an actor the scene's taps pick (the main actor's carries the
    // player tag).
    if (actor != mainActor)
        TagBody(actor, SceneObjectSpawner::kCharacterTag);
    // A count of 3 goes to 2, 1 and 0, and the third body raises the event. AddActor alone does
    // not raise the count, so a later body in the still open batch takes it to -1 and raises the
    // event again; a test for exactly 0 would miss that.
    if (batchLoading && pendingCount <= 0)
        GameEventHub::get_Instance()->RaiseSceneEvent(kActorsLoadedEvent);
}

void SceneActorMgr::BecomeMainActor(SceneActor* actor)
{
    // The old body loses the player tag first, so the triggers do not find two players. This also
    // happens when the new actor is null; the method then ends without raising the event.
    if (mainActor != actor)
        TagBody(mainActor, kUntaggedTag);
    // Set before the steps below, so that the staging, the arrival step and the listeners get this
    // actor from GetMainActor, unless an override is set.
    mainActor = actor;
    if (actor == nullptr)
        return;
    TagBody(actor, WorldCellTrigger::kPlayerColliderTag);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const bool introScene = GuideGate::IsIntroScene(player->GetMapId());
    if (!introScene)
    {
        actor->SetFacing(player->GetFacing());
        SceneMgr::get_Instance()->PointFollowCamera(actor->GetBodyTransform());
    }
    actor->ApplyPlayerSpeed();
    // At most one of the two hooks runs, and with neither installed the actor simply stays as set
    // up so far.
    if (introScene && s_IntroStaging != nullptr)
        s_IntroStaging();
    else if (!introScene && s_ArrivalStep != nullptr)
        s_ArrivalStep();
    // Raised last, so listeners find the actor tagged, at its speed and already staged.
    if (GameEventHub::HasInstance())
        GameEventHub::get_Instance()->RaiseSceneEvent(kMainActorReadyEvent);
}

void SceneActorMgr::OnGameEvent(int32_t kind)
{
    // Bodies that arrive after this still count pendingCount down and are attached, but they no
    // longer raise kActorsLoadedEvent.
    if (kind == kBatchClosedEvent)
        batchLoading = false;
}

void SceneActorMgr::ClearActors()
{
    // The queue is dropped before the actors go, so that requests still waiting do not bring
    // bodies for actors already disposed.
    GetBodyLoader()->Reset();
    System::ArrayOf<uint32_t>* ids = Actors()->GetKeys();
    for (uint32_t id : *ids)
        if (SceneActor* actor = GetActor(id))
            actor->Dispose();
    // Emptied in one go after the walk, so the dictionary is not changed by this method while its
    // ids are visited. The batch fields stay as they are: kBatchClosedEvent closes the batch and
    // the next AddActors sets a new count.
    Actors()->Clear();
    mainActor = nullptr;
}
