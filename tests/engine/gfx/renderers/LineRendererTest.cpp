// Line and trail renderers: the camera-facing strip (texture coordinates, half widths, colours,
// the five-colour table), the line's bounds in world and local space, and the trail's history
// (expiry after `m_Time`, the minimum distance, bounds grown by half the larger width).
#include "engine/gfx/renderers/LineRenderer.h"

#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/gfx/renderers/TrailRenderer.h"
#include "tests/engine/gfx/device/CpuBufferDevice.h"
#include "tests/engine/gfx/renderers/RecordRoundTrip.h"
#include "tests/engine/gfx/renderers/RendererTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
std::vector<LineStripVertex> Strip(LineParameters p, const std::vector<Vector3f>& points)
{
    std::vector<LineStripVertex> out(points.size() * 2);
    MinMaxAABB bounds;
    p.output = out.data();
    p.bounds = &bounds;
    BuildLineStrip(p, points.data(), int(points.size()));
    return out;
}

TEST(LineStripTest, TexcoordsHalfWidthsAndColoursAlongTheStrip)
{
    LineParameters p;
    // Points along x in front of the camera (the view matrix is the identity).
    const std::vector<LineStripVertex> two = Strip(p, {Vector3f(0, 0, 5), Vector3f(2, 0, 5)});
    const float u[] = {0, 0, 1, 1};
    const float v[] = {1, 0, 1, 0};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(two[size_t(i)].u, u[i]) << i;
        EXPECT_EQ(two[size_t(i)].v, v[i]) << i;
    }
    // Perpendicular to the line as the camera sees it: offset along y, half the width each side.
    EXPECT_NEAR(std::fabs(two[0].position[1] - two[1].position[1]), 1.0f, 1e-6f);
    EXPECT_NEAR(two[0].position[0], 0.0f, 1e-6f);

    p.startWidth = 2.0f;
    p.endWidth = 0.0f;
    p.startColor = ColorRGBA32(255, 0, 0, 255);
    p.endColor = ColorRGBA32(0, 0, 255, 0);
    const std::vector<LineStripVertex> three = Strip(p, {Vector3f(0, 0, 5), Vector3f(1, 0, 5), Vector3f(2, 0, 5)});
    const float halves[] = {1.0f, 0.5f, 0.0f};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(std::fabs(three[size_t(2 * i)].position[1]), halves[i], 1e-6f) << i;
    EXPECT_EQ(ColorRGBA32::FromUInt32(three[2].color), ColorRGBA32(128, 0, 128, 128));

    // A line pointing at the camera collapses to zero width instead of failing.
    const std::vector<LineStripVertex> axial = Strip(p, {Vector3f(0, 0, 2), Vector3f(0, 0, 4)});
    EXPECT_EQ(axial[0].position[0], axial[1].position[0]);
    EXPECT_EQ(axial[0].position[1], axial[1].position[1]);
}

TEST(LineStripTest, TheFiveColourTableSpreadsItsColoursEvenly)
{
    const ColorRGBA32 table[5] = {ColorRGBA32(0, 0, 0, 0), ColorRGBA32(255, 0, 0, 255), ColorRGBA32(0, 255, 0, 255),
                                  ColorRGBA32(0, 0, 255, 255), ColorRGBA32(255, 255, 255, 0)};
    EXPECT_EQ(ColorRGBA32::FromUInt32(LerpPackedColor(table, 0)), table[0]);
    // The middle of the strip: 255/256 of the way from colour 1 to colour 2 (in the packed
    // arithmetic a falling channel lands on 0, a rising one on 254).
    EXPECT_EQ(ColorRGBA32::FromUInt32(LerpPackedColor(table, 131071)), ColorRGBA32(0, 254, 0, 255));
    // The end: 255/256 of the way from colour 3 to colour 4, never colour 4 itself.
    EXPECT_EQ(ColorRGBA32::FromUInt32(LerpPackedColor(table, 262143)), ColorRGBA32(254, 254, 255, 0));
    EXPECT_NE(ColorRGBA32::FromUInt32(LerpPackedColor(table, 262143)), table[4]);
}

class LineRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        device = CpuBufferDevice::CreateGlobal();
        channels.Init();
        channels.channelMask = 0x0D;
    }
    void TearDown() override
    {
        scene.DestroyObjects();
        DestroyGfxDevice();
    }
    RendererTestScene scene;
    CpuBufferDevice* device = nullptr;
    ChannelMap channels;
};

