// The avatar mesh combiner: the layout table; a recipe of part 2 alone equals that part with its
// UVs in (0, 194)-(268, 351.5) of the 512 atlas; two parts sharing skeleton bones share their new
// index and the first part's bind pose; triangles shifted by the earlier parts' vertices; the
// part box or the fixed box; parts whose bones do not fit left out; oversized recipes refused.
#include "game/world/avatar/AvatarMeshCombiner.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tools/avatar/AvatarPartMeshes.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using NuvraEngine::BoneWeight;
using NuvraEngine::Matrix4x4;
using NuvraEngine::Mesh;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;

template <class T>
System::ArrayOf<T>* ArrayFrom(const std::vector<T>& values)
{
    return ManagedArrayFrom(values);
}

// Only m03, the x part of the fourth column, differs from identity, so a test can tell which bind
// pose it got back by reading that one number.
Matrix4x4 Translation(float x)
{
    Matrix4x4 m = Matrix4x4::identity();
    m.m03 = x;
    return m;
}

class AvatarMeshCombinerTest : public ApiTest
{
protected:
    // Destroys what NewMesh and Part registered, the combine targets included, so a test body
    // never destroys a mesh itself.
    ~AvatarMeshCombinerTest() override
    {
        for (Mesh* mesh : meshes)
            NuvraEngine::Object::DestroyImmediate(mesh);
    }
    Mesh* NewMesh()
    {
        meshes.push_back(Mesh::New());
        return meshes.back();
    }
    // A quad at x over bone indices 0 and 1 of the part (bind poses translated by the pose shift).
    AvatarMeshPart* Part(float x, std::vector<int32_t> boneIds, float poseShift, int32_t vertices = 4)
    {
        AvatarPartMeshSpec spec;
        for (int32_t v = 0; v < vertices; ++v)
        {
            // From the fifth vertex on the same four corners repeat, so a large count adds
            // vertices without changing the shape.
            spec.positions.push_back(Vector3{x + float(v % 2), float(v / 2 % 2), 0});
            spec.normals.push_back(Vector3{0, 0, 1});
            spec.uv.push_back(Vector2{float(v % 2), float(v / 2 % 2)});
            // Even vertices put 0.75 on index 0 and 0.25 on index 1; odd ones swap the two
            // indices. Both indices are used whatever the length of boneIds, so a part with one id
            // refers to a bone it does not have.
            spec.weights.push_back(BoneWeight{0.75f, 0.25f, 0, 0, v % 2, 1 - v % 2, 0, 0});
        }
        // One bind pose for each bone id: a shift of 100 with two ids gives poses 100 and 101.
        for (size_t b = 0; b < boneIds.size(); ++b)
            spec.bindPoses.push_back(Translation(poseShift + float(b)));
        // The two triangles use the first four vertices only, however many the part has.
        spec.triangles = {0, 1, 2, 2, 1, 3};
        Mesh* mesh = WriteAvatarPartMesh(spec);
        meshes.push_back(mesh);
        auto* part = Runtime::New<AvatarMeshPart>();
        part->Mesh = mesh;
        part->Bounds = NuvraEngine::Bounds{{x, 0, 0}, {1, 1, 1}};
        part->BoneIds = ArrayFrom(boneIds);
        return part;
    }
    std::vector<Mesh*> meshes;
};
} // namespace

TEST_F(AvatarMeshCombinerTest, PartTwoAloneIsSqueezedIntoItsRectangle)
{
    auto* recipe = Runtime::New<AvatarRecipe>();
    recipe->Set(3, 100, 100);
    recipe->Part2 = Part(0, {7, 9}, 0);
    recipe->ApplyLayout();
    EXPECT_EQ(recipe->AtlasWidth, 512);
    // Slot 0 is the full-height right column (268 + 244 = 512); slots 3, 2 and 1 stack upwards in
    // the left one: 194 + 157.5 = 351.5, and 351.5 + 160.5 = 512. All values are exact in a float,
    // hence the plain equality below.
    const struct
    {
        int32_t slot;
        NuvraEngine::Rect rect;
    } kLayout[] = {{0, {268, 0, 244, 512}}, {1, {0, 351.5f, 268, 160.5f}}, {2, {0, 194, 268, 157.5f}}, {3, {0, 0, 268, 194}}};
    for (const auto& c : kLayout)
    {
        const NuvraEngine::Rect r = AvatarRecipe::LayoutRect(0, c.slot);
        EXPECT_EQ(r.x, c.rect.x) << c.slot;
        EXPECT_EQ(r.y, c.rect.y) << c.slot;
        EXPECT_EQ(r.width, c.rect.width) << c.slot;
        EXPECT_EQ(r.height, c.rect.height) << c.slot;
    }
    EXPECT_EQ(recipe->Part2->AtlasRect.y, 194.0f);
    Mesh* target = NewMesh();
    CombinedMesh* combined = AvatarMeshCombiner::Combine(recipe, target, false);
    ASSERT_NE(combined, nullptr);
    EXPECT_EQ(combined->Mesh, target);
    EXPECT_EQ(target->get_vertexCount(), 4);
    const struct
    {
        Vector2 in;
        Vector2 out;
    } kUv[] = {{{0, 0}, {0, 194.0f / 512}}, {{1, 0}, {268.0f / 512, 194.0f / 512}}, {{1, 1}, {268.0f / 512, 351.5f / 512}}};
    System::ArrayOf<Vector2>* uv = target->get_uv();
    // Vertex 3 is the (1, 1) corner and takes the third row of the table; vertex 2 is not checked.
    for (int32_t v : {0, 1, 3})
    {
        const auto& c = kUv[v == 3 ? 2 : v];
        EXPECT_NEAR(uv->At(v).x, c.out.x, 1e-6f) << v;
        EXPECT_NEAR(uv->At(v).y, c.out.y, 1e-6f) << v;
    }
    ASSERT_EQ(combined->BoneIds->GetLength(), 2);
    EXPECT_EQ(combined->BoneIds->At(0), 7);
    EXPECT_EQ(combined->BoneIds->At(1), 9);
    EXPECT_EQ(target->GetIndices(0)->GetLength(), 6);
    EXPECT_EQ(combined->Bounds.extents.x, 1.0f) << "the part's box";
}

