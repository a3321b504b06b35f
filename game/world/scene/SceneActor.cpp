/*
 * Runs one actor of the scene, from the request for its body to its release. BeginLoad asks
 * SceneActorMgr for a body, AttachBody takes it, labels it and then either loads up to two
 * followers or completes at once, and Dispose gives everything back. Loads can finish after the
 * actor was disposed, so the state field, in which kDisposed is final, decides what a late arrival
 * does. Movement, speech and display calls pass to the body and mostly do nothing without one. The
 * character model is reached only through an installed table of functions, whose entries may be
 * null.
 */
#include "game/world/scene/SceneActor.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/data/records/ActorInfo.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/ActorRow.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/script/EventScriptMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/scene/SceneTeamRegistry.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/ActorViewPool.h"
#include "game/world/scene/ActorAttachmentSet.h"
#include "game/world/scene/BodyLoader.h"
#include "game/world/scene/Follower.h"
#include "game/world/scene/FollowerMgr.h"
#include "game/world/scene/HeadLabel.h"
#include "game/world/scene/SceneTrigger.h"
#include "game/world/scene/TagTriggerReporter.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/New.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/System/Delegate.h"
#include "game/world/scene/SceneActorMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <algorithm>
#include <cmath>

// Only stores the reference: a model that was set before is neither hidden nor destroyed here. The
// animated mark decides whether PlayAnimatorState records the states it is asked for.
void SceneActor::SetModel(NuvraEngine::GameObject* value, bool isAnimated)
{
    model = value;
    animated = isAnimated;
}

using NuvraEngine::Vector3;

SceneActor::SceneActor(int32_t actorId, System::ArrayOf<uint32_t>* codes) : id(actorId)
{
    if (codes != nullptr)
        bodyCodes = codes;
}

// Once disposed, an actor stays disposed. Load steps can therefore set their next state without
// checking first, and a late one cannot bring the actor back.
void SceneActor::SetState(int32_t value)
{
    if (state != kDisposed)
        state = value;
}

// Asks the engine's own object test and not the bare pointer, since a body can fail the test while
// the pointer is still set; Dispose clears the pointer in that case.
bool SceneActor::HasBody() const
{
    return NuvraEngine::Object::op_Implicit(body);
}

bool SceneActor::HasModel() const
{
    return HasBody() || NuvraEngine::Object::op_Implicit(model);
}

// A body takes precedence over a model given through SetModel. The result is a plain null when
// neither passes the object test, so callers may compare it with nullptr.
NuvraEngine::GameObject* SceneActor::GetModelObject() const
{
    if (HasBody())
        return body->get_CachedGameObject();
    return NuvraEngine::Object::op_Implicit(model) ? model : nullptr;
}

Vector3 SceneActor::GetPosition() const
{
    return HasBody() ? body->get_Position() : Vector3::zero();
}

float SceneActor::GetMoveSpeed() const
{
    return HasBody() ? body->get_MoveSpeed() : kBaseMoveSpeed;
}

// Gives two different fallbacks: kDefaultSize without a body, but 0 for a body that has no info.
float SceneActor::GetSizeValue() const
{
    if (!HasBody())
        return kDefaultSize;
    return body->GetInfo() != nullptr ? body->GetInfo()->BodyRadius : 0.0f;
}

bool SceneActor::IsMoving() const
{
    return HasBody() && body->IsMoving();
}

bool SceneActor::IsMovingToTarget() const
{
    return HasBody() && body->get_MovingToTarget();
}

bool SceneActor::IsBodyActive() const
{
    return HasBody() && body->get_CachedGameObject()->get_activeSelf();
}

