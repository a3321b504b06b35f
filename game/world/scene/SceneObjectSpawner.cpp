/*
 * Hands out pooled scene objects and takes them back. Spawn checks the call and starts a
 * SpawnRoutine, whose first step takes a host from the pool, dresses it by the kind's row in
 * kKinds and yields the host's load; its second step finishes the request. The SpawnArgs request
 * ties the two sides together: the routine reads description and pose from it and writes the taken
 * object into it, where SpawnAt and DespawnResult look for it. Awake has to run before any spawn,
 * because without a pool Spawn answers null; OnDestroy brings that condition back.
 */
#include "game/world/scene/SceneObjectSpawner.h"

#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/lib/generic/GameObjectPool.h"
#include "game/script/EventScriptMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/MapObject.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/scene/ModelHost.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <string>

using NuvraEngine::Vector3;

namespace
{
// How PlaceOf turns the requested position into the final one: dropped to the ground at that
// point, raised to the highest ground within a radius taken from the description, or left
// untouched.
enum class Placement : uint8_t
{
    Ground,
    GroundAround,
    AsAsked,
};

// The settings of one spawn kind (kind 0 hands out the template and uses none).
struct KindSettings
{
    const char* tag;
    bool nameFromDescription;
    int32_t hostKind;
    bool optionFlag;
    Placement placement;
    // Passed to the host's LoadRoutine. Kind 1 ignores its row's value and works the flag out at
    // spawn time.
    bool loadFlag;
};

// Indexed directly by spawn kind, so the row order is the kind number and a new kind needs both a
// row here and a larger kKindCount. Kinds 2 and 5 differ only in the load flag, 3 and 5 only in
// the option flag; 5 and 7 are equal.
constexpr KindSettings kKinds[SceneObjectSpawner::kKindCount] = {
    {nullptr, false, 0, false, Placement::AsAsked, false},
    {SceneObjectSpawner::kCharacterTag, false, 1, false, Placement::Ground, false},
    {SceneObjectSpawner::kInteractableTag, false, 2, false, Placement::GroundAround, false},
    {SceneObjectSpawner::kInteractableTag, false, 2, true, Placement::GroundAround, true},
    {SceneObjectSpawner::kCharacterTag, false, 1, false, Placement::AsAsked, true},
    {SceneObjectSpawner::kInteractableTag, false, 2, false, Placement::GroundAround, true},
    {SceneObjectSpawner::kMeshObjectTag, true, 0, false, Placement::GroundAround, true},
    {SceneObjectSpawner::kInteractableTag, false, 2, false, Placement::GroundAround, true},
};

// The host's classes get their scripts (made at run time when no asset brought one), so that
// their components survive the pool's cloning.
void EnsureHostScripts()
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    if (manager == nullptr)
        return;
    // The lookup before each creation keeps a second call from making a duplicate script for a
    // class that already has one.
    for (ScriptingClassPtr klass : {Runtime::ClassOf<ModelHost>(), Runtime::ClassOf<ActorBody>(), Runtime::ClassOf<MapObject>()})
        if (manager->FindScriptByClass(klass) == nullptr)
            Nuvra::MonoScript::CreateForClass(klass);
}

constexpr int32_t kOwnPlayerMode = 2;
constexpr int32_t kOtherPlayerMode = 1;
} // namespace

