#include "engine/ui/text/TextScriptBindings.h"

#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/NativeTextGenerator.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <algorithm>
#include <cmath>

namespace
{
using NativeFont = TextRenderingPrivate::Font;
using TextRenderingPrivate::NativeTextGenerator;
using Scripting::Bindings::InternalCallEntry;

NativeFont& FontOf(NuvraEngine::Font* font)
{
    return Scripting::Bindings::NativeOrRaise<NativeFont>(font);
}

NativeTextGenerator& GeneratorOf(NuvraEngine::TextGenerator* self)
{
    if (self == nullptr || self->m_Ptr == nullptr)
        Runtime::ThrowNullReference("GetRef");
    return *static_cast<NativeTextGenerator*>(self->m_Ptr);
}

int32_t Truncated(float v)
{
    return std::isfinite(v) ? int32_t(std::clamp(v, -2147483648.0f, 2147483520.0f)) : 0;
}

uint8_t Channel(float v)
{
    if (!(v == v))
        v = 0.0f;
    return uint8_t(int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f));
}

int32_t FontGetDynamic(NuvraEngine::Font* font)
{
    return FontOf(font).IsDynamic() ? 1 : 0;
}

int32_t FontGetAscent(NuvraEngine::Font* font)
{
    return Truncated(FontOf(font).m_Ascent);
}

int32_t FontGetLineHeight(NuvraEngine::Font* font)
{
    return Truncated(FontOf(font).m_LineSpacing);
}

int32_t FontGetFontSize(NuvraEngine::Font* font)
{
    return FontOf(font).m_FontSize;
}

int32_t FontHasCharacter(NuvraEngine::Font* font, char16_t c)
{
    return FontOf(font).HasCharacter(c, 0, 0) ? 1 : 0;
}

void FontRequestCharacters(NuvraEngine::Font* font, System::String* text, int32_t size, int32_t style)
{
    NativeFont& native = FontOf(font);
    if (text == nullptr)
        return;
    native.RequestCharacters(reinterpret_cast<const uint16_t*>(text->GetChars()), text->GetLength(), size, 1, style,
                             nullptr);
}

int32_t FontGetCharacterInfo(NuvraEngine::Font* font, char16_t c, NuvraEngine::CharacterInfo* info, int32_t size,
                             int32_t style)
{
    NativeFont& native = FontOf(font);
    const TextRenderingPrivate::CharacterInfo* glyph = native.FindCharacter(c, size, style);
    if (glyph == nullptr || info == nullptr)
        return 0;
    info->index = int32_t(c);
    info->size = size;
    info->style = style;
    info->vert = NuvraEngine::Rect{glyph->vert.x, glyph->vert.y, glyph->vert.width, glyph->vert.height};
    info->uv = NuvraEngine::Rect{glyph->uv.x, glyph->uv.y, glyph->uv.width, glyph->uv.height};
    info->flipped = glyph->flipped;
    info->width = glyph->width * native.m_Kerning;
    info->ascent = Truncated(native.m_Ascent);
    return 1;
}

void GeneratorInit(NuvraEngine::TextGenerator* self)
{
    if (self == nullptr)
        Runtime::ThrowNullReference("GetRef");
    self->m_Ptr = new NativeTextGenerator();
}

void GeneratorDispose(NuvraEngine::TextGenerator* self)
{
    if (self == nullptr || self->m_Ptr == nullptr)
        return;
    delete static_cast<NativeTextGenerator*>(self->m_Ptr);
}

