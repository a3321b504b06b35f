// What the terrain manager gives the terrain collider (through `ITerrainManager`) and the new
// terrain game object (with its collider through `ITerrainPhysics`).
#include "engine/modules/terrain/TerrainManager.h"

#include "engine/core/Interfaces/ITerrainPhysics.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/modules/terrain/Terrain.h"
#include "engine/modules/terrain/TerrainData.h"

namespace Nuvra
{
namespace
{
// Null for a null pointer and for an object of another class, so callers test one result for both.
// The `const_cast` lets the const and non-const services share it.
TerrainData* AsTerrainData(const Object* object)
{
    return dynamic_cast<TerrainData*>(const_cast<Object*>(object));
}
} // namespace

void* TerrainManager::GetHeightfield(Object* terrainData, Vector3f& sampleScale)
{
    TerrainData* data = AsTerrainData(terrainData);
    if (data == nullptr)
        return nullptr;
    // Written only once the data is resolved; when null is returned the caller's `sampleScale`
    // keeps its old value.
    sampleScale = data->GetHeightmap().GetScale();
    return GetHeightfield(data->GetHeightmap());
}

Vector3f TerrainManager::GetHeightmapSize(const Object* terrainData) const
{
    const TerrainData* data = AsTerrainData(terrainData);
    return data != nullptr ? GetHeightmapSize(data->GetHeightmap()) : Vector3f(0, 0, 0);
}

void TerrainManager::LinkTerrainCollider(Object* terrainData, HeightmapColliderNode& node)
{
    if (TerrainData* data = AsTerrainData(terrainData))
        data->GetHeightmap().LinkCollider(node);
}

void TerrainManager::GetTrees(const Object* terrainData, std::vector<int32_t>& prototypePrefabs,
                              std::vector<TerrainTreeView>& instances) const
{
    // Cleared before the data is looked up, so a failed lookup gives two empty lists instead of
    // the previous call's contents.
    prototypePrefabs.clear();
    instances.clear();
    TerrainData* data = AsTerrainData(terrainData);
    if (data == nullptr)
        return;
    // One entry per prototype, in database order, so a position in this list is also the position
    // in the prototype list.
    for (const TreePrototype& prototype : data->GetTreeDatabase().GetPrototypes())
        prototypePrefabs.push_back(prototype.prefab);
    const std::vector<TreeInstance>& trees = data->GetTreeDatabase().GetInstances();
    instances.reserve(trees.size());
    for (const TreeInstance& tree : trees)
        instances.push_back(TerrainTreeView{tree.position, tree.widthScale, tree.heightScale, tree.index});
}

GameObject* TerrainManager::CreateTerrainGameObject(int32_t terrainDataID)
{
    // The null entry ends the list of component names.
    const char* const components[] = {"Transform", "Terrain", nullptr};
    GameObject* gameObject = CreateGameObject("Terrain", components);
    if (gameObject == nullptr)
        return nullptr;
    if (auto* terrain = static_cast<Terrain*>(gameObject->QueryComponentByClassID(Terrain::kClassID)))
        terrain->SetTerrainData(terrainDataID);
    // Comes after `SetTerrainData`, so the terrain already has its data when the collider is
    // added. Without a physics module the object is still returned.
    if (terrainDataID != 0)
        if (ITerrainPhysics* physics = GetITerrainPhysics())
            physics->AddTerrainCollider(*gameObject, terrainDataID);
    return gameObject;
}
} // namespace Nuvra
