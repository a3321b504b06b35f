// The small lighting components: light probe groups in their global list, occlusion portals
// driving the renderer scene's gates through the occlusion runtime stand-in, and the occlusion
// area's stored fields.
#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/gfx/camera/SceneSettings.h"
#include "engine/gfx/lighting/LightProbeGroup.h"
#include "engine/gfx/lighting/OcclusionArea.h"
#include "engine/gfx/lighting/OcclusionPortal.h"
#include "engine/gfx/renderers/RendererScene.h"
#include "engine/serialize/CopySerializedData.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "platform/kits/occlusion/OcclusionRuntime.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"
#include "tools/occlusion/OcclusionBlobWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(LightProbeGroupTest, EnabledGroupsSitAtTheFrontOnce)
{
    LightTestScene scene;
    // The list is global and may already hold groups from elsewhere, so the counts are compared
    // with this starting value and not with zero.
    const int before = LightProbeGroup::CountInList();
    LightProbeGroup& a = scene.Add<LightProbeGroup>(scene.MakeGameObject("a"));
    LightProbeGroup& b = scene.Add<LightProbeGroup>(scene.MakeGameObject("b"));
    // New groups are linked at the front, so the one added last comes first.
    EXPECT_EQ(LightProbeGroup::GetFirst(), &b);
    EXPECT_EQ(LightProbeGroup::CountInList(), before + 2);
    // Joining again moves it to the front, still once.
    a.AddToManager();
    EXPECT_EQ(LightProbeGroup::GetFirst(), &a);
    EXPECT_EQ(LightProbeGroup::CountInList(), before + 2);
    a.SetEnabled(false);
    // Disabling has already unlinked the group. This second removal must change nothing, which is
    // why the count below drops by one and not by two.
    a.RemoveFromManager();
    EXPECT_FALSE(a.IsLinked());
    EXPECT_EQ(LightProbeGroup::CountInList(), before + 1);

    // A group on an inactive object joins once it is active and enabled.
    Nuvra::GameObject& go = scene.MakeGameObject("late", false);
    LightProbeGroup& late = scene.Add<LightProbeGroup>(go);
    EXPECT_FALSE(late.IsLinked());
    go.Activate();
    EXPECT_TRUE(late.IsLinked());
    EXPECT_EQ(LightProbeGroup::GetFirst(), &late);
    // Destroying the objects has to unlink their groups too, or the global list would keep
    // pointers to dead components.
    scene.DestroyObjects();
    EXPECT_EQ(LightProbeGroup::CountInList(), before);
}

// Gives each test scene settings with an occlusion blob of one object and one portal. A test makes
// its portals, calls Rebuild to connect the listed one to a gate, and then watches that gate.
class OcclusionPortalTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureLightTestEnvironment();
        settings = static_cast<Nuvra::SceneSettings*>(
            Nuvra::Object::Produce(Nuvra::SceneSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(ManagerContext::kSceneSettings, settings);
        OcclusionBlobWriter writer;
        writer.AddObject(0, OcclusionBlobWriter::CenteredBox(0, 0, -10, 1, 1, 1));
        writer.AddPortal(1, OcclusionBlobWriter::CenteredBox(0, 0, -5, 1, 1, 1));
        const std::vector<uint8_t> blob = writer.Write();
        settings->SetOcclusionBlob(blob.data(), blob.size());
    }
    void TearDown() override
    {
        // The portals go first, while the gates and the settings still exist. The context entry is
        // cleared before the settings are destroyed, so the context never points at a dead object.
        scene.DestroyObjects();
        GetRendererScene().ClearOcclusionData();
        SetManagerInContext(ManagerContext::kSceneSettings, nullptr);
        DestroySingleObject(settings);
    }
    OcclusionPortal& MakePortal(const char* name, bool active, bool open)
    {
        Nuvra::GameObject& go = scene.MakeGameObject(name, active);
        OcclusionPortal& portal = scene.Add<OcclusionPortal>(go);
        // The flag is written directly and not through SetOpen, so it is merely the stored state,
        // which the gate takes on when the renderer scene is rebuilt.
        portal.m_Open = open;
        return portal;
    }
    // The renderer scene takes the occlusion data and gives the listed portals their gates.
    void Rebuild(OcclusionPortal& listed)
    {
        // The array is emptied first so that the listed portal gets index 0, matching the single
        // portal in the blob and the gate that GateOpen reads.
        settings->GetPVSPortalsArray().Clear();
        settings->GetPVSPortalsArray().PushBack(listed.GetInstanceID());
        // RebuildIfDirty acts on this mark, so without it a scene that is already built would keep
        // its earlier gates.
        GetRendererScene().SetOcclusionDataDirty();
        GetRendererScene().RebuildIfDirty();
        ASSERT_NE(GetRendererScene().GetPortalGates(), nullptr);
    }
    // Rebuild has to run first, since the gates pointer is dereferenced here without a check.
    bool GateOpen() const { return Occlusion::IsPortalOpen(*GetRendererScene().GetPortalGates(), 0); }

    LightTestScene scene;
    Nuvra::SceneSettings* settings = nullptr;
};