int32_t GeneratorPopulate(NuvraEngine::TextGenerator* self, System::String* text, NuvraEngine::Font* font,
                          NuvraEngine::Color* color, int32_t fontSize, float scaleFactor, float lineSpacing,
                          int32_t fontStyle, int32_t richText, int32_t bestFit, int32_t minSize, int32_t maxSize,
                          int32_t verticalOverflow, int32_t horizontalOverflow, int32_t updateBounds, int32_t anchor,
                          float extentsX, float extentsY, float pivotX, float pivotY, int32_t generateOutOfBounds)
{
    NativeTextGenerator& generator = GeneratorOf(self);
    TextRenderingPrivate::PopulateSettings settings;
    settings.font = Scripting::Bindings::NativeOrNull<NativeFont>(font);
    if (color != nullptr)
        settings.color = ColorRGBA32(Channel(color->r), Channel(color->g), Channel(color->b), Channel(color->a));
    settings.fontSize = fontSize;
    settings.scaleFactor = scaleFactor;
    settings.lineSpacing = lineSpacing;
    settings.fontStyle = fontStyle;
    settings.richText = richText != 0;
    settings.bestFit = bestFit != 0;
    settings.minSize = minSize;
    settings.maxSize = maxSize;
    settings.verticalOverflow = verticalOverflow;
    settings.horizontalOverflow = horizontalOverflow;
    settings.updateBounds = updateBounds != 0;
    settings.anchor = anchor;
    settings.extentsX = extentsX;
    settings.extentsY = extentsY;
    settings.pivotX = pivotX;
    settings.pivotY = pivotY;
    settings.generateOutOfBounds = generateOutOfBounds != 0;
    const uint16_t* units = text != nullptr ? reinterpret_cast<const uint16_t*>(text->GetChars()) : nullptr;
    generator.Populate(units, text != nullptr ? text->GetLength() : 0, settings);
    return generator.valid ? 1 : 0;
}

void GeneratorGetRectExtents(NuvraEngine::TextGenerator* self, NuvraEngine::Rect* rect)
{
    NativeTextGenerator& generator = GeneratorOf(self);
    if (rect != nullptr)
        *rect = NuvraEngine::Rect{0.0f, 0.0f, generator.extentsWidth, generator.extentsHeight};
}

int32_t GeneratorVertexCount(NuvraEngine::TextGenerator* self)
{
    NativeTextGenerator& generator = GeneratorOf(self);
    return generator.valid ? generator.vertexCount : 0;
}

int32_t GeneratorCharacterCount(NuvraEngine::TextGenerator* self)
{
    NativeTextGenerator& generator = GeneratorOf(self);
    return generator.valid ? int32_t(generator.characters.size()) : 0;
}

int32_t GeneratorLineCount(NuvraEngine::TextGenerator* self)
{
    NativeTextGenerator& generator = GeneratorOf(self);
    return generator.valid ? int32_t(generator.lines.size()) : 0;
}

int32_t GeneratorFontSizeUsedForBestFit(NuvraEngine::TextGenerator* self)
{
    return GeneratorOf(self).fontSizeUsedForBestFit;
}
} // namespace

void RegisterTextInternalCalls()
{
    static const InternalCallEntry entries[] = {
        {"NuvraEngine.Font::get_dynamic", reinterpret_cast<const void*>(&FontGetDynamic)},
        {"NuvraEngine.Font::get_ascent", reinterpret_cast<const void*>(&FontGetAscent)},
        {"NuvraEngine.Font::get_lineHeight", reinterpret_cast<const void*>(&FontGetLineHeight)},
        {"NuvraEngine.Font::get_fontSize", reinterpret_cast<const void*>(&FontGetFontSize)},
        {"NuvraEngine.Font::HasCharacter", reinterpret_cast<const void*>(&FontHasCharacter)},
        {"NuvraEngine.Font::RequestCharactersInTexture", reinterpret_cast<const void*>(&FontRequestCharacters)},
        {"NuvraEngine.Font::GetCharacterInfo", reinterpret_cast<const void*>(&FontGetCharacterInfo)},
        {"NuvraEngine.TextGenerator::Init", reinterpret_cast<const void*>(&GeneratorInit)},
        {"NuvraEngine.TextGenerator::Dispose_cpp", reinterpret_cast<const void*>(&GeneratorDispose)},
        {"NuvraEngine.TextGenerator::INTERNAL_CALL_Populate_Internal_cpp",
         reinterpret_cast<const void*>(&GeneratorPopulate)},
        {"NuvraEngine.TextGenerator::INTERNAL_get_rectExtents", reinterpret_cast<const void*>(&GeneratorGetRectExtents)},
        {"NuvraEngine.TextGenerator::get_vertexCount", reinterpret_cast<const void*>(&GeneratorVertexCount)},
        {"NuvraEngine.TextGenerator::get_characterCount", reinterpret_cast<const void*>(&GeneratorCharacterCount)},
        {"NuvraEngine.TextGenerator::get_lineCount", reinterpret_cast<const void*>(&GeneratorLineCount)},
        {"NuvraEngine.TextGenerator::get_fontSizeUsedForBestFit",
         reinterpret_cast<const void*>(&GeneratorFontSizeUsedForBestFit)},
    };
    Scripting::Bindings::RegisterInternalCallEntries(entries);
}
