// The stencil classes and light-shape rules of the deferred paths: layer bits, exclusion masks,
// object references, draw modes, the marking pass and the raster state of a light volume.
#include "engine/gfx/renderloops/DeferredRenderLoop.h"

#include "engine/gfx/camera/ActiveLights.h"
#include "engine/gfx/lighting/Light.h"

#include <gtest/gtest.h>

namespace
{
// Checks the stencil and raster rules of deferred lighting as plain functions over hand-made light
// records, with no device involved. The stencil class tests go from the lights' culling masks to a
// table of one bit per excluded layer, and from that table to each light's exclusion mask and
// marking comparison. The shape tests take a light's type and clip-plane flags to its draw mode,
// quad or volume, cull and depth state, and then to the stencil state of each draw. The expected
// numbers are raw state values, so renumbering those states breaks the tests.
ActiveLight LightRecord(int type, uint32_t mask, bool nearPlane = false, bool farPlane = false)
{
    ActiveLight light;
    light.type = type;
    light.cullingMask = mask;
    light.intersectsNear = nearPlane;
    light.intersectsFar = farPlane;
    return light;
}

TEST(DeferredStencilClasses, AnAllOnesMaskExcludesNothingAndMarksWithAlways)
{
    ActiveLights lights;
    lights.lights.PushBack(LightRecord(kLightPoint, ~0u));
    // Left uninitialised, so the loop below passes only if the build writes all 32 entries.
    uint8_t table[32];
    BuildLayerStencilTable(lights, table);
    for (int layer = 0; layer < 32; ++layer)
        EXPECT_EQ(table[layer], 0) << layer;
    const uint8_t exclusion = LightExclusionMask(table, ~0u);
    EXPECT_EQ(exclusion, 0);
    EXPECT_EQ(DeferredMarkingCompare(exclusion), 8);
}

TEST(DeferredStencilClasses, TheFirstFourExcludedLayersGetBitsThreeToZeroAndAFifthNone)
{
    // Bits go out by ascending layer over the union of all exclusions, not light by light: layers
    // 2, 4, 9 and 17 get 8, 4, 2 and 1, although 4 and 17 come from the second light.
    ActiveLights lights;
    // One light misses layers 2 and 9, another layers 4, 17 and 30; a zero mask counts for none.
    lights.lights.PushBack(LightRecord(kLightPoint, ~((1u << 2) | (1u << 9))));
    lights.lights.PushBack(LightRecord(kLightSpot, ~((1u << 4) | (1u << 17) | (1u << 30))));
    // If this mask counted, layers 0 to 3 would use up all four bits and table[0] would not be 0.
    lights.lights.PushBack(LightRecord(kLightDirectional, 0));
    uint8_t table[32];
    BuildLayerStencilTable(lights, table);
    EXPECT_EQ(table[2], 8);
    EXPECT_EQ(table[4], 4);
    EXPECT_EQ(table[9], 2);
    EXPECT_EQ(table[17], 1);
    EXPECT_EQ(table[30], 0) << "a fifth excluded layer has no bit: its objects are lit by every light";
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(LightExclusionMask(table, lights.lights[0].cullingMask), 8 | 2);
    // Layer 30 is excluded by this light too but adds nothing, since its table entry is 0.
    EXPECT_EQ(LightExclusionMask(table, lights.lights[1].cullingMask), 4 | 1);
    EXPECT_EQ(DeferredMarkingCompare(8 | 2), 6);
}

// Bit 128 is in every reference, 64 is added when the first argument is false and 32 when the
// second is true. The layer bits from the table fit below them without overlap.
TEST(DeferredStencilClasses, ObjectReferences)
{
    EXPECT_EQ(DeferredObjectStencil(true, false, 0), 128);
    EXPECT_EQ(DeferredObjectStencil(false, false, 0), 192);
    EXPECT_EQ(DeferredObjectStencil(false, true, 4), 192 | 32 | 4);
    EXPECT_EQ(DeferredObjectStencil(true, true, 1), 128 | 32 | 1);
}

TEST(DeferredLightShapes, VolumesByTheClipPlanesTheyCross)
{
    struct Case
    {
        int type;
        bool nearPlane, farPlane;
        bool quad, marked;
        int cull, depth;
    };
    // A volume is marked only when it crosses neither clip plane. Crossing the near plane can cut
    // away its front faces, so that case culls them and draws the back faces instead.
    const Case cases[] = {
        {kLightPoint, true, false, false, false, 1, 5}, // near plane only: front faces, greater
        {kLightPoint, true, true, true, false, 2, 8},   // both: a quad
        {kLightPoint, false, false, false, true, 2, 4}, // neither: marked, back faces, less-equal
        {kLightPoint, false, true, false, false, 2, 4},
        {kLightSpot, true, false, false, false, 1, 5},
        {kLightSpot, false, false, false, true, 2, 4},
        {kLightDirectional, false, false, true, false, 2, 8},
        {kLightArea, false, false, true, false, 2, 8},
    };
    for (const Case& c : cases)
    {
        const ActiveLight light = LightRecord(c.type, ~0u, c.nearPlane, c.farPlane);
        // Whether a light needs marking depends on its draw mode as well, so the mode is worked
        // out first.
        const int mode = DeferredLightDrawMode(light);
        EXPECT_EQ(DeferredLightAsQuad(light), c.quad) << c.type << c.nearPlane << c.farPlane;
        EXPECT_EQ(DeferredLightNeedsMarking(light, mode), c.marked) << c.type << c.nearPlane << c.farPlane;
        const DeferredLightRaster raster = DeferredLightRasterState(light);
        EXPECT_EQ(raster.cullMode, c.cull) << c.type << c.nearPlane << c.farPlane;
        EXPECT_EQ(raster.depthCompare, c.depth) << c.type << c.nearPlane << c.farPlane;
    }
    // Area lights draw twice; realtime lights once.
    EXPECT_EQ(DeferredLightDrawMode(LightRecord(kLightArea, ~0u)), 2);
    EXPECT_EQ(DeferredLightDrawMode(LightRecord(kLightPoint, ~0u)), 0);
}

TEST(DeferredLightShapes, LightStencilByDrawModeAndMark)
{
    struct Case
    {
        int mode, draw;
        uint8_t exclusion;
        bool marked;
        uint8_t read, write, reference, operation;
    };
    // The read mask covers the excluded layers' bits while the reference leaves them zero. With
    // exclusion 3, a pixel holding 128 | 1 gives 0x81 under mask 0x83, which does not equal the
    // reference 0x80. In the marked row the write mask is 16 alone, so clearing the mark leaves
    // the object and layer bits intact.
    const Case cases[] = {
        {0, 0, 0, false, 0x80, 255, 128, 0},
        {0, 0, 3, false, 0x83, 255, 128, 0},
        {0, 0, 2, true, 0x80 | 2 | 16, 16, 128 | 16, 1}, // a marked volume clears its mark
        {1, 0, 0, false, 0xC0, 255, 192, 0},
        {2, 0, 0, false, 0x80, 255, 192, 0},
        {2, 1, 0, false, 0x80, 255, 128, 0},
    };
    for (const Case& c : cases)
    {
        const DeferredLightStencil s = DeferredLightStencilState(c.mode, c.draw, c.exclusion, c.marked);
        EXPECT_EQ(s.readMask, c.read) << c.mode << c.draw;
        EXPECT_EQ(s.writeMask, c.write) << c.mode << c.draw;
        EXPECT_EQ(s.reference, c.reference) << c.mode << c.draw;
        EXPECT_EQ(s.operation, c.operation) << c.mode << c.draw;
    }
}
} // namespace
