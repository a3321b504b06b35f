// The clip as a live object: defaults, time range and length, the animator's event walk, and the
// change notices its users hear.
#include "engine/modules/animation/runtime/MuscleClip.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"

#include <gtest/gtest.h>

namespace
{
FloatCurve KeyedFloatCurve(std::vector<std::pair<float, float>> keys, const char* attribute = "m_Value")
{
    FloatCurve curve;
    curve.attribute = attribute;
    curve.classID = 114;
    for (auto [time, value] : keys)
        curve.curve.AddKey(Keyframe{time, value, 0.0f, 0.0f});
    return curve;
}

AnimationEvent EventAt(float time, const char* name = "OnStep")
{
    AnimationEvent event;
    event.time = time;
    event.functionName = name;
    return event;
}

std::vector<float> Walk(AnimationClip& clip, float from, float to, bool backwards)
{
    std::vector<float> fired;
    clip.FireEvents(
        from, to, backwards, [](void* user, AnimationEvent& e) { static_cast<std::vector<float>*>(user)->push_back(e.time); },
        &fired);
    return fired;
}
} // namespace

TEST(AnimationClipTest, NewClipDefaultsAndRanges)
{
    AnimationObjects objects;
    AnimationClip& clip = objects.Make<AnimationClip>("Empty");
    EXPECT_FLOAT_EQ(clip.m_SampleRate, 60.0f);
    EXPECT_EQ(clip.m_WrapMode, 0);
    EXPECT_FALSE(clip.IsLegacy());
    EXPECT_TRUE(clip.m_UseHighQualityCurve);
    clip.OnAfterLoad(kLoadModeFromFile);
    EXPECT_EQ(clip.GetRange(), std::make_pair(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(clip.GetLength(), 1.0f);
    EXPECT_EQ(clip.GetMuscleClip(), nullptr);
    EXPECT_FLOAT_EQ(clip.GetDuration(), 0.0f);
    EXPECT_FALSE(clip.IsLooping());
    EXPECT_EQ(clip.GetAnimationClips(), std::vector<int32_t>{clip.GetInstanceID()});

    // A legacy clip: the range spans the keys and the events; the length is the range's end.
    AnimationClip& legacy = objects.Make<AnimationClip>("Legacy");
    legacy.m_Legacy = true;
    legacy.m_FloatCurves.push_back(KeyedFloatCurve({{0.5f, 0}, {2.0f, 1}}));
    legacy.m_Events.push_back(EventAt(3.0f));
    legacy.OnAfterLoad(kLoadModeFromFile);
    EXPECT_EQ(legacy.GetRange(), std::make_pair(0.5f, 3.0f));
    EXPECT_FLOAT_EQ(legacy.GetLength(), 3.0f);

    // An object-reference curve holds its last key for one sample.
    AnimationClip& sprites = objects.Make<AnimationClip>("Sprites");
    sprites.m_SampleRate = 30.0f;
    PPtrCurve swap;
    swap.curve = {{0.0f, 0}, {1.0f, 0}};
    sprites.m_PPtrCurves.push_back(swap);
    sprites.OnAfterLoad(kLoadModeFromFile);
    EXPECT_FLOAT_EQ(sprites.GetRange().second, 1.0f + 1.0f / 30.0f);

    // A non-legacy clip with a muscle clip: its length is the constant's, whatever the curves say.
    AnimationClip& animator = objects.Make<AnimationClip>("Animator");
    animator.m_FloatCurves.push_back(KeyedFloatCurve({{0.0f, 0}, {5.0f, 1}}));
    auto* constant = quorvin::memory::New<quorvin::ClipMuscleConstant>(animator.GetMuscleClipAllocator());
    constant->m_StartTime = 0.25f;
    constant->m_StopTime = 1.25f;
    constant->m_AverageSpeed = quorvin::float4(3, 0, 4, 0);
    constant->m_AverageAngularSpeed = 2.0f;
    constant->m_LoopTime = true;
    animator.SetMuscleClip(constant, 64);
    animator.OnAfterLoad(kLoadModeFromFile);
    EXPECT_FLOAT_EQ(animator.GetLength(), 1.0f);
    EXPECT_FLOAT_EQ(animator.GetDuration(), 1.0f);
    EXPECT_TRUE(animator.IsLooping());
    // Speed 5, turning 2: 5 × (1 + 1²).
    EXPECT_FLOAT_EQ(animator.GetApparentSpeed(), 10.0f);
}

TEST(AnimationClipTest, HumanMotionByAnimatorCurvesAndBindings)
{
    AnimationObjects objects;
    AnimationClip& clip = objects.Make<AnimationClip>();
    // Root curves (slots 7-13) are not humanoid; a goal curve (slot 14 on) is.
    clip.m_FloatCurves.push_back(KeyedFloatCurve({{0, 0}}, "RootT.x"));
    clip.m_FloatCurves.back().classID = 95;
    EXPECT_FALSE(clip.IsHumanMotion());
    clip.m_FloatCurves.push_back(KeyedFloatCurve({{0, 0}}, quorvin::GetMuscleCurveName(14)));
    clip.m_FloatCurves.back().classID = 95;
    EXPECT_TRUE(clip.IsHumanMotion());

    AnimationClip& bound = objects.Make<AnimationClip>();
    GenericBinding binding;
    binding.classID = 95;
    bound.m_GenericBindings.push_back(binding);
    EXPECT_FALSE(bound.IsHumanMotion()) << "bindings count only with a muscle clip";
    bound.SetMuscleClip(quorvin::memory::New<quorvin::ClipMuscleConstant>(bound.GetMuscleClipAllocator()), 16);
    EXPECT_TRUE(bound.IsHumanMotion());
}

TEST(AnimationClipTest, EventWalksOfTheAnimator)
{
    AnimationObjects objects;
    AnimationClip& clip = objects.Make<AnimationClip>();
    for (float t : {0.0f, 0.5f, 0.95f})
        clip.m_Events.push_back(EventAt(t));
    struct Case
    {
        float from, to;
        bool backwards;
        std::vector<float> fired;
    };
    const Case cases[] = {
        {0.9f, 0.1f, false, {0.95f, 0.0f}}, // wrapped forward: the rest of the cycle, then the start
        {0.0f, 0.5f, false, {0.5f}},        // an event at `from` does not fire, one at `to` does
        {0.5f, 0.5f, false, {}},
        {0.96f, 0.4f, true, {0.95f, 0.5f}}, // backwards, not wrapped
        {0.95f, 0.0f, true, {0.5f, 0.0f}},  // backwards: an event at `to` fires, one at `from` not
        {0.2f, 0.6f, true, {0.0f, 0.95f}},  // backwards wrapped
    };
    for (const Case& c : cases)
        EXPECT_EQ(Walk(clip, c.from, c.to, c.backwards), c.fired) << c.from << " -> " << c.to;
}

TEST(AnimationClipTest, UsersHearRenamesChangesAndDeletion)
{
    AnimationObjects objects;
    MotionUser& user = objects.Make<MotionUser>("User");
    AnimationClip* clip = &objects.Make<AnimationClip>("Run");
    clip->AddUser(user.users);

    clip->SetName("Run");
    EXPECT_TRUE(user.heard.empty()) << "the same name sends nothing";
    clip->SetName("Walk");
    EXPECT_EQ(user.heard, std::vector<std::string>{"Modify"});

    clip->m_FloatCurves.push_back(KeyedFloatCurve({{0, 0}, {4, 1}}));
    clip->OnAfterLoad(kLoadModeFromFile);
    clip->GetRange();
    clip->m_FloatCurves.clear();
    EXPECT_FLOAT_EQ(clip->GetRange().second, 4.0f) << "the range stays cached until the clip is told";
    clip->ClearCurves();
    EXPECT_EQ(user.heard.size(), 3u);
    EXPECT_EQ(clip->GetRange(), std::make_pair(0.0f, 1.0f));

    DestroySingleObject(clip);
    EXPECT_EQ(user.heard.back(), "Delete");
    EXPECT_EQ(user.users.size(), 0u) << "the destroyed clip left no link behind";
}
