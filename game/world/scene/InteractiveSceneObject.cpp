#include "game/world/scene/InteractiveSceneObject.h"

#include "game/framework/GameFrameworkClasses.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/windows/events/GameEventHub.h"
#include "game/windows/featurestate/FeatureStateMgr.h"
#include "game/world/scene/ActorAttachmentSet.h"
#include "game/world/scene/ActorBody.h"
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
#include "game/world/scene/SceneAreaMgr.h"
#include "game/world/scene/MapObjectMgr.h"
#include "game/world/scene/SceneModelMgr.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "game/world/scene/ScriptInteraction.h"
#include "platform/kits/tween/Tween.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Ref.h"

void InteractiveSceneObject::Cancel()
{
    if (loopTween != nullptr)
        loopTween->Kill(false);
    loopTween = nullptr;
    SceneActor* actor = Runtime::Ref<SceneActorMgr>(SceneActorMgr::get_Instance())->GetMainActor();
    Runtime::Ref<SceneActor>(actor)->PlayAnimatorState(kRestingState);
}

void InteractiveSceneObject::Confirm()
{
    Cancel();
    PacketCodec::WriteUInt16(objectId);
    NetClient::Send(kRequestGroup, kRequestSubtype, true, nullptr);
}

void InteractiveSceneObject::RegisterClass(Runtime::ClassBuilder<InteractiveSceneObject>& builder)
{
    builder.Field("objectId", &InteractiveSceneObject::objectId);
    builder.Field("loopTween", &InteractiveSceneObject::loopTween);
}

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
    builder.Field("othersHidden", &SceneActorMgr::othersHidden);
}

void RegisterWorldSceneClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameFrameworkClasses();
    RegisterTweeningClasses();
    RegisterFeatureStateClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<SceneActor, System::Object>(game, "", "SceneActor");
    Runtime::RegisterClass<SceneActorMgr, CachedBehaviour>(game, "", "SceneActorMgr");
    Runtime::RegisterClass<InteractiveSceneObject, CachedBehaviour>(game, "", "InteractiveSceneObject");
    Runtime::RegisterClass<SceneObject, System::Object>(game, "", "SceneObject");
    Runtime::RegisterClass<ScriptInteractable, CachedBehaviour>(game, "", "ScriptInteractable");
    Runtime::RegisterClass<ScriptStarter, CachedBehaviour>(game, "", "ScriptStarter");
    Runtime::RegisterClass<SceneNpc, CachedBehaviour>(game, "", "SceneNpc");
    Runtime::RegisterClass<SpawnDoneCallback, System::MulticastDelegate>(game, "", "SpawnDoneCallback");
    Runtime::RegisterClass<SpawnArgs, System::Object>(game, "", "SpawnArgs");
    Runtime::RegisterClass<SpawnTracker, System::Object>(game, "", "SpawnTracker");
    Runtime::RegisterClass<WorldCellBox, CachedBehaviour>(game, "", "WorldCellBox");
    RegisterSceneFxClasses();
    Runtime::RegisterClass<WorldCellFx, CachedBehaviour>(game, "", "WorldCellFx");
    Runtime::RegisterClass<WorldCellMesh, CachedBehaviour>(game, "", "WorldCellMesh");
    Runtime::RegisterClass<WorldCellTrigger, CachedBehaviour>(game, "", "WorldCellTrigger");
    Runtime::RegisterClass<WorldCellMgr, System::Object>(game, "", "WorldCellMgr");
    RegisterWorldCellClasses();
    Runtime::RegisterClass<SelectionMarker, CachedBehaviour>(game, "", "SelectionMarker");
    Runtime::RegisterClass<HeadLabel, CachedBehaviour>(game, "", "HeadLabel");
    Runtime::RegisterClass<ActorFollower, CachedBehaviour>(game, "", "ActorFollower");
    Runtime::RegisterClass<Follower, CachedBehaviour>(game, "", "Follower");
    Runtime::RegisterClass<FollowerLoadedCallback, System::MulticastDelegate>(game, "", "FollowerLoadedCallback");
    Runtime::RegisterClass<SceneObjectMgr, System::Object>(game, "", "SceneObjectMgr");
    Runtime::RegisterClass<SceneModel, System::Object>(game, "", "SceneModel");
    Runtime::RegisterClass<SceneArea, System::Object>(game, "", "SceneArea");
    Runtime::RegisterClass<SceneAreaMgr, System::Object>(game, "", "SceneAreaMgr");
    Runtime::RegisterClass<SceneModelMgr, System::Object>(game, "", "SceneModelMgr");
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
    RegisterMapObjectClasses(game);
    MapObjectMgr::InstallSceneHook();
}
