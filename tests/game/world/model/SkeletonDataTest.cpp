// The recorded skeleton: a capture's byte record round trip (names, floats bit for bit, flags),
// record bytes that are refused without reading past them, names and indices at the record's
// edges, order matching by name (one bone too many or too few gives null; another child order
// follows the record), bones by index, pose restore, bind poses and bounds between spaces.
#include "game/world/model/SkeletonData.h"

#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::Quaternion;
using NuvraEngine::Transform;
using NuvraEngine::Vector3;

// Turns engine text into std::string, so the checks compare characters; EXPECT_EQ on two String
// pointers would compare addresses.
std::string Name(System::String* text)
{
    return System::String::ToUtf8(text);
}

// A null array gives an empty list, so a refused match shows up as a failed comparison of names
// instead of a null dereference.
std::vector<std::string> Names(System::ArrayOf<Transform*>* transforms)
{
    std::vector<std::string> names;
    for (int32_t i = 0; transforms != nullptr && i < transforms->GetLength(); ++i)
        names.push_back(Utf8Name(transforms->At(i)));
    return names;
}

// Compares the stored bytes, which is stricter than ==: 0.0f and -0.0f count as different, and a
// NaN matches an identical NaN.
bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

// Builds the small model that every test here captures or matches against. In pre-order it has 8
// nodes, Model and MeshNode first and then the 6 bones from the root bone down, so a bone's node
// index is its bone index plus 2.
class SkeletonDataTest : public SceneTest
{
protected:
    // model -> MeshNode, RootBone -> (Hips -> (Spine -> Head), LegL, LegR)
    GameObject* Model(const std::vector<const char*>& hipChildren = {"Spine", "LegL", "LegR"})
    {
        GameObject* model = NewObject("Model");
        Child(model, "MeshNode");
        GameObject* root = Child(model, SkeletonData::kRootBoneName);
        GameObject* hips = Child(root, "Hips");
        hips->get_transform()->set_localPosition(Vector3{0, 1.1f, 0.3f});
        // The list order becomes the sibling order under Hips, which is how the tests shuffle,
        // drop or add bones without changing the rest of the tree.
        for (const char* name : hipChildren)
        {
            GameObject* child = Child(hips, name);
            child->get_transform()->set_localRotation(Quaternion::Euler(10.0f, 20.0f, 30.0f));
            // Head exists only under Spine, so a list without "Spine" loses two bones, not one.
            if (std::string(name) == "Spine")
                Child(child, "Head")->get_transform()->set_localScale(Vector3{1.5f, 1, 1});
        }
        return model;
    }
    GameObject* Child(GameObject* parent, const char* name)
    {
        GameObject* child = NewObject(name);
        child->get_transform()->SetParent(parent->get_transform(), false);
        return child;
    }
    SkeletonData* Captured(GameObject* model)
    {
        auto* skeleton = Runtime::New<SkeletonData>();
        skeleton->Capture(model);
        return skeleton;
    }
};
} // namespace

TEST_F(SkeletonDataTest, ACaptureRoundTripsThroughItsBytes)
{
    SkeletonData* skeleton = Captured(Model());
    ASSERT_EQ(skeleton->GetBoneCount(), 6);
    EXPECT_EQ(skeleton->GetNodeCount(), 8);
    EXPECT_EQ(Name(skeleton->GetBoneName(0)), SkeletonData::kRootBoneName);
    // Index 3 tells the walk orders apart: depth first gives root, Hips, Spine, Head, while
    // breadth first would put LegL there.
    EXPECT_EQ(Name(skeleton->GetBoneName(3)), "Head") << "pre-order";
    EXPECT_EQ(Name(skeleton->GetNodeName(1)), "MeshNode");

    auto* copy = Runtime::New<SkeletonData>();
    // The copy gets nothing but the bytes, and the getters below work without an explicit
    // Deserialize call.
    copy->SetData(skeleton->GetData());
    // The loop indexes both skeletons with one counter, so unequal counts must stop the test here.
    ASSERT_EQ(copy->GetBoneCount(), skeleton->GetBoneCount());
    ASSERT_EQ(copy->GetNodeCount(), skeleton->GetNodeCount());
    for (int32_t i = 0; i < skeleton->GetBoneCount(); ++i)
    {
        const BonePose a = skeleton->GetBonePose(i);
        const BonePose b = copy->GetBonePose(i);
        EXPECT_EQ(Name(a.name), Name(b.name)) << i;
        for (auto [x, y] : {std::pair{a.position.x, b.position.x}, {a.position.y, b.position.y}, {a.rotation.x, b.rotation.x},
                            {a.rotation.w, b.rotation.w}, {a.scale.x, b.scale.x}, {a.scale.z, b.scale.z}})
            EXPECT_TRUE(SameBits(x, y)) << i;
        // A flag of 1 marks a pose that was found; the out-of-range lookup at the end of this test
        // gives 0.
        EXPECT_EQ(b.flag, 1);
    }
    // LegR is the last entry in both lists: 5 among the bones, 7 among the nodes because Model and
    // MeshNode come before them.
    EXPECT_EQ(copy->IndexOfBone(SceneText("LegR")), 5);
    EXPECT_EQ(copy->IndexOfNode(SceneText("LegR")), 7);
    EXPECT_EQ(copy->IndexOfBone(SceneText("Tail")), -1);
    EXPECT_EQ(copy->IndexOfBone(nullptr), -1);
    // 6 is the first index past the last bone, so both edges are covered as well as a far miss.
    for (int32_t index : {-1, 6, 1000})
        EXPECT_EQ(Name(copy->GetBoneName(index)), "") << index;
    EXPECT_EQ(Name(copy->GetNodeName(8)), "");
    EXPECT_EQ(copy->GetBonePose(-1).flag, 0);
}