TEST_F(AvatarMeshCombinerTest, SharedBonesOnceShiftedTrianglesAndTheFixedBox)
{
    auto* recipe = Runtime::New<AvatarRecipe>();
    recipe->Part0 = Part(0, {4, 5}, 0);
    recipe->Part1 = nullptr;
    recipe->Part3 = Part(5, {5, 6}, 100);
    recipe->ApplyLayout();
    Mesh* target = NewMesh();
    CombinedMesh* combined = AvatarMeshCombiner::Combine(recipe, target, true);
    ASSERT_NE(combined, nullptr);
    ASSERT_EQ(combined->BoneIds->GetLength(), 3) << "bone 5 shared";
    EXPECT_EQ(combined->BoneIds->At(0), 4);
    EXPECT_EQ(combined->BoneIds->At(1), 5);
    EXPECT_EQ(combined->BoneIds->At(2), 6);
    System::ArrayOf<Matrix4x4>* poses = target->get_bindposes();
    ASSERT_EQ(poses->GetLength(), 3);
    // Bone 5 is index 1 in part 0, with pose 0 + 1 = 1, and index 0 in part 3, with pose 100. A
    // result of 100 would mean the later part had overwritten the earlier one.
    EXPECT_EQ(poses->At(1).m03, 1.0f) << "bone 5: the first part's bind pose";
    EXPECT_EQ(poses->At(2).m03, 101.0f);
    System::ArrayOf<BoneWeight>* weights = target->get_boneWeights();
    EXPECT_EQ(weights->At(4).boneIndex0, 1) << "part 3's index 0 is bone 5";
    // Vertex 5 is part 3's second one, which is odd, so its first influence is the part's index 1:
    // bone 6, at 2 in the combined list.
    EXPECT_EQ(weights->At(5).boneIndex0, 2);
    EXPECT_EQ(weights->At(5).weight0, 0.75f);
    System::ArrayOf<int32_t>* indices = target->GetIndices(0);
    ASSERT_EQ(indices->GetLength(), 12);
    // Entries 0 to 5 are part 0's triangles; entry 6 is part 3's first index, 0 + 4.
    EXPECT_EQ(indices->At(6), 4) << "shifted by part 0's four vertices";
    EXPECT_EQ(combined->Bounds.extents, (Vector3{5, 5, 5}));
    EXPECT_EQ(combined->Bounds.center, (Vector3{0, 0, 0}));
    // The quads span x from 0 to 6, so half the width is 3. The mesh's own box has to cover that
    // even though the combined result reports the fixed one.
    EXPECT_GE(target->get_bounds().extents.x, 3.0f) << "the mesh box covers both parts";
    EXPECT_EQ(target->get_uv()->At(4).y, 0.0f) << "part 3 from the bottom of the left column";
}

TEST_F(AvatarMeshCombinerTest, PartsWhoseBonesDoNotFitAreLeftOutAndOversizedRecipesRefused)
{
    auto* recipe = Runtime::New<AvatarRecipe>();
    recipe->Part0 = Part(0, {1, 2}, 0);
    recipe->Part1 = Part(2, {1}, 0) ;
    recipe->Part2 = Part(4, {1, 64}, 0);
    recipe->Part3 = Part(6, {1, -2}, 0);
    recipe->ApplyLayout();
    // Has to exist before Combine runs, as the errors counted below are logged during that call.
    LogCapture log;
    Mesh* target = NewMesh();
    CombinedMesh* combined = AvatarMeshCombiner::Combine(recipe, target, false);
    ASSERT_NE(combined, nullptr);
    // A rejected part costs only its own geometry: the call still succeeds with the rest.
    EXPECT_EQ(target->get_vertexCount(), 4) << "only part 0";
    int errors = 0;
    for (const CapturedMessage& m : log.Messages())
        errors += m.text.find(AvatarMeshCombiner::kBadPartError) != std::string::npos;
    EXPECT_EQ(errors, 3) << "index 1 beyond one bone id; ids 64 and -2";

    auto* big = Runtime::New<AvatarRecipe>();
    // Each part has 40000 vertices, which 16-bit indices could still address; the 80000 of both
    // together they could not.
    big->Part0 = Part(0, {1, 2}, 0, 40000);
    big->Part1 = Part(0, {1, 2}, 0, 40000);
    Mesh* untouched = NewMesh();
    EXPECT_EQ(AvatarMeshCombiner::Combine(big, untouched, false), nullptr);
    // The refusal must leave the target as it was, with no half-written vertices.
    EXPECT_EQ(untouched->get_vertexCount(), 0);
    EXPECT_EQ(AvatarMeshCombiner::Combine(nullptr, untouched, false), nullptr);
    EXPECT_EQ(AvatarMeshCombiner::Combine(big, nullptr, false), nullptr);
}
