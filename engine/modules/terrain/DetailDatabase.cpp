#include "engine/modules/terrain/DetailDatabase.h"

#include "engine/core/Math/ColorTransfer.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/terrain/TerrainTransfer.h"
#include "engine/modules/terrain/TreeDatabase.h"

namespace Nuvra
{
namespace
{
void TransferPrototype(Transfer& transfer, DetailPrototype& p)
{
    TerrainTransfer::Struct(transfer, kTransferElementName, "DetailPrototype", 0, [&] {
        transfer.SetVersion(2);
        TransferPPtr(transfer, "prototype", "PPtr<GameObject>", p.prototype);
        TransferPPtr(transfer, "prototypeTexture", "PPtr<Texture2D>", p.prototypeTexture);
        if (transfer.IsRemapping())
            return;
        TransferField(transfer, "minWidth", p.minWidth);
        TransferField(transfer, "maxWidth", p.maxWidth);
        TransferField(transfer, "minHeight", p.minHeight);
        TransferField(transfer, "maxHeight", p.maxHeight);
        TransferField(transfer, "noiseSpread", p.noiseSpread);
        TransferField(transfer, "bendFactor", p.bendFactor);
        TransferColorRGBAf(transfer, "healthyColor", p.healthyColor, kTransferMetaCompactValue);
        TransferColorRGBAf(transfer, "dryColor", p.dryColor, kTransferMetaCompactValue);
        TransferField(transfer, "lightmapFactor", p.lightmapFactor);
        TransferField(transfer, "renderMode", p.renderMode);
        TransferField(transfer, "usePrototypeMesh", p.usePrototypeMesh);
        // A prototype stored before the mesh switch existed uses its mesh when it has one.
        if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
            p.usePrototypeMesh = IsObjectAvailable(p.prototype) ? 1 : 0;
    });
}
} // namespace

void DetailDatabase::Transfer(::Transfer& transfer)
{
    transfer.SetVersion(2);
    if (transfer.IsRemapping())
    {
        TerrainTransfer::StructArray(transfer, "m_DetailPrototypes", m_DetailPrototypes, 0,
                                     [&](DetailPrototype& p) { TransferPrototype(transfer, p); });
        m_Trees->Transfer(transfer);
        TerrainTransfer::StructArray(transfer, "m_PreloadTextureAtlasData", m_PreloadTextureAtlasData, 0,
                                     [&](int32_t& t) { TransferPPtr(transfer, kTransferElementName, "PPtr<Texture2D>", t); });
        return;
    }
    TerrainTransfer::StructArray(transfer, "m_Patches", m_Patches, 0, [&](DetailPatch& patch) {
        TerrainTransfer::Struct(transfer, kTransferElementName, "DetailPatch", 0, [&] {
            TerrainTransfer::Struct(transfer, "bounds", "AABB", 0, [&] {
                TransferVector3f(transfer, "m_Center", patch.bounds.m_Center);
                TransferVector3f(transfer, "m_Extent", patch.bounds.m_Extent);
            });
            TransferArrayField(transfer, "layerIndices", patch.layerIndices);
            transfer.Align();
            TransferArrayField(transfer, "numberOfObjects", patch.numberOfObjects);
            transfer.Align();
        });
    });
    TerrainTransfer::StructArray(transfer, "m_DetailPrototypes", m_DetailPrototypes, 0,
                                 [&](DetailPrototype& p) { TransferPrototype(transfer, p); });
    TransferField(transfer, "m_PatchCount", m_PatchCount);
    TransferField(transfer, "m_PatchSamples", m_PatchSamples);
    TerrainTransfer::StructArray(transfer, "m_RandomRotations", m_RandomRotations, 0,
                                 [&](Vector3f& v) { TransferVector3f(transfer, kTransferElementName, v); });
    TransferColorRGBAf(transfer, "WavingGrassTint", m_WavingGrassTint, kTransferMetaCompactValue);
    TransferField(transfer, "m_WavingGrassStrength", m_WavingGrassStrength);
    TransferField(transfer, "m_WavingGrassAmount", m_WavingGrassAmount);
    TransferField(transfer, "m_WavingGrassSpeed", m_WavingGrassSpeed);
    m_Trees->Transfer(transfer);
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
        m_Trees->SetIgnorePrefabScale();
    TerrainTransfer::StructArray(transfer, "m_PreloadTextureAtlasData", m_PreloadTextureAtlasData, 0,
                                 [&](int32_t& t) { TransferPPtr(transfer, kTransferElementName, "PPtr<Texture2D>", t); });
}
} // namespace Nuvra
