/*
 * Serializes a manifest that numbers bundles and gives each number a name, a hash and a set of
 * dependencies. The maps are held as vectors of pairs, and one template walks them for reading,
 * writing and type-tree building, calling a visitor for each pair. TransferFields supplies the
 * visitors, and the order of its calls is the stored field order.
 */
#include "engine/serialize/assets/AssetBundleManifest.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"

namespace Nuvra
{
namespace
{
// Opens a "map" or "set" field's array: the element count (1 for a type tree), the elements
// resized for a reader. False when a safe reader finds no such field.
template <class Element, class Visit>
void TransferManifestArray(Transfer& transfer, const char* name, const char* typeName, std::vector<Element>& values,
                           Visit visit)
{
    if (!transfer.BeginField(name, typeName, 0))
        return;
    const bool building = transfer.IsBuildingTypeTree();
    // Building a type tree needs one element to describe the layout, whatever the vector holds.
    int32_t size = building ? 1 : int32_t(values.size());
    if (transfer.BeginArray(size, 0))
    {
        if (building)
            size = 1;
        // Old content is dropped and fresh elements are made before the visits, so a part that is
        // not found in the data keeps its default. A negative count gives an empty vector.
        if (transfer.IsReading())
            values.assign(size_t(size < 0 ? 0 : size), Element());
        // Visited in place of a real element when a type tree is built from an empty vector.
        Element prototype{};
        for (int32_t k = 0; k < size; ++k)
            visit(k < int32_t(values.size()) ? values[size_t(k)] : prototype);
        transfer.EndArray();
    }
    transfer.EndField();
}

void TransferManifestIndexSet(Transfer& transfer, const char* name, std::vector<int32_t>& values)
{
    // "set" is only the stored type name: the values stay in a plain vector, and nothing here
    // sorts them or removes duplicates.
    TransferArrayField(transfer, name, values, 0, 0, TransferTypeName::kInt, "set");
}
} // namespace

AssetBundleManifest::AssetBundleManifest(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    SetHideFlags(61);
}

AssetBundleManifest::~AssetBundleManifest() = default;

void AssetBundleManifest::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    TransferManifestArray(transfer, "AssetBundleNames", "map", m_AssetBundleNames,
                          [&](std::pair<int32_t, EngineString>& entry) {
                              // Returning leaves only the visitor, so the walk goes on with the
                              // next element.
                              if (!transfer.BeginField("data", "pair", 0))
                                  return;
                              TransferField(transfer, "first", entry.first);
                              TransferField(transfer, "second", entry.second);
                              transfer.EndField();
                          });
    TransferManifestIndexSet(transfer, "AssetBundlesWithVariant", m_AssetBundlesWithVariant);
    TransferManifestArray(transfer, "AssetBundleInfos", "map", m_AssetBundleInfos,
                          [&](std::pair<int32_t, AssetBundleInfo>& entry) {
                              if (!transfer.BeginField("data", "pair", 0))
                                  return;
                              TransferField(transfer, "first", entry.first);
                              // The inner field is closed only if it was opened, while the pair
                              // around it is closed in both cases, which keeps begin and end calls
                              // balanced.
                              if (transfer.BeginField("second", "AssetBundleInfo", 0))
                              {
                                  TransferHash128(transfer, "AssetBundleHash", entry.second.hash);
                                  TransferManifestIndexSet(transfer, "AssetBundleDependencies",
                                                           entry.second.dependencies);
                                  transfer.EndField();
                              }
                              transfer.EndField();
                          });
}

void AssetBundleManifest::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "AssetBundleManifest",
                          int32_t(sizeof(AssetBundleManifest)), &ProduceObjectOfClass<AssetBundleManifest>, false);
}
} // namespace Nuvra
