// The image's mesh builders over sprite descriptions: one table of rectangles, fills, borders
// and tiles with the quads they must give, and the bounded fallback of degenerate tilings.
#include "engine/ui/ImageMeshBuilder.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace ImageMeshBuilderTestCases
{
using namespace NuvraEngine;
using namespace NuvraEngine::UI;

namespace
{
struct Quad
{
    Vector3 p[4];
    Vector3 t[4];
    float MinX() const { return p[0].x; }
    float MaxX() const { return p[2].x; }
};

class RecordingSink : public ImageQuadSink
{
public:
    void Clear() override { quads.clear(); }
    void AddQuad(const Vector3* positions, const Vector3* uvs) override
    {
        Quad q;
        for (int i = 0; i < 4; ++i)
        {
            q.p[i] = positions[i];
            q.t[i] = uvs[i];
        }
        quads.push_back(q);
    }
    std::vector<Quad> quads;
};

ImageSpriteInfo Sprite(float w, float h, Vector4 border = {0, 0, 0, 0})
{
    ImageSpriteInfo sprite;
    sprite.present = true;
    sprite.size = Vector2{w, h};
    sprite.border = border;
    sprite.outerUV = Vector4{0, 0, 1, 1};
    sprite.innerUV = Vector4{border.x / w, border.y / h, 1.0f - border.z / w, 1.0f - border.w / h};
    return sprite;
}

ImageMeshSettings Filled(FillMethod method, float amount, int32_t origin = 0, bool clockwise = true)
{
    ImageMeshSettings settings;
    settings.type = ImageType::Filled;
    settings.fillMethod = method;
    settings.fillAmount = amount;
    settings.fillOrigin = origin;
    settings.fillClockwise = clockwise;
    return settings;
}

std::vector<Quad> BuildQuads(const ImageMeshSettings& settings, const ImageSpriteInfo& sprite, Rect rect,
                             float ppu = 1.0f)
{
    RecordingSink sink;
    ImageMeshBuilder::Build(sink, settings, sprite, rect, Vector2{0.5f, 0.5f}, ppu);
    return sink.quads;
}

std::set<std::pair<float, float>> Corners(const Quad& quad)
{
    std::set<std::pair<float, float>> corners;
    for (const Vector3& p : quad.p)
        corners.insert({p.x, p.y});
    return corners;
}

const Rect kUnit100{0, 0, 100, 100};

TEST(ImageMeshBuilderTest, TheEdgeListTable)
{
    // Simple, 100 x 50 sprite in 200 x 200 keeping its aspect: 200 x 100, centred vertically.
    ImageMeshSettings simple;
    simple.preserveAspect = true;
    auto quads = BuildQuads(simple, Sprite(100, 50), Rect{-100, -100, 200, 200});
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].p[0].x, -100);
    EXPECT_FLOAT_EQ(quads[0].p[0].y, -50);
    EXPECT_FLOAT_EQ(quads[0].p[2].x, 100);
    EXPECT_FLOAT_EQ(quads[0].p[2].y, 50);

    // Horizontal 0.25 from the left: x 0..25, uv 0..0.25; from the right 75..100, uv 0.75..1.
    quads = BuildQuads(Filled(FillMethod::Horizontal, 0.25f, 0), Sprite(64, 64), kUnit100);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].MinX(), 0);
    EXPECT_FLOAT_EQ(quads[0].MaxX(), 25);
    EXPECT_FLOAT_EQ(quads[0].t[2].x, 0.25f);
    quads = BuildQuads(Filled(FillMethod::Horizontal, 0.25f, 1), Sprite(64, 64), kUnit100);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].MinX(), 75);
    EXPECT_FLOAT_EQ(quads[0].MaxX(), 100);
    EXPECT_FLOAT_EQ(quads[0].t[0].x, 0.75f);

    // 0.0005 is empty; 1 with any method the full quad.
    EXPECT_TRUE(BuildQuads(Filled(FillMethod::Radial360, 0.0005f), Sprite(64, 64), kUnit100).empty());
    for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90,
                              FillMethod::Radial180, FillMethod::Radial360})
    {
        quads = BuildQuads(Filled(method, 1.0f), Sprite(64, 64), kUnit100);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(Corners(quads[0]), (std::set<std::pair<float, float>>{{0, 0}, {0, 100}, {100, 100}, {100, 0}}));
    }

    // Radial 360 from the bottom, clockwise: 0.25 the whole lower-left quarter, 0.125 a triangle.
    quads = BuildQuads(Filled(FillMethod::Radial360, 0.25f), Sprite(64, 64), kUnit100);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(Corners(quads[0]), (std::set<std::pair<float, float>>{{0, 0}, {0, 50}, {50, 50}, {50, 0}}));
    quads = BuildQuads(Filled(FillMethod::Radial360, 0.125f), Sprite(64, 64), kUnit100);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(Corners(quads[0]), (std::set<std::pair<float, float>>{{0, 0}, {50, 50}, {50, 0}}));

    // Radial 90 (about the lower-left corner, not inverted) at exactly 0.999 is still cut; the
    // whole-quad shortcut needs more.
    quads = BuildQuads(Filled(FillMethod::Radial90, 0.999f, 0, false), Sprite(64, 64), kUnit100);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NE(Corners(quads[0]), (std::set<std::pair<float, float>>{{0, 0}, {0, 100}, {100, 100}, {100, 0}}));
    quads = BuildQuads(Filled(FillMethod::Radial90, 0.9995f, 0, false), Sprite(64, 64), kUnit100);
    EXPECT_EQ(Corners(quads[0]), (std::set<std::pair<float, float>>{{0, 0}, {0, 100}, {100, 100}, {100, 0}}));

    // Sliced 40 wide with 30 + 30 borders: each border 20.
    const Vector4 fitted = ImageMeshBuilder::FitBordersToRect(Vector4{30, 10, 30, 10}, Rect{0, 0, 40, 100});
    EXPECT_FLOAT_EQ(fitted.x, 20);
    EXPECT_FLOAT_EQ(fitted.z, 20);
    EXPECT_FLOAT_EQ(fitted.y, 10);
    ImageMeshSettings sliced;
    sliced.type = ImageType::Sliced;
    quads = BuildQuads(sliced, Sprite(64, 64, Vector4{30, 10, 30, 10}), Rect{0, 0, 40, 100});
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_FLOAT_EQ(quads[0].MaxX(), 20);
    EXPECT_FLOAT_EQ(quads[8].MinX(), 20);
    // Without the centre, eight quads; without a border, the simple quad (aspect not kept).
    sliced.fillCenter = false;
    EXPECT_EQ(BuildQuads(sliced, Sprite(64, 64, Vector4{30, 10, 30, 10}), Rect{0, 0, 40, 100}).size(), 8u);
    sliced.preserveAspect = true;
    quads = BuildQuads(sliced, Sprite(100, 50), Rect{0, 0, 200, 200});
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].p[2].y, 200);

    // Tiled 64 in 100: the second tile 36 wide with uv to 0.5625.
    ImageMeshSettings tiled;
    tiled.type = ImageType::Tiled;
    quads = BuildQuads(tiled, Sprite(64, 64), Rect{0, 0, 100, 64});
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[1].MinX(), 64);
    EXPECT_FLOAT_EQ(quads[1].MaxX(), 100);
    EXPECT_FLOAT_EQ(quads[1].t[2].x, 0.5625f);
    EXPECT_FLOAT_EQ(quads[1].t[2].y, 1.0f);
}

