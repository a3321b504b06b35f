// Sprite renderers: batches of at most 2,048 indices (a larger sprite alone), the single draw in
// local space with its vertex colour (linearised in linear colour space), only material slot 0
// drawn, the alpha texture's properties and keyword, and the bounds and transform type.
#include "engine/gfx/renderers/SpriteRenderer.h"

#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/Sprite.h"
#include "engine/gfx/textures/Texture2D.h"
#include "tests/engine/gfx/device/CpuBufferDevice.h"
#include "tests/engine/gfx/renderers/RendererLogCapture.h"
#include "tests/engine/gfx/renderers/RendererTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Draws sprite renderers on a device that keeps the vertex bytes and indices of its draws in
// memory, so the tests can read back exactly what was submitted. The fixture builds sprites and
// renderers, turns renderers into batch instances and destroys it all after each test. Tests then
// either render one renderer or a batch and inspect the recorded draws, or set a sprite and
// inspect the properties, keywords and bounds that follow. This global is the colour space
// reported to the engine, and a test may change it midway.
int gSpriteTestColorSpace = 0;

class SpriteRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        device = CpuBufferDevice::CreateGlobal();
        channels.Init();
        // Bits 0, 2 and 3 are set. The tests rely on the resulting vertex of 24 bytes, with the
        // position at byte 0 and the colour at byte 12.
        channels.channelMask = 0x0D;
        gSpriteTestColorSpace = 0;
        // The lambda reads the global on each call, so a test switches colour space by assigning
        // to it, without installing a new query.
        SetActiveColorSpaceQuery([] { return gSpriteTestColorSpace; });
    }
    void TearDown() override
    {
        // The query is engine-wide and would otherwise outlast this fixture.
        SetActiveColorSpaceQuery(nullptr);
        scene.DestroyObjects();
        for (Nuvra::Object* object : made)
            DestroySingleObject(object);
        // The device goes last, after the renderers and then the sprites, textures and materials
        // they refer to.
        DestroyGfxDevice();
    }

    // A sprite of four vertices and `indexCount` indices.
    Nuvra::Sprite& MakeSprite(int indexCount)
    {
        auto* sprite = static_cast<Nuvra::Sprite*>(
            Nuvra::Object::Produce(Nuvra::Sprite::kClassID, 0, kMemSprites, kCreateObjectDefault));
        sprite->m_Rect = Rectf(0, 0, 64, 32);
        sprite->m_Offset = Vector2f(-32, -16);
        sprite->m_RD.vertices = {SpriteVertex{{0, 0, 0}, {0, 0}}, SpriteVertex{{1, 0, 0}, {1, 0}},
                                 SpriteVertex{{1, 1, 0}, {1, 1}}, SpriteVertex{{0, 1, 0}, {0, 1}}};
        // Indices cycle through the four vertices, so they stay in range for any count: 6 gives 0,
        // 1, 2, 3, 0, 1.
        for (int i = 0; i < indexCount; ++i)
            sprite->m_RD.indices.push_back(uint16_t(i % 4));
        made.push_back(sprite);
        return *sprite;
    }
    // Links the sprite by instance ID; a null sprite becomes ID 0, which leaves the renderer
    // without one.
    SpriteRenderer& MakeRenderer(Nuvra::Sprite* sprite, float x = 0.0f)
    {
        Nuvra::GameObject& go = scene.MakeGameObject("sprite");
        go.GetTransform().SetPosition(Vector3f(x, 0, 0));
        SpriteRenderer& renderer = scene.Add<SpriteRenderer>(go);
        renderer.SetSprite(sprite != nullptr ? sprite->GetInstanceID() : 0);
        return renderer;
    }
    // Keeps the order of the list, which the batch test relies on. Position and sprite must be set
    // before this call, as the world matrix is read here.
    std::vector<SpriteBatchInstance> Instances(const std::vector<SpriteRenderer*>& renderers)
    {
        std::vector<SpriteBatchInstance> out;
        for (SpriteRenderer* r : renderers)
            out.push_back(SpriteBatchInstance{r, r->GetTransformInfo().worldMatrix});
        return out;
    }

    RendererTestScene scene;
    CpuBufferDevice* device = nullptr;
    ChannelMap channels;
    // Objects outside the scene that the fixture must destroy itself.
    std::vector<Nuvra::Object*> made;
};

