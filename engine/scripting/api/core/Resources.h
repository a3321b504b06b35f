// Loading from script code: NuvraEngine.Resources (assets by resource path, looked up in the
// resource container only), NuvraEngine.TextAsset (text up to the first zero byte, or all the
// bytes), NuvraEngine.AssetBundle with its asynchronous requests AssetBundleRequest and
// AssetBundleCreateRequest (yield one from a coroutine to wait for it); NuvraEngine.WWW, the web
// request, is in api/web/WWW.h and registered here. Plain internal-call wrappers apart from the
// argument checks of `AssetBundle::LoadAssetAsync`. Main thread.
#pragma once

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/web/WWW.h"

namespace System
{
class Type;
class String;
template <class T>
class ArrayOf;
} // namespace System

namespace NuvraEngine
{
class AssetBundle;
class AssetBundleRequest;

class Resources : public System::Object
{
public:
    // Case-insensitive (ASCII) exact path; null when nothing of the type is there.
    static NuvraEngine::Object* Load(System::String* path, System::Type* type);
    // Entries at the path or below it ("ui" takes "ui" and "ui/a", not "uix/a").
    static System::ArrayOf<NuvraEngine::Object*>* LoadAll(System::String* path, System::Type* type);
    static void UnloadAsset(NuvraEngine::Object* asset);
    static AsyncOperation* UnloadUnusedAssets();
    // A resource the engine ships in its built-in resources file, by type and name; null when
    // there is none of the type. ArgumentNullException for a null type, ArgumentException
    // "Invalid path" for an empty name.
    static NuvraEngine::Object* GetBuiltinResource(System::Type* type, System::String* path);
};

class TextAsset : public Object
{
public:
    System::String* get_text();
    System::ArrayOf<uint8_t>* get_bytes();
};

class AssetBundleCreateRequest : public AsyncOperation
{
public:
    AssetBundle* get_assetBundle();
    void DisableCompatibilityChecks();
};

class AssetBundleRequest : public AsyncOperation
{
public:
    NuvraEngine::Object* get_asset();
    System::ArrayOf<NuvraEngine::Object*>* get_allAssets();
};

class ResourceRequest : public AsyncOperation
{
};

class AssetBundle : public Object
{
public:
    // ArgumentNullException for a null name, ArgumentException for an empty one, then
    // ArgumentNullException for a null type.
    AssetBundleRequest* LoadAssetAsync(System::String* name, System::Type* type);
    AssetBundleRequest* LoadAssetAsync_Internal(System::String* name, System::Type* type);
    // Whether an asset of the name is in the bundle, looked up as LoadAssetAsync looks it up;
    // false for a null or empty name.
    bool Contains(System::String* name);
    void Unload(bool unloadAllLoadedObjects);
};

} // namespace NuvraEngine

void RegisterNuvraEngineLoadingClasses();
