// The safe read (a stored layout that differs from the class's): the mesh data asset read back
// from its own type tree, and scene settings stored in the older layout.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/modules/navigation/NavMeshSettings.h"
#include "tests/engine/modules/navigation/NavTestAssets.h"
#include "tests/engine/serialize/SafeReadTestSupport.h"

namespace
{
// Settings as version 1 stored them: the reference to the older data format.
struct OldSettings
{
    int32_t navMesh = 0;
    void TransferFields(Transfer& transfer)
    {
        transfer.SetVersion(1);
        TransferPPtr(transfer, "m_NavMesh", "PPtr<NavMeshObsolete>", navMesh);
    }
};
} // namespace

class NavStoredFormsTest : public SafeReadTest
{
};

TEST_F(NavStoredFormsTest, MeshDataReadsBackThroughItsTypeTree)
{
    TestNavMeshData asset;
    FillGridAsset(asset, {{0, 0}, {1, 0}});
    asset.m_NavMeshTiles.push_back({std::vector<uint8_t>{1, 2, 3, 4, 5}});
    Nuvra::AutoOffMeshLinkData link;
    link.m_Area = 31;
    link.m_LinkDirection = 1;
    asset.m_OffMeshLinks.push_back(link);
    TypeTree tree;
    BuildStoredTree(asset, "NavMeshData", tree);
    const DynamicArray<uint8_t> bytes = WriteStoredBytes(asset, "NavMeshData");

    TestNavMeshData back;
    const SafeReadOutcome outcome = SafeReadStored(back, "NavMeshData", tree, bytes, 0);
    EXPECT_FALSE(outcome.failed);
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
        EXPECT_EQ(settings->GetNavMeshDataID(), 0);
        Nuvra::Object* object = settings;
        DestroyObjectHighLevel(object);
    }
}
