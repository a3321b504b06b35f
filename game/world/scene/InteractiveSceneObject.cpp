/*
 * Runs a scene object the player can interact with: its shown state and pose, its mark and speech,
 * its scripted moves and its interaction request. State changes go through SetState, which stores
 * the state and then shows, animates or hides the body. PlayMove builds a tween sequence whose
 * callbacks sit on a SceneObjectMoveRun and come back later to SetState and SetTrigger on the
 * owner. Init has to run first, since it supplies the body and the id that the other methods use.
 * The end of the file registers the world scene's classes with the runtime, once per process.
 */
#include "game/world/scene/InteractiveSceneObject.h"

#include "game/framework/GameFrameworkClasses.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/script/ActionTween.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/world/scene/ActorAttachmentSet.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/ActorViewPool.h"
#include "game/world/scene/BodyLoader.h"
#include "game/world/scene/MainActorTracker.h"
#include "game/world/scene/ModelAssetCache.h"
#include "game/world/scene/Follower.h"
#include "game/world/scene/FollowerMgr.h"
#include "game/world/scene/HeadLabel.h"
#include "game/world/scene/SelectionMarker.h"
#include "game/world/scene/SpawnTracker.h"
#include "game/world/scene/WorldCellMgr.h"
#include "game/world/scene/WorldCellTemplates.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/scene/ModelAssetsRoutine.h"
#include "game/world/scene/ModelCallbackRoutine.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "platform/kits/pathfinding/Seeker.h"
#include "game/features/events/SceneObjectEvent.h"
#include "game/features/events/SceneTarget.h"
#include "game/features/joystick/views/JoystickWindow.h"
#include "game/world/scene/SceneTargetMgr.h"
#include "game/world/scene/AreaBox.h"
#include "game/world/scene/SceneTrigger.h"
#include "game/world/scene/SceneTriggerMgr.h"
#include "game/world/scene/StagedTrigger.h"
#include "game/world/scene/BodyLink.h"
#include "game/world/scene/BodyWatch.h"
#include "game/world/scene/TagTriggerReporter.h"
#include "game/world/scene/SceneAreaMgr.h"
#include "game/world/scene/MapObjectMgr.h"
#include "game/world/scene/SceneModelMgr.h"
#include "game/world/scene/MapMarkers.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "game/world/scene/UnitContact.h"
#include "game/world/scene/SceneRegistry.h"
#include "game/world/scene/ScriptInteraction.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/Tween.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/String.h"
#include "engine/scripting/api/physics/Physics.h"

#include <algorithm>
#include <string>

// Ends the running loop without finishing it and puts the main actor back into its resting
// animation. The actor part runs even when there is no loop, so Confirm can call this whatever was
// going on before.
void InteractiveSceneObject::Cancel()
{
    // Kill(false) leaves the tweened values where they are; true would jump them to their end. The
    // pointer is cleared afterwards, so a second Cancel does not touch a dead tween.
    if (loopTween != nullptr)
        loopTween->Kill(false);
    loopTween = nullptr;
    SceneActor* actor = Runtime::Ref<SceneActorMgr>(SceneActorMgr::get_Instance())->GetMainActor();
    Runtime::Ref<SceneActor>(actor)->PlayAnimatorState(kRestingState);
}

// Stops the local loop first, then sends the request. The id is written through PacketCodec before
// Send, because the arguments of Send carry just the group and subtype, not the id.
void InteractiveSceneObject::Confirm()
{
    Cancel();
    PacketCodec::WriteUInt16(objectId);
    NetClient::Send(kRequestGroup, kRequestSubtype, true, nullptr);
}

// Ties the component to its body and id, and marks the game object with the interactable tag. The
// object's name becomes the id in decimal, so id 1203 gives "1203"; code that renames the object
// loses that link.
void InteractiveSceneObject::Init(ActorBody* body, uint16_t id)
{
    Body = body;
    objectId = id;
    NuvraEngine::GameObject* object = get_CachedGameObject();
    object->set_tag(System::String::NewUtf8(ScriptInteraction::kInteractableTag));
    object->set_name(System::String::NewUtf8(std::to_string(id).c_str()));
}

