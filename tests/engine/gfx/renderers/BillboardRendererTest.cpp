// Billboard assets, the batch manager and billboard renderers: billboards sharing batches up to
// four members and 32 images, the 33-image refusal, the generated material's per-billboard
// properties (rotated images negated), entries kept until the next collection, the camera
// properties, a stored "rotated" array shorter than the images, instance expansion, and the
// renderer's angle, scales and bounds.
#include "engine/gfx/renderers/BillboardRenderer.h"

#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/renderers/BillboardBatchManager.h"
#include "tests/engine/gfx/device/CpuBufferDevice.h"
#include "tests/engine/gfx/renderers/RecordRoundTrip.h"
#include "tests/engine/gfx/renderers/RendererLogCapture.h"
#include "tests/engine/gfx/renderers/RendererTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// The batch manager is shared by the whole process, so the fixture destroys it before and after
// each test to start from no entries or batches. Assets and materials go into one list that the
// fixture owns, while game objects and renderers belong to the scene helper.
class BillboardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureRendererTestEnvironment();
        DestroyBillboardBatchManager();
        material = Nuvra::Material::CreateMaterial(nullptr, 0);
        made.push_back(material);
    }
    void TearDown() override
    {
        // Renderers go first because they hold entries in the manager, then the manager, then the
        // assets it refers to. The reverse walk destroys the shared material last, after the
        // assets that use it.
        scene.DestroyObjects();
        DestroyBillboardBatchManager();
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            DestroySingleObject(*it);
    }
    // An asset of `images` images on `material`, a quad shape, width 2, bottom -0.5, height 3.
    BillboardAsset& MakeAsset(int images, Nuvra::Material* on)
    {
        auto* asset = static_cast<BillboardAsset*>(
            Nuvra::Object::Produce(BillboardAsset::kClassID, 0, kMemRenderer, kCreateObjectDefault));
        asset->width = 2.0f;
        asset->bottom = -0.5f;
        asset->height = 3.0f;
        for (int i = 0; i < images; ++i)
        {
            asset->imageTexCoords.emplace_back(0.5f, 0.0f, 0.25f, 0.5f);
            // Even images are marked as rotated and odd ones are not, so any asset with two or
            // more images covers both cases.
            asset->rotated.push_back(i % 2 == 0 ? 1 : 0);
        }
        asset->vertices = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(1, 1), Vector2f(0, 1)};
        asset->indices = {0, 1, 2, 0, 2, 3};
        // Assets refer to the material by instance ID, and 0 stands for no material.
        asset->material = on != nullptr ? on->GetInstanceID() : 0;
        made.push_back(asset);
        return *asset;
    }

    RendererTestScene scene;
    Nuvra::Material* material = nullptr;
    std::vector<Nuvra::Object*> made;
};

// Two limits close a batch, whichever is reached first: the images of its members together, and
// the number of members.
TEST_F(BillboardTest, BillboardsShareBatchesUpToFourMembersAndThirtyTwoImages)
{
    BillboardBatchManager& manager = GetBillboardBatchManager();
    const int ten = manager.AddBillboard(MakeAsset(10, material).GetInstanceID());
    const int twenty = manager.AddBillboard(MakeAsset(20, material).GetInstanceID());
    const int five = manager.AddBillboard(MakeAsset(5, material).GetInstanceID());
    // 10 + 20 = 30 images fit within 32. Five more would make 35, so the third asset opens a
    // second batch.
    EXPECT_EQ(manager.GetEntryBatch(ten), manager.GetEntryBatch(twenty));
    EXPECT_NE(manager.GetEntryBatch(five), manager.GetEntryBatch(ten));
    EXPECT_EQ(manager.GetLiveBatchCount(), 2);

    DestroyBillboardBatchManager();
    // The earlier reference died with the old manager, so a new one is fetched here.
    BillboardBatchManager& fresh = GetBillboardBatchManager();
    std::vector<int> singles;
    for (int i = 0; i < 5; ++i)
        singles.push_back(fresh.AddBillboard(MakeAsset(1, material).GetInstanceID()));
    // Five assets of one image each stay far below 32 images, so here the limit of four members
    // moves the fifth into a second batch.
    EXPECT_EQ(fresh.GetLiveBatchCount(), 2);
    EXPECT_EQ(fresh.GetEntryBatch(singles[3]), fresh.GetEntryBatch(singles[0]));
    EXPECT_NE(fresh.GetEntryBatch(singles[4]), fresh.GetEntryBatch(singles[0]));

    RendererLogCapture log;
    // One asset with 33 images cannot fit even an empty batch. It gets no batch and no material,
    // and the message is logged once.
    const int tooMany = fresh.AddBillboard(MakeAsset(33, material).GetInstanceID());
    EXPECT_EQ(fresh.GetEntryBatch(tooMany), -1);
    EXPECT_EQ(fresh.GetBatchMaterial(tooMany), nullptr);
    EXPECT_EQ(log.Count("Tree has too many billboard images (max 32)."), 1);
    EXPECT_EQ(fresh.AddBillboard(0), -1);
}

