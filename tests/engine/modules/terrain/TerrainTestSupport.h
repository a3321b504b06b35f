// Test environment of the terrain module: the core, graphics and terrain classes, the message
// registry and a terrain manager installed; `TerrainTestScene` destroys what a test made.
#pragma once

#include "engine/core/Interfaces/ITerrainManager.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/renderers/BillboardAsset.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/modules/terrain/wind/WindZone.h"
#include "engine/modules/terrain/Terrain.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/modules/terrain/TerrainManager.h"
#include "engine/modules/terrain/Tree.h"
#include "tools/terrain/TerrainFixtures.h"

#include <utility>
#include <vector>

// A component that records the "OnTerrainChanged" messages its game object receives.
class TerrainChangeListener : public Nuvra::Component
{
public:
    // Used for the class record, the class callback and the message handler alike, so it must not
    // clash with another registered class.
    static constexpr int32_t kClassID = 298;
    TerrainChangeListener(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    // (game object instance ID, flags) in the order received.
    static std::vector<std::pair<int32_t, int32_t>>& Log()
    {
        // One log shared by all listeners and created on first use. Nothing in this class empties
        // it, so entries stay from one test to the next unless a test clears them.
        static std::vector<std::pair<int32_t, int32_t>> log;
        return log;
    }
    static void RegisterClassRecord()
    {
        RegisterClass(kClassID, Nuvra::Component::kClassID, "TerrainChangeListener", sizeof(TerrainChangeListener),
                      &ProduceObjectOfClass<TerrainChangeListener>, false);
    }
    static void RegisterMessages()
    {
        RegisterMessage(
            kClassID, kOnTerrainChanged,
            [](Nuvra::Object* receiver, int32_t, MessageData& data) {
                // The cast holds because the handler is registered for this class ID. The integer
                // in the message carries the change flags.
                Log().push_back({static_cast<Nuvra::Component*>(receiver)->GetGameObject().GetInstanceID(), data.intValue});
            },
            kOnTerrainChanged.parameterType);
    }
};

// Sets up the global registries once per process; the function is inline, so all test files share
// the same flag. The order matters: class callbacks are registered before the class registry is
// initialized, message handlers before the message masks are built, and the manager is created
// once classes and messages are ready.
inline void EnsureTerrainTestEnvironment()
{
    static bool ready = false;
    if (ready)
        return;
    ready = true;
    // The core and graphics classes may already have been registered by other test code in the
    // same program, so each group is added only if a class of it is not found.
    if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
        RegisterCoreClassCallbacks();
    if (FindClassByID(Mesh::kClassID) == nullptr)
        RegisterGfxClassCallbacks();
    Nuvra::RegisterTerrainClassCallbacks();
    RegisterClassCallback(WindZone::kClassID, &WindZone::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(TerrainChangeListener::kClassID, &TerrainChangeListener::RegisterClassRecord, nullptr,
                          nullptr, nullptr);
    InitializeClassRegistry();
    // A negative ID means the message registry has not been initialized yet; it must not be done
    // twice.
    if (kOnTransformChanged.messageID < 0)
        InitializeMessageRegistry();
    Nuvra::GameObject::InitializeClass();
    TerrainChangeListener::RegisterMessages();
    // The class hooks the engine runs at start-up (only the tree's registers anything).
    Nuvra::Tree::InitializeClass();
    // Comes after the listener and the tree have registered their handlers, so that the masks take
    // them in.
    BuildMessageMasks();
    Nuvra::CreateTerrainManager();
    Nuvra::Tools::RegisterTerrainShaders();
}

class TerrainTestScene
{
public:
    TerrainTestScene() { EnsureTerrainTestEnvironment(); }
    ~TerrainTestScene()
    {
        // Goes backwards, so later objects are destroyed before the ones they were built from.
        // Each ID is looked up anew, and an object that is already gone is skipped.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
                DestroyObjectHighLevel(object, true);
    }
    // Destroyed with the scene.
    template <class T>
    T* Keep(T* object)
    {
        // Stores the ID and not the pointer, so the scene notices when a test has destroyed the
        // object itself. Null is handed back unrecorded, which lets a creation call be wrapped
        // directly.
        if (object != nullptr)
            m_Objects.push_back(object->GetInstanceID());
        return object;
    }
    // The terrain has 2^levels patches of 16 cells along each side: 2 levels at scale 1 give 64 x
    // 64 units, and 0 levels a single patch.
    Nuvra::TerrainData* Data(int levels, const Vector3f& scale = Vector3f(1, 1, 1),
                             const Nuvra::Tools::HeightFunction& height = Nuvra::Tools::HillsHeight)
    {
        return Keep(Nuvra::Tools::CreateTerrainData("Test Terrain", levels, scale, height));
    }
    Nuvra::GameObject* Object(const char* name)
    {
        Nuvra::GameObject* go = CreateGameObjectWithHideFlags(name, true, 0, nullptr);
        // The transform is added by hand, since callers such as MakeCamera set a position right
        // away.
        AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
        return Keep(go);
    }
    // A camera at `position` (looking down +z) drawing into a 128 x 128 surface.
    Nuvra::Camera& MakeCamera(const char* name, const Vector3f& position)
    {
        Nuvra::GameObject* go = Object(name);
        go->GetTransform().SetPosition(position);
        auto* camera = static_cast<Nuvra::Camera*>(
            AddComponentWithClassID(*go, Nuvra::Camera::kClassID, nullptr, nullptr, nullptr));
        // The surfaces are members, so they still exist while the destructor body destroys the
        // cameras. All cameras of one scene share this pair.
        m_Surface.width = m_Surface.height = 128;
        RenderSurfaceBase* color = &m_Surface;
        camera->SetTargetBuffers(nullptr, 1, &color, &m_Depth, nullptr);
        return *camera;
    }
    // A 2 x 3 billboard of one image over the whole texture, drawn with `material`.
    BillboardAsset* Billboard(Nuvra::Material* material)
    {
        auto* asset = Keep(static_cast<BillboardAsset*>(
            Nuvra::Object::Produce(BillboardAsset::kClassID, 0, kMemRenderer, kCreateObjectDefault)));
        asset->width = 2.0f;
        asset->height = 3.0f;
        asset->imageTexCoords.emplace_back(0.0f, 0.0f, 1.0f, 1.0f);
        asset->rotated.push_back(0);
        asset->vertices = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(1, 1), Vector2f(0, 1)};
        // Two triangles that share the diagonal from corner 0 to corner 2 cover the unit square.
        asset->indices = {0, 1, 2, 0, 2, 3};
        // Only the ID is stored, so the caller has to keep the material alive.
        asset->material = material->GetInstanceID();
        return asset;
    }
    Nuvra::Terrain* TerrainOf(Nuvra::TerrainData* data, const Vector3f& position = Vector3f(0, 0, 0), int layer = 0)
    {
        Nuvra::Terrain* terrain = Nuvra::Tools::CreateTerrainObject("Terrain", data, position, layer);
        // The game object is recorded rather than the component, so the whole object goes with the
        // scene.
        if (terrain != nullptr)
            Keep(&terrain->GetGameObject());
        return terrain;
    }

private:
    // IDs in the order they were kept, which the destructor walks in reverse.
    std::vector<int32_t> m_Objects;
    RenderSurfaceBase m_Surface;
    RenderSurfaceBase m_Depth;
};
