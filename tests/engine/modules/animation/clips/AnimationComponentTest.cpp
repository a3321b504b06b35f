// The legacy Animation component over the hierarchy prefab: binding of curves by path and
// attribute, Play, CrossFade, Queue, Rewind, blending, the update lists with animate-physics and
// culling by renderer visibility.
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/modules/animation/Animation.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"
#include "tools/animation/LegacyAnimationFixtures.h"

#include <gtest/gtest.h>

using namespace animationfixtures;

namespace
{
// The prefab with an Animation on its root, and clips destroyed at the end.
struct Rig
{
    HierarchyPrefab prefab = BuildHierarchyPrefab();
    Animation* animation = nullptr;
    AnimationObjects clips;

    Rig()
    {
        animation = static_cast<Animation*>(
            AddComponentWithClassID(*prefab.root, Animation::kClassID, nullptr, nullptr, nullptr));
        animation->m_PlayAutomatically = false;
    }
    ~Rig() { DestroyHierarchyPrefab(prefab); }

    // A legacy clip whose "Arm" position y rises from 0 to `height` over one second.
    AnimationClip& Clip(const char* name, float height, int32_t wrap = 1)
    {
        AnimationClip& clip = clips.Make<AnimationClip>(name);
        clip.m_Legacy = true;
        clip.m_WrapMode = wrap;
        AddPositionCurve(clip, "Arm", {{0.0f, 0.0f}, {1.0f, height}});
        clip.OnAfterLoad(kLoadModeFromFile);
        animation->m_Animations.PushBack(clip.GetInstanceID());
        return clip;
    }
    float ArmY() const { return prefab.arm->GetLocalPosition().y; }
};
} // namespace

