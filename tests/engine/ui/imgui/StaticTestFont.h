// A font of the GUI tests without a font file: printable ASCII with 10-pixel advances, 8 by 12
// glyph quads and 16-pixel lines at its own size 16. Destroy it with DestroyObjectHighLevel.
#pragma once

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/ui/text/Font.h"

#include <vector>

inline TextRenderingPrivate::Font* CreateStaticTestFont()
{
    using TextRenderingPrivate::Font;
    auto* font = static_cast<Font*>(Nuvra::Object::Produce(Font::kClassID, 0, kMemDefault, kCreateObjectDefault));
    font->Reset();
    font->m_FontSize = 16;
    font->m_LineSpacing = 16.0f;
    font->m_PixelScale = 1.0f;
    std::vector<TextRenderingPrivate::CharacterInfo> rects;
    for (uint32_t c = 32; c < 127; ++c)
    {
        TextRenderingPrivate::CharacterInfo info;
        info.index = c;
        info.width = 10.0f;
        info.vert = Rectf(0.0f, 0.0f, 8.0f, -12.0f);
        info.uv = Rectf(0.0f, 0.0f, 0.1f, 0.1f);
        rects.push_back(info);
    }
    font->SetCharacterInfo(rects);
    return font;
}
