// LOD groups: the selection by distance (perspective and orthographic), the culled bit, the
// first-level limit, cross-fade bands and animated fades, the per-renderer fade, registration
// of renderers with their groups, and the camera cull that shows only the selected level.
#include "engine/gfx/renderers/LODGroup.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/renderers/LODGroupManager.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
// A record of a group of the given heights (worldSize 1), filled by the global manager.
class LODSelectionTest : public testing::Test
{
protected:
    RendererTestScene scene;

    // Registers a group whose levels share one fade width. Register comes last, once the heights
    // and fade settings are in place, and the manager's record is read afterwards.
    LODGroup& MakeGroup(const std::vector<float>& heights, int32_t fadeMode = LODGroup::kFadeModeNone,
                        bool animate = false, float width = 0.0f)
    {
        LODGroup& group = scene.Add<LODGroup>(scene.MakeGameObject("group"));
        std::vector<LOD> lods(heights.size());
        for (size_t i = 0; i < heights.size(); ++i)
        {
            lods[i].screenRelativeHeight = heights[i];
            lods[i].fadeTransitionWidth = width;
        }
        group.SetFadeMode(fadeMode);
        group.SetAnimateCrossFading(animate);
        group.SetLODs(lods.data(), int(lods.size()));
        group.Register();
        return group;
    }
    // The index is meaningful while the group is registered. Fetch the record again after a group
    // is removed, because removal moves the last record into the freed index.
    static const LODGroupRecord& RecordOf(const LODGroup& group)
    {
        return GetLODGroupManagerPtr()->GetRecord(group.GetManagerIndex());
    }
    // The mask selected at distance d along z with fov 60, bias 1.
    static uint8_t MaskAt(const LODGroupRecord& record, float d, int first = 0)
    {
        // For 60 degrees the view height at distance 1 is 2 tan 30 = 1.1547. It is passed squared,
        // and a distance d counts as d * 1.1547 against the record's distances.
        const float h = 2.0f * std::tan(30.0f * 3.14159265358979f / 180.0f);
        uint8_t mask = 0;
        float fade = 0.0f;
        SelectLODPerspective(record, Vector3f(0, 0, -d), first, uint8_t(1u << first), h * h, 0.0f, mask, fade);
        return mask;
    }
};

