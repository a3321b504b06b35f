// `Nuvra::AssetBundleManifest` (class 290 "AssetBundleManifest", base NamedObject): what a bundle
// build writes beside its bundles: bundle names by index, the indices of bundles with variants,
// and per bundle index its content hash and the indices it depends on. Nothing in the engine
// queries it; scripts load it like any asset.
//
// Serialized after "m_Name": "AssetBundleNames" ("map" of "pair" {"first" "int", "second"
// "string"}), "AssetBundlesWithVariant" ("set" of "int"), "AssetBundleInfos" ("map" of "pair"
// {"first" "int", "second" "AssetBundleInfo" {"AssetBundleHash" "Hash128",
// "AssetBundleDependencies" "set" of "int"}}). Maps and sets are kept as arrays in the order read;
// a safe read leaves absent fields as they are.
//
// Owned by the object registry; main thread.
#pragma once

#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/core/Utilities/Hash128.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Nuvra
{
struct AssetBundleInfo
{
    Hash128 hash;
    std::vector<int32_t> dependencies;
};

class AssetBundleManifest : public NamedObject
{
public:
    static constexpr int32_t kClassID = 290;

    AssetBundleManifest(MemLabel label, ObjectCreationMode mode);
    ~AssetBundleManifest() override;

    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    std::vector<std::pair<int32_t, AssetBundleInfo>> m_AssetBundleInfos;
    std::vector<std::pair<int32_t, EngineString>> m_AssetBundleNames;
    std::vector<int32_t> m_AssetBundlesWithVariant;

    static void RegisterClassRecord();
};
} // namespace Nuvra
