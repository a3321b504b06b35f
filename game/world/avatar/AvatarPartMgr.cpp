/*
 * Loads the assets of avatar parts into four caches keyed by name and builds parts from them. The
 * work has two steps: the routine from LoadPartAssets is run to its end as a coroutine, then
 * BuildPart looks the same names up and spawns a part, or answers null if something is absent.
 * PartAssetsRoutine runs one AvatarAssetLoad after another and uses the shared loading set to keep
 * two loads of one model apart. ReleasePart gives the bones and the part back to their pools. A
 * scene reset empties the caches and the loading set, but leaves the pools.
 */
#include "game/world/avatar/AvatarPartMgr.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/scene/ShaderMgr.h"
#include "game/lib/generic/PrefabPool.h"
#include "game/world/scene/ActorViewPool.h"
#include "game/world/scene/ModelAssetCache.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/HashSet.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/String.h"

#include <memory>
#include <string>

namespace
{
using KeySet = System::Collections::Generic::HashSet<System::String*>;

// Indexed by AvatarPartMgr::Cache; GetCache creates a map on its first use.
AvatarPartMgr::CacheMap* g_Caches[4] = {nullptr, nullptr, nullptr, nullptr};
KeySet* g_Loading = nullptr;
// A plain C++ object outside the registered fields, unlike bonePool. EnsurePools replaces it when
// the pool roots have gone.
std::unique_ptr<GameObjectPool<AvatarPart>> g_PartPool;

bool AssetAlive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// One asset into one cache: nothing when the name is cached; else loaded as its class and
// cached when it came and the name is still free.
class AvatarAssetLoad final : public System::Object, public System::Collections::IEnumerator
{
public:
    AvatarAssetLoad() {}
    AvatarAssetLoad(int32_t cacheIndex, System::String* assetName, Runtime::Class* type)
        : cache(cacheIndex), name(assetName), assetClass(type)
    {
    }

    // State 0 starts the load and waits, state 1 takes the result. The state is -1 while a step
    // runs and after the last one, so a further call just returns false.
    bool MoveNext() override
    {
        const int32_t at = state;
        state = -1;
        current = nullptr;
        auto which = static_cast<AvatarPartMgr::Cache>(cache);
        if (at == 0)
        {
            if (AvatarPartMgr::Cached(which, name) != nullptr)
                return false;
            holder = Runtime::New<ObjectHolder>();
            current = CoroutineMgr::StartAndWait(ResUpdateMgr::LoadAssetWaitRoutineOfClass(name, assetClass, holder));
            state = 1;
            return true;
        }
        if (at == 1 && holder != nullptr)
        {
            NuvraEngine::Object* loaded = holder->get_Value();
            // Looked up again because the name may have been filled during the wait: the loading
            // key is per model, so two models using the same part data can load it side by side,
            // and the first one cached stays. Set also replaces the entry of an asset destroyed
            // since. A failed load caches nothing, so a later request tries again.
            if (AssetAlive(loaded) && AvatarPartMgr::Cached(which, name) == nullptr)
                AvatarPartMgr::GetCache(which)->Set(name, loaded);
            holder->Clear();
            holder = nullptr;
        }
        return false;
    }
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<AvatarAssetLoad>& builder)
    {
        builder.Field("name", &AvatarAssetLoad::name);
        builder.Field("holder", &AvatarAssetLoad::holder);
        builder.Field("current", &AvatarAssetLoad::current);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&AvatarAssetLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&AvatarAssetLoad::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    int32_t cache = 0;
    System::String* name = nullptr;
    Runtime::Class* assetClass = nullptr;
    ObjectHolder* holder = nullptr;
    int32_t state = 0;
    System::Object* current = nullptr;
};

// What one request needs, one load after another, under the model's loading key.
class PartAssetsRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    PartAssetsRoutine() {}
    PartAssetsRoutine(const PartRequest& part, bool check)
        : kind(part.kind), modelId(part.modelId), partDataId(part.partDataId), checkKind(check)
    {
    }