// One spawn: state 0 (run at once) takes and sets up the host and yields its load, state 1
// finishes the request.
class SpawnRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    SpawnRoutine() {}
    SpawnRoutine(SceneObjectSpawner* owner, int32_t spawnKind, SpawnArgs* args, NuvraEngine::Transform* under)
        : spawner(owner), request(args), parent(under), kind(spawnKind)
    {
    }

    // The state is set to -1 before the step runs, so the routine counts as ended unless First
    // sets it to 1 again. For kind 2: state 0 runs First, which leaves 1 and returns true; the
    // next call finishes the request and returns false; further calls find -1 and do nothing.
    bool MoveNext() override
    {
        current = nullptr;
        const int32_t step = state;
        state = -1;
        if (step == 0)
            return First();
        if (step == 1)
            request->Finish(request->spawned);
        return false;
    }
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<SpawnRoutine>& builder)
    {
        builder.Field("spawner", &SpawnRoutine::spawner);
        builder.Field("request", &SpawnRoutine::request);
        builder.Field("parent", &SpawnRoutine::parent);
        builder.Field("current", &SpawnRoutine::current);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&SpawnRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    bool First()
    {
        // Finished within the first step, with nothing yielded and no host taken from the pool.
        if (kind == 0)
        {
            request->Finish(spawner->templateObject);
            return false;
        }
        const KindSettings& settings = kKinds[kind];
        // Null when the request carries no ModelDesc. The steps below allow for that: the name
        // then starts with 0, the radius is 0 and the character is not the player's own.
        auto* description = Runtime::As<ModelDesc>(request->value);
        ModelHost* host = spawner->TakeHost();
        NuvraEngine::GameObject* object = host->get_CachedGameObject();
        // Stored before the load begins, so a caller can reach the object as soon as Spawn
        // returns, while its model may still be loading.
        request->spawned = object;
        System::String* tag = System::String::NewUtf8(settings.tag);
        object->set_tag(tag);
        if (settings.nameFromDescription)
        {
            if (description != nullptr && description->name != nullptr)
                object->set_name(description->name);
        }
        else
            object->set_name(SceneObjectSpawner::FormatName(description != nullptr ? description->modelId : 0, tag));
        host->hostKind = settings.hostKind;
        host->optionFlag = settings.optionFlag;
        bool loadFlag = settings.loadFlag;
        int32_t mode = 0;
        if (kind == 1)
        {
            PlayerDataMgr* player = PlayerDataMgr::get_Instance();
            host->ownPlayer = description != nullptr && player != nullptr && description->modelId == player->GetPlayerId();
            // The load flag is clear while the event scripts hold the scene (paused).
            loadFlag = !EventScriptMgr::HasInstance() || !EventScriptMgr::get_Instance()->IsPaused();
            mode = host->ownPlayer ? kOwnPlayerMode : kOtherPlayerMode;
        }
        else if (kind == 4)
        {
            host->displayFlagA = true;
            host->displayFlagB = false;
        }
        else if (kind == 6)
            object->set_layer(SceneObjectSpawner::kMeshObjectLayer);
        host->SetDescription(description);
        NuvraEngine::Transform* transform = host->get_CachedTransform();
        // Parenting comes before the pose: the position set next is in world space, while rotation
        // and scale are relative to this parent and would be altered by a later change of parent.
        transform->SetParent(parent, true);
        transform->set_position(PlaceOf(settings.placement, description));
        transform->set_localRotation(request->rotation);
        transform->set_localScale(Vector3::one());
        // Yielding the load makes the routine manager run it to its end before MoveNext is called
        // again, which is what delays Finish until then.
        current = dynamic_cast<System::Object*>(host->LoadRoutine(loadFlag, mode));
        state = 1;
        return true;
    }

    Vector3 PlaceOf(Placement placement, ModelDesc* description) const
    {
        switch (placement)
        {
        case Placement::Ground:
            return GameUtil::GetGroundPoint(request->position);
        case Placement::GroundAround:
        {
            // Half of size A, capped by size B. With A = 3 and B = 2 the radius is 1.5; with A = 6
            // it is 2.
            const float radius =
                description != nullptr ? std::min(description->sizeB, description->sizeA * 0.5f) : 0.0f;
            return GameUtil::GetHighestGroundAround(request->position, radius);
        }
        default:
            return request->position;
        }
    }

    SceneObjectSpawner* spawner = nullptr;
    SpawnArgs* request = nullptr;
    NuvraEngine::Transform* parent = nullptr;
    System::Object* current = nullptr;
    int32_t kind = 0;
    // 0 before the first step, 1 while the load runs, -1 once ended.
    int32_t state = 0;
};

// The routine is registered as "SceneSpawnRoutine", which differs from its C++ name; a lookup by
// name needs the registered one.
void RegisterSceneObjectSpawnerClasses(Runtime::Image* image)
{
    RegisterModelHostClasses(image);
    Runtime::RegisterClass<SceneObjectSpawner, CachedBehaviour>(image, "", "SceneObjectSpawner");
    Runtime::RegisterClass<SpawnRoutine, System::Object>(image, "", "SceneSpawnRoutine");
}

