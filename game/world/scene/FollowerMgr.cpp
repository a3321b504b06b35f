/*
 * Builds the bodies that walk behind an actor and keeps one list of the scene's leader tags. Spawn
 * wires a new body to its ActorFollower and hands that to the attachment set, which can then reach
 * it through the IActorAttachment methods. The list is a separate half: it holds Follower
 * components, not ActorFollower ones, and its functions get it from GetFollowers, which makes it
 * on first use. An entry can be destroyed yet not null, so op_Implicit is asked before an entry is
 * used.
 */
#include "game/world/scene/FollowerMgr.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/records/ActorInfo.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/Follower.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

namespace
{
// 0 until the first GetFollowers; afterwards the handle keeps the list from being collected, as no
// static pointer to it is held.
uint32_t s_FollowersHandle = 0;
} // namespace

void ActorFollower::Init(ActorBody* followerBody, int32_t followerKind, int32_t followerSlot)
{
    body = followerBody;
    kind = followerKind;
    slot = followerSlot;
}

void ActorFollower::SetAttachmentShown(bool shown)
{
    get_CachedGameObject()->SetActive(shown);
}

// The leader is stored even without a live body. With one, the body's follow target and its
// following flag change together: a null or destroyed leader clears both, which is how OnRemoved
// stops the walk.
void ActorFollower::SetLeader(ActorBody* value)
{
    leader = value;
    if (!NuvraEngine::Object::op_Implicit(body))
        return;
    const bool alive = NuvraEngine::Object::op_Implicit(value);
    body->SetFollowTarget(alive ? value->get_CachedTransform() : nullptr);
    body->set_Following(alive);
}

void ActorFollower::Release()
{
    NuvraEngine::Object::Destroy(get_CachedGameObject());
}

void ActorFollower::RegisterClass(Runtime::ClassBuilder<ActorFollower>& builder)
{
    builder.Field("body", &ActorFollower::body);
    builder.Field("leader", &ActorFollower::leader);
    builder.Field("kind", &ActorFollower::kind);
    builder.Field("slot", &ActorFollower::slot);
}

ActorFollower* FollowerMgr::Spawn(ActorAttachmentSet* set, ActorInfo* info, int32_t kind, int32_t slot,
                                  FollowerLoadedCallback* callback)
{
    if (set == nullptr || info == nullptr)
        return nullptr;
    NuvraEngine::GameObject* object = ActorBody::CreateObject();
    auto* body = object->GetComponent<ActorBody>();
    body->SetInfo(info);
    body->SetCollider(true, info->BodyHeight);
    body->ApplySpeed();
    body->CreateHeadAnchor();
    auto* follower = object->AddComponent<ActorFollower>();
    follower->Init(body, kind, slot);
    object->SetActive(true);
    body->PlaceAt(0, UINT32_MAX, set->GetOwnerPosition());
    // Added before the callback runs, so the callback gets a follower that is already placed and
    // in the set.
    set->Add(follower);
    if (callback != nullptr)
        callback->Invoke(follower);
    return follower;
}

void FollowerMgr::Release(ActorFollower* follower)
{
    if (NuvraEngine::Object::op_Implicit(follower))
        follower->Release();
}

void FollowerMgr::ApplyInfo(ActorFollower* follower, ActorInfo* info)
{
    if (NuvraEngine::Object::op_Implicit(follower) && NuvraEngine::Object::op_Implicit(follower->GetBody()))
        follower->GetBody()->SetInfo(info);
}

System::Collections::Generic::List<Follower*>* FollowerMgr::GetFollowers()
{
    using FollowerList = System::Collections::Generic::List<Follower*>;
    if (s_FollowersHandle == 0)
        s_FollowersHandle = Runtime::GCHandle::New(Runtime::New<FollowerList>());
    return static_cast<FollowerList*>(Runtime::GCHandle::GetTarget(s_FollowersHandle));
}

void FollowerMgr::AddIfAbsent(Follower* follower)
{
    if (!NuvraEngine::Object::op_Implicit(follower))
        return;
    // The sweep runs from the end because RemoveAt moves the later entries down; going forward
    // would skip the entry after each removed one.
    auto* followers = GetFollowers();
    // Followers destroyed with their objects (not released) leave the list here.
    for (int32_t i = followers->GetCount() - 1; i >= 0; --i)
        if (!NuvraEngine::Object::op_Implicit(followers->Get(i)))
            followers->RemoveAt(i);
    if (!followers->Contains(follower))
        followers->Add(follower);
}

void FollowerMgr::RemoveIfPresent(Follower* follower)
{
    GetFollowers()->Remove(follower);
}

void FollowerMgr::ReleaseTag(Follower* follower)
{
    // A plain null test on purpose: a destroyed tag is not null, so it still leaves the list, and
    // only the Destroy call is skipped for it.
    if (follower == nullptr)
        return;
    RemoveIfPresent(follower);
    if (NuvraEngine::Object::op_Implicit(follower))
        follower->Destroy();
}

void FollowerMgr::HideAll()
{
    for (Follower* follower : *GetFollowers())
        if (NuvraEngine::Object::op_Implicit(follower) && follower->IsVisible())
            follower->SetVisible(false);
}

void FollowerMgr::ShowAll()
{
    for (Follower* follower : *GetFollowers())
        if (NuvraEngine::Object::op_Implicit(follower))
            follower->SetVisible(true);
}

void FollowerMgr::DestroyAll()
{
    auto* followers = GetFollowers();
    for (int32_t i = followers->GetCount() - 1; i >= 0; --i)
    {
        Follower* follower = followers->Get(i);
        if (NuvraEngine::Object::op_Implicit(follower))
            follower->Destroy();
        followers->Set(i, nullptr);
    }
    followers->Clear();
}