// Builds the info from the body row named by the first code and then lays the record's own values
// over it. The order matters: values written before FromBodyRow could be replaced by the row's.
// Without a usable code an empty row is used, so the result is never null. The id passed on is the
// actor's, whereas MakeInfo passes the row number.
ActorInfo* SceneActor::MakeRecordInfo(const SceneActorRecord* record)
{
    auto* info = Runtime::New<ActorInfo>();
    const uint32_t code = record->BodyCodes != nullptr && record->BodyCodes->GetLength() > 0 ? record->BodyCodes->At(0) : 0u;
    info->FromBodyRow(static_cast<int32_t>(record->Id),
                      HasBodyRow(code) ? DataMgr::get_Instance()->GetActor(static_cast<uint16_t>(code & 0xFFFFu)) : ActorRow{});
    if (record->Name != nullptr)
        info->Name = record->Name;
    if (record->Title != nullptr)
        info->Title = record->Title;
    info->TitleId = record->TitleId;
    info->ValueA = record->ValueA;
    info->ValueB = record->ValueB;
    info->MoveSpeed = kBaseMoveSpeed;
    return info;
}

// Asks for the body, which comes back through AttachBody. The record must not be null here, unlike
// in UpdateInfo. The state is set before the request, so an answer that arrived during the call
// would not have its newer state overwritten.
void SceneActor::BeginLoad(const SceneActorRecord* record)
{
    SetState(kBodyRequested);
    ActorInfo* info = MakeRecordInfo(record);
    // Another player's actor shows the style byte of its body code.
    if (record->Id != PlayerDataMgr::get_Instance()->GetPlayerNumber() && record->BodyCodes != nullptr &&
        record->BodyCodes->GetLength() > 0)
        info->Style = static_cast<uint8_t>(record->BodyCodes->At(0) >> 24);
    SceneActorMgr::get_Instance()->RequestBody(info, true, false, record->Id, Vector3{record->X, 0.0f, record->Z},
                                               NuvraEngine::Quaternion{0, 0, 0, 1});
}

// Replaces the info of a body that is already shown, without loading the body again.
void SceneActor::UpdateInfo(const SceneActorRecord* record)
{
    if (record == nullptr || !HasBody())
        return;
    ActorInfo* info = MakeRecordInfo(record);
    info->ValueB = 0;
    ActorInfo* old = body->GetInfo();
    const bool player = static_cast<uint32_t>(id) == PlayerDataMgr::get_Instance()->GetPlayerNumber();
    // The info is newly built and the record gives the player no style, so the style now shown is
    // carried over from the old info.
    if (player)
        info->Style = old != nullptr ? old->Style : 0;
    else if (record->BodyCodes != nullptr && record->BodyCodes->GetLength() > 0)
        info->Style = static_cast<uint8_t>(record->BodyCodes->At(0) >> 24);
    body->SetInfo(info);
}

namespace
{
// A trigger capsule on the object (nothing without physics).
void AddTriggerCapsule(NuvraEngine::GameObject* object, float height, float radius, NuvraEngine::Vector3 centre)
{
    auto* capsule = object->AddComponent<NuvraEngine::CapsuleCollider>();
    if (!NuvraEngine::Object::op_Implicit(capsule))
        return;
    capsule->set_isTrigger(true);
    capsule->set_height(height);
    capsule->set_radius(radius);
    capsule->set_center(centre);
}

NuvraEngine::GameObject* NewChild(const char* name, NuvraEngine::Transform* parent)
{
    auto* child = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(name));
    NuvraEngine::Transform* transform = child->get_transform();
    transform->SetParent(parent, false);
    transform->set_localPosition(NuvraEngine::Vector3{0, 0, 0});
    return child;
}
} // namespace