// Puts a 3-image and a 4-image asset in one batch and reads the numbered properties of the
// generated material. The number in a tree property is the member's place in the batch.
TEST_F(BillboardTest, TheBatchMaterialCarriesEachMembersImagesAndSizes)
{
    BillboardBatchManager& manager = GetBillboardBatchManager();
    const int three = manager.AddBillboard(MakeAsset(3, material).GetInstanceID());
    manager.AddBillboard(MakeAsset(4, material).GetInstanceID());
    Nuvra::Material* batch = manager.GetBatchMaterial(three);
    ASSERT_NE(batch, nullptr);
    EXPECT_STREQ(batch->GetName(), "BillboardBatchManager Material");
    EXPECT_NE(batch, manager.GetTreeBatchMaterial(three));
    auto saved = [&](const char* name) { return batch->GetSavedProperties().m_Colors[ShaderPropertyName::NameToID(name)]; };
    const ColorRGBAf info1 = saved("_TreeInfo1");
    // For the second member, r is its 4 images, g is 4 / (2 pi) = 0.6366, which turns an angle
    // into an image position, and b is 3, its first image after the three of member 0.
    EXPECT_EQ(info1.r, 4.0f);
    EXPECT_NEAR(info1.g, 0.6366198f, 1e-6f);
    EXPECT_EQ(info1.b, 3.0f);
    const ColorRGBAf size0 = saved("_TreeSize0");
    // The size is stored as width, height, bottom, which is not the order MakeAsset sets them in.
    EXPECT_EQ(size0.r, 2.0f);
    EXPECT_EQ(size0.g, 3.0f);
    EXPECT_EQ(size0.b, -0.5f);
    // Image 0 is rotated: its z and w go negated; image 1 is not.
    const ColorRGBAf rotated = saved("_ImageTexCoords0");
    EXPECT_EQ(rotated.r, 0.5f);
    EXPECT_EQ(rotated.b, -0.25f);
    EXPECT_EQ(rotated.a, -0.5f);
    EXPECT_EQ(saved("_ImageTexCoords1").b, 0.25f);
}

// Removing drops a reference but leaves the entry in place, so adding the asset again before a
// collection finds the same index.
TEST_F(BillboardTest, ReleasedEntriesStayUntilTheNextCollection)
{
    BillboardBatchManager& manager = GetBillboardBatchManager();
    BillboardAsset& asset = MakeAsset(2, material);
    const int index = manager.AddBillboard(asset.GetInstanceID());
    manager.RemoveBillboard(index);
    EXPECT_EQ(manager.AddBillboard(asset.GetInstanceID()), index);
    // One reference and not two: the removal had brought the count down to zero before the second
    // add.
    EXPECT_EQ(manager.GetEntryReferences(index), 1);
    manager.RemoveBillboard(index);
    Matrix4x4f camera;
    camera.SetIdentity();
    // Preparing for a camera runs the collection. The unreferenced entry loses its batch, and the
    // batch, now without members, is no longer live.
    manager.PrepareForCamera(camera);
    EXPECT_EQ(manager.GetEntryReferences(index), 0);
    EXPECT_EQ(manager.GetEntryBatch(index), -1);
    EXPECT_EQ(manager.GetLiveBatchCount(), 0);
}

