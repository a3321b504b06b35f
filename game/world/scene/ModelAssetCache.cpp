/*
 * Holds the two static collections that model loads share and creates the routines that work on
 * them. The routines do the loading: ModelCallbackRoutine runs a ModelAssetsRoutine, which fills
 * the model table, and then reads the result from that table by key. Both sides build the key with
 * GetModelKey, so its format must stay the same for a lookup to find what a load stored.
 */
#include "game/world/scene/ModelAssetCache.h"

#include "game/world/scene/ModelAssetsRoutine.h"
#include "game/world/scene/ModelCallbackRoutine.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/HashSet.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <string>

namespace
{
using ModelTable = System::Collections::Generic::Dictionary<System::String*, NuvraEngine::Object*>;
using KeySet = System::Collections::Generic::HashSet<System::String*>;

ModelTable* g_Models = nullptr;
KeySet* g_LoadingKeys = nullptr;
} // namespace

System::String* ModelAssetCache::GetModelKey(uint16_t modelId)
{
    std::string digits = std::to_string(modelId);
    // Id 42 gives "42", gets 5 - 2 = 3 zeros and becomes "model00042_prefab"; 65535 gets none. The
    // min keeps the unsigned subtraction from wrapping.
    digits.insert(0, static_cast<size_t>(kModelIdDigits) - std::min(digits.size(), size_t(kModelIdDigits)), '0');
    return System::String::NewUtf8((kModelKeyPrefix + digits + kModelKeySuffix).c_str());
}

ModelTable* ModelAssetCache::GetModels()
{
    if (g_Models == nullptr)
    {
        g_Models = Runtime::New<ModelTable>();
        // The handle is never freed: it keeps the table alive for the process, since a native
        // static alone does not.
        Runtime::GCHandle::New(g_Models);
    }
    return g_Models;
}

KeySet* ModelAssetCache::GetLoadingKeys()
{
    if (g_LoadingKeys == nullptr)
    {
        g_LoadingKeys = Runtime::New<KeySet>();
        Runtime::GCHandle::New(g_LoadingKeys);
    }
    return g_LoadingKeys;
}

void ModelAssetCache::Clear()
{
    // A routine waiting on a key finds it gone and ends at its next step, while the loading one
    // still stores its model afterwards.
    GetModels()->Clear();
    GetLoadingKeys()->Clear();
}

System::Collections::IEnumerator* ModelAssetCache::LoadAssetsRoutine(ModelDesc* model)
{
    return Runtime::New<ModelAssetsRoutine>(model);
}

System::Collections::IEnumerator* ModelAssetCache::NewCallbackRoutine(ModelDesc* model, System::Object* value, bool boxed,
                                                                     System::Delegate* callback)
{
    return Runtime::New<ModelCallbackRoutine>(this, model, value, boxed, callback);
}

void ModelAssetCache::RegisterClass(Runtime::ClassBuilder<ModelAssetCache>&)
{
}