TEST_F(LODSelectionTest, ThreeLevelsAtFieldOfView60SwitchAtTheirDistancesAndCullBeyondTheLast)
{
    const LODGroupRecord& record = RecordOf(MakeGroup({0.6f, 0.3f, 0.1f}));
    EXPECT_EQ(record.lodCount, 3u);
    // A level's switch distance is the world size 1 divided by its height, so the three are 1.667,
    // 3.333 and 10, and the last one squared is 100.
    EXPECT_FLOAT_EQ(record.distance[0], 1.0f / 0.6f);
    EXPECT_FLOAT_EQ(record.maxDistanceSq, 100.0f);
    // The distances sit just either side of each switch: 1.44 * 1.1547 = 1.663 stays under 1.667
    // and 1.45 gives 1.674; 2.88 and 2.9 give 3.326 and 3.349 around 3.333; 8.65 and 8.67 give
    // 9.988 and 10.011 around 10. Beyond the last level the mask is the bit after it, 1 << 3,
    // which belongs to none of the three levels.
    const struct
    {
        float distance;
        uint8_t mask;
    } cases[] = {{0.5f, 1}, {1.44f, 1}, {1.45f, 2}, {2.88f, 2}, {2.9f, 4}, {8.65f, 4}, {8.67f, 1 << 3}, {50.0f, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(MaskAt(record, c.distance), c.mask) << "distance " << c.distance;
    // maximumLODLevel 1: level 0 is never selected.
    EXPECT_EQ(MaskAt(record, 0.5f, 1), 2);
}

TEST_F(LODSelectionTest, EightLevelsHaveNoCulledBitAndOrthographicCompareTheViewHeight)
{
    const LODGroupRecord& eight = RecordOf(MakeGroup({0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f}));
    // Eight levels use up the 8 bits of the mask, so a culled group gets 0 instead of a bit of its
    // own. The last level ends at 1 / 0.2 = 5, far short of this distance.
    EXPECT_EQ(MaskAt(eight, 100.0f), 0);
    EXPECT_EQ(MaskAt(eight, 0.5f), 1);

    const LODGroupRecord& three = RecordOf(MakeGroup({0.6f, 0.3f, 0.1f}));
    uint8_t mask = 0;
    float fade = 0.0f;
    // Orthographic size 1: h = 2 < distance[1] = 3.33.
    SelectLODOrthographic(three, 0, 1, 2.0f, 0.0f, mask, fade);
    EXPECT_EQ(mask, 2);
    // A view height of 11 lies past the last distance, 10, so the culled bit of a three-level
    // group is set.
    SelectLODOrthographic(three, 0, 1, 11.0f, 0.0f, mask, fade);
    EXPECT_EQ(mask, 8);
}

TEST_F(LODSelectionTest, ACrossFadeBandShowsBothLevelsWithTheMarginAsWeight)
{
    // Width 0.5 of LOD 0's band (1 .. 0.6): the fade starts where the height is 0.8.
    const LODGroupRecord& record = RecordOf(MakeGroup({0.6f, 0.3f}, LODGroup::kFadeModeCrossFade, false, 0.5f));
    // The band's length is kept as a distance: 1.6667 - 1.25 = 0.4167.
    EXPECT_NEAR(record.fadeCode[0], 1.0f / 0.6f - 1.0f / 0.8f, 1e-5f);
    uint8_t mask = 0;
    float fade = 0.0f;
    // Viewed distance 1.5 (inside the band): margin 1.6667 - 1.5.
    SelectLODPerspective(record, Vector3f(0, 0, 1.5f), 0, 1, 1.0f, 0.0f, mask, fade);
    EXPECT_EQ(mask, 3);
    // The weight is the remaining margin over the band's length, 0.1667 / 0.4167 = 0.4, so it
    // falls towards 0 as the distance approaches the switch.
    EXPECT_NEAR(fade, (1.0f / 0.6f - 1.5f) / record.fadeCode[0], 1e-5f);
    // Distance 1.0 is short of the band's start at 1.25, so level 0 is shown alone and the fade
    // returns to 0.
    SelectLODPerspective(record, Vector3f(0, 0, 1.0f), 0, 1, 1.0f, 0.0f, mask, fade);
    EXPECT_EQ(mask, 1);
    EXPECT_EQ(fade, 0.0f);
}

TEST_F(LODSelectionTest, AnAnimatedCrossFadeFromLevel1ToLevel0RisesByDeltaTimeOverTheDuration)
{
    const LODGroupRecord& record = RecordOf(MakeGroup({0.6f, 0.3f}, LODGroup::kFadeModeCrossFade, true));
    // Compared as bits because, read as floats, these are negative subnormals so close to zero
    // that a tolerance check could not tell them apart.
    EXPECT_EQ(std::bit_cast<uint32_t>(record.fadeCode[0]), 0x80000001u);
    EXPECT_EQ(std::bit_cast<uint32_t>(record.fadeCode[1]), 0x80000003u);
    // A time step of 0.1 against a duration of 0.5 advances the fade by 0.2 per call.
    const float step = 0.1f / 0.5f;
    // Mask and fade are read as well as written: they carry the state from one call to the next,
    // here starting with level 1 shown.
    uint8_t mask = 2;
    float fade = 0.0f;
    const Vector3f nearby(0, 0, 1.0f);
    // The first call starts the fade: level 0 joins the mask while the fade stays 0.
    SelectLODPerspective(record, nearby, 0, 1, 1.0f, step, mask, fade);
    EXPECT_EQ(mask, 3);
    EXPECT_EQ(fade, 0.0f);
    // The next four calls give 0.2, 0.4, 0.6 and 0.8. The one after them would reach 1, so it ends
    // the fade with level 0 alone and resets the value.
    for (int i = 1; i <= 4; ++i)
    {
        SelectLODPerspective(record, nearby, 0, 1, 1.0f, step, mask, fade);
        EXPECT_EQ(mask, 3);
        EXPECT_NEAR(fade, step * float(i), 1e-6f);
    }
    SelectLODPerspective(record, nearby, 0, 1, 1.0f, step, mask, fade);
    EXPECT_EQ(mask, 1);
    EXPECT_EQ(fade, 0.0f);
    // Without a step the switch is immediate.
    mask = 2;
    SelectLODPerspective(record, nearby, 0, 1, 1.0f, 0.0f, mask, fade);
    EXPECT_EQ(mask, 1);
}

TEST(LODFadeTest, RendererFadeFollowsTheShownLevels)
{
    // Masks and fades are parallel tables that GetLODFade indexes with its first argument; its
    // second argument is the renderer's own level mask.
    const uint8_t masks[] = {0, 1, 3, 3, 3, 1};
    const float fades[] = {0.0f, 0.25f, 0.3f, 0.3f, 0.0f, -0.5f};
    EXPECT_EQ(GetLODFade(1, 0, masks, fades), 0.0f);
    // One level shown: a continuous fade passed negated, a negative one as 0.
    EXPECT_EQ(GetLODFade(1, 1, masks, fades), -0.25f);
    EXPECT_EQ(GetLODFade(5, 1, masks, fades), 0.0f);
    // In both levels shown: drawn fully.
    EXPECT_EQ(GetLODFade(2, 3, masks, fades), 0.0f);
    // The finer level (bit 0) gets the fade, the coarser its complement.
    EXPECT_FLOAT_EQ(GetLODFade(2, 1, masks, fades), 0.3f);
    EXPECT_FLOAT_EQ(GetLODFade(3, 2, masks, fades), 0.7f);
    // A fade of exactly 0 is raised to 0.0001 for the finer level, because a result of 0 already
    // means drawn fully.
    EXPECT_FLOAT_EQ(GetLODFade(4, 1, masks, fades), 0.0001f);
}

class LODGroupCullingTest : public testing::Test
{
protected:
    // Names come back in the order of the result nodes. The unchecked cast relies on the scene
    // holding ordinary renderers and no other kind of node.
    static std::vector<std::string> VisibleNames(const CullResults& results)
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < results.nodes.size(); ++i)
            names.push_back(static_cast<Renderer*>(results.nodes[i].renderer)->GetName());
        return names;
    }
    // A group at (0, 0, 10) with three levels, each drawn by its own renderer.
    LODGroup& MakeLevels(const char* prefix, std::vector<CountingRenderer*>& renderers)
    {
        Nuvra::GameObject& go = scene.MakeGameObject(prefix);
        go.GetTransform().SetPosition(Vector3f(0, 0, 10));
        LODGroup& group = scene.Add<LODGroup>(go);
        std::vector<LOD> lods(3);
        const float heights[3] = {0.6f, 0.3f, 0.1f};
        for (int i = 0; i < 3; ++i)
        {
            const std::string name = std::string(prefix) + std::to_string(i);
            renderers.push_back(&scene.MakeRendererAt(name.c_str(), Vector3f(0, 0, 10)));
            lods[size_t(i)].screenRelativeHeight = heights[i];
            // A level refers to its renderers by instance ID, not by pointer.
            lods[size_t(i)].renderers.push_back(renderers.back()->GetInstanceID());
        }
        // Pending updates are flushed before Register, whose group index and level mask the tests
        // later read from the renderers' scene nodes.
        FlushPendingRendererUpdates(true);
        group.SetLODs(lods.data(), 3);
        group.Register();
        return group;
    }

    CameraTestScene scene;
};