TEST_F(SkeletonDataTest, RecordBytesThatDoNotHoldWhatTheyClaimAreRefused)
{
    SkeletonData* skeleton = Captured(Model());
    System::ArrayOf<uint8_t>* good = skeleton->GetData();
    // Makes a damaged copy of the good record: the first `length` bytes are kept, and a nonzero
    // firstCount then replaces the leading count. Zero means the recorded count stays.
    const auto bytes = [good](int32_t length, int32_t firstCount) {
        auto* made = System::ArrayOf<uint8_t>::New(length);
        for (int32_t i = 0; i < length && i < good->GetLength(); ++i)
            made->At(i) = good->At(i);
        // This writes four bytes, so a case that sets firstCount needs a length of at least 4; the
        // 3-byte case leaves it at 0.
        if (firstCount != 0)
            std::memcpy(&made->At(0), &firstCount, sizeof(firstCount));
        return made;
    };
    const struct
    {
        int32_t length;
        int32_t firstCount;
        const char* what;
    } kCases[] = {
        {good->GetLength() - 1, 0, "the last node cut short"},
        {60, 0, "the second pose cut short"},
        {3, 0, "the count cut short"},
        {good->GetLength(), 0x7FFFFFFF, "a count no bytes can hold"},
        {good->GetLength(), -4, "a negative count"},
        {good->GetLength() + 5, 0, "bytes after the nodes"},
    };
    for (const auto& c : kCases)
    {
        // A fresh object for each case, so no result can come from a record read earlier.
        auto* refused = Runtime::New<SkeletonData>();
        refused->SetData(bytes(c.length, c.firstCount));
        EXPECT_FALSE(refused->Deserialize()) << c.what;
        // Refusal is all or nothing: with just the last node cut short, the bones before it are
        // complete, yet their count must still be 0.
        EXPECT_EQ(refused->GetBoneCount(), 0) << c.what;
        EXPECT_EQ(refused->GetNodeCount(), 0) << c.what;
        EXPECT_EQ(refused->GetOrderedBones(Model()), nullptr) << c.what;
    }
}

TEST_F(SkeletonDataTest, BonesAreMatchedToTheRecordedOrderByName)
{
    auto* skeleton = Runtime::New<SkeletonData>();
    skeleton->SetData(Captured(Model())->GetData());
    // Pre-order of the default model; positions in this list are the bone indices used below.
    const std::vector<std::string> recorded = {SkeletonData::kRootBoneName, "Hips", "Spine", "Head", "LegL", "LegR"};
    EXPECT_EQ(Names(skeleton->GetOrderedBones(Model())), recorded);
    // Another child order: the record's order.
    EXPECT_EQ(Names(skeleton->GetOrderedBones(Model({"LegR", "Spine", "LegL"}))), recorded);
    // One bone too many, one too few, one renamed: null.
    EXPECT_EQ(skeleton->GetOrderedBones(Model({"Spine", "LegL", "LegR", "Tail"})), nullptr);
    EXPECT_EQ(skeleton->GetOrderedBones(Model({"Spine", "LegL"})), nullptr);
    // Still six bones, with Tail in place of LegR, so comparing counts is not enough to refuse it.
    EXPECT_EQ(skeleton->GetOrderedBones(Model({"Spine", "LegL", "Tail"})), nullptr);
    EXPECT_EQ(skeleton->GetOrderedBones(nullptr), nullptr);
    EXPECT_EQ(Names(skeleton->GetOrderedNodes(Model({"LegL", "LegR", "Spine"}))).size(), 8u);

    // Deliberately not ascending: the result follows the order of the indices, so 5, 3, 1 gives
    // LegR, Head, Hips.
    auto* indices = System::ArrayOf<int32_t>::New(3);
    indices->At(0) = 5;
    indices->At(1) = 3;
    indices->At(2) = 1;
    EXPECT_EQ(Names(skeleton->GetBonesByIndex(Model(), indices)), (std::vector<std::string>{"LegR", "Head", "Hips"}));
    // In this model's own pre-order, index 5 would be Head and index 3 LegL. Getting LegR and Head
    // shows that the indices refer to the recorded order.
    EXPECT_EQ(Names(skeleton->GetBonesByIndex(Model({"LegR", "LegL", "Spine"}), indices)),
              (std::vector<std::string>{"LegR", "Head", "Hips"}))
        << "reordered by name first";
    // The other two indices remain valid, so one bad index voids the whole result instead of
    // leaving a gap.
    indices->At(2) = 6;
    EXPECT_EQ(skeleton->GetBonesByIndex(Model(), indices), nullptr) << "an index outside the record";
}

