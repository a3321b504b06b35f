// Sprites: bounds about the pivot, the UV rectangles, the five packing rotations of the texture
// coordinates, the outline of a texture made in code, and the stored record (a version-1 vertex
// keeps its uv until the post-load hook; counts bounded by the bytes left).
#include "engine/gfx/textures/Sprite.h"

#include "engine/core/Math/Color.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/gfx/image/TextureFormat.h"
#include "tests/engine/gfx/renderers/RecordRoundTrip.h"
#include "tests/engine/gfx/renderers/RendererTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Produce returns a plain Object pointer; the cast down holds because the class ID asked for is
// Sprite's own. The caller owns the result, so the tests hand it to Keep.
Nuvra::Sprite* MakeSprite()
{
    return static_cast<Nuvra::Sprite*>(
        Nuvra::Object::Produce(Nuvra::Sprite::kClassID, 0, kMemSprites, kCreateObjectDefault));
}

// A readable RGBA texture with opaque pixels where `opaque(x, y)` holds.
template <class Opaque>
Nuvra::Texture2D* MakeTexture(int width, int height, Opaque opaque)
{
    auto* texture = static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    texture->InitTexture(width, height, kTexFormatRGBA32, false);
    std::vector<ColorRGBA32> pixels(size_t(width * height));
    // Pixels are stored row by row, so (x, y) lands at y * width + x. The colour is white
    // everywhere and alpha alone tells opaque from clear, which is what the outline test relies
    // on.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[size_t(y * width + x)] = ColorRGBA32(255, 255, 255, opaque(x, y) ? 255 : 0);
    texture->SetPixels32(0, pixels.data(), int(pixels.size()));
    texture->Apply(false, false);
    return texture;
}

class SpriteTest : public testing::Test
{
protected:
    void SetUp() override { EnsureRendererTestEnvironment(); }
    void TearDown() override
    {
        for (Nuvra::Object* object : made)
            DestroySingleObject(object);
    }
    // Records the object for TearDown and returns the same pointer, so a creation call can be
    // wrapped in place. Registering at once means that a later ASSERT which leaves the test early
    // does not leak the object.
    template <class T>
    T* Keep(T* object)
    {
        made.push_back(object);
        return object;
    }
    std::vector<Nuvra::Object*> made;
};

TEST_F(SpriteTest, BoundsAboutThePivotAndTheUVRectangles)
{
    Nuvra::Sprite* sprite = Keep(MakeSprite());
    sprite->m_Rect = Rectf(0, 0, 64, 32);
    sprite->m_Offset = Vector2f(-32, -16);
    Vector3f centre, extents;
    // The expected numbers follow from 100 pixels per unit, which the test leaves at its default.
    // The offset (-32, -16) puts the pivot on the lower left corner, so the centre is 32 / 100 =
    // 0.32 and 16 / 100 = 0.16 away. The half sizes are the same, and the flat sprite still gets a
    // half depth of 0.1.
    sprite->GetBounds(0, 0, centre, extents);
    EXPECT_NEAR(centre.x, 0.32f, 1e-6f);
    EXPECT_NEAR(centre.y, 0.16f, 1e-6f);
    EXPECT_NEAR(centre.z, 0.0f, 1e-6f);
    EXPECT_NEAR(extents.x, 0.32f, 1e-6f);
    EXPECT_NEAR(extents.y, 0.16f, 1e-6f);
    EXPECT_NEAR(extents.z, 0.1f, 1e-6f);

    // Without a texture both rectangles are the whole texture.
    const Vector4f whole = sprite->GetOuterUV();
    EXPECT_EQ(whole.z, 1.0f);
    EXPECT_EQ(sprite->GetInnerUV().w, 1.0f);

    Nuvra::Texture2D* texture = Keep(MakeTexture(128, 64, [](int, int) { return true; }));
    sprite->m_RD.texture = texture->GetInstanceID();
    sprite->m_RD.textureRect = Rectf(16, 8, 32, 16);
    sprite->m_Rect = Rectf(16, 8, 32, 16);
    // The result holds the low corner in x and y and the high corner in z and w, as fractions of
    // the 128 x 64 texture: 16 / 128 and 8 / 64 give 0.125, 48 / 128 and 24 / 64 give 0.375.
    const Vector4f outer = sprite->GetOuterUV();
    EXPECT_FLOAT_EQ(outer.x, 0.125f);
    EXPECT_FLOAT_EQ(outer.y, 0.125f);
    EXPECT_FLOAT_EQ(outer.z, 0.375f);
    EXPECT_FLOAT_EQ(outer.w, 0.375f);
    // No border is set yet, so the inner rectangle must coincide with the outer one.
    const Vector4f inner = sprite->GetInnerUV();
    EXPECT_FLOAT_EQ(inner.x, outer.x);
    EXPECT_FLOAT_EQ(inner.w, outer.w);
    // The border's x and z are the left and right margins: 2 + 4 gives the minimum width 6, and
    // the inner rectangle starts at pixel 16 + 2 = 18.
    sprite->m_Border = Vector4f(2, 3, 4, 5);
    EXPECT_EQ(sprite->GetMinSize().x, 6.0f);
    EXPECT_FLOAT_EQ(sprite->GetInnerUV().x, 18.0f / 128.0f);
    // Bits 0, 2 and 3 come back even for an empty request, bits 1 and 7 appear when asked for, and
    // bits 4 to 6 are dropped.
    EXPECT_EQ(Nuvra::Sprite::GetVertexChannels(0xFF), 0x8Fu);
    EXPECT_EQ(Nuvra::Sprite::GetVertexChannels(0), 0x0Du);
}

