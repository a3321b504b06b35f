/*
 * Shows named pictures in UI images through a reference-counted cache of texture pairs. The two
 * ShowInImage methods start a PictureShowRoutine, which waits on the cache's Load; on a miss
 * StartLoad supplies a PictureLoadRoutine that reads from Resources or from a bundle. The loaded
 * pair becomes a new material on the image, and the reference is then given back. The cache
 * component is created on first use and found again through a GC handle in a file static. Images
 * that were given pictures are listed, so ResetImagesUsing can return them to the base material
 * until PictureClearRoutine empties the list.
 */
#include "game/framework/cache/PictureCache.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Resources.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/PersistentRoot.h"
#include "game/framework/cache/CacheHolder.h"
#include "game/framework/cache/CacheLoadRequest.h"
#include "game/framework/cache/CacheLoadRoutine.h"
#include "game/framework/update/LoadDoneCallback.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

namespace
{
using NuvraEngine::Material;
using NuvraEngine::Texture;
using NuvraEngine::UI::RawImage;

// Zero while no cache has been made; GetCache sets it back to zero before making a new one.
uint32_t s_PictureCacheHandle = 0;
PictureCache::TierSource s_TierSource = nullptr;

int32_t MainTextureId()
{
    // The property id is looked up on the first call and reused after that.
    static const int32_t id = NuvraEngine::Shader::PropertyToID(System::String::NewUtf8("_MainTex"));
    return id;
}

System::String* Prefixed(const char* prefix, System::String* name)
{
    return System::String::Concat(System::String::NewUtf8(prefix), name);
}

bool Alive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}
} // namespace

void PictureEntry::RegisterClass(Runtime::ClassBuilder<PictureEntry>& builder)
{
    builder.Field("pair", &PictureEntry::pair);
    builder.Field("source", &PictureEntry::source);
    builder.Field("loaded", &PictureEntry::loaded);
}

PictureCache::PictureCache()
    : images(Runtime::New<System::Collections::Generic::List<RawImage*>>())
{
    // The limit is taken from the tier at construction, so a tier source has to be installed
    // before the first GetCache to count here.
    set_Limit(GetBudget());
}

PictureCache* PictureCache::GetCache()
{
    auto* cache = static_cast<PictureCache*>(Runtime::GCHandle::GetTarget(s_PictureCacheHandle));
    // The handle can still give a managed object whose engine side has been destroyed. Such a
    // cache counts as gone and is replaced below.
    if (Alive(cache))
        return cache;
    // The old handle is freed before its value is overwritten, or it would leak.
    Runtime::GCHandle::Free(s_PictureCacheHandle);
    s_PictureCacheHandle = 0;
    // The component can be added only once its class is registered. The error is logged once,
    // because this path can be taken for every picture asked for.
    if (!Runtime::ClassOf<PictureCache>()->IsRegistered())
    {
        static bool s_Logged = false;
        if (!s_Logged)
            NuvraEngine::Debug::LogError(System::String::NewUtf8(kNotRegisteredError));
        s_Logged = true;
        return nullptr;
    }
    cache = PersistentRoot::AddComponent<PictureCache>();
    // As gives null when the asset has another type, so baseMaterial may be null on a working
    // cache.
    cache->baseMaterial = Runtime::As<Material>(NuvraEngine::Resources::Load(
        System::String::NewUtf8(kBaseMaterialName), NuvraEngine::TypeOf<Material>()));
    s_PictureCacheHandle = Runtime::GCHandle::New(cache);
    return cache;
}

Material* PictureCache::GetBaseMaterial()
{
    PictureCache* cache = GetCache();
    return cache != nullptr ? cache->baseMaterial : nullptr;
}

System::Collections::Generic::List<RawImage*>* PictureCache::GetImages()
{
    PictureCache* cache = GetCache();
    return cache != nullptr ? cache->images : nullptr;
}

void PictureCache::SetTierSource(TierSource source)
{
    s_TierSource = source;
}

int32_t PictureCache::BudgetOfTier(int32_t tier)
{
    // Tiers 3 and 2 have budgets of their own. Any other number takes the last one, including the
    // 0 that GetBudget passes when no source is installed.
    switch (tier)
    {
    case 3:
        return kBudgets[0];
    case 2:
        return kBudgets[1];
    default:
        return kBudgets[2];
    }
}

