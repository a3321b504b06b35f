// `Nuvra::TerrainData` (class 156 "TerrainData", base NamedObject): the asset of one terrain:
// its splat database, tree database, detail database and heightmap (held by value, in that
// order), and the sorted list of the game objects whose terrain components use it. Changes reach
// the users as `Terrain::OnTerrainChanged` and the message "OnTerrainChanged" (flags as an int):
// `kTerrainFlushNow` after loading, `kTerrainDataDestroyed` before destruction. A heightmap that
// does not agree with its resolution is refused at load with one error, and the terrain then
// draws nothing. Main thread only (the threaded post-load step excepted).
#pragma once

#include "engine/core/Objects/NamedObject.h"
#include "engine/modules/terrain/DetailDatabase.h"
#include "engine/modules/terrain/Heightmap.h"
#include "engine/modules/terrain/SplatDatabase.h"
#include "engine/modules/terrain/TreeDatabase.h"

#include <cstdint>
#include <vector>

namespace Nuvra
{
class GameObject;

// Hide flags of the run-time objects the terrain makes for its own use (base maps, alpha maps,
// material copies, meshes).
constexpr uint32_t kTerrainHideFlags = 61;

enum TerrainChangedFlags : int32_t
{
    kTerrainFlushNow = 8,
    kTerrainDataDestroyed = 256,
};

class TerrainData : public NamedObject
{
public:
    static constexpr int32_t kClassID = 156;

    TerrainData(MemLabel label, ObjectCreationMode mode);
    ~TerrainData() override;

    int32_t GetClassID() const override { return kClassID; }
    // Notifies the users with `kTerrainDataDestroyed`, then cleans the databases up.
    void CleanupBeforeDestroy() override;
    // The splat and detail post-load steps, the users told `kTerrainFlushNow`, the height field
    // rebuilt; a heightmap that is not valid is reported here.
    void OnAfterLoad(int mode) override;
    void OnAfterLoadThreaded() override;
    void CheckConsistency() override;
    // "m_Name", "m_SplatDatabase", "m_DetailDatabase", "m_Heightmap".
    void TransferFields(Transfer& transfer) override;

    bool AddUser(const GameObject& user);
    bool RemoveUser(const GameObject& user);
    bool HasUser(const GameObject& user) const;
    void NotifyUsers(int32_t flags);
    const std::vector<int32_t>& GetUsers() const { return m_Users; }

    SplatDatabase& GetSplatDatabase() { return m_SplatDatabase; }
    TreeDatabase& GetTreeDatabase() { return m_TreeDatabase; }
    DetailDatabase& GetDetailDatabase() { return m_DetailDatabase; }
    Heightmap& GetHeightmap() { return m_Heightmap; }
    const Heightmap& GetHeightmap() const { return m_Heightmap; }

    static void RegisterClassRecord();

private:
    SplatDatabase m_SplatDatabase;
    TreeDatabase m_TreeDatabase;
    DetailDatabase m_DetailDatabase;
    Heightmap m_Heightmap;
    std::vector<int32_t> m_Users;
};
} // namespace Nuvra
