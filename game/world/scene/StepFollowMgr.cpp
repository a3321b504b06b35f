/*
 * Makes scene actors walk after a transform until the follow is stopped. StartFollow creates an
 * endless tween that serves only as a clock: its updates call StepFollow::Tick, which passes the
 * stored actor, target and interval to FollowTick, and that orders a walk when one is due. The
 * manager lists the tweens and the sequences that own them, so that StopFollows or OnShowEnded can
 * end them together. OnInit must run first, as it creates both lists and the starting and stopping
 * methods use them without a null test.
 */
#include "game/world/scene/StepFollowMgr.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/features/scene/SceneMgr.h"
#include "game/script/SequencePlayer.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <algorithm>

namespace
{
// A follow tween's loop: any length, repeated for ever.
constexpr float kFollowLoopSeconds = 1.0f;
constexpr float kFollowArrival = 0.1f;

// Gives the tween its start of 0; it then runs to the end value of 1 set in StartFollow.
void FollowStartValue(System::Object*, float* values)
{
    values[0] = 0.0f;
}

// Null when the actor is null, has no model object or its model object is no longer alive, so
// callers need just one test.
NuvraEngine::Transform* FollowActorTransform(SceneActor* actor)
{
    NuvraEngine::GameObject* object = actor != nullptr ? actor->GetModelObject() : nullptr;
    return NuvraEngine::Object::op_Implicit(object) ? object->get_transform() : nullptr;
}
} // namespace

void StepFollowMgr::OnInit()
{
    followTweens = Runtime::New<System::Collections::Generic::List<DG::Tweening::Tween*>>();
    owners = Runtime::New<System::Collections::Generic::List<SequencePlayer*>>();
}

void StepFollowMgr::OnRelease()
{
    // The list can still hold tweens that have already ended, so only active ones are killed;
    // false ends them without completing them.
    for (int32_t i = 0; i < followTweens->GetCount(); ++i)
        if ((*followTweens)[i]->IsActive())
            (*followTweens)[i]->Kill(false);
    followTweens->Clear();
    owners->Clear();
}

void StepFollowMgr::StartFollow(SceneActor* actor, NuvraEngine::Transform* followed, float interval,
                                SequencePlayer* owner)
{
    const float end = 1.0f;
    DG::Tweening::Tweener* tween = DG::Tweening::DOTween::To(StepFollow::New(actor, followed, interval), &FollowStartValue,
                                                             &StepFollow::Tick, &end, 1, kFollowLoopSeconds);
    // -1 repeats without end, so the follow lasts until its tween is killed.
    tween->SetLoops(-1);
    followTweens->Add(tween);
    if (owner != nullptr && !owners->Contains(owner))
        owners->Add(owner);
}

void StepFollowMgr::FollowTick(SceneActor* actor, NuvraEngine::Transform* followed, float interval)
{
    // With an interval of 1 (if not below kShortestInterval) and a fixed step of 0.25, four calls
    // bring the timer from 0 to 1 and return; the fifth gets past this test.
    if (followTimer < std::max(interval, kShortestInterval))
    {
        followTimer += NuvraEngine::Time::get_fixedDeltaTime();
        return;
    }
    // Reset before the checks below, so a missing model or target also waits a full interval
    // before the next try.
    followTimer = 0.0f;
    NuvraEngine::Transform* own = FollowActorTransform(actor);
    if (own == nullptr || !NuvraEngine::Object::op_Implicit(followed))
        return;
    const NuvraEngine::Vector3 to = followed->get_position();
    // An actor already within kFollowDistance gets no new walk order.
    if (NuvraEngine::Vector3::Distance(own->get_position(), to) > kFollowDistance)
        actor->WalkTo(to.x, to.y, to.z, kFollowArrival);
}

void StepFollowMgr::StopFollows()
{
    // The hook is optional. It receives the main actor's transform, or null when there is no main
    // actor with a live model.
    if (const SceneWorldHooks hooks = SceneMgr::GetWorldHooks(); hooks.setCameraFollowTarget != nullptr)
        hooks.setCameraFollowTarget(FollowActorTransform(SceneActorMgr::FindMainActor()));
    followTimer = 0.0f;
    for (int32_t i = 0; i < followTweens->GetCount(); ++i)
        if ((*followTweens)[i]->IsActive())
            (*followTweens)[i]->Kill(false);
    followTweens->Clear();
    owners->Clear();
}

// One recorded owner is enough to stop every follow, whoever started it. StopFollows clears the
// owners, so a second call for the same sequence does nothing unless it has started another
// follow.
void StepFollowMgr::OnShowEnded(SequencePlayer* owner)
{
    if (owner != nullptr && owners->Contains(owner))
        StopFollows();
}

// Ended tweens stay listed until StopFollows or OnRelease clears the list, so its length alone
// could be too high.
int32_t StepFollowMgr::GetFollowCount() const
{
    int32_t live = 0;
    for (int32_t i = 0; i < followTweens->GetCount(); ++i)
        live += (*followTweens)[i]->IsActive() ? 1 : 0;
    return live;
}

void StepFollowMgr::RegisterClass(Runtime::ClassBuilder<StepFollowMgr>& builder)
{
    builder.Field("followTimer", &StepFollowMgr::followTimer);
    builder.Field("followTweens", &StepFollowMgr::followTweens);
    builder.Field("owners", &StepFollowMgr::owners);
}

StepFollow* StepFollow::New(SceneActor* actor, NuvraEngine::Transform* followed, float interval)
{
    StepFollow* follow = Runtime::New<StepFollow>();
    follow->actor = actor;
    follow->followed = followed;
    follow->interval = interval;
    return follow;
}

// The cast relies on StartFollow giving the tween a StepFollow as its target. The tweened value is
// ignored, and without a manager the tick does nothing.
void StepFollow::Tick(System::Object* target, const float*)
{
    auto* follow = static_cast<StepFollow*>(target);
    if (StepFollowMgr::HasInstance())
        StepFollowMgr::get_Instance()->FollowTick(follow->actor, follow->followed, follow->interval);
}

void StepFollow::RegisterClass(Runtime::ClassBuilder<StepFollow>& builder)
{
    builder.Field("actor", &StepFollow::actor);
    builder.Field("followed", &StepFollow::followed);
    builder.Field("interval", &StepFollow::interval);
}

void RegisterStepFollowClasses()
{
    // Keeps repeated calls from creating the image and registering both classes again.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<StepFollowMgr, System::Object>(game, "", "StepFollowMgr");
    Runtime::RegisterClass<StepFollow, System::Object>(game, "", "StepFollow");
}
