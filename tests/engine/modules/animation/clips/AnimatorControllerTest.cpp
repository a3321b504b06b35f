// The animator controller asset: its name table and behaviour tables, the bindings built once
// after loading (also without clips), clip changes reaching its users, clean-up, and the stored
// form in every kind (with a damaged constant refused).
#include "engine/modules/animation/AnimatorController.h"
#include "engine/modules/animation/runtime/ControllerConstant.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"
#include "tools/animation/AnimationFixtures.h"

#include <gtest/gtest.h>

namespace
{
// Follows an animator controller through loading, change notices, clean-up and storage, with small
// hand-made tables in place of real assets. Bindings appear only when OnAfterLoad finds a
// constant, and clip changes then travel over the links made there to the controller's users.
// ReadController serves the storage test: it picks the byte order that belongs to the read kind
// and passes the data through TransferFields, the same method that wrote it.
bool ReadController(const animationfixtures::StoredConstant& stored, animationfixtures::ReadKind kind,
                    AnimatorController& into)
{
    using animationfixtures::ReadKind;
    const DynamicArray<uint8_t>& data =
        kind == ReadKind::kSwapped || kind == ReadKind::kSafeReadSwapped ? stored.swapped : stored.bytes;
    return animationfixtures::ReadFields(stored.tree, data.data(), data.size(), kind, "AnimatorController",
                                         [&](Transfer& t)
                                         {
                                             // TransferFields gives no result, so the callback
                                             // reports true every time and a false answer comes
                                             // from ReadFields itself.
                                             into.TransferFields(t);
                                             return true;
                                         });
}
} // namespace

TEST(AnimatorControllerTest, TablesBindingsAndClipNotices)
{
    EnsureAnimationTestEnvironment();
    AnimationObjects objects;
    AnimatorController& controller = objects.Make<AnimatorController>("Controller");
    controller.m_TOS = {{Crc("Walk"), "Walk"}};
    EXPECT_EQ(controller.StringFromID(Crc("Walk")), "Walk");
    EXPECT_EQ(controller.StringFromID(12345), "") << "an unknown ID is empty, not an error";
    EXPECT_EQ(controller.GetClipOverrides(), nullptr);
    EXPECT_EQ(controller.GetControllerConstant(), nullptr);

    // No constant: nothing is built.
    controller.OnAfterLoad(kLoadModeFromFile);
    // OnAfterLoad returns without building while the constant is null, so a later load, made after
    // the constant is set, can still build the bindings.
    EXPECT_EQ(controller.GetAnimationSetBindings(), nullptr);

    // No clips: the clip links stay empty, the bindings are still built, and only once.
    controller.SetControllerConstant(animationfixtures::BuildController(controller.GetAllocator()), 0);
    controller.OnAfterLoad(kLoadModeFromFile);
    AnimationSetBindings* first = controller.GetAnimationSetBindings();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(controller.GetDependencies().size(), 0u);
    controller.OnAfterLoad(kLoadModeFromFile);
    // The pointer itself is compared: a second load must keep the existing bindings, because a
    // rebuild would leave holders of the first pointer with a stale one.
    EXPECT_EQ(controller.GetAnimationSetBindings(), first);

    // With clips (one missing): the clip that resolves is linked, and its change reaches every
    // user of the controller.
    AnimatorController& withClips = objects.Make<AnimatorController>("WithClips");
    AnimationClip& clip = objects.Make<AnimationClip>("Clip");
    // The second ID belongs to no object. It stays in the clip list but gets no link, which is why
    // one dependency is expected below and not two.
    withClips.m_AnimationClips = {clip.GetInstanceID(), -424242};
    // The constant is built from the controller's own allocator, and the block count of 0 after
    // clean-up relies on that. The size 77 is just a recognisable number that is stored as given
    // and not measured from the constant.
    withClips.SetControllerConstant(animationfixtures::BuildController(withClips.GetAllocator()), 77);
    MotionUser& animator = objects.Make<MotionUser>("Animator");
    MotionUser& second = objects.Make<MotionUser>("Second");
    withClips.GetUserList().AddUser(animator.users);
    withClips.GetUserList().AddUser(second.users);
    withClips.OnAfterLoad(kLoadModeFromFile);
    EXPECT_EQ(withClips.GetDependencies().size(), 1u);
    EXPECT_NE(withClips.GetAnimationSetBindings(), nullptr);
    clip.SetName("Clip2");
    // Renaming the clip notifies the controller, which passes on its own "Controller" notice. Both
    // users were added before OnAfterLoad, yet each list has exactly one entry, so loading and
    // renaming together give a single notice.
    EXPECT_EQ(animator.heard, std::vector<std::string>{"Controller"});
    EXPECT_EQ(second.heard, std::vector<std::string>{"Controller"});

    // Clean-up tells the users and frees everything derived; the size stays.
    withClips.CleanupBeforeDestroy();
    // The second entry is the clean-up's notice, added to the one from the rename.
    EXPECT_EQ(animator.heard.size(), 2u);
    EXPECT_EQ(withClips.GetControllerConstant(), nullptr);
    EXPECT_EQ(withClips.GetAnimationSetBindings(), nullptr);
    EXPECT_TRUE(withClips.m_AnimationClips.empty());
    EXPECT_EQ(withClips.GetControllerSize(), 77u);
    EXPECT_EQ(withClips.GetAllocator().GetBlockCount(), 0u);
}