int32_t PictureCache::GetBudget()
{
    return BudgetOfTier(s_TierSource != nullptr ? s_TierSource() : 0);
}

// Without a cache the completion callback still runs, but inside the caller's own call, and there
// is no routine record to wait on.
CoroutineEx* PictureCache::NoCache(LoadDoneCallback* done)
{
    if (done != nullptr)
        done->Invoke();
    return nullptr;
}

// The cost is the pixel count of the main texture alone; the second texture is not counted. A 1024
// by 512 main texture costs 524288, and a dead pair or main texture costs 0.
int32_t PictureCache::GetCost(TexturePair* pair)
{
    if (!Alive(pair) || !Alive(pair->mainTexture))
        return 0;
    // Wraps like the script arithmetic it stands for; real textures are far below the range.
    return static_cast<int32_t>(static_cast<uint32_t>(pair->mainTexture->get_width()) *
                                static_cast<uint32_t>(pair->mainTexture->get_height()));
}

CoroutineEx* PictureCache::ShowInImage(System::String* name, NuvraEngine::UI::Graphic* image, bool show, LoadDoneCallback* done)
{
    // Hidden at once so that the old picture is not seen during the load. Only ApplyToImage can
    // show it again, so after a failed load, or with show false, the image stays hidden.
    if (Alive(image))
        image->get_gameObject()->SetActive(false);
    if (GetCache() == nullptr)
        return NoCache(done);
    return CoroutineMgr::StartRoutine(Runtime::New<PictureShowRoutine>(name, kLoadFromResources, image, show, done));
}

CoroutineEx* PictureCache::ShowInImageKeepCurrent(System::String* name, NuvraEngine::UI::Graphic* image, bool show,
                                                  LoadDoneCallback* done)
{
    if (Alive(image))
    {
        Texture* current = image->get_mainTexture();
        // The image stays visible only if it already shows the requested picture. The match is by
        // the texture's own name, so it works for pictures whose main texture is named like the
        // key.
        image->get_gameObject()->SetActive(Alive(current) && System::String::Equals(current->get_name(), name));
    }
    if (GetCache() == nullptr)
        return NoCache(done);
    // Besides keeping a matching picture visible, this differs from ShowInImage in reading from
    // the bundle.
    return CoroutineMgr::StartRoutine(Runtime::New<PictureShowRoutine>(name, kLoadFromBundle, image, show, done));
}

Material* PictureCache::MakeMaterial(TexturePair* pair)
{
    // Each call copies the base material, so the textures set below do not touch the shared one
    // and each shown picture has its own material.
    auto* material = Runtime::New<Material>(GetBaseMaterial());
    if (Alive(pair->mainTexture))
        material->set_name(pair->mainTexture->get_name());
    // ResetImagesUsing and ApplyToImage read the texture back under this same id.
    material->SetTexture(MainTextureId(), pair->mainTexture);
    material->SetTexture(NuvraEngine::Shader::PropertyToID(System::String::NewUtf8(PictureCache::kSecondTextureName)), pair->secondTexture);
    return material;
}

void PictureCache::ApplyToImage(Material* material, NuvraEngine::UI::Graphic* image, bool show)
{
    // A graphic that is not a RawImage is left unchanged.
    auto* raw = Runtime::As<RawImage>(image);
    if (raw == nullptr)
        return;
    System::Collections::Generic::List<RawImage*>* list = GetImages();
    // Each image is listed once however often its picture changes. Listing comes before the
    // material check, so a null material still records the image.
    if (list != nullptr && !list->Contains(raw))
        list->Add(raw);
    if (material == nullptr)
        return;
    // The texture is also set on the image itself, so that its main texture is the shown picture,
    // which ShowInImageKeepCurrent compares by name.
    raw->set_sourceTexture(material->GetTexture(MainTextureId()));
    raw->set_material(material);
    raw->get_gameObject()->SetActive(show);
}

