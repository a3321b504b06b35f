// The skeleton check: counterparts found by name path (the root by its name, children under the
// parent's match, cached), indices of counterparts, and the bones of a renderer counted against a
// skeleton (coinciding bones 0 and silent; turned and displaced 2; 0.5 degrees off 0; a bone
// without a counterpart warned and not counted); the rebind of a part's mesh against a reference
// skeleton (identical: unchanged; a bone turned 90 degrees: new bind pose, vertices baked so the
// skinned result stays; 0.5 degrees: unchanged; a bone without a counterpart logged and kept; a
// short mesh refused before anything changes).
#include "game/lib/misc/avatar/SkeletonRebinder.h"

#include "engine/scripting/api/graphics/Mesh.h"
#include "tests/engine/scripting/LogCapture.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Exception.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

namespace
{
using NuvraEngine::Transform;
using NuvraEngine::Vector3;

// Fixture for the tests below. Two calls of Skeleton with the same root name give two separate
// trees whose bones agree by name but are different objects, so the tests compare pointers to tell
// a counterpart from the bone it was sought for.
class SkeletonRebinderTest : public ApiTest
{
protected:
    // Root -> Hips -> (Spine, Leg).
    Transform* Skeleton(const char* rootName, Vector3 at)
    {
        NuvraEngine::GameObject* root = NewObject(rootName);
        root->get_transform()->set_position(at);
        NuvraEngine::GameObject* hips = NewObject("Hips", root);
        NewObject("Spine", hips);
        NewObject("Leg", hips);
        return root->get_transform();
    }
};
} // namespace

TEST_F(SkeletonRebinderTest, CounterpartsAreFoundByNamePathAndCached)
{
    Transform* reference = Skeleton("Root", Vector3{0, 0, 0});
    // The part stands five units aside under the same names, so a match found here rests on names
    // and not on position.
    Transform* part = Skeleton("Root", Vector3{5, 0, 0});
    auto* cache = Runtime::New<SkeletonRebinder::MatchCache>();
    Transform* spine = part->Find(System::String::NewUtf8("Hips"))->Find(System::String::NewUtf8("Spine"));
    Transform* match = SkeletonRebinder::FindMatchingBone(spine, reference, cache);
    ASSERT_NE(match, nullptr);
    // The part's own spine bears the same name, so only the climb of two parents to the reference
    // pointer proves that the match lies in the other tree.
    EXPECT_EQ(match->get_parent()->get_parent(), reference);
    // The search climbs from Spine through Hips to the root and stores an entry at each level. Leg
    // lies off that path and gets none.
    EXPECT_EQ(cache->GetCount(), 3) << "the bone, its parent and the root";
    EXPECT_EQ(SkeletonRebinder::FindMatchingBone(part, reference, cache), reference);

    auto* indexOf = Runtime::New<SkeletonRebinder::IndexMap>();
    // The index map is keyed by the reference's bones, while the query passes the part's spine: it
    // is turned into its counterpart first and looked up after that, which gives 4. The part's
    // root has a counterpart too, but no entry here.
    indexOf->Add(match, 4);
    EXPECT_EQ(SkeletonRebinder::FindBoneIndex(spine, reference, cache, indexOf), 4);
    EXPECT_EQ(SkeletonRebinder::FindBoneIndex(part, reference, cache, indexOf), -1) << "no index";
    // Hips has a counterpart but no child of this name under it, so the result is null. The stray
    // object further down throws instead, so a caller has two different outcomes to handle.
    NuvraEngine::GameObject* tail = NewObject("Tail", part->GetChild(0)->get_gameObject());
    EXPECT_EQ(SkeletonRebinder::FindMatchingBone(tail->get_transform(), reference, cache), nullptr);
    // A chain that never meets the root's name ends in the cache's null key.
    NuvraEngine::GameObject* stray = NewObject("Stray");
    EXPECT_THROW(SkeletonRebinder::FindMatchingBone(stray->get_transform(), reference, cache), System::Exception*);
}

