/*
 * Ties the parts of a terrain asset together through loading, saving, checking and destruction,
 * and tells the game objects that use it about changes. The databases and the heightmap do their
 * own work; the code here fixes the order in which they are called and skips the splat steps when
 * the heightmap is not valid. Users are kept as sorted, unique instance IDs rather than pointers,
 * so an object that has gone away is simply passed over when a change is sent out.
 */
#include "engine/modules/terrain/TerrainData.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/terrain/Terrain.h"
#include "engine/modules/terrain/TerrainTransfer.h"

#include <algorithm>

namespace Nuvra
{
// The members receive `this` while the object is still being built, and `m_Users` is constructed
// last, so their constructors must not use the other parts through it. The detail database also
// takes the address of the tree database, which is declared before it and therefore already
// exists.
TerrainData::TerrainData(MemLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_SplatDatabase(this), m_TreeDatabase(this),
      m_DetailDatabase(this, &m_TreeDatabase), m_Heightmap(this)
{
}

TerrainData::~TerrainData() = default;

void TerrainData::CleanupBeforeDestroy()
{
    // Users are told first, while the databases still hold their contents, so that they can let go
    // of what they built from them.
    NotifyUsers(kTerrainDataDestroyed);
    m_SplatDatabase.Cleanup();
    m_DetailDatabase.Cleanup();
    m_TreeDatabase.Cleanup();
    NamedObject::CleanupBeforeDestroy();
}

void TerrainData::OnAfterLoadThreaded()
{
    NamedObject::OnAfterLoadThreaded();
    if (m_Heightmap.IsValid())
        m_SplatDatabase.AwakeFromLoadThreaded();
    m_DetailDatabase.AwakeFromLoadThreaded();
}

void TerrainData::OnAfterLoad(int mode)
{
    NamedObject::OnAfterLoad(mode);
    if (!m_Heightmap.IsValid())
        NUVRA_ERROR_OBJ(Format("TerrainData '%s' has a heightmap that cannot be used (%s); the terrain is not drawn.",
                               GetName(), m_Heightmap.GetInvalidReason().c_str())
                            .c_str(),
                        GetInstanceID());
    else
        m_SplatDatabase.AwakeFromLoad();
    m_DetailDatabase.AwakeFromLoad();
    m_TreeDatabase.RefreshPrototypes();
    // Sent after the database steps, so users that rebuild in response find the splat, detail and
    // tree data ready.
    NotifyUsers(kTerrainFlushNow);
    m_Heightmap.RefreshPhysics();
}

void TerrainData::CheckConsistency()
{
    NamedObject::CheckConsistency();
    m_TreeDatabase.ValidateTrees();
    m_DetailDatabase.ValidatePatches();
}

void TerrainData::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    // A remapping pass visits the two databases directly, without the named struct wrappers, and
    // leaves out the heightmap. The tree database has no field of its own in either path.
    if (transfer.IsRemapping())
    {
        m_SplatDatabase.Transfer(transfer);
        m_DetailDatabase.Transfer(transfer);
        return;
    }
    TerrainTransfer::Struct(transfer, "m_SplatDatabase", "SplatDatabase", 1, [&] { m_SplatDatabase.Transfer(transfer); });
    TerrainTransfer::Struct(transfer, "m_DetailDatabase", "DetailDatabase", 1,
                            [&] { m_DetailDatabase.Transfer(transfer); });
    TerrainTransfer::Struct(transfer, "m_Heightmap", "Heightmap", 1, [&] { m_Heightmap.Transfer(transfer); });
}

// Inserts at the lower bound, which keeps the list sorted and free of duplicates; the binary
// searches in `RemoveUser` and `HasUser` depend on that. With users {4, 9}, adding 7 gives {4, 7,
// 9}, and adding 9 again changes nothing and returns false.
bool TerrainData::AddUser(const GameObject& user)
{
    const int32_t id = user.GetInstanceID();
    auto at = std::lower_bound(m_Users.begin(), m_Users.end(), id);
    if (at != m_Users.end() && *at == id)
        return false;
    m_Users.insert(at, id);
    return true;
}

bool TerrainData::RemoveUser(const GameObject& user)
{
    const int32_t id = user.GetInstanceID();
    auto at = std::lower_bound(m_Users.begin(), m_Users.end(), id);
    if (at == m_Users.end() || *at != id)
        return false;
    m_Users.erase(at);
    return true;
}

bool TerrainData::HasUser(const GameObject& user) const
{
    return std::binary_search(m_Users.begin(), m_Users.end(), user.GetInstanceID());
}

void TerrainData::NotifyUsers(int32_t flags)
{
    // A copy: a user may leave the list while it is told.
    const std::vector<int32_t> users = m_Users;
    for (int32_t id : users)
    {
        // Each ID is resolved just before use, because handling the change for one user may
        // destroy a later one.
        auto* gameObject = PPtr<GameObject>(id).Get();
        if (gameObject == nullptr)
            continue;
        // The terrain component reacts before the message goes out, so scripts that receive the
        // message find the component already told.
        if (Terrain* terrain = gameObject->QueryComponent<Terrain>())
            terrain->OnTerrainChanged(flags);
        MessageData data = MessageData::FromInt(kOnTerrainChanged.parameterType, flags);
        gameObject->SendMessage(kOnTerrainChanged, data);
    }
}

void TerrainData::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "TerrainData",
                          int32_t(sizeof(TerrainData)), &ProduceObjectOfClass<TerrainData>, false);
}
} // namespace Nuvra
