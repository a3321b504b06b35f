/*
 * Checks how the tree database turns prototype prefabs into records: which are legacy trees, which
 * are LOD trees and which are invalid, and what is logged for them. One refresh handles eight
 * prototypes together, so the order in which they are added fixes both the record indices and the
 * order of the messages. The records are then read for their measurements and instance matrices,
 * and a second refresh shows that the old material copies are destroyed.
 */
#include "tests/engine/modules/terrain/TerrainTestSupport.h"
#include "tests/engine/scripting/LogCapture.h"

#include "engine/gfx/materials/Material.h"
#include "engine/gfx/renderers/LODGroup.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/modules/terrain/TreeDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Nuvra::TerrainData;
using Nuvra::TreePrototypeRecord;

namespace
{
// Keeps the messages in the order they were logged, so comparing the whole list also catches a
// missing, repeated or misplaced warning.
std::vector<std::string> Texts(const LogCapture& log)
{
    std::vector<std::string> texts;
    for (const CapturedMessage& m : log.Messages())
        texts.push_back(m.text);
    return texts;
}

// A box mesh of centre (0.5, 2, 0) and extents (1, 2, 1).
Mesh* TreeMesh(TerrainTestScene& scene)
{
    // The box is off centre in x on purpose: a width taken from the extents alone would differ
    // from one that also counts the centre's offset.
    const std::vector<Vector3f> corners = {Vector3f(-0.5f, 0, -1), Vector3f(1.5f, 4, 1), Vector3f(-0.5f, 4, 1)};
    return scene.Keep(Nuvra::Tools::CreateDetailMesh(corners, {0, 1, 2}, true, false, true));
}

TEST(TreeDatabaseTest, RecordsClassifyPrefabsAndWarnAboutTheOnesThatCannotBeDrawn)
{
    TerrainTestScene scene;
    TerrainData* data = scene.Data(0);
    Mesh* mesh = TreeMesh(scene);
    Nuvra::GameObject* legacy = scene.Keep(Nuvra::Tools::CreateDetailPrefab("Oak", mesh, nullptr, 3));
    legacy->GetTransform().SetLocalScale(Vector3f(2, 3, 2));
    Nuvra::GameObject* lod = scene.Keep(Nuvra::Tools::CreateLODTreePrefab("Pine", mesh, 2, true));
    Nuvra::GameObject* early = scene.Keep(Nuvra::Tools::CreateLODTreePrefab("Early", mesh, 2, true, 0));
    Nuvra::GameObject* bare = scene.Keep(Nuvra::Tools::CreateDetailPrefab("Bare", mesh, nullptr, 0));
    Nuvra::GameObject* empty = scene.Object("Empty");
    // An LOD that names a renderer that is gone.
    Nuvra::GameObject* broken = scene.Keep(Nuvra::Tools::CreateLODTreePrefab("Broken", mesh, 1, false));
    LOD gone;
    // No object has this ID, so the lookup finds nothing. Such an entry is reported with the same
    // message as a renderer of the wrong type.
    gone.renderers.push_back(123456789);
    auto* group = static_cast<LODGroup*>(broken->QueryComponentDerivedFrom(LODGroup::kClassID));
    // The levels are copied, extended and set again as a whole; the valid first level stays, so
    // one bad level is enough to refuse the prefab.
    std::vector<LOD> lods = group->GetLODs();
    lods.push_back(gone);
    group->SetLODs(lods.data(), int(lods.size()));
    // Both an LOD group and a mesh filter: an LOD tree.
    Nuvra::GameObject* both = scene.Keep(Nuvra::Tools::CreateLODTreePrefab("Both", mesh, 1, false));
    auto* filter = static_cast<MeshFilter*>(AddComponentWithClassID(*both, MeshFilter::kClassID, nullptr, nullptr, nullptr));
    filter->SetSharedMesh(mesh);

    // This order gives the record indices used below: Oak 0, Pine 1, Early 2, Bare 3, Empty 4,
    // Broken 5, Both 6, and the missing prefab 7.
    for (Nuvra::GameObject* prefab : {legacy, lod, early, bare, empty, broken, both})
        Nuvra::Tools::AddTreePrototype(*data, prefab, 0.5f);
    Nuvra::Tools::AddTreePrototype(*data, nullptr);
    // Capture starts after the prototypes are added, so the list holds what the refresh logs. The
    // texts are copied before the second refresh, which would log again.
    LogCapture log;
    data->GetTreeDatabase().RefreshPrototypes();
    const std::vector<std::string> texts = Texts(log);
    const std::vector<std::string> expected = {
        "The tree Oak must use the Nature/Soft Occlusion shader. Otherwise billboarding/lighting will not work "
        "correctly.",
        "The tree Oak must use the Nature/Soft Occlusion shader. Otherwise billboarding/lighting will not work "
        "correctly.",
        "The tree Oak must use the Nature/Soft Occlusion shader. Otherwise billboarding/lighting will not work "
        "correctly.",
        "The tree Early couldn't be instanced because billboard can only appear as the last LOD.",
        "The tree Bare couldn't be instanced because it has no material.",
        "The tree Empty couldn't be instanced because the prefab contains no valid mesh renderer.",
        "The tree Broken couldn't be instanced because one of its LODs contains renderer of type other than "
        "MeshRenderer and BillboardRenderer.",
        "A tree couldn't be loaded because the prefab is missing."};
    // Oak appears three times, once for each of its materials, and still gets a valid record. Pine
    // and Both log nothing.
    EXPECT_EQ(texts, expected);

    const std::vector<TreePrototypeRecord>& records = data->GetTreeDatabase().GetRecords();
    // Refused and missing prefabs keep a record too, so a prototype's index is also its record's
    // index.
    ASSERT_EQ(records.size(), 8u);
    const TreePrototypeRecord& oak = records[0];
    EXPECT_EQ(oak.kind, Nuvra::kTreeKindLegacy);
    EXPECT_EQ(oak.mesh, mesh->GetInstanceID());
    EXPECT_EQ(oak.materials.size(), 3u);
    EXPECT_EQ(oak.imposterMaterials.size(), 3u);
    EXPECT_NE(oak.materials[2], nullptr);
    EXPECT_EQ(oak.halfOverCutoff[0], 1.0f) << "no _Cutoff";
    // Bounds centre (0.5, 2, 0), extents (1, 2, 1): height 4, top 4, width 1.9 x 1.5.
    EXPECT_FLOAT_EQ(oak.height, 4.0f);
    EXPECT_FLOAT_EQ(oak.top, 4.0f);
    // The 1.5 is the centre's offset of 0.5 plus the x extent of 1, so the width is 1.9 * 1.5 =
    // 2.85 and the aspect 2.85 / 4 = 0.7125.
    EXPECT_FLOAT_EQ(oak.billboardWidth, 2.85f);
    EXPECT_FLOAT_EQ(oak.aspect, 0.7125f);
    EXPECT_EQ(oak.bendFactor, 0.5f);
    // The prefab's scale is kept apart from the height and width, which stay those of the unscaled
    // mesh. The bounds do include it: 2 * 3 = 6 in y.
    EXPECT_EQ(oak.scale, Vector3f(2, 3, 2));
    EXPECT_FLOAT_EQ(oak.boundsExtents.y, 6.0f);

    const TreePrototypeRecord& pine = records[1];
    EXPECT_EQ(pine.kind, Nuvra::kTreeKindLOD);
    EXPECT_NE(pine.billboardRenderer, 0);
    EXPECT_EQ(pine.height, 1.0f) << "LOD records keep the defaults";
    EXPECT_TRUE(pine.materials.empty());
    for (size_t i : {2u, 3u, 4u, 5u, 7u})
        EXPECT_EQ(records[i].kind, Nuvra::kTreeKindInvalid) << i;
    EXPECT_EQ(records[6].kind, Nuvra::kTreeKindLOD);
    // The LOD group wins over the mesh filter, so the filter's mesh is not recorded.
    EXPECT_EQ(records[6].mesh, 0);

    // LOD trees turn with their instance, legacy trees do not.
    Nuvra::TreeInstance tree;
    tree.widthScale = 2;
    tree.heightScale = 1;
    // Half a turn about y sends +x to -x. For Pine the point lands at 5 - 1 * 2 = 3; for Oak the
    // turn is ignored and the prefab scale of 2 joins in, giving 5 + 1 * 2 * 2 = 9.
    tree.rotation = 3.14159265f;
    const Matrix4x4f turned = pine.GetInstanceMatrix(Vector3f(5, 0, 5), tree);
    EXPECT_NEAR(turned.MultiplyPoint3(Vector3f(1, 0, 0)).x, 3.0f, 1e-4f);
    const Matrix4x4f upright = oak.GetInstanceMatrix(Vector3f(5, 0, 5), tree);
    EXPECT_NEAR(upright.MultiplyPoint3(Vector3f(1, 0, 0)).x, 9.0f, 1e-4f);

    // Refreshing again replaces the records (the material copies go with the old ones).
    const int32_t copy = oak.materials[0]->GetInstanceID();
    data->GetTreeDatabase().RefreshPrototypes();
    EXPECT_EQ(Nuvra::Object::IDToPointer(copy), nullptr);
}
} // namespace
