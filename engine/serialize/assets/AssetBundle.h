// `Nuvra::AssetBundle` (class 142 "AssetBundle", base NamedObject): the object that stands for one
// loaded bundle. It is stored in the bundle's main serialized file and lists the bundle's named
// assets (the container: lower-case "/" paths to assets, one key possibly naming several), the
// main asset and the preload table (for every asset, its slice of objects to load with it). At
// run time it retains the web stream whose files it uses.
//
// Serialized (type version 3) after "m_Name": "m_PreloadTable" (vector of "PPtr<Object>"),
// "m_Container" ("map" of "pair" {"first" "string", "second" "AssetInfo"}), "m_MainAsset"
// ("AssetInfo": "preloadIndex" "int", "preloadSize" "int", "asset" "PPtr<Object>"),
// "m_RuntimeCompatibility" ("unsigned int"), "m_AssetBundleName" ("string"), "m_Dependencies"
// (vector of "string"), "m_IsStreamedSceneAssetBundle" ("bool"), then 4-byte alignment. Every read
// starts by marking the bundle outdated (compatibility 0); a stored layout of version 1 (container
// of plain pointers) or 2 (no compatibility field) stays outdated.
//
// Owned by the object registry; main thread, except that the loading thread reads the container
// and the preload table while sorting a load (the bundle registry keeps bundles from being
// unregistered during a sort).
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Strings/EngineString.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class WebStream;

namespace Nuvra
{
struct AssetInfo
{
    int32_t preloadIndex = 0;
    int32_t preloadSize = 0;
    // Instance ID of the asset.
    int32_t asset = 0;
};

class AssetBundle : public NamedObject
{
public:
    static constexpr int32_t kClassID = 142;
    static constexpr uint32_t kHideFlags = 61;
    using Container = std::multimap<std::string, AssetInfo>;
    using Range = std::pair<Container::const_iterator, Container::const_iterator>;

    AssetBundle(MemLabel label, ObjectCreationMode mode);
    // Releases the web stream.
    ~AssetBundle() override;

    // Leaves the bundle registry however the object is destroyed, so no entry outlives it.
    void CleanupBeforeDestroy() override;
    bool QueryClassFlag() const override { return true; }
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    // Exact (lower-cased, "\" as "/") key, else, for a name without "/", the first key whose
    // last component matches (with its extension when the name has one).
    Range FindByPath(const char* name) const;
    Range GetAllEntries() const { return Range(m_Container.begin(), m_Container.end()); }
    void AppendPreloadSlice(int32_t index, int32_t count, DynamicArray<int32_t>& list) const;
    // What a request for the main asset must load; reports a bundle without main asset.
    void AppendMainAssetPreload(DynamicArray<int32_t>& list) const;
    // The slices of every entry of that asset; true when one matched.
    bool AppendPreloadSliceForAsset(int32_t instanceID, DynamicArray<int32_t>& list) const;
    // A streamed-scene bundle's scene names (last key component without extension).
    void GetSceneNames(std::vector<std::string>& names) const;

    // Retains the stream (releasing the previous one).
    void SetWebStream(WebStream* stream);
    WebStream* GetWebStream() const { return m_WebStream; }

    uint32_t m_RuntimeCompatibility = 1;
    AssetInfo m_MainAsset;
    DynamicArray<int32_t> m_PreloadTable;
    Container m_Container;
    EngineString m_AssetBundleName;
    std::vector<EngineString> m_Dependencies;
    bool m_IsStreamedSceneAssetBundle = false;

    // Load requests over the bundle not yet completed, and an unload asked for meanwhile (-1
    // none, else whether loaded objects go too): the unload runs when the last request completes.
    int32_t m_PendingRequests = 0;
    int32_t m_DeferredUnload = -1;

    static void RegisterClassRecord();

private:
    WebStream* m_WebStream = nullptr;
};
} // namespace Nuvra