TEST_F(SpriteRendererTest, BatchesHoldAtMost2048IndicesAndALargerSpriteDrawsAlone)
{
    // One entry of `indices` for each renderer, and one entry of `drawn` for each expected draw.
    struct Case
    {
        std::vector<int> indices;
        std::vector<size_t> drawn;
    };
    // First case: 1000 + 1000 = 2000 fits, but 100 more would make 2100, so a second draw starts.
    // In the last case 2048 fills a batch exactly and the single index left over gets its own.
    const Case cases[] = {
        {{1000, 1000, 100}, {2000, 100}},
        {{3000, 100, 200}, {3000, 300}},
        {{600, 0, 600}, {1200}},  // an instance without a sprite adds nothing
        {{2048, 1}, {2048, 1}},
    };
    for (const Case& c : cases)
    {
        std::vector<SpriteRenderer*> renderers;
        for (size_t i = 0; i < c.indices.size(); ++i)
            renderers.push_back(&MakeRenderer(c.indices[i] > 0 ? &MakeSprite(c.indices[i]) : nullptr, float(i)));
        // The device keeps its draws from case to case, so they are cleared before each count.
        device->draws.clear();
        const std::vector<SpriteBatchInstance> instances = Instances(renderers);
        SpriteRenderer::RenderBatched(instances.data(), int(instances.size()), channels);
        ASSERT_EQ(device->draws.size(), c.drawn.size());
        for (size_t d = 0; d < c.drawn.size(); ++d)
            EXPECT_EQ(device->draws[d].indexValues.size(), c.drawn[d]) << "draw " << d;
    }
    // A batch is in world space: the second sprite's vertices moved by its transform (x = 1) and
    // its indices follow the first sprite's four vertices.
    SpriteRenderer& a = MakeRenderer(&MakeSprite(6), 0.0f);
    SpriteRenderer& b = MakeRenderer(&MakeSprite(6), 5.0f);
    device->draws.clear();
    const std::vector<SpriteBatchInstance> pair = Instances({&a, &b});
    SpriteRenderer::RenderBatched(pair.data(), 2, channels);
    ASSERT_EQ(device->draws.size(), 1u);
    const CpuBufferDevice::Draw& draw = device->draws[0];
    // Entry 6 is the first index after the six of `a`; the 0 of `b` has become 0 + 4.
    EXPECT_EQ(draw.indexValues[6], 4);
    float x = 0;
    // Vertex 5 is the second vertex of `b`: its local x of 1 plus the transform's 5 gives 6.
    std::memcpy(&x, draw.vertexBytes.data() + 24 * 5, 4);
    EXPECT_FLOAT_EQ(x, 6.0f);
}

TEST_F(SpriteRendererTest, TheSingleDrawIsInLocalSpaceWithTheVertexColour)
{
    SpriteRenderer& renderer = MakeRenderer(&MakeSprite(6), 3.0f);
    renderer.SetColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    // 0.5 * 255 = 127.5, which rounds up to 128.
    EXPECT_EQ(ColorRGBA32::FromUInt32(renderer.GetVertexColor()), ColorRGBA32(128, 128, 128, 128));
    gSpriteTestColorSpace = 1;
    // The sRGB curve takes 0.5 to about 0.214, and 0.214 * 255 rounds to 55. Alpha is not a colour
    // value and stays at 128.
    EXPECT_EQ(ColorRGBA32::FromUInt32(renderer.GetVertexColor()), ColorRGBA32(55, 55, 55, 128));
    renderer.Render(0, channels);
    ASSERT_EQ(device->draws.size(), 1u);
    const CpuBufferDevice::Draw& draw = device->draws[0];
    ASSERT_EQ(draw.vertexBytes.size(), 4u * 24u);
    float x = -1;
    // Vertex 1 keeps its local x of 1; in world space it would be 1 + 3 = 4.
    std::memcpy(&x, draw.vertexBytes.data() + 24, 4);
    EXPECT_EQ(x, 1.0f);
    uint32_t colour = 0;
    std::memcpy(&colour, draw.vertexBytes.data() + 12, 4);
    EXPECT_EQ(ColorRGBA32::FromUInt32(colour), ColorRGBA32(55, 55, 55, 128));
    EXPECT_EQ(draw.indexValues, (std::vector<uint16_t>{0, 1, 2, 3, 0, 1}));
}