TEST_F(LODGroupCullingTest, ACameraSeesOnlyTheLevelItsDistanceSelectsAndNothingBeyondTheLast)
{
    std::vector<CountingRenderer*> renderers;
    MakeLevels("lod", renderers);
    // With the group at z 10 the cameras stand 1, 2, 5 and 10 units away, which selects levels 0,
    // 1 and 2 in turn and finally goes past the last one.
    const struct
    {
        float z;
        std::vector<std::string> visible;
    } cases[] = {{9.0f, {"lod0"}}, {8.0f, {"lod1"}}, {5.0f, {"lod2"}}, {0.0f, {}}};
    for (const auto& c : cases)
    {
        Nuvra::Camera& camera = scene.MakeCamera("camera", Vector3f(0, 0, c.z));
        CullResults results;
        camera.Cull(results);
        EXPECT_EQ(VisibleNames(results), c.visible) << "camera at " << c.z;
        // The camera goes together with its game object, so the next case starts without it.
        DestroyObjectHighLevel(&camera.GetGameObject(), true);
    }
}

TEST_F(LODGroupCullingTest, ADisabledGroupHidesItsRenderersAndUnregisteringShowsThemAll)
{
    std::vector<CountingRenderer*> renderers;
    LODGroup& group = MakeLevels("off", renderers);
    Nuvra::Camera& camera = scene.MakeCamera("camera", Vector3f(0, 0, 9));
    // Disabling leaves the group with manager index 0, but its renderers stay bound to it. They
    // are therefore hidden, even though level 0 would be visible from this distance of 1.
    group.SetEnabled(false);
    EXPECT_EQ(group.GetManagerIndex(), 0);
    {
        CullResults results;
        camera.Cull(results);
        EXPECT_TRUE(VisibleNames(results).empty());
    }
    // Unregistering cuts the link from renderer to group. Distance no longer selects between the
    // levels, so the three renderers are drawn together.
    group.Unregister();
    EXPECT_EQ(renderers[0]->GetLODGroup(), nullptr);
    {
        CullResults results;
        camera.Cull(results);
        EXPECT_EQ(VisibleNames(results).size(), 3u);
    }
}

