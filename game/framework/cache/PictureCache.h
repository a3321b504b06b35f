// PictureCache: large interface pictures (portraits, illustrations) stored as texture pairs,
// loaded by name into the resource cache and shown in raw images through a material made from
// the base material and the pair's two textures.
//
// ShowInImage loads the pair from the built-in resources ("Pictures/" + name) and hides the image
// while it loads; ShowInImageKeepCurrent loads it from the asset bundles ("pictures/" + name)
// and keeps the image visible only when it already shows a texture of that name. Either hands
// the loaded pair to ApplyToImage (the image joins the remembered images; with a material its
// texture and material are set and it is shown or hidden by the show flag) and then calls the
// completion, also when nothing loaded (the image then stays as the first step left it).
// ResetImagesUsing puts every remembered image that shows a pair back on the base material.
//
// The budget is the device tier's (3: 5,242,980, 2: 4,194,404, anything else 3,145,828; the
// tier comes from the source the game installs at start, none: tier 0); a pair weighs its main
// texture's width times height. A show holds its pair only while it applies it, so the cache's
// maintenance evicts unheld pairs (as the resource cache orders them) while the total is over the budget; a pair
// larger than the whole budget is shown and then dropped (an image keeps what it shows: evicted
// pairs are left to the unloading of unreferenced assets). Clear empties the cache and the
// remembered images, then unloads unreferenced assets.
//
// The cache is a component on the persistent root, made on first use together with the base
// material ("Materials/PictureBase" from the built-in resources; the pair's second texture goes
// to "_AlphaTex", the engine's second-texture property). Before RegisterPictureCacheClasses there
// is no cache: GetCache is null (kNotRegisteredError, logged once), a show leaves the image as its
// first step left it and calls the completion at once (no routine), Clear's routine does nothing.
// Main thread.
#pragma once

#include "game/framework/cache/ResCache.h"
#include "game/framework/cache/TexturePair.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

#include <cstdint>

namespace NuvraEngine
{
class Material;
namespace UI
{
class Graphic;
class RawImage;
} // namespace UI
} // namespace NuvraEngine
namespace System::Collections::Generic
{
template <class T>
class List;
}
class CoroutineEx;
class LoadDoneCallback;

// What the pair loader found for a name: the pair (or null), where it came from (1 the built-in
// resources, 2 an asset bundle, 0 none) and whether it loaded.
class PictureEntry final : public System::Object
{
public:
    static constexpr int32_t kFromResources = 1;
    static constexpr int32_t kFromBundle = 2;

    TexturePair* pair = nullptr;
    int32_t source = 0;
    bool loaded = false;

    static void RegisterClass(Runtime::ClassBuilder<PictureEntry>& builder);
};

class PictureCache final : public ResCache<System::String*, TexturePair>
{
public:
    // Loader kinds (the load's user value).
    static constexpr int32_t kLoadFromBundle = 1;
    static constexpr int32_t kLoadFromResources = 2;
    // The cache mode of a show (the resource cache's mid priority).
    static constexpr int32_t kShowMode = 2;
    static constexpr int32_t kBudgets[3] = {5242980, 4194404, 3145828};
    static constexpr const char* kBundlePrefix = "pictures/";
    static constexpr const char* kResourcePrefix = "Pictures/";
    static constexpr const char* kBaseMaterialName = "Materials/PictureBase";
    static constexpr const char* kSecondTextureName = "_AlphaTex";
    static constexpr const char* kNotRegisteredError = "Picture cache used before its classes were registered";

    using TierSource = int32_t (*)();

    PictureCache();

    static CoroutineEx* ShowInImage(System::String* name, NuvraEngine::UI::Graphic* image, bool show,
                                    LoadDoneCallback* done = nullptr);
    static CoroutineEx* ShowInImageKeepCurrent(System::String* name, NuvraEngine::UI::Graphic* image, bool show,
                                               LoadDoneCallback* done = nullptr);
    static PictureCache* GetCache();
    static NuvraEngine::Material* GetBaseMaterial();
    static int32_t GetBudget();
    static int32_t BudgetOfTier(int32_t tier);
    static int32_t GetCost(TexturePair* pair);
    static NuvraEngine::Material* MakeMaterial(TexturePair* pair);
    static void ApplyToImage(NuvraEngine::Material* material, NuvraEngine::UI::Graphic* image, bool show);
    static void ResetImagesUsing(TexturePair* pair);
    // A new, unstarted routine that empties the cache.
    static System::Collections::IEnumerator* Clear();

    // The device tier's source (1 to 3); installed at start by the layer that rates the device.
    static void SetTierSource(TierSource source);
    // The images given a cached material, in the order they were first filled.
    static System::Collections::Generic::List<NuvraEngine::UI::RawImage*>* GetImages();

    // The per-frame hook: the resource cache's maintenance.
    void Update() { ResCacheCore::Update(); }

    static void RegisterClass(Runtime::ClassBuilder<PictureCache>& builder);

protected:
    System::Object* StartLoad(System::String* const& key, CacheLoadRequest* request, System::Object* argument) override;
    int32_t GetSize(System::String* const& key, TexturePair* value) override { return GetCost(value); }

private:
    friend class PictureClearRoutine;

    // The completion of a show without a cache, at once.
    static CoroutineEx* NoCache(LoadDoneCallback* done);

    System::Collections::Generic::List<NuvraEngine::UI::RawImage*>* images = nullptr;
    NuvraEngine::Material* baseMaterial = nullptr;
};

// The pair loader of a missing name: kind 2 loads from the built-in resources at once, kind 1
// waits for the asset load from the bundles; then fills its entry and the cache's request
// (the cache keeps the pair and leaves it alone when evicting).
class PictureLoadRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    PictureLoadRoutine() {}
    PictureLoadRoutine(System::String* key, int32_t loaderKind, CacheLoadRequest* cacheRequest);

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    PictureEntry* GetEntry() const { return entry; }

    static void RegisterClass(Runtime::ClassBuilder<PictureLoadRoutine>& builder);

private:
    void Finish(NuvraEngine::Object* loaded, int32_t from);

    System::String* name = nullptr;
    int32_t kind = 0;
    int32_t state = 0;
    CacheLoadRequest* request = nullptr;
    PictureEntry* entry = nullptr;
    class ObjectHolder* holder = nullptr;
    System::Object* current = nullptr;
};

// A show: waits for the cache's load of the name, applies a loaded pair, lets go of it, then
// calls the completion.
class PictureShowRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    PictureShowRoutine() {}
    PictureShowRoutine(System::String* key, int32_t loaderKind, NuvraEngine::UI::Graphic* target, bool showFlag,
                       LoadDoneCallback* completion);

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<PictureShowRoutine>& builder);

private:
    System::String* name = nullptr;
    int32_t kind = 0;
    NuvraEngine::UI::Graphic* image = nullptr;
    bool show = false;
    int32_t state = 0;
    LoadDoneCallback* done = nullptr;
    CacheHolder* holder = nullptr;
    System::Object* current = nullptr;
};

// PictureCache::Clear: empties the cache and the images, then waits for the unloading of
// unreferenced assets.
class PictureClearRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<PictureClearRoutine>& builder);

private:
    int32_t state = 0;
    System::Object* current = nullptr;
};

// Registers the picture cache's classes (after the resource cache's); later calls do nothing.
void RegisterPictureCacheClasses();