TEST_F(SpriteTest, TheFivePackingRotationsOfTheTextureCoordinates)
{
    Nuvra::Texture2D* texture = Keep(MakeTexture(128, 64, [](int, int) { return true; }));
    struct Case
    {
        // Codes 1 to 3 mirror about the rectangle's centre, pixel (-10 + 20, -5 + 10) = (10, 5): u
        // goes from 20 to 0 and v from 25 to -15. Code 4 swaps the axes, giving pixel (30, 15).
        // Code 5 is no known rotation, so the vertex keeps its first coordinates (7, 8), yet the
        // flag is still cleared.
        uint32_t code;
        float u, v;
    };
    // Vertex (0.1, 0.2) with uvTransform (100, 10, 100, 5): pixel (20, 25). Rect 40 x 20, pivot
    // (0.5, 0.5): L = 10 - 20 = -10, B = 5 - 10 = -5; texture rectangle 40 x 20.
    const Case cases[] = {
        {0, 20.0f / 128.0f, 25.0f / 64.0f},
        {1, (2 * -10.0f + 40.0f - 20.0f) / 128.0f, 25.0f / 64.0f},
        {2, 20.0f / 128.0f, (2 * -5.0f + 20.0f - 25.0f) / 64.0f},
        {3, (2 * -10.0f + 40.0f - 20.0f) / 128.0f, (2 * -5.0f + 20.0f - 25.0f) / 64.0f},
        {4, (0.2f * 100.0f + 10.0f) / 128.0f, (0.1f * 100.0f + 5.0f) / 64.0f},
        {5, 7.0f, 8.0f},
    };
    for (const Case& c : cases)
    {
        Nuvra::SpriteRenderData rd;
        rd.texture = texture->GetInstanceID();
        rd.textureRect = Rectf(0, 0, 40, 20);
        // The rotation code sits above the two lowest bits of the settings word, hence the shift
        // by 2.
        rd.settingsRaw = c.code << 2;
        rd.uvTransform = Vector4f(100, 10, 100, 5);
        // The starting coordinates (7, 8) differ from the computed results, so a vertex that was
        // skipped cannot pass for one that was updated.
        rd.vertices.push_back(SpriteVertex{{0.1f, 0.2f, 0.0f}, {7.0f, 8.0f}});
        rd.UpdateUVs(false, Vector2f(0.5f, 0.5f), Rectf(0, 0, 40, 20));
        EXPECT_NEAR(rd.vertices[0].uv[0], c.u, 1e-6f) << "code " << c.code;
        EXPECT_NEAR(rd.vertices[0].uv[1], c.v, 1e-6f) << "code " << c.code;
        EXPECT_FALSE(rd.uvUpdateNeeded) << "code " << c.code;
    }
    // An unresolved texture computes nothing and keeps the flag.
    Nuvra::SpriteRenderData missing;
    missing.vertices.push_back(SpriteVertex{{1, 1, 0}, {3, 4}});
    missing.UpdateUVs(true, Vector2f(0.5f, 0.5f), Rectf());
    EXPECT_TRUE(missing.uvUpdateNeeded);
    EXPECT_EQ(missing.vertices[0].uv[0], 3.0f);
}

