// The ground probes and the animator helpers over internal calls registered by the test: a
// scripted physics scene (hits by ray and their colliders' tags and trigger flags) and a
// recording animator.
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/data/records/GameConst.h"
#include "game/framework/ColorTable.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/InternalCallTable.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

using NuvraEngine::Animator;
using NuvraEngine::Collider;
using NuvraEngine::RaycastHit;
using NuvraEngine::Vector3;

namespace
{
struct SceneCollider
{
    std::string tag;
    bool trigger;
};

// Every collider made by the scene, with its tag and trigger flag.
std::map<Collider*, SceneCollider>& SceneColliders()
{
    // SetUp does not clear this map, so colliders of earlier tests stay in it. That does no harm,
    // since lookups go by pointer.
    static std::map<Collider*, SceneCollider> colliders;
    return colliders;
}

// The hits RaycastAll answers, and the ground heights the single cast finds by (x, z).
std::vector<RaycastHit> g_AllHits;
// Keys are compared exactly, so a test has to use coordinates that the probe arithmetic yields
// without rounding, such as 10 + 2 = 12.
std::map<std::pair<float, float>, float> g_GroundHeights;
struct CastRecord
{
    Vector3 origin;
    Vector3 direction;
    float distance;
    int32_t mask;
};
// Both scripted casts append here in call order, so a test can check the number and sequence of
// casts as well as their arguments.
std::vector<CastRecord> g_Casts;

// No native object stands behind the collider, so its own address is stored as the cached pointer;
// a wrapper without one counts as gone. The GC handle is never freed, which keeps the collider
// alive as long as its map entry.
Collider* MakeCollider(const char* tag, bool trigger)
{
    Collider* collider = Runtime::New<Collider>();
    Runtime::GCHandle::New(collider);
    SetCachedPtrOnScriptingWrapper(reinterpret_cast<ScriptingObjectPtr>(collider), collider);
    SceneColliders()[collider] = SceneCollider{tag, trigger};
    return collider;
}

// The lookup uses at(), which throws std::out_of_range for a collider that did not come from
// MakeCollider instead of quietly adding a default entry.
int32_t SceneIsTrigger(Collider* collider)
{
    return SceneColliders().at(collider).trigger ? 1 : 0;
}

// The downcast relies on the component being a collider from MakeCollider, as no other kind is in
// the map.
int32_t SceneCompareTag(NuvraEngine::Component* component, System::String* tag)
{
    return SceneColliders().at(static_cast<Collider*>(component)).tag == System::String::ToUtf8(tag) ? 1 : 0;
}

// Returns the hits in the order the test stored them, neither sorted nor filtered by the ray, the
// mask or the trigger argument. The ray and mask are only recorded, so a wrong one shows in
// g_Casts and not in the result.
System::ArrayOf<RaycastHit>* SceneRaycastAll(Vector3* origin, Vector3* direction, float distance, int32_t mask,
                                              int32_t triggers)
{
    g_Casts.push_back({*origin, *direction, distance, mask});
    // A new array is made for each call, and an empty list gives an array of length 0, not null.
    auto* hits = System::ArrayOf<RaycastHit>::New(static_cast<int32_t>(g_AllHits.size()));
    for (size_t i = 0; i < g_AllHits.size(); ++i)
        hits->At(static_cast<int32_t>(i)) = g_AllHits[i];
    return hits;
}

// Finds ground by the origin's x and z alone; height, direction, distance and mask are recorded
// but do not affect the answer. A miss returns 0 and leaves hit untouched, and a hit fills in the
// point only, so the collider stays whatever the caller passed.
int32_t SceneRaycast(Vector3* origin, Vector3* direction, RaycastHit* hit, float distance, int32_t mask,
                     int32_t triggers)
{
    g_Casts.push_back({*origin, *direction, distance, mask});
    auto found = g_GroundHeights.find({origin->x, origin->z});
    if (found == g_GroundHeights.end())
        return 0;
    hit->m_Point = Vector3{origin->x, found->second, origin->z};
    return 1;
}

// The recording animator.
bool g_AnimatorActive = true;
std::vector<std::string> g_AnimatorCalls;

// Turns a parameter id back into a name so that expected calls can be written as text. The ids are
// read from GameConst, so the test holds no copy of their values. An id that matches nothing
// becomes "?", which makes the comparison fail visibly.
std::string Param(int32_t id)
{
    const std::pair<int32_t, const char*> names[] = {
        {GameConst::AnimBoolParam(), "InAction"}, {GameConst::AnimVariantParam(), "Variant"},
        {GameConst::AnimFloatParamA(), "Speed"},  {GameConst::AnimFloatParamB(), "Move"},
        {GameConst::AnimTriggerA(), "Hit"},       {GameConst::AnimTriggerB(), "Attack"},
        {GameConst::AnimTriggerC(), "Skill"},     {GameConst::AnimTriggerD(), "Arrive"},
        {GameConst::AnimIntParam(), "Action"},    {GameConst::AnimStateHash(), "Idle"},
    };
    for (const auto& name : names)
        if (name.first == id)
            return name.second;
    return "?";
}

int32_t AnimatorIsActive(NuvraEngine::Behaviour*) { return g_AnimatorActive ? 1 : 0; }
void AnimatorSetFloat(Animator*, int32_t id, float value)
{
    // The cast drops the fraction: 1.0 and 1.5 would both be logged as 1.
    g_AnimatorCalls.push_back(Param(id) + "=" + std::to_string(static_cast<int>(value)));
}
void AnimatorSetBool(Animator*, int32_t id, int32_t value)
{
    g_AnimatorCalls.push_back(Param(id) + (value != 0 ? "=true" : "=false"));
}
void AnimatorSetInteger(Animator*, int32_t id, int32_t value)
{
    g_AnimatorCalls.push_back(Param(id) + "=" + std::to_string(value));
}
void AnimatorSetTrigger(Animator*, int32_t id) { g_AnimatorCalls.push_back(Param(id) + "!"); }
void AnimatorPlay(Animator*, int32_t state, int32_t layer, float time)
{
    // Only a time of negative infinity is logged as "keep"; any other time gives "?" and fails the
    // comparison.
    g_AnimatorCalls.push_back("play " + Param(state) + " " + std::to_string(layer) + (std::isinf(time) && time < 0 ? " keep" : " ?"));
}

class GameUtilEngineTest : public testing::Test
{
protected:
    // Runs once, before the first test of the suite. The names must match the strings the engine
    // classes look up, and the cast to const void* drops the signature, so the compiler cannot
    // notice when a function's parameters differ from what its caller passes.
    static void SetUpTestSuite()
    {
        Runtime::InternalCallTable::Add("NuvraEngine.Collider::get_isTrigger()", reinterpret_cast<const void*>(&SceneIsTrigger));
        Runtime::InternalCallTable::Add("NuvraEngine.Component::CompareTag(System.String)",
                                        reinterpret_cast<const void*>(&SceneCompareTag));
        Runtime::InternalCallTable::Add("NuvraEngine.Physics::INTERNAL_CALL_RaycastAll", reinterpret_cast<const void*>(&SceneRaycastAll));
        Runtime::InternalCallTable::Add("NuvraEngine.Physics::INTERNAL_CALL_Internal_Raycast",
                                        reinterpret_cast<const void*>(&SceneRaycast));
        Runtime::InternalCallTable::Add("NuvraEngine.Behaviour::get_isActiveAndEnabled()",
                                        reinterpret_cast<const void*>(&AnimatorIsActive));
        Runtime::InternalCallTable::Add("NuvraEngine.Animator::SetFloatID", reinterpret_cast<const void*>(&AnimatorSetFloat));
        Runtime::InternalCallTable::Add("NuvraEngine.Animator::SetBoolID", reinterpret_cast<const void*>(&AnimatorSetBool));
        Runtime::InternalCallTable::Add("NuvraEngine.Animator::SetIntegerID", reinterpret_cast<const void*>(&AnimatorSetInteger));
        Runtime::InternalCallTable::Add("NuvraEngine.Animator::SetTriggerID", reinterpret_cast<const void*>(&AnimatorSetTrigger));
        Runtime::InternalCallTable::Add("NuvraEngine.Animator::Play", reinterpret_cast<const void*>(&AnimatorPlay));
    }
    void SetUp() override
    {
        // The scene and the logs are globals shared by the tests, so each test starts from an
        // empty scene and an active animator, even when the one before stopped halfway.
        g_AllHits.clear();
        g_GroundHeights.clear();
        g_Casts.clear();
        g_AnimatorCalls.clear();
        g_AnimatorActive = true;
    }

