// Test environment of the terrain module: the core, graphics and terrain classes, the message
// registry and a terrain manager installed; `TerrainTestScene` destroys what a test made.
#pragma once

#include "engine/core/Interfaces/ITerrainManager.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/modules/terrain/Terrain.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/modules/terrain/TerrainManager.h"
#include "tools/terrain/TerrainFixtures.h"

#include <vector>

inline void EnsureTerrainTestEnvironment()
{
    static bool ready = false;
    if (ready)
        return;
    ready = true;
    if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
        RegisterCoreClassCallbacks();
    if (FindClassByID(Mesh::kClassID) == nullptr)
        RegisterGfxClassCallbacks();
    Nuvra::RegisterTerrainClassCallbacks();
    InitializeClassRegistry();
    if (kOnTransformChanged.messageID < 0)
        InitializeMessageRegistry();
    Nuvra::GameObject::InitializeClass();
    BuildMessageMasks();
    Nuvra::CreateTerrainManager();
}

class TerrainTestScene
{
public:
    TerrainTestScene() { EnsureTerrainTestEnvironment(); }
    ~TerrainTestScene()
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
                DestroyObjectHighLevel(object, true);
    }
    // Destroyed with the scene.
    template <class T>
    T* Keep(T* object)
    {
        if (object != nullptr)
            m_Objects.push_back(object->GetInstanceID());
        return object;
    }
    Nuvra::TerrainData* Data(int levels, const Vector3f& scale = Vector3f(1, 1, 1),
                             const Nuvra::Tools::HeightFunction& height = Nuvra::Tools::HillsHeight)
    {
        return Keep(Nuvra::Tools::CreateTerrainData("Test Terrain", levels, scale, height));
    }
    Nuvra::Terrain* TerrainOf(Nuvra::TerrainData* data, const Vector3f& position = Vector3f(0, 0, 0), int layer = 0)
    {
        Nuvra::Terrain* terrain = Nuvra::Tools::CreateTerrainObject("Terrain", data, position, layer);
        if (terrain != nullptr)
            Keep(&terrain->GetGameObject());
        return terrain;
    }

private:
    std::vector<int32_t> m_Objects;
};
