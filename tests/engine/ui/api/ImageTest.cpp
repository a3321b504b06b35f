// The image component over engine sprites on an overlay canvas: the clamped and resetting
// setters, the repair after loading, the native and layout sizes, the alpha hit test, one mesh
// per image type through the vertex helper (a tiled image that cannot be bounded draws one
// stretched tile), and the selectable's sprite swap on its image.
#include "engine/core/Math/Color.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/Sprite.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/engine/ui/api/ControlTestSupport.h"

#include <algorithm>
#include <vector>

namespace ImageTestCases
{
using namespace NuvraEngine;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::FillMethod;
using NuvraEngine::UI::Graphic;
using NuvraEngine::UI::Image;
using NuvraEngine::UI::ImageMeshBuilder;
using NuvraEngine::UI::ImageType;
using NuvraEngine::UI::RawImage;
using NuvraEngine::UI::SpriteState;
using NuvraEngine::UI::TransitionKind;

namespace
{
class ImageTest : public ControlTest
{
protected:
    ~ImageTest() override
    {
        for (Nuvra::Object* object : m_Native)
            DestroySingleObject(object);
    }

    // A fully packed sprite of w x h pixels on its own w x h texture of one colour (sizes powers of
    // two: texture coordinates are over the device size). The canvas's reference pixels per unit is
    // 100, so a sprite of 100 pixels per unit maps one pixel to one unit.
    NuvraEngine::Sprite* MakeSprite(float w, float h, float pixelsPerUnit = 100.0f,
                                    Vector4f border = Vector4f(0, 0, 0, 0), float alpha = 1.0f)
    {
        auto* texture = static_cast<Nuvra::Texture2D*>(
            Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        texture->InitTexture(int(w), int(h), kTexFormatRGBA32, false);
        for (int y = 0; y < int(h); ++y)
            for (int x = 0; x < int(w); ++x)
                texture->SetPixel(0, x, y, ColorRGBAf(1, 1, 1, alpha));
        auto* sprite = static_cast<Nuvra::Sprite*>(
            Nuvra::Object::Produce(Nuvra::Sprite::kClassID, 0, kMemSprites, kCreateObjectDefault));
        sprite->m_Rect = Rectf(0, 0, w, h);
        sprite->m_PixelsToUnits = pixelsPerUnit;
        sprite->m_Border = border;
        sprite->m_RD.textureRect = Rectf(0, 0, w, h);
        sprite->m_RD.texture = texture->GetInstanceID();
        m_Native.push_back(sprite);
        m_Native.push_back(texture);
        lastTexture = texture;
        return reinterpret_cast<NuvraEngine::Sprite*>(Scripting::WrapperForObject(sprite));
    }

    Image* MakeImage(float w, float h) { return MakeGraphic<Image>("image", canvas, 0, 0, w, h); }

    // The mesh the last rebuild wrote: vertex count, x and y range, and the largest u.
    struct Built
    {
        int32_t vertices = 0;
        float xMin = 0, xMax = 0, yMin = 0, yMax = 0, uMax = 0;
    };
    static Built Rebuilt()
    {
        Rebuild();
        Mesh* mesh = Graphic::get_workerMesh();
        Built built;
        built.vertices = mesh->get_vertexCount();
        auto* positions = mesh->get_vertices();
        auto* uvs = mesh->get_uv();
        for (int32_t i = 0; i < built.vertices; ++i)
        {
            const Vector3 p = positions->At(i);
            built.xMin = i == 0 ? p.x : std::min(built.xMin, p.x);
            built.xMax = i == 0 ? p.x : std::max(built.xMax, p.x);
            built.yMin = i == 0 ? p.y : std::min(built.yMin, p.y);
            built.yMax = i == 0 ? p.y : std::max(built.yMax, p.y);
            built.uMax = std::max(built.uMax, uvs->At(i).x);
        }
        return built;
    }

    Nuvra::Texture2D* lastTexture = nullptr;

private:
    std::vector<Nuvra::Object*> m_Native;
};
} // namespace

TEST_F(ImageTest, SettersClampTheFillAmountResetTheOriginOnANewMethodAndIgnoreEqualValues)
{
    Image* image = MakeImage(100, 100);
    Rebuild();
    image->set_fillAmount(1.7f);
    EXPECT_EQ(image->get_fillAmount(), 1.0f);
    image->set_fillAmount(-1.0f);
    EXPECT_EQ(image->get_fillAmount(), 0.0f);

    image->set_fillOrigin(3);
    image->set_fillMethod(FillMethod::Radial360);
    EXPECT_EQ(image->get_fillOrigin(), 3);
    image->set_fillMethod(FillMethod::Radial90);
    EXPECT_EQ(image->get_fillOrigin(), 0);

    NuvraEngine::Sprite* own = MakeSprite(32, 32);
    NuvraEngine::Sprite* swapped = MakeSprite(16, 16);
    image->set_sprite(own);
    image->set_overrideSprite(swapped);
    EXPECT_EQ(image->get_overrideSprite(), swapped);
    Rebuild();
    image->set_overrideSprite(swapped);
    EXPECT_FALSE(image->IsVerticesDirty());
    image->set_overrideSprite(nullptr);
    EXPECT_TRUE(image->IsVerticesDirty());
    EXPECT_EQ(image->get_overrideSprite(), own);
}

TEST_F(ImageTest, LoadingRepairsTheFillOriginAndAmount)
{
    struct Case
    {
        FillMethod method;
        int32_t origin;
        int32_t repaired;
    };
    const Case cases[] = {{FillMethod::Vertical, 3, 0},  {FillMethod::Horizontal, 1, 1}, {FillMethod::Radial360, 3, 3},
                          {FillMethod::Radial360, 4, 0}, {FillMethod::Radial90, -1, 0}};
    Image* image = MakeImage(100, 100);
    for (const Case& c : cases)
    {
        image->set_fillMethod(c.method);
        image->set_fillOrigin(c.origin);
        image->OnAfterDeserialize();
        EXPECT_EQ(image->get_fillOrigin(), c.repaired) << int(c.method) << " " << c.origin;
    }
    // A stored amount out of range: the field as the loader writes it.
    const Runtime::Field* field = Runtime::ClassOf<Image>()->FindField("m_FillAmount");
    ASSERT_NE(field, nullptr);
    *reinterpret_cast<float*>(reinterpret_cast<char*>(image) + field->GetOffset()) = 1.7f;
    image->OnAfterDeserialize();
    EXPECT_EQ(image->get_fillAmount(), 1.0f);
}

TEST_F(ImageTest, NativeAndLayoutSizesFollowTheDisplayedSpriteOverThePixelsPerUnit)
{
    Image* image = MakeImage(10, 10);
    EXPECT_EQ(image->get_preferredWidth(), 0.0f);
    image->SetNativeSize();
    EXPECT_EQ(image->get_rectTransform()->get_sizeDelta().x, 10.0f);

    image->set_sprite(MakeSprite(128, 64, 100.0f, Vector4f(10, 12, 14, 16)));
    RectTransform* rect = image->get_rectTransform();
    rect->set_anchorMin(Vector2{0.2f, 0.3f});
    rect->set_anchorMax(Vector2{0.8f, 0.9f});
    image->SetNativeSize();
    EXPECT_EQ(rect->get_sizeDelta().x, 128.0f);
    EXPECT_EQ(rect->get_sizeDelta().y, 64.0f);
    EXPECT_EQ(rect->get_anchorMax().x, 0.2f);
    EXPECT_EQ(rect->get_anchorMax().y, 0.3f);
    EXPECT_EQ(image->get_preferredWidth(), 128.0f);
    EXPECT_EQ(image->get_preferredHeight(), 64.0f);
    // Sliced and tiled images ask for their borders only.
    image->set_type(ImageType::Sliced);
    EXPECT_EQ(image->get_preferredWidth(), 24.0f);
    EXPECT_EQ(image->get_preferredHeight(), 28.0f);
    EXPECT_EQ(image->get_minWidth(), 0.0f);
    EXPECT_EQ(image->get_flexibleHeight(), -1.0f);
    EXPECT_TRUE(image->get_hasBorder());
}

TEST_F(ImageTest, TheAlphaHitTestRejectsPixelsUnderTheThresholdAndAcceptsUnreadableTextures)
{
    Image* image = MakeImage(100, 100);
    image->set_sprite(MakeSprite(8, 8, 100.0f, Vector4f(0, 0, 0, 0), 0.4f));
    const Vector2 centre{kScreenWidth / 2.0f, kScreenHeight / 2.0f};
    // The default threshold reads nothing.
    lastTexture->SetIsReadable(false);
    EXPECT_TRUE(image->IsRaycastLocationValid(centre, nullptr));
    EXPECT_EQ(CountLogged("alpha hit test"), 0);

    image->set_alphaHitTestThreshold(0.5f);
    EXPECT_TRUE(image->IsRaycastLocationValid(centre, nullptr));
    EXPECT_EQ(CountLogged("alpha hit test"), 1);

    lastTexture->SetIsReadable(true);
    EXPECT_FALSE(image->IsRaycastLocationValid(centre, nullptr));
    image->set_alphaHitTestThreshold(0.3f);
    EXPECT_TRUE(image->IsRaycastLocationValid(centre, nullptr));
    // Sliced and tiled images map the point through the sprite's border.
    for (ImageType type : {ImageType::Sliced, ImageType::Tiled})
    {
        image->set_type(type);
        image->set_alphaHitTestThreshold(0.5f);
        EXPECT_FALSE(image->IsRaycastLocationValid(centre, nullptr));
    }

    // A sprite without a texture: the null reference is the caller's, not a crash.
    NuvraEngine::Sprite* bare = MakeSprite(8, 8);
    static_cast<Nuvra::Sprite*>(bare->GetCachedPtr())->m_RD.texture = 0;
    image->set_sprite(bare);
    bool raised = false;
    try
    {
        image->IsRaycastLocationValid(centre, nullptr);
    }
    catch (System::NullReferenceException*)
    {
        raised = true;
    }
    EXPECT_TRUE(raised);
}

TEST_F(ImageTest, EachImageTypePopulatesOnceThroughTheVertexHelper)
{
    Image* image = MakeImage(200, 200);
    // No sprite: the plain rectangle.
    Built built = Rebuilt();
    EXPECT_EQ(built.vertices, 4);
    EXPECT_EQ(built.xMin, -100.0f);
    EXPECT_EQ(image->get_mainTexture(), Texture2D::get_whiteTexture());

    image->set_sprite(MakeSprite(64, 32));
    image->set_preserveAspect(true);
    built = Rebuilt();
    EXPECT_EQ(built.vertices, 4);
    EXPECT_EQ(built.xMax - built.xMin, 200.0f);
    EXPECT_EQ(built.yMin, -50.0f);
    EXPECT_EQ(built.yMax, 50.0f);

    image->set_type(ImageType::Filled);
    image->set_fillMethod(FillMethod::Horizontal);
    image->set_fillAmount(0.25f);
    built = Rebuilt();
    EXPECT_EQ(built.vertices, 4);
    EXPECT_EQ(built.xMax - built.xMin, 50.0f);
    EXPECT_FLOAT_EQ(built.uMax, 0.25f);
    image->set_fillAmount(0.0005f);
    EXPECT_EQ(Rebuilt().vertices, 0);

    image->set_sprite(MakeSprite(64, 64, 100.0f, Vector4f(8, 8, 8, 8)));
    image->set_type(ImageType::Sliced);
    EXPECT_EQ(Rebuilt().vertices, 36);
    image->set_fillCenter(false);
    EXPECT_EQ(Rebuilt().vertices, 32);

    image->set_fillCenter(true);
    image->set_sprite(MakeSprite(64, 64));
    image->set_type(ImageType::Tiled);
    image->get_rectTransform()->set_sizeDelta(Vector2{100, 64});
    built = Rebuilt();
    EXPECT_EQ(built.vertices, 8);
    EXPECT_FLOAT_EQ(built.uMax, 1.0f);
    EXPECT_EQ(built.xMax - built.xMin, 100.0f);
    // The second tile is cut to 36 wide, its texture with it: its top-right corner is vertex 6.
    Mesh* mesh = Graphic::get_workerMesh();
    EXPECT_FLOAT_EQ(mesh->get_vertices()->At(6).x - mesh->get_vertices()->At(4).x, 36.0f);
    EXPECT_FLOAT_EQ(mesh->get_uv()->At(6).x, 0.5625f);
}

TEST_F(ImageTest, ATiledImageWhoseTilesCannotBeBoundedDrawsOneStretchedTile)
{
    Image* image = MakeImage(100, 100);
    image->set_type(ImageType::Tiled);
    // Borders wider than the sprite: a negative tile size.
    image->set_sprite(MakeSprite(16, 16, 100.0f, Vector4f(12, 12, 12, 12)));
    Built built = Rebuilt();
    EXPECT_GT(built.vertices, 0);
    EXPECT_LE(built.vertices, 9 * 4);
    // A tile far smaller than the rectangle: more tiles than the vertex helper holds.
    image->set_sprite(MakeSprite(4, 4, 1000.0f));
    image->get_rectTransform()->set_sizeDelta(Vector2{4000, 4000});
    built = Rebuilt();
    EXPECT_EQ(built.vertices, 4);
    EXPECT_LE(built.vertices, ImageMeshBuilder::kMaxTiledVertices);
    EXPECT_EQ(built.xMax - built.xMin, 4000.0f);
}

TEST_F(ImageTest, TheSpriteSwapShowsEachStatesSpriteOnTheImageAndClearsItWhenLeft)
{
    Image* image = MakeImage(80, 30);
    NuvraEngine::Sprite* normal = MakeSprite(8, 8);
    SpriteState sprites;
    sprites.set_highlightedSprite(MakeSprite(8, 8));
    sprites.set_pressedSprite(MakeSprite(8, 8));
    sprites.set_disabledSprite(MakeSprite(8, 8));
    image->set_sprite(normal);
    auto* button = Add<Button>(image->get_gameObject());
    EXPECT_EQ(button->get_image(), image);
    button->set_transition(TransitionKind::SpriteSwap);
    button->set_spriteState(sprites);

    button->OnPointerEnter(Pointer());
    EXPECT_EQ(image->get_overrideSprite(), sprites.get_highlightedSprite());
    button->OnPointerDown(Pointer());
    EXPECT_EQ(image->get_overrideSprite(), sprites.get_pressedSprite());
    button->OnPointerUp(Pointer());
    button->OnPointerExit(Pointer());
    // The press selected it: a selected control shows highlighted.
    EXPECT_EQ(image->get_overrideSprite(), sprites.get_highlightedSprite());
    button->set_interactable(false);
    EXPECT_EQ(image->get_overrideSprite(), sprites.get_disabledSprite());
    button->set_enabled(false);
    EXPECT_EQ(image->get_overrideSprite(), normal);

    // A target graphic that is no image: no image, and the swap does nothing.
    auto* raw = MakeGraphic<RawImage>("raw", canvas);
    button->set_highlightGraphic(raw);
    EXPECT_EQ(button->get_image(), nullptr);
    button->set_enabled(true);
    button->set_image(image);
    EXPECT_EQ(button->get_highlightGraphic(), image);
}
} // namespace ImageTestCases