// Puts the listed images that show this pair back on the base material. They are matched by main
// texture, because MakeMaterial gives every showing a new material and there is no shared one to
// compare.
void PictureCache::ResetImagesUsing(TexturePair* pair)
{
    if (!Alive(pair))
        return;
    PictureCache* cache = GetCache();
    if (cache == nullptr)
        return;
    Material* base = cache->baseMaterial;
    for (int32_t i = 0; i < cache->images->GetCount(); ++i)
    {
        RawImage* image = cache->images->Get(i);
        // A destroyed image stays listed and is passed over.
        if (!Alive(image))
            continue;
        Material* material = image->get_material();
        if (!Alive(material) || material->GetTexture(MainTextureId()) != pair->mainTexture)
            continue;
        image->set_material(base);
        // Without a base material the texture is cleared as well, so the image lets go of the
        // pair's texture either way.
        image->set_sourceTexture(Alive(base) ? base->GetTexture(MainTextureId()) : nullptr);
    }
}

System::Collections::IEnumerator* PictureCache::Clear()
{
    return Runtime::New<PictureClearRoutine>();
}

System::Object* PictureCache::StartLoad(System::String* const& key, CacheLoadRequest* request, System::Object* argument)
{
    // The argument is the boxed loader kind from PictureShowRoutine. A null argument or a kind of
    // 0 or less refuses the load, and CacheLoadRoutine answers a null with the failed entry.
    const int32_t kind = argument != nullptr ? Runtime::Unbox<int32_t>(argument) : 0;
    if (kind <= 0 || key == nullptr)
        return nullptr;
    // CacheLoadRoutine yields this routine and reads the request only after it has ended.
    return Runtime::New<PictureLoadRoutine>(key, kind, request);
}

void PictureCache::RegisterClass(Runtime::ClassBuilder<PictureCache>& builder)
{
    builder.Method<&PictureCache::Update>("Update", Runtime::kMethodPrivate);
}

PictureLoadRoutine::PictureLoadRoutine(System::String* key, int32_t loaderKind, CacheLoadRequest* cacheRequest)
    : name(key), kind(loaderKind), request(cacheRequest), entry(Runtime::New<PictureEntry>())
{
}

// Every outcome of a load ends here, so the entry and the request always agree. A null, a
// destroyed object or an asset of another type all count as failure, with a null value and source
// 0.
void PictureLoadRoutine::Finish(NuvraEngine::Object* loaded, int32_t from)
{
    auto* pair = Runtime::As<TexturePair>(loaded);
    entry->loaded = Alive(pair);
    entry->pair = entry->loaded ? pair : nullptr;
    entry->source = entry->loaded ? from : 0;
    request->succeeded = entry->loaded;
    request->value = entry->pair;
    // Eviction must not unload the pair: PictureShowRoutine gives its reference back while the
    // image is still showing the textures.
    request->unloadKind = CacheEntry::kLeaveAlone;
}

bool PictureLoadRoutine::MoveNext()
{
    const int32_t step = state;
    state = -1;
    current = nullptr;
    switch (step)
    {
    case 0:
        entry->loaded = false;
        entry->pair = nullptr;
        // The Resources load is synchronous, so this kind finishes in its first step without
        // yielding.
        if (kind == PictureCache::kLoadFromResources)
        {
            Finish(NuvraEngine::Resources::Load(Prefixed(PictureCache::kResourcePrefix, name),
                                                NuvraEngine::TypeOf<TexturePair>()),
                   PictureEntry::kFromResources);
            return false;
        }
        // An unknown kind is reported as a failed load, which gives the waiting request the failed
        // entry.
        if (kind != PictureCache::kLoadFromBundle)
        {
            Finish(nullptr, 0);
            return false;
        }
        holder = Runtime::New<ObjectHolder>();
        // The nested routine is yielded and fills the holder; step 1 reads it afterwards. The
        // bundle path has its own prefix, while the cache key stays the bare name.
        current = dynamic_cast<System::Object*>(
            ResUpdateMgr::LoadAssetRoutine<TexturePair>(Prefixed(PictureCache::kBundlePrefix, name), holder));
        state = 1;
        return true;
    case 1:
        Finish(holder->get_Value(), PictureEntry::kFromBundle);
        return false;
    default:
        return false;
    }
}