    // Does one step per call and returns true to wait on current, where null means one frame. An
    // assembled part goes through states 0, 1, 2, 3, 4, 6 and 7, a whole prefab through 0, 1, 6
    // and 7. The next state is set before a load starts, so the routine resumes behind it.
    bool MoveNext() override
    {
        current = nullptr;
        switch (state)
        {
        case 0:
            // With checkKind only whole prefabs are loaded; other kinds end here, before a key is
            // taken.
            if (checkKind && !IsWholePrefab())
                return Done();
            key = ModelAssetCache::GetModelKey(modelId);
            state = 1;
            [[fallthrough]];
        case 1:
            // Another load of this model runs: wait a frame and look again.
            if (AvatarPartMgr::GetLoading()->Contains(key))
                return true;
            // There is no yield between the test above and this line, so of several waiting
            // coroutines just one gets the key. The others find its assets cached when their turn
            // comes.
            AvatarPartMgr::GetLoading()->Add(key);
            holdsKey = true;
            if (IsWholePrefab())
            {
                state = 6;
                return Load(AvatarPartMgr::kPrefabs, AvatarPartMgr::kPrefabPrefix, modelId,
                            Runtime::ClassOf<NuvraEngine::GameObject>());
            }
            state = 2;
            // Only assembled parts need this, because BuildPart gives them a shader from
            // ShaderMgr.
            current = CoroutineMgr::StartAndWait(ShaderMgr::get_Instance()->LoadRoutine());
            return true;
        case 2:
            state = 3;
            return Load(AvatarPartMgr::kControllers, AvatarPartMgr::kControllerPrefix, modelId,
                        Runtime::ClassOf<AvatarControllerAsset>());
        case 3:
            state = 4;
            return Load(AvatarPartMgr::kTextures, AvatarPartMgr::kTexturePrefix, modelId,
                        Runtime::ClassOf<NuvraEngine::Texture2D>());
        case 4:
            state = 6;
            return Load(AvatarPartMgr::kPartData, AvatarPartMgr::kPartDataPrefix, partDataId,
                        Runtime::ClassOf<AvatarPartData>());
        // States 6 and 7 land here: the call after the last load gives the key back, and later
        // calls change nothing.
        default: return Done();
        }
    }
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<PartAssetsRoutine>& builder)
    {
        builder.Field("key", &PartAssetsRoutine::key);
        builder.Field("current", &PartAssetsRoutine::current);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&PartAssetsRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&PartAssetsRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    // Has to agree with PartRequest::IsWholePrefab, which BuildPart asks; otherwise the assets
    // loaded here would not be the ones it looks up.
    bool IsWholePrefab() const { return kind == 7 || kind == 8; }
    // Returns true so that MoveNext can pass it straight on as "still running". A failed load is
    // not reported here; it shows as a null from BuildPart.
    bool Load(AvatarPartMgr::Cache cache, const char* prefix, uint16_t id, Runtime::Class* type)
    {
        current = CoroutineMgr::StartAndWait(
            Runtime::New<AvatarAssetLoad>(cache, AvatarPartMgr::AssetName(prefix, id), type));
        return true;
    }
    bool Done()
    {
        state = 7;
        // Keeps a routine that took no key, or has already returned it, from removing the key of
        // another load of the same model.
        if (holdsKey)
            AvatarPartMgr::GetLoading()->Remove(key);
        holdsKey = false;
        return false;
    }

    uint8_t kind = 0;
    uint16_t modelId = 0;
    uint16_t partDataId = 0;
    bool checkKind = false;
    bool holdsKey = false;
    int32_t state = 0;
    System::String* key = nullptr;
    System::Object* current = nullptr;
};