// Gives the body two trigger volumes: a tagged capsule that other triggers can detect, and a wider
// zone whose reporter does the detecting. Both are handed to the body as its extra object and
// extra component.
void SceneActor::AddProximityTriggers(ActorBody* target)
{
    NuvraEngine::Transform* root = target->get_CachedTransform();
    NuvraEngine::GameObject* trigger = NewChild(kTriggerObjectName, root);
    if (auto* rigidbody = trigger->AddComponent<NuvraEngine::Rigidbody>(); NuvraEngine::Object::op_Implicit(rigidbody))
    {
        // Kinematic and without gravity, so that physics does not pull the child away from the
        // body it hangs on.
        rigidbody->set_isKinematic(true);
        rigidbody->set_useGravity(false);
    }
    // The centre at half the height puts the capsule's lowest point at the body's feet.
    AddTriggerCapsule(trigger, kTriggerHeight, kTriggerRadius, NuvraEngine::Vector3{0, kTriggerHeight * 0.5f, 0});
    trigger->set_tag(System::String::NewUtf8(SceneTrigger::kPlayerTag));
    target->SetExtraObject(trigger);

    NuvraEngine::Transform* found = root->Find(System::String::NewUtf8(kProximityObjectName));
    NuvraEngine::GameObject* zone =
        NuvraEngine::Object::op_Implicit(found) ? found->get_gameObject() : NewChild(kProximityObjectName, root);
    // A capsule lower than twice its radius acts as a sphere, so height 0 makes a ball of
    // kProximityRadius. Its centre is raised by that radius, so it rests on the ground level of
    // the body.
    AddTriggerCapsule(zone, 0.0f, kProximityRadius, NuvraEngine::Vector3{0, kProximityRadius, 0});
    target->SetExtraComponent(zone->AddComponent<TagTriggerReporter>());
}

// Takes over a loaded body. The order counts: the triggers, labels and attachment set are made
// first, then the leader tag, then the main actor is announced, and only after that does the
// disposed test decide whether to go on. A result without a usable body changes nothing, so the
// state stays as it was.
void SceneActor::AttachBody(BodyLoadResult* result)
{
    if (result == nullptr || !NuvraEngine::Object::op_Implicit(result->Body))
        return;
    if (HasBody())
    {
        // This actor keeps the body it has.
        ActorViewPool::ReleaseOrDestroy(result->Body);
        return;
    }
    // From here on HasBody is true and this actor owns the body, so Dispose will return it to the
    // pool.
    body = result->Body;
    if (body->GetTriggerFlag())
        AddProximityTriggers(body);
    NuvraEngine::GameObject* object = body->get_CachedGameObject();
    object->SetActive(result->FixedSpawn || result->Visible);
    object->set_layer(kActorLayer);
    body->PrepareModel();
    if (ActorInfo* info = body->GetInfo())
    {
        body->SetTitleId(info->TitleId);
        body->SetName(info->Name);
        body->SetTitle(info->Title);
    }
    // Must exist before LoadFollowers, because LoadFollower spawns into this set and does nothing
    // without it.
    followers = Runtime::New<ActorAttachmentSet>(body, body->GetInfo() != nullptr ? body->GetInfo()->BodyRadius : 0.0f);
    leaderTag = object->AddComponent<Follower>();
    leaderTag->Init(0, body, -1);
    FollowerMgr::AddIfAbsent(leaderTag);
    if (static_cast<uint32_t>(id) == PlayerDataMgr::get_Instance()->GetPlayerNumber())
        leaderTag->SetValue(0);
    // Tests the id in the load result's info, while the test just above uses this actor's own id.
    // Only this one makes the actor the main actor and applies the party rule.
    const bool player =
        result->Info != nullptr && static_cast<uint32_t>(result->Info->Id) == PlayerDataMgr::get_Instance()->GetPlayerNumber();
    if (player)
        SceneActorMgr::get_Instance()->BecomeMainActor(this);
    // The actor was disposed while its body was loading. The first Dispose had no body to release,
    // so a second one returns the body that has just arrived.
    if (state == kDisposed)
    {
        Dispose();
        return;
    }
    // The player's own followers stay away while it is in a party.
    if (player ? !PartyMgr::get_Instance()->IsGrouped() : showFollowers)
    {
        // The state is not set to complete here: CheckFollowersComplete does that when the
        // followers are in, or at once when there are none to load.
        LoadFollowers();
        return;
    }
    if (!result->FixedSpawn)
        RefreshTeamEntry();
    SetState(kComplete);
}

