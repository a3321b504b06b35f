/*
 * Transfers a baked navigation mesh, with one set of functions serving reading, writing and
 * type-tree building. Small templates open and close fields and arrays, and the functions for
 * tiles, height meshes, terrain references and links are built from them. Tile blobs are the
 * special case: they pass through as raw bytes, so data from the other byte order is converted in
 * a separate step once a blob is complete. Before the asset is destroyed, its surfaces are taken
 * out of the navigation manager.
 */
#include "engine/modules/navigation/NavMeshData.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/navigation/NavigationManager.h"
#include "engine/modules/navigation/mesh/NavMesh.h"

#include <type_traits>

namespace Nuvra
{
namespace
{
// The two overloads hide that `std::vector` and `DynamicArray` spell their resize differently, so
// `TransferStructArray` can take either.
template <class T>
void ResizeTo(std::vector<T>& items, size_t n)
{
    items.resize(n);
}
template <class T>
void ResizeTo(DynamicArray<T>& items, size_t n)
{
    items.Resize(n);
}

// A "vector" field of structured elements: `element` opens and closes each "data" field. A
// reader resizes to the stored count first (already bounded by the data left); the type-tree
// build visits one prototype.
template <class Container, class Element>
void TransferStructArray(Transfer& transfer, const char* name, Container& items, uint32_t metaFlags, Element element)
{
    if (!transfer.BeginField(name, TransferTypeName::kVector, metaFlags))
        return;
    const bool building = transfer.IsBuildingTypeTree();
    int32_t size = building ? 1 : static_cast<int32_t>(items.size());
    if (transfer.BeginArray(size, 0))
    {
        if (building)
        {
            // A local element describes the layout, so building the type tree works for an empty
            // container and leaves the real items alone.
            std::remove_reference_t<decltype(items[0])> prototype{};
            element(prototype);
        }
        else
        {
            // A negative stored count is read as an empty array.
            if (transfer.IsReading())
                ResizeTo(items, static_cast<size_t>(size < 0 ? 0 : size));
            for (size_t i = 0; i < items.size(); ++i)
                element(items[i]);
        }
        transfer.EndArray();
    }
    transfer.EndField();
}

// `fields` runs only between a successful open and its close, so a field that cannot be opened
// leaves the target's values as they are.
template <class Fn>
void TransferStruct(Transfer& transfer, const char* typeName, uint32_t metaFlags, Fn fields)
{
    if (!transfer.BeginField(kTransferElementName, typeName, metaFlags))
        return;
    fields();
    transfer.EndField();
}

// Converts one blob in place. If the header step fails, the sections are left as read, because
// their sizes come from the header. Either failure is logged and the caller goes on with the next
// tile.
void ToMachineOrder(std::vector<uint8_t>& data)
{
    // The header first (it accepts either order), then the sections, which need a native header.
    // A blob shorter than a header cannot be converted (and is refused at load).
    if (data.size() < sizeof(dtTileHeader) || !dtNavMeshHeaderSwapEndian(data.data()))
    {
        NUVRA_ERROR_MSG("!dtNavMeshHeaderSwapEndian (&data[0])");
        return;
    }
    if (!dtNavMeshDataSwapEndian(data.data(), static_cast<int32_t>(data.size())))
        NUVRA_ERROR_MSG("!dtNavMeshDataSwapEndian (&data[0], data.size ())");
}

void TransferTile(Transfer& transfer, NavMeshTileData& tile)
{
    // The type-tree build marks the aligned "Array" node and the nodes enclosing it itself (from
    // the `Align` inside "m_MeshData").
    TransferStruct(transfer, "NavMeshTileData", 0, [&] {
        if (!transfer.BeginField("m_MeshData", TransferTypeName::kVector, 0))
            return;
        const bool building = transfer.IsBuildingTypeTree();
        int32_t size = building ? 1 : static_cast<int32_t>(tile.m_MeshData.size());
        if (transfer.BeginArray(size, 0))
        {
            if (building)
            {
                // One byte stands for the element type in the type tree.
                uint8_t prototype = 0;
                TransferArrayElements(transfer, &prototype, 1);
            }
            else
            {
                // The buffer gets its full size first, because the bytes are then read into it as
                // one block.
                if (transfer.IsReading())
                    tile.m_MeshData.assign(static_cast<size_t>(size < 0 ? 0 : size), 0);
                // An empty vector need not have a buffer to point at, so the block transfer is
                // skipped.
                if (!tile.m_MeshData.empty())
                    TransferArrayElements(transfer, tile.m_MeshData.data(), static_cast<int32_t>(tile.m_MeshData.size()));
            }
            transfer.EndArray();
        }
        // Pads after the bytes so that what follows starts on a multiple of 4: a blob of 5 bytes
        // is followed by 3 of padding.
        transfer.Align();
        transfer.EndField();
        // Transferring single bytes swaps nothing, so the larger values inside the blob still have
        // the writer's order at this point. The conversion needs the whole blob and therefore
        // comes after the field is closed.
        if (transfer.IsReading() && transfer.NeedsSwapBytes() && !tile.m_MeshData.empty())
            ToMachineOrder(tile.m_MeshData);
    });
}

void TransferParams(Transfer& transfer, NavMeshParams& params)
{
    if (!transfer.BeginField("m_NavMeshParams", "NavMeshParams", 0))
        return;
    TransferField(transfer, "tileSize", params.tileSize);
    TransferField(transfer, "walkableHeight", params.walkableHeight);
    TransferField(transfer, "walkableRadius", params.walkableRadius);
    TransferField(transfer, "walkableClimb", params.walkableClimb);
    TransferField(transfer, "cellSize", params.cellSize);
    transfer.EndField();
}

// `terrainData` is an object reference, so it is also visited by the remapping branch of
// `NavMeshData::TransferFields`; a reference added here has to be added there.
void TransferHeightmap(Transfer& transfer, HeightmapData& heightmap)
{
    TransferStruct(transfer, "HeightmapData", 0, [&] {
        TransferVector3f(transfer, "position", heightmap.position);
        TransferPPtr(transfer, "terrainData", "PPtr<Object>", heightmap.terrainData);
    });
}

// Vertices and indices are plain values, so their callbacks open the element field directly, while
// nodes are structures and go through `TransferStruct`. The bounds are transferred as stored and
// not recomputed from the vertices.
void TransferHeightMesh(Transfer& transfer, HeightMeshData& mesh)
{
    TransferStruct(transfer, "HeightMeshData", 0, [&] {
        TransferStructArray(transfer, "m_Vertices", mesh.m_Vertices, 0,
                            [&](Vector3f& v) { TransferVector3f(transfer, kTransferElementName, v); });
        TransferStructArray(transfer, "m_Indices", mesh.m_Indices, 0,
                            [&](int32_t& i) { TransferField(transfer, kTransferElementName, i); });
        if (transfer.BeginField("m_Bounds", "AABB", 0))
        {
            TransferVector3f(transfer, "m_Center", mesh.m_Bounds.m_Center);
            TransferVector3f(transfer, "m_Extent", mesh.m_Bounds.m_Extent);
            transfer.EndField();
        }
        TransferStructArray(transfer, "m_Nodes", mesh.m_Nodes, 0, [&](HeightMeshBVNode& node) {
            TransferStruct(transfer, "HeightMeshBVNode", 0, [&] {
                TransferVector3f(transfer, "min", node.min);
                TransferVector3f(transfer, "max", node.max);
                TransferField(transfer, "i", node.i);
                TransferField(transfer, "n", node.n);
            });
        });
    });
}

// The fields add up to 32 bytes (two vectors of 12, a float of 4, then 2 + 1 + 1), so consecutive
// links stay on 4-byte boundaries without an `Align`.
void TransferLink(Transfer& transfer, AutoOffMeshLinkData& link)
{
    TransferStruct(transfer, "AutoOffMeshLinkData", 0, [&] {
        TransferVector3f(transfer, "m_Start", link.m_Start);
        TransferVector3f(transfer, "m_End", link.m_End);
        TransferField(transfer, "m_Radius", link.m_Radius);
        TransferField(transfer, "m_LinkType", link.m_LinkType);
        TransferField(transfer, "m_Area", link.m_Area);
        TransferField(transfer, "m_LinkDirection", link.m_LinkDirection);
    });
}
} // namespace

NavMeshData::NavMeshData(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

NavMeshData::~NavMeshData() = default;

void NavMeshData::CleanupBeforeDestroy()
{
    // Must happen while the tile vectors are still alive, since the loaded mesh points into them.
    // Without a manager there is nothing to unload.
    if (NavigationManager* manager = GetNavigationManager())
        manager->UnloadSurfacesOf(this);
    NamedObject::CleanupBeforeDestroy();
}

void NavMeshData::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    // Remapping only rewrites object references, so walking tile bytes and height meshes would be
    // wasted work.
    if (transfer.IsRemapping())
    {
        // The terrain references are the only object references.
        for (HeightmapData& heightmap : m_Heightmaps)
            TransferPPtr(transfer, "terrainData", "PPtr<Object>", heightmap.terrainData);
        return;
    }
    // The container is resized before the callback first runs, so the reference each callback
    // receives stays valid while its element is transferred.
    TransferStructArray(transfer, "m_NavMeshTiles", m_NavMeshTiles, 0,
                        [&](NavMeshTileData& tile) { TransferTile(transfer, tile); });
    TransferParams(transfer, m_NavMeshParams);
    TransferStructArray(transfer, "m_Heightmaps", m_Heightmaps, 0,
                        [&](HeightmapData& heightmap) { TransferHeightmap(transfer, heightmap); });
    TransferStructArray(transfer, "m_HeightMeshes", m_HeightMeshes, 0,
                        [&](HeightMeshData& mesh) { TransferHeightMesh(transfer, mesh); });
    TransferStructArray(transfer, "m_OffMeshLinks", m_OffMeshLinks, 0,
                        [&](AutoOffMeshLinkData& link) { TransferLink(transfer, link); });
}

void NavMeshData::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "NavMeshData",
                          static_cast<int32_t>(sizeof(NavMeshData)), &ProduceObjectOfClass<NavMeshData>, false);
}
} // namespace Nuvra
