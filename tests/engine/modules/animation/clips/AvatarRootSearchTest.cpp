// The avatar root search: structural and by-name scores, the earlier candidate among equal
// scores, children in another order, and the path hash state.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/animation/avatar/AvatarRootSearch.h"
#include "engine/modules/animation/runtime/Skeleton.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"

#include <gtest/gtest.h>

namespace
{
Nuvra::Transform& RootSearchNode(const char* name, Nuvra::Transform* parent)
{
    Nuvra::GameObject* go = CreateGameObjectWithHideFlags(name, true, 0, nullptr);
    AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
    if (parent != nullptr)
        go->GetTransform().SetParent(parent);
    return go->GetTransform();
}

// Root, Hips, Hips/Spine, Hips/Spine/Chest, Hips/LeftLeg.
quorvin::Skeleton* RootSearchSkeleton(quorvin::memory::Allocator& allocator)
{
    quorvin::Skeleton* skeleton = quorvin::CreateSkeleton(5, 0, allocator);
    const int32_t parents[] = {-1, 0, 1, 2, 1};
    const char* paths[] = {"", "Hips", "Hips/Spine", "Hips/Spine/Chest", "Hips/LeftLeg"};
    for (uint32_t i = 0; i < 5; ++i)
    {
        skeleton->m_Node[i].m_ParentId = parents[i];
        skeleton->m_ID[i] = Crc(paths[i]);
    }
    return skeleton;
}

struct RootSearchRig
{
    ~RootSearchRig() { DestroyObjectHighLevel(&root->GetGameObject(), true); }
    Nuvra::Transform* root = nullptr;
};
} // namespace

TEST(AvatarRootSearchTest, PathHashStateContinuesWithSlashAndName)
{
    const uint32_t hips = AppendPathHash(kEmptyPathHashState, "Hips");
    EXPECT_EQ(CRC32Finish(hips), Crc("Hips"));
    EXPECT_EQ(CRC32Finish(AppendPathHash(hips, "Spine")), Crc("Hips/Spine"));
}

TEST(AvatarRootSearchTest, StructuralScoreFindsTheSkeletonRoot)
{
    EnsureAnimationTestEnvironment();
    quorvin::memory::ChainedAllocator allocator(4096);
    const quorvin::Skeleton* skeleton = RootSearchSkeleton(allocator);

    // Animator -> Character -> Hips -> (LeftLeg, Spine -> Chest): children in another order than
    // the skeleton's nodes still all match.
    RootSearchRig rig;
    rig.root = &RootSearchNode("Animator", nullptr);
    Nuvra::Transform& character = RootSearchNode("Character", rig.root);
    Nuvra::Transform& hips = RootSearchNode("Hips", &character);
    RootSearchNode("LeftLeg", &hips);
    RootSearchNode("Chest", &RootSearchNode("Spine", &hips));
    EXPECT_EQ(FindAvatarRoot(*skeleton, nullptr, 0, *rig.root, true), &character);

    // The same shape straight under the animator: the animator itself carries the skeleton and
    // wins over the deeper copy that scores the same.
    RootSearchRig flat;
    flat.root = &RootSearchNode("Animator", nullptr);
    Nuvra::Transform& flatHips = RootSearchNode("Hips", flat.root);
    RootSearchNode("Chest", &RootSearchNode("Spine", &flatHips));
    RootSearchNode("LeftLeg", &flatHips);
    Nuvra::Transform& copy = RootSearchNode("Copy", flat.root);
    Nuvra::Transform& copyHips = RootSearchNode("Hips", &copy);
    RootSearchNode("Chest", &RootSearchNode("Spine", &copyHips));
    RootSearchNode("LeftLeg", &copyHips);
    EXPECT_EQ(FindAvatarRoot(*skeleton, nullptr, 0, *flat.root, true), flat.root);

    // No matching names: null, and a skeleton of one node never scores.
    RootSearchRig other;
    other.root = &RootSearchNode("Animator", nullptr);
    RootSearchNode("Pelvis", &RootSearchNode("Body", other.root));
    EXPECT_EQ(FindAvatarRoot(*skeleton, nullptr, 0, *other.root, true), nullptr);
    const quorvin::Skeleton* single = quorvin::CreateSkeleton(1, 0, allocator);
    EXPECT_EQ(FindAvatarRoot(*single, nullptr, 0, *rig.root, true), nullptr);
}

TEST(AvatarRootSearchTest, NameScoreCountsChildrenWhoseNamesTheAvatarHolds)
{
    EnsureAnimationTestEnvironment();
    quorvin::memory::ChainedAllocator allocator(4096);
    const quorvin::Skeleton* skeleton = RootSearchSkeleton(allocator);
    // Names, with Spine twice: a child named Spine counts twice.
    const uint32_t names[] = {Crc("Root"), Crc("Hips"), Crc("Spine"), Crc("Spine"), Crc("LeftLeg")};

    RootSearchRig rig;
    rig.root = &RootSearchNode("Animator", nullptr);
    Nuvra::Transform& hips = RootSearchNode("Hips", &RootSearchNode("Character", rig.root));
    RootSearchNode("Spine", &hips);
    RootSearchNode("LeftLeg", &hips);
    EXPECT_EQ(FindAvatarRoot(*skeleton, names, 5, *rig.root, false), &hips) << "Spine twice and LeftLeg: 3";
    EXPECT_EQ(FindAvatarRoot(*skeleton, nullptr, 0, *rig.root, false), nullptr);
}
