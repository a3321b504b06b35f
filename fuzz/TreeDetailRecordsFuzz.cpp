// Opens arbitrary bytes as a serialized file held in memory and reads every TerrainData, Terrain
// and SpeedTreeWindAsset record in it. The stored detail and tree prototypes are pointed at a
// fixed set of prefabs and textures made at start (a mesh detail and legacy tree prefab, an
// LOD-group tree ending in a billboard, a grass texture), keeping the stored indices, counts and
// settings; each terrain data then takes its consistency check and post-load hook (detail
// prototypes and atlas, tree prototype records). One camera culls the terrains (patches and
// details) and the queued renderers draw on the null device; the first data's legacy trees go
// through the culling cells and one walk; every wind asset is registered, advanced under a
// directional and a spherical wind zone and asked for a tree's wind. Any crash, sanitizer report
// or leak is a finding.
#include "fuzz/FuzzEngineSetup.h"
#include "fuzz/TerrainFuzzSupport.h"

#include "engine/core/Geometry/FrustumUtility.h"
#include "engine/core/Geometry/Plane.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/renderers/BaseRenderer.h"
#include "engine/gfx/renderers/IntermediateRenderers.h"
#include "engine/gfx/renderers/SceneNode.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/modules/terrain/Terrain.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/modules/terrain/TerrainManager.h"
#include "engine/modules/terrain/TreeCullingCell.h"
#include "engine/modules/terrain/wind/SpeedTreeWindAsset.h"
#include "engine/modules/terrain/wind/SpeedTreeWindManager.h"
#include "engine/modules/terrain/wind/WindZone.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "tools/terrain/TerrainFixtures.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
RenderSurfaceBase gColor;
RenderSurfaceBase gDepth;
Nuvra::GameObject* gMeshPrefab = nullptr;
Nuvra::GameObject* gLODPrefab = nullptr;
Nuvra::Texture2D* gGrass = nullptr;
float gTime = 0;

Nuvra::GameObject* MakeZone(int mode, const Vector3f& position)
{
    Nuvra::GameObject* go = CreateGameObjectWithHideFlags("Fuzz Wind", true, 0, nullptr);
    AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
    go->GetTransform().SetPosition(position);
    auto* zone = static_cast<WindZone*>(AddComponentWithClassID(*go, WindZone::kClassID, nullptr, nullptr, nullptr));
    zone->m_Mode = mode;
    zone->m_Radius = 30;
    return go;
}

bool InitializeTreeDetailFuzz()
{
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    Nuvra::RegisterTerrainClassCallbacks();
    RegisterClassCallback(WindZone::kClassID, &WindZone::RegisterClassRecord, nullptr, nullptr, nullptr);
    InitializeClassRegistry();
    if (kOnTransformChanged.messageID < 0)
        InitializeMessageRegistry();
    Nuvra::GameObject::InitializeClass();
    BuildMessageMasks();
    CreateNullGfxDevice();
    Nuvra::CreateTerrainManager();
    Nuvra::Tools::RegisterTerrainShaders();
    gGrass = Nuvra::Tools::CreateTestTexture(8, 8, ColorRGBA32(40, 200, 40, 255));
    const std::vector<Vector3f> corners = {Vector3f(-0.5f, 0, 0), Vector3f(-0.5f, 1, 0), Vector3f(0.5f, 1, 0),
                                           Vector3f(0.5f, 0, 0)};
    Mesh* mesh = Nuvra::Tools::CreateDetailMesh(corners, {0, 1, 2, 2, 3, 0}, true, true, true);
    gMeshPrefab = Nuvra::Tools::CreateDetailPrefab("Fuzz Bush", mesh, gGrass, 1);
    gLODPrefab = Nuvra::Tools::CreateLODTreePrefab("Fuzz Pine", mesh, 2, true);
    return true;
}

