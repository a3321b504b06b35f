// One line of text laid out by the text generator with a dynamic font over DejaVu Sans, its
// glyphs rendered into the font's texture and drawn through the OpenGL ES device with our Font
// shader into a 128 x 128 render texture: red text over black. The frame is written as
// "text-line.png" and the glyph atlas as "glyph-atlas.png".
#include "apps/player/FrameFileWriter.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/image/Image.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/serialize/assets/BuiltinResourceManager.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextMeshGenerator.h"
#include "engine/ui/text/TextRenderingModule.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/gfx/renderers/gles/FrameTestSupport.h"
#include "tools/builtin/BuiltinShaderTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr int kSize = 128;
using TextRenderingPrivate::Font;

// Both tests call this first, so either can run alone or before the other; the flag limits the
// registration to one pass per process.
void EnsureTextEnvironment()
{
    static bool ready = false;
    if (ready)
        return;
    ready = true;
    // EditorExtension serves as the sign that the core classes are already registered, in which
    // case they are not registered a second time.
    if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
        RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    RegisterTextRenderingClasses();
    InitializeClassRegistry();
    RegisterDefaultConversions();
    Font::InitializeClass();
}

// Bounds of one glyph quad in target pixels with y up: (x0, y0) is the lower left corner and (x1,
// y1) the upper right.
struct Box
{
    float x0, y0, x1, y1;
};
} // namespace