TEST(ImageMeshBuilderTest, DegenerateTilesDrawOneStretchedTile)
{
    ImageMeshSettings tiled;
    tiled.type = ImageType::Tiled;
    // A border wider than the sprite gives a negative tile size: one centre tile, the edges and
    // corners once.
    auto quads = BuildQuads(tiled, Sprite(20, 20, Vector4{15, 15, 15, 15}), Rect{0, 0, 100, 100});
    EXPECT_EQ(quads.size(), 9u);
    // A one-pixel tile over a huge rectangle would pass the vertex limit: one tile too.
    quads = BuildQuads(tiled, Sprite(1, 1), Rect{0, 0, 100000, 100000});
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].MaxX(), 100000);
    EXPECT_FLOAT_EQ(quads[0].t[2].x, 1.0f);
    // Just under the limit it still tiles.
    quads = BuildQuads(tiled, Sprite(10, 10), Rect{0, 0, 1000, 100});
    EXPECT_EQ(quads.size(), 1000u);
    // A half-pixel step cannot move a coordinate of 1e7: the loop still ends after its count.
    ImageSpriteInfo wide = Sprite(20000000.5f, 1, Vector4{10000000, 0, 10000000, 0});
    quads = BuildQuads(tiled, wide, Rect{0, 0, 20000010, 1});
    EXPECT_LE(quads.size(), 21u + 2u * 22u + 4u);
    EXPECT_GT(quads.size(), 4u);
    // A negative rectangle draws nothing from the tiling loops.
    quads = BuildQuads(tiled, Sprite(10, 10), Rect{0, 0, -50, -50});
    EXPECT_TRUE(quads.empty());
}
} // namespace
} // namespace ImageMeshBuilderTestCases
