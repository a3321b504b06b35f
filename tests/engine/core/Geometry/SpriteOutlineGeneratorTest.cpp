#include "engine/core/Geometry/SpriteOutlineGenerator.h"

#include "tests/engine/core/Logging/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
// RGBA pixels, rows of `width` pixels from y = 0 up; only alpha matters.
struct Image
{
    Image(int32_t w, int32_t h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0) {}
    void Set(int32_t x, int32_t y, uint8_t alpha = 255) { pixels[(size_t(x) + size_t(y) * size_t(width)) * 4 + 3] = alpha; }
    bool Opaque(int32_t x, int32_t y) const { return pixels[(size_t(x) + size_t(y) * size_t(width)) * 4 + 3] != 0; }
    void Fill(const std::function<bool(int32_t, int32_t)>& opaque)
    {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                Set(x, y, opaque(x, y) ? 255 : 0);
    }
    int32_t width;
    int32_t height;
    std::vector<uint8_t> pixels;
};

struct Options
{
    int32_t holeFlags = SpriteOutlineGenerator::kKeepHoles;
    int32_t dilation = 1;
    int32_t mode = SpriteOutlineGenerator::kAreaPreserving;
    float detail = 0.5f;
    float offset = 1.0f;
    int32_t alphaTolerance = 0;
};

bool Generate(SpriteOutlineGenerator& generator, const Image& image, const Options& o)
{
    return generator.GenerateOutline(image.pixels.data(), image.width, image.height, o.alphaTolerance, o.holeFlags,
                                     o.dilation, o.mode, o.detail, o.offset);
}

std::vector<OutlinePath> Outlines(const SpriteOutlineGenerator& generator)
{
    std::vector<OutlinePath> out;
    for (size_t i = 0; i < generator.GetOutlineCount(); ++i)
        out.push_back(generator.GetOutlineCopy(i));
    return out;
}

double SignedArea(const DynamicArray<OutlineVertex>& v)
{
    double twice = 0.0;
    for (size_t i = 0; i < v.size(); ++i)
    {
        const OutlineVertex& a = v[i];
        const OutlineVertex& b = v[(i + 1) % v.size()];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return twice * 0.5;
}

// Non-zero winding number of all outlines together, as the mesh is triangulated.
int Winding(const std::vector<OutlinePath>& outlines, float x, float y)
{
    int winding = 0;
    for (const OutlinePath& path : outlines)
    {
        const DynamicArray<OutlineVertex>& v = path.vertices;
        for (size_t i = 0; i < v.size(); ++i)
        {
            const OutlineVertex& a = v[i];
            const OutlineVertex& b = v[(i + 1) % v.size()];
            const float side = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
            if (a.y <= y && b.y > y && side > 0)
                ++winding;
            else if (a.y > y && b.y <= y && side < 0)
                --winding;
        }
    }
    return winding;
}

double MeshArea(const DynamicArray<Vector2f>& vertices, const DynamicArray<int32_t>& indices)
{
    double total = 0.0;
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
    {
        const Vector2f& a = vertices[indices[t]];
        const Vector2f& b = vertices[indices[t + 1]];
        const Vector2f& c = vertices[indices[t + 2]];
        total += std::fabs((double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x)) * 0.5;
    }
    return total;
}

Image Disc(int32_t size, float radius)
{
    Image image(size, size);
    const float centre = size * 0.5f - 0.5f;
    image.Fill([&](int32_t x, int32_t y) { return (x - centre) * (x - centre) + (y - centre) * (y - centre) < radius * radius; });
    return image;
}

// A square with a square hole: solid [lo, hi) minus [holeLo, holeHi) in pixels.
Image Ring(int32_t size, int32_t lo, int32_t hi, int32_t holeLo, int32_t holeHi)
{
    Image image(size, size);
    image.Fill([&](int32_t x, int32_t y) {
        const bool solid = x >= lo && x < hi && y >= lo && y < hi;
        const bool hole = x >= holeLo && x < holeHi && y >= holeLo && y < holeHi;
        return solid && !hole;
    });
    return image;
}

void ExpectWholeFiniteVertices(const std::vector<OutlinePath>& outlines)
{
    for (const OutlinePath& path : outlines)
    {
        EXPECT_TRUE(path.sign == '+' || path.sign == '-');
        for (const OutlineVertex& v : path.vertices)
        {
            ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
            EXPECT_EQ(v.x, std::floor(v.x));
            EXPECT_EQ(v.y, std::floor(v.y));
        }
    }
}
} // namespace