// Links the members of a marching team into a chain, each behind the nearest member ahead that has
// a body. AttachBody runs it when a body arrives, so gaps close as members load. With ids 10, 11
// and 12 where 11 has no body, 10 gets no leader and slot 0, and 12 follows 10 but keeps slot 2.
void SceneActor::RefreshTeamEntry()
{
    SceneTeamEntry* entry = SceneTeamRegistry::get_Instance()->FindMarchingEntry(static_cast<uint32_t>(id));
    if (entry == nullptr || !SceneActorMgr::HasInstance())
        return;
    SceneActorMgr* manager = SceneActorMgr::get_Instance();
    ActorBody* ahead = nullptr;
    for (int32_t i = 0; i < entry->MemberIds->GetLength(); ++i)
    {
        SceneActor* member = manager->GetActor(entry->MemberIds->At(i));
        if (member == nullptr || !member->HasBody())
            continue;
        // A marching member shows no followers of its own: those still loading go.
        if (member->state == kFollowersLoading)
            member->RemoveFollowers();
        member->showFollowers = false;
        if (NuvraEngine::Object::op_Implicit(member->leaderTag))
        {
            member->leaderTag->SetLeader(ahead);
            member->leaderTag->SetSlot(i);
        }
        ahead = member->body;
    }
}

// Slot 0 is the actor's own body, slots 1 and 2 its followers. A slot past the end, or no array at
// all, reads as 0. The slot must not be negative.
uint32_t SceneActor::CodeAt(int32_t slot) const
{
    return bodyCodes != nullptr && slot < bodyCodes->GetLength() ? bodyCodes->At(slot) : 0u;
}

// Splits a body code: the low 16 bits name the actor row and the top byte is the style. 0x02000065
// gives row 101 with style 2. Returns null when the code has no row, so callers test HasBodyRow
// first.
ActorInfo* SceneActor::MakeInfo(uint32_t code, float moveSpeed)
{
    if (!HasBodyRow(code))
        return nullptr;
    const ActorRow row = DataMgr::get_Instance()->GetActor(static_cast<uint16_t>(code & 0xFFFFu));
    auto* info = Runtime::New<ActorInfo>();
    info->FromBodyRow(static_cast<int32_t>(code & 0xFFFFu), row);
    info->MoveSpeed = moveSpeed;
    info->Name = TextUtil::GetText(row.nameText);
    info->Style = static_cast<uint8_t>(code >> 24);
    return info;
}

// Kinds other than 1 and 2 are ignored. The callers pass the slot number as the kind, so the two
// always agree.
void SceneActor::SetFollowerReady(int32_t kind, bool value)
{
    if (kind == 1)
        follower1Ready = value;
    else if (kind == 2)
        follower2Ready = value;
}

// Starts both followers and leaves the end of the load to whichever arrives last. If slot 2 were
// not marked as waiting before slot 1 is spawned, an early answer for slot 1 would find nothing
// outstanding and finish too soon.
void SceneActor::LoadFollowers()
{
    SetState(kFollowersLoading);
    // Both slots wait before either arrives.
    for (int32_t slot = 1; slot <= 2; ++slot)
        if (HasBodyRow(CodeAt(slot)))
            SetFollowerReady(slot, false);
    for (int32_t slot = 1; slot <= 2; ++slot)
        LoadFollower(CodeAt(slot), slot, slot);
    // Covers an actor with no follower codes: no callback will come, so the completion step has to
    // run from here.
    if (!IsFollowersLoading())
        CheckFollowersComplete();
}

// The follower starts at the owner's present speed, so that it keeps pace. The slot is marked as
// waiting before Spawn, because a callback that ran inside Spawn would otherwise have its ready
// mark undone.
void SceneActor::LoadFollower(uint32_t code, int32_t slot, int32_t kind)
{
    if (!HasBodyRow(code) || followers == nullptr)
        return;
    ActorInfo* info = MakeInfo(code, GetMoveSpeed());
    SetFollowerReady(kind, false);
    FollowerMgr::Spawn(followers, info, ActorFollower::kFollowerKind, slot,
                       static_cast<FollowerLoadedCallback*>(System::Delegate::Of<&SceneActor::OnFollowerLoaded>(
                           Runtime::ClassOf<FollowerLoadedCallback>(), this)));
}

