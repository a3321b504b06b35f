// `Nuvra::NavMeshData` (class 238 "NavMeshData", base NamedObject): one baked navigation mesh as
// an asset: the tile blobs in the stored tile layout (mesh/NavMeshTypes.h), the five bake
// parameters, the height meshes and terrain references of the exact ground height, and the
// automatic off-mesh links of the bake. The data is final once read; the asset never loads itself
// into the navigation manager (the scene's settings do), and it unloads its surfaces from the
// manager before it goes, because the mesh uses its tile blobs in place. Main thread only.
#pragma once

#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/NamedObject.h"
#include "engine/modules/navigation/mesh/HeightMeshQuery.h"
#include "engine/modules/navigation/mesh/NavMeshTypes.h"

#include <cstdint>
#include <vector>

namespace Nuvra
{
struct NavMeshTileData
{
    std::vector<uint8_t> m_MeshData; // empty: skipped at load
};

struct AutoOffMeshLinkData
{
    Vector3f m_Start{};
    Vector3f m_End{};
    float m_Radius = 0.0f;
    uint16_t m_LinkType = 0;
    uint8_t m_Area = 0;
    uint8_t m_LinkDirection = 0; // bit 0: both directions
};

class NavMeshData : public NamedObject
{
public:
    static constexpr int32_t kClassID = 238;

    NavMeshData(MemLabel label, ObjectCreationMode mode);
    ~NavMeshData() override;

    // Unloads every surface of this asset from the navigation manager.
    void CleanupBeforeDestroy() override;
    int32_t GetClassID() const override { return kClassID; }
    // "m_NavMeshTiles", "m_NavMeshParams", "m_Heightmaps", "m_HeightMeshes", "m_OffMeshLinks".
    // Each tile's bytes are padded to 4. Read from the other byte order, every non-empty tile is
    // converted to this machine's order after it is read; a failing conversion is reported and
    // reading goes on.
    void TransferFields(Transfer& transfer) override;

    static void RegisterClassRecord();

    NavMeshParams m_NavMeshParams{};
    std::vector<NavMeshTileData> m_NavMeshTiles;
    std::vector<HeightmapData> m_Heightmaps;
    std::vector<HeightMeshData> m_HeightMeshes;
    std::vector<AutoOffMeshLinkData> m_OffMeshLinks;
};
} // namespace Nuvra