void PictureLoadRoutine::RegisterClass(Runtime::ClassBuilder<PictureLoadRoutine>& builder)
{
    builder.Field("name", &PictureLoadRoutine::name);
    builder.Field("request", &PictureLoadRoutine::request);
    builder.Field("entry", &PictureLoadRoutine::entry);
    builder.Field("holder", &PictureLoadRoutine::holder);
    builder.Field("current", &PictureLoadRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&PictureLoadRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&PictureLoadRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

PictureShowRoutine::PictureShowRoutine(System::String* key, int32_t loaderKind, NuvraEngine::UI::Graphic* target,
                                       bool showFlag, LoadDoneCallback* completion)
    : name(key), kind(loaderKind), image(target), show(showFlag), done(completion)
{
}

bool PictureShowRoutine::MoveNext()
{
    const int32_t step = state;
    state = -1;
    current = nullptr;
    if (step == 0)
    {
        PictureCache* cache = PictureCache::GetCache();
        // The callers checked for a cache, but it is looked up again when the routine runs. If it
        // is gone, done is still told.
        if (cache == nullptr)
        {
            if (done != nullptr)
                done->Invoke();
            return false;
        }
        holder = Runtime::New<CacheHolder>();
        // The cache key is the name alone, without the kind. A picture already cached from
        // Resources therefore also answers a request for the bundle, and the other way round.
        current = cache->Load(name, PictureCache::kShowMode, holder, nullptr, Runtime::Box<int32_t>(kind));
        state = 1;
        return true;
    }
    if (step != 1)
        return false;
    // The failed entry is handed out without a reference taken, so it is kept out of the release
    // below; releasing it would unbalance the count.
    CacheEntry* entry = holder->entry;
    if (entry != nullptr && entry->IsLoaded())
    {
        auto* pair = PictureCache::ValueOf(entry);
        // The material is built and applied while the reference is still held, since the pair may
        // be evicted once it is released.
        PictureCache::ApplyToImage(PictureCache::MakeMaterial(pair), image, show);
        // The image keeps what it shows; the cache may evict the pair once it is over budget.
        if (entry != PictureCache::GetCache()->GetFailedEntry())
            PictureCache::GetCache()->Release(name, nullptr);
    }
    // Called whether or not a picture was shown, so done means finished and not succeeded.
    if (done != nullptr)
        done->Invoke();
    return false;
}

void PictureShowRoutine::RegisterClass(Runtime::ClassBuilder<PictureShowRoutine>& builder)
{
    builder.Field("name", &PictureShowRoutine::name);
    builder.Field("image", &PictureShowRoutine::image);
    builder.Field("done", &PictureShowRoutine::done);
    builder.Field("holder", &PictureShowRoutine::holder);
    builder.Field("current", &PictureShowRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&PictureShowRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&PictureShowRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

bool PictureClearRoutine::MoveNext()
{
    const int32_t step = state;
    state = -1;
    current = nullptr;
    if (step != 0)
        return false;
    PictureCache* cache = PictureCache::GetCache();
    if (cache == nullptr)
        return false;
    // The cache and the image list let go of their references before the unload is started, so
    // that what they held can count as unused.
    cache->ClearUnused();
    // Images shown before this point are out of ResetImagesUsing's reach until ApplyToImage lists
    // them again.
    cache->images->Clear();
    current = dynamic_cast<System::Object*>(ResUpdateMgr::UnloadUnused());
    // State 1 has no work of its own: the next call finds a step other than 0 and ends the routine
    // after the unload wait.
    state = 1;
    return true;
}

void PictureClearRoutine::RegisterClass(Runtime::ClassBuilder<PictureClearRoutine>& builder)
{
    builder.Field("current", &PictureClearRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&PictureClearRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&PictureClearRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

void RegisterPictureCacheClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    // Runs first because PictureCache is registered below with a ResCache base.
    RegisterResCacheClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    const uint32_t kSealed = Runtime::kClassPublic | Runtime::kClassSealed;
    Runtime::RegisterClass<TexturePair, NuvraEngine::ScriptableObject>(game, "", "TexturePair", kSealed);
    Runtime::RegisterClass<PictureEntry, System::Object>(game, "", "PictureEntry", kSealed);
    Runtime::RegisterClass<PictureCache, ResCache<System::String*, TexturePair>>(game, "", "PictureCache", kSealed);
    Runtime::RegisterClass<PictureLoadRoutine, System::Object>(game, "", "PictureLoadRoutine", kSealed);
    Runtime::RegisterClass<PictureShowRoutine, System::Object>(game, "", "PictureShowRoutine", kSealed);
    Runtime::RegisterClass<PictureClearRoutine, System::Object>(game, "", "PictureClearRoutine", kSealed);
}