TEST_F(OcclusionPortalTest, ClosedPortalOnAnInactiveObjectCountsAsOpen)
{
    OcclusionPortal& portal = MakePortal("door", false, false);
    EXPECT_TRUE(portal.CalculatePortalOpen());
    Rebuild(portal);
    EXPECT_EQ(portal.GetPortalIndex(), 0);
    EXPECT_TRUE(GateOpen());
}

TEST_F(OcclusionPortalTest, DeactivatingOpensAndActivatingCloses)
{
    OcclusionPortal& portal = MakePortal("door", true, false);
    Rebuild(portal);
    EXPECT_FALSE(GateOpen());
    // The stored flag stays closed throughout. Deactivating the object opens the gate, so that a
    // missing door does not hide what lies behind it, and activating it applies the closed state
    // again.
    portal.GetGameObject().SetActive(false);
    EXPECT_TRUE(GateOpen());
    portal.GetGameObject().SetActive(true);
    EXPECT_FALSE(GateOpen());
    portal.SetOpen(true);
    EXPECT_TRUE(GateOpen());
}

TEST_F(OcclusionPortalTest, APortalOutsideTheDataNeverTouchesTheGates)
{
    OcclusionPortal& listed = MakePortal("door", true, true);
    OcclusionPortal& other = MakePortal("elsewhere", true, true);
    Rebuild(listed);
    // A portal missing from the settings' array gets index -1. The calls below close it and switch
    // its object off and on, all of which would move a gate if -1 were not respected. Gate 0 must
    // stay open, as the listed portal left it.
    EXPECT_EQ(other.GetPortalIndex(), -1);
    EXPECT_TRUE(GateOpen());
    other.SetOpen(false);
    other.GetGameObject().SetActive(false);
    other.GetGameObject().SetActive(true);
    EXPECT_TRUE(GateOpen());
}

TEST(OcclusionAreaTest, StoredFieldsRoundTrip)
{
    EnsureLightTestEnvironment();
    auto produce = [] {
        return static_cast<OcclusionArea*>(
            Nuvra::Object::Produce(OcclusionArea::kClassID, 0, kMemDefault, kCreateObjectDefault));
    };
    OcclusionArea& area = *produce();
    EXPECT_EQ(area.m_Size, Vector3f(1, 1, 1));
    EXPECT_TRUE(area.m_IsViewVolume);
    // The size and the view volume flag are moved away from the defaults just checked, so a field
    // that was skipped in the transfer would show up in the loaded area.
    area.m_Size = Vector3f(4, 5, 6);
    area.m_Center = Vector3f(-1, 2, -3);
    area.m_IsViewVolume = false;
    DynamicArray<uint8_t> bytes(kMemTempAlloc);
    ASSERT_TRUE(WriteObjectToBuffer(area, bytes, 0));
    OcclusionArea& loaded = *produce();
    MemoryCacheReader source(bytes.data(), bytes.size());
    StreamReadTransfer transfer(0, kMemDefault);
    transfer.GetCursor().Begin(source, 0, bytes.size());
    loaded.OcclusionArea::TransferFields(transfer);
    // Reading has to stop exactly at the end of the written bytes, so both directions agree on the
    // layout.
    EXPECT_EQ(transfer.GetCursor().End(), bytes.size());
    EXPECT_EQ(loaded.m_Size, Vector3f(4, 5, 6));
    EXPECT_EQ(loaded.m_Center, Vector3f(-1, 2, -3));
    EXPECT_FALSE(loaded.m_IsViewVolume);
    DestroySingleObject(&loaded);
    DestroySingleObject(&area);
}
} // namespace
