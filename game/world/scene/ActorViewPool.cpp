#include "game/world/scene/ActorViewPool.h"

#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/lib/generic/GameObjectPool.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/SceneActorMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

GameObjectPool<ActorBody>* ActorViewPool::get_Pool()
{
    if (pool != nullptr)
        return pool;
    // The body's class needs its script (made at run time when no asset brought one) for its
    // component to survive the pool's cloning.
    if (ScriptingManager* manager = GetScriptingManagerPtr())
        if (manager->FindScriptByClass(Runtime::ClassOf<ActorBody>()) == nullptr)
            Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<ActorBody>());
    // The bodies survive scene loads, and so does the object that holds them.
    NuvraEngine::Object::DontDestroyOnLoad(get_CachedGameObject());
    NuvraEngine::Transform* holder = get_CachedTransform();
    NuvraEngine::GameObject* object = ActorBody::CreateObject();
    object->set_name(System::String::NewUtf8(kReservedName));
    object->get_transform()->SetParent(holder, false);
    reserved = object->GetComponent<ActorBody>();
    pool = new GameObjectPool<ActorBody>(holder, kKeptBodies, object, NuvraEngine::Vector3::zero(),
                                         NuvraEngine::Quaternion::identity());
    return pool;
}

ActorBody* ActorViewPool::GetReservedBody()
{
    get_Pool();
    return reserved;
}

ActorBody* ActorViewPool::Spawn()
{
    ActorBody* body = get_Pool()->Spawn();
    // A copy without the body's script (no scripting manager to make it) gets a body of its own.
    if (body == nullptr)
        return ActorBody::CreateObject()->GetComponent<ActorBody>();
    body->BindOwnParts();
    return body;
}

void ActorViewPool::Release(ActorBody* body)
{
    if (!NuvraEngine::Object::op_Implicit(body) || body == GetReservedBody())
        return;
    body->ResetForReuse();
    // The main actor's body carries the player tag the triggers look for: the next actor to get
    // this body may be anyone.
    body->get_CachedGameObject()->set_tag(System::String::NewUtf8(SceneActorMgr::kUntaggedTag));
    get_Pool()->Despawn(body);
}

void ActorViewPool::ReleaseOrDestroy(ActorBody* body)
{
    if (ActorViewPool* service = get_Instance())
        service->Release(body);
    else if (NuvraEngine::Object::op_Implicit(body))
        NuvraEngine::Object::Destroy(body->get_CachedGameObject());
}

void ActorViewPool::OnDestroy()
{
    delete pool;
    pool = nullptr;
    reserved = nullptr;
}

void ActorViewPool::RegisterClass(Runtime::ClassBuilder<ActorViewPool>& builder)
{
    builder.Field("reserved", &ActorViewPool::reserved);
    builder.Method<&ActorViewPool::Start>("Start");
    builder.Method<&ActorViewPool::OnDestroy>("OnDestroy");
}

void RegisterActorViewPoolClass()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ActorViewPool, CachedBehaviour>(game, "", "ActorViewPool");
}
