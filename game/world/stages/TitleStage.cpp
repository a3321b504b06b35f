/*
 * Loads the title stage's asset, plays window 101's entrance as a timed sequence and lets the end
 * of that sequence open the next window. The load calls static steps that find the stage through
 * the singleton, and both a finished load and a repeated start lead to PlayPopIn.
 * RegisterStageClasses also gives window 102 the calls by which it drives the role stage, so the
 * hand-over from title to role stage happens in those lambdas.
 */
#include "game/world/stages/TitleStage.h"

#include "engine/scripting/api/core/Transform.h"
#include "game/data/AccountObject.h"
#include "game/framework/CoroutineMgr.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/UIMgr.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/creation/views/Window101.h"
#include "game/features/creation/views/Window102.h"
#include "game/world/stages/RoleStage.h"
#include "game/world/stages/StageLoadRoutine.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
// The sequence's last step, made once.
uint32_t g_OpenNextHandle = 0;

// The GC handle keeps the shared delegate alive between entrances, since no managed object needs
// to hold it. The code counts on a handle of 0 giving a null target, which is what makes the first
// call create it. OpenNext is bound without a target object, so it does not depend on a stage
// instance.
DG::Tweening::TweenCallback* OpenNextCallback()
{
    auto* callback = static_cast<DG::Tweening::TweenCallback*>(Runtime::GCHandle::GetTarget(g_OpenNextHandle));
    if (callback == nullptr)
    {
        callback = static_cast<DG::Tweening::TweenCallback*>(
            System::Delegate::Of<&TitleStage::OpenNext>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), nullptr));
        g_OpenNextHandle = Runtime::GCHandle::New(callback);
    }
    return callback;
}

UIMgr* LiveUi()
{
    UIMgr* ui = UIMgr::get_Instance();
    return NuvraEngine::Object::op_Implicit(ui) ? ui : nullptr;
}
} // namespace

void TitleStage::StartLoad()
{
    TitleStage* stage = get_Instance();
    if (stage == nullptr)
        return;
    CoroutineMgr::StartRoutine(Runtime::New<StageLoadRoutine>(System::String::NewUtf8(kStageAsset),
                                                              stage->get_CachedTransform(), &BeginLoad, &FinishLoad));
}

bool TitleStage::BeginLoad()
{
    TitleStage* stage = get_Instance();
    if (stage == nullptr)
        return false;
    // Looked up before the loading check because both outcomes lead to the entrance, which scales
    // this window. The cached window is fetched again once it is no longer live.
    if (!NuvraEngine::Object::op_Implicit(stage->window101))
    {
        UIMgr* ui = LiveUi();
        stage->window101 = ui != nullptr ? Runtime::As<Window101>(ui->GetWindow(kLoginWindow)) : nullptr;
    }
    // The flag stays set after the load has ended, until Clear, so a later start replays the
    // entrance without loading the asset a second time.
    if (stage->loading)
    {
        stage->PlayPopIn();
        return false;
    }
    stage->loading = true;
    return true;
}

void TitleStage::FinishLoad(NuvraEngine::GameObject* loaded)
{
    TitleStage* stage = get_Instance();
    if (stage == nullptr)
        return;
    // May be null when the asset gave no instance; the entrance runs all the same, so the next
    // window does not depend on the asset.
    stage->stageObject = loaded;
    stage->PlayPopIn();
}

// The next window opens after the sum of the three times on either branch: with 1, 0.5 and 2
// seconds it would be at 3.5. The sequence is kept in a field so that Clear can stop it, and with
// it the opening.
void TitleStage::PlayPopIn()
{
    DG::Tweening::Sequence* sequence = DG::Tweening::DOTween::Sequence();
    tween = sequence;
    sequence->AppendInterval(kPopInWait);
    // Without its window the entrance keeps its timing and still opens the next window.
    if (NuvraEngine::Object::op_Implicit(window101))
        sequence->Append(TweenShortcuts::DOScale(window101->get_transform(), NuvraEngine::Vector3{1.0f, 1.0f, 1.0f},
                                                 kPopInSeconds)
                             ->SetEase(static_cast<DG::Tweening::Ease>(kPopInEase)));
    else
        sequence->AppendInterval(kPopInSeconds);
    sequence->AppendInterval(kOpenNextWait);
    sequence->AppendCallback(OpenNextCallback());
}

