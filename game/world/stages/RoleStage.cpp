/*
 * Walks two character models in and out of a stage with a tween sequence and keeps swaps from
 * overlapping. The load coroutine calls the static BeginLoad and FinishLoad, which find the stage
 * through the singleton, and FinishLoad asks for the first swap. The busy flag is the gate:
 * Animate raises it, and ApplyPending, fired from inside the sequence, lowers it and then applies
 * the choice stored meanwhile. Configure has to run before the first swap, since Animate takes
 * positions, eases and times from fields that start at zero.
 */
#include "game/world/stages/RoleStage.h"

#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/Screen.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Color.h"
#include "game/data/DataMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/account/AccountStore.h"
#include "game/features/creation/views/Window101.h"
#include "game/features/creation/LoginSceneMgr.h"
#include "game/features/creation/views/Window102.h"
#include "game/world/model/CharacterAnimCtrl.h"
#include "game/world/stages/StageLoadRoutine.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
constexpr int32_t kMovieControlsHidden = 0;
constexpr int32_t kMovieAspectFit = 1;
constexpr float kModelAnimatorSpeed = 0.5f;

// The engine's conversion takes a non-const pointer, hence the cast; the object is only tested.
bool IsLive(const NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(const_cast<NuvraEngine::Object*>(object));
}

UIMgr* StageUi()
{
    UIMgr* ui = UIMgr::get_Instance();
    return IsLive(ui) ? ui : nullptr;
}

template <void (RoleStage::*Step)()>
DG::Tweening::TweenCallback* StepCallback(RoleStage* stage)
{
    return static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<Step>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), stage));
}

// The animator of the named child of the root (direct children first); null without one.
NuvraEngine::Animator* ChildAnimator(NuvraEngine::GameObject* root, const char* name)
{
    NuvraEngine::GameObject* child = UIUtil::FindChildByName(root, System::String::NewUtf8(name));
    if (!IsLive(child))
        return nullptr;
    NuvraEngine::Animator* animator = child->GetComponent<NuvraEngine::Animator>();
    return IsLive(animator) ? animator : nullptr;
}

// A null animator is let through, so a stage that lacks one of the model children can still be
// prepared.
void PrepareModel(NuvraEngine::Animator* animator)
{
    if (animator == nullptr)
        return;
    animator->set_speed(kModelAnimatorSpeed);
    NuvraEngine::GameObject* object = animator->get_gameObject();
    CharacterAnimCtrl* companion = object->GetComponent<CharacterAnimCtrl>();
    // An animation component already on the object is reused; either way it is bound to this
    // animator.
    if (!IsLive(companion))
        companion = object->AddComponent<CharacterAnimCtrl>();
    companion->Init(animator);
}

void PlayKind(NuvraEngine::Animator* animator, int32_t kind)
{
    if (IsLive(animator))
        GameUtil::ApplyAnimatorStateKind(animator, kind);
}
} // namespace

// Until the first swap the deadline is the server time at construction, so a reader comparing it
// with a later server time finds it passed. The data manager must be able to give an instance by
// then.
RoleStage::RoleStage() : swapDeadline(DataMgr::get_Instance()->GetServerNow()) {}

void RoleStage::PlayIntroMovie()
{
    // Without a live UI manager the movie still plays and both window steps are skipped.
    UIMgr* ui = StageUi();
    if (ui != nullptr)
        ui->HideWindow(Window101::kWindowId, true);
    NuvraEngine::Handheld::PlayFullScreenMovie(System::String::NewUtf8(kIntroMovie), NuvraEngine::Color{0, 0, 0, 1},
                                               kMovieControlsHidden, kMovieAspectFit);
    if (ui != nullptr)
        ui->ShowWindow(Window102::kWindowId, System::ArrayOf<int32_t>::New(0));
}

// Stores the values only. A swap already running keeps the ones its tweens were built with; new
// ones count from the next Animate.
void RoleStage::Configure(int32_t outEaseType, int32_t inEaseType, float outX, float outY, float outZ, float inX,
                          float inY, float inZ, float seconds, float callbackSeconds)
{
    outEase = outEaseType;
    inEase = inEaseType;
    outPosition = NuvraEngine::Vector3{outX, outY, outZ};
    inPosition = NuvraEngine::Vector3{inX, inY, inZ};
    duration = seconds;
    callbackTime = callbackSeconds;
}

void RoleStage::StartLoad()
{
    RoleStage* stage = get_Instance();
    if (stage == nullptr)
        return;
    CoroutineMgr::StartRoutine(Runtime::New<StageLoadRoutine>(System::String::NewUtf8(kStageAsset),
                                                              stage->get_CachedTransform(), &BeginLoad, &FinishLoad));
}

bool RoleStage::BeginLoad()
{
    RoleStage* stage = get_Instance();
    if (stage == nullptr || stage->loading)
        return false;
    stage->loading = true;
    return true;
}

void RoleStage::FinishLoad(NuvraEngine::GameObject* loaded)
{
    RoleStage* stage = get_Instance();
    if (stage == nullptr)
        return;
    if (loaded != nullptr)
    {
        stage->stageObject = loaded;
        // The search starts at the singleton's own object, which works because the load routine
        // has already put the new instance under it.
        NuvraEngine::GameObject* root = stage->get_CachedGameObject();
        stage->stageAnimator = ChildAnimator(root, kStageChild);
        stage->animatorA = ChildAnimator(root, kModelChildA);
        stage->animatorB = ChildAnimator(root, kModelChildB);
        PrepareModel(stage->animatorA);
        PrepareModel(stage->animatorB);
    }
    // Must come before SetState, which refuses while busy. It also covers a swap that Clear killed
    // before its callback: Clear leaves busy raised, and this lowers it for the new stage.
    stage->busy = false;
    stage->SetState(0);
}