    // x and z equal those of the position the ground test passes in, so the y of the result tells
    // which hit was chosen. The remaining fields are zero.
    static RaycastHit Hit(Collider* collider, float y)
    {
        RaycastHit hit{};
        hit.m_Point = Vector3{1.0f, y, 2.0f};
        hit.m_Collider = collider;
        return hit;
    }
};
} // namespace

TEST_F(GameUtilEngineTest, GroundPointIsTheFirstSolidTaggedHit)
{
    Collider* tree = MakeCollider("Tree", false);
    Collider* groundTrigger = MakeCollider(GameUtil::kGroundTag, true);
    Collider* ground = MakeCollider(GameUtil::kGroundTag, false);
    Collider* lowerGround = MakeCollider(GameUtil::kGroundTag, false);

    // The tree fails on its tag and the collider at 7 on its trigger flag, so the ground at 5 is
    // taken. The one at 3 would qualify too but comes later in the list.
    g_AllHits = {Hit(tree, 9.0f), Hit(groundTrigger, 7.0f), Hit(ground, 5.0f), Hit(lowerGround, 3.0f)};
    const Vector3 point = GameUtil::GetGroundPoint(Vector3{1.0f, 50.0f, 2.0f});
    EXPECT_EQ(point.y, 5.0f);
    ASSERT_EQ(g_Casts.size(), 1u);
    // For an input height of 50 the ray starts at y = 30 and, 40 units long and pointing down,
    // ends at y = -10.
    EXPECT_EQ(g_Casts[0].origin.y, 30.0f);
    EXPECT_EQ(g_Casts[0].direction.y, -1.0f);
    EXPECT_EQ(g_Casts[0].distance, 40.0f);
    // ~4 clears bit 2 alone, so the ray can hit every layer except layer 2.
    EXPECT_EQ(g_Casts[0].mask, ~4);

    g_AllHits = {Hit(tree, 9.0f), Hit(groundTrigger, 7.0f)};
    const Vector3 unchanged = GameUtil::GetGroundPoint(Vector3{1.0f, 50.0f, 2.0f});
    // With no qualifying hit the input position comes back with its own height of 50, not the 30
    // the ray started from.
    EXPECT_EQ(unchanged.y, 50.0f);
    g_AllHits.clear();
    EXPECT_EQ(GameUtil::GetGroundPoint(Vector3{1.0f, -4.0f, 2.0f}).y, -4.0f);
}

