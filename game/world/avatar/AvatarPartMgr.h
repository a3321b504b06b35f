// AvatarPartMgr: loads the assets of avatar parts by id and builds and takes back the parts (a
// plain singleton). The loaded assets stay in four caches by asset name (controller assets,
// textures, part data, prefabs: kPrefabPrefix + model id and so on) until ClearCaches (a scene
// change); a set of model keys being loaded keeps two loads of one model apart.
// - The first use makes the pools under the actor body pool's object: the part root with the
//   part template (AvatarPart::Create) and its pool (kPartPoolSize kept), the bone root with the
//   bone template and its pool.
// - LoadPartAssets(request, checkKind) answers, unstarted, the routine that loads what the
//   request needs: nothing when checkKind is set and the kind is not 7 or 8; else it waits while
//   the model's key (ModelAssetCache::GetModelKey) is being loaded, marks it, loads the prefab
//   (kinds 7 and 8) or the character shaders (ShaderMgr::LoadRoutine), the controller asset, the
//   texture and the part data in turn, and unmarks the key. A name already cached loads nothing;
//   a load that brings nothing leaves the cache as it was. The scene change's reset clears the
//   caches (ClearCaches).
// - BuildPart(request, alternative): kinds 7 and 8 spawn a part showing the cached prefab (null
//   without it); other kinds need the three cached assets (null when one is missing) and spawn
//   a part assembled with shader 101 (102 when alternative) of the shader service.
// - ReleasePart gives the part's bones back to the bone pool and the part to the part pool.
// Main thread.
#pragma once

#include "game/framework/Singleton.h"
#include "game/world/avatar/AvatarPart.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Object;
} // namespace NuvraEngine
namespace System
{
class String;
namespace Collections
{
class IEnumerator;
namespace Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class HashSet;
} // namespace Generic
} // namespace Collections
} // namespace System

class PrefabPool;

class AvatarPartMgr final : public Singleton<AvatarPartMgr>
{
public:
    static constexpr const char* kPrefabPrefix = "avatar_model_";
    static constexpr const char* kControllerPrefix = "avatar_controller_";
    static constexpr const char* kTexturePrefix = "avatar_texture_";
    static constexpr const char* kPartDataPrefix = "avatar_part_";
    static constexpr const char* kRootName = "AvatarParts";
    static constexpr const char* kBoneRootName = "AvatarBones";
    static constexpr const char* kBoneTemplateName = "AvatarBone";
    static constexpr int32_t kPartPoolSize = 60;

    // The four caches: which one an asset load fills.
    enum Cache : int32_t
    {
        kControllers = 0,
        kTextures = 1,
        kPartData = 2,
        kPrefabs = 3,
    };
    using CacheMap = System::Collections::Generic::Dictionary<System::String*, NuvraEngine::Object*>;

    AvatarPartMgr() {}

    System::Collections::IEnumerator* LoadPartAssets(const PartRequest& request, bool checkKind);
    AvatarPart* BuildPart(const PartRequest& request, bool alternative);
    void ReleasePart(AvatarPart* part);
    static void ClearCaches();

    static System::String* AssetName(const char* prefix, uint16_t id);
    static CacheMap* GetCache(Cache cache);
    static System::Collections::Generic::HashSet<System::String*>* GetLoading();
    // The asset of a name in a cache; null when absent or gone.
    static NuvraEngine::Object* Cached(Cache cache, System::String* name);
    PrefabPool* GetBonePool();

    static void RegisterClass(Runtime::ClassBuilder<AvatarPartMgr>& builder);

private:
    void EnsurePools();

    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::GameObject* partTemplate = nullptr;
    NuvraEngine::GameObject* boneRoot = nullptr;
    NuvraEngine::GameObject* boneTemplate = nullptr;
    PrefabPool* bonePool = nullptr;
    bool pooled = false;
};

// Registers the avatar parts' classes (with the shader service's and the body pool's) and installs
// ClearCaches as the scene manager's model-assembly reset step; later calls do nothing.
void RegisterAvatarPartClasses();
