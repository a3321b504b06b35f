// Followers of scene actors: bodies that walk behind their actor in its attachment set.
//
// ActorFollower: the attachment component on a follower's body: its slot (the order key), its
// attachment kind (3 for an actor's followers) and its body; as leader it follows the body before
// it in the chain (ActorBody's follow step). Shown and hidden with its actor; Release destroys
// its object (end of frame).
//
// FollowerMgr: Spawn (set, info, kind, slot, callback) makes a follower body for the info
// (collider sized from the info, head anchor, placed beside the set's owner, shown), adds its
// follower to the set and calls the callback with it; Release destroys a follower (null:
// nothing); ApplyInfo gives a follower a new info. It also keeps the list of the scene's Follower
// components (the actors' leader tags among them): AddIfAbsent (a live one, once; the destroyed
// ones leave the list then), RemoveIfPresent, ReleaseTag (out of the list, then destroyed),
// HideAll (the visible ones hidden), ShowAll, and DestroyAll (every one destroyed, the list
// emptied). Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"
#include "game/world/scene/ActorAttachmentSet.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

class ActorBody;
class ActorInfo;
class ActorFollower;
class Follower;
namespace System::Collections::Generic
{
template <class T>
class List;
}

// void (ActorFollower follower).
class FollowerLoadedCallback : public System::MulticastDelegate
{
public:
    static void RegisterClass(Runtime::ClassBuilder<FollowerLoadedCallback>&) {}
};

class ActorFollower final : public CachedBehaviour, public IActorAttachment
{
public:
    static constexpr int32_t kFollowerKind = 3;

    ActorFollower() {}

    void Init(ActorBody* followerBody, int32_t followerKind, int32_t followerSlot);
    int32_t GetSlot() const { return slot; }
    ActorBody* GetBody() const { return body; }
    ActorBody* GetLeader() const { return leader; }

    int32_t GetOrderKey() override { return slot; }
    void SetAttachmentShown(bool shown) override;
    ActorBody* GetAttachmentBody() override { return body; }
    void SetLeader(ActorBody* value) override;
    int32_t GetAttachmentKind() override { return kind; }
    void Release() override;
    void OnRemoved() override { SetLeader(nullptr); }

    static void RegisterClass(Runtime::ClassBuilder<ActorFollower>& builder);

private:
    ActorBody* body = nullptr;
    ActorBody* leader = nullptr;
    int32_t kind = kFollowerKind;
    int32_t slot = 0;
};

class FollowerMgr
{
public:
    static ActorFollower* Spawn(ActorAttachmentSet* set, ActorInfo* info, int32_t kind, int32_t slot,
                                FollowerLoadedCallback* callback);
    static void Release(ActorFollower* follower);
    static void ApplyInfo(ActorFollower* follower, ActorInfo* info);

    static void AddIfAbsent(Follower* follower);
    static void RemoveIfPresent(Follower* follower);
    static void ReleaseTag(Follower* follower);
    static void HideAll();
    static void ShowAll();
    static void DestroyAll();
    static System::Collections::Generic::List<Follower*>* GetFollowers();
};
