/*
 * Runs one previewed model: the constructor starts its load, and the play methods start its timed
 * actions as coroutines. Each of these creates a ModelPreviewRoutine whose kind picks a step
 * function. The coroutine runner calls MoveNext, which runs one step, leaves the thing to wait for
 * in current and returns true, until End returns false. Steps call back into the preview for
 * clips, animator and state, and reach the window only through Marker changes fired on
 * ModelPlayMgr. Until OnModelLoaded has stored an animator and clips, an action still runs through
 * its steps, but with clip lengths of 0 and nothing moving.
 */
#include "game/features/modelplay/ModelPreview.h"

#include "engine/scripting/api/animation/Animation.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/records/GameConst.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/modelplay/ModelPlayMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <limits>
#include <string>


namespace
{
// One set of hooks serves all previews. Until SetHooks is called, load is null and StepLoad ends
// without loading.
ModelPreviewHooks s_PreviewHooks;
} // namespace

const char* ModelActionName(ModelAction action)
{
    switch (action)
    {
    case ModelAction::Action1:
        return "Action1";
    case ModelAction::Action2:
        return "Action2";
    case ModelAction::Action3:
        return "Action3";
    case ModelAction::Happy:
        return "Happy";
    case ModelAction::Sad:
        return "Sad";
    }
    // The switch has no default. The value 4 lies between Action3 and Happy but has no member, so
    // it ends up here.
    return "";
}

ModelPreview::ModelPreview(NuvraEngine::Transform* parent, int32_t index)
{
    // Kind 0 is the load. Parent and index are filled in before StartRoutine because StepLoad
    // reads both in its first step.
    auto* load = Runtime::New<ModelPreviewRoutine>(this, 0);
    load->parent = parent;
    load->index = index;
    CoroutineMgr::StartRoutine(load);
}

void ModelPreview::SetHooks(const ModelPreviewHooks& hooks)
{
    s_PreviewHooks = hooks;
}

const ModelPreviewHooks& ModelPreview::GetHooks()
{
    return s_PreviewHooks;
}

void ModelPreview::SetModelActive(bool active)
{
    // No model exists until the load has called OnModelLoaded, so showing or hiding before that
    // does nothing.
    if (NuvraEngine::Object::op_Implicit(model))
        model->SetActive(active);
}

void ModelPreview::PlayAction1()
{
    // The sound comes before the state check, so a call that is refused is still heard.
    GameAudioMgr::get_Instance()->Play(kAction1Sound, false, 1.0f);
    if (state != 0)
        return;
    // Set before the routine starts, so a second call during the clip or the rest is refused.
    // StepMarked puts it back to 0.
    state = 1;
    CoroutineMgr::StartRoutine(Runtime::New<ModelPreviewRoutine>(this, 1));
}

void ModelPreview::PlayAction2()
{
    GameAudioMgr::get_Instance()->Play(kAction2Sound, false, 1.0f);
    // Only state 2 refuses, so action 2 may cut in on action 1. That is why marker 1 is hidden
    // below instead of waiting for the other routine to do it.
    if (state == 2)
        return;
    state = 2;
    SetMarker(1, false);
    CoroutineMgr::StartRoutine(Runtime::New<ModelPreviewRoutine>(this, 2));
}

void ModelPreview::PlayAction3()
{
    GameAudioMgr::get_Instance()->Play(kAction3Sound, false, 1.0f);
    // There is no state check, so each call starts another routine. Both markers are hidden
    // because action 1 or action 2 may have left its own showing.
    state = 3;
    SetMarker(1, false);
    SetMarker(2, false);
    CoroutineMgr::StartRoutine(Runtime::New<ModelPreviewRoutine>(this, 3));
}

void ModelPreview::PlayAction4()
{
    GameAudioMgr::get_Instance()->Play(kAction4Sound, false, 1.0f);
    state = 4;
    SetMarker(1, false);
    SetMarker(2, false);
    CoroutineMgr::StartRoutine(Runtime::New<ModelPreviewRoutine>(this, 4));
}

// Reactions start no routine and leave state alone, so they neither block an action nor wait for
// one.
void ModelPreview::PlayHappy()
{
    PlayState(ModelActionName(ModelAction::Happy));
}

void ModelPreview::PlaySad()
{
    PlayState(ModelActionName(ModelAction::Sad));
}

