// The skinned mesh combiner over engine meshes: four parts sharing eight bones give one mesh of
// eight bones (first use order, the first part's bind poses, renumbered weights, UVs in their
// rectangles) that skins with a pose exactly as the four parts do; submesh targets, channels
// present in some parts only, the UV map, bones remapped onto another root (found, created once,
// the root by its name); parts whose weights do not fit their bones left out with an error;
// more than 65535 vertices or a far target submesh refused; the colour conversion's rounding; four
// large parts combined round after round.
#include "game/lib/misc/avatar/SkinnedMeshCombiner.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Exception.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/support/ScannedRows.h"
#include "tools/avatar/AvatarPartMeshes.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using NuvraEngine::BoneWeight;
using NuvraEngine::Matrix4x4;
using NuvraEngine::Mesh;
using NuvraEngine::Transform;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;
using Transforms = SkinnedMeshCombiner::Transforms;

using PartSpec = AvatarPartMeshSpec;

// The element type is deduced from the vector, which a bare braced list would not allow. Instance
// takes a vector parameter for that reason and can be called with {bones[0]}.
template <class T>
System::ArrayOf<T>* ArrayFrom(const std::vector<T>& values)
{
    return ManagedArrayFrom(values);
}

// Carries the tests from a part's description to a combined result: Quad or a hand-filled spec
// describes a part, MakeMesh writes it into a mesh, Instance pairs the mesh with its bones, and
// Instances hands the list to the combiner. Skin then checks the result independently of the
// combiner.
class SkinnedMeshCombinerTest : public ApiTest
{
protected:
    // Runs even when a failed ASSERT leaves a test early, and before the destructor of the base
    // class.
    ~SkinnedMeshCombinerTest() override
    {
        for (Mesh* mesh : meshes)
            NuvraEngine::Object::DestroyImmediate(mesh);
    }
    // Returns its argument so that a call can be wrapped around it, and ignores null. Pass each
    // mesh once only, or it would be destroyed twice.
    Mesh* Track(Mesh* mesh)
    {
        if (mesh != nullptr)
            meshes.push_back(mesh);
        return mesh;
    }
    Mesh* MakeMesh(const PartSpec& spec) { return Track(WriteAvatarPartMesh(spec)); }
    // A chain "Avatar" -> B0 -> ... -> B7, each bone one unit above its parent.
    Transform* Skeleton(const char* rootName, std::vector<Transform*>& bones, int32_t count = 8)
    {
        NuvraEngine::GameObject* root = NewObject(rootName);
        NuvraEngine::GameObject* parent = root;
        for (int32_t b = 0; b < count; ++b)
        {
            // Each new bone becomes the parent of the next, which makes a chain and not a fan.
            // Under a root at the origin B0 stands at height 1 and B7 at height 8.
            parent = NewObject(("B" + std::to_string(b)).c_str(), parent);
            parent->get_transform()->set_localPosition(Vector3{0, 1, 0});
            // Bones are appended, so the caller passes an empty vector. The root is returned but
            // not put in the list, and a test that wants it as a bone adds it itself.
            bones.push_back(parent->get_transform());
        }
        return root->get_transform();
    }
    // Four vertices of a quad at x, weighted 0.6 / 0.4 to bones (v, v + 1) of a four-bone list.
    static PartSpec Quad(float x, const std::vector<Transform*>& partBones)
    {
        PartSpec spec;
        for (int32_t v = 0; v < 4; ++v)
        {
            // For v = 0 to 3 the corners are (x, 1), (x + 1, 1), (x, 3.5) and (x + 1, 3.5); v / 2
            // is an integer division.
            spec.positions.push_back(Vector3{x + float(v % 2), 1.0f + float(v / 2) * 2.5f, 0.5f});
            // Vertex 3 wraps round to bones 3 and 0, so the weights use each index from 0 to 3 and
            // the part needs a list of at least four bones.
            BoneWeight w{0.6f, 0.4f, 0.0f, 0.0f, v % 4, (v + 1) % 4, 0, 0};
            spec.weights.push_back(w);
            spec.uv.push_back(Vector2{float(v % 2), float(v / 2)});
        }
        // One pose per bone, in list order, taken where the bones stand now. A part must therefore
        // be built before its bones are turned for a pose.
        for (Transform* bone : partBones)
            spec.bindPoses.push_back(bone->get_worldToLocalMatrix());
        spec.triangles = {0, 1, 2, 2, 1, 3};
        return spec;
    }
    static MeshCombineInstance Instance(Mesh* mesh, const std::vector<Transform*>& bones, int32_t target = 0,
                                        UVTransform uv = UVTransform{})
    {
        MeshCombineInstance instance;
        instance.mesh = mesh;
        instance.bones = ArrayFrom(bones);
        instance.targetSubMesh = target;
        instance.uvTransform = uv;
        return instance;
    }
    // Keeps the order of the list, which decides each part's first vertex and the numbering of the
    // shared bones. Each call fills a new array, so one list can serve several combines.
    static System::ArrayOf<MeshCombineInstance>* Instances(const ScannedRows<MeshCombineInstance>& list)
    {
        auto* array = System::ArrayOf<MeshCombineInstance>::New(static_cast<int32_t>(list.size()));
        for (size_t i = 0; i < list.size(); ++i)
            array->At(static_cast<int32_t>(i)) = list[i];
        return array;
    }
    // Linear blend skinning of one vertex on the CPU.
    static Vector3 Skin(Vector3 position, const BoneWeight& w, Transforms* bones, System::ArrayOf<Matrix4x4>* poses)
    {
        // Parts and combined mesh go through this same sum, so a difference between them can come
        // only from their positions, weights, bones or bind poses. The bones and poses must run in
        // parallel.
        const int32_t index[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
        const float weight[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
        Vector3 out{0, 0, 0};
        for (int32_t k = 0; k < 4; ++k)
        {
            const Matrix4x4 m = bones->At(index[k])->get_localToWorldMatrix() * poses->At(index[k]);
            out = out + m.MultiplyPoint3x4(position) * weight[k];
        }
        return out;
    }

    std::vector<Mesh*> meshes;
};
} // namespace

// A part's vertices keep their order, so vertex v of part p becomes vertex 4p + v, and the checks
// below find their values by that rule.
TEST_F(SkinnedMeshCombinerTest, FourPartsOnEightBonesSkinAsTheySeparatelyDo)
{
    std::vector<Transform*> bones;
    Skeleton("Avatar", bones);
    // Part p uses bones 2p .. 2p + 3 (mod 8), the odd parts in reverse order.
    std::vector<std::vector<Transform*>> partBones(4);
    ScannedRows<MeshCombineInstance> list;
    // Three rectangles are quarters of the atlas. The third has uneven sides and an offset in v
    // alone, so a swapped axis, or a maximum taken for a size, would show.
    const UVTransform rects[4] = {UVTransform::FromMinMax(Vector2{0, 0}, Vector2{0.5f, 0.5f}),
                                  UVTransform::FromMinMax(Vector2{0.5f, 0}, Vector2{1, 0.5f}),
                                  UVTransform::FromMinMax(Vector2{0, 194.0f / 512}, Vector2{268.0f / 512, 351.5f / 512}),
                                  UVTransform::FromMinMax(Vector2{0.5f, 0.5f}, Vector2{1, 1})};
    for (int32_t p = 0; p < 4; ++p)
    {
        // Part 1 lists B5 B4 B3 B2 and part 3 wraps to B1 B0 B7 B6. Part 1's own index 0 is thus
        // B5, which is number 4 in the combined list, so weights copied without renumbering would
        // point at the wrong bones.
        for (int32_t j = 0; j < 4; ++j)
            partBones[p].push_back(bones[(2 * p + (p % 2 == 0 ? j : 3 - j)) % 8]);
        list.push_back(Instance(MakeMesh(Quad(float(p) * 3.0f, partBones[p])), partBones[p], 0, rects[p]));
    }
    // With a null root the bones are not remapped, so the result lists the very transforms the
    // parts use.
    const CombinedSkinnedMesh combined = SkinnedMeshCombiner::Combine(Instances(list), nullptr);
    ASSERT_NE(combined.mesh, nullptr);
    Track(combined.mesh);
    ASSERT_EQ(combined.bones->GetLength(), 8) << "each shared bone once";
    // First use: part 0's B0 B1 B2 B3, then part 1's (B5 B4 B3 B2) B5 and B4, part 2's B6 B7.
    const int32_t expectedOrder[8] = {0, 1, 2, 3, 5, 4, 6, 7};
    for (int32_t b = 0; b < 8; ++b)
        EXPECT_EQ(combined.bones->At(b), bones[expectedOrder[b]]) << b;
    Mesh* mesh = combined.mesh;
    EXPECT_EQ(mesh->get_vertexCount(), 16);
    System::ArrayOf<Matrix4x4>* poses = mesh->get_bindposes();
    ASSERT_EQ(poses->GetLength(), 8);
    // This comparison holds only while the bones stand in their bind pose, so it has to come
    // before they are turned below.
    for (int32_t b = 0; b < 8; ++b)
        EXPECT_TRUE(poses->At(b) == combined.bones->At(b)->get_worldToLocalMatrix()) << b;
    System::ArrayOf<int32_t>* triangles = mesh->GetIndices(0);
    ASSERT_EQ(triangles->GetLength(), 24);
    EXPECT_EQ(triangles->At(6), 4) << "part 1's first index raised by 4";
    // The last part starts at vertex 12 and its last index is 3, hence 15.
    EXPECT_EQ(triangles->At(23), 15);

    // Part 2's UVs in (0, 194)-(268, 351.5) of the 512 atlas: u' = 268/512 u, v' = 157.5/512 v + 194/512.
    System::ArrayOf<Vector2>* uv = mesh->get_uv();
    // Vertex 8 is part 2's first, and 8, 9 and 11 have the source UVs (0, 0), (1, 0) and (1, 1),
    // so these three corners fix both scale and offset on each axis.
    const struct
    {
        int32_t vertex;
        float u, v;
    } kUvCases[] = {{8, 0.0f, 194.0f / 512}, {9, 268.0f / 512, 194.0f / 512}, {11, 268.0f / 512, 351.5f / 512}};
    for (const auto& c : kUvCases)
    {
        EXPECT_NEAR(uv->At(c.vertex).x, c.u, 1e-6f) << c.vertex;
        EXPECT_NEAR(uv->At(c.vertex).y, c.v, 1e-6f) << c.vertex;
    }

    // A pose: every bone turned a little differently; the combined vertices skin as the parts do.
    for (int32_t b = 0; b < 8; ++b)
        bones[b]->set_localRotation(NuvraEngine::Quaternion::Euler(Vector3{float(b) * 7.0f, float(b) * -11.0f, 20.0f}));
    System::ArrayOf<Vector3>* positions = mesh->get_vertices();
    System::ArrayOf<BoneWeight>* weights = mesh->get_boneWeights();
    for (int32_t p = 0; p < 4; ++p)
    {
        Mesh* part = list[p].mesh;
        for (int32_t v = 0; v < 4; ++v)
        {
            // In the bind pose each bone's matrix times its pose is the identity, and a wrong bone
            // number would go unnoticed. The turns above make the bones differ, so each weight
            // must reach the right one.
            const Vector3 alone = Skin(part->get_vertices()->At(v), part->get_boneWeights()->At(v), list[p].bones,
                                       part->get_bindposes());
            const Vector3 merged = Skin(positions->At(p * 4 + v), weights->At(p * 4 + v), combined.bones, poses);
            EXPECT_NEAR(merged.x, alone.x, 1e-4f) << p << "/" << v;
            EXPECT_NEAR(merged.y, alone.y, 1e-4f) << p << "/" << v;
            EXPECT_NEAR(merged.z, alone.z, 1e-4f) << p << "/" << v;
        }
    }

    // Into a renderer: its mesh, then its bones.
    NuvraEngine::GameObject* holder = NewObject("Combined");
    auto* renderer = holder->AddComponent<NuvraEngine::SkinnedMeshRenderer>();
    // This combines a second time and gives the renderer a mesh of its own, which needs tracking
    // apart from the first.
    SkinnedMeshCombiner::CombineInto(renderer, Instances(list));
    ASSERT_NE(renderer->get_sharedMesh(), nullptr);
    Track(renderer->get_sharedMesh());
    EXPECT_EQ(renderer->get_sharedMesh()->get_vertexCount(), 16);
    EXPECT_EQ(renderer->get_bones()->GetLength(), 8);
}

TEST_F(SkinnedMeshCombinerTest, SubmeshTargetsChannelsAndTheFirstBindPoses)
{
    std::vector<Transform*> bones;
    Skeleton("Avatar", bones, 4);
    PartSpec a = Quad(0, bones);
    // Normals are given to part a alone and colours to part b alone, so each channel must be
    // filled in for the parts that have none.
    a.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    a.subMeshes = 3;
    PartSpec b = Quad(3, bones);
    b.colors = {{10, 20, 30, 40}, {10, 20, 30, 40}, {10, 20, 30, 40}, {10, 20, 30, 40}};
    // Part b shares its bones with part a but brings different bind poses. If a later part could
    // replace a shared bone's pose, the identity would turn up in the result.
    for (Matrix4x4& pose : b.bindPoses)
        pose = Matrix4x4::identity();
    PartSpec c = Quad(6, bones);
    LogCapture log;
    // The targets are 0, -1 and 2. The highest sets the submesh count to 3, and -1 puts b's
    // triangles in no submesh while its vertices still take numbers 4 to 7.
    const CombinedSkinnedMesh combined = SkinnedMeshCombiner::Combine(
        Instances({Instance(MakeMesh(a), bones, 0), Instance(MakeMesh(b), bones, -1),
                   Instance(MakeMesh(c), bones, 2, UVTransform{0.5f, 0.5f, 0.25f, 0.0f})}),
        nullptr);
    ASSERT_NE(combined.mesh, nullptr);
    Track(combined.mesh);
    Mesh* mesh = combined.mesh;
    int warnings = 0;
    for (const CapturedMessage& m : log.Messages())
        warnings += m.text.find(SkinnedMeshCombiner::kSubMeshWarning) != std::string::npos;
    EXPECT_EQ(warnings, 1) << "the part of three submeshes";
    EXPECT_EQ(mesh->get_vertexCount(), 12) << "targetSubMesh -1 adds vertices";
    ASSERT_EQ(mesh->get_subMeshCount(), 3);
    EXPECT_EQ(mesh->GetIndices(0)->GetLength(), 6) << "only the first submesh of part a";
    EXPECT_EQ(mesh->GetIndices(1)->GetLength(), 0) << "the middle one empty";
    ASSERT_EQ(mesh->GetIndices(2)->GetLength(), 6);
    // Part c starts at vertex 8 because part b's four vertices count although its triangles are
    // left out.
    EXPECT_EQ(mesh->GetIndices(2)->At(0), 8);
    System::ArrayOf<Vector3>* normals = mesh->get_normals();
    ASSERT_EQ(normals->GetLength(), 12);
    EXPECT_EQ(normals->At(0).z, 1.0f);
    EXPECT_EQ(normals->At(5).z, 0.0f) << "a part without normals: zeros";
    System::ArrayOf<NuvraEngine::Color32>* colors = mesh->get_colors32();
    ASSERT_EQ(colors->GetLength(), 12);
    EXPECT_EQ(colors->At(4).g, 20);
    EXPECT_EQ(colors->At(0).g, 0);
    // Vertex 11 is c's last corner. The first two numbers of the transform serve u and the last
    // two v: 0.5 + 0.5 = 1 and 0.25 + 0 = 0.25.
    EXPECT_EQ(mesh->get_uv()->At(11).x, 1.0f) << "(1, 1) through (0.5, 0.5, 0.25, 0)";
    EXPECT_EQ(mesh->get_uv()->At(11).y, 0.25f);
    System::ArrayOf<Matrix4x4>* poses = mesh->get_bindposes();
    ASSERT_EQ(poses->GetLength(), 4);
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_TRUE(poses->At(k) == bones[k]->get_worldToLocalMatrix()) << "the first part's, not b's identity";
    EXPECT_EQ(mesh->get_tangents()->GetLength(), 0) << "no part has tangents";
}

TEST_F(SkinnedMeshCombinerTest, BonesAreRemappedOntoAnotherRootCreatedOnceWhenMissing)
{
    std::vector<Transform*> source;
    Transform* sourceRoot = Skeleton("Avatar", source, 3);
    // Moved away from the usual (0, 1, 0), so that a created bone with the source's local pose can
    // be told from one with a default pose.
    source[2]->set_localPosition(Vector3{0.25f, 2, 0});
    std::vector<Transform*> target;
    // The target has B0 and B1 only, so B2 is the one bone that has to be created.
    Transform* targetRoot = Skeleton("Avatar", target, 2);
    // The root as bone 0 tests the match by the root's name and also makes up the four bones a
    // Quad needs.
    std::vector<Transform*> withRoot = {sourceRoot, source[0], source[1], source[2]};
    const CombinedSkinnedMesh combined = SkinnedMeshCombiner::Combine(
        Instances({Instance(MakeMesh(Quad(0, withRoot)), withRoot), Instance(MakeMesh(Quad(2, withRoot)), withRoot)}),
        targetRoot);
    ASSERT_NE(combined.mesh, nullptr);
    Track(combined.mesh);
    ASSERT_EQ(combined.bones->GetLength(), 4);
    EXPECT_EQ(combined.bones->At(0), targetRoot) << "named like the root";
    EXPECT_EQ(combined.bones->At(1), target[0]);
    EXPECT_EQ(combined.bones->At(2), target[1]);
    Transform* created = combined.bones->At(3);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(Utf8(created->get_name()), "B2");
    EXPECT_EQ(created->get_parent(), target[1]);
    EXPECT_EQ(created->get_localPosition(), (Vector3{0.25f, 2, 0})) << "the source bone's local pose";
    // The target's B1 had no child before. A second B2 would appear here if the second part did
    // not find the one created for the first.
    EXPECT_EQ(target[1]->get_childCount(), 1) << "created once for both parts";
    // A bone whose chain meets neither the top node nor the root's name: the null key.
    NuvraEngine::GameObject* stray = NewObject("Stray");
    auto* cache = Runtime::New<SkinnedMeshCombiner::BoneCache>();
    EXPECT_THROW(SkinnedMeshCombiner::FindOrCreateBone(stray->get_transform(), targetRoot, cache), System::Exception*);
    NuvraEngine::GameObject* top = NewObject(SkinnedMeshCombiner::kTopNodeName);
    // The top node's name leads to the target root although that root is called "Avatar". The
    // cache is the one used in the call that threw, and it still serves.
    EXPECT_EQ(SkinnedMeshCombiner::FindOrCreateBone(top->get_transform(), targetRoot, cache), targetRoot);
}

TEST_F(SkinnedMeshCombinerTest, PartsThatDoNotFitAreLeftOutAndOversizedResultsRefused)
{
    std::vector<Transform*> bones;
    Skeleton("Avatar", bones, 4);
    PartSpec beyond = Quad(3, bones);
    beyond.weights[2].boneIndex1 = 9;
    PartSpec negative = Quad(4, bones);
    // Slot 3 has weight 0 in a Quad, yet the part is still left out: indices are checked whether
    // or not their weight counts.
    negative.weights[0].boneIndex3 = -1;
    PartSpec fewPoses = Quad(5, bones);
    fewPoses.bindPoses.resize(2);
    // Here the mesh itself is sound with its four bind poses, and only the bone list given with it
    // is too short for the weights.
    const std::vector<Transform*> twoBones = {bones[0], bones[1]};
    {
        LogCapture log;
        // The good part comes first, so the result shows that the four others are dropped one by
        // one without spoiling the combine.
        const CombinedSkinnedMesh combined = SkinnedMeshCombiner::Combine(
            Instances({Instance(MakeMesh(Quad(0, bones)), bones), Instance(MakeMesh(beyond), bones),
                       Instance(MakeMesh(negative), bones), Instance(MakeMesh(fewPoses), bones),
                       Instance(MakeMesh(Quad(6, bones)), twoBones)}),
            nullptr);
        ASSERT_NE(combined.mesh, nullptr);
        Track(combined.mesh);
        EXPECT_EQ(combined.mesh->get_vertexCount(), 4) << "only the first part fits";
        EXPECT_EQ(combined.mesh->GetIndices(0)->GetLength(), 6);
        int errors = 0;
        for (const CapturedMessage& m : log.Messages())
            errors += m.text.find(SkinnedMeshCombiner::kBadPartError) != std::string::npos;
        EXPECT_EQ(errors, 4);
    }
    // 2 x 40,000 vertices: above the 16-bit index range, refused.
    PartSpec big;
    for (int32_t v = 0; v < 40000; ++v)
    {
        big.positions.push_back(Vector3{float(v), 0, 0});
        big.weights.push_back(BoneWeight{1, 0, 0, 0, 0, 0, 0, 0});
    }
    // Each vertex hangs on bone 0, so one pose and one bone are enough. A single triangle will do
    // as well, since the limit concerns the number of vertices and not of indices.
    big.bindPoses = {Matrix4x4::identity()};
    big.triangles = {0, 1, 2};
    Mesh* bigMesh = MakeMesh(big);
    {
        LogCapture log;
        NuvraEngine::GameObject* holder = NewObject("Combined");
        auto* renderer = holder->AddComponent<NuvraEngine::SkinnedMeshRenderer>();
        // The same mesh goes in twice, which makes 80,000 vertices. The renderer had no mesh
        // before, so a null afterwards means the refusal left it alone.
        SkinnedMeshCombiner::CombineInto(renderer, Instances({Instance(bigMesh, {bones[0]}), Instance(bigMesh, {bones[0]})}));
        EXPECT_EQ(renderer->get_sharedMesh(), nullptr) << "nothing assigned";
        ASSERT_FALSE(log.Messages().empty());
        EXPECT_NE(log.Messages().back().text.find(SkinnedMeshCombiner::kTooManyVerticesError), std::string::npos);
        // The same mesh combines on its own, so it was the total that was refused and not the
        // part.
        const CombinedSkinnedMesh one = SkinnedMeshCombiner::Combine(Instances({Instance(bigMesh, {bones[0]})}), nullptr);
        ASSERT_NE(one.mesh, nullptr) << "40,000 alone fit";
        Track(one.mesh);
        EXPECT_EQ(SkinnedMeshCombiner::Combine(Instances({}), nullptr).mesh, nullptr) << "no parts";
        EXPECT_EQ(SkinnedMeshCombiner::Combine(Instances({Instance(bigMesh, {bones[0]}, 1 << 30)}), nullptr).mesh, nullptr)
            << "a target submesh far out of range";
    }
    // A null list or a null mesh throws, whereas unfit weights are logged and too large a result
    // comes back as a null mesh.
    EXPECT_THROW(SkinnedMeshCombiner::Combine(nullptr, nullptr), System::Exception*);
    EXPECT_THROW(SkinnedMeshCombiner::Combine(Instances({Instance(nullptr, bones)}), nullptr), System::Exception*);
}

TEST_F(SkinnedMeshCombinerTest, RunHelpersRoundColoursAndStopAtTheFirstIndexThatDoesNotFit)
{
    // Values are scaled by 255, rounded and cut to a byte without clamping: 0.5 gives 127.5 and so
    // 128, 1.2 gives 306 and wraps to 50, and -0.01 gives -2.55, rounded to -3, which wraps to
    // 253.
    const struct
    {
        float in;
        uint8_t out;
    } kColours[] = {{0.0f, 0}, {0.5f, 128}, {1.0f, 255}, {1.2f, 50}, {0.2f, 51}, {-0.01f, 253}};
    auto* source = System::ArrayOf<NuvraEngine::Color>::New(6);
    for (int32_t i = 0; i < 6; ++i)
        source->At(i) = NuvraEngine::Color{kColours[i].in, 0, 0, 1};
    auto* bytes = System::ArrayOf<NuvraEngine::Color32>::New(6);
    SkinnedMeshCombiner::CopyColorsAsColors32(source, 0, bytes, 0, 6);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(bytes->At(i).r, kColours[i].out) << kColours[i].in;
    EXPECT_EQ(bytes->At(0).a, 255);

    auto* triangles = System::ArrayOf<int32_t>::New(3);
    triangles->At(0) = 0;
    triangles->At(1) = 1;
    triangles->At(2) = 2;
    auto* out = System::ArrayOf<int32_t>::New(4);
    // Three indices, each raised by 10, are to go in from slot 2 of an array of four. 10 and 11
    // fit in slots 2 and 3, and the third would need slot 4. Nothing is checked in advance or
    // rolled back.
    EXPECT_THROW(SkinnedMeshCombiner::CopyTriangles(triangles, 0, out, 2, 3, 10), System::Exception*);
    EXPECT_EQ(out->At(2), 10);
    EXPECT_EQ(out->At(3), 11) << "entries before the failing one stay written";
    auto* uvs = System::ArrayOf<Vector2>::New(3);
    uvs->At(2) = Vector2{1, 1};
    auto* indices = System::ArrayOf<int32_t>::New(1);
    indices->At(0) = 2;
    auto* mapped = System::ArrayOf<Vector2>::New(5);
    // The entry of the index list is used on both sides: it reads uvs[2] and writes to 1 + 2 = 3,
    // so the result keeps the vertex's own place behind the offset and is not packed.
    SkinnedMeshCombiner::CopyUVsByIndex(uvs, 1, indices, mapped, UVTransform{0.5f, 0.5f, 0.25f, 0.0f});
    EXPECT_EQ(mapped->At(3).x, 1.0f);
    EXPECT_EQ(mapped->At(3).y, 0.25f);
    auto* filled = System::ArrayOf<NuvraEngine::Color>::New(2);
    // Two entries from slot 1 of an array of two: slot 1 is filled before slot 2 throws, as with
    // the triangles.
    EXPECT_THROW(SkinnedMeshCombiner::FillColor(filled, 1, 2, NuvraEngine::Color{1, 1, 1, 1}), System::Exception*);
    EXPECT_EQ(filled->At(1).r, 1.0f);
}

TEST_F(SkinnedMeshCombinerTest, FourLargePartsCombineIntactRoundAfterRound)
{
    // Four parts of 5,000 vertices, four rounds: the combined arrays' allocations may run
    // collections in the middle of a combine, while the parts' arrays are held by its tables.
    std::vector<Transform*> bones;
    Skeleton("Avatar", bones, 4);
    ScannedRows<MeshCombineInstance> list;
    for (int32_t p = 0; p < 4; ++p)
    {
        PartSpec spec;
        for (int32_t v = 0; v < 5000; ++v)
        {
            // x holds the part and y the vertex number, so a position read from the combined mesh
            // tells where it came from.
            spec.positions.push_back(Vector3{float(p), float(v), 0});
            spec.uv.push_back(Vector2{0.5f, 0.5f});
            spec.weights.push_back(BoneWeight{1, 0, 0, 0, v % 4, 0, 0, 0});
        }
        for (Transform* bone : bones)
            spec.bindPoses.push_back(bone->get_worldToLocalMatrix());
        // The stride of 7 spreads the indices over the vertices, and entry 1 is 7 in each part,
        // which the check below uses.
        for (int32_t t = 0; t < 3000; ++t)
            spec.triangles.push_back((t * 7) % 5000);
        list.push_back(Instance(MakeMesh(spec), bones));
    }
    for (int32_t round = 0; round < 4; ++round)
    {
        const CombinedSkinnedMesh combined = SkinnedMeshCombiner::Combine(Instances(list), nullptr);
        ASSERT_NE(combined.mesh, nullptr);
        System::ArrayOf<int32_t>* triangles = combined.mesh->GetIndices(0);
        ASSERT_EQ(triangles->GetLength(), 12000);
        for (int32_t p = 0; p < 4; ++p)
            EXPECT_EQ(triangles->At(p * 3000 + 1), p * 5000 + 7) << round << "/" << p;
        // Vertex 19999 is the last of part 3, number 4999 there, so the copy is intact up to its
        // end.
        EXPECT_EQ(combined.mesh->get_vertices()->At(19999).y, 4999.0f);
        // Destroyed at the end of each round and not tracked, so the combined meshes do not pile
        // up over the rounds.
        NuvraEngine::Object::DestroyImmediate(combined.mesh);
    }
}