void SceneActor::OnFollowerLoaded(ActorFollower* follower)
{
    // The owner lost its body while the follower was loading, so the new arrival is released and
    // the set emptied instead of joining an actor that is gone.
    if (!HasBody())
    {
        FollowerMgr::Release(follower);
        if (followers != nullptr)
            followers->Clear();
        return;
    }
    if (follower == nullptr)
        return;
    SetFollowerReady(follower->GetSlot(), true);
    CheckFollowersComplete();
}

ActorFollower* SceneActor::FindFollower(int32_t slot)
{
    return followers != nullptr ? Runtime::As<ActorFollower>(followers->Find(ActorFollower::kFollowerKind, slot)) : nullptr;
}

// Runs after each arrival and does nothing until both slots are ready. It then checks that the
// followers present match the codes, which may have changed during the load, sets their visibility
// and closes the load.
void SceneActor::CheckFollowersComplete()
{
    if (IsFollowersLoading())
        return;
    for (int32_t slot = 1; slot <= 2; ++slot)
    {
        const uint32_t code = CodeAt(slot);
        if (!HasBodyRow(code))
            continue;
        ActorFollower* follower = FindFollower(slot);
        if (follower == nullptr)
        {
            // Once: a follower that cannot join the set must not reload forever.
            if (!reloadingFollowers)
            {
                reloadingFollowers = true;
                RemoveFollowers();
                LoadFollowers();
                reloadingFollowers = false;
            }
            break;
        }
        // The follower's info carries the row number as its id, so it is compared with the low 16
        // bits of the code; a different style alone does not count as a mismatch. ReapplyFollowers
        // renews both slots, which is why the loop can stop after the first mismatch.
        ActorInfo* shown = NuvraEngine::Object::op_Implicit(follower->GetBody()) ? follower->GetBody()->GetInfo() : nullptr;
        if (shown == nullptr || static_cast<uint32_t>(shown->Id) != (code & 0xFFFFu))
        {
            ReapplyFollowers();
            break;
        }
    }
    // Followers match the body's active state as it is now, since the body may have been hidden or
    // shown while they loaded.
    if (followers != nullptr)
        followers->SetShown(IsBodyActive());
    // SetState can mark an actor as disposed without releasing anything; the release then happens
    // here.
    if (state == kDisposed)
        Dispose();
    else
        SetState(kComplete);
}

// Puts new info on the followers already there instead of spawning them again, with the body's
// present speed.
void SceneActor::ReapplyFollowers()
{
    for (int32_t slot = 1; slot <= 2; ++slot)
    {
        const uint32_t code = CodeAt(slot);
        if (HasBodyRow(code))
            FollowerMgr::ApplyInfo(FindFollower(slot), MakeInfo(code, GetMoveSpeed()));
    }
}

// Does not look at showFollowers or at the party; whether followers are wanted at all is for the
// caller to decide.
void SceneActor::ReloadFollowers()
{
    if (state == kDisposed || !HasBody())
        return;
    RemoveFollowers();
    LoadFollowers();
}

void SceneActor::RemoveFollower(int32_t slot)
{
    ActorFollower* follower = FindFollower(slot);
    if (follower == nullptr)
        return;
    // Taken out of the set before its release, so the set never holds a follower that has been
    // given back. The set needs no null test, since a follower can only have been found in it.
    followers->Remove(follower);
    FollowerMgr::Release(follower);
}

void SceneActor::RemoveFollowers()
{
    RemoveFollower(1);
    RemoveFollower(2);
}

bool SceneActor::HasFollowerAttachment()
{
    return followers != nullptr && followers->Find(ActorFollower::kFollowerKind, -1) != nullptr;
}

// Can run more than once: an actor disposed before its body arrives goes through here again from
// AttachBody. The state is set first, so anything that reacts during the release already sees the
// actor as disposed.
void SceneActor::Dispose()
{
    state = kDisposed;
    if (followers != nullptr)
        followers->Clear();
    FollowerMgr::ReleaseTag(leaderTag);
    leaderTag = nullptr;
    if (!HasBody())
    {
        body = nullptr;
        return;
    }
    // The walk and the target order are ended before the body goes back, so that its next user
    // does not inherit them.
    body->Stop();
    body->ClearTargetOrder();
    ActorViewPool::ReleaseOrDestroy(body);
    body = nullptr;
}