TEST(SpriteOutlineGenerator, OpaqueSquareGivesOneOutlineAroundIt)
{
    Image image(4, 4);
    image.Fill([](int32_t, int32_t) { return true; });
    SpriteOutlineGenerator generator;
    ASSERT_TRUE(Generate(generator, image, Options()));
    ASSERT_EQ(generator.GetOutlineCount(), 1u);
    const OutlinePath path = generator.GetOutlineCopy(0);
    EXPECT_EQ(path.sign, '+');
    EXPECT_FLOAT_EQ(path.area, 16.0f);
    // The corners pushed out along their diagonal normals by the offset, then rounded.
    ASSERT_EQ(path.vertices.size(), 4u);
    const float expected[4][2] = {{5, -1}, {5, 5}, {-1, 5}, {-1, -1}};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(path.vertices[i].x, expected[i][0]) << i;
        EXPECT_EQ(path.vertices[i].y, expected[i][1]) << i;
    }

    SpriteOutlineGenerator::Rect bounds = {};
    ASSERT_TRUE(generator.GetOutlinesBounds(bounds));
    EXPECT_EQ(bounds.x, 0.0f);
    EXPECT_EQ(bounds.y, 0.0f);
    EXPECT_EQ(bounds.width, 4.0f);
    EXPECT_EQ(bounds.height, 4.0f);

    DynamicArray<Vector2f> vertices;
    DynamicArray<int32_t> indices;
    generator.TessellateOutlines(vertices, indices);
    EXPECT_EQ(vertices.size(), 4u);
    EXPECT_EQ(indices.size(), 6u);
    EXPECT_DOUBLE_EQ(MeshArea(vertices, indices), 36.0);
}