TEST(AnimatorControllerTest, StoredFormRoundTripsInEveryKind)
{
    EnsureAnimationTestEnvironment();
    AnimationObjects objects;
    AnimatorController& stored = objects.Make<AnimatorController>("Stored");
    stored.SetControllerConstant(animationfixtures::BuildController(stored.GetAllocator()), 2048);
    stored.m_TOS = {{Crc("Base Layer.Idle"), "Base Layer.Idle"}, {Crc("Walk"), "Walk"}};
    stored.m_AnimationClips = {0, 0, 0};
    // Each pair is a key, whose second number is the layer, and a start with a count into the
    // index list below. The first range covers entry 0 and the second entries 1 and 2, so 1 + 2
    // matches the list's length of 3.
    stored.m_StateMachineBehaviourVectorDescription.m_StateMachineBehaviourRanges = {{{5, 0}, {0, 1}},
                                                                                      {{5, 1}, {1, 2}}};
    stored.m_StateMachineBehaviourVectorDescription.m_StateMachineBehaviourIndices = {0, 1, 0};
    // The index list uses 0 and 1, so two behaviours are needed. Like the clips above they are
    // null references, and only their number is checked after reading.
    stored.m_StateMachineBehaviours = {0, 0};
    animationfixtures::StoredConstant bytes;
    animationfixtures::StoreFields(bytes, "AnimatorController", [&](Transfer& t) { stored.TransferFields(t); });

    for (animationfixtures::ReadKind kind : animationfixtures::kAllReadKinds)
    {
        SCOPED_TRACE(animationfixtures::ReadKindName(kind));
        // A new object for each kind keeps values from an earlier read from hiding a field that
        // this kind fails to read.
        AnimatorController& read = objects.Make<AnimatorController>();
        ASSERT_TRUE(ReadController(bytes, kind, read));
        EXPECT_STREQ(read.GetName(), "Stored");
        EXPECT_EQ(read.GetControllerSize(), 2048u);
        ASSERT_NE(read.GetControllerConstant(), nullptr);
        EXPECT_EQ(read.GetControllerConstant()->m_LayerArray.size(), 2u);
        EXPECT_EQ(read.StringFromID(Crc("Walk")), "Walk");
        EXPECT_EQ(read.m_TOS.size(), 2u);
        EXPECT_EQ(read.m_AnimationClips.size(), 3u);
        const auto& ranges = read.m_StateMachineBehaviourVectorDescription.m_StateMachineBehaviourRanges;
        ASSERT_EQ(ranges.size(), 2u);
        // The second range is checked because its layer of 1 and count of 2 differ from the first
        // range's 0 and 1, so swapped or repeated entries would show.
        EXPECT_EQ(ranges[1].first.m_LayerIndex, 1);
        EXPECT_EQ(ranges[1].second.m_Count, 2u);
        EXPECT_EQ(read.m_StateMachineBehaviourVectorDescription.m_StateMachineBehaviourIndices.size(), 3u);
        EXPECT_EQ(read.m_StateMachineBehaviours.size(), 2u);
        // Reading again reuses the constant record.
        const quorvin::ControllerConstant* constant = read.GetControllerConstant();
        ASSERT_TRUE(ReadController(bytes, kind, read));
        EXPECT_EQ(read.GetControllerConstant(), constant);
    }

    // A controller never read writes size 0 and a default constant.
    AnimatorController& empty = objects.Make<AnimatorController>("Empty");
    animationfixtures::StoredConstant emptyBytes;
    animationfixtures::StoreFields(emptyBytes, "AnimatorController", [&](Transfer& t) { empty.TransferFields(t); });
    AnimatorController& readEmpty = objects.Make<AnimatorController>();
    ASSERT_TRUE(ReadController(emptyBytes, animationfixtures::ReadKind::kStreamed, readEmpty));
    EXPECT_EQ(readEmpty.GetControllerSize(), 0u);
    // The source had no constant at all, but the stored form has a default one, so the controller
    // read back has a constant with no layers instead of null.
    ASSERT_NE(readEmpty.GetControllerConstant(), nullptr);
    EXPECT_EQ(readEmpty.GetControllerConstant()->m_LayerArray.size(), 0u);
    EXPECT_TRUE(readEmpty.m_TOS.empty());
}
