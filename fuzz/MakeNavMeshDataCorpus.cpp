// Writes the seed corpus of fuzz_navmesh_data into the folder given as the only argument: navigation
// mesh data assets grown with the tile writer (one and two tiles, an empty tile, a height mesh and
// an automatic link) in the stored form, each behind the byte that chooses the byte order (0).
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/modules/navigation/NavMeshData.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "tools/navigation/NavTileWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Supplies the memory label and creation mode, so main can declare assets as plain locals.
struct Data : Nuvra::NavMeshData
{
    Data() : Nuvra::NavMeshData(kMemBaseObject, kCreateObjectDefault) {}
};

// Serializes into memory first and opens the file only when that has succeeded, so a failed
// transfer neither creates nor truncates a seed.
bool WriteSeed(const std::string& path, Nuvra::NavMeshData& asset)
{
    DynamicArray<uint8_t> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer(kTransferNoFlags);
    writer.GetCursor().Begin(sink);
    asset.TransferFields(writer);
    // The cursor has to finish writing before the byte array is used below.
    if (!writer.GetCursor().CompleteWriting())
        return false;
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const uint8_t order = 0;
    bool ok = fwrite(&order, 1, 1, file) == 1;
    ok = ok && fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a failed write; its own result
    // counts too, since buffered data may fail to reach the disk only then.
    return fclose(file) == 0 && ok;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    // Thread and memory set-up comes before the first asset, which is constructed with a memory
    // label.
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    const std::string folder = argv[1];
    const NavMeshParams params{10.0f, 2.0f, 0.5f, 0.4f, 0.2f};

    Data room;
    room.m_NavMeshParams = params;
    room.m_NavMeshTiles.push_back({WriteRoomWithPillarTile()});
    Data two;
    two.m_NavMeshParams = params;
    NavGridTileSpec left, right;
    right.cellX = 1;
    two.m_NavMeshTiles.push_back({MakeGridTile(left).Write()});
    // The empty tile sits between the two filled ones, so a reader must get past it to reach the
    // right-hand tile.
    two.m_NavMeshTiles.push_back({});
    two.m_NavMeshTiles.push_back({MakeGridTile(right).Write()});
    Nuvra::AutoOffMeshLinkData link;
    // The link runs four units along x at z = 5, from 8 to 12.
    link.m_Start = Vector3f(8, 0, 5);
    link.m_End = Vector3f(12, 0, 5);
    link.m_Radius = 0.5f;
    link.m_Area = 2;
    link.m_LinkDirection = 1;
    two.m_OffMeshLinks.push_back(link);
    HeightMeshData heights;
    // One flat triangle at y = 0, with its right angle at the origin.
    heights.m_Vertices.PushBack(Vector3f(0, 0, 0));
    heights.m_Vertices.PushBack(Vector3f(10, 0, 0));
    heights.m_Vertices.PushBack(Vector3f(0, 0, 10));
    for (int32_t i : {0, 1, 2})
        heights.m_Indices.PushBack(i);
    // Centre 5 and extent 5 span 0 to 10 in x and z with no height, the same box as the corners
    // given to the node below.
    heights.m_Bounds.m_Center = Vector3f(5, 0, 5);
    heights.m_Bounds.m_Extent = Vector3f(5, 0, 5);
    heights.m_Nodes.PushBack({Vector3f(0, 0, 0), Vector3f(10, 0, 10), 0, 1});
    two.m_HeightMeshes.push_back(heights);

    // If the first seed fails, the second is not attempted.
    const bool ok = WriteSeed(folder + "/room", room) && WriteSeed(folder + "/two_tiles", two);
    return ok ? 0 : 1;
}