TEST_F(LineRendererTest, LocalPointsFollowTheTransformInBoundsAndDrawing)
{
    Nuvra::GameObject& go = scene.MakeGameObject("line");
    go.GetTransform().SetPosition(Vector3f(10, 0, 0));
    LineRenderer& line = scene.Add<LineRenderer>(go);
    line.Reset();
    EXPECT_TRUE(line.GetRenderable());
    const Vector3f points[] = {Vector3f(0, 0, 0), Vector3f(2, 1, 0)};
    line.SetPositions(points, 2);
    line.SetUseWorldSpace(false);
    line.TransformChanged();
    EXPECT_NEAR(line.GetTransformInfo().worldAABB.m_Center.x, 11.0f, 1e-5f);
    line.Render(0, channels);
    ASSERT_EQ(device->draws.size(), 1u);
    float x = 0;
    std::memcpy(&x, device->draws[0].vertexBytes.data() + 2 * sizeof(LineStripVertex), 4);
    EXPECT_NEAR(x, 12.0f, 0.5f);

    line.SetUseWorldSpace(true);
    EXPECT_NEAR(line.GetTransformInfo().worldAABB.m_Center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(line.GetTransformInfo().localAABB.m_Center.x, -9.0f, 1e-5f);

    line.SetPositions(points, 1);
    EXPECT_FALSE(line.GetRenderable());
    device->draws.clear();
    line.Render(0, channels);
    EXPECT_TRUE(device->draws.empty());
}

TEST_F(LineRendererTest, TheLineRecordKeepsPointsWidthsColoursAndSpace)
{
    Nuvra::GameObject& go = scene.MakeGameObject("line");
    LineRenderer& line = scene.Add<LineRenderer>(go);
    const Vector3f points[] = {Vector3f(1, 2, 3), Vector3f(4, 5, 6), Vector3f(7, 8, 9)};
    line.SetPositions(points, 3);
    line.SetWidths(0.25f, 3.0f);
    line.SetColors(ColorRGBA32(1, 2, 3, 4), ColorRGBA32(5, 6, 7, 8));
    line.SetUseWorldSpace(false);
    for (const RecordForm& form : kRecordForms)
    {
        LineRenderer* copy = ReadBackRecord<LineRenderer>(line, form);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetPositions().size(), 3u);
        EXPECT_EQ(copy->GetPositions()[2].z, 9.0f);
        EXPECT_EQ(copy->GetParameters().endWidth, 3.0f);
        EXPECT_EQ(copy->GetParameters().endColor, ColorRGBA32(5, 6, 7, 8));
        EXPECT_FALSE(copy->GetUseWorldSpace());
        DestroySingleObject(copy);
    }
}

// Files of earlier layouts store these fields under their former names; the safe read finds
// them through the registry.
TEST_F(LineRendererTest, FormerFieldNamesOfLinesAndSkinnedMeshesAreRegistered)
{
    // The engine runs these with the other class initialisations at start; the skinned
    // renderer's clean-up takes its player-loop pass out again.
    LineRenderer::InitializeClass();
    SkinnedMeshRenderer::InitializeClass();
    SkinnedMeshRenderer::CleanupClass();
    const OldFieldNameRegistry& names = OldFieldNameRegistry::Get();
    EXPECT_TRUE(names.IsOldName("LineRenderer", "m_UseWorldSpace", "m_WorldSpace"));
    EXPECT_TRUE(names.IsOldName("SkinnedMeshRenderer", "m_Mesh", "m_LodMesh"));
    EXPECT_TRUE(names.IsOldName("SkinnedMeshRenderer", "m_DisableAnimationWhenOffscreen", "m_Animation"));
    EXPECT_FALSE(names.IsOldName("LineRenderer", "m_Positions", "m_WorldSpace"));
}

TEST_F(LineRendererTest, TrailPointsLiveForTheirTimeAndFollowTheMinimumDistance)
{
    Nuvra::GameObject& go = scene.MakeGameObject("trail");
    TrailRenderer& trail = scene.Add<TrailRenderer>(go);
    trail.Reset();
    trail.m_StartWidth = 0.5f;
    trail.m_EndWidth = 2.0f;
    Nuvra::Transform& transform = go.GetTransform();
    trail.UpdateTrail(2.0f);
    ASSERT_EQ(trail.GetPointCount(), 1);
    // Bounds grow by half the larger width on every side.
    EXPECT_EQ(trail.GetStoredBounds().m_Min.x, -1.0f);
    EXPECT_EQ(trail.GetStoredBounds().m_Max.y, 1.0f);

    // A move shorter than the minimum distance records nothing.
    transform.SetPosition(Vector3f(0.05f, 0, 0));
    trail.OnTransformChanged();
    trail.UpdateTrail(3.0f);
    EXPECT_EQ(trail.GetPointCount(), 1);
    transform.SetPosition(Vector3f(1, 0, 0));
    trail.OnTransformChanged();
    trail.UpdateTrail(4.0f);
    EXPECT_EQ(trail.GetPointCount(), 2);

    // With m_Time 5 the point of time 2.0 lives through 7.0.
    trail.UpdateTrail(7.0f);
    EXPECT_EQ(trail.GetPointCount(), 2);
    trail.UpdateTrail(7.01f);
    EXPECT_EQ(trail.GetPointCount(), 1);
    EXPECT_EQ(trail.GetTimes().front(), 4.0f);

    // A zero minimum distance records every real move, but a zero move records nothing.
    trail.m_MinVertexDistance = 0.0f;
    trail.OnTransformChanged();
    trail.UpdateTrail(8.0f);
    EXPECT_EQ(trail.GetPointCount(), 1);
    transform.SetPosition(Vector3f(1.001f, 0, 0));
    trail.OnTransformChanged();
    trail.UpdateTrail(8.5f);
    EXPECT_EQ(trail.GetPointCount(), 2);

    // Drawing: 2n strip vertices, the newest point at the object with colour 0.
    channels.channelMask = 0x0D;
    trail.Render(0, channels);
    ASSERT_EQ(device->draws.size(), 1u);
    ASSERT_EQ(device->draws[0].vertexBytes.size(), 4u * sizeof(LineStripVertex));
    LineStripVertex first;
    std::memcpy(&first, device->draws[0].vertexBytes.data(), sizeof(first));
    EXPECT_EQ(ColorRGBA32::FromUInt32(first.color), ColorRGBA32(255, 255, 255, 255));
}
} // namespace