TEST_F(SkeletonDataTest, PosesAreRestoredAndBindPosesAndBoundsComputed)
{
    GameObject* model = Model();
    // The capture has to come before the edits below, because it holds the poses that
    // ApplyBonePoses puts back.
    SkeletonData* skeleton = Captured(model);
    System::ArrayOf<Transform*>* bones = skeleton->GetOrderedBones(model);
    ASSERT_NE(bones, nullptr);
    // These are the model's live transforms in recorded order: 1 is Hips, 3 is Head. The new
    // values differ from the captured ones, so an ApplyBonePoses that did nothing would fail the
    // checks.
    bones->At(1)->set_localPosition(Vector3{5, 5, 5});
    bones->At(3)->set_localScale(Vector3{2, 2, 2});
    skeleton->ApplyBonePoses(bones);
    EXPECT_NEAR(bones->At(1)->get_localPosition().y, 1.1f, 1e-6f);
    EXPECT_NEAR(bones->At(3)->get_localScale().x, 1.5f, 1e-6f);

    // Bind poses: each bone's world-to-local times the mesh node's local-to-world.
    model->get_transform()->set_position(Vector3{3, 0, 0});
    // Both arrays are filled in by the call; the returned root is checked before either is used.
    System::ArrayOf<Transform*>* transforms = nullptr;
    System::ArrayOf<NuvraEngine::Matrix4x4>* matrices = nullptr;
    Transform* root = SkeletonData::ComputeBindPoses(model, transforms, matrices);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Utf8Name(root), SkeletonData::kRootBoneName);
    ASSERT_EQ(transforms->GetLength(), 6);
    // The hips sit 1.1 up and 0.3 forward of the mesh node: the mesh node's origin is at (0, -1.1, -0.3) in them.
    const Vector3 origin = matrices->At(1).MultiplyPoint3x4(Vector3{0, 0, 0});
    // The root bone has no offset and Hips no rotation, so the mapping is a plain subtraction: 0 -
    // 1.1 and 0 - 0.3. Moving the model by 3 shifts the mesh node and the bones alike and cancels
    // out.
    EXPECT_NEAR(origin.y, -1.1f, 1e-5f);
    EXPECT_NEAR(origin.z, -0.3f, 1e-5f);
    // An object without children has neither mesh node nor root bone, and the result is null.
    EXPECT_EQ(SkeletonData::ComputeBindPoses(NewObject("Bare"), transforms, matrices), nullptr);

    // A box far from the origin, between two spaces: it keeps the origin of the target space.
    GameObject* from = NewObject("From");
    from->get_transform()->set_position(Vector3{10, 0, 0});
    GameObject* to = NewObject("To");
    to->get_transform()->set_position(Vector3{0, 0, 20});
    const NuvraEngine::Bounds moved = SkeletonData::TransformBounds(
        NuvraEngine::Bounds{Vector3{50, 50, 50}, Vector3{1, 1, 1}}, from->get_transform(), to->get_transform());
    // On x the centre goes from 50 to 60 through the source's offset of 10, and the half-size of 1
    // makes the maximum 61.
    EXPECT_NEAR(moved.max().x, 61.0f, 1e-4f);
    // On z the centre goes from 50 to 30, as the target sits at 20. The box alone would span 29 to
    // 31; including the origin pulls the minimum to 0 and leaves the maximum at 31.
    EXPECT_NEAR(moved.min().z, 0.0f, 1e-4f) << "grown from the origin";
    EXPECT_NEAR(moved.max().z, 31.0f, 1e-4f);
    EXPECT_NEAR(moved.min().x, 0.0f, 1e-4f);
}
