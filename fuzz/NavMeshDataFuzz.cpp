// Arbitrary bytes as a NavMeshData record and as a NavMeshAgent record through the streamed reader
// (byte-swapped when the first byte is odd). The asset is then loaded into a navigation manager
// next to a writer-made one (bake settings, tiles, height meshes and automatic links as stored),
// its tiles walked, restored and unloaded; the agent is made consistent and its crowd parameters
// must come out finite. Any crash, sanitizer report or leak is a finding.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/modules/navigation/NavMeshAgent.h"
#include "engine/modules/navigation/NavMeshData.h"
#include "engine/modules/navigation/NavigationManager.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/SwappedStreamReadTransfer.h"
#include "tools/navigation/NavTileWriter.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
struct Data : Nuvra::NavMeshData
{
    Data() : Nuvra::NavMeshData(kMemBaseObject, kCreateObjectDefault) {}
};
struct Agent : Nuvra::NavMeshAgent
{
    Agent() : Nuvra::NavMeshAgent(kMemBaseObject, kCreateObjectDefault) {}
};

void ReadInto(Nuvra::Object& object, const uint8_t* bytes, size_t size, bool swapped)
{
    MemoryCacheReader source(bytes, size);
    if (swapped)
    {
        SwappedStreamReadTransfer reader(kTransferSwapBytes);
        reader.GetCursor().Begin(source, 0, size);
        object.TransferFields(reader);
        reader.GetCursor().End();
        return;
    }
    StreamReadTransfer reader(kTransferNoFlags);
    reader.GetCursor().Begin(source, 0, size);
    object.TransferFields(reader);
    reader.GetCursor().End();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = InitializeFuzzEngine();
    (void)ready;
    if (size < 1)
        return 0;
    const bool swapped = (data[0] & 1) != 0;
    Data asset;
    ReadInto(asset, data + 1, size - 1, swapped);

    Nuvra::NavigationManager manager;
    Data baked;
    baked.m_NavMeshParams = asset.m_NavMeshParams;
    baked.m_NavMeshTiles.push_back({WriteRoomWithPillarTile()});
    manager.LoadSurface(baked);
    const int32_t handle = manager.LoadSurface(asset);
    std::vector<Nuvra::NavTileBounds> bounds;
    manager.CollectTileBounds(bounds);
    for (const Nuvra::NavTileBounds& tile : bounds)
    {
        manager.FindBakedTileData(tile.surfaceHandle, tile.cellX, tile.cellY);
        manager.RestoreBakedTile(tile.surfaceHandle, tile.cellX, tile.cellY);
    }
    manager.UnloadSurface(handle);
    manager.CleanupMesh();

    Agent agent;
    ReadInto(agent, data + 1, size - 1, swapped);
    agent.CheckConsistency();
    const NavCrowdAgentParams params = agent.BuildCrowdParams(Vector3f(1.0f, 1.0f, 1.0f));
    if (!std::isfinite(params.radius) || !std::isfinite(params.height) || !std::isfinite(params.maxSpeed) ||
        !std::isfinite(params.maxAcceleration) || !std::isfinite(params.stoppingDistance))
        abort();
    return 0;
}
