#include "game/world/scene/SceneScriptActions.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "game/framework/TextUtil.h"
#include "game/script/ActionArgs.h"
#include "game/script/ColourFadeCover.h"
#include "game/script/EventActionTable.h"
#include "game/script/EventConditionTable.h"
#include "game/script/EventScriptHost.h"
#include "game/script/EventScriptRun.h"
#include "game/script/SequencePlayer.h"
#include "game/script/StepMotion.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/AreaBox.h"
#include "game/world/scene/InteractiveSceneObject.h"
#include "game/world/scene/MainActorWalk.h"
#include "game/world/scene/ModelHost.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/SceneAreaMgr.h"
#include "game/world/scene/SceneRegistry.h"
#include "game/world/scene/SceneModelMgr.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "game/world/scene/StagedSceneActions.h"
#include "game/world/scene/StepFollowMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

namespace
{
using namespace ActionArgs;

constexpr int32_t kSceneAbsent = EventActionTable::kAbsent;
constexpr uint32_t kScriptMotionLimit = 16;
constexpr int32_t kBubbleStyle = 126;
constexpr uint32_t kLongestBubbleMs = 30000;
constexpr float kWalkDistance = 2.5f;
constexpr float kStepWalkDistance = 0.1f;
constexpr uint8_t kFollowCommand = 8;
constexpr int32_t kStepSpeedExtra = 5;
constexpr int32_t kStepEndStateExtra = 6;
constexpr int32_t kSceneEffectKind = 1;


SceneObjectMgr* Objects()
{
    return SceneObjectMgr::get_Instance();
}

// 218: up to five groups (mode a(1+i), id a(6+i)), stopping at the first incomplete one: placed
// at (a(11+i), 0, a(16+i)) thousandths when both are given (an unknown id skips the group),
// shown (mode 1) or hidden, turned to a(21+i) thousandths of degrees (whole-number division).
void PlaceObjects(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (!Within(v->At(1), 1, 2))
    {
        End(run);
        return;
    }
    for (int32_t i = 0; i < 5; ++i)
    {
        if (!Present(v, 1 + i) || !Present(v, 6 + i))
            return;
        const uint16_t id = static_cast<uint16_t>(v->At(6 + i));
        if (Present(v, 11 + i) && Present(v, 16 + i))
        {
            SceneObject* object = Objects()->Find(id);
            if (object == nullptr)
                continue;
            object->PlaceAt(static_cast<float>(v->At(11 + i)) / 1000.0f, static_cast<float>(v->At(16 + i)) / 1000.0f);
        }
        if (v->At(1 + i) == 1)
            Objects()->Show(id);
        else
            Objects()->Hide(id);
        if (Present(v, 21 + i))
            Objects()->SetHeading(id, v->At(21 + i) / 1000);
    }
}

// 219: object a(1+i) plays motion a(6+i); incomplete groups are skipped.
void ObjectMotions(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (!Present(v, 1) || !Present(v, 6))
    {
        End(run);
        return;
    }
    for (int32_t i = 0; i < 5; ++i)
        if (Present(v, 1 + i) && Present(v, 6 + i))
            Objects()->PlayMotion(static_cast<uint16_t>(v->At(1 + i)), v->At(6 + i));
}

// 220: the main actor plays the state of motion a2; a2 of 16 or more (or negative) ends.
void MainActorMotion(EventActionTable&, EventScriptRun& run, Values* v)
{
    const int32_t code = v->At(2);
    if (static_cast<uint32_t>(code) >= kScriptMotionLimit)
    {
        End(run);
        return;
    }
    if (SceneActor* actor = SceneActorMgr::FindMainActor())
        actor->PlayAnimatorState(ActionAnimation::AnimatorStateOfAction(code));
}

// 223: the main actor walks to scene a6, target kind a7 and id a8, point (a11, a12) thousandths.
void WalkMainActor(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (!Within(v->At(2), 1, 2) || !Present(v, 6))
    {
        End(run);
        return;
    }
    const uint16_t kind = Present(v, 7) ? static_cast<uint8_t>(v->At(7)) : 0;
    const uint16_t id = Present(v, 8) ? static_cast<uint16_t>(v->At(8)) : 0;
    const float x = Present(v, 11) ? static_cast<float>(v->At(11)) / 1000.0f : 0.0f;
    const float z = Present(v, 12) ? static_cast<float>(v->At(12)) / 1000.0f : 0.0f;
    WalkMainActorTo(static_cast<uint16_t>(v->At(6)), kind, id, nullptr, true, 0, x, z, kWalkDistance);
}

// 224: objects a(6+i) walk to (a(11+i), 0, a(16+i)) in whole units of the thousandths.
void WalkObjects(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (!Present(v, 2))
    {
        End(run);
        return;
    }
    for (int32_t i = 0; i < 4; ++i)
        if (Present(v, 6 + i) && Present(v, 11 + i) && Present(v, 16 + i))
            Objects()->WalkTo(static_cast<uint16_t>(v->At(6 + i)), static_cast<float>(v->At(11 + i) / 1000),
                              static_cast<float>(v->At(16 + i) / 1000));
}

// 229: a1 = 1 turns the main actor to heading (a2 - 1) x 45 degrees (a2 1-8); other a1 hands
// over to Update.
void TurnMainActor(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (!Present(v, 1))
    {
        End(run);
        return;
    }
    if (v->At(1) != 1)
    {
        run.result = EventScriptRun::kHandOver;
        return;
    }
    if (!Within(v->At(2), 1, 8))
    {
        End(run);
        return;
    }
    if (SceneActor* actor = SceneActorMgr::FindMainActor())
        actor->SetHeading((v->At(2) - 1) * 45);
}

// 292: text a2 over the main actor (a1 = 1) or over objects a6-a9 (a1 = 2) for a3 ms.
void SpeechBubbles(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (!Within(v->At(1), 1, 2) || !Within(v->At(3), 1, kLongestBubbleMs))
    {
        End(run);
        return;
    }
    System::String* text = TextUtil::GetText(static_cast<uint32_t>(v->At(2)));
    if (text == nullptr || text->GetLength() == 0)
    {
        End(run);
        return;
    }
    if (v->At(1) == 1)
    {
        if (SceneActor* actor = SceneActorMgr::FindMainActor())
            actor->ShowBubble(text, kBubbleStyle, v->At(3));
        return;
    }
    for (int32_t i = 0; i < 4; ++i)
        if (Present(v, 6 + i))
            Objects()->ShowBubble(static_cast<uint16_t>(v->At(6 + i)), text, v->At(3));
}

// 112: the main actor inside (a2 = 1) or outside (a2 = 2) the box x a7..a9, z a8..a10 in
// thousandths; no main actor with a model is outside everything.
bool MainActorInBox(System::Object*, EventScriptRun& run, Values* v)
{
    bool answer = false;
    if (!EventConditionTable::EvaluatedHere(run, v, answer, true))
        return answer;
    bool inside = false;
    SceneActor* actor = SceneActorMgr::FindMainActor();
    if (actor != nullptr && actor->HasModel())
    {
        const NuvraEngine::Vector3 at = actor->GetModel()->get_transform()->get_position();
        const float x = at.x * 1000.0f;
        const float z = at.z * 1000.0f;
        inside = x >= static_cast<float>(v->At(7)) && x <= static_cast<float>(v->At(9)) &&
                 z >= static_cast<float>(v->At(8)) && z <= static_cast<float>(v->At(10));
    }
    if (v->At(2) == 1)
        return inside;
    return v->At(2) == 2 && !inside;
}

// 122: scene objects by id (a10-a14) present or not (wanted at a20-a24, 1 present); mode a1:
// 2 all as wanted, 3 any as wanted, 1 none as wanted; the list ends at the first absent id.
bool ObjectsPresent(System::Object*, EventScriptRun& run, Values* v)
{
    const int32_t mode = v->At(1);
    if (!Within(mode, 1, 3))
    {
        End(run);
        return false;
    }
    for (int32_t i = 0; i < 5; ++i)
    {
        if (!Present(v, 10 + i))
            return EventConditionTable::ListModeAtEnd(mode);
        const bool present = Objects()->Find(static_cast<uint16_t>(v->At(10 + i))) != nullptr;
        if (const int32_t answer = EventConditionTable::ListModeAfter(mode, present == (v->At(20 + i) == 1)); answer >= 0)
            return answer == 1;
    }
    return EventConditionTable::ListModeAtEnd(mode);
}

// 129: object a7 active (a8 1) or not (2), present (a9 1) or not (2), absent clauses skipped;
// a1 = 1 answers whether they hold, 2 the opposite.
bool ObjectState(System::Object*, EventScriptRun& run, Values* v)
{
    const int32_t sense = v->At(1);
    const int32_t active = v->At(8);
    const int32_t present = v->At(9);
    if (!Within(sense, 1, 2) || (active != kSceneAbsent && !Within(active, 1, 2)) ||
        (present != kSceneAbsent && !Within(present, 1, 2)))
    {
        End(run);
        return false;
    }
    SceneObject* object = Objects()->Find(static_cast<uint16_t>(v->At(7)));
    bool holds = true;
    if (present != kSceneAbsent)
        holds = holds && ((object != nullptr) == (present == 1));
    if (active != kSceneAbsent)
        holds = holds && ((object != nullptr && object->IsActive()) == (active == 1));
    return sense == 1 ? holds : !holds;
}

// 128: the main actor's data id (0 without a main actor) against a6: a7 1 equal, 2 differ, 3
// non-zero; any other a7 ends the script.
bool MainActorValue(System::Object*, EventScriptRun& run, Values* v)
{
    bool answer = false;
    if (!EventConditionTable::EvaluatedHere(run, v, answer, false))
        return answer;
    SceneActor* actor = SceneActorMgr::FindMainActor();
    const int32_t value = actor != nullptr ? actor->GetDataId() : 0;
    switch (v->At(7))
    {
    case 1: return value == v->At(6);
    case 2: return value != v->At(6);
    case 3: return value != 0;
    default: End(run); return false;
    }
}

// The targets of staged steps the scene stands for so far: the main actor (kind 1), its body or
// model, a scene object with a body (kind 2, by id), the scene camera (kind 3), the main camera,
// the scene's marker of an id (kind 4: the map area the server's markers place, its box half-way
// between its corners) and a scene model whose body has arrived (kind 8, by id).
NuvraEngine::Transform* StepTarget(uint8_t kind, uint16_t id)
{
    if (kind == 4)
        return SceneRegistry::MarkerTransform(id);
    if (kind == 8)
        return SceneRegistry::ModelTransform(id);
    if (kind == 2)
    {
        SceneObject* object = SceneObjectMgr::HasInstance() ? SceneObjectMgr::get_Instance()->Find(id) : nullptr;
        NuvraEngine::GameObject* body = object != nullptr ? object->GetBody() : nullptr;
        return body != nullptr ? body->get_transform() : nullptr;
    }
    if (kind == 3)
    {
        NuvraEngine::Camera* camera = NuvraEngine::Camera::get_main();
        return NuvraEngine::Object::op_Implicit(camera) ? camera->get_transform() : nullptr;
    }
    if (kind != 1)
        return nullptr;
    SceneActor* actor = SceneActorMgr::FindMainActor();
    NuvraEngine::GameObject* object = actor != nullptr ? actor->GetModelObject() : nullptr;
    return object != nullptr ? object->get_transform() : nullptr;
}

// The scene camera's commands (target kind 3): 4 and 5 turn its following on and off, 7 culls
// it to layer targetId2 mod 32; command 6 (any target, when it and the second target are found)
// turns the following on and points the camera at the second target; command 19 puts any
// target's object on layer extra 0 (0-31; other layers change nothing). False for the other
// commands.
bool RunCameraOrLayerCommand(const SequenceStep& step)
{
    const uint8_t command = step.value13;
    const SceneWorldHooks hooks = SceneMgr::GetWorldHooks();
    if (command == 6)
    {
        NuvraEngine::Transform* second = StepMotion::ResolveTarget(step.value11, step.value2);
        if (StepMotion::ResolveTarget(step.value10, step.value1) == nullptr || second == nullptr)
            return true;
        if (hooks.setCameraFollowing != nullptr)
            hooks.setCameraFollowing(true);
        if (hooks.setCameraFollowTarget != nullptr)
            hooks.setCameraFollowTarget(second);
        return true;
    }
    if (step.value10 == 3 && (command == 4 || command == 5))
    {
        if (hooks.setCameraFollowing != nullptr)
            hooks.setCameraFollowing(command == 4);
        return true;
    }
    if (step.value10 == 3 && command == 7)
    {
        if (hooks.setCameraCullingLayer != nullptr)
            hooks.setCameraCullingLayer(step.value2 % 32);
        return true;
    }
    if (command != 19)
        return false;
    const int32_t layer = step.values->At(0);
    NuvraEngine::Transform* target = StepMotion::ResolveTarget(step.value10, step.value1);
    if (target != nullptr && layer >= 0 && layer < 32)
        target->get_gameObject()->set_layer(layer);
    return true;
}

// Command 2: scene effect targetId2 (kind 1) for the step's duration (0: the effect's own
// lifetime), on the target (extra 0 = 1: under its transform, vector A the offset and vector B
// the turn, thousandths) or in the scene (2: at vector A turned by vector B); a target that is
// not found places nothing on it. Command 10 stops the effects playing on the target. False
// for the other commands.
bool RunEffectCommand(const SequenceStep& step)
{
    const uint8_t command = step.value13;
    if (command != 2 && command != 10)
        return false;
    NuvraEngine::Transform* target = StepMotion::ResolveTarget(step.value10, step.value1);
    if (command == 10)
    {
        System::Collections::Generic::List<FxHandle*>* active = SceneFx::GetActive();
        for (int32_t i = 0; target != nullptr && active != nullptr && i < active->GetCount(); ++i)
            if (FxHandle* handle = (*active)[i]; handle != nullptr && handle->Parent == target)
                SceneFx::StopEffect(handle);
        return true;
    }
    const NuvraEngine::Vector3 offset{step.value4 / 1000.0f, step.value5 / 1000.0f, step.value6 / 1000.0f};
    const NuvraEngine::Vector3 turn{step.value7 / 1000.0f, step.value8 / 1000.0f, step.value9 / 1000.0f};
    const float lifetime = step.value3 > 0 ? static_cast<float>(step.value3) / 1000.0f : 0.0f;
    const int32_t placement = step.values->At(0);
    if (placement == 1 && target != nullptr)
        SceneFx::PlayEffectPlacedTimed(kSceneEffectKind, step.value2, false, target, true, false, offset, turn, 1.0f,
                                       lifetime);
    else if (placement == 2)
        SceneFx::PlayEffectPlacedTimed(kSceneEffectKind, step.value2, false, nullptr, false, true, offset, turn, 1.0f,
                                       lifetime);
    return true;
}

// What a staged step's command does to the main actor (target kind 1) or a scene object (kind 2):
// 1 its speech bubble (text extra 0, style 126, the step's duration), 3 its animation
// (targetId2, 0-16, through the motion map for the main actor), 9 the object shown (targetId2 not
// 0) or hidden, 14 a walk to vector A (thousandths; extra 0 = 1 holds the main actor's sequence
// until it arrives). A scene model (kind 8) is shown or hidden by 9. A colour fade (15, any
// target) is laid over the screen (ColourFadeCover). The battle's commands come with its
// presentation.
// Command 8: the target's actor (the main actor, target kind 1: no other target has one) follows
// the second target for as long as the show that started it runs, checking every step's
// duration (at least 0.3 s); a missing target, second target or actor starts nothing.
void StartStepFollow(const SequenceStep& step, SequencePlayer* owner)
{
    NuvraEngine::Transform* target = StepMotion::ResolveTarget(step.value10, step.value1);
    NuvraEngine::Transform* second = StepMotion::ResolveTarget(step.value11, step.value2);
    SceneActor* actor = step.value10 == 1 ? SceneActorMgr::FindMainActor() : nullptr;
    if (target == nullptr || second == nullptr || actor == nullptr)
        return;
    StepFollowMgr::get_Instance()->StartFollow(actor, second, static_cast<float>(step.value3) / 1000.0f, owner);
}

void EndStepFollows(SequencePlayer* owner)
{
    if (StepFollowMgr::HasInstance())
        StepFollowMgr::get_Instance()->OnShowEnded(owner);
}

void RunStepCommand(const SequenceStep& step, SequencePlayer* owner)
{
    const uint8_t kind = step.value10;
    if (RunCameraOrLayerCommand(step) || RunEffectCommand(step))
        return;
    if (step.value13 == ColourFadeCover::kCommand)
    {
        ColourFadeCover::Play(step);
        return;
    }
    if (step.value13 == kFollowCommand)
    {
        StartStepFollow(step, owner);
        return;
    }
    if (kind == 8 && step.value13 == 9 && SceneModelMgr::HasInstance())
        SceneModelMgr::get_Instance()->SetShown(step.value1, step.value2 != 0);
    if (kind != 1 && kind != 2)
        return;
    SceneActor* actor = kind == 1 ? SceneActorMgr::FindMainActor() : nullptr;
    const uint16_t id = step.value1;
    switch (step.value13)
    {
    case 1:
    {
        System::String* text = TextUtil::GetText(static_cast<uint32_t>(step.values->At(0)));
        if (actor != nullptr)
            actor->ShowBubble(text, kBubbleStyle, step.value3);
        else if (kind == 2)
            Objects()->ShowBubble(id, text, step.value3);
        return;
    }
    case 3:
        if (step.value2 > kScriptMotionLimit)
            return;
        if (actor != nullptr)
            actor->PlayAnimatorState(ActionAnimation::AnimatorStateOfAction(step.value2));
        else if (kind == 2)
            Objects()->PlayMotion(id, step.value2);
        return;
    case 9:
        if (kind == 2 && step.value2 != 0)
            Objects()->Show(id);
        else if (kind == 2)
            Objects()->Hide(id);
        return;
    case 14:
    {
        const float x = static_cast<float>(step.value4) / 1000.0f;
        const float z = static_cast<float>(step.value6) / 1000.0f;
        // Extra 5: the main actor's walking speed in thousandths (0 or less keeps its own, so a
        // walk always arrives).
        if (const int32_t speed = step.values->At(kStepSpeedExtra); actor != nullptr && speed > 0)
            actor->SetMoveSpeed(static_cast<float>(speed) / 1000.0f);
        // Extra 0 = 1: the main actor's sequence waits where it is until the walk ends.
        if (actor != nullptr && owner != nullptr && step.values->At(0) == 1)
        {
            owner->PauseForWalk();
            actor->WalkTo(x, 0.0f, z, kStepWalkDistance,
                          static_cast<ArrivalCallback*>(System::Delegate::Of<&SequencePlayer::OnWalkArrived>(
                              Runtime::ClassOf<ArrivalCallback>(), owner)));
        }
        else if (actor != nullptr)
            actor->WalkTo(x, 0.0f, z, kStepWalkDistance);
        else if (kind == 2)
            Objects()->WalkTo(id, x, z);
        return;
    }
    default: return;
    }
}

// The end a finished show sets for a step's command: 7 on the scene camera (target kind 3) its
// culling mask as it was; on the main actor (kind 1) or a scene object (kind 2) 1 its speech
// bubble cleared while its object is active, 14 with extra 6 = 1 the main actor's own speed again.
void EndStepCommand(const SequenceStep& step)
{
    const uint8_t kind = step.value10;
    if (kind == 3 && step.value13 == 7)
    {
        if (const SceneWorldHooks hooks = SceneMgr::GetWorldHooks(); hooks.restoreCameraCullingMask != nullptr)
            hooks.restoreCameraCullingMask();
        return;
    }
    SceneActor* actor = kind == 1 ? SceneActorMgr::FindMainActor() : nullptr;
    if (step.value13 == 14 && actor != nullptr && step.values->At(kStepEndStateExtra) == 1)
        actor->RestoreMoveSpeed();
    if (step.value13 != 1)
        return;
    if (NuvraEngine::GameObject* object = actor != nullptr ? actor->GetModelObject() : nullptr)
    {
        if (object->get_activeSelf())
            actor->ShowBubble(System::String::GetEmpty(), 0, 0);
        return;
    }
    SceneObject* sceneObject = kind == 2 && SceneObjectMgr::HasInstance() ? Objects()->Find(step.value1) : nullptr;
    NuvraEngine::GameObject* body = sceneObject != nullptr ? sceneObject->GetBody() : nullptr;
    if (body != nullptr && body->get_activeSelf())
        Objects()->ShowBubble(step.value1, System::String::GetEmpty(), 0);
}

// The end a finished show sets for a motion of the scene camera (target kind 3): after a move,
// a turn, a shake or a move beside a target, with extra 6 = 1, the rig at its follow position.
void EndStepMotion(const SequenceStep& step)
{
    const uint8_t motion = step.value12;
    const bool snaps = motion == 1 || motion == 2 || motion == 5 || motion == 6;
    if (!snaps || step.value10 != 3 || step.values->At(kStepEndStateExtra) != 1)
        return;
    if (const SceneWorldHooks hooks = SceneMgr::GetWorldHooks(); hooks.snapCameraToTarget != nullptr)
        hooks.snapCameraToTarget();
}

void SetMainActorScriptedMoveFlag(bool value)
{
    if (SceneActor* actor = SceneActorMgr::FindMainActor())
        actor->SetScriptedMoveFlag(value);
}

void PlayMainActorState(int32_t stateKind)
{
    if (SceneActor* actor = SceneActorMgr::FindMainActor())
        actor->PlayAnimatorState(stateKind);
}

void SetSceneActorsVisible(bool visible)
{
    if (SceneActorMgr::HasInstance())
        SceneActorMgr::get_Instance()->SetOtherActorsVisible(visible);
}
} // namespace