NuvraEngine::GameObject* NewChild(const char* name, NuvraEngine::Transform* parent)
{
    auto* object = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(name));
    object->get_transform()->SetParent(parent, false);
    object->get_transform()->set_localPosition(NuvraEngine::Vector3{0, 0, 0});
    object->get_transform()->set_localRotation(NuvraEngine::Quaternion{0, 0, 0, 1});
    object->get_transform()->set_localScale(NuvraEngine::Vector3{1, 1, 1});
    return object;
}
} // namespace

// The id is written in plain decimal without padding, so 7 gives the prefix followed by "7".
// Loading and BuildPart both make their names here, which is what lets the lookups match.
System::String* AvatarPartMgr::AssetName(const char* prefix, uint16_t id)
{
    return System::String::NewUtf8((std::string(prefix) + std::to_string(id)).c_str());
}

AvatarPartMgr::CacheMap* AvatarPartMgr::GetCache(Cache cache)
{
    // The mask keeps the index inside the four entries: 3 stays 3, while 4 would become 0.
    CacheMap*& map = g_Caches[static_cast<int32_t>(cache) & 3];
    if (map == nullptr)
    {
        map = Runtime::New<CacheMap>();
        // Only a static pointer refers to the map, so a handle keeps it from being collected. The
        // handle is not stored, so the map stays for good.
        Runtime::GCHandle::New(map);
    }
    return map;
}

// Holds the keys of the models being loaded now, and is created and kept alive in the same way as
// the caches.
System::Collections::Generic::HashSet<System::String*>* AvatarPartMgr::GetLoading()
{
    if (g_Loading == nullptr)
    {
        g_Loading = Runtime::New<KeySet>();
        Runtime::GCHandle::New(g_Loading);
    }
    return g_Loading;
}

// A name whose asset has been destroyed counts as not cached, so the next load fetches it anew.
NuvraEngine::Object* AvatarPartMgr::Cached(Cache cache, System::String* name)
{
    NuvraEngine::Object* asset = nullptr;
    if (name == nullptr || !GetCache(cache)->TryGetValue(name, asset) || !AssetAlive(asset))
        return nullptr;
    return asset;
}

// The maps are emptied rather than replaced, since their handles last. The loading set goes too: a
// key left by a load that never finished would keep later requests for that model waiting.
void AvatarPartMgr::ClearCaches()
{
    for (int32_t i = 0; i < 4; ++i)
        GetCache(static_cast<Cache>(i))->Clear();
    GetLoading()->Clear();
}

void AvatarPartMgr::EnsurePools()
{
    // The flag alone is not enough, because the roots hang under the ActorViewPool object and can
    // be destroyed with it. If either root is gone, both pools are built anew.
    if (pooled && AssetAlive(root) && AssetAlive(boneRoot))
        return;
    pooled = true;
    NuvraEngine::Transform* holder = ActorViewPool::get_Instance()->get_CachedTransform();
    root = NewChild(kRootName, holder);
    partTemplate = AvatarPart::Create();
    partTemplate->get_transform()->SetParent(root->get_transform(), false);
    g_PartPool = std::make_unique<GameObjectPool<AvatarPart>>(root->get_transform(), kPartPoolSize, partTemplate,
                                                              NuvraEngine::Vector3{0, 0, 0},
                                                              NuvraEngine::Quaternion{0, 0, 0, 1});
    boneRoot = NewChild(kBoneRootName, holder);
    boneTemplate = NewChild(kBoneTemplateName, boneRoot->get_transform());
    bonePool = Runtime::New<PrefabPool>(boneTemplate, boneRoot->get_transform(), NuvraEngine::Vector3{0, 0, 0},
                                        NuvraEngine::Quaternion{0, 0, 0, 1});
}

PrefabPool* AvatarPartMgr::GetBonePool()
{
    EnsurePools();
    return bonePool;
}

System::Collections::IEnumerator* AvatarPartMgr::LoadPartAssets(const PartRequest& request, bool checkKind)
{
    return Runtime::New<PartAssetsRoutine>(request, checkKind);
}