// The stored prototypes keep everything but their references, which name the fixed objects.
void PointPrototypesAtFixedObjects(Nuvra::TerrainData& data)
{
    for (Nuvra::DetailPrototype& p : data.GetDetailDatabase().m_DetailPrototypes)
    {
        p.prototype = p.prototype != 0 ? gMeshPrefab->GetInstanceID() : 0;
        p.prototypeTexture = p.prototypeTexture != 0 ? gGrass->GetInstanceID() : 0;
    }
    for (int32_t& t : data.GetDetailDatabase().m_PreloadTextureAtlasData)
        t = t != 0 ? gGrass->GetInstanceID() : 0;
    auto& prototypes = data.GetTreeDatabase().GetPrototypes();
    for (size_t i = 0; i < prototypes.size(); ++i)
        if (prototypes[i].prefab != 0)
            prototypes[i].prefab = (i % 2 == 0 ? gMeshPrefab : gLODPrefab)->GetInstanceID();
}

void WalkTrees(Nuvra::TerrainData& data, Nuvra::Camera& camera)
{
    const Vector3f size = data.GetHeightmap().GetTerrainSize();
    std::unique_ptr<Nuvra::TreeCullingCell> root(
        Nuvra::BuildTreeCullingCells(data.GetTreeDatabase(), Vector3f(0, 0, 0), size, 8));
    if (root == nullptr)
        return;
    Plane planes[6];
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), planes);
    Nuvra::TreeCullOutput out;
    Nuvra::CullTreeCells(root.get(), planes, camera.GetTransform().GetPosition(), Vector3f(0, 0, 0), size, 400.0f,
                         10000.0f, out);
}

void BlowWinds(const std::vector<SpeedTreeWindAsset*>& assets)
{
    if (assets.empty())
        return;
    Nuvra::SpeedTreeWindManager& manager = Nuvra::SpeedTreeWindManager::Get();
    Nuvra::GameObject* directional = MakeZone(WindZone::kDirectional, Vector3f(0, 0, 0));
    Nuvra::GameObject* sphere = MakeZone(WindZone::kSpherical, Vector3f(5, 0, 5));
    const AABB bounds(Vector3f(5, 1, 6), Vector3f(1, 1, 1));
    PropertyBlock block;
    for (SpeedTreeWindAsset* asset : assets)
    {
        Nuvra::SpeedTreeWindPhases phases;
        Nuvra::SpeedTreeLocalWind* slot = nullptr;
        for (int frame = 0; frame < 3; ++frame)
        {
            gTime += 0.5f;
            manager.Update(gTime);
            const Nuvra::SpeedTreeWind* wind = manager.UpdateTreeWind(phases, slot, bounds, asset);
            Nuvra::SetWindProperties(block, frame > 0, frame == 2, wind, phases);
        }
        manager.ReleaseLocalWind(slot);
    }
    DestroyObjectHighLevel(directional, true);
    DestroyObjectHighLevel(sphere, true);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeTreeDetailFuzz();
    (void)initialized;

    std::vector<int32_t> made;
    Nuvra::TerrainData* first = nullptr;
    std::vector<Nuvra::TerrainData*> datas;
    std::vector<Nuvra::Terrain*> terrains;
    std::vector<SpeedTreeWindAsset*> winds;
    ReadFuzzRecords(data, size, {Nuvra::TerrainData::kClassID, Nuvra::Terrain::kClassID, SpeedTreeWindAsset::kClassID},
                    made, [&](int32_t classID, Nuvra::Object* object) {
                        if (classID == Nuvra::TerrainData::kClassID)
                            datas.push_back(static_cast<Nuvra::TerrainData*>(object));
                        else if (classID == Nuvra::Terrain::kClassID)
                            terrains.push_back(static_cast<Nuvra::Terrain*>(object));
                        else
                            winds.push_back(static_cast<SpeedTreeWindAsset*>(object));
                    });
    for (Nuvra::TerrainData* terrainData : datas)
    {
        PointPrototypesAtFixedObjects(*terrainData);
        terrainData->CheckConsistency();
        terrainData->OnAfterLoad(0);
        if (first == nullptr)
            first = terrainData;
    }
    for (SpeedTreeWindAsset* asset : winds)
        asset->OnAfterLoad(0);
    AttachFuzzTerrains(terrains, first, made);

    Nuvra::Camera* camera = MakeTerrainFuzzCamera(Vector3f(8, 6, -4), gColor, gDepth);
    CullAndDrawTerrains(*camera);
    if (first != nullptr)
        WalkTrees(*first, *camera);
    BlowWinds(winds);

    DestroyObjectHighLevel(camera->GetGameObjectPtr(), true);
    DestroyFuzzObjects(made);
    return 0;
}