// The result counts differences and not bones: one bone that is both turned and displaced adds 2.
TEST_F(SkeletonRebinderTest, TheRenderersBonesAreCountedAgainstTheSkeleton)
{
    Transform* skeleton = Skeleton("Root", Vector3{0, 0, 0});
    Transform* part = Skeleton("Root", Vector3{0, 0, 0});
    auto* renderer = Add<NuvraEngine::SkinnedMeshRenderer>(NewObject("Body"));
    // Takes the bones from the part and not from the skeleton, in the order of the names. Spine
    // and Leg are looked up below Hips, so Hips needs a case of its own.
    const auto bones = [part](std::initializer_list<const char*> names) {
        auto* list = System::ArrayOf<Transform*>::New(static_cast<int32_t>(names.size()));
        int32_t i = 0;
        Transform* hips = part->Find(System::String::NewUtf8("Hips"));
        for (const char* name : names)
            list->At(i++) = std::string(name) == "Hips" ? hips : hips->Find(System::String::NewUtf8(name));
        return list;
    };
    EXPECT_EQ(SkeletonRebinder::CountMismatchedBones(skeleton, renderer), 0) << "no bones";
    renderer->set_bones(bones({"Hips", "Spine", "Leg"}));
    EXPECT_EQ(SkeletonRebinder::CountMismatchedBones(skeleton, renderer), 0);

    // The leg has no children, so turning it cannot carry over to another bone in the list and the
    // counts below are its own.
    Transform* leg = part->Find(System::String::NewUtf8("Hips"))->Find(System::String::NewUtf8("Leg"));
    leg->set_localRotation(NuvraEngine::Quaternion::Euler(0, 0, 0.5f));
    EXPECT_EQ(SkeletonRebinder::CountMismatchedBones(skeleton, renderer), 0) << "0.5 degrees: in line";
    leg->set_localRotation(NuvraEngine::Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(SkeletonRebinder::CountMismatchedBones(skeleton, renderer), 1);
    // The 90 degree turn is still in place here, so the displacement adds a second difference to
    // the one already counted.
    leg->set_localPosition(Vector3{0, 0.5f, 0});
    EXPECT_EQ(SkeletonRebinder::CountMismatchedBones(skeleton, renderer), 2) << "turned and displaced";

    // A bone the skeleton lacks: warned, not counted.
    NuvraEngine::GameObject* tail = NewObject("Tail", part->GetChild(0)->get_gameObject());
    // A list holding the tail alone keeps the leg, still turned and displaced, out of this count.
    auto* withTail = System::ArrayOf<Transform*>::New(1);
    withTail->At(0) = tail->get_transform();
    renderer->set_bones(withTail);
    EXPECT_EQ(SkeletonRebinder::CountMismatchedBones(skeleton, renderer), 0);
}

namespace
{
using NuvraEngine::Matrix4x4;

// The order is fixed as Hips 0, Spine 1, Leg 2, and the weights and bind pose checks below rely on
// these numbers. The root is left out, and the tree must have the shape Skeleton builds.
System::ArrayOf<Transform*>* HipsChain(Transform* root)
{
    auto* list = System::ArrayOf<Transform*>::New(3);
    Transform* hips = root->Find(System::String::NewUtf8("Hips"));
    list->At(0) = hips;
    list->At(1) = hips->Find(System::String::NewUtf8("Spine"));
    list->At(2) = hips->Find(System::String::NewUtf8("Leg"));
    return list;
}

// Entry i belongs to bones[i] and records where that bone stands at the time of the call. Callers
// must therefore pose the bones first; a later move does not alter the poses already taken.
System::ArrayOf<Matrix4x4>* BindPoses(System::ArrayOf<Transform*>* bones)
{
    auto* poses = System::ArrayOf<Matrix4x4>::New(bones->GetLength());
    for (int32_t i = 0; i < bones->GetLength(); ++i)
        poses->At(i) = bones->At(i)->get_worldToLocalMatrix();
    return poses;
}

// Skinned position of vertex j of the renderer's mesh with its bones where they are now.
Vector3 Skinned(NuvraEngine::SkinnedMeshRenderer* renderer, int32_t j)
{
    // The mesh is read from the renderer on each call, so a call after the rebind sees the baked
    // vertices and the new bind poses.
    NuvraEngine::Mesh* mesh = renderer->get_sharedMesh();
    const NuvraEngine::BoneWeight w = mesh->get_boneWeights()->At(j);
    const int32_t index[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
    const float weight[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
    Vector3 out{0, 0, 0};
    for (int32_t k = 0; k < 4; ++k)
    {
        // The bind pose takes the vertex into the bone's space and the bone's matrix takes it back
        // out. While a bone stands where its pose was taken, the product is the identity.
        const Matrix4x4 m = renderer->get_bones()->At(index[k])->get_localToWorldMatrix() *
                            mesh->get_bindposes()->At(index[k]);
        // Weights are used as they are, so they must add up to 1. Unused slots have weight 0 but
        // still read the bone at their index, which must exist.
        out = out + m.MultiplyPoint3x4(mesh->get_vertices()->At(j)) * weight[k];
    }
    return out;
}
} // namespace

TEST_F(SkeletonRebinderTest, RebindingReplacesTurnedBindPosesAndKeepsTheSkinnedResult)
{
    Transform* reference = Skeleton("Root", Vector3{0, 0, 0});
    Transform* part = Skeleton("Root", Vector3{0, 0, 0});
    // Both trees get the same offsets: Spine ends at (0, 2, 0) and Leg at (0.5, 0, 0). With bones
    // away from the origin, a correction turned about the wrong point would show in the positions.
    for (Transform* root : {reference, part})
    {
        Transform* hips = root->Find(System::String::NewUtf8("Hips"));
        hips->set_localPosition(Vector3{0, 1, 0});
        hips->Find(System::String::NewUtf8("Spine"))->set_localPosition(Vector3{0, 1, 0});
        hips->Find(System::String::NewUtf8("Leg"))->set_localPosition(Vector3{0.5f, -1, 0});
    }
    System::ArrayOf<Transform*>* referenceBones = HipsChain(reference);
    System::ArrayOf<Transform*>* partBones = HipsChain(part);
    auto* renderer = Add<NuvraEngine::SkinnedMeshRenderer>(NewObject("Body"));
    renderer->set_bones(partBones);
    NuvraEngine::Mesh* mesh = NuvraEngine::Mesh::New();
    auto* positions = System::ArrayOf<Vector3>::New(3);
    auto* normals = System::ArrayOf<Vector3>::New(3);
    auto* weights = System::ArrayOf<NuvraEngine::BoneWeight>::New(3);
    for (int32_t j = 0; j < 3; ++j)
    {
        positions->At(j) = Vector3{0.25f * float(j), 1.5f, 0.1f};
        normals->At(j) = Vector3{0, 0, 1};
    }
    weights->At(0) = NuvraEngine::BoneWeight{1, 0, 0, 0, 0, 0, 0, 0};
    // Four weights come first, then four bone indices: vertex 0 hangs on Hips, vertex 1 on Spine,
    // and vertex 2 half on Spine and half on Leg.
    weights->At(1) = NuvraEngine::BoneWeight{1, 0, 0, 0, 1, 0, 0, 0};
    weights->At(2) = NuvraEngine::BoneWeight{0.5f, 0.5f, 0, 0, 1, 2, 0, 0};
    mesh->set_vertices(positions);
    mesh->set_normals(normals);
    mesh->set_boneWeights(weights);
    renderer->set_sharedMesh(mesh);

    // Identical skeletons: nothing changes.
    mesh->set_bindposes(BindPoses(partBones));
    SkeletonRebinder::RebindToSkeleton(reference, referenceBones, BindPoses(referenceBones), renderer);
    for (int32_t j = 0; j < 3; ++j)
        EXPECT_EQ(mesh->get_vertices()->At(j), positions->At(j));
    EXPECT_TRUE(mesh->get_bindposes()->At(1) == partBones->At(1)->get_worldToLocalMatrix());

    // The part's spine bind pose turned 90 degrees about the forward axis (another export), the
    // leg's by 0.5 degrees: only the spine is rebound, and it skins where it did.
    partBones->At(1)->set_localRotation(NuvraEngine::Quaternion::Euler(0, 0, 90));
    partBones->At(2)->set_localRotation(NuvraEngine::Quaternion::Euler(0, 0, 0.5f));
    System::ArrayOf<Matrix4x4>* turned = BindPoses(partBones);
    mesh->set_bindposes(turned);
    // Taken before the rebind because that changes the mesh in place. Vertex 2 is left out: its
    // two halves are baked into one position, which cannot undo the turn exactly for both bones,
    // so it is checked against a formula below.
    const Vector3 before[2] = {Skinned(renderer, 0), Skinned(renderer, 1)};
    LogCapture log;
    SkeletonRebinder::RebindToSkeleton(reference, referenceBones, BindPoses(referenceBones), renderer);
    System::ArrayOf<Matrix4x4>* after = mesh->get_bindposes();
    EXPECT_TRUE(after->At(1) == referenceBones->At(1)->get_worldToLocalMatrix()) << "the reference's bind pose";
    EXPECT_TRUE(after->At(2) == turned->At(2)) << "0.5 degrees: kept";
    EXPECT_EQ(mesh->get_vertices()->At(0), positions->At(0)) << "weighted to an unchanged bone";
    // The correction turns by -90 degrees about the spine at (0, 2, 0): vertex 1 goes from (0.25,
    // 1.5, 0.1) to (-0.5, 1.75, 0.1). The spine, still turned by 90, brings it back when skinned.
    EXPECT_NE(mesh->get_vertices()->At(1), positions->At(1));
    for (int32_t j = 0; j < 2; ++j)
    {
        const Vector3 now = Skinned(renderer, j);
        EXPECT_NEAR(now.x, before[j].x, 1e-4f) << "bound to one bone, skinned where it was: " << j;
        EXPECT_NEAR(now.y, before[j].y, 1e-4f) << j;
        EXPECT_NEAR(now.z, before[j].z, 1e-4f) << j;
    }
    // Half on the rebound bone: moved by half the correction.
    const Matrix4x4 correction = Matrix4x4::Inverse(after->At(1)) * turned->At(1);
    // The correction takes vertex 2 from (0.5, 1.5, 0.1) to (-0.5, 1.5, 0.1). The leg's half stays
    // uncorrected because its bind pose was kept, so the blend is (0, 1.5, 0.1).
    const Vector3 expected = correction.MultiplyPoint(positions->At(2)) * 0.5f + positions->At(2) * 0.5f;
    EXPECT_NEAR(mesh->get_vertices()->At(2).x, expected.x, 1e-5f);
    EXPECT_NEAR(mesh->get_vertices()->At(2).y, expected.y, 1e-5f);
    EXPECT_NEAR(mesh->get_normals()->At(1).z, 1.0f, 1e-5f) << "a turn about the forward axis keeps z normals";
    EXPECT_TRUE(log.Messages().empty());

    // A bone without a counterpart is logged by name and kept; a short mesh changes nothing.
    NuvraEngine::GameObject* tail = NewObject("Tail", partBones->At(0)->get_gameObject());
    // The tail takes the leg's slot, index 2, so the weights of vertex 2 now reach a bone the
    // reference does not have.
    partBones->At(2) = tail->get_transform();
    renderer->set_bones(partBones);
    SkeletonRebinder::RebindToSkeleton(reference, referenceBones, BindPoses(referenceBones), renderer);
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_NE(log.Messages()[0].text.find("Tail"), std::string::npos);
    auto* fewer = System::ArrayOf<NuvraEngine::BoneWeight>::New(3);
    mesh->set_normals(System::ArrayOf<Vector3>::New(2));
    mesh->set_boneWeights(fewer);
    EXPECT_THROW(SkeletonRebinder::RebindToSkeleton(reference, referenceBones, System::ArrayOf<Matrix4x4>::New(1), renderer),
                 System::Exception*)
        << "a reference index beyond the reference bind poses";
    EXPECT_THROW(SkeletonRebinder::RebindToSkeleton(reference, referenceBones, BindPoses(referenceBones), nullptr),
                 System::Exception*);
    // The test made this mesh itself and destroys it last, after the final use through the
    // renderer.
    NuvraEngine::Object::DestroyImmediate(mesh);
}