// An unforced call with the current state returns at once, so a pose that is already playing is
// not restarted; force replays it. A value other than the two poses and kHidden is stored but
// leaves visibility and animation as they were.
void InteractiveSceneObject::SetState(int32_t state, bool force)
{
    if (!force && State == state)
        return;
    State = state;
    if (state == kPoseA || state == kPoseB)
    {
        // The body is shown before the pose plays, since the object may be coming out of kHidden.
        SetShown(true);
        PlayAnimation(State);
    }
    else if (state == kHidden)
        SetShown(false);
}

// Without a body this does nothing, although SetState has stored the new state by then. A body
// attached afterwards needs a forced SetState to catch up.
void InteractiveSceneObject::SetShown(bool shown)
{
    if (NuvraEngine::Object::op_Implicit(Body))
        Body->SetShown(shown);
}

void InteractiveSceneObject::PlayAnimation(int32_t kind)
{
    SceneActor::PlayBodyState(Body, kind);
}

// The mark is drawn by the head label of the body, so a missing body and a body without a label
// both end here quietly.
void InteractiveSceneObject::ShowMark(uint8_t mode)
{
    HeadLabel* label = NuvraEngine::Object::op_Implicit(Body) ? Body->GetHeadLabel() : nullptr;
    if (NuvraEngine::Object::op_Implicit(label))
        label->SetMarkMode(mode, false);
}

// The seconds come in whole and are converted, as the body takes them as a float.
void InteractiveSceneObject::Talk(System::String* text, int32_t seconds)
{
    if (NuvraEngine::Object::op_Implicit(Body))
        Body->Talk(text, kTalkStyle, static_cast<float>(seconds));
}

// Just x and z come from the caller; the height handed to the body is 0.
void InteractiveSceneObject::PlaceAt(float x, float z)
{
    if (NuvraEngine::Object::op_Implicit(Body))
        Body->PlaceAt(0, UINT32_MAX, NuvraEngine::Vector3{x, 0.0f, z});
}

void InteractiveSceneObject::SetTrigger(bool trigger)
{
    if (NuvraEngine::Object::op_Implicit(Collider))
        Collider->set_isTrigger(trigger);
}

// The move steps run from the sequence, possibly long after PlayMove returned, and Dispose may
// have destroyed the owner meanwhile. Each step therefore tests the owner again before using it.
// The state is set unforced, so an object already in this pose does not restart it.
void SceneObjectMoveRun::ToPoseA()
{
    if (NuvraEngine::Object::op_Implicit(owner))
        owner->SetState(InteractiveSceneObject::kPoseA, false);
}

void SceneObjectMoveRun::ToPoseB()
{
    if (NuvraEngine::Object::op_Implicit(owner))
        owner->SetState(InteractiveSceneObject::kPoseB, false);
}

// Mode 2 turns the collider into a trigger and another mode makes it solid again. Mode 0 means no
// change and is filtered out in PlayMove, which then does not append this step.
void SceneObjectMoveRun::ApplyColliderMode()
{
    if (NuvraEngine::Object::op_Implicit(owner))
        owner->SetTrigger(move.colliderMode == 2);
}

void SceneObjectMoveRun::Hide()
{
    if (NuvraEngine::Object::op_Implicit(owner))
        owner->SetState(InteractiveSceneObject::kHidden, false);
}

void SceneObjectMoveRun::RegisterClass(Runtime::ClassBuilder<SceneObjectMoveRun>& builder)
{
    builder.Field("owner", &SceneObjectMoveRun::owner);
}

namespace
{
// The step is a template argument, so each method gets its own instance and the delegate needs
// just the run as its target. The cast relies on the delegate being created with the TweenCallback
// class.
template <void (SceneObjectMoveRun::*Step)()>
DG::Tweening::TweenCallback* MoveStep(SceneObjectMoveRun* run)
{
    return static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<Step>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), run));
}
} // namespace

