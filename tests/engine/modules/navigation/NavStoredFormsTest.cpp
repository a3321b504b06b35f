// The safe read (a stored layout that differs from the class's): the mesh data asset read back
// from its own type tree, and scene settings stored in the older layout.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/modules/navigation/NavMeshObstacle.h"
#include "engine/modules/navigation/NavMeshSettings.h"
#include "engine/modules/navigation/OffMeshLink.h"
#include "tests/engine/modules/navigation/NavTestAssets.h"
#include "tests/engine/serialize/SafeReadTestSupport.h"

namespace
{
// Settings as version 1 stored them: the reference to the older data format.
struct OldSettings
{
    // An instance ID; 0 is no reference.
    int32_t navMesh = 0;
    void TransferFields(Transfer& transfer)
    {
        // The version goes into the stored type, where the current class finds it and chooses how
        // to convert.
        transfer.SetVersion(1);
        TransferPPtr(transfer, "m_NavMesh", "PPtr<NavMeshObsolete>", navMesh);
    }
};

// Obstacles as versions 1 (radius and height) and 2 (a size) stored them.
struct OldObstacle
{
    // The version decides which fields are written, so one struct can produce both layouts. The
    // defaults are those of the first version 1 case below.
    int32_t version = 1;
    int32_t shape = 1;
    float radius = 0.5f, height = 2.0f;
    Vector3f size{};
    void TransferFields(Transfer& transfer)
    {
        // Version 1 has no m_Size and version 2 no m_Radius or m_Height; writing a field of the
        // other version would make a layout that neither had.
        transfer.SetVersion(version);
        TransferField(transfer, "m_Shape", shape);
        if (version == 1)
        {
            TransferField(transfer, "m_Radius", radius);
            TransferField(transfer, "m_Height", height);
        }
        else
            TransferVector3f(transfer, "m_Size", size);
    }
};

// A link as version 2 stored it: the area under its older name.
struct OldLink
{
    uint32_t layer = 3;
    void TransferFields(Transfer& transfer)
    {
        transfer.SetVersion(2);
        // Read back by the current class as m_AreaIndex.
        TransferField(transfer, "m_NavMeshLayer", layer);
    }
};

// Makes a bare component with no game object, enough for reading fields. The caller has to hand it
// to Destroy.
template <class T>
T* Produce()
{
    return static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// The counterpart of Produce: engine objects go through the engine's own destruction, not through
// delete.
template <class T>
void Destroy(T* object)
{
    Nuvra::Object* base = object;
    DestroyObjectHighLevel(base);
}
} // namespace

class NavStoredFormsTest : public SafeReadTest
{
};

TEST_F(NavStoredFormsTest, MeshDataReadsBackThroughItsTypeTree)
{
    TestNavMeshData asset;
    FillGridAsset(asset, {{0, 0}, {1, 0}});
    // Not a mesh tile at all: the read has to carry tile bytes and their odd length over without
    // looking into them.
    asset.m_NavMeshTiles.push_back({std::vector<uint8_t>{1, 2, 3, 4, 5}});
    Nuvra::AutoOffMeshLinkData link;
    link.m_Area = 31;
    link.m_LinkDirection = 1;
    asset.m_OffMeshLinks.push_back(link);
    TypeTree tree;
    // The tree describes the layout and the bytes hold the values. Both come from the same asset,
    // so they fit each other.
    BuildStoredTree(asset, "NavMeshData", tree);
    const DynamicArray<uint8_t> bytes = WriteStoredBytes(asset, "NavMeshData");

    TestNavMeshData back;
    const SafeReadOutcome outcome = SafeReadStored(back, "NavMeshData", tree, bytes, 0);
    EXPECT_FALSE(outcome.failed);
    // The read must end exactly at the last byte; a field skipped or read too wide would leave it
    // elsewhere.
    EXPECT_EQ(outcome.end, bytes.size());
    ASSERT_EQ(back.m_NavMeshTiles.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(back.m_NavMeshTiles[i].m_MeshData, asset.m_NavMeshTiles[i].m_MeshData);
    ASSERT_EQ(back.m_OffMeshLinks.size(), 1u);
    EXPECT_EQ(back.m_OffMeshLinks[0].m_Area, 31);
    EXPECT_EQ(back.m_NavMeshParams.walkableRadius, 0.5f);
}

TEST_F(NavStoredFormsTest, OlderSettingsReferencingOldDataAskForARebake)
{
    constexpr const char* kRebake = "NavMesh asset format has changed. Please rebake the NavMesh data.";
    // With 0 there was no old data, so nothing needs a rebake and no message comes; 12345 stands
    // for a reference to data in the old format.
    for (const int32_t stored : {0, 12345})
    {
        SCOPED_TRACE(stored);
        OldSettings old;
        old.navMesh = stored;
        TypeTree tree;
        BuildStoredTree(old, "NavMeshSettings", tree);
        const DynamicArray<uint8_t> bytes = WriteStoredBytes(old, "NavMeshSettings");
        Nuvra::NavMeshSettings* settings = static_cast<Nuvra::NavMeshSettings*>(
            Nuvra::Object::Produce(Nuvra::NavMeshSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ConsoleCapture capture;
        SafeReadStored(*settings, "NavMeshSettings", tree, bytes, 0);
        EXPECT_EQ(CountMessages(capture, kRebake), stored != 0 ? 1 : 0);
        // The old reference must not turn up as the new one, whatever its value, as it points to
        // another format.
        EXPECT_EQ(settings->GetNavMeshDataID(), 0);
        Nuvra::Object* object = settings;
        DestroyObjectHighLevel(object);
    }
}

TEST_F(NavStoredFormsTest, OlderObstacleLayouts)
{
    struct Case
    {
        const char* name;
        int32_t version, shape;
        Vector3f size;
        int32_t loadedShape;
        Vector3f extents;
        // Half the height for capsules, whose older form stood on its origin; 0 for the box, which
        // was centred on it.
        float centerY;
    };
    // The stored shape 1 loads as a capsule from version 1 but as a box from version 2, where 0 is
    // the capsule. A version 2 box of size (2, 2, 2) is halved to (1, 1, 1). A version 2 capsule
    // of (1, 2, 1) keeps 1 in x and z, and its height of 2 is halved to 1.
    const Case cases[] = {
        {"version 1 capsule", 1, 1, {}, Nuvra::NavMeshObstacle::kCapsule, {0.5f, 1.0f, 0.5f}, 1.0f},
        {"version 1, radius 0.75, height 3", 1, 1, {0.75f, 3.0f, 0}, Nuvra::NavMeshObstacle::kCapsule,
         {0.75f, 1.5f, 0.75f}, 1.5f},
        {"version 2 box", 2, 1, {2, 2, 2}, Nuvra::NavMeshObstacle::kBox, {1, 1, 1}, 0.0f},
        {"version 2 capsule", 2, 0, {1, 2, 1}, Nuvra::NavMeshObstacle::kCapsule, {1, 1, 1}, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OldObstacle old;
        old.version = c.version;
        old.shape = c.shape;
        old.size = c.size;
        // Version 1 cases use size as radius in x and height in y: (0.75, 3) gives extents (0.75,
        // 1.5, 0.75). A size of zero keeps the defaults of OldObstacle.
        if (c.version == 1 && c.size.x != 0.0f)
        {
            old.radius = c.size.x;
            old.height = c.size.y;
        }
        TypeTree tree;
        BuildStoredTree(old, "NavMeshObstacle", tree);
        const DynamicArray<uint8_t> bytes = WriteStoredBytes(old, "NavMeshObstacle");
        Nuvra::NavMeshObstacle* obstacle = Produce<Nuvra::NavMeshObstacle>();
        SafeReadStored(*obstacle, "NavMeshObstacle", tree, bytes, 0);
        EXPECT_EQ(obstacle->m_Shape, c.loadedShape);
        EXPECT_EQ(obstacle->m_Extents, c.extents);
        EXPECT_FLOAT_EQ(obstacle->m_Center.y, c.centerY);
        // Neither older version stores this field; reading one has to leave it off.
        EXPECT_FALSE(obstacle->m_CarveOnlyStationary);
        Destroy(obstacle);
    }
}

TEST_F(NavStoredFormsTest, VersionTwoLinkKeepsItsAreaUnderTheOlderName)
{
    OldLink old;
    TypeTree tree;
    BuildStoredTree(old, "OffMeshLink", tree);
    const DynamicArray<uint8_t> bytes = WriteStoredBytes(old, "OffMeshLink");
    Nuvra::OffMeshLink* link = Produce<Nuvra::OffMeshLink>();
    SafeReadStored(*link, "OffMeshLink", tree, bytes, 0);
    // The 3 was stored as m_NavMeshLayer, so it gets here only if the read maps the older name to
    // the newer one.
    EXPECT_EQ(link->m_AreaIndex, 3u);
    EXPECT_TRUE(link->m_BiDirectional); // not stored: unchanged
    Destroy(link);
}
