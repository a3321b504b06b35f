/*
 * Connects the loading classes to their internal calls and registers them with the runtime. Static
 * Resources methods pass their arguments straight on, while the asset, request and bundle methods
 * also pass their own wrapper as the first argument. Only two bundle methods decide anything
 * before the engine is reached: LoadAssetAsync raises on bad arguments, and Contains answers
 * false. The registration function at the end makes the classes known by name and does its work
 * once.
 */
#include "engine/scripting/api/core/Resources.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

namespace NuvraEngine
{
namespace
{
using ObjectArray = System::ArrayOf<Object*>;
using ByteArray = System::ArrayOf<uint8_t>;

InternalCall<Object*(System::String*, System::Type*)> s_ResourcesLoad{
    "NuvraEngine.Resources::Load(System.String,System.Type)"};
InternalCall<ObjectArray*(System::String*, System::Type*)> s_ResourcesLoadAll{
    "NuvraEngine.Resources::LoadAll(System.String,System.Type)"};
InternalCall<void(Object*)> s_ResourcesUnloadAsset{"NuvraEngine.Resources::UnloadAsset(NuvraEngine.Object)"};
InternalCall<AsyncOperation*()> s_ResourcesUnloadUnused{"NuvraEngine.Resources::UnloadUnusedAssets()"};
InternalCall<Object*(System::Type*, System::String*)> s_ResourcesBuiltin{
    "NuvraEngine.Resources::GetBuiltinResource(System.Type,System.String)"};
InternalCall<System::String*(TextAsset*)> s_TextAssetText{"NuvraEngine.TextAsset::get_text()"};
InternalCall<ByteArray*(TextAsset*)> s_TextAssetBytes{"NuvraEngine.TextAsset::get_bytes()"};
InternalCall<AssetBundle*(AssetBundleCreateRequest*)> s_CreateRequestBundle{
    "NuvraEngine.AssetBundleCreateRequest::get_assetBundle()"};
InternalCall<void(AssetBundleCreateRequest*)> s_CreateRequestDisableChecks{
    "NuvraEngine.AssetBundleCreateRequest::DisableCompatibilityChecks()"};
InternalCall<Object*(AssetBundleRequest*)> s_BundleRequestAsset{"NuvraEngine.AssetBundleRequest::get_asset()"};
InternalCall<ObjectArray*(AssetBundleRequest*)> s_BundleRequestAllAssets{
    "NuvraEngine.AssetBundleRequest::get_allAssets()"};
// For an instance method the native signature starts with the object itself, which the managed
// text leaves out.
InternalCall<AssetBundleRequest*(AssetBundle*, System::String*, System::Type*)> s_BundleLoadAssetAsync{
    "NuvraEngine.AssetBundle::LoadAssetAsync_Internal(System.String,System.Type)"};
InternalCall<int32_t(AssetBundle*, System::String*)> s_BundleContains{"NuvraEngine.AssetBundle::Contains(System.String)"};
InternalCall<void(AssetBundle*, int32_t)> s_BundleUnload{"NuvraEngine.AssetBundle::Unload(System.Boolean)"};
} // namespace

Object* Resources::Load(System::String* path, System::Type* type)
{
    return s_ResourcesLoad(path, type);
}
ObjectArray* Resources::LoadAll(System::String* path, System::Type* type)
{
    return s_ResourcesLoadAll(path, type);
}
void Resources::UnloadAsset(NuvraEngine::Object* asset)
{
    s_ResourcesUnloadAsset(asset);
}
AsyncOperation* Resources::UnloadUnusedAssets()
{
    return s_ResourcesUnloadUnused();
}
// The type comes first here, the reverse of Load and LoadAll.
Object* Resources::GetBuiltinResource(System::Type* type, System::String* path)
{
    return s_ResourcesBuiltin(type, path);
}

System::String* TextAsset::get_text()
{
    return s_TextAssetText(this);
}
ByteArray* TextAsset::get_bytes()
{
    return s_TextAssetBytes(this);
}

AssetBundle* AssetBundleCreateRequest::get_assetBundle()
{
    return s_CreateRequestBundle(this);
}
void AssetBundleCreateRequest::DisableCompatibilityChecks()
{
    s_CreateRequestDisableChecks(this);
}
Object* AssetBundleRequest::get_asset()
{
    return s_BundleRequestAsset(this);
}
ObjectArray* AssetBundleRequest::get_allAssets()
{
    return s_BundleRequestAllAssets(this);
}

// The checks run in a fixed order, so a call with both a null name and a null type reports the
// name.
AssetBundleRequest* AssetBundle::LoadAssetAsync(System::String* name, System::Type* type)
{
    if (name == nullptr)
        Runtime::ThrowArgumentNull("name");
    // This reads the string's length, so the null test has to come before it.
    if (name->GetLength() == 0)
        Runtime::ThrowArgument("The Asset name cannot be empty.");
    if (type == nullptr)
        Runtime::ThrowArgumentNull("type");
    return LoadAssetAsync_Internal(name, type);
}
// Does no checking of its own; a direct caller bypasses the tests in LoadAssetAsync.
AssetBundleRequest* AssetBundle::LoadAssetAsync_Internal(System::String* name, System::Type* type)
{
    return s_BundleLoadAssetAsync(this, name, type);
}
bool AssetBundle::Contains(System::String* name)
{
    // Null and empty names are answered here without an engine call, where LoadAssetAsync raises
    // for the same input.
    if (name == nullptr || name->GetLength() == 0)
        return false;
    return s_BundleContains(this, name) != 0;
}
void AssetBundle::Unload(bool unloadAllLoadedObjects)
{
    // The managed Boolean crosses as int32_t, so true becomes 1 and false 0.
    s_BundleUnload(this, unloadAllLoadedObjects ? 1 : 0);
}

} // namespace NuvraEngine

// Sits outside the namespace, as its declaration does, hence the alias for the class names.
void RegisterNuvraEngineLoadingClasses()
{
    namespace Api = NuvraEngine;
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    // Resources is the first class registered below and stands for the whole group: once it is
    // found, a repeated call returns without registering anything twice. Keep it in this list, or
    // the test no longer detects an earlier run.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Resources") != nullptr)
        return;
    Runtime::RegisterClass<Api::Resources, System::Object>(engine, "NuvraEngine", "Resources");
    // The second template argument names the managed parent. Object and AsyncOperation are parents
    // here but are not registered by this function.
    Runtime::RegisterClass<Api::TextAsset, Api::Object>(engine, "NuvraEngine", "TextAsset");
    Runtime::RegisterClass<Api::AssetBundleCreateRequest, Api::AsyncOperation>(engine, "NuvraEngine", "AssetBundleCreateRequest");
    Runtime::RegisterClass<Api::AssetBundleRequest, Api::AsyncOperation>(engine, "NuvraEngine", "AssetBundleRequest");
    // Has no members of its own, but still needs an entry to be found by name.
    Runtime::RegisterClass<Api::ResourceRequest, Api::AsyncOperation>(engine, "NuvraEngine", "ResourceRequest");
    Runtime::RegisterClass<Api::AssetBundle, Api::Object>(engine, "NuvraEngine", "AssetBundle");
    // WWW derives from System::Object here, not from AsyncOperation like the request classes
    // above.
    Runtime::RegisterClass<Api::WWW, System::Object>(engine, "NuvraEngine", "WWW");
}