// Checks the tangent for a level camera and for one looking straight down, where a heading cannot
// be taken from the view direction.
TEST_F(BillboardTest, CameraPropertiesFaceTheCameraAboutTheVerticalAxis)
{
    BillboardBatchManager& manager = GetBillboardBatchManager();
    const int32_t tangentID = ShaderPropertyName::NameToID("_BillboardTangent");
    Matrix4x4f forward;
    forward.SetIdentity();
    manager.SetCameraProperties(forward);
    const float* tangent = manager.GetCameraProperties().GetVector(tangentID);
    ASSERT_NE(tangent, nullptr);
    EXPECT_NEAR(tangent[0], -1.0f, 1e-6f);
    EXPECT_NEAR(*manager.GetCameraProperties().GetFloat(ShaderPropertyName::NameToID("_CameraXZAngle")),
                3.1415927f / 2.0f, 1e-5f);
    // Looking straight down: the camera's own x axis.
    Matrix4x4f down;
    // A pitch of 1.5707964 radians is 90 degrees, so the view direction has practically no
    // horizontal part left to derive a tangent from.
    down.SetTR(Vector3f(0, 10, 0), EulerToQuaternion(Vector3f(1.5707964f, 0, 0)));
    manager.SetCameraProperties(down);
    // The tangent is looked up again after the properties change, so the new values are read
    // without relying on the earlier pointer.
    tangent = manager.GetCameraProperties().GetVector(tangentID);
    EXPECT_NEAR(tangent[0], 1.0f, 1e-5f);
    EXPECT_NEAR(tangent[2], 0.0f, 1e-5f);
}

// Expands two instances of a three-vertex shape, then checks when the manager accepts instances.
TEST_F(BillboardTest, InstancesExpandIntoIndicesAndVerticesOfTheirMember)
{
    BillboardData members[4];
    const Vector2f shape[] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(0, 1)};
    const uint16_t indices[] = {0, 1, 2};
    members[1].vertices = shape;
    members[1].vertexCount = 3;
    members[1].indices = indices;
    members[1].indexCount = 3;
    // The top byte of the fourth field selects the member, so 1u << 24 means members[1], the one
    // filled in above.
    const BillboardInstance instances[] = {{1, 2, 3, 1u << 24, 2, 3, 0.5f, 0}, {4, 5, 6, 1u << 24, 1, 1, 0, 0}};
    // Two instances of three vertices make six, each 40 bytes or ten floats long.
    std::vector<uint8_t> vertices(6 * 40);
    std::vector<uint16_t> out(6);
    ExpandBillboardInstances(vertices.data(), out.data(), 10, members, instances, 2);
    // Each index is the base vertex 10, plus 3 for each earlier instance, plus the shape's own
    // index. The second instance therefore starts at 13.
    EXPECT_EQ(out, (std::vector<uint16_t>{10, 11, 12, 13, 14, 15}));
    float v[10];
    // Vertex 4 is the second vertex of the second instance, since that instance owns vertices 3 to
    // 5. Its data starts at byte 160.
    std::memcpy(v, vertices.data() + 40 * 4, sizeof(v));
    EXPECT_EQ(v[0], 4.0f);
    EXPECT_EQ(v[4], 1.0f);  // shape vertex 1
    EXPECT_EQ(v[6], 1.0f);
    uint32_t slot = 0;
    // This field carries packed integer bits in a float's place, so it is copied out as an integer
    // instead of being converted.
    std::memcpy(&slot, &v[3], 4);
    EXPECT_EQ(slot >> 24, 1u);

    // Refused instances: no batch, p0 not positive.
    BillboardBatchManager& manager = GetBillboardBatchManager();
    const int index = manager.AddBillboard(MakeAsset(1, material).GetInstanceID());
    // No batch has begun yet, so this is refused. The same arguments succeed at the end of the
    // test, after BeginBatch.
    EXPECT_FALSE(manager.AddInstance(index, 0, 0, 0, 1, 1, 0, 0));
    ChannelMap channels;
    ASSERT_TRUE(manager.BeginBatch(manager.GetBatchMaterial(index), channels));
    EXPECT_FALSE(manager.AddInstance(index, 0, 0, 0, 0.0f, 1, 0, 0));
    EXPECT_TRUE(manager.AddInstance(index, 0, 0, 0, 1, 1, 0, 0));
}