// Plays the move in a fixed order: movement, pose change, wait, collider change, hiding. With next
// 2, colliderMode 2, endFlag 1 and waitMs 1500 the object takes pose B, waits 1.5 seconds, becomes
// a trigger and then hides. The sequence is returned already playing and is not put into loopTween
// here, so Cancel does not stop it by itself.
DG::Tweening::Tween* InteractiveSceneObject::PlayMove(const SceneObjectMove& move)
{
    auto* run = Runtime::New<SceneObjectMoveRun>();
    // The run keeps its own copy, because the callbacks read the move after the caller's reference
    // may have gone.
    run->move = move;
    run->owner = this;
    DG::Tweening::Sequence* sequence = ActionTween::NewSequence();
    if (move.target != 0)
    {
        ActionTweenStep* step = ActionTweenStep::New(kMoveStepKind, objectId, move.target, kMoveStepMs, kMoveStepFlags);
        step->arguments->At(0) = 1;
        ActionTween::AddStep(sequence, step);
    }
    // A next value other than 1 or 2 appends no callback, so the pose stays as it is.
    if (move.next == 2)
        sequence->AppendCallback(MoveStep<&SceneObjectMoveRun::ToPoseB>(run));
    else if (move.next == 1)
        sequence->AppendCallback(MoveStep<&SceneObjectMoveRun::ToPoseA>(run));
    // The wait exists for the steps behind it, so it is left out when neither is asked for. An
    // endFlag other than 0 and 1 still adds the wait but does not hide the object.
    if (move.colliderMode != 0 || move.endFlag != 0)
    {
        // Dividing as float keeps the fraction: 1500 ms gives 1.5 seconds, where integer division
        // would give 1.
        sequence->AppendInterval(static_cast<float>(move.waitMs) / 1000.0f);
        if (move.colliderMode != 0)
            sequence->AppendCallback(MoveStep<&SceneObjectMoveRun::ApplyColliderMode>(run));
        if (move.endFlag == 1)
            sequence->AppendCallback(MoveStep<&SceneObjectMoveRun::Hide>(run));
    }
    sequence->Play();
    return sequence;
}

// False means the object has no script. A main actor standing too far away gives true although
// nothing starts, so true does not tell the caller that the interaction began.
bool InteractiveSceneObject::TryInteract()
{
    if (scriptId == 0)
        return false;
    const float own = NuvraEngine::Object::op_Implicit(Body) ? Body->GetBodyRadius() : 0.0f;
    // The reach is at least 2.5 and grows once the body radius passes 2: radius 1 gives max(2.5,
    // 1.5) = 2.5, radius 3 gives 3.5. A missing body counts as radius 0.
    const float radius = std::max(2.5f, own + 0.5f);
    if (!ScriptInteraction::IsNearMainActor(get_CachedTransform()->get_position(), radius))
        return true;
    return ScriptInteraction::TryInteract(get_CachedGameObject());
}

// Destroys the trigger components found under the object and then this component. The game object
// and the body are not passed to Destroy, so they remain for their owner to deal with.
void InteractiveSceneObject::Dispose()
{
    auto* triggers = get_CachedGameObject()->GetComponentsInChildren<SceneTrigger>(true);
    for (int32_t i = 0; triggers != nullptr && i < triggers->GetLength(); ++i)
        NuvraEngine::Object::Destroy(triggers->At(i));
    NuvraEngine::Object::Destroy(this);
}

void InteractiveSceneObject::RegisterClass(Runtime::ClassBuilder<InteractiveSceneObject>& builder)
{
    builder.Field("objectId", &InteractiveSceneObject::objectId);
    builder.Field("loopTween", &InteractiveSceneObject::loopTween);
    builder.Field("Body", &InteractiveSceneObject::Body);
    builder.Field("State", &InteractiveSceneObject::State);
    builder.Field("Collider", &InteractiveSceneObject::Collider);
    builder.Field("scriptId", &InteractiveSceneObject::scriptId);
}