void TitleStage::OpenNext()
{
    // Without an account object the sequence ends here and window 101 stays as it is.
    if (AccountObject::Get() == nullptr)
        return;
    UIMgr* ui = LiveUi();
    if (ui == nullptr)
        return;
    Window101* login = nullptr;
    // The panel is hidden only on a window that is visible and found; the next window opens in
    // either case.
    if (ui->IsWindowVisible(kLoginWindow) && ui->TryGetWindow(kLoginWindow, login))
        login->HidePanel();
    ui->OpenWindow(kNextWindow, System::ArrayOf<int32_t>::New(0));
}

// Killing without completing drops an OpenNext that has not fired yet. The cached window is kept,
// as BeginLoad tests it before use.
void TitleStage::Clear()
{
    if (tween != nullptr && tween->IsActive())
        tween->Kill(false);
    tween = nullptr;
    if (NuvraEngine::Object::op_Implicit(stageObject))
        NuvraEngine::Object::Destroy(stageObject);
    loading = false;
    stageObject = nullptr;
}

void TitleStage::ResetStatics()
{
    // The handle is zeroed together with the free, otherwise OpenNextCallback would look up a
    // freed handle instead of making a new delegate.
    Runtime::GCHandle::Free(g_OpenNextHandle);
    g_OpenNextHandle = 0;
    MonoSingleton<TitleStage>::ResetStatics();
}

void TitleStage::RegisterClass(Runtime::ClassBuilder<TitleStage>& builder)
{
    builder.Field("loading", &TitleStage::loading);
    builder.Field("stageObject", &TitleStage::stageObject);
    builder.Field("window101", &TitleStage::window101);
    builder.Field("tween", &TitleStage::tween);
}

void RegisterStageClasses(Runtime::Image* image)
{
    // TitleStage stands for the whole set: once it is found, the other classes and window 102's
    // calls were set up by the same earlier run.
    if (Runtime::MetadataRegistry::FindClass(image, "", "TitleStage") != nullptr)
        return;
    Runtime::RegisterClass<TitleStage, CachedBehaviour>(image, "", "TitleStage");
    Runtime::RegisterClass<RoleStage, CachedBehaviour>(image, "", "RoleStage");
    Runtime::RegisterClass<StageLoadRoutine, System::Object>(image, "", "StageLoadRoutine");
    // The lambdas are matched to the members of StageCalls by position. The second and third take
    // the same argument, so exchanging them would still compile while swapping the pending choice
    // with the immediate one. Each looks the stage up when called, so none holds an old instance.
    Window102::SetStageCalls(Window102::StageCalls{
        [] {
            // The loading flag alone stays true after the load, so IsLoaded is needed to end the
            // answer once the stage is there.
            RoleStage* stage = RoleStage::get_Instance();
            return stage != nullptr && stage->IsLoading() && !stage->IsLoaded();
        },
        [](uint8_t gender) {
            if (RoleStage* stage = RoleStage::get_Instance())
                stage->SetPendingState(gender);
        },
        [](uint8_t gender) {
            if (RoleStage* stage = RoleStage::get_Instance())
                stage->SetState(gender);
        },
        [](int32_t action) {
            if (RoleStage* stage = RoleStage::get_Instance())
                stage->PlayState(action);
        },
        [] {
            // Cleared first, so that a title sequence still running cannot open its window while
            // the role stage loads.
            if (TitleStage* title = TitleStage::get_Instance())
                title->Clear();
            RoleStage* stage = RoleStage::get_Instance();
            if (stage == nullptr)
                return;
            const float* a = Window102::kStagePositionA;
            const float* b = Window102::kStagePositionB;
            // Has to precede StartLoad, because the end of the load starts the first swap with
            // these values.
            stage->Configure(Window102::kStageEaseOut, Window102::kStageEaseIn, a[0], a[1], a[2], b[0], b[1], b[2],
                             Window102::kStageSeconds, Window102::kStageCallbackSeconds);
            RoleStage::StartLoad();
        },
        [](int32_t id) { GameAudioMgr::get_Instance()->Play(id, false, 1.0f); },
        [] { GameAudioMgr::get_Instance()->PlayRandomCue(true); }});
}
