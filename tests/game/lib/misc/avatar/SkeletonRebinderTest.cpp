// The skeleton check: counterparts found by name path (the root by its name, children under the
// parent's match, cached), indices of counterparts, and the bones of a renderer counted against a
// skeleton (coinciding bones 0 and silent; turned and displaced 2; 0.5 degrees off 0; a bone
// without a counterpart warned and not counted).
#include "game/lib/misc/avatar/SkeletonRebinder.h"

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
    Transform* part = Skeleton("Root", Vector3{5, 0, 0});
    auto* cache = Runtime::New<SkeletonRebinder::MatchCache>();
    Transform* spine = part->Find(System::String::NewUtf8("Hips"))->Find(System::String::NewUtf8("Spine"));
    Transform* match = SkeletonRebinder::FindMatchingBone(spine, reference, cache);
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->get_parent()->get_parent(), reference);
    EXPECT_EQ(cache->GetCount(), 3) << "the bone, its parent and the root";
    EXPECT_EQ(SkeletonRebinder::FindMatchingBone(part, reference, cache), reference);

    auto* indexOf = Runtime::New<SkeletonRebinder::IndexMap>();
    indexOf->Add(match, 4);
    EXPECT_EQ(SkeletonRebinder::FindBoneIndex(spine, reference, cache, indexOf), 4);
    EXPECT_EQ(SkeletonRebinder::FindBoneIndex(part, reference, cache, indexOf), -1) << "no index";
    NuvraEngine::GameObject* tail = NewObject("Tail", part->GetChild(0)->get_gameObject());
    EXPECT_EQ(SkeletonRebinder::FindMatchingBone(tail->get_transform(), reference, cache), nullptr);
    // A chain that never meets the root's name ends in the cache's null key.
    NuvraEngine::GameObject* stray = NewObject("Stray");
    EXPECT_THROW(SkeletonRebinder::FindMatchingBone(stray->get_transform(), reference, cache), System::Exception*);
}

TEST_F(SkeletonRebinderTest, TheRenderersBonesAreCountedAgainstTheSkeleton)
{
    Transform* skeleton = Skeleton("Root", Vector3{0, 0, 0});
    Transform* part = Skeleton("Root", Vector3{0, 0, 0});
    auto* renderer = Add<NuvraEngine::SkinnedMeshRenderer>(NewObject("Body"));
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

    Transform* leg = part->Find(System::String::NewUtf8("Hips"))->Find(System::String::NewUtf8("Leg"));
    leg->set_localRotation(NuvraEngine::Quaternion::Euler(0, 0, 0.5f));
    EXPECT_EQ(SkeletonRebinder::CountMismatchedBones(skeleton, renderer), 0) << "0.5 degrees: in line";
    leg->set_localRotation(NuvraEngine::Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(SkeletonRebinder::CountMismatchedBones(skeleton, renderer), 1);
    leg->set_localPosition(Vector3{0, 0.5f, 0});
    EXPECT_EQ(SkeletonRebinder::CountMismatchedBones(skeleton, renderer), 2) << "turned and displaced";

    // A bone the skeleton lacks: warned, not counted.
    NuvraEngine::GameObject* tail = NewObject("Tail", part->GetChild(0)->get_gameObject());
    auto* withTail = System::ArrayOf<Transform*>::New(1);
    withTail->At(0) = tail->get_transform();
    renderer->set_bones(withTail);
    EXPECT_EQ(SkeletonRebinder::CountMismatchedBones(skeleton, renderer), 0);
}
