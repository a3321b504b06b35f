/*
 * Loads a fixed set of materials one at a time into a dictionary keyed by name, and finds them
 * again by enum value. The name table, the managed name array and MaterialKind share one order, so
 * a single index fits all three. MaterialPreload moves that index along over several steps and
 * writes straight into the dictionary that Get reads, so Get can be called while a preload is
 * still running.
 */
#include "game/framework/cache/MaterialCache.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"

namespace
{
// GetName indexes this table by enum value, so the order must match MaterialKind: ModelGray is 2
// and reads the third name. The same text is the load path, so changing it changes which asset is
// loaded.
const char* const kMaterialNames[MaterialCache::kKindCount] = {
    "ModelDefault", "ModelOutline", "ModelGray", "ModelFlash", "ModelDissolve", "ModelShadow", "EffectAdditive", "EffectBlend",
};
} // namespace

MaterialCache::MaterialCache()
{
    materialNames = System::ArrayOf<System::String*>::New(kKindCount);
    for (int32_t i = 0; i < kKindCount; ++i)
        materialNames->Data()[i] = System::String::NewUtf8(kMaterialNames[i]);
    materials = Runtime::New<System::Collections::Generic::Dictionary<System::String*, NuvraEngine::Material*>>();
}

System::Collections::IEnumerator* MaterialCache::LoadAll()
{
    return Runtime::New<MaterialPreload>(this);
}

NuvraEngine::Material* MaterialCache::Get(MaterialKind kind) const
{
    const char* name = GetName(kind);
    NuvraEngine::Material* material = nullptr;
    // The string is new on each call; the lookup still works because strings compare by content. A
    // miss leaves material null.
    if (name != nullptr)
        materials->TryGetValue(System::String::NewUtf8(name), material);
    return material;
}

int32_t MaterialCache::GetLoadedCount() const
{
    return materials->GetCount();
}

const char* MaterialCache::GetName(MaterialKind kind)
{
    const int32_t index = static_cast<int32_t>(kind);
    // An integer cast to MaterialKind can lie outside the table, so both ends are checked.
    return index >= 0 && index < kKindCount ? kMaterialNames[index] : nullptr;
}

void MaterialCache::RegisterClass(Runtime::ClassBuilder<MaterialCache>& builder)
{
    builder.Field("MaterialNames", &MaterialCache::materialNames);
    builder.Field("Materials", &MaterialCache::materials);
}

bool MaterialPreload::MoveNext()
{
    const int32_t step = state;
    // Ends the routine by default; only the path that starts another load sets the state back to
    // 1.
    state = -1;
    auto* names = cache->GetMaterialNames();
    auto* materials = cache->GetMaterials();
    if (step == 0)
    {
        // One holder serves the whole run, since the next load starts only after the previous
        // result has been read.
        holder = Runtime::New<ObjectHolder>();
        index = 0;
    }
    else if (step == 1)
    {
        NuvraEngine::Object* asset = holder->get_Value();
        System::String* name = names->Data()[index];
        // The name is checked again because another preload may have stored it during the wait,
        // and Add throws on a key already present.
        if (NuvraEngine::Object::op_Implicit(asset) && !materials->ContainsKey(name))
            materials->Add(name, dynamic_cast<NuvraEngine::Material*>(asset));
        // The index advances after a failed load too; otherwise the loop below would pick the same
        // name again and again.
        ++index;
    }
    else
    {
        return false;
    }
    // With the first two names already stored, the index goes from 0 to 2 and ModelGray is loaded
    // next.
    while (index < MaterialCache::kKindCount && materials->ContainsKey(names->Data()[index]))
        ++index;
    if (index >= MaterialCache::kKindCount)
        return false;
    CoroutineEx* record = CoroutineMgr::StartRoutine(
        ResUpdateMgr::LoadAssetRoutine<NuvraEngine::Material>(names->Data()[index], holder));
    // Yielding the load's coroutine holds this routine until the holder has been filled.
    current = record->get_Coroutine();
    state = 1;
    return true;
}

void MaterialPreload::RegisterClass(Runtime::ClassBuilder<MaterialPreload>& builder)
{
    builder.Field("state", &MaterialPreload::state);
    builder.Field("index", &MaterialPreload::index);
    builder.Field("holder", &MaterialPreload::holder);
    builder.Field("current", &MaterialPreload::current);
    builder.Field("cache", &MaterialPreload::cache);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Implements<System::IDisposable>();
    builder.Method<&MaterialPreload::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&MaterialPreload::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&MaterialPreload::Dispose>("Dispose", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

void RegisterMaterialCacheClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a nested call returns at once.
    s_Registered = true;
    RegisterNuvraEngineGraphicsClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<MaterialCache, System::Object>(game, "", "MaterialCache");
    Runtime::RegisterClass<MaterialPreload, System::Object>(game, "", "MaterialPreload", Runtime::kClassPublic | Runtime::kClassSealed);
}
