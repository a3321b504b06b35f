// Arbitrary bytes as a UTF-16 text with rich text on, laid out by the text generator (Setup and
// Generate) with a static font and with a dynamic font over DejaVu Sans, at a width and height
// limit, size, scale and alignment that the first bytes choose. Any crash, sanitizer report or
// leak is a finding.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextMeshGenerator.h"
#include "engine/ui/text/TextRenderingModule.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
using TextRenderingPrivate::Font;

// Both fonts are made once, on the first input, and shared by every later one. They are not
// destroyed, and these pointers keep them reachable for a leak check at exit.
Font* s_Static = nullptr;
Font* s_Dynamic = nullptr;

bool InitializeRichTextFuzz()
{
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    RegisterTextRenderingClasses();
    InitializeClassRegistry();
    CreateNullGfxDevice();
    GetGraphicsCaps().maxTextureSize = 1024;
    Font::InitializeClass();
    s_Static = static_cast<Font*>(Nuvra::Object::Produce(Font::kClassID, 0, kMemFont, kCreateObjectDefault));
    s_Static->Reset();
    s_Static->m_FontSize = 16;
    s_Static->m_LineSpacing = 20.0f;
    std::vector<TextRenderingPrivate::CharacterInfo> rects;
    // The remainders mix ordinary glyphs with degenerate ones: 'A' (65) advances by 0 with a 2 by
    // 10 box, while 'M' (77) advances by 12 with an empty box.
    for (uint32_t c = 32; c < 300; ++c)
    {
        TextRenderingPrivate::CharacterInfo info;
        info.index = c;
        info.width = float(c % 13);
        info.vert = Rectf(0.0f, 0.0f, float(c % 7), -float(c % 11));
        rects.push_back(info);
    }
    s_Static->SetCharacterInfo(rects);
    s_Static->m_KerningValues = {{'A', 'V', -2.0f}, {'T', 'o', -1.0f}};

    auto* texture =
        static_cast<Nuvra::Texture2D*>(Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    texture->Reset();
    s_Dynamic = static_cast<Font*>(Nuvra::Object::Produce(Font::kClassID, 0, kMemFont, kCreateObjectDefault));
    s_Dynamic->Reset();
    s_Dynamic->m_ConvertCase = Font::kDynamicFont;
    s_Dynamic->m_FontSize = 16;
    s_Dynamic->m_Texture = texture;
    // If the font file does not open, m_FontData stays empty and set-up goes on. The data and the
    // name are filled in before the post-load hook runs.
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    s_Dynamic->m_FontData.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    s_Dynamic->m_FontNames.push_back("DejaVu Sans");
    s_Dynamic->OnAfterLoad(4);
    return true;
}

// Reads up to six bytes of knobs, so the caller checks the input's size first.
void Lay(Font* font, const std::vector<uint16_t>& text, const uint8_t* knobs)
{
    // Four vertices per UTF-16 unit and four spare, so an empty text still hands over a real
    // buffer of 4.
    std::vector<TextRendering::UIVertex> vertices(text.size() * 4 + 4, TextRendering::UIVertex::Default());
    TextRenderingPrivate::TextGeneratorSettings settings;
    settings.text = text.data();
    settings.length = int32_t(text.size());
    settings.font = font;
    settings.richText = true;
    settings.fontSize = knobs[0] % 64;
    // Limits run from 0 to 280 in steps of 40: a byte of 13 gives 5 * 40 = 200.
    settings.widthLimit = float(knobs[1] % 8) * 40.0f;
    // A multiple of 4 means the largest float, in effect no limit; other bytes give 2 to 510.
    settings.heightLimit = knobs[2] % 4 == 0 ? 3.4028235e38f : float(knobs[2]) * 2.0f;
    // One byte feeds three settings: 14 gives alignment 2 with both flags below on.
    settings.alignment = knobs[3] % 4;
    settings.pixelCorrect = (knobs[3] & 4) != 0;
    settings.generateOutOfBounds = (knobs[3] & 8) != 0;
    settings.scaleFactor = float(knobs[4] % 5) * 0.5f;
    settings.fontStyle = font->IsDynamic() ? knobs[5] % 4 : 0;
    settings.vertices = vertices.data();
    settings.vertexCapacity = int32_t(vertices.size());
    TextRenderingPrivate::TextMeshGenerator generator(settings);
    if (generator.Setup())
        generator.Generate();
    // Asked even when Setup refuses, so that path is exercised too.
    generator.GetTextExtents();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeRichTextFuzz();
    (void)initialized;
    if (size < 6)
        return 0;
    // Whole units only: 11 bytes give 2 units and the odd last byte is dropped.
    std::vector<uint16_t> text((size - 6) / 2);
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (!text.empty())
        memcpy(text.data(), data + 6, text.size() * 2);
    // Mostly ASCII: a cleared high byte gives tags a chance.
    for (uint16_t& c : text)
        if ((c & 0x8000) == 0)
            c &= 0x7F;
    Lay(s_Static, text, data);
    Lay(s_Dynamic, text, data);
    return 0;
}