void ModelPreview::OnModelLoaded(int32_t, NuvraEngine::GameObject* loaded)
{
    model = loaded;
    if (!NuvraEngine::Object::op_Implicit(model))
        return;
    NuvraEngine::Transform* transform = model->get_transform();
    transform->set_localEulerAngles(NuvraEngine::Vector3{0.0f, -180.0f, 0.0f});
    transform->set_localScale(NuvraEngine::Vector3{kModelScale, kModelScale, kModelScale});
    animator = transform->GetComponentInChildren<NuvraEngine::Animator>();
    // Cleared first, so a model without an animator or controller leaves the list null and
    // ClipLength gives 0 instead of reading an earlier model's clips.
    clips = nullptr;
    if (NuvraEngine::Object::op_Implicit(animator))
    {
        NuvraEngine::RuntimeAnimatorController* controller = animator->get_runtimeAnimatorController();
        if (NuvraEngine::Object::op_Implicit(controller))
            clips = controller->get_animationClips();
    }
    // The model stays hidden until ModelPlayWindow::ShowIntro turns it on.
    SetModelActive(false);
}

void ModelPreview::PlayState(const char* name)
{
    // Without an animator nothing plays, but a routine that called this carries on with its waits.
    if (!NuvraEngine::Object::op_Implicit(animator))
        return;
    animator->Play(NuvraEngine::Animator::StringToHash(System::String::NewUtf8(name)), -1,
                   -std::numeric_limits<float>::infinity());
}

float ModelPreview::ClipLength(const char* name)
{
    // Held as a std::string so that the comparison below is by characters and not by pointer.
    const std::string wanted = name;
    if (clips != nullptr)
        for (int32_t i = 0; i < clips->GetLength(); ++i)
        {
            NuvraEngine::AnimationClip* clip = clips->At(i);
            if (NuvraEngine::Object::op_Implicit(clip) && System::String::ToUtf8(clip->get_name()) == wanted)
                return clip->get_length();
        }
    // Also reached when clips is null. The id in the text is the one StepLoad stored.
    NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
        ("ModelPreview: model " + std::to_string(modelId) + " has no clip named " + wanted).c_str()));
    return 0.0f;
}

void ModelPreview::SetAnimatorEnabled(bool enabled)
{
    if (NuvraEngine::Object::op_Implicit(animator))
        animator->set_enabled(enabled);
}

void ModelPreview::SetAnimatorValue(float value)
{
    if (NuvraEngine::Object::op_Implicit(animator))
        animator->SetFloatID(GameConst::AnimFloatParamB(), value);
}

// Static, since it needs nothing from the preview. The change goes to the listeners of
// ModelPlayMgr, where value carries the marker's number, and ModelPlayWindow::OnGameEvent hands it
// to SetActionMarker.
void ModelPreview::SetMarker(int32_t kind, bool active)
{
    ModelPlayChange change;
    change.step = ModelPlayStep::Marker;
    change.value = kind;
    change.active = active;
    ModelPlayMgr::Changes().Fire(change);
}

void ModelPreview::RegisterClass(Runtime::ClassBuilder<ModelPreview>& builder)
{
    builder.Field("model", &ModelPreview::model);
    builder.Field("animator", &ModelPreview::animator);
    builder.Field("clips", &ModelPreview::clips);
    builder.Field("state", &ModelPreview::state);
    builder.Field("modelId", &ModelPreview::modelId);
    builder.Method<&ModelPreview::OnModelLoaded>("OnModelLoaded");
}

// Stores the step to run after the wait, not the one running now. A wait of 0 seconds still
// returns true, so a missing clip does not skip the steps behind it.
bool ModelPreviewRoutine::Wait(float seconds, int32_t next)
{
    step = next;
    current = Runtime::New<NuvraEngine::WaitForSeconds>(seconds);
    return true;
}

bool ModelPreviewRoutine::End()
{
    // A negative step is final: MoveNext ends again on any later call, just as after Dispose.
    step = -1;
    current = nullptr;
    return false;
}