// The percentage is added to the base speed and the result kept between 4 and 12. A bonus of 50
// gives 1.5 times kBaseMoveSpeed before the limits; -100 gives 0, which is raised to 4.
void SceneActor::SetSpeedBonus(float percent)
{
    if (!HasBody())
        return;
    const float speed = std::clamp((percent / 100.0f + 1.0f) * kBaseMoveSpeed, 4.0f, 12.0f);
    // An exact comparison is enough, since the same percentage always computes the same float.
    if (body->get_MoveSpeed() == speed)
        return;
    body->set_MoveSpeed(speed);
}

void SceneActor::SetMoveSpeed(float speed)
{
    if (HasBody())
        body->set_MoveSpeed(speed);
}

// Goes back to the speed in the body's info, ignoring any bonus. A missing info or a speed of 0 or
// less falls back to kBaseMoveSpeed.
void SceneActor::RestoreMoveSpeed()
{
    if (!HasBody())
        return;
    const ActorInfo* info = body->GetInfo();
    body->set_MoveSpeed(info != nullptr && info->MoveSpeed > 0.0f ? info->MoveSpeed : kBaseMoveSpeed);
}

void SceneActor::SetScriptedMoveFlag(bool value)
{
    if (HasBody())
        body->SetMoverDrives(value);
}

void SceneActor::SetEffectLevel(uint8_t level)
{
    if (CharacterModel* character = GetCharacterModel(); character != nullptr && s_ModelAccess.setEffectLevel != nullptr)
        s_ModelAccess.setEffectLevel(character, level);
}

// Works on any body, with or without an actor, and unlike PlayAnimatorState adds nothing to the
// played states.
void SceneActor::PlayBodyState(ActorBody* body, int32_t stateKind)
{
    if (!NuvraEngine::Object::op_Implicit(body) || s_ModelAccess.find == nullptr || s_ModelAccess.playState == nullptr)
        return;
    if (CharacterModel* character = s_ModelAccess.find(body))
        s_ModelAccess.playState(character, stateKind);
}

// Copies the table, so the caller's need not outlive the call. Null puts back a default table.
// Each use tests the functions it needs, so a table may be filled only in part.
void SceneActor::SetCharacterModelAccess(const CharacterModelAccess* access)
{
    s_ModelAccess = access != nullptr ? *access : CharacterModelAccess{};
}

SceneActor::CharacterModelAccess SceneActor::GetCharacterModelAccess()
{
    return s_ModelAccess;
}

CharacterModel* SceneActor::GetCharacterModel() const
{
    return HasBody() && s_ModelAccess.find != nullptr ? s_ModelAccess.find(body) : nullptr;
}

bool SceneActor::IsCharacterModelReady() const
{
    CharacterModel* character = GetCharacterModel();
    return character != nullptr && s_ModelAccess.isReady != nullptr && s_ModelAccess.isReady(character);
}

// The two bonuses are percentages and are added, not multiplied: 20 and 10 give 1.3 times the base
// speed. The followers then get the speed read back from the body, which already has the limits
// applied.
void SceneActor::ApplyPlayerSpeed()
{
    if (!HasBody())
        return;
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    SetSpeedBonus(static_cast<float>(player->GetMoveBonus() + player->GetSecondSpeedBonus()));
    if (followers != nullptr)
        followers->SetMoveSpeed(body->get_MoveSpeed());
}

// Picks one of four ways to get there: an inactive body is simply put on the point, approach comes
// next and wins over direct, direct walks short distances and places the body over long ones, and
// otherwise the body gets an ordinary move.
void SceneActor::MoveTo(bool approach, bool direct, float x, float z)
{
    if (!HasBody())
        return;
    const Vector3 target{x, 0.0f, z};
    if (!body->get_CachedGameObject()->get_activeInHierarchy())
    {
        body->get_CachedTransform()->set_position(target);
        return;
    }
    const Vector3 position = body->get_Position();
    if (approach)
    {
        body->MoveToward(target, kApproachFraction, kApproachMinDistance);
        return;
    }
    if (direct)
    {
        // Measured on the ground plane only, so a difference in height never turns a walk into a
        // placement.
        if (std::hypot(target.x - position.x, target.z - position.z) > kPlaceDistance)
            PlaceAt(UINT32_MAX, 0, SceneActorMgr::HasInstance() && SceneActorMgr::get_Instance()->GetMainActor() == this, x, z);
        else
            body->MoveTo(false, true, target);
        return;
    }
    body->MoveTo(true, false, target);
}