TEST(AnimationComponentTest, BindingsOverTheHierarchyPrefab)
{
    Rig rig;
    AnimationClip& a = rig.Clip("A", 1.0f);
    AnimationClip& b = rig.Clip("B", 2.0f);
    AddFloatCurve(a, "", 4, "m_LocalPosition.y", {{0, 2}});           // the own transform
    AddFloatCurve(a, "Arm/Hand", 4, "m_LocalPosition.x", {{0, 0.5f}, {1, 0.5f}});
    AddFloatCurve(b, "Arm/Hand", 4, "m_LocalPosition.x", {{0, 0.5f}, {1, 0.5f}});
    AddFloatCurve(a, "Missing", 4, "m_LocalPosition.x", {{0, 1}});
    AddFloatCurve(a, "Arm/Hand/Tip", 1, "m_IsActive", {{0, 0}});
    rig.animation->Play("A");
    rig.animation->Sample();

    const std::vector<LegacyBoundTarget>& bound = rig.animation->GetBoundTargets();
    // "Arm" position (shared by both clips), the root's y (a float inside the transform), the
    // hand's x (shared), the missing path (unbound), the tip's active flag.
    ASSERT_EQ(bound.size(), 5u);
    size_t floats = 0, unbound = 0, active = 0, positions = 0;
    for (const LegacyBoundTarget& record : bound)
    {
        floats += record.GetType() == kBindFloat;
        unbound += record.GetType() == kBindUnbound;
        active += record.GetType() == kBindGameObjectActive;
        positions += record.GetType() == kBindLocalPosition;
        if (record.GetType() == kBindFloat)
        {
            EXPECT_TRUE(record.GetAddress() == &rig.prefab.hand->GetLocalPosition().x ||
                        record.GetAddress() == &rig.prefab.root->GetTransform().GetLocalPosition().y);
        }
        if (record.GetType() == kBindLocalPosition)
        {
            EXPECT_EQ(record.targetObject, rig.prefab.arm) << "the first of two children named Arm";
        }
    }
    EXPECT_EQ(floats, 2u);
    EXPECT_EQ(unbound, 1u);
    EXPECT_EQ(active, 1u);
    EXPECT_EQ(positions, 1u);
    EXPECT_FLOAT_EQ(rig.prefab.hand->GetLocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(rig.prefab.root->GetTransform().GetLocalPosition().y, 2.0f);
    // The tip was switched off by its curve (value 0).
    EXPECT_FALSE(rig.prefab.tip->GetGameObject().IsSelfActive());
    // Topmost animated transforms: the root covers everything below it.
    EXPECT_EQ(rig.animation->GetAnimatedTransforms(),
              std::vector<Nuvra::Transform*>{&rig.prefab.root->GetTransform()});
}

TEST(AnimationComponentTest, MaterialAttributesAndBooleanWrites)
{
    Rig rig;
    struct Case
    {
        const char* attribute;
        bool binds;
        uint32_t type;
        uint64_t material;
        uint32_t component;
    };
    const Case cases[] = {
        {"[2]._Color.a", true, kBindMaterialVectorComponent, 2, 3},
        {"_Glossiness", true, kBindMaterialFloat, 0, 0},
        {"_MainTex.offset.y", true, kBindMaterialScaleOffsetComponent, 0, 3},
        {"_MainTex.scale.x", true, kBindMaterialScaleOffsetComponent, 0, 0},
        {"_Color.r", true, kBindMaterialVectorComponent, 0, 0},
        {"_Color.red", false, 0, 0, 0},
        {"[1]_Color", false, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        uint64_t target = 99;
        uint32_t code = 99;
        EXPECT_EQ(ResolveLegacyAttribute(21, *rig.prefab.renderer, c.attribute, target, code), c.binds) << c.attribute;
        EXPECT_EQ(code & 0xF, c.type) << c.attribute;
        EXPECT_EQ(target, c.material) << c.attribute;
        EXPECT_EQ(code >> 28, c.component) << c.attribute;
    }
    // A material index at the renderer's material count writes nothing.
    LegacyBoundTarget record;
    record.typeCode = kBindMaterialFloat;
    record.target = uint64_t(rig.prefab.renderer->GetMaterialCount());
    record.targetObject = rig.prefab.renderer;
    EXPECT_FALSE(SetLegacyBoundFloat(record, 1.0f));

    uint8_t flag = 7;
    LegacyBoundTarget boolean;
    boolean.typeCode = kBindBool;
    boolean.target = uint64_t(uintptr_t(&flag));
    for (auto [value, expected] : {std::pair{0.5f, 1}, {-0.5f, 1}, {0.0005f, 0}})
    {
        EXPECT_TRUE(SetLegacyBoundFloat(boolean, value));
        EXPECT_EQ(flag, expected) << value;
    }
}

TEST(AnimationComponentTest, PlayRewindAndLegacyChecks)
{
    Rig rig;
    rig.Clip("Raise", 1.0f);
    rig.animation->Play("Raise");
    // Keys with flat tangents: the Hermite segment is the smooth step 3u² - 2u³.
    rig.animation->UpdateAnimation(0.5);
    EXPECT_FLOAT_EQ(rig.ArmY(), 0.5f);
    rig.animation->Play("Raise");
    rig.animation->UpdateAnimation(0.75);
    EXPECT_FLOAT_EQ(rig.ArmY(), 0.84375f) << "Play does not restart a playing state";
    rig.animation->Rewind("Raise");
    rig.animation->Play("Raise");
    rig.animation->UpdateAnimation(1.0);
    EXPECT_FLOAT_EQ(rig.ArmY(), 0.15625f) << "Rewind then Play starts over";

    // A clamp-and-stop state that runs out keeps its last frame applied.
    rig.animation->UpdateAnimation(2.5);
    EXPECT_FALSE(rig.animation->GetState("Raise")->IsEnabled());
    EXPECT_FLOAT_EQ(rig.ArmY(), 1.0f);

    // Clips not marked legacy are refused on every call (no state is built), then Play reports
    // the missing state.
    Rig other;
    AnimationClip& clip = other.Clip("Generic", 1.0f);
    clip.m_Legacy = false;
    LogCapture log;
    other.animation->Play("Generic");
    other.animation->Play("Generic");
    EXPECT_EQ(CountMessages(log, "The AnimationClip 'Generic' used by the Animation component 'Rig' must be marked as "
                                 "Legacy."),
              2u);
    EXPECT_EQ(CountMessages(log, "The animation state Generic could not be played because it couldn't be found!"), 2u);
    EXPECT_EQ(other.animation->GetStateCount(), 0);
}

TEST(AnimationComponentTest, QueueCloneCrossFadeAndBlending)
{
    Rig rig;
    rig.Clip("Low", 1.0f);
    rig.Clip("High", 3.0f);
    rig.Clip("Loop", 1.0f, kWrapRepeat);

    // Queued on an idle component: the clone starts at the next update.
    rig.animation->Play("Low", Animation::kPlayModeQueued);
    ASSERT_EQ(rig.animation->GetStateCount(), 4);
    AnimationState* clone = rig.animation->GetState("Low - Queued Clone");
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->IsEnabled());
    rig.animation->UpdateAnimation(0.0);
    EXPECT_TRUE(clone->IsEnabled());
    // It is destroyed in the update in which it reaches its end.
    rig.animation->UpdateAnimation(1.5);
    EXPECT_EQ(rig.animation->GetState("Low - Queued Clone"), nullptr);
    EXPECT_EQ(rig.animation->GetStateCount(), 3);

    // Behind a looping state a queued clone never starts.
    rig.animation->Play("Loop");
    rig.animation->Play("High", Animation::kPlayModeQueued);
    for (double now : {2.0, 3.0, 4.0})
        rig.animation->UpdateAnimation(now);
    EXPECT_FALSE(rig.animation->GetState("High - Queued Clone")->IsEnabled());

}

TEST(AnimationComponentTest, CrossFadeWeightsAndBlending)
{
    Rig rig;
    rig.Clip("Low", 1.0f, kWrapRepeat);
    rig.Clip("High", 3.0f, kWrapRepeat);
    // Cross-fading from Low to High over one second: weights 1/0, then 0.5/0.5, then 0/1; the
    // faded-out state stops once its fade completes (equality does not complete it).
    rig.animation->Play("Low");
    AnimationState* low = rig.animation->GetState("Low");
    AnimationState* high = rig.animation->GetState("High");
    rig.animation->CrossFade("High", 1.0f);
    EXPECT_FLOAT_EQ(low->weight, 1.0f);
    EXPECT_FLOAT_EQ(high->weight, 0.0f);
    rig.animation->UpdateAnimation(0.5);
    EXPECT_NEAR(low->weight, 0.5f, 1e-5f);
    EXPECT_NEAR(high->weight, 0.5f, 1e-5f);
    rig.animation->UpdateAnimation(1.0);
    EXPECT_NEAR(high->weight, 1.0f, 1e-5f);
    rig.animation->UpdateAnimation(1.1);
    EXPECT_FALSE(low->IsEnabled());
    EXPECT_TRUE(high->IsEnabled());

    // Weights 0.2 and 0.6 on one property contribute 0.25 and 0.75; one state of weight 0.3 sets
    // its values fully.
    high->SetTime(0.5);
    low->SetEnabled(true, 1.1);
    low->SetTime(0.5);
    low->weight = 0.2f;
    high->weight = 0.6f;
    rig.animation->Sample();
    EXPECT_NEAR(rig.ArmY(), 0.25f * 0.5f + 0.75f * 1.5f, 1e-5f);
    low->SetEnabled(false, 1.1);
    high->weight = 0.3f;
    rig.animation->Sample();
    EXPECT_NEAR(rig.ArmY(), 1.5f, 1e-5f);
}

TEST(AnimationComponentTest, UpdateListsAnimatePhysicsAndCulling)
{
    AnimationObjects guard;
    Rig rig;
    rig.Clip("Raise", 1.0f, kWrapClampHold);
    rig.animation->m_PlayAutomatically = true;
    rig.animation->m_Animation = rig.animation->m_Animations[0];
    EXPECT_FALSE(rig.animation->IsInUpdateList()) << "no states yet";
    rig.animation->OnAfterLoad(kLoadModeFromFile);
    EXPECT_TRUE(rig.animation->IsInUpdateList());
    EXPECT_TRUE(rig.animation->GetState("Raise")->IsEnabled()) << "played automatically";
    EXPECT_EQ(GetPlayerLoopHooks().animationUpdate, &AnimationUpdatePass);

    // Animate-physics moves the component to the fixed list: the frame pass leaves it alone.
    rig.animation->m_AnimatePhysics = true;
    rig.animation->AddToUpdateList();
    AnimationUpdatePass(); // not inside a fixed step: the frame list
    EXPECT_FLOAT_EQ(rig.ArmY(), 0.0f);

    // Culling by renderers: out of the lists while the hand's renderer is invisible; back in and
    // updated at once, over the whole time that passed, when it becomes visible.
    rig.animation->m_AnimatePhysics = false;
    rig.animation->m_CullingType = Animation::kCullingRenderers;
    rig.animation->WatchRenderers();
    EXPECT_FALSE(rig.animation->IsVisible());
    EXPECT_FALSE(rig.animation->IsInUpdateList());
    rig.prefab.renderer->RendererBecameVisible();
    EXPECT_TRUE(rig.animation->IsInUpdateList());
    rig.prefab.renderer->RendererBecameInvisible();
    EXPECT_FALSE(rig.animation->IsInUpdateList());

    // Deactivating stops every state and rewinds it.
    rig.prefab.root->SetActive(false);
    EXPECT_FALSE(rig.animation->GetState("Raise")->IsEnabled());
    EXPECT_DOUBLE_EQ(rig.animation->GetState("Raise")->GetTime(), 0.0);
}

namespace
{
// A time manager on a clock the test moves, installed while it lives.
struct TestClock
{
    static inline double now = 0.0;
    static double Now() { return now; }
    Nuvra::TimeManager time{kMemBaseObject, kCreateObjectDefault};
    TestClock()
    {
        now = 0.0;
        time.SetRealTimeSource(&Now);
        time.Reset();
        time.ResetTime(true);
        SetManagerInContext(ManagerContext::kTimeManager, &time);
        Frame(0.02);
        Frame(0.02);
    }
    ~TestClock() { SetManagerInContext(ManagerContext::kTimeManager, nullptr); }
    // One frame: the fixed steps due (each running the animation pass), then the frame's pass.
    int Frame(double seconds)
    {
        now += seconds;
        time.Update();
        int steps = 0;
        while (time.StepFixedTime())
        {
            AnimationUpdatePass();
            ++steps;
        }
        AnimationUpdatePass();
        return steps;
    }
};
} // namespace

TEST(AnimationComponentTest, AnimatePhysicsStepsOncePerFixedStepAndCulledComponentsCatchUp)
{
    TestClock clock;
    Rig rig;
    AnimationClip& clip = rig.Clip("Raise", 100.0f, kWrapClampHold);
    clip.m_PositionCurves[0].curve.GetKeys()[0].outSlope = Vector3f(0, 100, 0);
    clip.m_PositionCurves[0].curve.GetKeys()[1].inSlope = Vector3f(0, 100, 0);
    clip.m_PositionCurves[0].curve.InvalidateCache();
    rig.animation->m_AnimatePhysics = true;
    rig.animation->Play("Raise");
    ASSERT_TRUE(rig.animation->IsInUpdateList());

    // Three fixed steps in a frame advance it three times (0.02 each: y grows by 2 a step on the
    // straight 100-per-second curve); a frame without a fixed step leaves it where it was.
    const float before = rig.ArmY();
    EXPECT_EQ(clock.Frame(0.06), 3);
    EXPECT_NEAR(rig.ArmY() - before, 6.0f, 1e-3f);
    const float after = rig.ArmY();
    EXPECT_EQ(clock.Frame(0.001), 0);
    EXPECT_FLOAT_EQ(rig.ArmY(), after);

    // Culled while its renderer is invisible, then shown: updated at once over the elapsed time.
    rig.animation->m_AnimatePhysics = false;
    rig.animation->m_CullingType = Animation::kCullingRenderers;
    rig.animation->WatchRenderers();
    ASSERT_FALSE(rig.animation->IsInUpdateList());
    const double time = rig.animation->GetState("Raise")->GetTime();
    clock.Frame(0.25);
    EXPECT_DOUBLE_EQ(rig.animation->GetState("Raise")->GetTime(), time) << "culled: no update";
    rig.prefab.renderer->RendererBecameVisible();
    EXPECT_NEAR(rig.animation->GetState("Raise")->GetTime(), time + 0.251, 1e-4);
}

TEST(AnimationComponentTest, AnEventWithoutReceiverIsReportedOnceAndInactiveObjectsGetNone)
{
    Rig rig;
    AnimationClip& clip = rig.Clip("Loop", 1.0f, kWrapRepeat);
    AddEvent(clip, 0.5f, "OnNobodyListens");
    clip.OnAfterLoad(kLoadModeFromFile);
    rig.animation->Play("Loop");
    LogCapture log;
    for (double now = 0.25; now < 4.0; now += 0.25)
        rig.animation->UpdateAnimation(now);
    EXPECT_EQ(CountMessages(log, "The animation event 'OnNobodyListens' finds no script method of that name on 'Rig'."),
              1u);
    // An inactive game object receives nothing and reports nothing.
    AnimationEvent event;
    event.functionName = "OnStep";
    rig.prefab.root->SetActive(false);
    EXPECT_FALSE(FireAnimationEvent(event, *rig.animation, nullptr));
    EXPECT_FALSE(event.reportedWithoutReceiver);
}

TEST(AnimationComponentTest, AddClipCopiesRenamesAndCutsFrameRanges)
{
    Rig rig;
    AnimationClip& run = rig.Clip("run", 1.0f);
    run.m_SampleRate = 30.0f;
    AddPositionCurve(run, "Arm/Hand", {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.0f}});
    run.OnAfterLoad(kLoadModeFromFile);
    // Before any state exists: only the clip list grows, with a copy named walk.
    rig.animation->AddClip(&run, "walk");
    ASSERT_EQ(rig.animation->m_Animations.size(), 2u);
    EXPECT_NE(rig.animation->m_Animations[1], run.GetInstanceID());
    ASSERT_EQ(rig.animation->GetStateCount(), 2);
    AnimationState* walk = rig.animation->GetState("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_STREQ(walk->GetClip()->GetName(), "walk");
    // A second AddClip of that name replaces both the list entry and the state.
    AnimationClip* firstCopy = walk->GetClip();
    rig.animation->AddClip(&run, "walk", 15, 45);
    EXPECT_EQ(rig.animation->m_Animations.size(), 2u);
    ASSERT_EQ(rig.animation->GetStateCount(), 2);
    walk = rig.animation->GetState("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_NE(walk->GetClip(), firstCopy);
    // Frames 15 to 45 at 30 Hz: the keys between 0.5 and 1.5 s, shifted to start at 0.
    const AnimationClip& cut = *walk->GetClip();
    ASSERT_EQ(cut.m_PositionCurves.size(), 2u);
    const AnimationCurveVec3& hand = cut.m_PositionCurves[1].curve;
    ASSERT_EQ(hand.GetKeyCount(), 3);
    EXPECT_NEAR(hand.GetKey(1).time, 0.5f, 1e-6f);
    EXPECT_NEAR(hand.GetKey(2).time, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(walk->GetClipStop(), 1.0f);
    // Clips not marked legacy are refused with the legacy message.
    AnimationClip& generic = rig.clips.Make<AnimationClip>("generic");
    LogCapture log;
    rig.animation->AddClip(&generic, "generic");
    EXPECT_EQ(CountMessages(log, "must be marked as Legacy"), 1u);
    EXPECT_EQ(rig.animation->m_Animations.size(), 2u);
}
