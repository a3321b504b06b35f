// The avatar asset: its stored form in every kind (a repeated path key keeps its first path),
// the human index rebuild of the consistency check, and the users told before it goes away.
#include "engine/modules/animation/avatar/Avatar.h"
#include "engine/modules/animation/runtime/AvatarConstant.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"
#include "tools/animation/AnimationFixtures.h"

#include <gtest/gtest.h>

namespace
{
// Picks the buffer that matches the read kind: the two swapped kinds take the byte-swapped copy,
// every other kind takes the plain bytes. The type tree is handed over in all cases. Fields go
// through the same TransferFields that wrote them, so a field added there is covered on both sides
// without touching this helper.
bool ReadAvatar(const animationfixtures::StoredConstant& stored, animationfixtures::ReadKind kind, Avatar& into)
{
    using animationfixtures::ReadKind;
    const DynamicArray<uint8_t>& data =
        kind == ReadKind::kSwapped || kind == ReadKind::kSafeReadSwapped ? stored.swapped : stored.bytes;
    return animationfixtures::ReadFields(stored.tree, data.data(), data.size(), kind, "Avatar",
                                         [&](Transfer& t)
                                         {
                                             into.TransferFields(t);
                                             return true;
                                         });
}
} // namespace

TEST(AvatarAssetTest, StoredFormRoundTripsAndARepeatedKeyKeepsTheFirstPath)
{
    EnsureAnimationTestEnvironment();
    AnimationObjects objects;
    Avatar& stored = objects.Make<Avatar>("Humanoid");
    stored.SetAvatarConstant(animationfixtures::BuildHumanoidAvatar(stored.GetAllocator()), 8192);
    stored.m_TOS = {{Crc("Hips"), "Hips"}, {Crc("Hips/Spine"), "Hips/Spine"}};
    animationfixtures::StoredConstant bytes;
    animationfixtures::StoreFields(bytes, "Avatar", [&](Transfer& t) { stored.TransferFields(t); });
    // One stored image serves every kind, and each pass reads into a new avatar, so a field that
    // one kind fails to fill can't be hidden by values from an earlier pass.
    for (animationfixtures::ReadKind kind : animationfixtures::kAllReadKinds)
    {
        SCOPED_TRACE(animationfixtures::ReadKindName(kind));
        Avatar& read = objects.Make<Avatar>();
        ASSERT_TRUE(ReadAvatar(bytes, kind, read));
        // Must stay fatal, since the node count check below dereferences the constant.
        ASSERT_NE(read.GetAvatarConstant(), nullptr);
        EXPECT_TRUE(read.IsHuman());
        EXPECT_EQ(read.GetAvatarConstant()->m_AvatarSkeleton->m_NodeCount,
                  stored.GetAvatarConstant()->m_AvatarSkeleton->m_NodeCount);
        EXPECT_EQ(read.m_TOS.at(Crc("Hips/Spine")), "Hips/Spine");
    }

    // The same key twice in the stored table (the streamed form: count, then key, length, bytes).
    Avatar& generic = objects.Make<Avatar>("Chain");
    generic.m_TOS = {{7, "First"}, {8, "Other"}};
    animationfixtures::StoredConstant twice;
    animationfixtures::StoreFields(twice, "Avatar", [&](Transfer& t) { generic.TransferFields(t); });
    DynamicArray<uint8_t>& raw = twice.bytes;
    // The second entry: its key, its length, then "Other".
    size_t at = raw.size();
    // Starting at 8 leaves room for the four-byte key and four-byte length ahead of the text, so i
    // - 8 can't wrap below zero.
    for (size_t i = 8; i + 5 <= raw.size() && at == raw.size(); ++i)
        if (std::memcmp(raw.data() + i, "Other", 5) == 0)
            at = i - 8;
    ASSERT_LT(at, raw.size());
    ASSERT_EQ(raw[at], 8);
    // Only the key's lowest byte changes, turning 8 into 7, so the table now holds 7 "First"
    // followed by 7 "Other". The patch touches the plain bytes alone and leaves the swapped copy
    // as it was, so the read below has to be a kind that uses the plain bytes.
    raw[at] = 7;
    Avatar& readTwice = objects.Make<Avatar>();
    ASSERT_TRUE(ReadAvatar(twice, animationfixtures::ReadKind::kStreamed, readTwice));
    ASSERT_EQ(readTwice.m_TOS.size(), 1u);
    EXPECT_EQ(readTwice.m_TOS.at(7), "First");
    ASSERT_NE(readTwice.GetAvatarConstant(), nullptr) << "an avatar stored without a constant reads a default one";
    EXPECT_FALSE(readTwice.IsHuman());
}