bool ModelPreviewRoutine::MoveNext()
{
    current = nullptr;
    if (step < 0 || preview == nullptr)
        return End();
    switch (kind)
    {
    case 0:
        return StepLoad();
    // Kinds 1 and 2 share one sequence and differ only in clip, marker and rest.
    case 1:
        return StepMarked(ModelAction::Action1, 1, ModelPreview::kAction1Rest);
    case 2:
        return StepMarked(ModelAction::Action2, 2, ModelPreview::kAction2Rest);
    case 3:
        return StepAction3();
    case 4:
        return StepAction4();
    default:
        return End();
    }
}

bool ModelPreviewRoutine::StepLoad()
{
    // The second call comes once the load's coroutine is over, and nothing is left to do.
    if (step != 0)
        return End();
    step = 1;
    System::ArrayOf<uint16_t>* ids = GameConst::FiveValueTableB();
    if (index < 0 || index >= ids->GetLength())
        return End();
    const uint16_t id = ids->At(index);
    // Stored before the load starts, so warnings about the model's clips can name it.
    preview->SetModelId(id);
    if (ModelPreview::GetHooks().load == nullptr)
        return End();
    System::Collections::IEnumerator* load = ModelPreview::GetHooks().load(parent, id, preview);
    if (load == nullptr)
        return End();
    // Yielding the inner coroutine keeps this routine waiting until the load has finished.
    current = CoroutineMgr::StartRoutine(load)->get_Coroutine();
    return true;
}

bool ModelPreviewRoutine::StepMarked(ModelAction action, int32_t marker, float rest)
{
    switch (step)
    {
    case 0:
    {
        const char* name = ModelActionName(action);
        length = preview->ClipLength(name);
        preview->PlayState(name);
        // For a clip of 1.2 s, action 1 shows its marker for 1.2 s, rests 0.7 s and is idle again
        // after 1.9 s.
        ModelPreview::SetMarker(marker, true);
        return Wait(length, 1);
    }
    case 1:
        ModelPreview::SetMarker(marker, false);
        return Wait(rest, 2);
    default:
        preview->SetState(0);
        return End();
    }
}

bool ModelPreviewRoutine::StepAction3()
{
    switch (step)
    {
    case 0:
    {
        total = 0.0f;
        const char* name = ModelActionName(ModelAction::Action3);
        // Kept in a field because later steps, which are separate MoveNext calls, need the same
        // length.
        length = preview->ClipLength(name);
        preview->PlayState(name);
        return Wait(length * 0.5f, 1);
    }
    case 1:
        preview->SetAnimatorEnabled(false);
        return Wait(ModelPreview::kAction3Freeze, 2);
    case 2:
        preview->SetAnimatorEnabled(true);
        return Wait(length * 0.5f, 3);
    case 3:
        // Added before length is overwritten with that of the end clip.
        total += length + ModelPreview::kAction3Freeze;
        length = preview->ClipLength(ModelPreview::kAction3EndState);
        preview->PlayState(ModelPreview::kAction3EndState);
        return Wait(length + ModelPreview::kAction3EndRest, 4);
    case 4:
        total += length + ModelPreview::kAction3EndRest;
        // With a first clip of 1.0 s and an end clip of 0.8 s, total is 1.2 + 1.1 = 2.3, so the
        // pose is held for 0.7 s more. A total of 3 s or above ends at once.
        if (ModelPreview::kAction3Least - total > 0.0f)
        {
            preview->SetAnimatorEnabled(false);
            return Wait(ModelPreview::kAction3Least - total, 5);
        }
        preview->SetState(0);
        return End();
    default:
        // Step 5 follows the final freeze. Without turning the animator on here the model would
        // stay frozen.
        preview->SetAnimatorEnabled(true);
        preview->SetState(0);
        return End();
    }
}

bool ModelPreviewRoutine::StepAction4()
{
    if (step == 0)
    {
        preview->SetAnimatorValue(ModelPreview::kAction4Value);
        return Wait(ModelPreview::kAction4Seconds, 1);
    }
    preview->SetAnimatorValue(0.0f);
    preview->SetState(0);
    return End();
}

void ModelPreviewRoutine::RegisterClass(Runtime::ClassBuilder<ModelPreviewRoutine>& builder)
{
    builder.Field("parent", &ModelPreviewRoutine::parent);
    builder.Field("preview", &ModelPreviewRoutine::preview);
    builder.Field("current", &ModelPreviewRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Implements<System::IDisposable>();
}
