/*
 * Keeps one bundle in file-level state and serves named asset loads from it through routines.
 * Install gives ResUpdateMgr two hooks: one creates a ShippedAssetRoutine per load, the other
 * answers whether a name may be found. The first routine to run starts the download and later
 * turns it into a bundle or a failure; routines started meanwhile poll g_Shipped. The installation
 * number each routine remembers cuts off a waiting load whose bundle was replaced.
 */
#include "game/framework/update/ShippedBundleAssets.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/serialize/DataFileFailures.h"
#include "engine/scripting/api/core/Resources.h"
#include "engine/scripting/api/web/WWW.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <string>

namespace
{
// What the installed source holds, kept alive by handles: the address, the fetch while it runs,
// then the bundle (or the fact that the fetch failed).
struct ShippedBundle
{
    // The three handles are 0 while unset, and FreeHandle puts them back to 0.
    uint32_t url = 0;
    uint32_t fetch = 0;
    uint32_t bundle = 0;
    bool failed = false;
    bool installed = false;
};
ShippedBundle g_Shipped;
// Counts the installations: a load started under an earlier one (its bundle since uninstalled)
// takes nothing from the current one.
uint32_t g_Installation = 0;

void FreeHandle(uint32_t& handle)
{
    Runtime::GCHandle::Free(handle);
    handle = 0;
}

NuvraEngine::WWW* Fetch()
{
    return static_cast<NuvraEngine::WWW*>(Runtime::GCHandle::GetTarget(g_Shipped.fetch));
}

NuvraEngine::AssetBundle* Bundle()
{
    return static_cast<NuvraEngine::AssetBundle*>(Runtime::GCHandle::GetTarget(g_Shipped.bundle));
}

// Takes the finished fetch's bundle (once); false when there is none.
bool TakeFetchedBundle()
{
    // Without a pending fetch the answer is just whether a live bundle is held.
    NuvraEngine::WWW* request = Fetch();
    if (request == nullptr)
        return NuvraEngine::Object::op_Implicit(Bundle());
    System::String* error = request->get_error();
    const bool failed = error != nullptr && error->GetLength() > 0;
    NuvraEngine::AssetBundle* bundle = failed ? nullptr : request->get_assetBundle();
    request->Dispose();
    // A waiting load takes a missing fetch without a bundle as the end. The bundle handle or
    // failed is set before this function returns, so waiting loads do not see the gap.
    FreeHandle(g_Shipped.fetch);
    if (!NuvraEngine::Object::op_Implicit(bundle))
    {
        // Lasts until the next Install or Uninstall: later loads end at once with null, and no
        // second download is tried.
        g_Shipped.failed = true;
        auto* url = static_cast<System::String*>(Runtime::GCHandle::GetTarget(g_Shipped.url));
        NuvraEngine::Debug::LogError(System::String::Concat(
            System::String::Concat(System::String::NewUtf8(ShippedBundleAssets::kNotFetchedText), url),
            failed ? System::String::Concat(System::String::NewUtf8(": "), error)
                   : System::String::NewUtf8(": not a bundle")));
        // A bundle the application ships is one of its data files: the run ends as a failed one
        // (the line above names it and the reason).
        const std::string path = url != nullptr ? ResPath::FilePathOfFileUrl(url->ToUtf8()) : "";
        if (!path.empty())
            KeepDataFileFailure(path, failed ? error->ToUtf8() : "not a bundle");
        return false;
    }
    g_Shipped.bundle = Runtime::GCHandle::New(bundle);
    return true;
}

System::Collections::IEnumerator* ShippedAssetSource(System::String* name, Runtime::Class*, ObjectHolder* holder)
{
    // The requested class is dropped; LoadFromBundle asks for NuvraEngine::Object, so the name
    // alone selects the asset.
    return Runtime::New<ShippedAssetRoutine>(name, holder);
}

bool ShippedAssetLookup(System::String* name)
{
    return ShippedBundleAssets::MayHold(name);
}
} // namespace

void ShippedBundleAssets::Install(System::String* bundleUrl)
{
    // Ends an earlier installation before its url handle is overwritten. No download starts here.
    Uninstall();
    // Installing the same address again counts too: a load that began waiting under number 1 and
    // resumes under 2 ends with null.
    ++g_Installation;
    g_Shipped.url = Runtime::GCHandle::New(bundleUrl);
    g_Shipped.installed = true;
    ResUpdateMgr::SetAssetRoutineSource(&ShippedAssetSource);
    ResUpdateMgr::SetAssetLookup(&ShippedAssetLookup);
}

