// `ITerrainPhysics`: how the terrain module gives a new terrain game object its collider without
// linking to the physics module. The physics module installs its one implementation at start-up
// (`SetITerrainPhysics`) and clears it at shutdown; null means no terrain physics. Main thread.
#pragma once

#include <cstdint>

namespace Nuvra
{
class GameObject;
}

class ITerrainPhysics
{
public:
    virtual ~ITerrainPhysics() = default;
    // Adds a "TerrainCollider" to the game object and gives it the terrain data.
    virtual void AddTerrainCollider(Nuvra::GameObject& gameObject, int32_t terrainDataID) = 0;
};

ITerrainPhysics* GetITerrainPhysics();
void SetITerrainPhysics(ITerrainPhysics* physics);