TEST_F(SpriteRendererTest, OnlyTheFirstMaterialSlotIsDrawn)
{
    SpriteRenderer& renderer = MakeRenderer(&MakeSprite(6));
    // Slot 1 has to exist, so that the refusal is about the slot and not about a missing material.
    renderer.SetMaterialCount(2);
    RendererLogCapture log;
    renderer.Render(1, channels);
    // Drawn twice to show that the message is logged for each attempt and not just the first.
    renderer.Render(1, channels);
    EXPECT_TRUE(device->draws.empty());
    EXPECT_EQ(log.Count("sprite has more than 1 material attached to its SpriteRenderer. Use Debug Inspector to "
                        "reset the SpriteRenderer's material list."),
              2);
    // Without a sprite nothing is drawn and the bounds are the zero box.
    SpriteRenderer& empty = MakeRenderer(nullptr);
    empty.Render(0, channels);
    EXPECT_TRUE(device->draws.empty());
    EXPECT_EQ(empty.GetTransformInfo().localAABB, AABB::zero);
}

TEST_F(SpriteRendererTest, TheAlphaTextureSetsTheSplitAndTheKeywordOnEveryMaterial)
{
    auto* texture = static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    texture->InitTexture(8, 4, kTexFormatRGBA32, false);
    made.push_back(texture);
    Nuvra::Sprite& plain = MakeSprite(6);
    plain.m_RD.texture = texture->GetInstanceID();
    // Both sprites share one texture, so the alpha texture ID is the only thing that sets them
    // apart.
    Nuvra::Sprite& split = MakeSprite(6);
    split.m_RD.texture = texture->GetInstanceID();
    split.m_RD.alphaTexture = texture->GetInstanceID();
    Nuvra::Material* material = Nuvra::Material::CreateMaterial(nullptr, 0);
    made.push_back(material);

    SpriteRenderer& renderer = MakeRenderer(nullptr);
    renderer.SetMaterialCount(1);
    // The material is in place before the sprite, so SetSprite has a material to put the keyword
    // on. No Render call is needed for the checks that follow.
    renderer.SetMaterial(material->GetInstanceID(), 0);
    renderer.SetSprite(split.GetInstanceID());
    const int32_t splitID = ShaderPropertyName::NameToID("_AlphaSplitEnabled");
    ASSERT_NE(renderer.GetCustomProperties(), nullptr);
    EXPECT_EQ(*renderer.GetCustomProperties()->GetFloat(splitID), 1.0f);
    const float* texel = renderer.GetCustomProperties()->GetVector(ShaderPropertyName::NameToID("_MainTex_TexelSize"));
    ASSERT_NE(texel, nullptr);
    // The texture is 8 x 4: the first component is 1 / 8 and the last is the height itself.
    EXPECT_FLOAT_EQ(texel[0], 0.125f);
    EXPECT_EQ(texel[3], 4.0f);
    std::vector<std::string> keywords;
    material->GetShaderKeywords(keywords);
    EXPECT_EQ(keywords, std::vector<std::string>{"NUVRA_ETC1_EXTERNAL_ALPHA"});

    renderer.SetSprite(plain.GetInstanceID());
    // Going back to a sprite without alpha writes 0 and keeps the property, while the keyword is
    // taken off the material.
    EXPECT_EQ(*renderer.GetCustomProperties()->GetFloat(splitID), 0.0f);
    // The vector still holds the earlier keyword, so this also needs the call to replace its
    // contents.
    material->GetShaderKeywords(keywords);
    EXPECT_TRUE(keywords.empty());
}

TEST_F(SpriteRendererTest, BoundsFromTheSpriteAndTransformTypeTwo)
{
    SpriteRenderer& renderer = MakeRenderer(&MakeSprite(6), 2.0f);
    const TransformInfo& info = renderer.GetTransformInfo();
    EXPECT_EQ(info.transformType, 2);
    // The vertices span 0 to 1 and would give a centre of 0.5, so the box does not come from them.
    EXPECT_NEAR(info.localAABB.m_Center.x, 0.32f, 1e-6f);
    // Local centre 0.32 plus the transform's x of 2.
    EXPECT_NEAR(info.worldAABB.m_Center.x, 2.32f, 1e-5f);
    // The sprite is flat at z = 0, yet its box has some depth.
    EXPECT_NEAR(info.worldAABB.m_Extent.z, 0.1f, 1e-6f);
}
} // namespace
