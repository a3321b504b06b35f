// `TerrainCollider` (class 154 "TerrainCollider", base Collider): a terrain's collider. Its shape
// is a kit height field over the terrain data's heightmap (built by the terrain module, reached
// through `ITerrainManager`), placed at the transform's position without its rotation; while the
// world plays, every tree instance gets the box, sphere and capsule colliders of its prototype's
// prefab, scaled by the tree, on static actors grouped in cells of about 64 trees. It follows its
// terrain data: a rebuilt height field creates the shape again, destroyed data removes it.
// Never a trigger. `TerrainPhysicsModule` (the `ITerrainPhysics`) adds one to a new terrain game
// object.
//
// Main thread only.
#pragma once

#include "engine/core/Interfaces/ITerrainManager.h"
#include "engine/core/Interfaces/ITerrainPhysics.h"
#include "engine/modules/physics/Collider.h"

#include <vector>

class TerrainCollider : public Collider
{
public:
    static constexpr int32_t kClassID = 154;

    TerrainCollider(MemLabel label, ObjectCreationMode mode);
    ~TerrainCollider() override;

    int32_t GetClassID() const override { return kClassID; }
    void CleanupBeforeDestroy() override;
    // The collider's fields, "m_TerrainData" (PPtr<TerrainData>), "m_EnableTreeColliders".
    void TransferFields(Transfer& transfer) override;
    bool AllowsTrigger() const override { return false; }
    // Refused (with a warning) for true; the collider stays solid.
    void SetIsTrigger(bool trigger) override;
    bool GetIsTrigger() const override { return false; }
    void CreateShape(Rigidbody* ignore) override;
    void RefreshSize() override {}
    void RemoveShape() override;
    void ForgetShape() override;
    void ComputeWorldPose(Vector3f& position, Quaternionf& rotation) const override;
    void TransformChanged(int32_t mask) override;
    void PlaceStaticActor() override;

    int32_t GetTerrainData() const { return m_TerrainData; }
    // A new terrain data rebuilds the shape.
    void SetTerrainData(int32_t terrainDataID);
    bool GetEnableTreeColliders() const { return m_EnableTreeColliders; }
    void SetEnableTreeColliders(bool enable);
    const std::vector<physkit::Actor*>& GetTreeActors() const { return m_TreeActors; }

    static void RegisterClassRecord();
    // The former field name "m_CreateTreeColliders" and "OnTerrainChanged".
    static void InitializeClass();

private:
    void CreateTreeColliders();
    void ReleaseTreeActors();

    int32_t m_TerrainData = 0;
    bool m_EnableTreeColliders = true;
    Nuvra::HeightmapColliderNode m_Link;
    // One slot per terrain cell; null until a tree falls into it.
    std::vector<physkit::Actor*> m_TreeActors;
};

class TerrainPhysicsModule : public ITerrainPhysics
{
public:
    void AddTerrainCollider(Nuvra::GameObject& gameObject, int32_t terrainDataID) override;
};

// Registers `TerrainCollider` and the start and stop hooks that install the terrain physics.
void RegisterTerrainPhysicsModule();
