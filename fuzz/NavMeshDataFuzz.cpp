// Arbitrary bytes as a NavMeshData record and as NavMeshAgent, NavMeshObstacle and OffMeshLink
// records through the streamed reader (byte-swapped when the first byte is odd). The asset is then
// loaded into a navigation manager next to a writer-made one (bake settings, tiles, height meshes
// and automatic links as stored), its tiles walked, restored and unloaded; the agent is made
// consistent and its crowd parameters must come out finite. Then the three components, read from
// the same bytes, join the module's manager on the writer-made room as game objects, and a few
// frames run: links, obstacles and carving, the crowd and the agent's transform. Any crash,
// sanitizer report or leak is a finding.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/navigation/NavMeshAgent.h"
#include "engine/modules/navigation/NavMeshCarving.h"
#include "engine/modules/navigation/NavMeshObstacle.h"
#include "engine/modules/navigation/NavigationClassRegistration.h"
#include "engine/modules/navigation/OffMeshLink.h"
#include "engine/modules/navigation/crowd/NavCrowd.h"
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
bool InitializeNavigationFuzz()
{
    InitializeFuzzEngine();
    RegisterNavigationClassCallbacks();
    InitializeClassRegistry();
    InitializeMessageRegistry();
    Nuvra::GameObject::InitializeClass();
    Nuvra::NavMeshAgent::InitializeClass();
    Nuvra::NavMeshObstacle::InitializeClass();
    BuildMessageMasks();
    CreateJobScheduler(1);
    SetIsWorldPlaying(true);
    Nuvra::CreateNavigationManager();
    return true;
}

Nuvra::GameObject& MakeObject(const char* name, const Vector3f& position)
{
    Nuvra::GameObject* go = CreateGameObjectWithHideFlags(name, false, 0, nullptr);
    AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
    go->GetTransform().SetPosition(position);
    return *go;
}

template <class T>
T& AddRead(Nuvra::GameObject& go, const uint8_t* bytes, size_t size, bool swapped)
{
    T& component = *static_cast<T*>(AddComponentWithClassID(go, T::kClassID, nullptr, nullptr, nullptr));
    ReadInto(component, bytes, size, swapped);
    return component;
}

// The components of the input in the room, a few frames.
void RunScene(const uint8_t* bytes, size_t size, bool swapped)
{
    Nuvra::NavigationManager& manager = *Nuvra::GetNavigationManager();
    Data room;
    room.m_NavMeshParams = NavMeshParams{10.0f, 2.0f, 0.5f, 0.4f, 0.2f};
    room.m_NavMeshTiles.push_back({WriteRoomWithPillarTile()});
    const int32_t handle = manager.LoadSurface(room);

    Nuvra::GameObject& walker = MakeObject("Walker", Vector3f(1, 0, 1));
    Nuvra::NavMeshAgent& agent = AddRead<Nuvra::NavMeshAgent>(walker, bytes, size, swapped);
    Nuvra::GameObject& crate = MakeObject("Crate", Vector3f(5, 0, 8));
    AddRead<Nuvra::NavMeshObstacle>(crate, bytes, size, swapped);
    Nuvra::GameObject& from = MakeObject("From", Vector3f(9, 0, 1));
    Nuvra::GameObject& to = MakeObject("To", Vector3f(9, 0, 9));
    Nuvra::GameObject& bridge = MakeObject("Link", Vector3f(0, 0, 0));
    Nuvra::OffMeshLink& link = AddRead<Nuvra::OffMeshLink>(bridge, bytes, size, swapped);
    link.m_Start = &from.GetTransform();
    link.m_End = &to.GetTransform();
    for (Nuvra::GameObject* go : {&walker, &crate, &from, &to, &bridge})
        go->Activate();
    agent.SetDestination(Vector3f(9, 0, 9));
    for (int frame = 0; frame < 4; ++frame)
    {
        manager.UpdateBeforeScripts();
        if (manager.GetCrowd() != nullptr)
            manager.GetCrowd()->Update(1.0f / 30.0f);
        agent.UpdateTransform(1.0f / 30.0f);
        manager.UpdateObstacles();
        manager.UpdateCarving();
        crate.GetTransform().SetPosition(Vector3f(5.0f, 0.0f, 8.0f - static_cast<float>(frame)));
    }
    for (Nuvra::GameObject* go : {&bridge, &to, &from, &crate, &walker})
    {
        Nuvra::Object* object = go;
        DestroyObjectHighLevel(object, true);
    }
    manager.UnloadSurface(handle);
    manager.CleanupMesh();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = InitializeNavigationFuzz();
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
    RunScene(data + 1, size - 1, swapped);
    return 0;
}
