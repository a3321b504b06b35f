// Opens arbitrary bytes as a serialized file held in memory and reads every TerrainData and
// Terrain record in it. Each terrain data asset takes its post-load hook and consistency check;
// each terrain component is woken on a game object of its own drawing the input's first terrain
// data. Then one camera culls the terrains (level of detail, neighbour levels, base maps, splat
// materials), the queued patch renderers draw on the null device, and one physics ray is cast
// down onto the first data's height field. Any crash, sanitizer report or leak is a finding;
// refused heightmaps (nothing drawn, no height field) are the expected outcome of most inputs.
#include "fuzz/FuzzEngineSetup.h"
#include "fuzz/TerrainFuzzSupport.h"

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
#include "engine/gfx/renderers/BaseRenderer.h"
#include "engine/gfx/renderers/IntermediateRenderers.h"
#include "engine/gfx/renderers/SceneNode.h"
#include "engine/modules/physics/PhysicsKitGlue.h"
#include "engine/modules/terrain/Terrain.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/modules/terrain/TerrainManager.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "platform/kits/physics/PhysicsKit.h"
#include "tools/terrain/TerrainFixtures.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
RenderSurfaceBase gColor;
RenderSurfaceBase gDepth;

bool InitializeTerrainFuzz()
{
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    Nuvra::RegisterTerrainClassCallbacks();
    InitializeClassRegistry();
    if (kOnTransformChanged.messageID < 0)
        InitializeMessageRegistry();
    Nuvra::GameObject::InitializeClass();
    BuildMessageMasks();
    CreateNullGfxDevice();
    InitializePhysicsKit();
    Nuvra::CreateTerrainManager();
    Nuvra::Tools::RegisterTerrainShaders();
    return true;
}

void CastRay(Nuvra::TerrainData& data)
{
    Nuvra::Heightmap& heightmap = data.GetHeightmap();
    auto* field = static_cast<physkit::HeightField*>(heightmap.GetPhysicsShape());
    if (field == nullptr)
        return;
    const Vector3f scale = heightmap.GetScale();
    physkit::Geometry geometry;
    geometry.type = physkit::GeometryType::kHeightField;
    geometry.heightField = field;
    geometry.heightFieldScale = {scale.x, scale.y / 32766.0f, scale.z};
    physkit::SceneDesc desc;
    physkit::Scene scene(desc);
    physkit::Actor* actor = scene.CreateActor(physkit::ActorType::kStatic, physkit::Pose());
    if (actor->CreateShape(geometry, *GetDefaultKitMaterial(), physkit::kShapeSceneQuery) != nullptr)
    {
        const Vector3f size = heightmap.GetTerrainSize();
        physkit::QueryHit hit;
        const float top = std::fabs(scale.y) + 10.0f;
        if (std::isfinite(size.x) && std::isfinite(size.z) && std::isfinite(top))
            scene.Raycast({size.x * 0.37f, top, size.z * 0.61f}, {0, -1, 0}, 2 * top + 10.0f, physkit::QueryFilter(),
                          hit);
    }
    scene.ReleaseActor(actor);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeTerrainFuzz();
    (void)initialized;

    std::vector<int32_t> made;
    Nuvra::TerrainData* first = nullptr;
    std::vector<Nuvra::Terrain*> terrains;
    ReadFuzzRecords(data, size, {Nuvra::TerrainData::kClassID, Nuvra::Terrain::kClassID}, made,
                    [&](int32_t classID, Nuvra::Object* object) {
                        if (classID == Nuvra::TerrainData::kClassID)
                        {
                            object->CheckConsistency();
                            object->OnAfterLoad(0);
                            if (first == nullptr)
                                first = static_cast<Nuvra::TerrainData*>(object);
                        }
                        else
                            terrains.push_back(static_cast<Nuvra::Terrain*>(object));
                    });
    AttachFuzzTerrains(terrains, first, made);

    Nuvra::Camera* camera = MakeTerrainFuzzCamera(Vector3f(20, 40, -30), gColor, gDepth);
    CullAndDrawTerrains(*camera);
    if (first != nullptr)
        CastRay(*first);

    DestroyObjectHighLevel(camera->GetGameObjectPtr(), true);
    DestroyFuzzObjects(made);
    return 0;
}