TEST(SpriteOutlineGenerator, StaircasesStraightenIntoLongEdges)
{
    // The trace runs counter-clockwise through the corners of the opaque pixels from the lowest
    // row's first corner, cutting each inner step of a staircase; straightening keeps only the
    // corners of the resulting polygon, ending with the start.
    const struct
    {
        const char* name;
        std::function<bool(int32_t, int32_t)> opaque;
        float area;
        std::vector<std::pair<float, float>> corners;
    } cases[] = {
        {"triangle", [](int32_t x, int32_t y) { return x + y < 12; }, 83.5f, {{12, 0}, {12, 1}, {1, 12}, {0, 12}, {0, 0}}},
        {"diamond", [](int32_t x, int32_t y) { return std::abs(x - 7) + std::abs(y - 7) < 6; }, 71.0f,
         {{8, 2}, {13, 7}, {13, 8}, {8, 13}, {7, 13}, {2, 8}, {2, 7}, {7, 2}}},
        {"rectangle", [](int32_t x, int32_t y) { return x >= 3 && x < 13 && y >= 5 && y < 9; }, 40.0f,
         {{13, 5}, {13, 9}, {3, 9}, {3, 5}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Image image(16, 16);
        image.Fill(c.opaque);
        Options options;
        options.dilation = 0;
        options.offset = 0.0f;
        SpriteOutlineGenerator generator;
        ASSERT_TRUE(Generate(generator, image, options));
        ASSERT_EQ(generator.GetOutlineCount(), 1u);
        const OutlinePath path = generator.GetOutlineCopy(0);
        EXPECT_EQ(path.area, c.area);
        std::vector<std::pair<float, float>> straightened;
        for (const OutlineVertex& v : path.straightened)
            straightened.emplace_back(v.x, v.y);
        EXPECT_EQ(straightened, c.corners);
    }
}

TEST(SpriteOutlineGenerator, HolesFollowTheHoleFlagAndTheAutomaticDetail)
{
    // Small hole: traced area 16, below a quarter of the rectangle (64). Large hole: area 100.
    const Image small = Ring(16, 2, 14, 5, 11);
    const Image large = Ring(16, 0, 16, 2, 14);
    const struct
    {
        const char* name;
        const Image& image;
        int32_t holeFlags;
        float detail;
        const char* signs;
    } cases[] = {
        {"kept", small, SpriteOutlineGenerator::kKeepHoles, 0.5f, "+-"},
        {"flag clear", small, 0, 0.5f, "+"},
        {"automatic detail drops a small hole", small, SpriteOutlineGenerator::kKeepHoles, -1.0f, "+"},
        {"automatic detail keeps a large hole", large, SpriteOutlineGenerator::kKeepHoles, -1.0f, "+-"},
        {"flag clear, large hole", large, 0, -1.0f, "+"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Options options;
        options.dilation = 0;
        options.offset = 0.0f;
        options.holeFlags = c.holeFlags;
        options.detail = c.detail;
        SpriteOutlineGenerator generator;
        ASSERT_TRUE(Generate(generator, c.image, options));
        const std::vector<OutlinePath> outlines = Outlines(generator);
        std::string signs;
        for (const OutlinePath& path : outlines)
        {
            signs += char(path.sign);
            // Solid boundaries run counter-clockwise, holes clockwise.
            EXPECT_EQ(SignedArea(path.straightened) > 0.0, path.sign == '+');
            EXPECT_GT(path.area, 0.0f);
        }
        EXPECT_EQ(signs, c.signs);
    }
}

TEST(SpriteOutlineGenerator, EachComponentAndEachHoleGivesOneOutline)
{
    auto box = [](int32_t x, int32_t y, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        return x >= x0 && x < x1 && y >= y0 && y < y1;
    };
    const struct
    {
        const char* name;
        std::function<bool(int32_t, int32_t)> opaque;
        const char* signs;
    } cases[] = {
        {"parallelogram leaning right", [](int32_t x, int32_t y) { return y < 12 && x >= y && x < y + 6; }, "+"},
        {"parallelogram leaning left", [](int32_t x, int32_t y) { return y < 12 && x >= 14 - y && x < 20 - y; }, "+"},
        {"gamma", [&](int32_t x, int32_t y) { return box(x, y, 2, 2, 6, 20) || box(x, y, 2, 16, 22, 20); }, "+"},
        {"U", [&](int32_t x, int32_t y) { return box(x, y, 2, 2, 22, 20) && !box(x, y, 8, 8, 16, 20); }, "+"},
        {"n", [&](int32_t x, int32_t y) { return box(x, y, 2, 2, 22, 20) && !box(x, y, 8, 2, 16, 14); }, "+"},
        {"diamond", [](int32_t x, int32_t y) { return std::abs(x - 12) + std::abs(y - 12) < 9; }, "+"},
        // The removal of the first traced region must leave the second, beside its top row, alone.
        {"square beside the top of a parallelogram",
         [&](int32_t x, int32_t y) { return (y < 12 && x >= y + 2 && x < y + 8) || box(x, y, 0, 6, 4, 17); }, "++"},
        {"two squares", [&](int32_t x, int32_t y) { return box(x, y, 1, 1, 8, 8) || box(x, y, 12, 14, 20, 22); }, "++"},
        {"two holes", [&](int32_t x, int32_t y) { return box(x, y, 1, 1, 23, 23) && !box(x, y, 4, 4, 10, 20) && !box(x, y, 14, 4, 20, 20); }, "+--"},
        {"island in a hole", [&](int32_t x, int32_t y) { return (box(x, y, 0, 0, 24, 24) && !box(x, y, 3, 3, 21, 21)) || box(x, y, 8, 8, 16, 16); }, "+-+"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Image image(24, 24);
        image.Fill(c.opaque);
        Options options;
        options.dilation = 0;
        options.offset = 0.0f;
        SpriteOutlineGenerator generator;
        ASSERT_TRUE(Generate(generator, image, options));
        std::string signs;
        for (const OutlinePath& path : Outlines(generator))
            signs += char(path.sign);
        EXPECT_EQ(signs, c.signs);
    }
}

TEST(SpriteOutlineGenerator, SeparateComponentsAreTracedAsIfAlone)
{
    auto box = [](int32_t x, int32_t y, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        return x >= x0 && x < x1 && y >= y0 && y < y1;
    };
    using Shape = std::function<bool(int32_t, int32_t)>;
    const struct
    {
        const char* name;
        Shape first, second;
    } cases[] = {
        // Removing the first traced region toggles rows between its start column and its edges:
        // a region beside those rows must come out whole.
        {"square beside the top of a parallelogram", [](int32_t x, int32_t y) { return y < 12 && x >= y + 2 && x < y + 8; },
         [&](int32_t x, int32_t y) { return box(x, y, 0, 6, 4, 17); }},
        {"square inside the mouth of a U", [&](int32_t x, int32_t y) { return box(x, y, 1, 1, 23, 20) && !box(x, y, 6, 6, 18, 20); },
         [&](int32_t x, int32_t y) { return box(x, y, 9, 9, 15, 23); }},
        {"bar above a diamond", [](int32_t x, int32_t y) { return std::abs(x - 8) + std::abs(y - 8) < 7; },
         [&](int32_t x, int32_t y) { return box(x, y, 0, 17, 24, 20); }},
    };
    auto trace = [](const Shape& opaque) {
        Image image(24, 24);
        image.Fill(opaque);
        Options options;
        options.dilation = 0;
        options.offset = 0.0f;
        options.detail = 0.0f;
        SpriteOutlineGenerator generator;
        EXPECT_TRUE(Generate(generator, image, options));
        std::vector<std::string> outlines;
        for (const OutlinePath& path : Outlines(generator))
        {
            std::string text = ::testing::PrintToString(char(path.sign)) + ::testing::PrintToString(path.area);
            for (const OutlineVertex& v : path.vertices)
                text += " " + ::testing::PrintToString(v.x) + "," + ::testing::PrintToString(v.y);
            outlines.push_back(text);
        }
        std::sort(outlines.begin(), outlines.end());
        return outlines;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> alone = trace(c.first);
        const std::vector<std::string> second = trace(c.second);
        ASSERT_EQ(alone.size(), 1u);
        ASSERT_EQ(second.size(), 1u);
        alone.push_back(second[0]);
        std::sort(alone.begin(), alone.end());
        EXPECT_EQ(trace([&](int32_t x, int32_t y) { return c.first(x, y) || c.second(x, y); }), alone);
    }
}

TEST(SpriteOutlineGenerator, TessellationCoversSolidMinusHolesWithSharedVertices)
{
    Options options;
    options.dilation = 0;
    options.offset = 0.0f;
    options.detail = 0.0f;
    SpriteOutlineGenerator generator;
    ASSERT_TRUE(Generate(generator, Ring(16, 2, 14, 5, 11), options));
    ASSERT_EQ(generator.GetOutlineCount(), 2u);
    const std::vector<OutlinePath> outlines = Outlines(generator);
    const double expected = SignedArea(outlines[0].vertices) + SignedArea(outlines[1].vertices);
    EXPECT_GT(expected, 100.0);

    DynamicArray<Vector2f> vertices;
    DynamicArray<int32_t> indices;
    vertices.PushBack(Vector2f(99, 99));  // replaced, not appended to
    generator.TessellateOutlines(vertices, indices);
    EXPECT_NEAR(MeshArea(vertices, indices), expected, 1e-3);
    ASSERT_EQ(indices.size() % 3, 0u);
    EXPECT_LT(vertices.size(), indices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        EXPECT_EQ(vertices[i].x, std::floor(vertices[i].x));
        for (size_t j = i + 1; j < vertices.size(); ++j)
            EXPECT_FALSE(vertices[i] == vertices[j]) << "vertex " << i << " and " << j << " are shared";
    }
    for (const int32_t index : indices)
        EXPECT_LT(size_t(index), vertices.size());
}

TEST(SpriteOutlineGenerator, NothingToOutlineLeavesEveryOutputAlone)
{
    Image single(3, 3);
    single.Set(1, 1);
    Image faint(8, 8);
    faint.Fill([](int32_t, int32_t) { return true; });
    for (uint8_t& p : faint.pixels)
        p = p ? 40 : 0;
    const struct
    {
        const char* name;
        const Image& image;
        int32_t dilation;
        int32_t tolerance;
    } cases[] = {
        {"transparent", Image(8, 8), 1, 0},
        {"single pixel, area 1, without dilation", single, 0, 0},
        {"alpha equal to the tolerance", faint, 1, 40},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Options options;
        options.dilation = c.dilation;
        options.alphaTolerance = c.tolerance;
        SpriteOutlineGenerator generator;
        ASSERT_TRUE(Generate(generator, c.image, options));
        EXPECT_EQ(generator.GetOutlineCount(), 0u);
        SpriteOutlineGenerator::Rect bounds = {1, 2, 3, 4};
        EXPECT_FALSE(generator.GetOutlinesBounds(bounds));
        EXPECT_EQ(bounds.x, 1.0f);
        EXPECT_EQ(bounds.height, 4.0f);
        DynamicArray<Vector2f> vertices;
        DynamicArray<int32_t> indices;
        vertices.PushBack(Vector2f(7, 7));
        indices.PushBack(5);
        generator.TessellateOutlines(vertices, indices);
        EXPECT_EQ(vertices.size(), 1u);
        EXPECT_EQ(indices.size(), 1u);
    }

    // One step above the tolerance is opaque; with dilation the single pixel is kept.
    Options options;
    options.alphaTolerance = 39;
    SpriteOutlineGenerator generator;
    ASSERT_TRUE(Generate(generator, faint, options));
    EXPECT_EQ(generator.GetOutlineCount(), 1u);
    ASSERT_TRUE(Generate(generator, single, Options()));
    EXPECT_EQ(generator.GetOutlineCount(), 1u);
}

TEST(SpriteOutlineGenerator, DetailSetsHowManyVerticesRemain)
{
    const Image disc = Disc(32, 12.0f);
    const struct
    {
        const char* name;
        int32_t mode;
        float detail;
        size_t minVertices;
        size_t maxVertices;  // 0: one fewer than the straightened path
    } cases[] = {
        {"area preserving, detail 0 still removes one", SpriteOutlineGenerator::kAreaPreserving, 0.0f, 0, 0},
        {"area preserving, detail 1", SpriteOutlineGenerator::kAreaPreserving, 1.0f, 4, 16},
        {"subdivision, detail 1: the extremes and two more", 0, 1.0f, 4, 4},
        {"subdivision, detail 0.5", 0, 0.5f, 5, 12},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Options options;
        options.mode = c.mode;
        options.detail = c.detail;
        SpriteOutlineGenerator generator;
        ASSERT_TRUE(Generate(generator, disc, options));
        ASSERT_EQ(generator.GetOutlineCount(), 1u);
        const OutlinePath path = generator.GetOutlineCopy(0);
        ASSERT_GT(path.straightened.size(), 16u);
        if (c.maxVertices == 0)
        {
            EXPECT_EQ(path.vertices.size(), path.straightened.size() - 1);
            continue;
        }
        EXPECT_GE(path.vertices.size(), c.minVertices);
        EXPECT_LE(path.vertices.size(), c.maxVertices);
    }
}

TEST(SpriteOutlineGenerator, AreaPreservingOutlinesCoverEveryOpaquePixel)
{
    Image lShape(20, 20);
    lShape.Fill([](int32_t x, int32_t y) { return (x >= 3 && x < 8 && y >= 3 && y < 17) || (y >= 3 && y < 8 && x < 17 && x >= 3); });
    Image blobs(40, 30);
    blobs.Fill([](int32_t x, int32_t y) {
        const float a = (x - 12.0f) * (x - 12.0f) + (y - 14.0f) * (y - 14.0f);
        const float b = (x - 26.0f) * (x - 26.0f) + (y - 12.0f) * (y - 12.0f);
        return a < 64.0f || b < 49.0f || (y > 20 && y < 24 && x > 8 && x < 34);
    });
    const struct
    {
        const char* name;
        Image image;
    } shapes[] = {
        {"disc", Disc(32, 12.0f)},
        {"L", lShape},
        {"ring", Ring(24, 2, 22, 8, 16)},
        {"blobs", blobs},
    };
    for (const auto& shape : shapes)
    {
        for (const float detail : {0.0f, 0.5f, 1.0f, -1.0f})
        {
            SCOPED_TRACE(::testing::Message() << shape.name << ", detail " << detail);
            Options options;
            options.detail = detail;
            SpriteOutlineGenerator generator;
            ASSERT_TRUE(Generate(generator, shape.image, options));
            const std::vector<OutlinePath> outlines = Outlines(generator);
            ASSERT_FALSE(outlines.empty());
            ExpectWholeFiniteVertices(outlines);
            int missing = 0;
            for (int32_t y = 0; y < shape.image.height; ++y)
                for (int32_t x = 0; x < shape.image.width; ++x)
                    missing += shape.image.Opaque(x, y) && Winding(outlines, x + 0.5f, y + 0.5f) == 0;
            EXPECT_EQ(missing, 0);

            DynamicArray<Vector2f> vertices;
            DynamicArray<int32_t> indices;
            generator.TessellateOutlines(vertices, indices);
            double opaque = 0.0;
            for (int32_t y = 0; y < shape.image.height; ++y)
                for (int32_t x = 0; x < shape.image.width; ++x)
                    opaque += shape.image.Opaque(x, y);
            EXPECT_GE(MeshArea(vertices, indices), opaque);
        }
    }
}

TEST(SpriteOutlineGenerator, BoundsAreTheUnionClampedToTheRectangle)
{
    Image image(30, 20);
    image.Fill([](int32_t x, int32_t y) { return (x >= 2 && x < 8 && y >= 3 && y < 9) || (x >= 20 && y >= 10); });
    Options options;
    options.dilation = 0;
    options.offset = 0.0f;
    SpriteOutlineGenerator generator;
    ASSERT_TRUE(Generate(generator, image, options));
    EXPECT_EQ(generator.GetOutlineCount(), 2u);
    SpriteOutlineGenerator::Rect bounds = {};
    ASSERT_TRUE(generator.GetOutlinesBounds(bounds));
    EXPECT_EQ(bounds.x, 2.0f);
    EXPECT_EQ(bounds.y, 3.0f);
    EXPECT_EQ(bounds.width, 28.0f);
    EXPECT_EQ(bounds.height, 17.0f);

    // Pushed outwards past the rectangle, the bounds stay inside it.
    options.offset = 3.0f;
    ASSERT_TRUE(Generate(generator, image, options));
    ASSERT_TRUE(generator.GetOutlinesBounds(bounds));
    EXPECT_GE(bounds.x, 0.0f);
    EXPECT_LT(bounds.x, 2.0f);
    EXPECT_EQ(bounds.x + bounds.width, 30.0f);
    EXPECT_EQ(bounds.y + bounds.height, 20.0f);
}

TEST(SpriteOutlineGenerator, TracingTerminatesOnAdversarialPatterns)
{
    uint32_t state = 2024;
    auto random = [&state]() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    auto noise = [&](int32_t w, int32_t h, uint32_t percent) {
        Image image(w, h);
        image.Fill([&](int32_t, int32_t) { return random() % 100 < percent; });
        return image;
    };
    auto pattern = [](int32_t w, int32_t h, std::function<bool(int32_t, int32_t)> opaque) {
        Image image(w, h);
        image.Fill(opaque);
        return image;
    };
    // A one-pixel-wide square spiral.
    Image spiral(41, 41);
    {
        int32_t x = 0, y = 0, dx = 1, dy = 0, length = 40, walked = 0, turns = 0;
        while (length > 0)
        {
            spiral.Set(x, y);
            if (++walked == length)
            {
                walked = 0;
                const int32_t t = dx;
                dx = -dy;
                dy = t;
                if (++turns % 2 == 0)
                    length -= 2;
            }
            x += dx;
            y += dy;
        }
    }
    const struct
    {
        const char* name;
        Image image;
    } cases[] = {
        {"checkerboard", pattern(48, 48, [](int32_t x, int32_t y) { return (x + y) % 2 == 0; })},
        {"coarse checkerboard", pattern(48, 48, [](int32_t x, int32_t y) { return (x / 3 + y / 3) % 2 == 0; })},
        {"sparse noise", noise(64, 64, 10)},
        {"half noise", noise(64, 64, 50)},
        {"dense noise", noise(64, 64, 90)},
        {"columns", pattern(40, 24, [](int32_t x, int32_t) { return x % 2 == 0; })},
        {"rows", pattern(24, 40, [](int32_t, int32_t y) { return y % 3 != 1; })},
        {"diagonals", pattern(40, 40, [](int32_t x, int32_t y) { return (x + 2 * y) % 5 == 0; })},
        {"concentric rings", pattern(48, 48, [](int32_t x, int32_t y) {
             return int32_t(std::sqrt(float((x - 24) * (x - 24) + (y - 24) * (y - 24)))) % 4 < 2;
         })},
        {"spiral", spiral},
        {"one row", pattern(64, 1, [](int32_t x, int32_t) { return x % 7 != 3; })},
        {"one column", pattern(1, 64, [](int32_t, int32_t) { return true; })},
        {"one pixel", pattern(1, 1, [](int32_t, int32_t) { return true; })},
        {"full", pattern(33, 17, [](int32_t, int32_t) { return true; })},
    };
    for (const auto& c : cases)
    {
        for (const int32_t mode : {0, 1})
        {
            for (const int32_t dilation : {0, 1, 3})
            {
                SCOPED_TRACE(::testing::Message() << c.name << ", mode " << mode << ", dilation " << dilation);
                Options options;
                options.mode = mode;
                options.dilation = dilation;
                options.detail = dilation == 3 ? -1.0f : 0.3f;
                SpriteOutlineGenerator generator;
                ASSERT_TRUE(Generate(generator, c.image, options));
                ExpectWholeFiniteVertices(Outlines(generator));
                DynamicArray<Vector2f> vertices;
                DynamicArray<int32_t> indices;
                generator.TessellateOutlines(vertices, indices);
                for (const int32_t index : indices)
                    ASSERT_LT(size_t(index), vertices.size());
            }
        }
    }
}

TEST(SpriteOutlineGenerator, RowStrideSkipsPadding)
{
    const Image disc = Disc(20, 7.0f);
    const int32_t stride = disc.width * 4 + 12;
    std::vector<uint8_t> padded(size_t(stride) * disc.height, 0xFF);  // opaque padding must be ignored
    for (int32_t y = 0; y < disc.height; ++y)
        std::copy_n(disc.pixels.begin() + size_t(y) * disc.width * 4, disc.width * 4, padded.begin() + size_t(y) * stride);

    SpriteOutlineGenerator tight;
    SpriteOutlineGenerator strided;
    ASSERT_TRUE(Generate(tight, disc, Options()));
    ASSERT_TRUE(strided.GenerateOutline(padded.data(), disc.width, disc.height, 0, 1, 1, 1, 0.5f, 1.0f, stride));
    ASSERT_EQ(tight.GetOutlineCount(), 1u);
    ASSERT_EQ(strided.GetOutlineCount(), 1u);
    const OutlinePath a = tight.GetOutlineCopy(0);
    const OutlinePath b = strided.GetOutlineCopy(0);
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    for (size_t i = 0; i < a.vertices.size(); ++i)
    {
        EXPECT_EQ(a.vertices[i].x, b.vertices[i].x);
        EXPECT_EQ(a.vertices[i].y, b.vertices[i].y);
    }
}

TEST(SpriteOutlineGenerator, BadSizesAndStridesAreReported)
{
    const std::vector<uint8_t> pixels(64 * 4, 255);
    const struct
    {
        const char* name;
        const uint8_t* pixels;
        int32_t width, height, stride;
    } cases[] = {
        {"negative width", pixels.data(), -1, 4, 0},
        {"negative height", pixels.data(), 4, -4, 0},
        {"too many cells", pixels.data(), 65536, 65536, 0},
        {"widest", pixels.data(), INT32_MAX, 1, 0},
        {"stride shorter than a row", pixels.data(), 8, 8, 28},
        {"negative stride", pixels.data(), 8, 8, -32},
        {"no pixels", nullptr, 8, 8, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SpriteOutlineGenerator generator;
        Image square(8, 8);
        square.Fill([](int32_t, int32_t) { return true; });
        ASSERT_TRUE(Generate(generator, square, Options()));
        ConsoleCapture capture;
        EXPECT_FALSE(generator.GenerateOutline(c.pixels, c.width, c.height, 0, 1, 1, 1, 0.5f, 1.0f, c.stride));
        EXPECT_EQ(generator.GetOutlineCount(), 0u);
        ASSERT_EQ(capture.lines.size(), 1u);
        EXPECT_NE(capture.lines[0].text.find("Sprite outline"), std::string::npos) << capture.lines[0].text;
    }

    // An empty rectangle is not an error: it just has no outline.
    ConsoleCapture capture;
    SpriteOutlineGenerator generator;
    EXPECT_TRUE(generator.GenerateOutline(nullptr, 0, 8, 0, 1, 1, 1, 0.5f, 1.0f));
    EXPECT_EQ(generator.GetOutlineCount(), 0u);
    EXPECT_TRUE(capture.lines.empty());
    // Nor is an index out of range fatal: an empty path and a report.
    EXPECT_TRUE(generator.GetOutlineCopy(0).vertices.empty());
    EXPECT_EQ(capture.lines.size(), 1u);
}