TEST_F(GameUtilEngineTest, HighestGroundAroundProbesFourSidesOfTheGroundLayer)
{
    // Only the right-hand probe (x + r) finds ground.
    g_GroundHeights[{12.0f, 20.0f}] = 3.5f;
    Vector3 around = GameUtil::GetHighestGroundAround(Vector3{10.0f, 99.0f, 20.0f}, 2.0f);
    EXPECT_EQ(around.x, 10.0f);
    // The result is the found 3.5 plus 0.1, placed at the centre's x and z and not at those of the
    // probe that hit.
    EXPECT_FLOAT_EQ(around.y, 3.6f);
    EXPECT_EQ(around.z, 20.0f);
    ASSERT_EQ(g_Casts.size(), 4u);
    // Forward, back, left, right; each from 1000 units above, unlimited, layer 30 alone.
    const float expectedXZ[4][2] = {{10, 22}, {10, 18}, {8, 20}, {12, 20}};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(g_Casts[i].origin.x, expectedXZ[i][0]);
        EXPECT_EQ(g_Casts[i].origin.z, expectedXZ[i][1]);
        EXPECT_EQ(g_Casts[i].origin.y, 1099.0f);
        EXPECT_EQ(g_Casts[i].mask, 1 << 30);
        EXPECT_TRUE(std::isinf(g_Casts[i].distance));
    }
    // The back probe now finds 7 and the right one still finds 3.5. The back is probed earlier, so
    // the expected 7.1 shows that the highest hit counts and not the last.
    g_GroundHeights[{10.0f, 18.0f}] = 7.0f;
    EXPECT_FLOAT_EQ(GameUtil::GetHighestGroundAround(Vector3{10.0f, 99.0f, 20.0f}, 2.0f).y, 7.1f);
    g_GroundHeights.clear();
    around = GameUtil::GetHighestGroundAround(Vector3{10.0f, 99.0f, 20.0f}, 2.0f);
    // With no hit on any side the height is exactly 0, without the added 0.1 and without falling
    // back to the input's 99. A single probe that misses reports kNoGround instead.
    EXPECT_EQ(around.y, 0.0f);
    EXPECT_EQ(GameUtil::ProbeGroundHeight(Vector3{0, 0, 0}, 1.0f, Vector3{1, 0, 0}), GameUtil::kNoGround);
}

TEST_F(GameUtilEngineTest, LayerMasksSkipLayersOutsideTheRange)
{
    auto* layers = System::ArrayOf<int32_t>::New(3);
    layers->At(0) = 30;
    layers->At(1) = -1;
    layers->At(2) = 32;
    // Layers run from 0 to 31, so -1 and 32 add no bit. They have to be skipped before the shift,
    // because shifting a 32-bit value by such an amount is undefined in C++.
    EXPECT_EQ(GameUtil::MakeLayerMask(layers, false), 1 << 30);
    // The flag inverts the finished mask, giving every layer except the valid ones listed.
    EXPECT_EQ(GameUtil::MakeLayerMask(layers, true), ~(1 << 30));
    layers->At(1) = 31;
    // Bits 30 and 31 together are 0x40000000 + 0x80000000 = 0xC0000000, which is negative as an
    // int32_t, hence the cast.
    EXPECT_EQ(GameUtil::MakeLayerMask(layers, false), static_cast<int32_t>(0xC0000000u));
}