// Starts no load itself, so the routine of LoadPartAssets must have finished for this request. The
// casts rely on PartAssetsRoutine loading a single class into each cache. The alternative flag has
// no effect on a whole prefab.
AvatarPart* AvatarPartMgr::BuildPart(const PartRequest& request, bool alternative)
{
    if (request.IsWholePrefab())
    {
        auto* prefab = static_cast<NuvraEngine::GameObject*>(Cached(kPrefabs, AssetName(kPrefabPrefix, request.modelId)));
        if (prefab == nullptr)
            return nullptr;
        EnsurePools();
        AvatarPart* part = g_PartPool->Spawn();
        part->AttachModel(prefab);
        return part;
    }
    auto* controller = static_cast<AvatarControllerAsset*>(Cached(kControllers, AssetName(kControllerPrefix, request.modelId)));
    auto* texture = static_cast<NuvraEngine::Texture2D*>(Cached(kTextures, AssetName(kTexturePrefix, request.modelId)));
    auto* data = static_cast<AvatarPartData*>(Cached(kPartData, AssetName(kPartDataPrefix, request.partDataId)));
    // Tested before anything is spawned, so a refusal leaves no half-built part to give back.
    if (controller == nullptr || texture == nullptr || data == nullptr)
        return nullptr;
    NuvraEngine::Shader* shader =
        ShaderMgr::get_Instance()->GetShader(alternative ? ShaderMgr::kCharacterShaderAlt : ShaderMgr::kCharacterShader);
    // Has to come before bonePool is read below, since it may create or replace that pool.
    EnsurePools();
    AvatarPart* part = g_PartPool->Spawn();
    part->Apply(bonePool, data, texture, controller, shader, request);
    return part;
}

// Does nothing for a null or destroyed part, or while the part pool has not been created.
void AvatarPartMgr::ReleasePart(AvatarPart* part)
{
    if (!AssetAlive(part) || g_PartPool == nullptr)
        return;
    // The bones go first: Despawn leads to OnDespawn, which empties this list, and then nothing
    // would know which bones to return. For a prefab part the list is null or empty.
    if (System::Collections::Generic::List<NuvraEngine::GameObject*>* bones = part->GetBones())
        for (int32_t i = 0; i < bones->GetCount(); ++i)
            bonePool->Release((*bones)[i]);
    g_PartPool->Despawn(part);
}

// The entries are the object references; the plain pooled flag is left out.
void AvatarPartMgr::RegisterClass(Runtime::ClassBuilder<AvatarPartMgr>& builder)
{
    builder.Field("root", &AvatarPartMgr::root);
    builder.Field("partTemplate", &AvatarPartMgr::partTemplate);
    builder.Field("boneRoot", &AvatarPartMgr::boneRoot);
    builder.Field("boneTemplate", &AvatarPartMgr::boneTemplate);
    builder.Field("bonePool", &AvatarPartMgr::bonePool);
}

// Further calls return at once. The flag is set before the other registrations run, so a call back
// from one of them would return too.
void RegisterAvatarPartClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterShaderMgrClasses();
    RegisterActorViewPoolClass();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<AvatarPartData, NuvraEngine::ScriptableObject>(game, "", "AvatarPartData");
    Runtime::RegisterClass<AvatarControllerAsset, NuvraEngine::ScriptableObject>(game, "", "AvatarControllerAsset");
    Runtime::RegisterClass<AvatarPart, CachedBehaviour>(game, "", "AvatarPart");
    Runtime::RegisterClass<AvatarPartMgr, System::Object>(game, "", "AvatarPartMgr");
    Runtime::RegisterClass<AvatarAssetLoad, System::Object>(game, "", "AvatarAssetLoad");
    Runtime::RegisterClass<PartAssetsRoutine, System::Object>(game, "", "PartAssetsRoutine");
    // A scene change empties the caches.
    SceneMgr::SetResetStep(SceneResetStep::ModelAssembly, &AvatarPartMgr::ClearCaches);
}