void RoleStage::SetState(uint8_t value)
{
    // A value that arrives during a swap is dropped here, not queued; SetPendingState is the way
    // to have it applied when busy ends.
    if (!IsLoaded() || busy || value == state)
        return;
    // Set before the swap is built, because the walk completions find their model through
    // Selected(), which reads the state. Any non-zero value means model B there and below.
    state = value;
    if (value != 0)
        Animate(animatorA, animatorB);
    else
        Animate(animatorB, animatorA);
}

void RoleStage::Animate(NuvraEngine::Animator* leaving, NuvraEngine::Animator* selected)
{
    busy = true;
    // The deadline uses the fixed hold and not the configured times: a swap begun at 12:00:00
    // server time gives 12:00:04.5 whatever the duration is.
    swapDeadline = DataMgr::get_Instance()->GetServerNow().AddSeconds(kSwapHoldSeconds);
    started = true;
    PlayKind(leaving, kLeaveStateKind);
    DG::Tweening::Sequence* sequence = DG::Tweening::DOTween::Sequence();
    sequence->OnComplete(StepCallback<&RoleStage::OnSwapEnded>(this));
    tween = sequence;
    // Appended steps run one after the other: with a duration of 2 the leaving walk fills seconds
    // 0 to 2 and the selected walk 2 to 4. The interval used for a missing model keeps the second
    // walk at the same start.
    if (IsLive(leaving))
        sequence->Append(TweenShortcuts::DOLocalMove(leaving->get_transform(), outPosition, duration)
                             ->SetEase(static_cast<DG::Tweening::Ease>(outEase))
                             ->OnComplete(StepCallback<&RoleStage::OnLeft>(this)));
    else
        sequence->AppendInterval(duration);
    if (IsLive(selected))
        sequence->Append(TweenShortcuts::DOLocalMove(selected->get_transform(), inPosition, duration)
                             ->SetEase(static_cast<DG::Tweening::Ease>(inEase))
                             ->OnComplete(StepCallback<&RoleStage::OnArrived>(this)));
    else
        sequence->AppendInterval(duration);
    // Inserted at a time counted from the start of the sequence, not after the walks: with a
    // duration of 2 and a callback time of 3 it fires halfway through the second walk, so busy can
    // end before the swap does.
    sequence->InsertCallback(callbackTime, StepCallback<&RoleStage::ApplyPending>(this));
}

void RoleStage::OnSwapEnded()
{
    tween = nullptr;
}

// Hung on the leaving model's walk but animates the selected one, whose own walk starts next.
// Without a leaving model this step does not run.
void RoleStage::OnLeft()
{
    PlayKind(Selected(), kShowStateKind);
}

void RoleStage::OnArrived()
{
    PlayKind(Selected(), kIdleStateKind);
}

// Busy is lowered before SetState so that the pending value can start a swap at once. The pending
// value is kept: with state 0 and pending 1, this call starts the swap to 1, and that swap's own
// callback asks for 1 again and stops because it is already the state.
void RoleStage::ApplyPending()
{
    if (busy)
    {
        if (IsLive(stageAnimator))
            stageAnimator->SetTrigger(System::String::NewUtf8(kStageTrigger));
        busy = false;
    }
    if (pendingState != kNoState)
        SetState(pendingState);
}

void RoleStage::PlayState(int32_t kind)
{
    PlayKind(Selected(), kind);
}

bool RoleStage::IsLoaded() const
{
    return IsLive(stageObject);
}

void RoleStage::Clear()
{
    if (IsLive(stageObject))
        NuvraEngine::Object::Destroy(stageObject);
    // A finished tween may no longer be active, so that is asked before killing. Killing without
    // completing keeps the walk completions from running on models that are being destroyed.
    if (tween != nullptr && tween->IsActive())
        tween->Kill(false);
    tween = nullptr;
    loading = false;
    animatorA = nullptr;
    animatorB = nullptr;
    stageObject = nullptr;
    // Back to 255 so that the SetState(0) after the next load differs from the state and is not
    // refused.
    state = kNoState;
}

void RoleStage::RefreshWindow()
{
    // Window 102 has one refresh: the login scene's, which the quick-account reply runs.
    Runtime::Ref<LoginSceneMgr>(LoginSceneMgr::get_Instance())->RefreshCreationWindow();
}

void RoleStage::RegisterClass(Runtime::ClassBuilder<RoleStage>& builder)
{
    builder.Field("state", &RoleStage::state);
    builder.Field("loading", &RoleStage::loading);
    builder.Field("stageObject", &RoleStage::stageObject);
    builder.Field("stageAnimator", &RoleStage::stageAnimator);
    builder.Field("animatorA", &RoleStage::animatorA);
    builder.Field("animatorB", &RoleStage::animatorB);
    builder.Field("outPosition", &RoleStage::outPosition);
    builder.Field("inPosition", &RoleStage::inPosition);
    builder.Field("outEase", &RoleStage::outEase);
    builder.Field("inEase", &RoleStage::inEase);
    builder.Field("duration", &RoleStage::duration);
    builder.Field("callbackTime", &RoleStage::callbackTime);
    builder.Field("tween", &RoleStage::tween);
    builder.Field("busy", &RoleStage::busy);
    builder.Field("pendingState", &RoleStage::pendingState);
    builder.Field("window102", &RoleStage::window102);
    builder.Field("started", &RoleStage::started);
}