TEST_F(GameUtilEngineTest, StateKindsSetTheAnimatorParameters)
{
    Animator* animator = Runtime::New<Animator>();
    Runtime::GCHandle::New(animator);
    // Without a cached pointer this animator would count as gone, like the one at the end of the
    // test, and nothing would be recorded.
    SetCachedPtrOnScriptingWrapper(reinterpret_cast<ScriptingObjectPtr>(animator), animator);
    struct Case
    {
        int32_t kind;
        std::vector<std::string> calls;
    };
    // Each kind first resets InAction and then does its own step, so the order within a list
    // matters: kind 16 has to set InAction to true after the reset. Kinds 9, 12 and 14 set Action
    // to the kind minus 8, so 12 gives 4. Kinds 17 and -1 have no step of their own and get the
    // reset alone.
    const Case cases[] = {
        {0, {"InAction=false", "Move=0", "Speed=0"}},
        {2, {"InAction=false", "Move=2", "Speed=0"}},
        {3, {"InAction=false", "Speed=1"}},
        {4, {"InAction=false", "Speed=7"}},
        {5, {"InAction=false", "Attack!"}},
        {6, {"InAction=false", "Arrive!"}},
        {7, {"InAction=false", "Hit!"}},
        {8, {"InAction=false", "Skill!"}},
        {9, {"InAction=false", "Action=1"}},
        {12, {"InAction=false", "Action=4"}},
        {14, {"InAction=false", "Action=6"}},
        {15, {"InAction=false", "play Idle -1 keep"}},
        {16, {"InAction=false", "InAction=true", "Skill!"}},
        {17, {"InAction=false"}},
        {-1, {"InAction=false"}},
    };
    for (const Case& c : cases)
    {
        g_AnimatorCalls.clear();
        GameUtil::ApplyAnimatorStateKind(animator, c.kind);
        EXPECT_EQ(g_AnimatorCalls, c.calls) << c.kind;
    }
    g_AnimatorCalls.clear();
    GameUtil::SetAnimatorSwitch(animator, 1);
    GameUtil::SetAnimatorSwitch(animator, 0);
    GameUtil::SetAnimatorSwitch(animator, 2);
    // Three calls leave two entries: the value 2 is neither on nor off and sets nothing.
    EXPECT_EQ(g_AnimatorCalls, (std::vector<std::string>{"Variant=1", "Variant=0"}));

    // A disabled animator, one that is gone, or none: nothing at all.
    g_AnimatorCalls.clear();
    g_AnimatorActive = false;
    GameUtil::ApplyAnimatorStateKind(animator, 3);
    GameUtil::SetAnimatorSwitch(animator, 1);
    // Made active again so that the next two calls are stopped by the missing object and not by
    // this flag.
    g_AnimatorActive = true;
    Animator* gone = Runtime::New<Animator>();
    GameUtil::ApplyAnimatorStateKind(gone, 3);
    GameUtil::ApplyAnimatorStateKind(nullptr, 3);
    EXPECT_TRUE(g_AnimatorCalls.empty());
}

TEST(GameUtilColourTest, GradeColoursCountFromZero)
{
    // 0.001 is about a quarter of one byte step (1/255 is about 0.0039): enough to absorb rounding
    // just below a byte value, too little to reach the next one.
    auto bytes = [](const NuvraEngine::Color& c) {
        return std::to_string(ColorTable::ChannelByte(c.r + 0.001f)) + "," + std::to_string(ColorTable::ChannelByte(c.g + 0.001f)) + "," +
               std::to_string(ColorTable::ChannelByte(c.b + 0.001f)) + "," + std::to_string(ColorTable::ChannelByte(c.a));
    };
    struct Case
    {
        const char* what;
        NuvraEngine::Color color;
        const char* expected;
    };
    // The inputs are the two ends of a byte. Grade 0 counts as the first grade, while 255 + 1
    // wraps to 0 in eight bits and gets another colour.
    const Case cases[] = {
        {"grade 0", GameUtil::GetGradeColorFromZero(0), "146,231,63,255"},
        {"grade 255 wraps to 0", GameUtil::GetGradeColorFromZero(255), "245,245,245,255"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bytes(c.color), c.expected) << c.what;
}