TEST_F(SpriteTest, OutlineOfAnOpaqueSquareInSpriteUnits)
{
    // A 16 x 16 texture with an opaque 8 x 8 square at (4, 4).
    Nuvra::Texture2D* texture =
        Keep(MakeTexture(16, 16, [](int x, int y) { return x >= 4 && x < 12 && y >= 4 && y < 12; }));
    Nuvra::Sprite* sprite = Keep(MakeSprite());
    sprite->m_RD.texture = texture->GetInstanceID();
    sprite->m_Rect = Rectf(0, 0, 16, 16);
    sprite->m_PixelsToUnits = 8.0f;
    std::vector<std::vector<Vector2f>> polygons;
    // Both ASSERT lines guard the access to polygons[0] below: without a polygon the test stops
    // here.
    ASSERT_TRUE(sprite->GenerateOutline(200, true, polygons, 0, 1.0f));
    ASSERT_EQ(polygons.size(), 1u);
    float low = 1e9f, high = -1e9f;
    for (const Vector2f& p : polygons[0])
    {
        low = std::min(low, p.x);
        high = std::max(high, p.x);
    }
    // The square spans pixels 4 … 12 (grown by the one-pixel extrusion) about the centre 8.
    EXPECT_NEAR(low, -5.0f / 8.0f, 0.13f);
    EXPECT_NEAR(high, 5.0f / 8.0f, 0.13f);

    // A rectangle reaching outside the texture gives nothing, silently.
    sprite->m_Rect = Rectf(-3, 0, 16, 16);
    EXPECT_FALSE(sprite->GenerateOutline(200, true, polygons, 0, 1.0f));
    // The vector still held the polygon of the first call, so this also checks that a refused call
    // empties its output.
    EXPECT_TRUE(polygons.empty());
}

TEST_F(SpriteTest, TheRecordKeepsRectanglesVerticesIndicesAndSettingsInEveryForm)
{
    Nuvra::Sprite* sprite = Keep(MakeSprite());
    sprite->m_Rect = Rectf(1, 2, 30, 40);
    sprite->m_Offset = Vector2f(-3, 4);
    sprite->m_Border = Vector4f(1, 2, 3, 4);
    sprite->m_PixelsToUnits = 50.0f;
    sprite->m_Extrude = 2;
    sprite->m_RD.vertices = {SpriteVertex{{0.1f, 0.2f, 0.0f}, {}}, SpriteVertex{{0.3f, -0.4f, 0.5f}, {}},
                             SpriteVertex{{1.0f, 1.0f, 0.0f}, {}}};
    sprite->m_RD.indices = {0, 1, 2};
    sprite->m_RD.textureRect = Rectf(5, 6, 7, 8);
    // Rotation code 4 together with bit 0, that is 17: the word has to survive as a whole, not
    // just the rotation.
    sprite->m_RD.settingsRaw = (4u << 2) | 1u;
    sprite->m_RD.uvTransform = Vector4f(50, 15, 50, 20);
    for (const RecordForm& form : kRecordForms)
    {
        Nuvra::Sprite* copy = Keep(ReadBackRecord<Nuvra::Sprite>(*sprite, form));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->m_Rect, sprite->m_Rect);
        EXPECT_EQ(copy->m_Border.w, 4.0f);
        EXPECT_EQ(copy->m_PixelsToUnits, 50.0f);
        EXPECT_EQ(copy->m_Extrude, 2u);
        ASSERT_EQ(copy->m_RD.vertices.size(), 3u);
        // Exact comparison is intended, since a stored float must come back bit for bit.
        EXPECT_EQ(copy->m_RD.vertices[1].position[1], -0.4f);
        EXPECT_EQ(copy->m_RD.indices, sprite->m_RD.indices);
        EXPECT_EQ(copy->m_RD.textureRect, sprite->m_RD.textureRect);
        EXPECT_EQ(copy->m_RD.settingsRaw, sprite->m_RD.settingsRaw);
        EXPECT_EQ(copy->m_RD.uvTransform.w, 20.0f);
        // A vertex read back still waits for its texture coordinates; the flag tells UpdateUVs to
        // work them out from uvTransform.
        EXPECT_TRUE(copy->m_RD.uvUpdateNeeded);
    }
}
} // namespace
