// Override controllers: the clip list over a base's, nested overrides, change notices, the
// bindings request without a base, and the stored table.
#include "engine/modules/animation/AnimatorOverrideController.h"
#include "engine/modules/animation/runtime/ControllerConstant.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"

#include <gtest/gtest.h>

TEST(AnimatorOverrideControllerTest, ClipListsOverTheBase)
{
    AnimationObjects objects;
    const int32_t a = objects.Make<AnimationClip>("A").GetInstanceID();
    const int32_t b = objects.Make<AnimationClip>("B").GetInstanceID();
    const int32_t c = objects.Make<AnimationClip>("C").GetInstanceID();
    const int32_t x = objects.Make<AnimationClip>("X").GetInstanceID();
    const int32_t y = objects.Make<AnimationClip>("Y").GetInstanceID();
    const int32_t missing = -987654;
    TestController& base = objects.Make<TestController>("Base");
    base.clips = {a, b, c};
    AnimatorOverrideController& inner = objects.Make<AnimatorOverrideController>("Inner");
    inner.m_Controller = base.GetInstanceID();
    inner.m_Clips = {{b, x}, {b, y}, {c, missing}};
    // The first pair wins; an override that does not resolve falls back to the base clip.
    EXPECT_EQ(inner.GetAnimationClips(), (std::vector<int32_t>{a, x, c}));
    EXPECT_EQ(inner.GetOverriddenClipIDs(), (std::vector<int32_t>{a, x, missing}));
    EXPECT_EQ(inner.StringFromID(7), "id7");

    // An override of an override: the outer table applies to the inner's answer; the effective
    // controller is the base.
    AnimatorOverrideController& outer = objects.Make<AnimatorOverrideController>("Outer");
    outer.m_Controller = inner.GetInstanceID();
    outer.m_Clips = {{x, y}};
    EXPECT_EQ(outer.GetAnimationClips(), (std::vector<int32_t>{a, y, c}));
    EXPECT_EQ(GetEffectiveAnimatorController(&outer), &base);
    EXPECT_EQ(GetEffectiveAnimatorController(&base), &base);
    EXPECT_EQ(GetEffectiveAnimatorController(nullptr), nullptr);

    // Without a base: an empty list, and a bindings request empties the table.
    AnimatorOverrideController& orphan = objects.Make<AnimatorOverrideController>("Orphan");
    orphan.m_Clips = {{a, x}};
    EXPECT_TRUE(orphan.GetAnimationClips().empty());
    EXPECT_EQ(orphan.GetAnimationSetBindings(), nullptr);
    EXPECT_TRUE(orphan.m_Clips.empty());
    EXPECT_EQ(orphan.GetControllerConstant(), nullptr);
}

TEST(AnimatorOverrideControllerTest, ChangesReachTheUsersAndDropTheBindings)
{
    AnimationObjects objects;
    quorvin::memory::ChainedAllocator allocator(4096);
    AnimationClip& a = objects.Make<AnimationClip>("A");
    AnimationClip& x = objects.Make<AnimationClip>("X");
    TestController& base = objects.Make<TestController>("Base");
    base.clips = {a.GetInstanceID()};
    base.constant = quorvin::memory::New<quorvin::ControllerConstant>(allocator);
    AnimatorOverrideController& controller = objects.Make<AnimatorOverrideController>("Override");
    controller.m_Controller = base.GetInstanceID();
    controller.m_Clips = {{a.GetInstanceID(), x.GetInstanceID()}};
    MotionUser& animator = objects.Make<MotionUser>("Animator");
    controller.GetUserList().AddUser(animator.users);
    controller.OnAfterLoad(kLoadModeFromFile);
    EXPECT_EQ(animator.heard, std::vector<std::string>{"Controller"});

    ASSERT_NE(controller.GetAnimationSetBindings(), nullptr);
    EXPECT_TRUE(controller.HasAnimationSetBindings());
    // X is known only through the table: its change still reaches the animator.
    x.SetName("X2");
    EXPECT_FALSE(controller.HasAnimationSetBindings());
    EXPECT_EQ(animator.heard.size(), 2u);
    // A change of the base reaches it through the base link.
    base.GetUserList().SendMessage(kOnDidModifyAnimatorController);
    EXPECT_EQ(animator.heard.size(), 3u);
}

TEST(AnimatorOverrideControllerTest, TableRoundTripsInEveryKind)
{
    AnimationObjects objects;
    AnimatorOverrideController& stored = objects.Make<AnimatorOverrideController>("Stored");
    stored.m_Controller = 0;
    stored.m_Clips = {{0, 0}, {0, 0}};
    animationfixtures::StoredConstant bytes;
    animationfixtures::StoreFields(bytes, "AnimatorOverrideController",
                                   [&](Transfer& t) { stored.TransferFields(t); });
    for (animationfixtures::ReadKind kind : animationfixtures::kAllReadKinds)
    {
        AnimatorOverrideController& read = objects.Make<AnimatorOverrideController>();
        const DynamicArray<uint8_t>& data =
            kind == animationfixtures::ReadKind::kSwapped || kind == animationfixtures::ReadKind::kSafeReadSwapped
                ? bytes.swapped
                : bytes.bytes;
        ASSERT_TRUE(animationfixtures::ReadFields(bytes.tree, data.data(), data.size(), kind,
                                                  "AnimatorOverrideController",
                                                  [&](Transfer& t)
                                                  {
                                                      read.TransferFields(t);
                                                      return true;
                                                  }));
        EXPECT_STREQ(read.GetName(), "Stored");
        EXPECT_EQ(read.m_Clips.size(), 2u);
    }
}