// Lays the line out into vertices, draws them as quads in immediate mode, reads the target back
// and compares its pixels with the bounds collected while drawing. Ink outside the bounds fails
// the test, and so does a box with hardly any ink.
TEST(TextLineGLESTest, ALineInksOnlyItsGlyphBoxes)
{
    GfxDeviceGLES* device = &gles_device_test::Device();
    // The device comes from the shared test support, so state it remembers from earlier work is
    // dropped before drawing.
    device->InvalidateState();
    EnsureTextEnvironment();

    auto* texture = static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    texture->Reset();
    auto* font = static_cast<Font*>(Nuvra::Object::Produce(Font::kClassID, 0, kMemFont, kCreateObjectDefault));
    font->Reset();
    font->SetName("DejaVu Sans");
    font->m_ConvertCase = Font::kDynamicFont;
    font->m_FontSize = 18;
    font->m_Texture = texture;
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    font->m_FontData.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->m_FontNames.push_back("DejaVu Sans");
    // Called once the size, texture, font bytes and names are in place, since it completes the
    // font from those fields.
    font->OnAfterLoad(4);

    const std::string line = "Text, 47!";
    const std::vector<uint16_t> units(line.begin(), line.end());
    // Four vertices for each code unit plus four more: the nine units of "Text, 47!" give room for
    // 40.
    std::vector<TextRendering::UIVertex> vertices(units.size() * 4 + 4, TextRendering::UIVertex::Default());
    TextRenderingPrivate::TextGeneratorSettings settings;
    // The settings hold raw pointers into `units` and `vertices`, so neither vector may be resized
    // or destroyed while the generator is in use.
    settings.text = units.data();
    settings.length = int32_t(units.size());
    settings.font = font;
    settings.color = ColorRGBA32(255, 0, 0, 255);
    settings.pixelCorrect = true;
    settings.vertices = vertices.data();
    settings.vertexCapacity = int32_t(vertices.size());
    TextRenderingPrivate::TextMeshGenerator generator(settings);
    ASSERT_TRUE(generator.Setup());
    ASSERT_TRUE(generator.Generate());

    const char* text = FindBuiltinShaderText("Font.shader");
    ASSERT_NE(text, nullptr);
    auto* shader = static_cast<Shader*>(Nuvra::Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    shader->SetScript(EngineString(text));
    ASSERT_TRUE(shader->IsSupported());
    Nuvra::Material* material = Nuvra::Material::CreateMaterial(shader, 0);
    // The material samples the same texture object the font renders its glyphs into, so the
    // generated texture coordinates fit it.
    material->SetTexture(ShaderPropertyName::NameToID("_MainTex"), texture);

    Nuvra::RenderTexture* target = Nuvra::CreateRenderTextureObject();
    target->SetWidth(kSize);
    target->SetHeight(kSize);
    target->SetDepthFormat(0);
    device->BeginFrame();
    // The target becomes active before the viewport and the clear, so that both apply to it.
    ASSERT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
    device->SetViewport(RectInt{0, 0, kSize, kSize});
    device->Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    Matrix4x4f projection;
    // One unit is one pixel, with the origin at the bottom left. Vertex positions, Box values and
    // pixel indices can therefore be compared without any conversion.
    projection.SetOrtho(0.0f, float(kSize), 0.0f, float(kSize), -1.0f, 100.0f);
    Matrix4x4f identity;
    identity.SetIdentity();
    device->SetProjectionMatrix(projection);
    device->SetViewMatrix(identity);
    device->SetWorldMatrix(identity);

    // Layout space is y-down from the pen at (8, 80) of the y-up target.
    const float ox = 8.0f, oy = 80.0f;
    std::vector<Box> boxes;
    // SetPass has to come before ImmediateBegin, which needs the channel map it returns.
    const ChannelMap* channels =
        material->SetPass(0, GetGlobalShaderState(), shader->GetRuntimeShader()->GetActiveSubShaderIndex());
    ASSERT_NE(channels, nullptr);
    device->ImmediateBegin(kPrimitiveQuads, channels);
    const std::vector<uint16_t>& triangles = generator.GetTriangles(0);
    // Six indices, that is two triangles, make up one glyph quad.
    for (size_t t = 0; t < triangles.size(); t += 6)
    {
        // The third index of each six is taken as the quad's first vertex, so base to base + 3 are
        // its corners. A change to the generator's index order would have to be matched here.
        const int base = triangles[t + 2];
        // Starts inside out, so the first corner replaces all four values: a corner at (10, 90)
        // gives the box 10, 90, 10, 90, and the other corners widen it.
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        for (int k = 0; k < 4; ++k)
        {
            const TextRendering::UIVertex& v = vertices[size_t(base + k)];
            // Turns y over: a vertex at y = -14, above the pen, lands on target row 94, and one at
            // y = 3 on row 77.
            const float x = ox + v.position.x, y = oy - v.position.y;
            box = Box{std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
            // Byte channels become 0 to 1. Colour and texture coordinate are set ahead of
            // ImmediateVertex, as is usual in immediate mode, where a vertex takes the current
            // attributes.
            device->ImmediateColor(v.color.r / 255.0f, v.color.g / 255.0f, v.color.b / 255.0f, v.color.a / 255.0f);
            device->ImmediateTexCoord(0, v.uv0.x, v.uv0.y, 0.0f);
            device->ImmediateVertex(x, y, 0.0f);
        }
        // A quad without area can hold no ink and would fail the per-box check below, so it is
        // left out.
        if (box.x1 > box.x0 && box.y1 > box.y0)
            boxes.push_back(box);
    }
    device->ImmediateEnd();

    // Four bytes a pixel: 128 x 128 x 4 = 65536 bytes, in rows of 512.
    std::vector<uint8_t> pixels(kSize * kSize * 4, 0);
    ImageReference image(kSize, kSize, kSize * 4, 4, pixels.data());
    // Read while the target is still active; the next line deactivates it.
    EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device->EndFrame();

    std::string writeError;
    // Both pictures are written before the pixel checks, so they are there to look at when one of
    // those fails.
    const std::string frame = (std::filesystem::current_path() / "text-line.png").string();
    EXPECT_TRUE(WritePngRGBA(frame, kSize, kSize, pixels.data(), writeError)) << writeError;
    // The atlas as grey (coverage in every channel, opaque), texture row 0 at the top: glyphs are
    // stored top row first, so upright ones read upright and rotated ones lie on their side.
    ImageReference atlas;
    ASSERT_TRUE(texture->GetWriteImageReference(atlas, 0, 0));
    std::vector<uint8_t> grey(size_t(atlas.GetWidth()) * size_t(atlas.GetHeight()) * 4);
    for (int y = 0; y < atlas.GetHeight(); ++y)
        for (int x = 0; x < atlas.GetWidth(); ++x)
        {
            // The buffer is filled bottom row first, like the readback. Texture row y goes to row
            // height - 1 - y: with a height of 256, row 0 lands in row 255, the top of the
            // picture.
            uint8_t* p = &grey[(size_t(atlas.GetHeight() - 1 - y) * size_t(atlas.GetWidth()) + size_t(x)) * 4];
            // The atlas has one byte per texel, which is why x indexes the row directly.
            p[0] = p[1] = p[2] = atlas.GetRowPtr(y)[x];
            p[3] = 255;
        }
    const std::string atlasFile = (std::filesystem::current_path() / "glyph-atlas.png").string();
    EXPECT_TRUE(WritePngRGBA(atlasFile, atlas.GetWidth(), atlas.GetHeight(), grey.data(), writeError)) << writeError;

    // Eight drawn glyphs (the blank draws none).
    EXPECT_EQ(boxes.size(), 8u);
    int inked = 0, stray = 0;
    std::vector<int> inkPerBox(boxes.size(), 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            const uint8_t* p = &pixels[size_t((y * kSize + x) * 4)];
            // Red text on black leaves green and blue at zero; a sum of up to 4 is tolerated.
            EXPECT_LE(int(p[1]) + int(p[2]), 4) << x << ", " << y;
            // Red of 8 or less counts as background, so very faint coverage is neither ink nor
            // stray.
            if (p[0] <= 8)
                continue;
            ++inked;
            bool inside = false;
            // Pixel x spans x to x + 1, and touching the box is enough. For a box from 10 to 20,
            // pixels 9 and 20 still count as inside, while 8 and 21 do not.
            for (size_t b = 0; b < boxes.size(); ++b)
                if (x + 1 >= boxes[b].x0 && x <= boxes[b].x1 && y + 1 >= boxes[b].y0 && y <= boxes[b].y1)
                {
                    // The search goes on after a hit, so a pixel shared by overlapping boxes
                    // counts for each of them.
                    inside = true;
                    ++inkPerBox[b];
                }
            stray += inside ? 0 : 1;
        }
    // Without this, a blank frame would pass the stray check, having no ink at all.
    EXPECT_GT(inked, 100);
    EXPECT_EQ(stray, 0);
    // Catches a single missing glyph, which the total above could hide.
    for (size_t b = 0; b < boxes.size(); ++b)
        EXPECT_GT(inkPerBox[b], 3) << "glyph box " << b;

    // Objects that refer to others go first: the material before its shader and texture, the font
    // before its texture.
    DestroySingleObject(target);
    DestroySingleObject(material);
    DestroySingleObject(shader);
    DestroySingleObject(font);
    DestroySingleObject(texture);
    device->InvalidateState();
}

// The built-in resources file of our writer holds "Arial.ttf" three times: the dynamic font over
// DejaVu Sans, its material of the text shader and its glyph texture, pointing at one another.
TEST(TextLineGLESTest, TheBuiltinArialFontLoadsWithItsMaterialAndTexture)
{
    gles_device_test::Device().InvalidateState();
    EnsureTextEnvironment();
    LoadFrameTestBuiltinResources();
    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    // Clears a font that another test may have set, so that GetBuiltinFont does not hand that one
    // back.
    TextRenderingPrivate::SetBuiltinFontForTesting(nullptr);

    Font* font = TextRenderingPrivate::GetBuiltinFont();
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsDynamic());
    EXPECT_EQ(font->m_FontSize, 16);
    std::vector<std::string> names;
    for (const EngineString& name : font->GetFontNames())
        names.emplace_back(name.c_str());
    // Only the presence of the two names is checked, not their order in the list.
    EXPECT_NE(std::find(names.begin(), names.end(), "Arial"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "WenQuanYi Micro Hei"), names.end());

    // The three objects share one name, so the class ID selects which of them is returned.
    auto* texture = dynamic_cast<Nuvra::Texture2D*>(resources.GetResource(Nuvra::Texture2D::kClassID, "Arial.ttf"));
    auto* material = dynamic_cast<Nuvra::Material*>(resources.GetResource(Nuvra::Material::kClassID, "Arial.ttf"));
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(material, nullptr);
    // Pointers are compared, not contents: the references stored in the file have to resolve to
    // the very objects the manager returns.
    EXPECT_EQ(font->GetTexture(), texture);
    EXPECT_EQ(static_cast<Nuvra::Material*>(font->m_DefaultMaterial), material);
    EXPECT_EQ(material->GetTexture(ShaderPropertyName::NameToID("_MainTex")), texture);
    ASSERT_NE(material->GetShader(), nullptr);
    EXPECT_EQ(material->GetShader(), resources.GetResource(Shader::kClassID, "Font.shader"));
    // Asking with another class gives nothing.
    EXPECT_EQ(resources.GetResourceInstanceID(Shader::kClassID, "Arial.ttf"), 0);

    // Its own bytes render a glyph into the loaded texture.
    const uint16_t text[] = {'A'};
    // The glyph has to be requested before FindCharacter can find it; a positive width shows that
    // it has a real shape.
    ASSERT_TRUE(font->RequestCharacters(text, 1, 0, 1, 0, nullptr));
    ASSERT_NE(font->FindCharacter('A', 0, 0), nullptr);
    EXPECT_GT(font->FindCharacter('A', 0, 0)->vert.width, 0.0f);
    // Rendering must not swap the texture for a new one, as the material checked above refers to
    // this object.
    EXPECT_EQ(font->GetTexture(), texture);
}