void SceneObjectSpawner::Awake()
{
    NuvraEngine::GameObject* own = get_CachedGameObject();
    own->set_name(System::String::NewUtf8(kName));
    poolRoot = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(kPoolRootName));
    NuvraEngine::Transform* root = poolRoot->get_transform();
    root->SetParent(get_CachedTransform(), false);
    root->set_localPosition(Vector3::zero());
    root->set_localRotation(NuvraEngine::Quaternion::identity());
    root->set_localScale(Vector3::one());
    // Must come before the template is made and the pool clones it, or the host components would
    // have no script to be cloned by.
    EnsureHostScripts();
    templateObject = ModelHost::CreateTemplate();
    NuvraEngine::Transform* made = templateObject->get_transform();
    made->SetParent(root, false);
    made->set_localPosition(Vector3::zero());
    made->set_localRotation(NuvraEngine::Quaternion::identity());
    made->set_localScale(Vector3::one());
    templateHost = templateObject->GetComponent<ModelHost>();
    pool = new GameObjectPool<ModelHost>(root, kPoolSize, templateObject, Vector3::zero(),
                                         NuvraEngine::Quaternion::identity());
    NuvraEngine::Object::DontDestroyOnLoad(own);
    // Installed last, so whoever asks the service finds the pool and template ready.
    SetSpawnService(this);
}

void SceneObjectSpawner::OnDestroy()
{
    // Withdraws only its own registration; a service installed by someone else since then stays.
    if (GetSpawnService() == this)
        SetSpawnService(nullptr);
    delete pool;
    // The null pointer is what Spawn, Despawn and GetKeptCount test, so calls after destruction do
    // nothing or answer 0.
    pool = nullptr;
}

// Does not test the pool itself; Spawn has done so before it starts the routine.
ModelHost* SceneObjectSpawner::TakeHost()
{
    return pool->Spawn();
}

int32_t SceneObjectSpawner::GetKeptCount() const
{
    return pool != nullptr ? pool->GetKeptCount() : 0;
}

// Model id 101 with the tag "SceneCharacter" gives "101_SceneCharacter".
System::String* SceneObjectSpawner::FormatName(int32_t modelId, System::String* tag)
{
    const std::string name = std::to_string(modelId) + "_" + System::String::ToUtf8(tag);
    return System::String::NewUtf8(name.c_str());
}

CoroutineEx* SceneObjectSpawner::Spawn(int32_t kind, SpawnArgs* request, NuvraEngine::Transform* parent)
{
    // The range test also guards the unchecked kKinds lookup in the routine: 7 is the last kind
    // accepted.
    if (request == nullptr || kind < 0 || kind >= kKindCount || pool == nullptr)
        return nullptr;
    if (!NuvraEngine::Object::op_Implicit(parent))
        parent = poolRoot->get_transform();
    return CoroutineMgr::StartRoutine(Runtime::New<SpawnRoutine>(this, kind, request, parent));
}

ModelHost* SceneObjectSpawner::SpawnAt(int32_t kind, ModelDesc* description, NuvraEngine::Transform* parent,
                                       Vector3 position, NuvraEngine::Quaternion rotation)
{
    auto* request = Runtime::New<SpawnArgs>();
    request->value = description;
    request->setting = 1;
    request->position = position;
    request->rotation = rotation;
    // The returned record is not needed, as the result is read from the request. A refused spawn
    // leaves no object there, and the answer is null.
    Spawn(kind, request, parent);
    NuvraEngine::GameObject* object = request->spawned;
    return NuvraEngine::Object::op_Implicit(object) ? object->GetComponent<ModelHost>() : nullptr;
}

void SceneObjectSpawner::Despawn(ModelHost* host)
{
    // Kind 0 gives callers the template itself, so it can come back here; putting it in the pool
    // would let the prefab be handed out as an ordinary host.
    if (!NuvraEngine::Object::op_Implicit(host) || host == templateHost || pool == nullptr)
        return;
    pool->Despawn(host);
}

void SceneObjectSpawner::Despawn(NuvraEngine::GameObject* object)
{
    // An object without a ModelHost yields a null host, which the other overload ignores.
    if (NuvraEngine::Object::op_Implicit(object))
        Despawn(object->GetComponent<ModelHost>());
}

void SceneObjectSpawner::DespawnResult(SpawnArgs* request)
{
    if (request != nullptr)
        Despawn(request->spawned);
}

// The pool is a plain C++ object owned through new and delete, so it is not among the registered
// fields.
void SceneObjectSpawner::RegisterClass(Runtime::ClassBuilder<SceneObjectSpawner>& builder)
{
    builder.Field("poolRoot", &SceneObjectSpawner::poolRoot);
    builder.Field("templateObject", &SceneObjectSpawner::templateObject);
    builder.Field("templateHost", &SceneObjectSpawner::templateHost);
    builder.Method<&SceneObjectSpawner::Awake>("Awake");
    builder.Method<&SceneObjectSpawner::OnDestroy>("OnDestroy");
}
