// NuvraEngine.Resources, TextAsset, AssetBundle, AssetBundleRequest and WWW internal calls.
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Object.h"
#include "engine/gfx/image/ImageLoading.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/gfx/textures/procedural/SubstanceSystem.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/ScriptingExceptions.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/core/Objects/TextAsset.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/api/core/Resources.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"
#include "engine/serialize/assets/AssetBundle.h"
#include "engine/serialize/assets/AssetBundleCreateOperation.h"
#include "engine/serialize/assets/AssetBundleUtility.h"
#include "engine/serialize/assets/BuiltinResourceManager.h"
#include "engine/serialize/assets/CachedWWW.h"
#include "engine/serialize/assets/LoadAssetBundleOperation.h"
#include "engine/serialize/assets/ResourceManager.h"
#include "engine/serialize/assets/UnloadUnusedAssetsOperation.h"
#include "engine/serialize/assets/WWW.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Strings/LowerAscii.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Type.h"

#include <cstring>
#include <string>
#include <vector>

namespace Scripting::Bindings
{
namespace
{
using ObjectArray = System::ArrayOf<NuvraEngine::Object*>;
using ByteArray = System::ArrayOf<uint8_t>;

// Keeps the order and count of the input; an empty list gives an array of length zero, never null.
ObjectArray* WrapperArray(const std::vector<Nuvra::Object*>& objects)
{
    ObjectArray* array = ObjectArray::New(static_cast<int32_t>(objects.size()));
    for (size_t i = 0; i < objects.size(); ++i)
        array->At(static_cast<int32_t>(i)) = WrapperAs<NuvraEngine::Object>(objects[i]);
    return array;
}

// The object itself when its wrapper is of the type, else the first component of the type on a
// game object; null otherwise.
Nuvra::Object* ResourceOfType(Nuvra::ResourceManager& resources, int32_t instanceID, System::Type* type,
                              ScriptingClassPtr klass)
{
    // An ID that resolves to no object is treated as no match, so the callers just go on to their
    // next entry.
    Nuvra::Object* object = PPtrBase::Dereference(instanceID);
    if (object == nullptr)
        return nullptr;
    // Runs before the type test, so dependencies are preloaded even for an object that then turns
    // out not to match.
    resources.PreloadDependencies(instanceID);
    ScriptingObjectPtr wrapper = WrapperForObject(object);
    // The test is on the script class of the wrapper, not on the native type, so script-defined
    // types are told apart too.
    if (wrapper != nullptr && wrapper->GetClass()->IsSubclassOf(klass))
        return object;
    // This lets a script ask for a component type at a path that holds a game object, and get the
    // component directly.
    if (auto* gameObject = dynamic_cast<Nuvra::GameObject*>(object))
    {
        ComponentQuery query{gameObject, type, nullptr, false, true, true, 0, true};
        // The query answers with a script wrapper, so the native component is taken back out of
        // it; callers expect a native object and wrap it again themselves.
        if (auto* component = reinterpret_cast<NuvraEngine::Object*>(QueryComponents(query)))
            return static_cast<Nuvra::Object*>(component->GetCachedPtr());
    }
    return nullptr;
}

// Procedural materials the load brought in have their first results before the caller sees them.
void WaitForProceduralMaterials()
{
    if (Nuvra::SubstanceSystem* system = Nuvra::GetSubstanceSystem())
        system->WaitUntilIdle(nullptr);
}

// Looks the path up exactly and returns the first entry of the matching type. Several entries can
// share one path, which is why a range is walked and the type decides between them.
NuvraEngine::Object* ResourcesLoad(ScriptingStringPtr path, System::Type* type)
{
    // Checked before the path, so a null type raises even when the path is null as well; a null
    // path alone just gives null.
    ThrowIfNullArgument(reinterpret_cast<ScriptingObjectPtr>(type));
    const ScriptingClassPtr klass = GetScriptingClassFromType(type);
    Nuvra::ResourceManager* resources = Nuvra::GetResourceManager();
    if (resources == nullptr || path == nullptr)
        return nullptr;
    // The lookup ignores the case of ASCII letters in the script's path: "UI/Icon" is searched as
    // "ui/icon".
    const std::string key = LowerAscii(Utf8Of(path));
    const Nuvra::ResourceManager::Range range = resources->FindPath(key.c_str());
    Nuvra::Object* found = nullptr;
    // Stops at the first match, so later entries at the same path are neither dereferenced nor
    // preloaded.
    for (auto entry = range.first; entry != range.second && found == nullptr; ++entry)
        found = ResourceOfType(*resources, entry->second, type, klass);
    // Has to come after the loop, since the loop is what brings the materials in. It also runs
    // when nothing matched, because a rejected entry may have been loaded too.
    WaitForProceduralMaterials();
    return found != nullptr ? WrapperAs<NuvraEngine::Object>(found) : nullptr;
}

// The entry lies at the path or below it.
bool MatchesResourcePath(const EngineString& entry, const std::string& path)
{
    // A shorter entry cannot match, and ruling it out here keeps the loop below inside the entry's
    // characters.
    if (entry.size() < path.size())
        return false;
    for (size_t i = 0; i < path.size(); ++i)
    {
        // Only the entry is lowered during the comparison; the path must arrive in lower case
        // already, as ResourcesLoadAll passes it, or its capitals would never match.
        const char a = entry.c_str()[i];
        const char b = path[i];
        const char la = (a >= 'A' && a <= 'Z') ? static_cast<char>(a - 'A' + 'a') : a;
        if (la != b)
            return false;
    }
    // The prefix has to end at a folder boundary: "ui" matches "UI" and "ui/icon" but not
    // "uikit/icon". With "ui/" the boundary is already part of the path, so the next character may
    // be anything. An empty path matches every entry.
    return entry.size() == path.size() || entry.c_str()[path.size()] == '/' || path.empty() || path.back() == '/';
}

// Collects at most one object for each entry at or below the path. Unlike ResourcesLoad, a null
// path raises here, while an empty one means everything.
ObjectArray* ResourcesLoadAll(ScriptingStringPtr path, System::Type* type)
{
    if (path == nullptr)
        RaiseArgumentException("Input path is null.");
    ThrowIfNullArgument(reinterpret_cast<ScriptingObjectPtr>(type));
    const ScriptingClassPtr klass = GetScriptingClassFromType(type);
    std::vector<Nuvra::Object*> found;
    // Without a resource manager the list stays empty and the script gets an empty array, not
    // null.
    if (Nuvra::ResourceManager* resources = Nuvra::GetResourceManager())
    {
        const std::string prefix = LowerAscii(Utf8Of(path));
        // Every entry is visited because this is a prefix match, which the exact FindPath lookup
        // cannot answer.
        const Nuvra::ResourceManager::Range all = resources->GetAll();
        for (auto entry = all.first; entry != all.second; ++entry)
        {
            if (!MatchesResourcePath(entry->first, prefix))
                continue;
            // Nothing removes duplicates: an object listed under two matching paths appears twice.
            // A game object with several matching components still adds only the one the query
            // returns.
            if (Nuvra::Object* object = ResourceOfType(*resources, entry->second, type, klass))
                found.push_back(object);
        }
    }
    // One wait after the whole scan covers all the objects that were loaded.
    WaitForProceduralMaterials();
    return WrapperArray(found);
}

void ResourcesUnloadAsset(NuvraEngine::Object* asset)
{
    // An asset without a native object is skipped silently, so unloading it is not an error for
    // the script.
    if (Nuvra::Object* object = NativeOrNull<Nuvra::Object>(asset))
        UnloadObjectForScript(object);
}

// Shared by the text and bytes getters, so both raise in the same way when the wrapper has no
// native asset.
const EngineString& TextOfAsset(NuvraEngine::TextAsset* self)
{
    return NativeOrRaise<Nuvra::TextAsset>(self).GetScriptText();
}

ScriptingStringPtr TextAssetGetText(NuvraEngine::TextAsset* self)
{
    const EngineString& text = TextOfAsset(self);
    // Text ends at the first zero byte, while TextAssetGetBytes returns everything: for the five
    // bytes "ab", zero, "cd" the text is "ab" and the byte array has length 5. The smaller of the
    // two lengths is used, so the stored size is never exceeded.
    const size_t length = std::strlen(text.c_str());
    return CreateScriptingString(text.c_str(), static_cast<int32_t>(length < text.size() ? length : text.size()));
}

ByteArray* TextAssetGetBytes(NuvraEngine::TextAsset* self)
{
    const EngineString& text = TextOfAsset(self);
    ByteArray* bytes = ByteArray::New(static_cast<int32_t>(text.size()));
    // An empty asset gives an array of length zero and skips the copy, so no data pointer is
    // needed.
    if (text.size() > 0)
        std::memcpy(bytes->Data(), text.c_str(), text.size());
    return bytes;
}

// A creation request whose handle is empty (or holds another kind of operation) has no bundle.
AssetBundleCreateOperation* CreateOperationOf(NuvraEngine::AssetBundleCreateRequest* self)
{
    if (self == nullptr)
        return nullptr;
    // The checked cast gives null for an empty handle as well as for another kind of operation, so
    // callers need only one null test.
    return dynamic_cast<AssetBundleCreateOperation*>(static_cast<::AsyncOperation*>(self->GetNativeOperation()));
}

NuvraEngine::AssetBundle* CreateRequestBundle(NuvraEngine::AssetBundleCreateRequest* self)
{
    AssetBundleCreateOperation* operation = CreateOperationOf(self);
    return operation != nullptr ? WrapperAs<NuvraEngine::AssetBundle>(operation->GetAssetBundle()) : nullptr;
}

void CreateRequestDisableChecks(NuvraEngine::AssetBundleCreateRequest* self)
{
    // Without a creation operation there is nothing to relax, and the call is ignored.
    if (AssetBundleCreateOperation* operation = CreateOperationOf(self))
        operation->DisableCompatibilityChecks();
}

// Stricter than CreateOperationOf: a missing request or an empty handle raises, because the
// callers use the reference straight away.
LoadAssetBundleOperation& BundleOperationOf(NuvraEngine::AssetBundleRequest* self)
{
    // This cast does not check the kind of operation. It relies on the handle having been filled
    // by BundleLoadAssetAsync, which attaches a LoadAssetBundleOperation.
    auto* operation = self != nullptr ? static_cast<LoadAssetBundleOperation*>(self->GetNativeOperation()) : nullptr;
    if (operation == nullptr)
        RaiseNullException("GetRef");
    return *operation;
}

NuvraEngine::Object* BundleRequestAsset(NuvraEngine::AssetBundleRequest* self)
{
    return WrapperAs<NuvraEngine::Object>(BundleOperationOf(self).GetAsset());
}

ObjectArray* BundleRequestAllAssets(NuvraEngine::AssetBundleRequest* self)
{
    std::vector<Nuvra::Object*> assets;
    BundleOperationOf(self).GetAllAssets(assets);
    return WrapperArray(assets);
}

// Starts a load and hands back a request holding the operation; the script later reads the result
// through BundleRequestAsset or BundleRequestAllAssets.
NuvraEngine::AssetBundleRequest* BundleLoadAssetAsync(NuvraEngine::AssetBundle* self, ScriptingStringPtr name,
                                                      System::Type* type)
{
    // The bundle and the type are both checked before the operation is created, so a raise here
    // leaves no load running without a request.
    Nuvra::AssetBundle& bundle = NativeOrRaise<Nuvra::AssetBundle>(self);
    ThrowIfNullArgument(reinterpret_cast<ScriptingObjectPtr>(type));
    const int32_t classID = GetScriptingManager().ClassIDForScriptingClass(GetScriptingClassFromType(type));
    // A null name is passed on as an empty one.
    const std::string text = name != nullptr ? Utf8Of(name) : std::string();
    // A type without a native class ID has a negative one here and is loaded as class 114 instead
    // of being refused.
    LoadAssetBundleOperation* operation =
        LoadAssetBundleOperation::Create(bundle, text.c_str(), classID >= 0 ? classID : 114, false);
    auto* request = Runtime::New<NuvraEngine::AssetBundleRequest>();
    // From here the request is the script's only way to the operation; BundleOperationOf reads it
    // back from this handle.
    request->AttachNative(operation);
    return request;
}

// The one creator of the unused-asset collection in this system asks for collection mode 1.
NuvraEngine::AsyncOperation* ResourcesUnloadUnusedAssets()
{
    auto* request = Runtime::New<NuvraEngine::AsyncOperation>();
    request->AttachNative(CreateUnloadUnusedAssetsOperation(1));
    return request;
}

NuvraEngine::Object* ResourcesGetBuiltinResource(System::Type* type, ScriptingStringPtr path)
{
    ThrowIfNullArgument(reinterpret_cast<ScriptingObjectPtr>(type));
    const std::string name = path != nullptr ? Utf8Of(path) : std::string();
    // Null was turned into an empty string above, so both are refused by this one test.
    if (name.empty())
        RaiseArgumentException("Invalid path");
    const ScriptingClassPtr klass = GetScriptingClassFromType(type);
    const int32_t classID = GetScriptingManager().ClassIDForScriptingClass(klass);
    // Unlike BundleLoadAssetAsync there is no fallback class: a type without a native class ID
    // simply finds nothing.
    if (classID < 0)
        return nullptr;
    Nuvra::Object* object = GetBuiltinResourceManager().GetResource(classID, name.c_str());
    ScriptingObjectPtr wrapper = object != nullptr ? WrapperForObject(object) : nullptr;
    // The lookup goes by class ID and name, so the wrapper is checked against the requested script
    // class as well. The cast at the end relies on this test.
    if (wrapper == nullptr || !wrapper->GetClass()->IsSubclassOf(klass))
        return nullptr;
    return reinterpret_cast<NuvraEngine::Object*>(wrapper);
}

// The lookup of LoadAssetAsync's load (the bundle's FindByPath); a null or empty name is in no bundle.
int32_t BundleContains(NuvraEngine::AssetBundle* self, ScriptingStringPtr name)
{
    const Nuvra::AssetBundle& bundle = NativeOrRaise<Nuvra::AssetBundle>(self);
    const std::string text = name != nullptr ? Utf8Of(name) : std::string();
    if (text.empty())
        return AsBoolean(false);
    const Nuvra::AssetBundle::Range found = bundle.FindByPath(text.c_str());
    // An empty range, whose two ends are equal, means the name was not found.
    return AsBoolean(found.first != found.second);
}

void BundleUnload(NuvraEngine::AssetBundle* self, int32_t unloadAllLoadedObjects)
{
    // Unloading a bundle without a native object does nothing, so a script may call it again after
    // the bundle is gone.
    if (Nuvra::AssetBundle* bundle = NativeOrNull<Nuvra::AssetBundle>(self))
        UnloadAssetBundleFiles(*bundle, unloadAllLoadedObjects != 0);
}

// The gate for the WWW getters: a null handle is the state WWWDestroy leaves behind, so using a
// request after disposal raises instead of following a null pointer.
WWW& RequestOf(NuvraEngine::WWW* self)
{
    if (self == nullptr || self->m_Ptr == nullptr)
        RaiseNullException("WWW class has already been disposed.");
    return *static_cast<WWW*>(self->m_Ptr);
}

// Creates the native request and stores it in the wrapper's handle, where RequestOf finds it.
// WWWDestroy is the counterpart that cancels and releases it.
void WWWInit(NuvraEngine::WWW* self, ScriptingStringPtr url, ByteArray* postData,
             System::ArrayOf<ScriptingStringPtr>* headers)
{
    WWW::Headers map;
    if (headers != nullptr)
    {
        // The headers come flattened as name, value, name, value. Stopping at length - 1 keeps i +
        // 1 in range: five strings give the pairs at 0 and 2, and the unpaired fifth is dropped.
        // Null strings become empty, and a repeated name keeps its last value.
        for (int32_t i = 0; i < headers->GetLength() - 1; i += 2)
            map[headers->At(i) != nullptr ? Utf8Of(headers->At(i)) : std::string()] =
                headers->At(i + 1) != nullptr ? Utf8Of(headers->At(i + 1)) : std::string();
    }
    const void* post = postData != nullptr ? static_cast<const void*>(postData->Data()) : nullptr;
    // A length of -1 marks a request without post data, which stays distinct from an empty array
    // with length 0.
    const int postLength = postData != nullptr ? postData->GetLength() : -1;
    const std::string address = url != nullptr ? Utf8Of(url) : std::string();
    self->m_Ptr = WWW::Create(address.c_str(), post, postLength, map, true);
}

// Accepts a null wrapper and an already empty handle, so a repeated destroy is harmless.
void WWWDestroy(NuvraEngine::WWW* self, int32_t cancel)
{
    if (self == nullptr)
        return;
    auto* request = static_cast<WWW*>(self->m_Ptr);
    // The handle is emptied before the request is touched, so a second call finds null and the
    // same reference is not released twice.
    self->m_Ptr = nullptr;
    if (request == nullptr)
        return;
    // Cancelling has to come before Release, since the request may no longer exist once this
    // reference is given up.
    if (cancel != 0)
        request->Cancel();
    request->Release();
}

ScriptingStringPtr WWWResponseHeaders(NuvraEngine::WWW* self)
{
    const std::string& headers = RequestOf(self).GetResponseHeaders();
    return CreateScriptingString(headers.data(), static_cast<int32_t>(headers.size()));
}

ByteArray* WWWBytes(NuvraEngine::WWW* self)
{
    WWW& request = RequestOf(self);
    if (request.GetKind() == WWW::kKindCached)
    {
        NUVRA_ERROR_MSG("WWWCached data can only be accessed using the assetBundle property!");
        return nullptr;
    }
    // Refused before the body or even its size is looked at, so a script learns nothing about data
    // it may not read. This applies to a running request too.
    if (request.GetCrossDomainAnswer() != 1)
        RaiseSecurityException("No valid crossdomain policy available to allow access");
    // A request still running without an error gives an empty array, not partial data. One that
    // failed goes on and returns whatever body it has.
    if (request.GetError() == nullptr && !request.IsFinished())
        return ByteArray::New(0);
    // A missing body counts as size zero, which also skips the copy below.
    const size_t size = request.GetData() != nullptr ? request.GetSize() : 0;
    ByteArray* bytes = ByteArray::New(static_cast<int32_t>(size));
    if (size > 0)
        std::memcpy(bytes->Data(), request.GetData(), size);
    return bytes;
}

ScriptingStringPtr WWWError(NuvraEngine::WWW* self)
{
    const char* error = RequestOf(self).GetError();
    // Null is what tells the script that there was no error; an empty string would read as an
    // error without text.
    return error != nullptr ? CreateScriptingString(error) : nullptr;
}

int32_t WWWIsDone(NuvraEngine::WWW* self)
{
    return AsBoolean(RequestOf(self).IsDone());
}

NuvraEngine::AssetBundle* WWWAssetBundle(NuvraEngine::WWW* self)
{
    WWW& request = RequestOf(self);
    // A cached download takes its own route to the bundle. The downcast relies on the kind having
    // been tested just before.
    if (request.GetKind() == WWW::kKindCached)
        return WrapperAs<NuvraEngine::AssetBundle>(GetCachedDownloadAssetBundle(static_cast<CachedWWW&>(request)));
    // Until the request has finished the script gets null, so it has to wait before reading the
    // bundle.
    if (!request.IsFinished())
        return nullptr;
    return WrapperAs<NuvraEngine::AssetBundle>(request.GetAssetBundle());
}
// A new texture from the response body on every call (the error image when it does not decode;
// the texture's default pixels while the request runs), uploaded as it is loaded, so that what the
// texture draws is the picture (the load re-initialises it, which lets its device texture go). A
// body without cross-domain permission marks the texture and withdraws screen reading for the
// rest of the process.
NuvraEngine::Texture2D* WWWGetTexture(NuvraEngine::WWW* self, int32_t markNonReadable)
{
    WWW& request = RequestOf(self);
    if (request.GetKind() == WWW::kKindCached)
    {
        NUVRA_ERROR_MSG("WWWCached data can only be accessed using the assetBundle property!");
        return nullptr;
    }
    Nuvra::Texture2D* texture = Nuvra::CreateTexture2DObject();
    if (texture == nullptr)
        return nullptr;
    // The new object is brought into its initial state first; the image load that follows works on
    // a texture that is already set up.
    texture->Reset();
    texture->OnAfterLoad(kLoadModeCreatedAtRunTime);
    if (!request.IsFinished())
    {
        // With no data passed, this takes the same load path as a finished request, so the
        // non-readable option is honoured here too.
        LoadImageIntoTextureAndApply(*texture, nullptr, 0, false, markNonReadable != 0);
    }
    else
    {
        const auto* data = static_cast<const uint8_t*>(request.GetData());
        // The size is only asked for when there is a body; a finished request without one is
        // loaded as null with size 0.
        LoadImageIntoTextureAndApply(*texture, data, data != nullptr ? request.GetSize() : 0, false,
                                     markNonReadable != 0);
        // WWWBytes raises in this case, but a texture may still be shown, so it is returned with
        // reading turned off. Screen reading goes as well, since the drawn picture could otherwise
        // be read back from the screen.
        if (request.GetCrossDomainAnswer() != 1)
        {
            texture->SetReadAllowed(false);
            DisallowScreenReading();
        }
    }
    return WrapperAs<NuvraEngine::Texture2D>(texture);
}
} // namespace

void RegisterLoadingInternalCalls()
{
    // The casts erase the signatures, so parameters and return types must be kept in step with the
    // script declarations by hand. Bool values cross this boundary as int32_t, as in WWWIsDone and
    // BundleUnload.
    static const InternalCallEntry entries[] = {
        {"NuvraEngine.Resources::Load", reinterpret_cast<const void*>(&ResourcesLoad)},
        {"NuvraEngine.Resources::LoadAll", reinterpret_cast<const void*>(&ResourcesLoadAll)},
        {"NuvraEngine.Resources::UnloadAsset", reinterpret_cast<const void*>(&ResourcesUnloadAsset)},
        {"NuvraEngine.Resources::UnloadUnusedAssets", reinterpret_cast<const void*>(&ResourcesUnloadUnusedAssets)},
        {"NuvraEngine.Resources::GetBuiltinResource", reinterpret_cast<const void*>(&ResourcesGetBuiltinResource)},
        {"NuvraEngine.TextAsset::get_text", reinterpret_cast<const void*>(&TextAssetGetText)},
        {"NuvraEngine.TextAsset::get_bytes", reinterpret_cast<const void*>(&TextAssetGetBytes)},
        {"NuvraEngine.AssetBundleCreateRequest::get_assetBundle", reinterpret_cast<const void*>(&CreateRequestBundle)},
        {"NuvraEngine.AssetBundleCreateRequest::DisableCompatibilityChecks",
         reinterpret_cast<const void*>(&CreateRequestDisableChecks)},
        {"NuvraEngine.AssetBundleRequest::get_asset", reinterpret_cast<const void*>(&BundleRequestAsset)},
        {"NuvraEngine.AssetBundleRequest::get_allAssets", reinterpret_cast<const void*>(&BundleRequestAllAssets)},
        {"NuvraEngine.AssetBundle::LoadAssetAsync_Internal", reinterpret_cast<const void*>(&BundleLoadAssetAsync)},
        {"NuvraEngine.AssetBundle::Contains", reinterpret_cast<const void*>(&BundleContains)},
        {"NuvraEngine.AssetBundle::Unload", reinterpret_cast<const void*>(&BundleUnload)},
        {"NuvraEngine.WWW::InitWWW", reinterpret_cast<const void*>(&WWWInit)},
        {"NuvraEngine.WWW::DestroyWWW", reinterpret_cast<const void*>(&WWWDestroy)},
        {"NuvraEngine.WWW::get_responseHeadersString", reinterpret_cast<const void*>(&WWWResponseHeaders)},
        {"NuvraEngine.WWW::get_bytes", reinterpret_cast<const void*>(&WWWBytes)},
        {"NuvraEngine.WWW::get_error", reinterpret_cast<const void*>(&WWWError)},
        {"NuvraEngine.WWW::get_isDone", reinterpret_cast<const void*>(&WWWIsDone)},
        {"NuvraEngine.WWW::get_assetBundle", reinterpret_cast<const void*>(&WWWAssetBundle)},
        {"NuvraEngine.WWW::GetTexture", reinterpret_cast<const void*>(&WWWGetTexture)},
    };
    RegisterInternalCallEntries(entries);
}
} // namespace Scripting::Bindings
