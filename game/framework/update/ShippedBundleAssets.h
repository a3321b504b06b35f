// ShippedBundleAssets: the typed asset loads by name (ResUpdateMgr::LoadAssetRoutine) served from
// one bundle the application ships, for a run whose content lists name none of its assets (no
// content update, or one whose lists leave those assets out). Install takes the bundle's address
// (ResPath::AppFileUrl of its file, or any address the engine's download reaches) and makes it
// the asset routine source; the first load fetches the bundle once (the others wait for that
// fetch) and every load then loads its asset from it asynchronously, null for a name the bundle
// lacks. A bundle that cannot be fetched is logged once with its address and every load gets
// null. Uninstall restores the resource manager's loads and unloads the bundle (objects loaded
// from it stay); a load still waiting then (for an earlier bundle's fetch) gets null and leaves
// the next installation's fetch to that one's loads. The installed source answers the asset
// loads' lookup (ResUpdateMgr::MayHoldAsset) from the fetched bundle. Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class AssetBundleRequest;
} // namespace NuvraEngine
namespace Runtime
{
class Class;
template <class T>
class ClassBuilder;
} // namespace Runtime
namespace System
{
class String;
}

class ObjectHolder;

class ShippedBundleAssets
{
public:
    static void Install(System::String* bundleUrl);
    static void Uninstall();
    static bool IsInstalled();
    // Whether a load of the name can find an asset (the asset loads' lookup while installed):
    // false once the bundle could not be fetched, or when the fetched bundle lacks the name; true
    // before the fetch ends (the load tells) and while nothing is installed.
    static bool MayHold(System::String* name);
    // The installed bundle's address; null when none is installed.
    static System::String* GetBundleUrl();
    static constexpr const char* kNotFetchedText = "Shipped bundle not fetched: ";
};

// One load of ShippedBundleAssets.
class ShippedAssetRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    ShippedAssetRoutine() {}
    ShippedAssetRoutine(System::String* assetName, ObjectHolder* result) : name(assetName), holder(result) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<ShippedAssetRoutine>& builder);

private:
    bool LoadFromBundle();

    System::String* name = nullptr;
    ObjectHolder* holder = nullptr;
    NuvraEngine::AssetBundleRequest* loading = nullptr;
    System::Object* current = nullptr;
    int32_t step = 0;
    // This load started the bundle's fetch.
    bool fetching = false;
    // The installation the load started under; a load resumed after another bundle was installed
    // gets none (and leaves the new bundle's fetch to its own loads).
    uint32_t installation = 0;
};