// Writes an asset with three images but one flag through each record form; the copy must come back
// with one flag per image.
TEST_F(BillboardTest, AShortRotatedArrayReadsTheMissingFlagsAsZero)
{
    BillboardAsset& asset = MakeAsset(3, material);
    for (const RecordForm& form : kRecordForms)
    {
        // Set again for each form, because the end of the loop body changes the array to its full
        // length.
        asset.rotated = {1};
        BillboardAsset* copy = ReadBackRecord<BillboardAsset>(asset, form);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->imageTexCoords.size(), 3u);
        EXPECT_EQ(copy->rotated, (std::vector<uint8_t>{1, 0, 0}));
        EXPECT_EQ(copy->indices, asset.indices);
        // The data points into the copy, so it has to be used before the copy is destroyed below.
        const BillboardData data = copy->GetData();
        asset.rotated = {1, 0, 0};
        // Equal checksums show that a short array, once read back, describes the same billboard as
        // one with its zeros written out.
        EXPECT_EQ(ComputeBillboardDataChecksum(data), ComputeBillboardDataChecksum(asset.GetData()));
        DestroySingleObject(copy);
    }
}

// Follows a renderer from its transform to its bounds, then through registration, sharing and
// removal from the manager.
TEST_F(BillboardTest, TheRendererTakesAngleScalesAndBoundsFromItsTransform)
{
    BillboardAsset& asset = MakeAsset(2, material);
    Nuvra::GameObject& go = scene.MakeGameObject("tree");
    go.GetTransform().SetPosition(Vector3f(5, 0, 0));
    // 450 degrees is a full turn plus 90, so the reported angle must come back as pi / 2.
    go.GetTransform().SetRotation(EulerToQuaternion(Vector3f(0, 450.0f * 3.1415927f / 180.0f, 0)));
    go.GetTransform().SetLocalScale(Vector3f(2, 3, 5));
    BillboardRenderer& renderer = scene.Add<BillboardRenderer>(go);
    renderer.SetBillboard(asset.GetInstanceID());
    // The renderer's transform data is brought up to date by this flush, so the checks come after
    // it.
    FlushPendingRendererUpdates(true);
    const TransformInfo& info = renderer.GetTransformInfo();
    EXPECT_NEAR(renderer.GetAngle(), 3.1415927f / 2.0f, 1e-4f);
    EXPECT_NEAR(renderer.GetWidthScale(), 2.0f, 1e-5f);
    EXPECT_NEAR(renderer.GetHeightScale(), 3.0f, 1e-5f);
    // Width 2 gives a half extent of 1 in x and z. Bottom -0.5 and height 3 span -0.5 to 2.5 in y,
    // which makes the centre 1 and the half extent 1.5.
    EXPECT_EQ(info.localAABB, AABB(Vector3f(0, 1, 0), Vector3f(1, 1.5f, 1)));
    // The half width 1 times the width scale 2.
    EXPECT_NEAR(info.worldAABB.m_Extent.z, 2.0f, 1e-5f);
    EXPECT_NEAR(info.worldAABB.m_Center.x, 5.0f, 1e-5f);

    // In the scene it is registered; a second renderer of the asset shares the index.
    ASSERT_NE(renderer.GetManagerIndex(), -1);
    EXPECT_NE(renderer.GetBatchMaterial(), nullptr);
    Nuvra::GameObject& other = scene.MakeGameObject("tree 2");
    BillboardRenderer& second = scene.Add<BillboardRenderer>(other);
    second.SetBillboard(asset.GetInstanceID());
    FlushPendingRendererUpdates(true);
    EXPECT_EQ(second.GetManagerIndex(), renderer.GetManagerIndex());
    renderer.SetEnabled(false);
    // Disabling takes effect on the manager index through this refresh. The second renderer still
    // holds its own reference, so the shared entry keeps its batch material.
    BillboardRenderer::RefreshGroups();
    EXPECT_EQ(renderer.GetManagerIndex(), -1);
    EXPECT_NE(second.GetBatchMaterial(), nullptr);
    EXPECT_EQ(second.GetMaterialCount(), 1);
}
} // namespace
