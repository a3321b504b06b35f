// The animator's script value types: state and transition info hash comparisons and flags, the
// obsolete members' texts, AnimationEvent's field accessors and its obsolete alias, and
// the avatar description records.
#include "engine/scripting/api/animation/Animation.h"
#include "engine/scripting/api/animation/Animator.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

namespace
{
// Checks the animation API's script value types on their own, with no animator, controller or
// scripting manager set up. Fields are filled by hand and read back through accessors and
// comparisons. Both sides of a hash check come from the same StringToHash call, so the tests pin
// down which field a member uses, not the hash values. Obsolete members are checked for their
// result and for the message found under class and accessor name.
System::String* Text(const char* text)
{
    return System::String::NewUtf8(text);
}

int32_t Hash(const char* text)
{
    return NuvraEngine::Animator::StringToHash(Text(text));
}

// The obsolete text of a member, or "" when it is not obsolete.
std::string ObsoleteText(const char* className, const char* method)
{
    // A std::string must not be built from null, so a failed lookup is mapped before it is
    // returned.
    const char* text = FindObsoleteAnimationMember(className, method);
    return text != nullptr ? text : "";
}
} // namespace

TEST(AnimatorScriptTypesTest, StateInfoHashesAndObsoleteNameHash)
{
    NuvraEngine::AnimatorStateInfo state;
    // The four fields get hashes of four different texts, so a getter that returned a neighbouring
    // field would fail its check.
    state.m_FullPath = Hash("Base Layer.Walk");
    state.m_Name = Hash("Walk");
    state.m_Path = Hash("Locomotion.Walk");
    state.m_Tag = Hash("Moving");
    // A value other than 1 shows that get_loop accepts a nonzero integer and does not compare with
    // 1.
    state.m_Loop = 7;
    for (const char* name : {"Base Layer.Walk", "Walk", "Locomotion.Walk"})
        EXPECT_TRUE(state.HashMatchesAny(Text(name))) << name;
    EXPECT_FALSE(state.HashMatchesAny(Text("Run")));
    // HashMatches looks at the tag alone: "Moving" matches, while the state's own short name does
    // not.
    EXPECT_TRUE(state.HashMatches(Text("Moving")));
    EXPECT_FALSE(state.HashMatches(Text("Walk")));
    EXPECT_EQ(state.get_fullPathHash(), Hash("Base Layer.Walk"));
    EXPECT_EQ(state.get_shortNameHash(), Hash("Walk"));
    EXPECT_EQ(state.get_nameHash(), Hash("Locomotion.Walk")) << "the obsolete name hash is the path hash";
    EXPECT_TRUE(state.get_loop());
    EXPECT_EQ(ObsoleteText("AnimatorStateInfo", "get_nameHash"), "Use AnimatorStateInfo.fullPathHash instead.");
    EXPECT_EQ(ObsoleteText("AnimatorStateInfo", "get_fullPathHash"), "");
}

TEST(AnimatorScriptTypesTest, TransitionInfoHashesAndTypeBits)
{
    NuvraEngine::AnimatorTransitionInfo transition;
    transition.m_Name = Hash("Idle -> Walk");
    transition.m_FullPath = Hash("Base Layer.Idle -> Base Layer.Walk");
    transition.m_UserName = Hash("Start");
    // Both flags are set at once, giving 6. Entry and exit must therefore be tested as separate
    // bits; comparing the whole value with 2 or 4 would fail for both.
    transition.m_TransitionType = 2 | 4;
    EXPECT_TRUE(transition.HashMatchesAny(Text("Idle -> Walk")));
    EXPECT_TRUE(transition.HashMatchesAny(Text("Base Layer.Idle -> Base Layer.Walk")));
    // The user name stays out of the general match and is compared only by UserNameHashMatches.
    EXPECT_FALSE(transition.HashMatchesAny(Text("Start")));
    EXPECT_TRUE(transition.UserNameHashMatches(Text("Start")));
    EXPECT_TRUE(transition.get_entry());
    EXPECT_TRUE(transition.get_exit());
    transition.m_TransitionType = 1;
    EXPECT_FALSE(transition.get_entry() || transition.get_exit());
    EXPECT_FALSE(transition.get_anyState());
}

TEST(AnimatorScriptTypesTest, AnimationEventParametersAndAvatarRecords)
{
    auto* event = Runtime::New<NuvraEngine::AnimationEvent>();
    event->set_time(0.5f);
    event->set_functionName(Text("OnStep"));
    event->set_floatParameter(2.5f);
    event->set_intParameter(3);
    event->set_messageOptions(1);
    // Written through the alias and read through stringParameter, then the other way round below,
    // which shows that both names share one field.
    event->set_data(Text("left"));
    EXPECT_EQ(event->get_time(), 0.5f);
    EXPECT_EQ(System::String::ToUtf8(event->get_stringParameter()), "left") << "data is the string parameter";
    event->set_stringParameter(Text("right"));
    EXPECT_EQ(System::String::ToUtf8(event->get_data()), "right");
    EXPECT_EQ(event->get_floatParameter(), 2.5f);
    EXPECT_EQ(event->get_intParameter(), 3);
    EXPECT_EQ(event->get_messageOptions(), 1);
    EXPECT_EQ(ObsoleteText("AnimationEvent", "get_data"), "Use stringParameter instead");
    EXPECT_EQ(ObsoleteText("AnimationEvent", "set_data"), "Use stringParameter instead");

    NuvraEngine::HumanBone bone;
    bone.set_boneName(Text("mixamo:Hips"));
    bone.set_humanName(Text("Hips"));
    EXPECT_EQ(System::String::ToUtf8(bone.get_humanName()), "Hips");
    // Records that were not filled in must be neutral: default limits in use, rotation w of 1 and
    // scale of 1, where a zeroed record would give 0 for each.
    EXPECT_EQ(bone.limit.m_UseDefaultValues, 1);
    NuvraEngine::SkeletonBone skeleton;
    EXPECT_EQ(skeleton.m_Rotation.w, 1.0f);
    EXPECT_EQ(skeleton.m_Scale.x, 1.0f);
}