TEST_F(LODGroupCullingTest, RemovingAGroupMovesTheLastRecordAndItsRenderersFollow)
{
    std::vector<CountingRenderer*> first;
    std::vector<CountingRenderer*> second;
    LODGroup& a = MakeLevels("a", first);
    LODGroup& b = MakeLevels("b", second);
    // The index is saved first because it is the slot that b's record should take over once a is
    // gone.
    const int indexOfA = a.GetManagerIndex();
    a.Unregister();
    EXPECT_EQ(b.GetManagerIndex(), indexOfA);
    RendererScene& rendererScene = GetRendererScene();
    // The move must also reach the scene nodes: b's renderers would otherwise keep pointing at the
    // old slot. The level mask stays as it was, 1 << 1 = 2 for the level 1 renderer.
    EXPECT_EQ(rendererScene.GetNodes()[second[1]->GetSceneHandle()].lodGroupIndex, indexOfA);
    EXPECT_EQ(rendererScene.GetNodes()[second[1]->GetSceneHandle()].lodMask, 2u);
    // A renderer of the removed group has its level mask cleared to 0.
    EXPECT_EQ(rendererScene.GetNodes()[first[1]->GetSceneHandle()].lodMask, 0u);
}

TEST_F(LODGroupCullingTest, ARendererListedByASecondGroupStaysWithItsFirst)
{
    std::vector<CountingRenderer*> renderers;
    LODGroup& first = MakeLevels("first", renderers);
    LODGroup& second = scene.Add<LODGroup>(scene.MakeGameObject("second"));
    LOD lod;
    lod.screenRelativeHeight = 0.5f;
    lod.renderers.push_back(renderers[0]->GetInstanceID());
    second.SetLODs(&lod, 1);
    // The counters are read right before Register, so messages logged during the setup do not
    // affect the comparison.
    const long long errors = GetLoggedErrorCount();
    const long long warnings = GetLoggedWarningCount();
    second.Register();
    EXPECT_EQ(renderers[0]->GetLODGroup(), &first);
    // The refused renderer is left out of the second group's cache, which stays empty because it
    // was the sole entry.
    EXPECT_EQ(second.GetCachedRendererCount(), 0);
    // Reported once, as a warning-level log entry.
    EXPECT_EQ(GetLoggedErrorCount(), errors);
    EXPECT_EQ(GetLoggedWarningCount(), warnings + 1);
}
} // namespace

namespace
{
TEST_F(LODSelectionTest, AGroupDestroyedWhileRegisteredLeavesTheManager)
{
    LODGroupManager& manager = *GetLODGroupManagerPtr();
    // The check is relative to this starting count, since the manager is global and may hold
    // records besides this group's.
    const int before = manager.GetRecordCount();
    LODGroup& group = MakeGroup({0.5f});
    ASSERT_EQ(manager.GetRecordCount(), before + 1);
    // The low-level destruction skips deactivation.
    RendererTestScene::DestroyDetached(group);
    EXPECT_EQ(manager.GetRecordCount(), before);
}
} // namespace