TEST(AvatarAssetTest, ConsistencyRebuildsTheHumanIndexOnlyWhenItsSizeIsWrong)
{
    EnsureAnimationTestEnvironment();
    AnimationObjects objects;
    Avatar& avatar = objects.Make<Avatar>("Humanoid");
    quorvin::AvatarConstant* constant = animationfixtures::BuildHumanoidAvatar(avatar.GetAllocator());
    avatar.SetAvatarConstant(constant, 0);
    const int32_t* kept = constant->m_HumanSkeletonIndexArray.data();
    avatar.CheckConsistency();
    EXPECT_EQ(constant->m_HumanSkeletonIndexArray.data(), kept) << "a fitting array stays";

    // The values are copied out before the count is damaged; from here on, kept serves only as an
    // address to compare.
    std::vector<int32_t> expected(kept, kept + constant->m_HumanSkeletonIndexArray.size());
    // Shrinks the count alone and leaves the data pointer as it is, so a changed pointer
    // afterwards can come only from the consistency check.
    constant->m_HumanSkeletonIndexArray.m_Count = 3;
    avatar.CheckConsistency();
    ASSERT_EQ(constant->m_HumanSkeletonIndexArray.size(), expected.size());
    // A new address shows that the array was replaced, not just given its old count back.
    EXPECT_NE(constant->m_HumanSkeletonIndexArray.data(), kept);
    EXPECT_EQ(std::vector<int32_t>(constant->m_HumanSkeletonIndexArray.data(),
                                   constant->m_HumanSkeletonIndexArray.data() + expected.size()),
              expected);

    // A generic avatar, or none, is left alone.
    Avatar& empty = objects.Make<Avatar>("Empty");
    empty.CheckConsistency();
    EXPECT_EQ(empty.GetAvatarConstant(), nullptr);
}

TEST(AvatarAssetTest, UsersHearLoadingAndDestructionFirst)
{
    EnsureAnimationTestEnvironment();
    AnimationObjects objects;
    MotionUser& first = objects.Make<MotionUser>("Animator A");
    MotionUser& second = objects.Make<MotionUser>("Animator B");
    // Created directly instead of through objects, because the test destroys this avatar itself
    // further down.
    Avatar* avatar = static_cast<Avatar*>(Nuvra::Object::Produce(Avatar::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    avatar->SetAvatarConstant(animationfixtures::BuildGenericAvatar(4, avatar->GetAllocator()), 0);
    // Users join after the constant is set, so their lists start with the load notice.
    avatar->GetUserList().AddUser(first.users);
    avatar->GetUserList().AddUser(second.users);
    avatar->OnAfterLoad(kLoadModeFromFile);
    EXPECT_EQ(first.heard, std::vector<std::string>{"Avatar"});
    DestroySingleObject(avatar);
    // The whole list is compared, so destruction must add exactly one entry to the one from
    // loading; a missing or doubled notice fails.
    EXPECT_EQ(first.heard, (std::vector<std::string>{"Avatar", "Avatar"}));
    EXPECT_EQ(second.heard, (std::vector<std::string>{"Avatar", "Avatar"}));
}