// Registers four methods by name besides the fields. The names are string literals, so renaming a
// member in C++ does not change the name the runtime knows it by.
void SceneActorMgr::RegisterClass(Runtime::ClassBuilder<SceneActorMgr>& builder)
{
    builder.Field("defaultMainActor", &SceneActorMgr::defaultMainActor);
    builder.Field("mainActor", &SceneActorMgr::mainActor);
    builder.Field("overrideActor", &SceneActorMgr::overrideActor);
    builder.Field("actors", &SceneActorMgr::actors);
    builder.Field("pendingCount", &SceneActorMgr::pendingCount);
    builder.Field("batchLoading", &SceneActorMgr::batchLoading);
    builder.Field("bodyLoader", &SceneActorMgr::bodyLoader);
    builder.Method<&SceneActorMgr::Awake>("Awake");
    builder.Method<&SceneActorMgr::Update>("Update");
    builder.Method<&SceneActorMgr::OnDestroy>("OnDestroy");
    builder.Method<&SceneActorMgr::OnGameEvent>("OnGameEvent");
    builder.Field("othersHidden", &SceneActorMgr::othersHidden);
    builder.Field("sceneListener", &SceneActorMgr::sceneListener);
}

// Later calls return at once, so the image is created and its classes are registered a single
// time. The framework, tweening and feature state classes come first, as the classes below build
// on them, CachedBehaviour above all.
void RegisterWorldSceneClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a call made from within one of the registrations below
    // returns instead of starting over.
    s_Registered = true;
    RegisterGameFrameworkClasses();
    RegisterTweeningClasses();
    RegisterFeatureStateClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<SceneActor, System::Object>(game, "", "SceneActor");
    Runtime::RegisterClass<SceneActorMgr, CachedBehaviour>(game, "", "SceneActorMgr");
    Runtime::RegisterClass<InteractiveSceneObject, CachedBehaviour>(game, "", "InteractiveSceneObject");
    Runtime::RegisterClass<SceneObjectMoveRun, System::Object>(game, "", "SceneObjectMoveRun");
    Runtime::RegisterClass<SceneObject, System::Object>(game, "", "SceneObject");
    Runtime::RegisterClass<UnitModelChangeRoutine, System::Object>(game, "", "UnitModelChangeRoutine");
    Runtime::RegisterClass<ScriptInteractable, CachedBehaviour>(game, "", "ScriptInteractable");
    Runtime::RegisterClass<ScriptStarter, CachedBehaviour>(game, "", "ScriptStarter");
    Runtime::RegisterClass<SceneNpc, CachedBehaviour>(game, "", "SceneNpc");
    Runtime::RegisterClass<SpawnDoneCallback, System::MulticastDelegate>(game, "", "SpawnDoneCallback");
    // SpawnArgs stands ahead of the two classes that name it as their base. SceneTrigger further
    // down is placed the same way before its four derived triggers; keep a new class below its
    // base.
    Runtime::RegisterClass<SpawnArgs, System::Object>(game, "", "SpawnArgs");
    Runtime::RegisterClass<UnitSpawnArgs, SpawnArgs>(game, "", "UnitSpawnArgs");
    Runtime::RegisterClass<SceneModelSpawnArgs, SpawnArgs>(game, "", "SceneModelSpawnArgs");
    Runtime::RegisterClass<SpawnTracker, System::Object>(game, "", "SpawnTracker");
    Runtime::RegisterClass<WorldCellBox, CachedBehaviour>(game, "", "WorldCellBox");
    RegisterSceneFxClasses();
    Runtime::RegisterClass<WorldCellFx, CachedBehaviour>(game, "", "WorldCellFx");
    Runtime::RegisterClass<WorldCellMesh, CachedBehaviour>(game, "", "WorldCellMesh");
    Runtime::RegisterClass<WorldCellTrigger, CachedBehaviour>(game, "", "WorldCellTrigger");
    Runtime::RegisterClass<WorldCellMgr, System::Object>(game, "", "WorldCellMgr");
    RegisterWorldCellClasses();
    Runtime::RegisterClass<SelectionMarker, CachedBehaviour>(game, "", "SelectionMarker");
    Runtime::RegisterClass<SceneTrigger, CachedBehaviour>(game, "", "SceneTrigger");
    Runtime::RegisterClass<EnterTrigger, SceneTrigger>(game, "", "EnterTrigger");
    Runtime::RegisterClass<DirectTrigger, SceneTrigger>(game, "", "DirectTrigger");
    Runtime::RegisterClass<TaggedTrigger, SceneTrigger>(game, "", "TaggedTrigger");
    Runtime::RegisterClass<BattleTrigger, SceneTrigger>(game, "", "BattleTrigger");
    Runtime::RegisterClass<BodyLink, CachedBehaviour>(game, "", "BodyLink");
    Runtime::RegisterClass<UnitContact, CachedBehaviour>(game, "", "UnitContact");
    Runtime::RegisterClass<TagTriggerReporter, CachedBehaviour>(game, "", "TagTriggerReporter");
    Runtime::RegisterClass<BodyWatch, CachedBehaviour>(game, "", "BodyWatch");
    Runtime::RegisterClass<AreaBox, CachedBehaviour>(game, "", "AreaBox");
    Runtime::RegisterClass<TriggerStage, System::Object>(game, "", "TriggerStage");
    Runtime::RegisterClass<StagedTrigger, System::Object>(game, "", "StagedTrigger");
    Runtime::RegisterClass<SceneTriggerMgr, System::Object>(game, "", "SceneTriggerMgr");
    Runtime::RegisterClass<SceneTarget, System::Object>(game, "", "SceneTarget");
    Runtime::RegisterClass<SceneObjectEvent, System::Object>(game, "", "SceneObjectEvent");
    Runtime::RegisterClass<SceneTargetMgr, System::Object>(game, "", "SceneTargetMgr");
    RegisterJoystickClasses();
    // Installed after both the joystick classes and SceneTargetMgr have been registered.
    SceneTargetMgr::InstallJoystickInput();
    Runtime::RegisterClass<HeadLabel, CachedBehaviour>(game, "", "HeadLabel");
    Runtime::RegisterClass<ActorFollower, CachedBehaviour>(game, "", "ActorFollower");
    Runtime::RegisterClass<Follower, CachedBehaviour>(game, "", "Follower");
    Runtime::RegisterClass<FollowerLoadedCallback, System::MulticastDelegate>(game, "", "FollowerLoadedCallback");
    InstallMapMarkerSources();
    Runtime::RegisterClass<SceneObjectMgr, System::Object>(game, "", "SceneObjectMgr");
    Runtime::RegisterClass<SceneModel, System::Object>(game, "", "SceneModel");
    Runtime::RegisterClass<SceneArea, System::Object>(game, "", "SceneArea");
    Runtime::RegisterClass<SceneAreaMgr, System::Object>(game, "", "SceneAreaMgr");
    Runtime::RegisterClass<SceneModelMgr, System::Object>(game, "", "SceneModelMgr");
    Runtime::RegisterClass<SceneRegistry, System::Object>(game, "", "SceneRegistry");
    Runtime::RegisterClass<ModelDesc, System::Object>(game, "", "ModelDesc");
    Runtime::RegisterClass<ModelAssetCache, System::Object>(game, "", "ModelAssetCache");
    Runtime::RegisterClass<ModelAssetsRoutine, System::Object>(game, "", "ModelAssetsRoutine");
    Runtime::RegisterClass<ModelCallbackRoutine, System::Object>(game, "", "ModelCallbackRoutine");
    Pathfinding::RegisterPathfindingClasses();
    RegisterGameEventHubClasses();
    RegisterActorBodyClasses(game);
    Runtime::RegisterClass<MainActorTracker, System::Object>(game, "", "MainActorTracker");
    Runtime::RegisterClass<ActorAttachmentSet, System::Object>(game, "", "ActorAttachmentSet");
    Runtime::RegisterClass<SceneActorRecord, System::Object>(game, "", "SceneActorRecord");
    Runtime::RegisterClass<BodyLoadResult, System::Object>(game, "", "BodyLoadResult");
    Runtime::RegisterClass<BodyLoadedCallback, System::MulticastDelegate>(game, "", "BodyLoadedCallback");
    Runtime::RegisterClass<BodyLoader, System::Object>(game, "", "BodyLoader");
    RegisterActorViewPoolClass();
    RegisterMapObjectClasses(game);
    // The hook goes in last, when the map object classes and the rest of the list are registered.
    MapObjectMgr::InstallSceneHook();
}