// Sends this actor's id to the server when the main actor is near enough and the scene and the
// interaction rule allow it. True means that the request was sent, not that it was granted.
bool SceneActor::TryInteract(float range)
{
    if (!HasBody() || !SceneActorMgr::HasInstance())
        return false;
    SceneActor* main = SceneActorMgr::get_Instance()->GetMainActor();
    if (main == nullptr || !main->HasBody())
        return false;
    const Vector3 from = main->GetPosition();
    const Vector3 to = body->get_Position();
    if (!EventScriptMgr::IsWithinRange(from.x, from.z, to.x, to.y, to.z, range) || !EventScriptMgr::IsSceneReady() ||
        !GameUtil::CanInteract(kInteractRule, body))
        return false;
    // A party member's entry holds its id only: the target is the actor's id either way.
    PacketCodec::WriteUInt32(static_cast<uint32_t>(id));
    NetClient::Send(kInteractGroup, kInteractSubtype, true);
    return true;
}

// Places through the body, with the height given as 0. The unnamed flag has no effect here.
void SceneActor::PlaceAt(uint32_t facing, int32_t mode, bool, float x, float z)
{
    if (!HasBody())
        return;
    // The leader's scenery of its grid cell comes with the scenery list.
    body->PlaceAt(mode, facing, Vector3{x, 0.0f, z});
}

// Two independent effects: the state is played when there is a character model and an installed
// player, and it is recorded when the actor is marked as animated. Either can happen without the
// other.
void SceneActor::PlayAnimatorState(int32_t stateKind)
{
    if (CharacterModel* character = GetCharacterModel(); character != nullptr && s_ModelAccess.playState != nullptr)
        s_ModelAccess.playState(character, stateKind);
    if (!HasModel() || !animated)
        return;
    GetPlayedStates()->Add(stateKind);
}

// The target, the distance and the walk count are stored even without a body. In that case no walk
// starts, and onArrival is not called from here.
void SceneActor::WalkTo(float x, float y, float z, float distance, ArrivalCallback* onArrival)
{
    walkTarget[0] = x;
    walkTarget[1] = y;
    walkTarget[2] = z;
    walkDistance = distance;
    ++walks;
    // The body walks the kit's path in the current scene and reports its arrival.
    MoveToTarget(PlayerDataMgr::get_Instance()->GetMapId(), onArrival, Vector3{x, y, z}, distance);
}

void SceneActor::SetHeading(int32_t degrees)
{
    heading = degrees;
    SetFacing(degrees);
}

ActorInfo* SceneActor::GetInfo() const
{
    return HasBody() ? body->GetInfo() : nullptr;
}

int32_t SceneActor::GetTitleId() const
{
    ActorInfo* info = GetInfo();
    return info != nullptr ? info->TitleId : 0;
}

NuvraEngine::Transform* SceneActor::GetBodyTransform() const
{
    return HasBody() ? body->get_CachedTransform() : nullptr;
}

Vector3 SceneActor::GetEulerAngles() const
{
    return HasBody() ? body->get_CachedTransform()->get_localEulerAngles() : Vector3::zero();
}

void SceneActor::SetShown(bool shown)
{
    if (!HasBody())
        return;
    body->SetShown(shown);
    if (followers != nullptr)
        followers->SetShown(shown);
}

void SceneActor::SetFacing(int32_t degrees)
{
    if (HasBody())
        body->SetFacing(degrees);
}

void SceneActor::SetLocalRotation(float x, float y, float z)
{
    if (HasBody())
        body->get_CachedTransform()->set_localRotation(NuvraEngine::Quaternion::Euler(x, y, z));
}