void ShippedBundleAssets::Uninstall()
{
    // With nothing installed, an asset routine source set by other code is left in place.
    if (!g_Shipped.installed)
        return;
    ResUpdateMgr::SetAssetRoutineSource(nullptr);
    // The request and the bundle are reached through their handles, so both are ended before the
    // handles are freed.
    if (NuvraEngine::WWW* request = Fetch())
        request->Dispose();
    if (NuvraEngine::AssetBundle* bundle = Bundle(); NuvraEngine::Object::op_Implicit(bundle))
        bundle->Unload(false);
    FreeHandle(g_Shipped.fetch);
    FreeHandle(g_Shipped.bundle);
    FreeHandle(g_Shipped.url);
    // g_Installation is kept out of this reset: if it restarted at 0, an old load could match a
    // new installation.
    g_Shipped = ShippedBundle{};
}

bool ShippedBundleAssets::IsInstalled()
{
    return g_Shipped.installed;
}

bool ShippedBundleAssets::MayHold(System::String* name)
{
    if (!g_Shipped.installed)
        return true;
    if (g_Shipped.failed)
        return false;
    NuvraEngine::AssetBundle* bundle = Bundle();
    return !NuvraEngine::Object::op_Implicit(bundle) || bundle->Contains(name);
}

System::String* ShippedBundleAssets::GetBundleUrl()
{
    return g_Shipped.installed ? static_cast<System::String*>(Runtime::GCHandle::GetTarget(g_Shipped.url)) : nullptr;
}

bool ShippedAssetRoutine::MoveNext()
{
    current = nullptr;
    switch (step)
    {
    case 0:
        // The final step is set first, so the early returns and the throw leave a finished
        // routine; paths that go on set step again.
        step = 3;
        if (holder == nullptr)
            Runtime::ThrowNullReference();
        holder->set_Value(nullptr);
        installation = g_Installation;
        if (!g_Shipped.installed || g_Shipped.failed)
            return false;
        if (NuvraEngine::Object::op_Implicit(Bundle()))
            return LoadFromBundle();
        if (Fetch() == nullptr)
        {
            // This load fetches the bundle and waits for the download; the others look each
            // frame until it is taken.
            g_Shipped.fetch = Runtime::GCHandle::New(Runtime::New<NuvraEngine::WWW>(
                static_cast<System::String*>(Runtime::GCHandle::GetTarget(g_Shipped.url))));
            fetching = true;
            current = Fetch();
        }
        step = 1;
        return true;
    case 1:
        step = 3;
        // Another bundle installed meanwhile: its fetch and bundle are not this load's.
        if (!g_Shipped.installed || installation != g_Installation)
            return false;
        // Only the load that started the fetch yielded the request itself, so it alone takes the
        // result.
        if (fetching)
            return TakeFetchedBundle() && LoadFromBundle();
        if (NuvraEngine::Object::op_Implicit(Bundle()))
            return LoadFromBundle();
        // With no bundle, a failure or a missing fetch means nothing more will come. Otherwise
        // step goes back to 1 and the load looks again when next resumed.
        if (g_Shipped.failed || Fetch() == nullptr)
            return false;
        step = 1;
        return true;
    case 2:
        step = 3;
        holder->set_Value(loading->get_asset());
        loading = nullptr;
        return false;
    default: return false;
    }
}

// Callers check for a live bundle first, as Bundle() is used unchecked here. The true it returns
// becomes MoveNext's own result, with the request as current and step 2 set to collect the asset.
bool ShippedAssetRoutine::LoadFromBundle()
{
    loading = Bundle()->LoadAssetAsync(name, Runtime::ClassOf<NuvraEngine::Object>()->GetTypeObject());
    current = loading;
    step = 2;
    return true;
}

void ShippedAssetRoutine::RegisterClass(Runtime::ClassBuilder<ShippedAssetRoutine>& builder)
{
    builder.Field("name", &ShippedAssetRoutine::name);
    builder.Field("holder", &ShippedAssetRoutine::holder);
    builder.Field("loading", &ShippedAssetRoutine::loading);
    builder.Field("current", &ShippedAssetRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&ShippedAssetRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ShippedAssetRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