void RegisterSceneScriptActions()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterWorldSceneClasses();
    RegisterStepFollowClasses();
    EventActionTable::InstallHandler(218, &PlaceObjects);
    EventActionTable::InstallHandler(219, &ObjectMotions);
    EventActionTable::InstallHandler(220, &MainActorMotion);
    EventActionTable::InstallHandler(223, &WalkMainActor);
    EventActionTable::InstallHandler(224, &WalkObjects);
    EventActionTable::InstallHandler(229, &TurnMainActor);
    EventActionTable::InstallHandler(292, &SpeechBubbles);
    InstallStagedSceneActions();
    EventConditionTable::InstallHandler(112, &MainActorInBox);
    EventConditionTable::InstallHandler(122, &ObjectsPresent);
    EventConditionTable::InstallHandler(128, &MainActorValue);
    StepMotion::SetTargetResolver(&StepTarget);
    StepMotion::SetCommandRunner(&RunStepCommand);
    StepMotion::SetCommandEndRunner(&EndStepCommand);
    StepMotion::SetMotionEndRunner(&EndStepMotion);
    StepMotion::SetShowEndRunner(&EndStepFollows);
    StepMotion::SetScriptedMoveFlagSetter(&SetMainActorScriptedMoveFlag);
    EventConditionTable::InstallHandler(129, &ObjectState);
    EventScriptHost host = EventScriptHost::Get();
    host.playMainActorState = &PlayMainActorState;
    host.goToDestination = [](uint16_t id) { GoToDestination(id); };
    host.setSceneActorsVisible = &SetSceneActorsVisible;
    EventScriptHost::Install(host);
}