void SceneActor::SetMoveDirection(float x, float y, float z)
{
    if (HasBody())
        body->SetMoveDirection(Vector3{x, y, z});
}

void SceneActor::MoveToTarget(uint16_t mapId, ArrivalCallback* callback, Vector3 target, float arriveDistance)
{
    if (HasBody())
        body->MoveToTarget(mapId, callback, target, arriveDistance);
}

void SceneActor::Stop()
{
    if (HasBody())
        body->Stop();
}

void SceneActor::ClearMovingToTarget()
{
    if (HasBody())
        body->set_MovingToTarget(false);
}

void SceneActor::RefreshModel()
{
    if (HasBody())
        body->Stop();
}

// Unlike the longer PlaceAt, this sets the transform directly and also serves an actor that has
// only a model object, which is put at height 0 with no search for the ground.
void SceneActor::PlaceAt(float x, float z)
{
    NuvraEngine::GameObject* object = GetModelObject();
    if (object == nullptr)
        return;
    const Vector3 point{x, 0.0f, z};
    if (!HasBody())
    {
        object->get_transform()->set_position(point);
        return;
    }
    // The body stands on the ground under the point, as it places itself (its controller's radius).
    NuvraEngine::CharacterController* controller = body->GetController();
    // Without a controller the radius is 0, so the ground search gets no width around the point.
    const float radius = NuvraEngine::Object::op_Implicit(controller) ? controller->get_radius() : 0.0f;
    object->get_transform()->set_position(GameUtil::GetHighestGroundAround(point, radius));
}

// Keeps the text, style and duration on the actor even when there is no body to speak. The body
// wants seconds, so 2500 ms becomes 2.5.
void SceneActor::ShowBubble(System::String* text, int32_t style, int32_t durationMs)
{
    bubbleText = text;
    bubbleStyle = style;
    bubbleDuration = durationMs;
    Talk(text, style, static_cast<float>(durationMs) / 1000.0f);
}

void SceneActor::SetTitleId(int32_t titleId)
{
    if (HasBody())
        body->SetTitleId(titleId);
}

void SceneActor::Talk(System::String* text, int32_t kind, float seconds)
{
    if (HasBody())
        body->Talk(text, kind, seconds);
}

// Made on first use and never null, so callers can add to it directly.
System::Collections::Generic::List<int32_t>* SceneActor::GetPlayedStates()
{
    if (playedStates == nullptr)
        playedStates = Runtime::New<System::Collections::Generic::List<int32_t>>();
    return playedStates;
}

void SceneActor::RegisterClass(Runtime::ClassBuilder<SceneActor>& builder)
{
    builder.Field("id", &SceneActor::id);
    builder.Field("bodyCodes", &SceneActor::bodyCodes);
    builder.Field("body", &SceneActor::body);
    builder.Field("followers", &SceneActor::followers);
    builder.Field("leaderTag", &SceneActor::leaderTag);
    builder.Field("showFollowers", &SceneActor::showFollowers);
    builder.Field("follower1Ready", &SceneActor::follower1Ready);
    builder.Field("follower2Ready", &SceneActor::follower2Ready);
    builder.Field("state", &SceneActor::state);
    builder.Field("dataId", &SceneActor::dataId);
    builder.Field("groupByte", &SceneActor::groupByte);
    builder.Field("groupNumber", &SceneActor::groupNumber);
    builder.Field("model", &SceneActor::model);
    builder.Field("animated", &SceneActor::animated);
    builder.Field("modelFlag", &SceneActor::modelFlag);
    builder.Field("playedStates", &SceneActor::playedStates);
    builder.Field("walkDistance", &SceneActor::walkDistance);
    builder.Field("walks", &SceneActor::walks);
    builder.Field("heading", &SceneActor::heading);
    builder.Field("bubbleText", &SceneActor::bubbleText);
    builder.Field("bubbleStyle", &SceneActor::bubbleStyle);
    builder.Field("bubbleDuration", &SceneActor::bubbleDuration);
    builder.Field("reloadingFollowers", &SceneActor::reloadingFollowers);
}
